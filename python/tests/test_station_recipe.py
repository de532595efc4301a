"""The station recipe of docs/connecting.md ("A station that owns its
instrument"), in C, C++ and Python, as the programs examples/station.c,
examples/station.cpp and examples/station.py that the page shows: two
stations a client, each owning one scripted Halvo by its serial number
(build/fake_instrument halvo-station, on loopback addresses of this
process's own), a discovery that answers for the instruments present, and
addresses that move under the stations: two instruments swap addresses, a
spare takes an address, an instrument leaves and comes back elsewhere, and
an instrument leaves while its address passes to another (the station's
call meets the reopening that reaches the other).  Each reading a station
is asked for comes, and from its own instrument (a reading's first
spectral value tells which made it); no station stops.  The three clients
run at once, each on a network of its own.  The three programs again with
the network gone for 6 s while they look for their instruments (in a
network namespace of the test's own): each waits and reads again soon
after its instrument is back.  Also the words of the error of a call
whose link met another instrument, in Python, by the kind of line, the
search and discovery wrappers, and the words of a discovery and a search
that fail (no network, a held line, a port that is not there), in Python
and in the library's log."""
import ctypes
import errno
import json
import os
import pathlib
import queue
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

import pytest

import veltosdk
from conftest import held_line, line_in_use
from own_address import own_address

REPO = pathlib.Path(__file__).resolve().parents[2]
BUILD = REPO / "build"
FAKE = BUILD / "fake_instrument"
PAGE = REPO / "docs" / "connecting.md"
CLIENTS = {"C": [str(BUILD / "station_c")], "C++": [str(BUILD / "station_cpp")],
           "Python": [sys.executable, str(REPO / "examples" / "station.py")]}
SOURCES = {"C": "examples/station.c", "C++": "examples/station.cpp", "Python": "examples/station.py"}
SERIALS = [41000101, 41000102]
SPARE = 41000103
# The discovery's own 3 s, a reconnect and a calibration, and a reopening's
# 10-s time-out and 1-s check where the address passes on: bounds of a
# loaded machine.
READING_BOUND = 40.0


def value_of(serial):
    """The first spectral value of the readings of that instrument."""
    return 20.0 + serial % 100


