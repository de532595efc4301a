"""Finder and measurement images: RGB arrays with row 0 at the top."""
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
        with pytest.raises(veltosdk.NoDataError):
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
