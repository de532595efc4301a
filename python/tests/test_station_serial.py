"""The station programs of docs/connecting.md (examples/station.c,
station.cpp, station.py) on a serial line: each started with serial ports
alone (no broadcast address), its own scripted Halvo on a pseudo-terminal
paced at 9600 baud (build/fake_instrument COM<n> halvo-station SERIAL
9600).  The instrument on the line is swapped for a spare of another
serial number between two readings, and again during a 1.5-s hold of the
line's bytes, and again at a reading's data read (the spare answers it and
stays): no reading of the spare is printed as the station's, the station
says which serial number answered, in the words of a serial line, and
once its own instrument is back it reads from it.  A line whose device
comes and goes (a bridge restarted while its far side is gone): each
station says each cause once while it waits.  The page's lock of a
bridge's line across the bridge's restarts.  Also each client's usage and
exit code 2 for wrong arguments, that a station of serial ports alone
asks the network nothing, and that a user who may only read a line's
node takes its lock."""
import os
import pathlib
import re
import shutil
import signal
import subprocess
import threading
import time

import pytest

import veltosdk
from conftest import held_line, line_in_use
from test_station_recipe import (CLIENTS, FAKE, PAGE, READING_BOUND, Station, _each_client_at_once, _need_the_programs,
                                 value_of)

OWN = {"C": 41000121, "C++": 41000122, "Python": 41000123}
SPARE = 41000131
# The COM numbers of the stations' lines: a pty each, which the station
# opens through VeltoSDK_COM<n> (no other test's numbers).
COM = {"C": 221, "C++": 222, "Python": 223}
BAUD = 9600
HOLD_MS = 1500


