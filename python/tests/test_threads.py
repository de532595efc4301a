"""Threads on one instrument: a preview thread and a measuring thread on one
camera model both progress (that the C calls release the GIL is checked in
test_capi); four threads measuring at once; a close while another thread
measures."""
import threading
import time

import numpy as np
import pytest

import veltosdk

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

        threads = [threading.Thread(target=measure) for _ in range(THREADS)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(PATIENCE)
        assert not any(t.is_alive() for t in threads) and not failures, failures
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
