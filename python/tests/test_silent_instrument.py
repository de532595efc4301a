"""An instrument that stops answering, given up from another thread: the
project's scripted instrument (build/fake_instrument, a Halvo on a loopback
address at the instruments' port, with the production time-outs) silenced
after the connect.  close() ends the call waiting on it within the bound
docs/connecting.md states (well within a second), and the call raises the
closed error; close() itself returns once remote mode off, tried as the
call was cut short, has had its 2 s."""
import ctypes
import pathlib
import subprocess
import threading
import time

import pytest

import veltosdk
from veltosdk import capi
from own_address import own_address

FAKE = pathlib.Path(__file__).resolve().parents[2] / "build" / "fake_instrument"
# The bound docs/connecting.md states for giving up an instrument's call.
GIVE_UP_BOUND = 1.0
# The bound of a close that cut a call short (about 2.1 s; loaded machines
# get more).
CLOSE_AFTER_CUT_BOUND = 4.0


class FakeInstrument:
    """build/fake_instrument on an address: its "request CODE VARIANT" lines
    as they come, silent() makes it answer nothing from then on.  The lines
    are recorded by a thread of their own, after the instrument has answered:
    a test waits for the request it reads (wait_for), or for the instrument's
    answer to a line ("silenced", "armed", "closing"), which comes after
    every request received before that line."""

    def __init__(self, address, *mode):
        self.process = subprocess.Popen([str(FAKE), address, *mode], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        said = self.process.stdout.readline().strip()
        assert said == "ready", f"build/fake_instrument {address}: {said}"
        self.port = "IP" + address
        self.requests = []
        self.said = []
        self.arrived = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            with self.arrived:
                if line.startswith("request "):
                    self.requests.append(line.split()[1:])
                else:
                    self.said.append(line.strip())
                self.arrived.notify_all()

    def silent(self):
        self.process.stdin.write("silent\n")
        self.process.stdin.flush()

    def silent_at(self, code, variant, n=1):
        """Answers nothing from the n-th request of that command on."""
        self.process.stdin.write(f"silent-at {code} {variant} {n}\n")
        self.process.stdin.flush()
        with self.arrived:
            assert self.arrived.wait_for(lambda: "armed" in self.said, 5.0), "the instrument never took 'silent-at'"

    def close_at_next_status(self):
        """The next calibration-status request meets the peer's close, from
        the moment the instrument says so ("closing")."""
        self.process.stdin.write("close\n")
        self.process.stdin.flush()
        with self.arrived:
            assert self.arrived.wait_for(lambda: "closing" in self.said, 5.0), "the instrument never took 'close'"

    def wait_for(self, code, variant=None, after=0, seconds=5.0):
        """Waits for a request of that command code (and variant) among the
        requests after the first `after`; how many requests there are up to
        and including it, 0 if none came within `seconds`."""
        def found():
            return next((i + 1 for i in range(after, len(self.requests)) if self.requests[i][0] == code
                         and (variant is None or self.requests[i][1] == str(variant))), 0)
        with self.arrived:
            self.arrived.wait_for(found, seconds)
            return found()

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)


@pytest.fixture
def fake(request):
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    instrument = FakeInstrument(own_address(5, request.param))
    yield instrument
    instrument.close()


def _giving_up(instrument, fake, give_up):
    """Runs a call on another thread once the instrument is silent, gives the
    instrument up when its command has arrived; the seconds until the call
    ended and until the give-up returned, and what the call raised."""
    fake.silent()
    raised = []
    ended = []

    def call():
        try:
            instrument.calibration_status()
        except veltosdk.VeltoError as e:
            raised.append(e)
        ended.append(time.monotonic())

    caller = threading.Thread(target=call)
    caller.start()
    # (The connect sends no status request: this one is the call's.)
    assert fake.wait_for("STSG"), "the call's command did not arrive"
    start = time.monotonic()
    give_up()
    returned = time.monotonic()
    caller.join(60)
    return ended[0] - start, returned - start, raised


@pytest.mark.parametrize("fake", [1], indirect=True)
def test_close_from_another_thread_gives_a_silent_instrument_up(fake):
    instrument = veltosdk.connect(fake.port)
    took, closing, raised = _giving_up(instrument, fake, instrument.close)
    assert took < GIVE_UP_BOUND, f"{took:.2f} s"
    assert closing < CLOSE_AFTER_CUT_BOUND, f"{closing:.2f} s"
    assert len(raised) == 1 and isinstance(raised[0], veltosdk.VeltoConnectionError)
    assert "is closed" in str(raised[0])
    assert instrument.closed