class SerialInstrument:
    """build/fake_instrument COM<n> halvo-station SERIAL BAUD: its pty's
    path, and its lines after "ready"."""

    def __init__(self, com, serial):
        self.process = subprocess.Popen([str(FAKE), f"COM{com}", "halvo-station", str(serial), str(BAUD)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().split()
        assert ready[:1] == ["ready"] and len(ready) == 2, ready
        self.path = ready[1]
        self.said = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if not line.startswith("request "):
                self.said.append(line.strip())

    def tell(self, line, answer):
        """A line to the fake; returns once the fake has taken it."""
        count = self.said.count(answer)
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + 5.0
        while self.said.count(answer) == count:
            assert time.monotonic() < deadline, f"the fake did not take {line!r}"
            time.sleep(0.01)

    def swap(self, serial, version=1):
        """Another instrument of that serial number and protocol version
        takes the line from the next request on."""
        self.tell(f"swap {serial} {version}", "swapped")

    def swap_at(self, code, variant, serial):
        """The instrument of that serial number takes the line at the next
        request of that command: it answers that request and every later
        one."""
        self.tell(f"swap-at {code} {variant} 1 {serial}", "armed")

    def hold(self, ms):
        self.tell(f"hold {ms}", "holding")

    def end(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(10)


def _searching_past_the_spare(station, since, com):
    """Waits until the station, asked for a reading with the spare on its
    line, says that the spare holds its line (it dropped the reading and
    looks for its own); the reading it printed meanwhile, None where none
    came (nothing can come later while the spare stays)."""
    deadline = time.monotonic() + READING_BOUND
    while not station.said_since(since, f"station: not found (serial number {station.serial}): ") or \
            not any(f"COM{com} holds serial number {SPARE}" in line for t, line in list(station.said) if t >= since):
        if time.monotonic() > deadline or station.process.poll() is not None:
            break
        time.sleep(0.05)
    return station.answer(0.2)


def _swapped_on_the_line(client, net, outcome):
    """A station of `client` on its serial line alone: two readings, a swap
    to the spare between two readings, its own back; a hold with the swap
    in it, its own back; what it printed and said."""
    del net
    own, com = OWN[client], COM[client]
    instrument = SerialInstrument(com, own)
    station = None
    report = {"readings": [], "missing": []}
    try:
        station = Station(CLIENTS[client], own, f"COM{com}", None, [f"COM{com}"],
                          variables={f"VeltoSDK_COM{com}": instrument.path})

        def expect_own(what):
            started = time.monotonic()
            reading = station.read()
            if reading is None:
                report["missing"].append(what)
            report["readings"].append((what, reading, round(time.monotonic() - started, 2)))

        expect_own("the first")
        expect_own("the second")
        # Between two readings: the spare on the line, its own back later.
        # (After more than 1 s: no reply of the last reading is one the
        # library would ask who answered about.)
        time.sleep(1.2)
        instrument.swap(SPARE)
        asked = time.monotonic()
        station.ask()
        during = _searching_past_the_spare(station, asked, com)
        report["swap said"] = [line for t, line in station.said if t >= asked]
        instrument.swap(own)
        back = time.monotonic()
        report["swap reading"] = (during, station.answer(), round(time.monotonic() - back, 2))
        # During a hold: the held replies come after 1.5 s, the spare answers
        # what was sent after the swap.
        expect_own("before the hold")
        instrument.hold(HOLD_MS)
        asked = time.monotonic()
        station.ask()
        time.sleep(0.5)
        instrument.swap(SPARE)
        during = _searching_past_the_spare(station, asked, com)
        report["hold said"] = [line for t, line in station.said if t >= asked]
        instrument.swap(own)
        back = time.monotonic()
        report["hold reading"] = (during, station.answer(), round(time.monotonic() - back, 2))
        # At the data read of a reading: the spare answers it and stays (the
        # read of the serial number after it meets the spare).
        expect_own("before the data read")
        time.sleep(1.2)
        instrument.swap_at("MSCG", 10, SPARE)
        asked = time.monotonic()
        station.ask()
        during = _searching_past_the_spare(station, asked, com)
        report["data read said"] = [line for t, line in station.said if t >= asked]
        instrument.swap(own)
        back = time.monotonic()
        report["data read reading"] = (during, station.answer(), round(time.monotonic() - back, 2))
        report["said"] = [line for _, line in station.said]
    finally:
        if station is not None:
            report["status"] = station.end()
        instrument.end()
        outcome[client] = report


def test_a_station_prints_no_reading_of_an_instrument_swapped_on_its_serial_line():
    _need_the_programs()
    outcome = _each_client_at_once(_swapped_on_the_line, 0)
    for client in CLIENTS:
        r = outcome[client]
        said = "\n".join(r.get("said", []))
        own_reading = (f"COM{COM[client]}", value_of(OWN[client]))
        assert not r["missing"], f"{client}: no reading {r['missing']}\n{said}"
        assert all(reading == own_reading for _, reading, _ in r["readings"]), f"{client}: {r['readings']}"
        for fault in ("swap", "hold", "data read"):
            during, after, took = r[f"{fault} reading"]
            assert during is None, f"{client}: a reading while the spare was on the line ({fault}): {during}\n{said}"
            assert after == own_reading, f"{client}: after its own came back ({fault}): {after}\n{said}"
            assert took < READING_BOUND, f"{client}: {took} s"
            told = [line for line in r[f"{fault} said"] if line.startswith("station: reconnecting: ")]
            assert told, f"{client} ({fault}):\n{said}"
            if fault != "hold":
                # The station's own check names the serial number; where the
                # link asked who is there during the reading or its check
                # (a reply alike one it heard), the link refused the call
                # (100), and the station's words name the spare on this line.
                assert f"another instrument answered the reading on COM{COM[client]} (serial number {SPARE})" \
                    in told[0] or (f"another instrument answers on COM{COM[client]}" in told[0] and
                                   f"serial number {SPARE}" in told[0]), f"{client} ({fault}):\n{said}"
            assert any(f"COM{COM[client]} holds serial number {SPARE}" in line for line in r[f"{fault} said"]), \
                f"{client} ({fault}) did not say who is on the line:\n{said}"
        assert not any("discovery" in line for line in r["said"]), f"{client} ran a discovery:\n{said}"
        # A serial line is never reopened, and a spare is no unplugged cable.
        assert not any("reopen" in line or "cable" in line for line in r["said"]), f"{client}:\n{said}"
        assert r["status"] == 0, f"{client} ended with {r['status']}"


# Wrong arguments, each client: the usage on the standard error, exit 2.
WRONG_ARGUMENTS = [
    [],
    ["41000101"],
    ["41000101", "COM20"],
    ["serial", "COM20", "COM20"],
    ["0", "COM20", "COM20"],
    ["41000101", "/dev/ttyUSB0"],
    ["41000101", "COM20", "192.168.1"],
    ["41000101", "IP192.168.1.20", "192.168.1.256"],
    ["41000101", "IP192.168.1.20", "192.168.1.255", "/dev/ttyUSB0"],
    ["41000101", "COM20", "COM20", "192.168.1.255"],
]


@pytest.mark.parametrize("client", list(CLIENTS))
def test_wrong_arguments_give_the_usage_and_exit_2(client):
    _need_the_programs()
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in [str(FAKE.parents[1] / "python"),
                                                                 os.environ.get("PYTHONPATH", "")] if p))
    for args in WRONG_ARGUMENTS:
        run = subprocess.run(CLIENTS[client] + args, capture_output=True, text=True, timeout=30, env=env,
                             stdin=subprocess.DEVNULL)
        assert (run.returncode, run.stdout) == (2, ""), f"{client} {args}: {run.returncode}\n{run.stderr}"
        assert run.stderr.startswith("usage: station") and "SERIAL PORT [BROADCAST] [COM...]" in run.stderr, \
            f"{client} {args}: {run.stderr}"


# Why a station's port refused it, in each client's words: C the code and
# the cause VeltoSDK_GetConnectRefusal gives (10: that nothing answered),
# C++ and Python their errors' words.
REFUSED = {
    "missing": {"C": "the connect returned 100 (the port did not open: no such port, or this user may not open it)",
                "C++": "did not open (No such file or directory): check that the instrument is plugged in",
                "Python": "did not open (No such file or directory): check that the instrument is plugged in"},
    "held": {"C": "the connect returned 100 (its line is open in another program)",
             "C++": "is open in another program", "Python": "is open in another program"},
    "silent": {"C": "the connect returned 10 (no instrument answered there)",
               "C++": "opened, but no instrument answered there",
               "Python": "opened, but no instrument answered there"},
}


@pytest.mark.parametrize("client", list(CLIENTS))
def test_a_station_of_serial_ports_alone_says_why_each_port_refused_and_asks_the_network_nothing(client, tmp_path):
    """Started with serial ports alone and no instrument on them (a device
    that is not there, a line another program holds, a pseudo-terminal that
    nothing answers on): each station says at once why its port refused it
    and that it did not find its instrument, in the words of the port's
    search, and the library's log has no discovery in it."""
    _need_the_programs()
    import pty
    logs = tmp_path / "logs"
    logs.mkdir()
    master, slave = pty.openpty()
    with held_line() as (held, _, _):
        devices = {"missing": str(tmp_path / "no-such-device"), "held": held, "silent": os.ttyname(slave)}
        stations = {case: Station(CLIENTS[client], 41000101, f"COM{226 + k}", None, [f"COM{226 + k}"],
                                  variables={f"VeltoSDK_COM{226 + k}": device, "VeltoSDK_LOG": str(logs),
                                             "VeltoSDK_LOGLEVEL": "DEBUG"})
                    for k, (case, device) in enumerate(devices.items())}
        try:
            started = time.monotonic()
            said = {case: (station.first_said(f"refused COM{226 + k}: ", bound=20.0),
                           station.first_said("not found (serial number 41000101): ", bound=20.0))
                    for k, (case, station) in enumerate(stations.items())}
            took = time.monotonic() - started
        finally:
            for station in stations.values():
                station.process.kill()
                station.process.wait()
            os.close(slave)
            os.close(master)
    for k, (case, (refused, not_found)) in enumerate(said.items()):
        assert refused is not None and REFUSED[case][client] in refused, f"{client}, {case}: {refused}"
        assert not_found is not None and "discovery" not in not_found and f"COM{226 + k}" in not_found, \
            f"{client}, {case}: {not_found}"
    assert took < 5.0, f"{client}: {took:.1f} s before they said so"
    log = "".join(f.read_text(errors="replace") for f in logs.iterdir())
    assert "SearchWLANDevice" not in log and "WirelessLAN UDP" not in log, log


# The searches of a station's log that ended, by how: the port's device not
# there, or there and silent.
SEARCH_ENDS = {"missing": "COM{com} not searched: the port did not open",
               "silent": "opened, but no instrument answered there"}


def _search_ends(logs, com):
    """How many of the searches the station's log holds ended each way."""
    log = "".join(f.read_text(errors="replace") for f in logs.iterdir())
    return {how: log.count(words.format(com=com)) for how, words in SEARCH_ENDS.items()}


def _bridge_coming_and_going(client, net, outcome):
    """A station of `client` whose line is a bridge's path that comes and
    goes (a bridge restarted while its TCP leg is down: its pseudo-terminal
    made, nothing answering, gone again): the path flipped between absent
    and a silent pseudo-terminal, each state kept until the station's log
    shows two searches that ended in it; what the station said meanwhile."""
    import pty
    import tempfile
    com = 229 + list(CLIENTS).index(client)
    del net
    folder = pathlib.Path(tempfile.mkdtemp(prefix=f"velto-bridge-{com}-"))
    logs = folder / "logs"
    logs.mkdir()
    link = folder / f"ttyV{com}"
    master, slave = pty.openpty()
    station = Station(CLIENTS[client], 41000101, f"COM{com}", None, [f"COM{com}"],
                      variables={f"VeltoSDK_COM{com}": str(link), "VeltoSDK_LOG": str(logs),
                                 "VeltoSDK_LOGLEVEL": "DEBUG"})
    report = {"states": []}
    try:
        for k in range(6):
            how = ("missing", "silent")[k % 2]
            if how == "silent":
                os.symlink(os.ttyname(slave), link)
            ends = _search_ends(logs, com)[how]
            deadline = time.monotonic() + 30.0
            while _search_ends(logs, com)[how] < ends + 2 and time.monotonic() < deadline and \
                    station.process.poll() is None:
                time.sleep(0.05)
            report["states"].append((how, _search_ends(logs, com)[how] - ends))
            if how == "silent":
                os.unlink(link)
    finally:
        station.process.kill()
        station.process.wait()
        os.close(slave)
        os.close(master)
        shutil.rmtree(folder, ignore_errors=True)
        report["said"] = [line for _, line in station.said]
        outcome[client] = report


def test_a_station_says_each_line_once_while_its_bridge_comes_and_goes():
    """docs/connecting.md: over a long outage of a bridge's TCP leg, the
    bridge restarted every second makes its path come and go, and each
    search of the line ends another way (the device not there; there, and
    silent).  The station says each of the two once while it waits, not a
    line each time the cause changes back (before: a line a search, two
    lines alternating 37 times a minute)."""
    _need_the_programs()
    outcome = _each_client_at_once(_bridge_coming_and_going, 0)
    for client in CLIENTS:
        r = outcome[client]
        said = "\n".join(r["said"])
        assert all(n >= 2 for _, n in r["states"]) and len(r["states"]) == 6, f"{client}: {r['states']}\n{said}"
        not_found = [line for line in r["said"] if line.startswith("station: not found (serial number 41000101): ")]
        assert len(not_found) == 2 and len(set(not_found)) == 2, f"{client}:\n{said}"
        refused = [line for line in r["said"] if line.startswith("station: refused COM")]
        assert len(refused) == 1 and len(r["said"]) == 3, f"{client}:\n{said}"


class Bridge:
    """A serial-to-network bridge's pseudo-terminal at a path of its own,
    as socat's PTY,link= makes it: restart() ends it (its path and its
    pseudo-terminal gone) and makes a new one at the path."""

    def __init__(self, path):
        import pty
        self.path = path
        self.master, slave = pty.openpty()
        self.device = os.ttyname(slave)
        os.symlink(self.device, path)
        os.close(slave)  # (the bridge keeps its own side alone)

    def restart(self):
        import pty
        os.unlink(self.path)
        os.close(self.master)
        self.master, slave = pty.openpty()
        self.device = os.ttyname(slave)
        os.symlink(self.device, self.path)
        os.close(slave)

    def end(self):
        os.unlink(self.path)
        os.close(self.master)


def _locked(path):
    """Whether a process holds a lock of the device path names, as
    /proc/locks shows it (taking none: a flock -n of the test's own would
    make a holder's flock -n meanwhile fail)."""
    st = os.stat(path)
    node = f"{os.major(st.st_dev):02x}:{os.minor(st.st_dev):02x}:{st.st_ino}"
    with open("/proc/locks") as locks:
        return any(fields[1] == "FLOCK" and fields[5] == node for fields in (line.split() for line in locks))


def _until(condition, what, bound=10.0):
    deadline = time.monotonic() + bound
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.02)


