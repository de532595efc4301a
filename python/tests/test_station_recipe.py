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
run at once, each on a network of its own.  Also the words of the error of
a call whose reopening reached another instrument, in Python, and the
search and discovery wrappers."""
import os
import pathlib
import re
import socket
import subprocess
import sys
import threading
import time

import pytest

import veltosdk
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
    """A station program: a reading for each line written to it."""

    def __init__(self, command, serial, port, broadcast):
        self.serial = serial
        # (The Python station imports the package these tests import.)
        env = dict(os.environ, PYTHONPATH=os.pathsep.join(
            [str(pathlib.Path(veltosdk.__file__).parents[1])] + os.environ.get("PYTHONPATH", "").split(os.pathsep)))
        self.process = subprocess.Popen(command + [str(serial), port, broadcast], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=env)
        self.readings = []

    def read(self):
        """One reading asked for: (port, value), None where none came in the
        bound."""
        try:
            self.process.stdin.write("sample\n")
            self.process.stdin.flush()
        except BrokenPipeError:  # the station stopped
            return None
        got = []
        reader = threading.Thread(target=lambda: got.append(self.process.stdout.readline()), daemon=True)
        reader.start()
        reader.join(READING_BOUND)
        if not got or not got[0].startswith("reading "):
            return None
        _, port, value = got[0].split()
        self.readings.append((port, float(value)))
        return port, float(value)

    def end(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
        return self.process.returncode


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
    for client, command in CLIENTS.items():
        if not pathlib.Path(command[-1]).is_file() or not FAKE.is_file():
            pytest.skip("tools/test.sh builds build/fake_instrument, build/station_c and build/station_cpp")
    outcome = {}
    threads = [threading.Thread(target=run_plant, args=(client, 217 + k, outcome))
               for k, client in enumerate(CLIENTS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for client in CLIENTS:
        readings, missing, statuses = outcome[client]
        assert not missing, f"{client}: no reading {missing}"
        for serial, taken in zip(SERIALS, readings):
            others = [r for r in taken if r[1] != value_of(serial)]
            assert len(taken) == 6 and not others, f"{client}, station of {serial}: {taken}"
        assert statuses == [0, 0], f"{client}: the stations ended with {statuses}"


def fenced(page, language):
    """The fenced blocks of one language in the page's station section."""
    text = page.read_text()
    section = text[text.index("## A station that owns its instrument"):]
    section = section[:section.index("\n## ", 4)] if "\n## " in section[4:] else section
    return re.findall(rf"```{language}\n(.*?)```", section, re.S)


@pytest.mark.parametrize("client,language", [("C", "c"), ("C++", "cpp"), ("Python", "python")])
def test_the_page_shows_the_station_programs_the_tests_run(client, language):
    assert (REPO / SOURCES[client]).read_text() in fenced(PAGE, language)


def test_the_error_of_a_reopening_that_reached_another_instrument_names_it():
    """The instrument falls silent and leaves, another takes its address:
    the call whose reopening reaches that one raises VeltoConnectionError
    (100), the next NoDeviceError (10), both naming its serial number and
    product and saying to find the instrument again."""
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    address = own_address(220, 1)
    own = Instrument(address, SERIALS[0])
    other = None
    try:
        with veltosdk.connect("IP" + address) as halvo:
            assert halvo.info.serial_number == SERIALS[0]
            own.leave()
            other = Instrument(address, SPARE)
            named = (f"IP{address} reopened reached another instrument (serial number {SPARE}, product Halvo), "
                     "not this connection's")
            for raised, code in ((veltosdk.VeltoConnectionError, 100), (veltosdk.NoDeviceError, 10)):
                with pytest.raises(raised) as e:
                    halvo.calibration_status()
                assert e.value.code == code and named in str(e.value), str(e.value)
                assert "veltosdk.discover()" in str(e.value) and "disconnect, then connect again" not in str(e.value)
    finally:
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