@pytest.mark.parametrize("fake", [2], indirect=True)
def test_the_context_manager_s_exit_gives_it_up_too(fake):
    with veltosdk.connect(fake.port) as instrument:
        took, closing, raised = _giving_up(instrument, fake, lambda: instrument.__exit__(None, None, None))
    assert took < GIVE_UP_BOUND, f"{took:.2f} s"
    assert closing < CLOSE_AFTER_CUT_BOUND, f"{closing:.2f} s"
    assert [type(e) for e in raised] == [veltosdk.VeltoConnectionError]


@pytest.mark.parametrize("fake", [3], indirect=True)
def test_after_a_peer_s_close_the_message_says_the_number_stays_connected(fake):
    """The call that meets the close raises 100 in words true of a number
    that stays connected (the generic ones and the code's hint), the next
    one 10; the Instrument is still connected until close()."""
    instrument = veltosdk.connect(fake.port)
    fake.close_at_next_status()
    with pytest.raises(veltosdk.VeltoConnectionError) as met:
        instrument.calibration_status()
    text = str(met.value)
    assert "(VELTO_RET_CONNECTION_ERROR, 100)" in text, text
    assert "the link to the instrument failed (its TCP connection closed" in text, text  # the words of a TCP link
    assert "serial" not in text, text
    assert "stays connected until the program disconnects it" in text, text
    assert "no instrument is connected at that number" not in text, text
    assert "no free slot" not in text, text
    with pytest.raises(veltosdk.NoDeviceError) as later:
        instrument.calibration_status()
    assert "its TCP connection closed by peer" in str(later.value)
    assert "serial" not in str(later.value)
    assert not instrument.closed
    start = time.monotonic()
    instrument.close()
    assert time.monotonic() - start < GIVE_UP_BOUND


def test_a_connect_whose_models_later_steps_fail_takes_no_number():
    # A Rilko whose first step after the connect meets a closed link: the
    # library keeps the connection it made, and the package ends it before
    # raising, so failed connects never take the eight numbers.
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    fake = FakeInstrument(own_address(7, 3), "rilko-failing-after-connect")
    try:
        for attempt in range(capi.VELTO_INSTRUMENTS + 2):
            with pytest.raises(veltosdk.VeltoError) as e:
                veltosdk.connect(fake.port)
            assert "was connected, but the model's steps after the connect failed" in str(e.value), str(e.value)
            taken = [n for n in range(capi.VELTO_INSTRUMENTS)
                     if capi.VeltoSDK_GetConnectionId(n, ctypes.c_int32()) == 0]
            assert taken == [], f"attempt {attempt}: numbers {taken} still connected"
    finally:
        fake.close()


# The condition reads of a Halvo's first measure() that exchange (its model
# offers no specular component or UV getter: those answer 30 at once), each
# with the getter whose time-out the reading meets.
CONDITION_READS = [("MCNG", 2, "VeltoSDK_GetMeasurementArea"), ("MCNG", 4, "VeltoSDK_GetMeasurementMode")]
# docs/python.md: measure() ends with the first exchange that fails, 22 s
# at a condition getter (twice its 10-s time-out and about 2 s); the
# exchanges answered before it take milliseconds.
CONDITION_READ_BOUND = 22.0
SLACK = 3.0  # (a loaded machine)