class Instrument:
    """build/fake_instrument halvo-station SERIAL on an address."""

    def __init__(self, address, serial):
        self.address, self.serial = address, serial
        deadline = time.monotonic() + 10.0
        while True:  # (the address may still be held by one that left)
            self.process = subprocess.Popen([str(FAKE), address, "halvo-station", str(serial)],
                                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            said = self.process.stdout.readline().strip()
            if said == "ready":
                break
            self.process.wait()
            assert time.monotonic() < deadline, f"{address}: {said}"
            time.sleep(0.05)
        self.said = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if not line.startswith("request "):
                self.said.append(line.strip())

    def leave(self):
        """Silent, its listener closed: the address is free for another."""
        self.process.stdin.write("leave\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + 5.0
        while "left" not in self.said:
            assert time.monotonic() < deadline, "the instrument did not leave"
            time.sleep(0.01)

    def swap(self, serial, version=1):
        """Another instrument of that serial number and protocol version
        takes the address's place from the next request on."""
        count = self.said.count("swapped")
        self.process.stdin.write(f"swap {serial} {version}\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + 5.0
        while self.said.count("swapped") == count:
            assert time.monotonic() < deadline, "the instrument was not swapped"
            time.sleep(0.01)

    def close_at(self, code, variant):
        """Closes the connection in place of the answer to the next request
        of that command (a link lost there)."""
        self.process.stdin.write(f"close-at {code} {variant} 1\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + 5.0
        while "armed" not in self.said:
            assert time.monotonic() < deadline, "the instrument was not armed"
            time.sleep(0.01)

    def end(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(10)


class Network:
    """The instruments present on one loopback network, and the discovery's
    answers: a request to the network's broadcast address is answered for
    each instrument present, from its own address, as "address,name,serial"."""

    def __init__(self, net):
        self.net = net
        self.broadcast = own_address(net, 255)
        self.present = {}  # address -> Instrument
        self.left = []  # those that left, ended with the network
        self.lock = threading.Lock()
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((self.broadcast, 48537))
        self.sock.settimeout(0.2)
        self.running = True
        self.thread = threading.Thread(target=self._answer, daemon=True)
        self.thread.start()

    def address(self, host):
        return own_address(self.net, host)

    def _answer(self):
        while self.running:
            try:
                _, asker = self.sock.recvfrom(64)
            except socket.timeout:
                continue
            with self.lock:
                present = [(a, i.serial) for a, i in self.present.items()]
            for address, serial in present:
                with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as reply:
                    reply.bind((address, 0))
                    reply.sendto(f"{address},Halvo,{serial}".encode(), asker)

    def put(self, host, serial):
        instrument = Instrument(self.address(host), serial)
        with self.lock:
            self.present[instrument.address] = instrument
        return instrument

    def remove(self, host, leave=False):
        with self.lock:
            instrument = self.present.pop(self.address(host))
        if leave:
            instrument.leave()
            self.left.append(instrument)
        else:
            instrument.end()

    def close(self):
        self.running = False
        self.thread.join()
        self.sock.close()
        for instrument in list(self.present.values()) + self.left:
            instrument.end()


class Station:
    """A station program: a reading for each line written to it; the lines
    it says on its standard error are kept in `said`, each with the time it
    came."""

    def __init__(self, command, serial, port, broadcast, serial_ports=(), variables=None):
        """broadcast None: a station of serial ports alone; variables: more
        of its environment (VeltoSDK_COM<n>)."""
        self.serial = serial
        # (The Python station imports the package these tests import.)
        env = dict(os.environ, PYTHONPATH=os.pathsep.join(
            [str(pathlib.Path(veltosdk.__file__).parents[1])] + os.environ.get("PYTHONPATH", "").split(os.pathsep)),
                   **(variables or {}))
        args = [str(serial), port] + ([] if broadcast is None else [broadcast]) + list(serial_ports)
        self.process = subprocess.Popen(command + args, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        self.readings = []
        self.said = []
        self.out = queue.Queue()
        threading.Thread(target=lambda: [self.out.put(line) for line in self.process.stdout] + [self.out.put("")],
                         daemon=True).start()
        threading.Thread(target=lambda: [self.said.append((time.monotonic(), line.rstrip("\n")))
                                         for line in self.process.stderr], daemon=True).start()

    def ask(self):
        """A sample presented: False where the station has stopped."""
        try:
            self.process.stdin.write("sample\n")
            self.process.stdin.flush()
        except BrokenPipeError:  # the station stopped
            return False
        return True

    def answer(self, bound=READING_BOUND):
        """The reading of the sample asked for: (port, value), None where
        none came in the bound."""
        try:
            line = self.out.get(timeout=bound)
        except queue.Empty:
            return None
        if not line.startswith("reading "):
            return None
        _, port, value = line.split()
        self.readings.append((port, float(value)))
        return port, float(value)

    def read(self):
        """One reading asked for: (port, value), None where none came in the
        bound."""
        return self.answer() if self.ask() else None

    def first_said(self, start, bound=READING_BOUND):
        """The first line it said that begins with `start` (after
        "station: "), within the bound; None where none came."""
        deadline = time.monotonic() + bound
        while time.monotonic() < deadline and self.process.poll() is None:
            lines = [line for _, line in list(self.said) if line.startswith("station: " + start)]
            if lines:
                return lines[0]
            time.sleep(0.05)
        return None

    def said_since(self, since, start):
        """Whether a line it said after `since` (time.monotonic()) begins
        with `start`."""
        return any(t >= since and line.startswith(start) for t, line in list(self.said))

    def end(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
        return self.process.returncode


def _need_the_programs():
    """Skips the test where the programs it runs are not built."""
    for command in CLIENTS.values():
        if not pathlib.Path(command[-1]).is_file() or not FAKE.is_file():
            pytest.skip("tools/test.sh builds build/fake_instrument, build/station_c and build/station_cpp")


def _each_client_at_once(target, first_net):
    """target(client, net, outcome) for each client at once, each on a
    loopback network of its own (first_net on); the outcome."""
    outcome = {}
    threads = [threading.Thread(target=target, args=(client, first_net + k, outcome))
               for k, client in enumerate(CLIENTS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return outcome


def run_plant(client, net, outcome):
    """The moves on one network under two stations of `client`; `outcome`
    gets each station's readings, the readings that did not come and the
    exit statuses."""
    network = Network(net)
    stations = []
    missing = []
    try:
        network.put(1, SERIALS[0])
        network.put(2, SERIALS[1])
        stations = [Station(CLIENTS[client], serial, "IP" + network.address(host), network.broadcast)
                    for serial, host in zip(SERIALS, (1, 2))]

        def readings(what):
            results = [None, None]

            def one(k):
                results[k] = stations[k].read()
            threads = [threading.Thread(target=one, args=(k,)) for k in range(2)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            for k, r in enumerate(results):
                if r is None:
                    missing.append(f"station {k + 1} {what}")

        readings("at the start")
        # Two instruments swap addresses.
        network.remove(1)
        network.remove(2)
        network.put(1, SERIALS[1])
        network.put(2, SERIALS[0])
        readings("after the swap")
        readings("after the swap, again")
        # A spare takes station 2's address (1); its instrument is back at 3.
        network.remove(1)
        network.put(1, SPARE)
        network.put(3, SERIALS[1])
        readings("with a spare at the address")
        # Station 1's instrument leaves (2) and comes back at 4 a while later.
        network.remove(2)
        later = threading.Timer(2.0, lambda: network.put(4, SERIALS[0]))
        later.start()
        readings("after its instrument came back elsewhere")
        later.join()
        # Station 2's instrument leaves (3) while the spare takes its address:
        # its call's reopening reaches the spare; its instrument is at 5.
        network.remove(3, leave=True)
        network.put(3, SPARE + 1)
        network.put(5, SERIALS[1])
        readings("after its address passed to another instrument")
    finally:
        outcome[client] = ([s.readings for s in stations], missing, [s.end() for s in stations])
        network.close()


def test_the_recipe_keeps_each_station_on_its_own_instrument_while_addresses_move():
    _need_the_programs()
    outcome = _each_client_at_once(run_plant, 217)
    for client in CLIENTS:
        readings, missing, statuses = outcome[client]
        assert not missing, f"{client}: no reading {missing}"
        for serial, taken in zip(SERIALS, readings):
            others = [r for r in taken if r[1] != value_of(serial)]
            assert len(taken) == 6 and not others, f"{client}, station of {serial}: {taken}"
        assert statuses == [0, 0], f"{client}: the stations ended with {statuses}"


def test_a_station_says_which_serial_numbers_answered_and_what_failed_after_the_connect():
    """Two faults a plant meets, in each client: a station given a serial
    number that no instrument has waits, and its "not found" line names
    the serial numbers (and ports) that did answer the discovery; a station
    whose instrument's link is lost at its zero calibration (the connection
    closed in place of the answer) says what failed after the connect,
    that calibration and its lost link (not "refused"), then finds its
    instrument again and reads."""
    _need_the_programs()
    network = Network(232)
    try:
        network.put(1, SERIALS[0])
        network.put(2, SERIALS[1])
        lonely = {client: Station(CLIENTS[client], SPARE, "IP" + network.address(9), network.broadcast)
                  for client in CLIENTS}
        for client, station in lonely.items():
            line = station.first_said(f"not found (serial number {SPARE})")
            station.process.kill()  # (it never reads its input while it waits)
            assert line is not None, f"{client}: {station.said}"
            for serial, host in zip(SERIALS, (1, 2)):
                assert f"{serial} at IP{network.address(host)}" in line, f"{client}: {line}"
        for k, client in enumerate(CLIENTS):
            instrument = network.put(3 + k, SERIALS[0] + 10 + k)
            instrument.close_at("CALB", 0)
            station = Station(CLIENTS[client], instrument.serial, "IP" + instrument.address, network.broadcast)
            try:
                reading = station.read()
                failed = [line[len("station: "):] for _, line in station.said if line.startswith("station: failed ")]
                assert reading == ("IP" + instrument.address, value_of(instrument.serial)), f"{client}: {station.said}"
                assert failed, f"{client} did not say what failed: {station.said}"
                words = {"C": "the zero calibration returned 100 (the link to it failed)",
                         "C++": "VeltoSDK_PerformZeroCalibration: ",
                         "Python": "VeltoSDK_PerformZeroCalibration: "}[client]
                assert failed[0].startswith(f"failed IP{instrument.address} after the connect: "), failed[0]
                assert words in failed[0], failed[0]
                if client != "C":
                    assert "the link to the instrument failed (its TCP connection closed" in failed[0], failed[0]
                assert not any(line.startswith("station: refused ") for _, line in station.said), station.said
            finally:
                station.end()
    finally:
        network.close()


# The words a station says of a reading whose link failed: C the code,
# C++ and Python the words of the code's TCP hint.
LINK_FAILED = {"C": ("the reading failed with 100", "the reading failed with 10"),
               "C++": ("the link to the instrument failed (its TCP", "the instrument's link is closed (its TCP"),
               "Python": ("the link to the instrument failed (its TCP", "the instrument's link is closed (its TCP")}


def _one_instrument_two_stations(client, net, outcome):
    """Two stations of one serial number on one scripted instrument, which
    keeps only its newer connection (support/FakeInstrument.h: a new
    connection replaces the previous one), asked for readings until each
    has said that its reading met a failed link; what each said."""
    network = Network(net)
    stations = []
    try:
        instrument = network.put(1, SERIALS[0])
        port = "IP" + instrument.address
        stations = [Station(CLIENTS[client], SERIALS[0], port, network.broadcast) for _ in range(2)]
        for station in stations:  # each connected, the second after the first
            assert station.first_said("calibrating") is not None, station.said
        deadline = time.monotonic() + READING_BOUND
        lost = [False, False]
        while not all(lost) and time.monotonic() < deadline:
            for k, station in enumerate(stations):
                if station.ask():
                    station.answer(bound=5.0)
                lost[k] = any(line.startswith("station: reconnecting: ") and
                              any(words in line for words in LINK_FAILED[client]) for _, line in station.said)
        outcome[client] = (lost, [[line for _, line in s.said] for s in stations],
                           [r for s in stations for r in s.readings])
    finally:
        for station in stations:
            station.process.kill()
        network.close()


def test_two_stations_of_one_serial_number_take_an_instrument_that_keeps_one_connection_from_each_other():
    """The page: an instrument that keeps only its newer connection closes
    the older station's as the second station connects; each station's
    next reading meets the closed link and says so (C the code, C++ and
    Python the TCP link's words), and its reconnect closes the other's in
    turn.  Any reading that comes is the one instrument's."""
    _need_the_programs()
    outcome = _each_client_at_once(_one_instrument_two_stations, 234)
    for client in CLIENTS:
        assert client in outcome, f"{client}: the stations did not start"
        lost, said, readings = outcome[client]
        assert all(lost), f"{client}: {said}"
        assert all(value == value_of(SERIALS[0]) for _, value in readings), f"{client}: {readings}"


def _back_after_dropped_frames(client, net, outcome):
    """A station whose instrument left, as a network that drops its frames
    leaves it (the discovery's request goes out, nothing answers): the
    station says it found none, and once the instrument is back at another
    address, how long it took to read again."""
    network = Network(net)
    station = None
    try:
        network.put(1, SERIALS[0])
        station = Station(CLIENTS[client], SERIALS[0], "IP" + network.address(1), network.broadcast)
        first = station.read()
        network.remove(1)
        station.ask()
        none_came = station.first_said(f"not found (serial number {SERIALS[0]})")
        network.put(2, SERIALS[0])
        back = time.monotonic()
        reading = station.answer()
        outcome[client] = (first, none_came, reading, time.monotonic() - back, network.address(2))
    finally:
        if station is not None:
            station.process.kill()
        network.close()


def test_after_frames_dropped_the_stations_read_again_once_a_discovery_finds_the_instrument():
    """The page's second row of a network gone (Linux keeps the route, the
    frames are dropped): each discovery goes out and waits its 3 s for
    answers that do not come, the station says none came and looks again,
    and it reads again once a discovery finds the instrument back at
    another address (the page: up to about 7 s; a loaded machine's bound
    here)."""
    _need_the_programs()
    outcome = _each_client_at_once(_back_after_dropped_frames, 237)
    for client in CLIENTS:
        first, none_came, reading, after, address = outcome[client]
        assert first is not None, client
        none = ("the discovery returned 0 with 0 answers" if client == "C"
                else "not among the discovery's answers (none came)")
        assert none_came is not None and none in none_came, f"{client}: {none_came}"
        assert reading == ("IP" + address, value_of(SERIALS[0])), f"{client}: {reading}"
        assert after < BACK_BOUND, f"{client}: {after:.1f} s"


def fenced(page, language):
    """The fenced blocks of one language in the page's station section."""
    text = page.read_text()
    section = text[text.index("## A station that owns its instrument"):]
    section = section[:section.index("\n## ", 4)] if "\n## " in section[4:] else section
    return re.findall(rf"```{language}\n(.*?)```", section, re.S)


@pytest.mark.parametrize("client,language", [("C", "c"), ("C++", "cpp"), ("Python", "python")])
def test_the_page_shows_the_station_programs_the_tests_run(client, language):
    assert (REPO / SOURCES[client]).read_text() in fenced(PAGE, language)


def test_the_page_s_windows_lock_is_the_one_its_test_program_takes():
    """The named mutex the page gives a Windows station is the function of
    tests/programs/station_lock.c, which the Windows tests start twice for
    one serial number (interface/test_station_lock.cpp)."""
    locks = [block for block in fenced(PAGE, "c") if "own_serial_number" in block and "int main" not in block]
    assert len(locks) == 1, locks
    assert locks[0] in (REPO / "tests" / "programs" / "station_lock.c").read_text()


@pytest.mark.skipif(shutil.which("flock") is None, reason="util-linux's flock")
def test_the_page_s_flock_lines_refuse_a_second_start_with_75_and_say_so(tmp_path):
    """The page's two lines for Linux, the station replaced by a program
    that says it ran and the lock by one of the test's own: while another
    process holds the lock, flock -n exits at once with 75 and prints
    nothing itself, and the second line says the station runs already; once
    the holder has ended (killed), the next start runs the station."""
    blocks = [block for block in fenced(PAGE, "sh") if block.startswith("flock -n")]
    assert len(blocks) == 1, blocks
    lock = tmp_path / "velto-station-41000101"
    lines = blocks[0].replace("/run/lock/velto-station-41000101", str(lock)).replace(
        "station 41000101 IP192.168.1.20 192.168.1.255", "echo the station ran")
    # (The holder's station, sleep, holds the lock with flock: both are
    # killed, as a station ends.)
    holder = subprocess.Popen(["flock", str(lock), "sleep", "300"], start_new_session=True)
    try:
        deadline = time.monotonic() + 10.0
        while subprocess.run(["flock", "-n", str(lock), "true"]).returncode == 0:  # (not held yet)
            assert time.monotonic() < deadline, "the holder never took the lock"
            time.sleep(0.02)
        flock_alone = subprocess.run(["bash", "-c", lines.splitlines()[0]], capture_output=True, text=True,
                                     timeout=10)
        assert (flock_alone.returncode, flock_alone.stdout, flock_alone.stderr) == (75, "", "")
        second = subprocess.run(["bash", "-c", lines], capture_output=True, text=True, timeout=10)
        assert (second.stdout, second.stderr) == ("", "station 41000101 runs already\n")
    finally:
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
    deadline = time.monotonic() + 10.0
    while subprocess.run(["flock", "-n", str(lock), "true"]).returncode != 0:  # (the killed sleep not gone yet)
        assert time.monotonic() < deadline, "the lock stayed after its holder was killed"
        time.sleep(0.02)
    after = subprocess.run(["bash", "-c", lines], capture_output=True, text=True, timeout=10)
    assert (after.stdout, after.stderr) == ("the station ran\n", "")


def _held_by_a_sleeper(path):
    """A process that holds path's flock (flock sleep, killed with its
    group at the end), once it holds it."""
    holder = subprocess.Popen(["flock", str(path), "sleep", "300"], start_new_session=True)
    deadline = time.monotonic() + 10.0
    while subprocess.run(["flock", "-n", str(path), "true"]).returncode == 0:  # (not held yet)
        assert time.monotonic() < deadline, "the holder never took the lock"
        time.sleep(0.02)
    return holder


@pytest.mark.skipif(shutil.which("flock") is None, reason="util-linux's flock")
def test_the_windows_page_s_device_lock_says_why_the_station_did_not_start(tmp_path):
    """docs/windows.md's two lines of a wine station under the device's
    lock, the station replaced by a program that says it ran and the device
    by a file: while another process holds it, the first line exits with
    75 and prints nothing, and the second says that the device is held;
    once it is free, the station runs."""
    page = (REPO / "docs" / "windows.md").read_text().splitlines()
    first = [k for k, line in enumerate(page) if line.startswith("    flock -n -E 75 /dev/ttyUSB0 wine station.exe")]
    assert len(first) == 1, "the page's flock line"
    lines = "\n".join(line[4:] for line in page[first[0]:first[0] + 2])
    device = tmp_path / "ttyUSB0"
    device.touch()
    lines = lines.replace("/dev/ttyUSB0 wine station.exe 41000101 COM5 COM5", f"{device} echo the station ran")
    holder = _held_by_a_sleeper(device)
    try:
        flock_alone = subprocess.run(["bash", "-c", lines.splitlines()[0]], capture_output=True, text=True,
                                     timeout=10)
        assert (flock_alone.returncode, flock_alone.stdout, flock_alone.stderr) == (75, "", "")
        second = subprocess.run(["bash", "-c", lines], capture_output=True, text=True, timeout=10)
        assert (second.stdout, second.stderr) == (
            "", "station 41000101: /dev/ttyUSB0 is held by another program (fuser -v /dev/ttyUSB0 names it)\n")
    finally:
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
    deadline = time.monotonic() + 10.0
    while True:
        after = subprocess.run(["bash", "-c", lines], capture_output=True, text=True, timeout=10)
        if after.stdout or time.monotonic() > deadline:  # (the killed sleep may hold it a moment longer)
            break
        time.sleep(0.02)
    assert (after.stdout, after.stderr) == ("the station ran\n", "")


# The words of a call whose link met another instrument, by the kind of
# line and of the identity answer that told it: over TCP the reopening
# reached it at the address; on a serial line, which is never reopened, it
# answers on the line.  Each row: the words the error's detail begins with
# (the serial number and product VeltoSDK_GetOtherInstrument gives, which
# the client's error names; where that answers nothing the error keeps a
# lost link's words), words it does not hold.
REOPENED_WORDS = ("{port} reopened reached another instrument (serial number {named}, product Halvo), not this "
                  "connection's: the link is closed. The address now holds another instrument: ")
ANSWERS_ON_WORDS = ("another instrument answers on {port} (serial number {named}, product Halvo), not this "
                    "connection's: the link is closed. The line now holds another instrument: ")
OTHER_INSTRUMENT_WORDS = {
    ("TCP", "serial number"): (REOPENED_WORDS, "the line"),
    ("serial", "serial number"): (ANSWERS_ON_WORDS, "reopen"),
    ("TCP", "protocol version"): (REOPENED_WORDS, "the line"),
    ("serial", "protocol version"): (ANSWERS_ON_WORDS, "reopen"),
}
# What the other instrument answers, by the kind of identity answer that
# tells it: its serial number and its protocol version.  The kind
# "protocol version" answers the connection's own serial number and
# product, so that only the version question can tell it; the link then
# asks it its serial number and product once before it closes, and that
# answer is what VeltoSDK_GetOtherInstrument names.  The question comes
# where a reply must be told: each call after the change meets replies
# heard before (a reading was made before it), and on a serial line the
# link asks the two questions in turn there.  Over TCP the reopening's
# question (the serial number) lets that instrument pass; the retry's
# reply, heard before, is told by the questions in turn on the reopened
# connection, and the version question tells it within the same call.
# (Where every reply of the call is fresh, none is asked: the call returns,
# and the next one meets it.)
OTHER_ANSWERS = {"serial number": (SPARE, 1), "protocol version": (SERIALS[0], 2)}


@pytest.mark.parametrize("line,answer", list(OTHER_INSTRUMENT_WORDS))
def test_the_error_of_a_call_that_met_another_instrument_names_it_in_the_words_of_its_line(line, answer):
    """The instrument gives way to another (over TCP it falls silent and
    leaves, another takes its address; on a serial line a spare takes the
    line), of another serial number or of another protocol version: the
    call that meets that one raises VeltoConnectionError (100), the next
    NoDeviceError (10), both naming the serial number and product it
    answered in the words of the line and saying to close the Instrument
    first, then find the instrument again (no cable or network blamed):
    until the close a search of the port answers the connection's own
    identification (as the header documents), after it the other
    instrument's."""
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    from test_station_serial import SerialInstrument
    other = None
    named, version = OTHER_ANSWERS[answer]
    if line == "TCP":
        address = own_address(220, 1 if answer == "serial number" else 2)
        own, port = Instrument(address, SERIALS[0]), "IP" + address
    else:
        own, port = SerialInstrument(224, SERIALS[0]), "COM224"
        os.environ["VeltoSDK_COM224"] = own.path
    said, not_said = OTHER_INSTRUMENT_WORDS[line, answer]
    try:
        with veltosdk.connect(port) as halvo:
            assert halvo.info.serial_number == SERIALS[0]
            halvo.calibrate()
            halvo.measure()
            if line == "TCP":
                own.leave()
                other = Instrument(address, named)
                if version != 1:
                    other.swap(named, version)
            else:
                own.swap(named, version)
            for raised, code in ((veltosdk.VeltoConnectionError, 100), (veltosdk.NoDeviceError, 10)):
                with pytest.raises(raised) as e:
                    halvo.measure() if code == 100 else halvo.calibration_status()
                words = e.value.detail
                assert e.value.code == code and words.startswith(said.format(port=port, named=named)), str(e.value)
                assert "veltosdk.discover()" in words and "disconnect, then connect again" not in words, words
                assert not_said not in words and "cable" not in words and "network broke" not in words, words
                assert 0 <= words.find("close this Instrument first") < words.find("veltosdk.search()"), words
            assert veltosdk.search(port).serial_number == SERIALS[0]
        assert veltosdk.search(port).serial_number == named
    finally:
        os.environ.pop("VeltoSDK_COM224", None)
        own.end()
        if other is not None:
            other.end()


def test_search_and_discover_give_the_port_serial_number_and_product():
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    network = Network(221)
    try:
        network.put(1, SERIALS[0])
        network.put(2, SPARE)
        found = sorted(veltosdk.discover(network.broadcast))
        assert found == [veltosdk.Found("IP" + network.address(1), SERIALS[0], "Halvo"),
                         veltosdk.Found("IP" + network.address(2), SPARE, "Halvo")]
        assert veltosdk.search("IP" + network.address(2)) == ("IP" + network.address(2), SPARE, "Halvo")
        with pytest.raises(veltosdk.VeltoConnectionError):
            veltosdk.search("IP" + network.address(9))  # nothing listens there: refused at once
        with pytest.raises(ValueError):
            veltosdk.discover("127.0.0")
    finally:
        network.close()


# The network gone while the stations search, in a network namespace of
# the test's own (a child process: tools/test.sh runs as root; elsewhere
# the system refuses the namespace and the test is skipped).  The network
# goes as a station PC's does that loses its address or its cable: no
# route to anything (the loopback interface without its address, and
# down), so a discovery's request cannot be sent and a connect fails at
# once.
OUTAGE_SERIALS = {"C": 41000111, "C++": 41000112, "Python": 41000113}
OUTAGE_SECONDS = 6.0
# From the instrument's return to the reading: the station's second of
# waiting, a discovery's 3 s (one begun just before the return, found
# nothing, and another), the connect and the calibration, on a loaded
# machine.
BACK_BOUND = 20.0
CLONE_NEWNET = 0x40000000


def _own_network():
    """Moves this process into a network namespace of its own (nothing but
    a loopback interface, down); False where the system refuses."""
    return ctypes.CDLL(None, use_errno=True).unshare(CLONE_NEWNET) == 0


def _network(up):
    """The namespace's network back (its loopback interface up, with its
    address), or gone (without its address, down)."""
    if up:
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    else:
        subprocess.run(["ip", "addr", "del", "127.0.0.1/8", "dev", "lo"], check=True)
        subprocess.run(["ip", "link", "set", "lo", "down"], check=True)


def _outage():
    """Inside the namespace: a station of each client reading its own
    instrument; the instruments leave, the stations meet the lost links and
    look for them (each says "not found"), the network goes for
    OUTAGE_SECONDS, comes back with the instruments elsewhere; what each
    station did, as JSON on the standard output."""
    _network(True)
    network = Network(230)
    stations = {}
    report = {}
    try:
        for k, (client, serial) in enumerate(OUTAGE_SERIALS.items()):
            network.put(1 + k, serial)
            stations[client] = Station(CLIENTS[client], serial, "IP" + network.address(1 + k), network.broadcast)
        first = {client: station.read() for client, station in stations.items()}
        for k in range(len(stations)):
            network.remove(1 + k)
        lost = time.monotonic()
        asked = {client: station.ask() for client, station in stations.items()}
        deadline = lost + READING_BOUND
        while (not all(s.said_since(lost, "station: not found") for s in stations.values())
               and time.monotonic() < deadline and all(s.process.poll() is None for s in stations.values())):
            time.sleep(0.05)
        searching = {client: s.said_since(lost, "station: not found") for client, s in stations.items()}
        _network(False)
        gone = time.monotonic()
        time.sleep(OUTAGE_SECONDS)
        running = {client: station.process.poll() is None for client, station in stations.items()}
        _network(True)
        for k, serial in enumerate(OUTAGE_SERIALS.values()):
            network.put(11 + k, serial)
        back = time.monotonic()
        for client, station in stations.items():
            reading = station.answer(BACK_BOUND)
            report[client] = {
                "first": first[client], "asked": asked[client], "searching": searching[client],
                "running": running[client], "reading": reading, "after": round(time.monotonic() - back, 2),
                "address": network.address(11 + list(stations).index(client)),
                "said_while_gone": [line for t, line in station.said if gone <= t < back],
                "said": [line for _, line in station.said]}
    finally:
        for client, station in stations.items():
            report.setdefault(client, {})["status"] = station.end()
        network.close()
    json.dump(report, sys.stdout)


def test_the_stations_wait_out_a_network_gone_while_they_search():
    """Each of the three programs stays running while the network is gone
    for 6 s as it looks for its instrument (the discovery fails meanwhile),
    and reads again within a few seconds of the instrument's return at
    another address, from its own instrument; it says each state it waits
    in once (no line twice in a row), the no network among them."""
    _need_the_programs()
    if sys.platform != "linux" or shutil.which("ip") is None:
        pytest.skip("a network namespace and iproute2's ip are Linux's")
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(REPO / "python"), str(REPO / "python" / "tests")]))
    child = subprocess.run([sys.executable, __file__, "outage"], capture_output=True, text=True, timeout=300, env=env)
    if child.returncode == 77:
        pytest.skip("the system refuses this process a network namespace of its own")
    assert child.returncode == 0, child.stderr
    report = json.loads(child.stdout)
    for client, serial in OUTAGE_SERIALS.items():
        r = report[client]
        said = "\n".join(r["said"])
        assert r["first"] is not None and r["asked"] and r["searching"], f"{client}: {r}"
        assert r["running"], f"{client} stopped while the network was gone:\n{said}"
        assert r["reading"] == ["IP" + r["address"], value_of(serial)], f"{client}: {r['reading']}\n{said}"
        assert r["after"] < BACK_BOUND, f"{client}: {r['after']} s"
        assert r["status"] == 0, f"{client} ended with {r['status']}"
        assert all(a != b for a, b in zip(r["said"], r["said"][1:])), f"{client} said a line twice:\n{said}"
        states = [line.split()[1] for line in r["said"]]
        assert {"reconnecting:", "not", "calibrating"} <= set(states), f"{client}:\n{said}"
        gone = "\n".join(r["said_while_gone"])
        cause = "the discovery returned 100" if client == "C" else "no network reaches that broadcast address"
        assert cause in gone, f"{client} did not say the network was gone:\n{said}"


# The words of a discovery and a search that fail, in Python and in the
# library's log (a child process: the log is set before the library
# loads), with the network gone (in a namespace of its own), of a serial
# line another program holds and of a port that is not there.
SAID = r"""
import ctypes, json, os, sys
if sys.argv[1] == "own-network" and ctypes.CDLL(None, use_errno=True).unshare(0x40000000) != 0:
    sys.exit(77)
import veltosdk
said = {}
for call in sys.argv[2:]:
    what, _, arg = call.partition(":")
    try:
        {"discover": veltosdk.discover, "search": veltosdk.search, "connect": veltosdk.connect}[what](arg)
        said[call] = None
    except veltosdk.VeltoError as e:
        said[call] = [e.code, e.detail, str(e)]
json.dump(said, sys.stdout)
"""


def _said(tmp_path, calls, own_network=False, **variables):
    """What each call ("discover:ADDRESS", "search:PORT", "connect:PORT")
    raised (its code, detail and text), and the library's log."""
    logs = tmp_path / "logs"
    logs.mkdir()
    env = {k: v for k, v in os.environ.items() if not k.startswith("VeltoSDK_")}
    env.update(variables, PYTHONPATH=str(REPO / "python"), VeltoSDK_LOG=str(logs), VeltoSDK_LOGLEVEL="DEBUG")
    child = subprocess.run([sys.executable, "-c", SAID, "own-network" if own_network else "here"] + calls,
                           capture_output=True, text=True, env=env, timeout=120)
    if child.returncode == 77:
        pytest.skip("the system refuses this process a network namespace of its own")
    assert child.returncode == 0, child.stderr
    return json.loads(child.stdout), "".join(f.read_text(errors="replace") for f in logs.iterdir())


# What a connection's error advises, which a discovery and a search have
# no use for.
CONNECTION_ADVICE = "the number holds no connection"


@pytest.mark.skipif(sys.platform != "linux", reason="a network namespace is Linux's")
def test_a_discovery_and_a_search_without_a_network_say_no_network_reaches_there(tmp_path):
    said, log = _said(tmp_path, ["discover:127.9.9.255", "search:IP127.9.9.1"], own_network=True)
    unreachable = os.strerror(errno.ENETUNREACH)
    assert said["discover:127.9.9.255"][:2] == [
        100, f"the discovery's request to 127.9.9.255 could not be sent ({unreachable}): no network reaches that "
             "broadcast address (this computer has no address on that network, its cable is out, or no route leads "
             "there), or the discovery's socket did not open (the library's log says which): check the network "
             "connection and the broadcast address, then discover again"]
    assert said["search:IP127.9.9.1"][:2] == [
        100, "no network reaches the address of IP127.9.9.1 (this computer has no address on that network, its cable "
             "is out, or no route leads there), so 'IP127.9.9.1' was not searched: check the network connection and "
             "the address"]
    assert not any(CONNECTION_ADVICE in text for _, _, text in said.values()), said
    assert (f"(WirelessLAN UDP) the request to 127.9.9.255 could not be sent (error {errno.ENETUNREACH}): no "
            "network reaches that broadcast address") in log, log
    assert (f"(WirelessLAN) connect failed. WSAGetLastError:{errno.ENETUNREACH}: no network reaches that address "
            "(this computer has no address on that network, its cable is out, or no route leads there)") in log, log
    assert "shutdown WSAGetLastError" not in log, log  # (the socket never connected)
    assert "(SearchInstrument) IP127.9.9.1 not searched: no network reaches its address." in log, log


@pytest.mark.skipif(sys.platform == "win32", reason="a pseudo-terminal and its lock are POSIX's")
def test_a_search_names_a_line_another_program_holds_and_a_port_that_is_not_there(tmp_path):
    """A search of a held line says so in the connect's words (the cause
    the library leaves for VeltoSDK_GetConnectRefusal), and nothing is sent
    there; one of a device that is not there says so too; the log names
    both causes."""
    missing = tmp_path / "no-such-device"
    with held_line() as (device, master, _):
        said, log = _said(tmp_path, ["search:COM149", "connect:COM149", "search:COM151"],
                          VeltoSDK_COM149=device, VeltoSDK_COM151=str(missing))
        os.set_blocking(master, False)
        try:
            sent = os.read(master, 4096)
        except BlockingIOError:
            sent = b""
        assert sent == b"", f"the refused search sent {sent!r} on the held line"
    assert said["search:COM149"][:2] == [100, line_in_use("COM149", device, "searched")]
    assert said["connect:COM149"][:2] == [100, line_in_use("COM149", device, "connected")]
    assert said["search:COM151"][:2] == [
        100, f"serial port 'COM151': {missing} did not open ({os.strerror(errno.ENOENT)}): check that the instrument "
             "is plugged in and that you may open the device (to open another device as COM151, set VeltoSDK_COM151 "
             "to its path; on Debian the dialout group may open serial devices)"]
    assert not any(CONNECTION_ADVICE in text for _, _, text in said.values()), said
    assert f"(SerialPort) COM149 ({device}) is open in another program" in log, log
    assert "(SearchInstrument) COM149 not searched: its line is open in another program." in log, log
    assert f"(SerialPort) COM151 ({missing}) is not there: no such port." in log, log
    assert "(SearchInstrument) COM151 not searched: the port did not open" in log, log


if __name__ == "__main__" and sys.argv[1:] == ["outage"]:
    if not _own_network():
        sys.exit(77)
    _outage()
