"""Colour differences of spectra through the library's colour engine."""
from typing import Optional, Sequence, Tuple, Union

import numpy as np

from . import capi
from .codes import EQUATION, EQUATION_TERMS, ILLUMINANT, OBSERVER, Code
from .colour import _STEP, _equation_array, as_spectra, failed_rows, first_wavelength, rows_of, spectral_range
from .errors import error
from .measurement import Measurement


Spectra = Union[Measurement, np.ndarray, Sequence[float], Sequence[Sequence[float]]]


def _part(array: np.ndarray, own_first: int, first: int, count: int) -> np.ndarray:
    """The values of the shared range: a view (rows_of reads rows apart)."""
    skip = (first - own_first) // _STEP
    return array[..., skip:skip + count]


def color_difference(sample: Spectra, standard: Spectra, equation: Code = "dE00",
                     observer: Code = 10, illuminant: Code = "D65", start: Optional[int] = None,
                     factors: Optional[Sequence[float]] = None, data_type: int = 1) -> np.ndarray:
    """The colour difference of ``sample`` against ``standard`` (sample minus
    standard) by the library's colour engine: the values
    VeltoSDK_CalculateEquation gives, every pair in one call of
    VeltoSDK_CalculateEquationArray with the GIL released for it.

    The difference is computed on the part of the grid the two share, as
    velto.hpp computes it (a Wexo reading of 400 to 700 nm against a Halvo
    one of 360 to 740 nm: on 400 to 700 nm).  Two stacks are compared row by
    row, a stack and one spectrum each row against it.

    Parameters
    ----------
    sample, standard : Measurement or array_like
        A Measurement (its spectrum of ``data_type``, over its own range),
        one spectrum (1-D) or a stack of spectra (2-D, one a row).  Spectra
        in arrays are reflectance in percent at 10-nm steps from ``start``.
    equation : str or int, optional
        "dE00" (the default), "dE*ab", "CMC", "dE94", "Hunter dE", "DIN99o",
        "FMC-2", ..., or an Equation.
    observer : str or int, optional
        2 or 10 (degrees), or an Observer.
    illuminant : str or int, optional
        "D65", ..., or an Illuminant.
    start : int, optional
        The first wavelength of spectra given as arrays, nm; it may be left
        out for the instruments' grids (39 values from 360 nm, 31 from 400
        nm).
    factors : sequence of float, optional
        The parametric factors (CMC l, c; dE94 and dE00 kL, kC, kH); None
        for the defaults.
    data_type : int, optional
        The data type taken of a Measurement.

    Returns
    -------
    numpy.ndarray
        float64, as many values a pair as the equation writes
        (``veltosdk.codes.EQUATION_TERMS``, the counts velto.hpp and the C
        functions use): 1, the total alone, for dE*ab, Hunter dE and
        DIN99o; 4, the total and three terms, for CMC, dE94, dE00 and
        dE94GM (lightness, chroma, hue) and FMC-2 (lightness, red-green,
        yellow-blue).  Shape (terms,) for one pair, (N, terms) for N pairs
        (a stack; (0, terms) for a stack of none): column 0 is the total
        for every equation, ``result[..., 0]``.

    Raises
    ------
    ValueError
        For unknown names, arrays of spectra of different lengths, ranges
        that share no wavelength or lie outside 360 to 780 nm, stacks of
        unequal heights, or a value that is not finite (NaN or an infinity;
        the message names its row and column, and no C function is called).
    TypeError
        For arguments that are no spectra.

    Warns
    -----
    ReflectanceScaleWarning
        When spectra given as arrays all lie within 0 to 1.5: the library
        takes percent, and 0-1 spectra give wrong differences.

    Examples
    --------
    >>> import numpy as np, veltosdk
    >>> standard = np.full(39, 50.0)
    >>> samples = np.stack([standard, standard * 1.02])
    >>> veltosdk.color_difference(samples, standard, "dE*ab").round(2)
    array([[0.  ],
           [0.61]])
    """
    eq = EQUATION(equation)
    obs = OBSERVER(observer)
    ill = ILLUMINANT(illuminant)
    samples, sample_start = as_spectra(sample, "sample", data_type, checked=True)
    standards, standard_start = as_spectra(standard, "standard", data_type, checked=True)
    if start is not None and (isinstance(start, bool) or not isinstance(start, int)):
        raise TypeError(f"start: an int of nm, not {type(start).__name__}")
    if sample_start is None and standard_start is None and samples.shape[-1] != standards.shape[-1]:
        raise ValueError(f"the sample has {samples.shape[-1]} values a spectrum, the standard "
                         f"{standards.shape[-1]}: arrays share one start=; give a Measurement "
                         "(Measurement.from_spectrum) for each range")
    ranges = []
    for what, array, own in (("sample", samples, sample_start), ("standard", standards, standard_start)):
        count = array.shape[-1]
        first = own if own is not None else first_wavelength(count, start, what)
        ranges.append((first, spectral_range(first, count, what)))
    # The part of the grid the two share.
    first, last = max(ranges[0][0], ranges[1][0]), min(ranges[0][1], ranges[1][1])
    if first > last:
        raise ValueError(f"the sample ({ranges[0][0]} to {ranges[0][1]} nm) and the standard ({ranges[1][0]} to "
                         f"{ranges[1][1]} nm) share no wavelength")
    count = (last - first) // _STEP + 1
    samples = _part(samples, ranges[0][0], first, count)
    standards = _part(standards, ranges[1][0], first, count)
    if samples.ndim == 2 and standards.ndim == 2 and len(samples) != len(standards):
        if len(standards) != 1:
            raise ValueError(f"{len(samples)} samples against {len(standards)} standards")
        standards = standards[0]  # a stack of one standard: every sample against it, as velto.hpp takes it
    if factors is None:
        params = None
    else:
        params = np.ascontiguousarray(factors, dtype=np.float64)
        if params.shape not in ((2,), (3,)):
            raise ValueError(f"factors: two or three numbers, not an array of shape {params.shape}")
        params = np.append(params, 1.0) if len(params) == 2 else params

    # One call for every pair: a 1-D spectrum is read by every row (stride 0).
    samples, sample_rows, sample_stride = rows_of(samples)
    standards, standard_rows, standard_stride = rows_of(standards)
    # (A stack of no spectra against one spectrum: no pairs.)
    pairs = sample_rows if samples.ndim == 2 else standard_rows
    terms = EQUATION_TERMS[eq]
    out = np.empty((pairs, terms), dtype=np.float64)
    if not pairs:
        return out
    status = np.empty(pairs, dtype=np.int32)
    ret = _equation_array(obs, ill, eq, first, last, pairs, standards.ctypes.data,
                          standard_stride if standards.ndim == 2 else 0, samples.ctypes.data,
                          sample_stride if samples.ndim == 2 else 0,
                          None if params is None else params.ctypes.data, out.ctypes.data, status.ctypes.data)
    if ret == capi.VELTO_RET_ERROR:
        raise failed_rows(status, "VeltoSDK_CalculateEquation", "pair",
                          [("sample", samples), ("standard", standards)])
    if ret:
        raise error(ret, "VeltoSDK_CalculateEquationArray")
    return out if samples.ndim == 2 or standards.ndim == 2 else out[0]


