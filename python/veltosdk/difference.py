"""Colour differences of spectra through the library's colour engine."""
import warnings
from typing import Optional, Sequence, Tuple, Union

import numpy as np

from . import capi
from .codes import EQUATION, EQUATION_TERMS, ILLUMINANT, OBSERVER, Code
from .colour import _equation_array, failed_rows, rows_of
from .errors import error
from .measurement import Measurement


Spectra = Union[Measurement, np.ndarray, Sequence[float], Sequence[Sequence[float]]]


class ReflectanceScaleWarning(UserWarning):
    """Spectra given as arrays, where the library takes reflectance in
    percent (0 to 100), all lie within 0 to 1.5: most likely they are on
    colour-science's 0-1 scale, and every difference computed from them is
    wrong (a dE00 of 74 where 1 was meant).  Multiply them by 100; for spectra
    that are percent indeed (a black trap), filter the warning out."""

_GRID_START, _GRID_END = 360, 780


def _spectra(value: Spectra, what: str, data_type: int) -> Tuple[np.ndarray, Optional[int]]:
    """A 1-D or 2-D C-contiguous float64 array of the spectra, and the first
    wavelength when the value brings its own (a Measurement)."""
    if isinstance(value, Measurement):
        return value.spectrum(data_type), value._start
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{what}: a Measurement or an array of spectra, not {type(value).__name__}")
    try:
        array = np.ascontiguousarray(value, dtype=np.float64)
    except (TypeError, ValueError) as e:
        raise TypeError(f"{what}: a Measurement or an array of spectra ({e})") from None
    if array.ndim not in (1, 2) or array.shape[-1] == 0 or array.size == 0:
        raise ValueError(f"{what}: one spectrum (1-D) or one a row (2-D), not an array of shape "
                         f"{array.shape}")
    if 0.0 <= array.min() and array.max() <= 1.5:
        warnings.warn(ReflectanceScaleWarning(
            f"{what}: every value lies within 0 to 1.5, but the library takes reflectance in percent "
            "(0 to 100): multiply 0-1 spectra (colour-science's scale) by 100"), stacklevel=3)
    return array, None


def color_difference(sample: Spectra, standard: Spectra, equation: Code = "dE00",
                     observer: Code = 10, illuminant: Code = "D65", start: int = 360,
                     factors: Optional[Sequence[float]] = None, data_type: int = 1) -> np.ndarray:
    """The colour difference of ``sample`` against ``standard`` (sample minus
    standard) by the library's colour engine: the values
    VeltoSDK_CalculateEquation gives, every pair in one call of
    VeltoSDK_CalculateEquationArray with the GIL released for it.

    Two stacks are compared row by row, a stack and one spectrum each row
    against it.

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
        The first wavelength of spectra given as arrays, nm.
    factors : sequence of float, optional
        The parametric factors (CMC l, c; dE94 and dE00 kL, kC, kH); None
        for the defaults.
    data_type : int, optional
        The data type taken of a Measurement.

    Returns
    -------
    numpy.ndarray
        float64: the total alone (dE*ab, Hunter dE, DIN99o) or the total and
        three terms (CMC, dE94, dE00: lightness, chroma, hue; FMC-2:
        lightness, red-green, yellow-blue); one row a pair for a stack.

    Raises
    ------
    ValueError
        For unknown names, spectra of different lengths or start
        wavelengths, a range outside 360 to 780 nm, stacks of unequal
        heights.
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
    samples, sample_start = _spectra(sample, "sample", data_type)
    standards, standard_start = _spectra(standard, "standard", data_type)
    if sample_start is not None and standard_start is not None and sample_start != standard_start:
        raise ValueError(f"the sample starts at {sample_start} nm, the standard at {standard_start} nm")
    first = sample_start if sample_start is not None else standard_start
    if first is None:
        if isinstance(start, bool) or not isinstance(start, int):
            raise TypeError(f"start: an int of nm, not {type(start).__name__}")
        first = start
    count = samples.shape[-1]
    if standards.shape[-1] != count:
        raise ValueError(f"the sample has {count} values a spectrum, the standard {standards.shape[-1]}")
    last = first + 10 * (count - 1)
    if first % 10 or not _GRID_START <= first <= last <= _GRID_END:
        raise ValueError(f"spectra of {count} values from {first} nm: the range must lie within "
                         f"{_GRID_START} to {_GRID_END} nm and start at a multiple of 10")
    if samples.ndim == 2 and standards.ndim == 2 and len(samples) != len(standards):
        raise ValueError(f"{len(samples)} samples against {len(standards)} standards")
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
    pairs = max(sample_rows, standard_rows)
    terms = EQUATION_TERMS[eq]
    out = np.empty((pairs, terms), dtype=np.float64)
    status = np.empty(pairs, dtype=np.int32)
    ret = _equation_array(obs, ill, eq, first, last, pairs, standards.ctypes.data,
                          standard_stride if standards.ndim == 2 else 0, samples.ctypes.data,
                          sample_stride if samples.ndim == 2 else 0,
                          None if params is None else params.ctypes.data, out.ctypes.data, status.ctypes.data)
    if ret == capi.VELTO_RET_ERROR:
        raise failed_rows(status, "VeltoSDK_CalculateEquation", "pair",
                          [("standard", standards), ("sample", samples)])
    if ret:
        raise error(ret, "VeltoSDK_CalculateEquationArray")
    return out if samples.ndim == 2 or standards.ndim == 2 else out[0]
