"""veltosdk.color over one spectrum and over stacks against
VeltoSDK_CalculateColor called directly, and color_difference over stacks
in one call of the array function."""
import ctypes

import numpy as np
import pytest

import veltosdk
from veltosdk import capi
import veltosdk.difference


def c_color(spectrum, space, observer=1, illuminant=4, start=360):
    """VeltoSDK_CalculateColor on one spectrum, through capi: its values, or
    None where it fails."""
    n = len(spectrum)
    out = (ctypes.c_double * 3)()
    ret = capi.VeltoSDK_CalculateColor(observer, illuminant, space, start, start + 10 * (n - 1),
                                       (ctypes.c_double * n)(*spectrum), out)
    return np.array(out) if ret == 0 else None


def stack(rows, count=39, seed=1):
    """Smooth reflectance curves of every hue and lightness."""
    rng = np.random.default_rng(seed)
    nm = 360.0 + 10.0 * np.arange(count)[None, :]
    base, peak = rng.uniform(2, 60, (rows, 1)), rng.uniform(5, 40, (rows, 1))
    centre, width = rng.uniform(380, 740, (rows, 1)), rng.uniform(20, 120, (rows, 1))
    return base + peak * np.exp(-((nm - centre) / width) ** 2)


@pytest.mark.parametrize("space, code", [
    ("Lab", capi.VELTO_COLOR_SPACE_LAB), ("L*C*h", capi.VELTO_COLOR_SPACE_LCH),
    ("Hunter Lab", capi.VELTO_COLOR_SPACE_HUNTER_LAB), ("Yxy", capi.VELTO_COLOR_SPACE_YXY),
    ("XYZ", capi.VELTO_COLOR_SPACE_XYZ),
])
def test_a_stack_gives_each_row_what_the_c_function_writes(space, code):
    spectra = stack(67)
    got = veltosdk.color(spectra, space, observer=2, illuminant="A")
    assert got.shape == (67, 3) and got.dtype == np.float64
    expected = np.array([c_color(s, code, observer=0, illuminant=1) for s in spectra])
    np.testing.assert_allclose(got, expected, rtol=0, atol=1e-12)
    # One spectrum gives its three values; a shorter range from `start`.
    np.testing.assert_allclose(veltosdk.color(spectra[3], space, observer=2, illuminant="A"), expected[3],
                               rtol=0, atol=1e-12)
    short = spectra[:, 4:35]
    np.testing.assert_allclose(veltosdk.color(short, space, start=400),
                               np.array([c_color(s, code, start=400) for s in short]), rtol=0, atol=1e-12)


def test_a_measurement_and_strided_stacks(halvo):
    m = halvo.measure()
    np.testing.assert_allclose(veltosdk.color(m), m.color(), rtol=0, atol=1e-12)
    spectra = stack(40)
    packed = veltosdk.color(spectra)
    # Every other row, and rows inside a wider array: read where they lie.
    np.testing.assert_array_equal(veltosdk.color(spectra[::2]), packed[::2])
    wide = np.zeros((40, 45))
    wide[:, 2:41] = spectra
    np.testing.assert_array_equal(veltosdk.color(wide[:, 2:41]), packed)
    # Not float64, not contiguous within a row, a list: copied first.
    np.testing.assert_array_equal(veltosdk.color(np.asfortranarray(spectra)), packed)
    np.testing.assert_allclose(veltosdk.color(spectra.astype(np.float32)),
                               veltosdk.color(spectra.astype(np.float32).astype(np.float64)))
    np.testing.assert_array_equal(veltosdk.color(spectra[:2].tolist()), packed[:2])


@pytest.mark.parametrize("value, error", [
    (np.nan, ValueError), (np.inf, ValueError), (-np.inf, ValueError),
    ("black", veltosdk.VeltoError),
])
def test_a_row_that_fails_is_named(value, error):
    spectra = stack(10)
    if value == "black":
        spectra[6] = 0.0
    else:
        spectra[6, 20] = value
    with pytest.raises(error, match="spectrum 6"):
        veltosdk.color(spectra)
    spectra[8] = spectra[6]
    with pytest.raises(error, match=r"spectrum 6 .*1 more"):
        veltosdk.color(spectra)
    # In a difference, on either side.
    with pytest.raises(error, match="pair 6"):
        veltosdk.color_difference(spectra, stack(10, seed=2))
    with pytest.raises(error, match="pair 6"):
        veltosdk.color_difference(stack(10, seed=2), spectra)


@pytest.mark.parametrize("bad, match", [
    (np.zeros((3, 0)), "shape"), (np.zeros((2, 2, 39)), "shape"), (np.zeros(44), "range"),
])
def test_refused_arrays(bad, match):
    with pytest.raises(ValueError, match=match):
        veltosdk.color(bad)
    with pytest.raises(ValueError, match="range"):
        veltosdk.color(stack(2), start=365)
    with pytest.raises(ValueError):
        veltosdk.color(stack(2), "Luv")
    with pytest.raises(TypeError):
        veltosdk.color("spectra")


def test_color_difference_over_stacks_makes_one_call(monkeypatch):
    calls = []
    real = veltosdk.difference._equation_array

    def counting(*args):
        calls.append(args[5])  # the number of rows
        return real(*args)

    monkeypatch.setattr(veltosdk.difference, "_equation_array", counting)
    samples, standards = stack(500, seed=3), stack(500, seed=4)
    got = veltosdk.color_difference(samples, standards, "dE00")
    assert calls == [500]
    assert got.shape == (500, 4)
    out = (ctypes.c_double * 4)()
    for k in (0, 63, 64, 499):
        assert capi.VeltoSDK_CalculateEquation(1, 4, 3, 360, 740, (ctypes.c_double * 39)(*standards[k]),
                                               (ctypes.c_double * 39)(*samples[k]), None, out) == 0
        np.testing.assert_allclose(got[k], np.array(out), rtol=0, atol=1e-12)
    # One standard against the stack, in one call too.
    calls.clear()
    against_one = veltosdk.color_difference(samples, standards[7], "dE*ab")
    assert calls == [500] and against_one.shape == (500, 1)
    np.testing.assert_array_equal(against_one[7], veltosdk.color_difference(samples[7], standards[7], "dE*ab"))
