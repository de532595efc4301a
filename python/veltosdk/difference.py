"""Colour differences of spectra through the library's colour engine."""
import ctypes
import itertools
from typing import Optional, Sequence, Tuple, Union

import numpy as np

from . import capi
from .codes import EQUATION, EQUATION_TERMS, ILLUMINANT, OBSERVER, Code
from .errors import error
from .measurement import Measurement

# VeltoSDK_CalculateEquation once more, taking its buffers as addresses: a
# stack of spectra then costs one call a pair and no conversion of arguments.
_calculate_equation = capi._lib["VeltoSDK_CalculateEquation"]
_calculate_equation.restype = ctypes.c_int
_calculate_equation.argtypes = [ctypes.c_int] * 5 + [ctypes.c_void_p] * 4

Spectra = Union[Measurement, np.ndarray, Sequence[float], Sequence[Sequence[float]]]

_GRID_START, _GRID_END, _STEP = capi.VELTO_WAVELENGTH_MIN, capi.VELTO_WAVELENGTH_MAX, capi.VELTO_WAVELENGTH_STEP
# The first wavelength of a bare array by its count: the instruments' grids.
_GRID_OF_COUNT = {39: capi.VELTO_GRID_39_START, 31: capi.VELTO_GRID_31_START}


def _first(count: int, start: Optional[int], what: str) -> int:
    """The first wavelength of an array of spectra: ``start``, else the one
    of the instruments' grid of that count (39 values from 360 nm, 31 from
    400 nm); any other count needs ``start``."""
    if start is not None:
        return start
    first = _GRID_OF_COUNT.get(count)
    if first is None:
        raise ValueError(f"{what}: spectra of {count} values: give start= (the first wavelength in nm); only "
                         + " and ".join(f"{n} values (from {s} nm)" for n, s in _GRID_OF_COUNT.items())
                         + " are known without it")
    return first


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
    return array, None


def _part(array: np.ndarray, own_first: int, first: int, count: int) -> np.ndarray:
    """The values of the shared range, C-contiguous."""
    if own_first == first and array.shape[-1] == count:
        return array
    skip = (first - own_first) // _STEP
    return np.ascontiguousarray(array[..., skip:skip + count])


def color_difference(sample: Spectra, standard: Spectra, equation: Code = "dE00",
                     observer: Code = 10, illuminant: Code = "D65", start: Optional[int] = None,
                     factors: Optional[Sequence[float]] = None, data_type: int = 1) -> np.ndarray:
    """The colour difference of ``sample`` against ``standard`` (sample minus
    standard) by the library's colour engine (VeltoSDK_CalculateEquation):
    a float64 array of the values the equation gives, the total alone (dE*ab,
    Hunter dE, DIN99o) or the total and three terms (CMC, dE94, dE00,
    dE94 on the geometric-mean chroma: lightness, chroma, hue; FMC-2:
    lightness, red-green, yellow-blue).

    ``sample`` and ``standard`` are each a Measurement (its spectrum of
    ``data_type``, over its own range), one spectrum (1-D) or a stack of
    spectra (2-D, one a row); spectra in arrays are reflectance in percent
    at 10-nm steps from ``start`` nm, which may be left out for the
    instruments' grids (39 values from 360 nm, 31 from 400 nm).  The
    difference is computed on the part of the grid the two share, as
    velto.hpp computes it (a Wexo reading of 400 to 700 nm against a Halvo
    one of 360 to 740 nm: on 400 to 700 nm).  Two stacks are compared row
    by row, a stack and one spectrum each row against it; a stack gives one
    row of values a pair.  ``factors``: the parametric factors (CMC l, c;
    dE94 and dE00 kL, kC, kH), None for the defaults.  Equations, observers
    and illuminants by name or as the header's enum values (see
    veltosdk.codes).
    """
    eq = EQUATION(equation)
    obs = OBSERVER(observer)
    ill = ILLUMINANT(illuminant)
    samples, sample_start = _spectra(sample, "sample", data_type)
    standards, standard_start = _spectra(standard, "standard", data_type)
    if start is not None and (isinstance(start, bool) or not isinstance(start, int)):
        raise TypeError(f"start: an int of nm, not {type(start).__name__}")
    if sample_start is None and standard_start is None and samples.shape[-1] != standards.shape[-1]:
        raise ValueError(f"the sample has {samples.shape[-1]} values a spectrum, the standard "
                         f"{standards.shape[-1]}: arrays share one start=; give a Measurement "
                         "(Measurement.from_spectrum) for each range")
    ranges = []
    for what, array, own in (("sample", samples, sample_start), ("standard", standards, standard_start)):
        count = array.shape[-1]
        first = own if own is not None else _first(count, start, what)
        last = first + _STEP * (count - 1)
        if first % _STEP or not _GRID_START <= first <= last <= _GRID_END:
            raise ValueError(f"{what}: spectra of {count} values from {first} nm: the range must lie within "
                             f"{_GRID_START} to {_GRID_END} nm and start at a multiple of {_STEP}")
        ranges.append((first, last))
    # The part of the grid the two share.
    first, last = max(ranges[0][0], ranges[1][0]), min(ranges[0][1], ranges[1][1])
    if first > last:
        raise ValueError(f"the sample ({ranges[0][0]} to {ranges[0][1]} nm) and the standard ({ranges[1][0]} to "
                         f"{ranges[1][1]} nm) share no wavelength")
    count = (last - first) // _STEP + 1
    samples = _part(samples, ranges[0][0], first, count)
    standards = _part(standards, ranges[1][0], first, count)
    if samples.ndim == 2 and standards.ndim == 2 and len(samples) != len(standards):
        raise ValueError(f"{len(samples)} samples against {len(standards)} standards")
    if factors is None:
        params = None
    else:
        params = np.ascontiguousarray(factors, dtype=np.float64)
        if params.shape not in ((2,), (3,)):
            raise ValueError(f"factors: two or three numbers, not an array of shape {params.shape}")
        params = np.append(params, 1.0) if len(params) == 2 else params

    pairs = max(len(samples) if samples.ndim == 2 else 1, len(standards) if standards.ndim == 2 else 1)
    out = np.zeros((pairs, 4), dtype=np.float64)
    row = 8 * count

    def addresses(array: np.ndarray) -> "itertools.repeat[int] | range":
        base = array.ctypes.data
        return range(base, base + row * pairs, row) if array.ndim == 2 else itertools.repeat(base, pairs)

    p = None if params is None else params.ctypes.data
    o = out.ctypes.data
    f = _calculate_equation
    for t, s, o in zip(addresses(standards), addresses(samples), range(o, o + 32 * pairs, 32)):
        ret = f(obs, ill, eq, first, last, t, s, p, o)
        if ret:
            pair = (o - out.ctypes.data) // 32
            raise error(ret, "VeltoSDK_CalculateEquation",
                        f"pair {pair}" if samples.ndim == 2 or standards.ndim == 2 else None)
    terms = EQUATION_TERMS[eq]
    result = out if terms == 4 else out[:, :terms].copy()
    return result if samples.ndim == 2 or standards.ndim == 2 else result[0]
