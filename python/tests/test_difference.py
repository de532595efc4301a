"""color_difference against VeltoSDK_CalculateEquation called directly."""
import ctypes
import warnings

import numpy as np
import pytest

import veltosdk
from veltosdk import capi


def c_difference(sample, standard, equation, observer=1, illuminant=4, start=360, factors=None):
    """VeltoSDK_CalculateEquation on one pair, through capi."""
    n = len(sample)
    out = (ctypes.c_double * 4)()
    param = None if factors is None else (ctypes.c_double * 3)(*factors)
    ret = capi.VeltoSDK_CalculateEquation(observer, illuminant, equation, start, start + 10 * (n - 1),
                                          (ctypes.c_double * n)(*standard), (ctypes.c_double * n)(*sample),
                                          param, out)
    assert ret == 0
    return np.array(out)


@pytest.fixture
def pair(halvo):
    """Two measurements of different spectra."""
    first = halvo.measure()
    for _ in range(20):
        second = halvo.measure()
        if not np.array_equal(second.spectrum(), first.spectrum()):
            return second, first
    pytest.fail("20 measurements gave the same spectrum")


@pytest.mark.parametrize("name, code, terms", [
    ("dE*ab", capi.VELTO_EQUATION_DE_AB, 1), ("CMC", capi.VELTO_EQUATION_CMC, 4),
    ("dE94", capi.VELTO_EQUATION_DE94, 4), ("dE00", capi.VELTO_EQUATION_DE00, 4),
    ("Hunter dE", capi.VELTO_EQUATION_HUNTER_DE, 1), ("DIN99o", capi.VELTO_EQUATION_DIN99O, 1),
    ("FMC-2", capi.VELTO_EQUATION_FMC2, 4), ("dE94_GM", capi.VELTO_EQUATION_DE94_GM, 4),
])
def test_every_equation_gives_what_the_c_function_writes(pair, name, code, terms):
    sample, standard = pair
    expected = c_difference(sample.spectrum(), standard.spectrum(), code)[:terms]
    for equation in (name, code):
        result = veltosdk.color_difference(sample, standard, equation)
        assert result.dtype == np.float64 and result.shape == (terms,)
        np.testing.assert_array_equal(result, expected)
    assert expected[0] > 0


def test_stacks_give_a_row_a_pair(pair):
    sample, standard = pair
    rng = np.random.default_rng(7)
    samples = sample.spectrum() * rng.uniform(0.8, 1.2, (5, 39))
    standards = standard.spectrum() * rng.uniform(0.8, 1.2, (5, 39))
    one = standard.spectrum()
    cases = [
        (samples, one, [(s, one) for s in samples]),              # a stack against one standard
        (samples, one[np.newaxis], [(s, one) for s in samples]),  # ... given as a stack of one row
        (samples, standards, list(zip(samples, standards))),      # row by row
        (one, standards, [(one, t) for t in standards]),          # one sample against a stack
        (samples, standard, [(s, one) for s in samples]),         # against a Measurement
    ]
    for s, t, pairs in cases:
        result = veltosdk.color_difference(s, t, "dE00", observer=2, illuminant="A")
        expected = [c_difference(a, b, capi.VELTO_EQUATION_DE00, observer=0, illuminant=1) for a, b in pairs]
        assert result.shape == (5, 4)
        np.testing.assert_array_equal(result, expected)
    # A list of lists is an array too, and one-term equations keep a column.
    result = veltosdk.color_difference(samples.tolist(), one.tolist(), "dE*ab")
    assert result.shape == (5, 1)
    np.testing.assert_array_equal(result[:, 0], [c_difference(s, one, 0)[0] for s in samples])


def test_factors_and_the_range_of_31_values(pair):
    sample, standard = pair
    for factors, equation in [((2.0, 1.0, 1.0), "CMC"), ((2.0, 1.0), "CMC"), ((1.0, 2.0, 0.5), "dE00")]:
        code = veltosdk.EQUATION(equation)
        full = tuple(factors) + (1.0,) * (3 - len(factors))
        expected = c_difference(sample.spectrum(), standard.spectrum(), code, factors=full)
        np.testing.assert_array_equal(veltosdk.color_difference(sample, standard, equation, factors=factors),
                                      expected)
        assert not np.array_equal(expected, c_difference(sample.spectrum(), standard.spectrum(), code))
    # A model of 31 values from 400 nm: its measurements bring their range,
    # arrays take start=.
    with veltosdk.connect("Jekra_1", offline=True) as jekra:
        jekra.calibrate()
        m = jekra.measure()
    shifted = m.spectrum() * 0.9
    expected = c_difference(shifted, m.spectrum(), capi.VELTO_EQUATION_DE00, start=400)
    np.testing.assert_array_equal(veltosdk.color_difference(shifted, m), expected)
    np.testing.assert_array_equal(veltosdk.color_difference(shifted, m.spectrum(), start=400), expected)
    # Readings of two grids: the part the two share, 400 to 700 nm.
    shared = c_difference(m.spectrum(), sample.spectrum()[4:35], capi.VELTO_EQUATION_DE00, start=400)
    np.testing.assert_array_equal(veltosdk.color_difference(m, sample), shared)