def test_a_first_reading_silent_at_a_condition_read_raises_the_time_out_within_its_bound():
    """A Halvo that measures, then falls silent at one of the condition
    reads of the connection's first measure(), which reads the conditions
    before it starts the reading: measure() raises the getter's time-out
    (210) within the bound docs/python.md states, starts no measurement and
    returns no reading with that condition None.  One Halvo and one thread
    per read, at once: the test takes about one time-out."""
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    fakes = [FakeInstrument(own_address(7, 10 + k), "halvo-measuring") for k in range(len(CONDITION_READS))]
    outcomes = {}

    def station(fake, code, variant):
        instrument = veltosdk.connect(fake.port)
        try:
            fake.silent_at(code, variant)
            start = time.monotonic()
            try:
                outcomes[code, variant] = (instrument.measure(), time.monotonic() - start)
            except veltosdk.VeltoError as e:
                outcomes[code, variant] = (e, time.monotonic() - start)
        finally:
            instrument.close()

    threads = [threading.Thread(target=station, args=(fake, code, variant), daemon=True)
               for fake, (code, variant, _) in zip(fakes, CONDITION_READS)]
    try:
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(CONDITION_READ_BOUND + 30)
        for fake, (code, variant, getter) in zip(fakes, CONDITION_READS):
            assert (code, variant) in outcomes, f"silent at {code} {variant}: the measure() did not end"
            came, took = outcomes[code, variant]
            assert isinstance(came, veltosdk.VeltoTimeoutError), f"silent at {code} {variant}: {came!r}"
            assert came.code == capi.VELTO_RET_TIMEOUT and came.function == getter, repr(came)
            # (The time-out came at that read, before the start: every
            # request before it is recorded once it is.)
            assert fake.wait_for(code, variant), f"silent at {code} {variant}: {fake.requests}"
            assert not [r for r in fake.requests if r[0] == "MEAS"], f"silent at {code} {variant}: {fake.requests}"
            assert 10.0 < took < CONDITION_READ_BOUND + SLACK, f"silent at {code} {variant}: {took:.2f} s"
    finally:
        for fake in fakes:
            fake.close()


# The way docs/connecting.md starts the instrument in the background from a
# bash script: its input is the script's descriptor 3, held open until the
# script closes it (or ends); "$0" the program, "$1" its address, "$2" its
# log. The script says "started" once the instrument listens; at the next
# line it silences the instrument, at the one after that closes its input.
BACKGROUND_RECIPE = r'''
exec 3> >(exec "$0" "$1" > "$2")
until grep -q '^ready' "$2" 2>/dev/null; do sleep 0.05; done
echo started
read -r _
echo silent >&3
echo silenced
read -r _
exec 3>&-
'''


def _listening(address, seconds):
    """Whether the instrument's port accepts within `seconds`: True as soon
    as a TCP connect succeeds, False once it has been refused that long."""
    import socket
    deadline = time.monotonic() + seconds
    while True:
        try:
            with socket.create_connection((address, 48537), timeout=1.0):
                return True
        except OSError:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)


def _gone(address, seconds):
    """Whether the instrument's port refuses within `seconds`."""
    import socket
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with socket.create_connection((address, 48537), timeout=1.0):
                pass
        except OSError:
            return True
        time.sleep(0.05)
    return False


def test_the_instrument_started_in_the_background_as_the_docs_say_keeps_running(tmp_path):
    """Started with an input the script holds open, the instrument serves a
    connect for as long as the script holds it, a line "silent" written to
    it ends its answers, and it ends when the script closes it; started with an input that is closed (< /dev/null, as a
    plain `&` in a non-interactive script gives), it ends at once."""
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    address = own_address(5, 60)
    script = subprocess.Popen(["bash", "-c", BACKGROUND_RECIPE, str(FAKE), address, str(tmp_path / "fake.log")],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        assert script.stdout.readline().strip() == "started"
        time.sleep(1.0)  # (long after a closed input would have ended it)
        with veltosdk.connect("IP" + address) as halvo:
            assert halvo.info.product == "Halvo"
        script.stdin.write("silence\n")
        script.stdin.flush()
        assert script.stdout.readline().strip() == "silenced"
        # The instrument takes the line in its own time: a connect made
        # before it answers; the first after it fails (its identification's
        # time-outs, about 5.3 s).
        deadline = time.monotonic() + 20.0
        while True:
            try:
                veltosdk.connect("IP" + address).close()
            except veltosdk.VeltoError:
                break
            assert time.monotonic() < deadline, "the instrument still answers after 'silent'"
        script.stdin.write("done\n")
        script.stdin.flush()
        assert script.wait(10) == 0
        assert _gone(address, 5.0), "the instrument outlived the script's descriptor"
    finally:
        if script.poll() is None:
            script.kill()
            script.wait(10)

    closed = subprocess.Popen([str(FAKE), own_address(5, 61)], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              text=True)
    try:
        assert closed.stdout.readline().strip() == "ready"
        assert closed.wait(5) == 0, "an instrument without input ends at once"
        assert not _listening(own_address(5, 61), 0.5)
    finally:
        if closed.poll() is None:
            closed.kill()
            closed.wait(10)
