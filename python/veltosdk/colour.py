"""Colour values of one spectrum or of a stack of spectra through the
library's colour engine: a whole stack in one call of the C interface."""
import math
import warnings
from typing import Optional, Sequence, Tuple, Union

import numpy as np

from . import capi
from .codes import COLOR_SPACE, ILLUMINANT, OBSERVER, Code
from .errors import error
from .measurement import Measurement

# The array functions taking their buffers as addresses: a call then costs
# no conversion of its arguments, whatever the stack's size.
_color_array = capi.BY_ADDRESS["VeltoSDK_CalculateColorArray"]
_equation_array = capi.BY_ADDRESS["VeltoSDK_CalculateEquationArray"]

Spectra = Union[Measurement, np.ndarray, Sequence[float], Sequence[Sequence[float]]]

_GRID_START, _GRID_END, _STEP = capi.VELTO_WAVELENGTH_MIN, capi.VELTO_WAVELENGTH_MAX, capi.VELTO_WAVELENGTH_STEP
# The first wavelength of a bare array by its count: the instruments' grids.
_GRID_OF_COUNT = {39: capi.VELTO_GRID_39_START, 31: capi.VELTO_GRID_31_START}
_MAX_ROWS = 2**31 - 1
# The finiteness check reads a large array as runs of _RUN values (1 KB)
# from each of _STREAMS parts of it in turn.
_STREAMS, _RUN = 6, 128


def first_wavelength(count: int, start: Optional[int], what: str) -> int:
    """The first wavelength of an array of spectra: ``start``, else the one
    of the instruments' grid of that count (39 values from 360 nm, 31 from
    400 nm); any other count needs ``start``."""
    if start is not None:
        return start
    first = _GRID_OF_COUNT.get(count)
    if first is None:
        raise ValueError(f"{what}: the range of spectra of {count} values is not known: give start= (the first "
                         "wavelength in nm); only "
                         + " and ".join(f"{n} values (from {s} nm)" for n, s in _GRID_OF_COUNT.items())
                         + " are known without it")
    return first


def rows_of(array: np.ndarray) -> Tuple[np.ndarray, int, int]:
    """A 1-D or 2-D float64 array of spectra as the array functions read
    it: the array (the caller's own where its rows lie at a whole number of
    values from each other with the values of a row side by side, else a
    contiguous copy), the number of rows (1 for a 1-D array) and the stride
    in values between rows."""
    if array.ndim == 1:
        if array.strides[0] != 8:
            array = np.ascontiguousarray(array)
        return array, 1, array.shape[0]
    rows, count = array.shape
    if rows > _MAX_ROWS:
        raise ValueError(f"{rows} spectra: at most {_MAX_ROWS} a call")
    step, item = array.strides
    if item != 8 or step % 8 or step < 8 * count or step // 8 > _MAX_ROWS:
        array = np.ascontiguousarray(array)
        step = 8 * count
    return array, rows, step // 8


class ReflectanceScaleWarning(UserWarning):
    """Spectra given as arrays, where the library takes reflectance in
    percent (0 to 100), all lie within 0 to 1.5: most likely they are on
    colour-science's 0-1 scale, and every difference computed from them is
    wrong (a dE00 of 74 where 1 was meant).  Multiply them by 100; for spectra
    that are percent indeed (a black trap), filter the warning out."""


def as_spectra(value: Spectra, what: str, data_type: int, checked: bool = False,
               scale: bool = False) -> Tuple[np.ndarray, Optional[int]]:
    """The float64 array (1-D or 2-D, the caller's own where it is one
    already) of spectra a value holds, and the first wavelength when the
    value brings its own (a Measurement).

    With ``checked``, spectra given as an array are checked before any C
    call: a value that is not finite raises ValueError naming its row and
    column, and spectra that all lie within 0 to 1.5 warn
    ReflectanceScaleWarning (for the caller's caller).  Without it, the C
    functions' status of each row tells; with ``scale`` alone, only the
    warning is given."""
    if isinstance(value, Measurement):
        return value.spectrum(data_type), value._start
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{what}: a Measurement or an array of spectra, not {type(value).__name__}")
    try:
        array = np.asarray(value, dtype=np.float64)
    except (TypeError, ValueError) as e:
        raise TypeError(f"{what}: a Measurement or an array of spectra ({e})") from None
    # (A stack of no spectra is a stack: its result is empty.)
    if array.ndim not in (1, 2) or array.shape[-1] == 0:
        raise ValueError(f"{what}: one spectrum (1-D) or one a row (2-D), not an array of shape {array.shape}")
    if checked and array.size:
        # One pass over the values: a NaN or an infinity makes their sum NaN
        # or infinite (as a sum too large does, which the search clears).
        with np.errstate(over="ignore", invalid="ignore"):
            total = _sum_of_values(array)
        if not math.isfinite(total):
            _refuse_not_finite(array, what)
    if (checked or scale) and array.size:
        # The whole range only where the first spectrum lies within 0 to 1.5
        # (a value that is not finite fails each comparison).
        head = array if array.ndim == 1 else array[0]
        if head.min() >= 0.0 and head.max() <= 1.5 and array.min() >= 0.0 and array.max() <= 1.5:
            warnings.warn(ReflectanceScaleWarning(
                f"{what}: every value lies within 0 to 1.5, but the library takes reflectance in percent "
                "(0 to 100): multiply 0-1 spectra (colour-science's scale) by 100"), stacklevel=3)
    return array, None