def cielab_difference(sample_lab: Union[np.ndarray, Sequence[float], Sequence[Sequence[float]]],
                      standard_lab: Union[np.ndarray, Sequence[float], Sequence[Sequence[float]]]) -> np.ndarray:
    """The CIELAB components of the difference of ``sample_lab`` from
    ``standard_lab`` (sample minus standard): dL*, da*, db*, dC* and dH*, as
    velto.hpp's cielab_difference gives them.

    dH* is the hue difference (dH*^2 = da*^2 + db*^2 - dC*^2), positive
    where the sample's hue angle lies counter-clockwise of the standard's.

    Parameters
    ----------
    sample_lab, standard_lab : array_like
        L*, a*, b* (3 values), or a stack of them (shape (N, 3)), as
        veltosdk.color(..., "Lab") gives them.  Two stacks are taken row by
        row, a stack and one colour each row against it.

    Returns
    -------
    numpy.ndarray
        float64 dL*, da*, db*, dC*, dH*: 5 values, or shape (N, 5) for a
        stack.

    Raises
    ------
    ValueError
        For values that are not L*a*b* (3 a row), stacks of unequal
        heights, or a value that is not finite.

    Examples
    --------
    >>> import veltosdk
    >>> veltosdk.cielab_difference([50.0, 0.0, 10.0], [50.0, 10.0, 0.0]).round(3)
    array([  0.   , -10.   ,  10.   ,   0.   ,  14.142])
    """
    arrays = []
    for what, value in (("sample_lab", sample_lab), ("standard_lab", standard_lab)):
        array = np.asarray(value, dtype=np.float64)
        if array.ndim not in (1, 2) or array.shape[-1] != 3:
            raise ValueError(f"{what}: L*, a*, b* (3 values, or one row of 3 a colour), not an array of shape "
                             f"{array.shape}")
        if not np.isfinite(array).all():
            raise ValueError(f"{what}: holds a value that is not finite")
        arrays.append(array)
    s, t = arrays
    if s.ndim == 2 and t.ndim == 2 and len(s) != len(t) and len(t) != 1:  # (one standard: each row against it)
        raise ValueError(f"{len(s)} samples against {len(t)} standards")
    d = s - t
    dl, da, db = d[..., 0], d[..., 1], d[..., 2]
    dc = np.hypot(s[..., 1], s[..., 2]) - np.hypot(t[..., 1], t[..., 2])
    # dH* carries the sign of the hue angle's change (counter-clockwise positive).
    dh = np.copysign(np.sqrt(np.maximum(0.0, da * da + db * db - dc * dc)),
                     t[..., 1] * s[..., 2] - t[..., 2] * s[..., 1])
    return np.stack([dl, da, db, dc, dh], axis=-1)
