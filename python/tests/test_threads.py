"""Threads on one instrument: a preview thread and a measuring thread on one
camera model both progress (that the C calls release the GIL is checked in
test_capi); four threads measuring at once; a close while another thread
measures."""
import ctypes
import threading
import time

import numpy as np
import pytest

import veltosdk
from veltosdk import capi

CYCLES = 20
PATIENCE = 30  # seconds: a generous bound for a loaded machine


def test_a_preview_thread_beside_measurement_cycles():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        frames = []  # the finder images of the preview
        failures = []
        stop = threading.Event()

        def preview():
            try:
                while not stop.is_set():
                    frames.append(rilko.finder_image())
            except BaseException as e:  # reported by the main thread
                failures.append(e)

        def frame_after(count):
            """Waits until the preview has more than count frames."""
            deadline = time.monotonic() + PATIENCE
            while len(frames) <= count and time.monotonic() < deadline and thread.is_alive():
                time.sleep(0.0005)
            return len(frames) > count

        thread = threading.Thread(target=preview)
        thread.start()
        measurements = []
        try:
            assert frame_after(0), f"no finder image: {failures}"
            # Each cycle: measure, then see the preview deliver a frame.
            for _ in range(CYCLES):
                count = len(frames)
                measurements.append(rilko.measure())
                assert frame_after(count), f"the preview stopped: {failures}"
        finally:
            stop.set()
            thread.join(PATIENCE)
        assert not thread.is_alive() and not failures, failures
        assert len(measurements) == CYCLES and len(frames) > CYCLES
        for m in measurements:
            assert m.spectrum().shape == (39,) and np.all(np.isfinite(m.color()))
        assert all(image.shape == (480, 480, 3) and image.dtype == np.uint8 for image in frames)


# A model of every kind: plain, multi-angle, with a trigger poller, with a
# finder camera, with a camera and a trigger.
KINDS = ["Halvo_1", "Wexo_2", "Tavik", "Rilko_1", "Brask"]
THREADS = 4
READINGS = 100