@pytest.mark.skipif(shutil.which("flock") is None or shutil.which("bash") is None, reason="util-linux's flock")
def test_the_page_s_bridge_lock_holds_each_new_pseudo_terminal_a_restart_makes(tmp_path):
    """docs/connecting.md, a Windows station on a bridge's line: the plain
    flock -n wrapper holds the pseudo-terminal that the path named as it
    started, so after the bridge's restart the new one is free (a second
    flock -n exits 75 before, 0 after); the page's lines (the station
    replaced by a program that reads one line of its input) hold the new
    one within the bound, and again after a second restart; they exit 75
    where another program holds the line as they start; and the lock goes
    with them."""
    page = PAGE.read_text()
    blocks = re.findall(r"```sh\n(line=/run/velto/ttyV20\n.*?)```", page, re.S)
    assert len(blocks) == 1, blocks
    plain, held = Bridge(tmp_path / "ttyV20"), Bridge(tmp_path / "ttyV21")
    lines = blocks[0].replace("/run/velto/ttyV20", str(held.path)).replace(
        "wine station.exe 41000101 COM20 COM20", "head -n 1 >/dev/null")
    wrapper = subprocess.Popen(["flock", "-n", "-E", "75", str(plain.path), "sleep", "300"], start_new_session=True)
    station = subprocess.Popen(["bash", "-c", lines], stdin=subprocess.PIPE, text=True, start_new_session=True)
    try:
        _until(lambda: _locked(plain.path), "the wrapper never took the lock")
        assert subprocess.run(["flock", "-n", "-E", "75", str(plain.path), "true"]).returncode == 75
        _until(lambda: _locked(held.path), "the page's lines never took the lock")
        for restart in range(2):
            old = (plain.device, held.device)
            plain.restart()
            held.restart()
            assert (plain.device, held.device) != old  # (each a new pseudo-terminal)
            assert subprocess.run(["flock", "-n", "-E", "75", str(plain.path), "true"]).returncode == 0, \
                "the wrapper holds the new pseudo-terminal"
            _until(lambda: _locked(held.path), f"the page's lines did not take the new line ({restart + 1})")
        assert station.poll() is None
        # Another start of them while the line is held: 75, the station not run.
        again = subprocess.run(["bash", "-c", lines.replace("head -n 1 >/dev/null", "echo the station ran")],
                               capture_output=True, text=True, timeout=30)
        assert (again.returncode, again.stdout) == (75, ""), again
        station.communicate("sample\n", timeout=30)
        assert station.returncode == 0
        _until(lambda: not _locked(held.path), "the lock stayed after the station ended")
    finally:
        for process in (wrapper, station):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        plain.end()
        held.end()