@pytest.mark.parametrize("value", [np.nan, np.inf, -np.inf])
@pytest.mark.parametrize("side", ["sample", "standard"])
def test_a_value_that_is_not_finite_is_named_by_row_and_column_before_any_c_call(monkeypatch, value, side):
    calls = []
    monkeypatch.setattr(veltosdk.difference, "_equation_array", lambda *a: calls.append(a) or 0)
    good = np.full(39, 50.0)
    # (A later one, which is not the one named, in the small stacks; alone at
    # every 89th place of a large stack and at its last.)
    places = [((39,), 0, column, False) for column in (0, 19, 38)]
    places += [((4, 39), row, column, True) for row, column in ((0, 0), (2, 19), (3, 38))]
    places += [((1001, 39), *divmod(int(i), 39), False) for i in [*range(0, 1001 * 39, 89), 1001 * 39 - 1]]
    for shape, row, column, later in places:
        bad = np.full(shape, 50.0)
        bad[(row, column) if len(shape) == 2 else column] = value
        if later:
            bad[-1, -1] = value
        arguments = (bad, good) if side == "sample" else (good, bad)
        with pytest.raises(ValueError, match=f"^{side}: the value at row {row}, column {column} is "):
            veltosdk.color_difference(*arguments)
    assert calls == []


def test_finite_values_whose_sum_overflows_reach_the_library_and_warn_nothing():
    # Finite values that overflow the colour sums are the library's to
    # refuse, row by row (not the check for values that are not finite).
    for rows in (3, 1001):
        huge = np.full((rows, 39), 1e308)
        huge[1] = 50.0
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            with pytest.raises(veltosdk.VeltoError, match=rf"pair 0 \(and {rows - 2} more\)"):
                veltosdk.color_difference(huge, np.full(39, 50.0))


def test_the_cielab_components_make_up_the_engines_delta_eab(pair):
    """dL*^2 + dC*^2 + dH*^2 and dL*^2 + da*^2 + db*^2 are both the
    library's dE*ab squared, and a stack gives what each of its rows gives
    alone (a stack against one standard, and row by row)."""
    sample, standard = pair
    rng = np.random.default_rng(11)
    samples = sample.spectrum() * rng.uniform(0.7, 1.3, (6, 39))
    lab_samples = veltosdk.color(samples, "Lab")
    lab_standard = veltosdk.color(standard, "Lab")
    components = veltosdk.cielab_difference(lab_samples, lab_standard)
    assert components.shape == (6, 5) and components.dtype == np.float64
    de = veltosdk.color_difference(samples, standard, "dE*ab")[:, 0]
    dl, da, db, dc, dh = components.T
    np.testing.assert_allclose(np.sqrt(dl**2 + dc**2 + dh**2), de, rtol=0, atol=1e-9)
    np.testing.assert_allclose(np.sqrt(dl**2 + da**2 + db**2), de, rtol=0, atol=1e-9)
    for row in range(6):
        np.testing.assert_array_equal(veltosdk.cielab_difference(lab_samples[row], lab_standard), components[row])
    standards = np.roll(lab_samples, 1, axis=0)
    by_row = veltosdk.cielab_difference(lab_samples, standards)
    for row in range(6):
        np.testing.assert_array_equal(veltosdk.cielab_difference(lab_samples[row], standards[row]), by_row[row])
    # One sample against a stack of standards, lists as arrays.
    np.testing.assert_array_equal(veltosdk.cielab_difference(lab_standard.tolist(), standards.tolist()),
                                  [veltosdk.cielab_difference(lab_standard, t) for t in standards])


@pytest.mark.parametrize("sample, standard, message", [
    ([50.0, 3.0], [50.0, 3.0, 4.0], "sample_lab: L\\*, a\\*, b\\*"),
    ([50.0, 3.0, 4.0], np.zeros((2, 2, 3)), "standard_lab: L\\*, a\\*, b\\*"),
    ([50.0, np.nan, 4.0], [50.0, 3.0, 4.0], "sample_lab: holds a value that is not finite"),
    ([50.0, 3.0, 4.0], [[50.0, 3.0, np.inf]], "standard_lab: holds a value that is not finite"),
    (np.zeros((3, 3)), np.zeros((2, 3)), "3 samples against 2 standards"),
])
def test_the_cielab_components_refuse_what_is_no_lab(sample, standard, message):
    with pytest.raises(ValueError, match=message):
        veltosdk.cielab_difference(sample, standard)


def test_a_stack_of_one_standard_is_every_samples_standard():
    """As velto.hpp takes it."""
    samples, one = np.array([[50.0, 3.0, 4.0], [60.0, -2.0, 1.0]]), np.array([[52.0, 1.0, 5.0]])
    np.testing.assert_array_equal(veltosdk.cielab_difference(samples, one),
                                  [veltosdk.cielab_difference(s, one[0]) for s in samples])