def _run_threads(target, count):
    """Runs target in count threads at once until all have ended."""
    threads = [threading.Thread(target=target) for _ in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(PATIENCE)
    assert not any(t.is_alive() for t in threads)


def _fixed(instrument):
    """The simulator's fixed curve on every reading, calibrated."""
    assert veltosdk.capi.VeltoSDK_SetOfflineOutputMode(instrument.number, 1, 0) == 0
    instrument.calibrate()
    return instrument.measure().spectrum()


@pytest.mark.parametrize("port", KINDS)
def test_four_threads_measuring_on_one_instrument(port):
    """Every reading of four threads measuring at once is the fixed curve; a
    reading whose data another thread's start emptied before it was loaded
    is refused as no data, never a crash or other values."""
    with veltosdk.connect(port, offline=True) as instrument:
        reference = _fixed(instrument)
        spectra = []
        refused = []
        failures = []

        def measure():
            try:
                for _ in range(READINGS):
                    try:
                        spectra.append(instrument.measure().spectrum())
                    except veltosdk.NoDataError as e:
                        refused.append(e)
            except BaseException as e:  # reported by the main thread
                failures.append(e)

        _run_threads(measure, THREADS)
        assert not failures, failures
        assert len(spectra) + len(refused) == THREADS * READINGS
        assert spectra, "no thread got a reading"
        for s in spectra:
            np.testing.assert_array_equal(s, reference)


@pytest.mark.parametrize("port", KINDS)
def test_close_while_another_thread_measures(port):
    """The measuring thread's call that meets close() and every later one
    raise VeltoConnectionError saying the instrument is closed; a connect
    that takes the number again meets none of the closed Instrument's calls."""
    instrument = veltosdk.connect(port, offline=True)
    _fixed(instrument)
    readings = []
    ended = []

    def measure():
        try:
            while True:
                readings.append(instrument.measure())
        except BaseException as e:  # reported by the main thread
            ended.append(e)

    thread = threading.Thread(target=measure)
    thread.start()
    deadline = time.monotonic() + PATIENCE
    while len(readings) < 2 and thread.is_alive() and time.monotonic() < deadline:
        time.sleep(0.001)
    assert len(readings) >= 2, ended
    instrument.close()
    # The number is free: a new connect may take it (and, calibrated, would
    # keep the data of a measurement that reached it).
    with veltosdk.connect(port, offline=True) as again:
        again.calibrate()
        thread.join(PATIENCE)
        assert not thread.is_alive()
        assert len(ended) == 1 and isinstance(ended[0], veltosdk.VeltoConnectionError), ended
        assert "closed" in str(ended[0])
        with pytest.raises(veltosdk.VeltoConnectionError, match="closed"):
            instrument.measure()
        # No call of the closed Instrument measured on the new connection.
        assert veltosdk.capi.VeltoSDK_LoadLatestData(again.number) == veltosdk.capi.VELTO_RET_NO_DATA


def test_a_call_that_meets_its_own_close_at_the_hold_says_closed(monkeypatch):
    """A call that found the Instrument open, then met its close on the way
    to the hold (the number already disconnected), says the instrument is
    closed: not that another part of the program disconnected it."""
    instrument = veltosdk.connect("Halvo_1", offline=True)
    real_lock = veltosdk._holds._lock
    closing = []

    def lock_once_closed(no, cid):
        monkeypatch.setattr(veltosdk._holds, "_lock", real_lock)
        closer = threading.Thread(target=instrument.close)
        closing.append(closer)
        closer.start()
        # The close has marked the Instrument and disconnected the number;
        # it now waits for this call.
        deadline = time.monotonic() + PATIENCE
        while capi.VeltoSDK_GetConnectionId(no, ctypes.c_int32()) == 0 and time.monotonic() < deadline:
            time.sleep(0.001)
        return real_lock(no, cid)

    monkeypatch.setattr(veltosdk._holds, "_lock", lock_once_closed)
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        instrument.warning
    assert "is closed" in str(e.value), e.value
    closing[0].join(PATIENCE)
    assert not closing[0].is_alive()


# Models of several families that measure SCI and SCE in one reading.  In
# the simulator's varying output every measurement moves one curve on: a
# reading's SCE curve is the next measurement's SCI curve, so a reading
# made of two measurements (the SCI of one, the SCE of another) breaks the
# relation one thread's series shows.
INTEGRITY_MODELS = ("Nerro_3", "Lodrix_3", "Jekra_1", "Dorvo_1", "Rilko_1", "Wexo_1")
READINGS_A_THREAD = 150


@pytest.mark.parametrize("threads", (1, 4, 8))
@pytest.mark.parametrize("port", INTEGRITY_MODELS)
def test_threads_measuring_at_once_each_get_whole_readings(port, threads):
    with veltosdk.connect(port, offline=True) as instrument:
        try:
            instrument.specular = capi.VELTO_SPECULAR_SCI_SCE
        except veltosdk.NotSupportedError:  # (a model that measures both always)
            pass
        instrument.calibrate()
        following = {}  # SCI curve -> SCE curve of the same measurement
        for _ in range(120):
            m = instrument.measure()
            sci, sce = m.spectrum(1).tobytes(), m.spectrum(2).tobytes()
            assert following.setdefault(sci, sce) == sce, "the series does not repeat its relation"
        assert len(following) > 10
        mixed = []
        failures = []

        def measure():
            for _ in range(READINGS_A_THREAD):
                try:
                    m = instrument.measure()
                    if following.get(m.spectrum(1).tobytes()) != m.spectrum(2).tobytes():
                        mixed.append(m)
                except BaseException as e:  # reported by the main thread
                    failures.append(e)

        _run_threads(measure, threads)
        assert failures == []
        assert len(mixed) == 0, f"{len(mixed)} of {threads * READINGS_A_THREAD} readings mixed"


# The tests' own lock around the process's offline switch and a C connect.
_switch_lock = threading.Lock()


def _connect_in_c(port):
    """A plain C connect of a simulated model; its number."""
    number = ctypes.c_int(-1)
    with _switch_lock:
        capi.VeltoSDK_SetOfflineMode(0, capi.VELTO_OFFLINE)
        ret = capi.VeltoSDK_Connect(capi.VeltoPortInfo(port.encode()), number)
        capi.VeltoSDK_SetOfflineMode(0, capi.VELTO_ONLINE)
    assert ret <= 1
    return number.value


# (first name, the name of a connect that replaces it)
REPLACEMENTS = (("Halvo_1", "Halvo"), ("Nerro_3", "Nerro"), ("Lodrix_2", "Lodrix"), ("Rilko_1", "Rilko"),
                ("Wexo_1", "Wexo"), ("Tavik", "Tavik"), ("Brask", "Brask"), ("Dorvo_2", "Dorvo"))


@pytest.mark.filterwarnings("ignore::veltosdk.SimulatedNameWarning")  # the bare product names
@pytest.mark.parametrize("client", ("python", "c"))
@pytest.mark.parametrize("first,replacing", REPLACEMENTS)
def test_an_instrument_whose_connection_a_connect_replaced_names_it_and_reaches_nothing(first, replacing, client):
    old = veltosdk.connect(first, offline=True)
    number = old.number
    new = None
    if client == "python":
        new = veltosdk.connect(replacing, offline=True)
        new_number = new.number
    else:
        new_number = _connect_in_c(replacing)
    try:
        assert new_number == number
        assert old.closed
        expected = f"{first} was replaced by a connect of '{replacing}'"
        for call in (lambda: old.measure(), lambda: old.calibrate(), lambda: old.number, lambda: old.warning):
            with pytest.raises(veltosdk.VeltoConnectionError, match=expected) as e:
                call()
            assert e.value.code == 100
        old.close()  # leaves the new connection alone
        assert capi.VeltoSDK_GetConnectionId(number, ctypes.c_int32()) == 0
        if new is not None:
            assert not new.closed
            new.calibrate()
    finally:
        if new is not None:
            new.close()
        else:
            assert capi.VeltoSDK_Disconnect(new_number) == 0