@pytest.mark.skipif(not hasattr(os, "geteuid") or os.geteuid() != 0 or shutil.which("setpriv") is None
                    or shutil.which("flock") is None, reason="root, and util-linux's setpriv and flock")
def test_a_user_who_may_only_read_the_node_keeps_root_s_station_off_with_flock(monkeypatch):
    """docs/connecting.md: flock(1) opens a device read-only, so a user who
    may only read the node (here uid 65534, a pseudo-terminal of mode 0644)
    takes the line's lock, and root's connect of the line is refused as
    held by another program."""
    import pty
    master, slave = pty.openpty()
    device = os.ttyname(slave)
    os.chmod(device, 0o644)
    nobody = ["setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups"]
    holder = subprocess.Popen(nobody + ["flock", "-n", device, "sleep", "300"], start_new_session=True)
    try:
        assert subprocess.run(nobody + ["test", "-w", device]).returncode != 0, "the user may write the node"
        deadline = time.monotonic() + 10.0
        while subprocess.run(["flock", "-n", device, "true"]).returncode == 0:  # (not held yet)
            assert holder.poll() is None, "the user's flock did not take the lock"
            assert time.monotonic() < deadline, "the user's flock did not take the lock"
            time.sleep(0.02)
        monkeypatch.setenv("VeltoSDK_COM225", device)
        with pytest.raises(veltosdk.VeltoConnectionError) as e:
            veltosdk.connect("COM225")
        assert e.value.code == 100 and e.value.detail == line_in_use("COM225", device, "connected"), str(e.value)
    finally:
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
        os.close(slave)
        os.close(master)