def _sum_of_values(array: np.ndarray) -> float:
    """The sum of every value of an array.  A contiguous array of many
    values is summed by einsum (which adds faster than add.reduce's pairwise
    sum), in C order over a view that takes a run of _RUN values from each
    of _STREAMS parts of it in turn: a large stack's sum waits on memory,
    which serves several places side by side faster than one."""
    if not array.flags.c_contiguous or array.size < _STREAMS * _RUN:
        return float(np.add.reduce(array, axis=None))
    flat = array.reshape(-1)
    runs = flat.size // (_STREAMS * _RUN)
    body = flat[:runs * _STREAMS * _RUN].reshape(_STREAMS, runs, _RUN).transpose(1, 0, 2)
    return float(np.einsum("ijk->", body, order="C")) + float(np.add.reduce(flat[body.size:]))


def _refuse_not_finite(array: np.ndarray, what: str) -> None:
    """ValueError naming the row and column of the first value that is not
    finite (a 1-D spectrum is row 0) and, in a stack, its pair; nothing
    where every value is finite."""
    finite = np.isfinite(array).ravel()
    if finite.all():
        return
    row, column = divmod(int(np.argmin(finite)), array.shape[-1])
    value = array.reshape(-1, array.shape[-1])[row, column]
    pair = f" (pair {row})" if array.ndim == 2 else ""
    raise ValueError(f"{what}: the value at row {row}, column {column} is {value}, not a finite number{pair}")


def spectral_range(first: int, count: int, what: Optional[str] = None) -> int:
    """The last wavelength of spectra of ``count`` values from ``first`` nm;
    ValueError for a range the engine does not take (its message after
    ``what``, where given)."""
    if isinstance(first, bool) or not isinstance(first, int):
        raise TypeError(f"start: an int of nm, not {type(first).__name__}")
    last = first + _STEP * (count - 1)
    if first % _STEP or not _GRID_START <= first <= last <= _GRID_END:
        prefix = f"{what}: " if what else ""
        raise ValueError(f"{prefix}spectra of {count} values from {first} nm: the range must lie within "
                         f"{_GRID_START} to {_GRID_END} nm and start at a multiple of {_STEP}")
    return last


def failed_rows(status: np.ndarray, function: str, item: str,
                stacks: Sequence[Tuple[str, np.ndarray]]) -> Exception:
    """The exception for the rows whose status is not 0: ValueError when the
    first of them holds a value that is not finite (in one of the named
    stacks), else the error of the one-item C function ``function`` for
    it; both name that ``item`` ("spectrum 6", "pair 6") and how many more
    failed.  The error says why where the values tell, as velto.hpp says
    it: a black spectrum (every value 0) has no colour.  Where every stack
    is one spectrum the item is "the spectrum" (of a colour) or none."""
    bad = np.flatnonzero(status)
    row = int(bad[0])
    more = f" (and {len(bad) - 1} more)" if len(bad) > 1 else ""
    for name, stack in stacks:
        values = stack if stack.ndim == 1 else stack[row]
        if not np.isfinite(values).all():
            return ValueError(f"{name}: {item} {row} holds a value that is not finite{more}")
    single = [stack.ndim for _, stack in stacks].count(1) == len(stacks)  # (no generator left suspended)
    named = "" if single else f"{item} {row}"
    detail = named or None
    for name, stack in stacks:
        values = stack if stack.ndim == 1 else stack[row]
        if not values.any():
            subject = (named or "the spectrum") if len(stacks) == 1 else (f"{named}: the {name}" if named else
                                                                          f"the {name}")
            detail = f"{subject} is black (every value 0): a black spectrum has no colour"
            break
    return error(int(status[row]), function, None if detail is None else detail + more)


def color(spectra: Spectra, space: Code = "Lab", observer: Code = 10, illuminant: Code = "D65",
          start: Optional[int] = None, data_type: int = 1) -> np.ndarray:
    """The colour values of one spectrum, or of each spectrum of a stack, in
    a colour space (L*, a*, b*; L*, C*, h; Hunter L, a, b; Y, x, y; X, Y, Z)
    by the library's colour engine, the values VeltoSDK_CalculateColor gives
    each spectrum: a float64 array of three values for one spectrum, of
    shape (N, 3) for a stack of N.

    ``spectra`` is a Measurement (its spectrum of ``data_type``, over its
    own range), one spectrum (1-D) or a stack of spectra (2-D, one a row) of
    reflectance in percent at 10-nm steps from ``start`` nm, which may be
    left out for the instruments' grids (39 values from 360 nm, 31 from 400
    nm).  A whole stack
    takes one call of VeltoSDK_CalculateColorArray (the GIL released for
    it); a stack of no spectra (shape (0, 39)) gives shape (0, 3).  A
    spectrum whose colour cannot be computed raises the error of its row,
    saying why where the values tell (ValueError for a value that is not
    finite; a black spectrum, every value 0, has no colour).  Spectra that all lie within 0 to 1.5 warn
    ReflectanceScaleWarning: the library takes percent.  Spaces, observers
    and illuminants by name or as the header's enum values (see
    veltosdk.codes)."""
    code = COLOR_SPACE(space)
    obs = OBSERVER(observer)
    ill = ILLUMINANT(illuminant)
    array, first = as_spectra(spectra, "spectra", data_type, scale=True)
    if first is None:
        first = first_wavelength(array.shape[-1], start, "spectra")
    array, rows, stride = rows_of(array)
    last = spectral_range(first, array.shape[-1])
    out = np.empty((rows, 3), dtype=np.float64)
    if not rows:
        return out
    status = np.empty(rows, dtype=np.int32)
    ret = _color_array(obs, ill, code, first, last, rows, array.ctypes.data, stride, out.ctypes.data,
                       status.ctypes.data)
    if ret == capi.VELTO_RET_ERROR:
        raise failed_rows(status, "VeltoSDK_CalculateColor", "spectrum", [("spectra", array)])
    if ret:
        raise error(ret, "VeltoSDK_CalculateColorArray")
    return out if array.ndim == 2 else out[0]
