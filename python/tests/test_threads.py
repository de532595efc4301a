"""A preview thread and a measuring thread on one camera model both progress
(that the C calls release the GIL is checked in test_capi)."""
import threading
import time

import numpy as np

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
