"""Finder and measurement images: RGB arrays with row 0 at the top, each with
its frame number and time."""
import pickle
import threading
import time

import numpy as np
import pytest

import veltosdk
from veltosdk import capi

CAMERA_PORTS = ["Rilko_1", "Sultor_2", "Quibra_1", "Pavor_2", "Brask_1", "Ulvex_1", "Vardix_1"]


def expected_rgb(record):
    """The record's pixels by its own rules: (x, y) at data[y * width + x],
    0x00RRGGBB, row 0 the picture's lowest row."""
    w, h = record.width, record.height
    data = np.array(record.data[: w * h], dtype=np.uint32).reshape(h, w)
    rgb = np.stack([(data >> 16) & 255, (data >> 8) & 255, data & 255], axis=-1).astype(np.uint8)
    return rgb[::-1]


@pytest.mark.parametrize("port", CAMERA_PORTS)
def test_images_are_rgb_with_row_0_at_the_top(port):
    with veltosdk.connect(port, offline=True) as instrument:
        finder = instrument.finder_image()  # switches the finder camera on
        size = 240 if port.startswith("Brask") else 480
        assert finder.shape == (size, size, 3) and finder.dtype == np.uint8 and finder.flags.c_contiguous
        assert len(np.unique(finder[..., 0])) > 2  # a picture, not a blank
        with pytest.raises(veltosdk.NoDataError, match="no measurement started since the finder camera was switched "
                           "on: .* measure first"):
            instrument.measurement_image()  # no measurement since the camera went on
        instrument.calibrate()
        instrument.measure()
        # The frame kept at the measurement's start stays the same from read
        # to read, so the C record and the array can be compared.
        image = instrument.measurement_image()
        record = capi.VeltoFinderImage()
        assert capi.VeltoSDK_GetMeasurementImage(instrument.number, record) == 0
        np.testing.assert_array_equal(image, expected_rgb(record))
        assert not np.array_equal(image, image[::-1])  # the flip shows


def test_a_model_without_camera_refuses_images():
    with veltosdk.connect("Tavik_1", offline=True) as tavik:
        for call in (tavik.finder_image, tavik.measurement_image):
            with pytest.raises(veltosdk.NotSupportedError):
                call()


def test_each_image_carries_its_frame_number_and_time_and_is_its_own():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        before = time.time()
        images = [rilko.finder_image() for _ in range(3)]
        assert [i.frame for i in images] == [1, 2, 3]
        assert before <= images[0].timestamp <= images[1].timestamp <= images[2].timestamp <= time.time()
        kept = images[0].copy()
        rilko.calibrate()
        rilko.measure()
        shot = rilko.measurement_image()
        assert shot.frame == 4 and isinstance(shot, veltosdk.Image)
        # The images share no memory with each other or with the record
        # kept for the next read.
        np.testing.assert_array_equal(images[0], kept)
        assert not any(np.shares_memory(a, b) for a in images + [shot] for b in images + [shot] if a is not b)
        # Slices and pickles keep the frame number.
        assert images[1][10:20].frame == 2 and pickle.loads(pickle.dumps(images[2])).frame == 3


def test_threads_reading_images_at_once_each_get_a_whole_picture():
    with veltosdk.connect("Brask_1", offline=True) as brask:
        reference = brask.finder_image()
        results, failures = [], []

        def reader():
            try:
                for _ in range(20):
                    results.append(brask.finder_image())
            except BaseException as e:  # reported by the main thread
                failures.append(e)

        threads = [threading.Thread(target=reader) for _ in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(60)
        assert not failures and len(results) == 80
        # The simulated finder shows the same scene: a picture read while
        # another thread held the kept record came through a fresh one, whole.
        for image in results:
            assert image.shape == reference.shape
            assert np.count_nonzero(np.any(image != reference, axis=-1)) < image.shape[0] * image.shape[1] // 2
        assert sorted(i.frame for i in results) == list(range(2, 82))
