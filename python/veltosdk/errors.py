"""The return codes of the C functions as Python exceptions and warnings.

A code above 1 raises a VeltoError (the subclass of its code where there is
one); a 1, success with a pending instrument warning, issues an
InstrumentWarning through the warnings module instead.
"""
import ctypes
import warnings
from typing import Dict, List, Optional, Tuple, Type

from . import capi, tables

# Return code -> its VELTO_RET_ name.
RETURN_CODE_NAMES: Dict[int, str] = {v: row[0] for v, row in tables.RETURN_CODES.items()}


class VeltoError(Exception):
    """A C function of the library returned an error code.

    ``code`` is the return code, ``name`` its ``VELTO_RET_`` name,
    ``function`` the C function that returned it (or would have been called)
    and ``detail`` the cause and what to do, where the layer knows them.  The
    text is "<function>: <message> (<name>, <code>): <detail>", as velto.hpp
    words it.
    """

    def __init__(self, code: int, function: str, detail: Optional[str] = None) -> None:
        self.code = code
        self.name, message, hint = tables.RETURN_CODES.get(code, ("VELTO_RET_UNKNOWN",
                                                                   f"unknown return code {code}", ""))
        self.function = function
        self.detail = detail
        text = f"{function}: {message} ({self.name}, {code})"
        shown = detail or hint
        super().__init__(f"{text}: {shown}" if shown else text)

    def __reduce__(self):  # pickles with its arguments (threads, multiprocessing)
        return (self.__class__, (self.code, self.function, self.detail))


class BadParamError(VeltoError, ValueError):
    """Code 25: a null pointer, or a value out of range or not allowed."""


class NotSupportedError(VeltoError):
    """Code 30: the connected model does not offer the function or value."""


class NoDataError(VeltoError):
    """Code 45: no data, or an index past the end of a list."""


class NoDeviceError(VeltoError, ConnectionError):
    """Code 10: no usable instrument on that port (offline: an unknown model)."""


class VeltoConnectionError(VeltoError, ConnectionError):
    """Code 100: no instrument connected at that number (also after close()),
    no free number, or the link failed."""


class NotCalibratedError(VeltoError):
    """Code 130: a calibration is missing; the text says which and what to
    call."""


class VeltoTimeoutError(VeltoError, TimeoutError):
    """Code 210: the instrument did not answer in time (also a measurement
    that did not finish within the time given)."""


ERROR_CLASSES: Dict[int, Type[VeltoError]] = {
    capi.VELTO_RET_NO_DEVICE: NoDeviceError,
    capi.VELTO_RET_BAD_PARAM: BadParamError,
    capi.VELTO_RET_NOT_SUPPORTED: NotSupportedError,
    capi.VELTO_RET_NO_DATA: NoDataError,
    capi.VELTO_RET_CONNECTION_ERROR: VeltoConnectionError,
    capi.VELTO_RET_NOT_CALIBRATED: NotCalibratedError,
    capi.VELTO_RET_TIMEOUT: VeltoTimeoutError,
}


def error(code: int, function: str, detail: Optional[str] = None) -> VeltoError:
    """The exception of a return code."""
    return ERROR_CLASSES.get(code, VeltoError)(code, function, detail)


def warning_names(bits: int) -> List[Tuple[int, str, str]]:
    """The warning bits set in ``bits``: (bit, C name, meaning) each, and
    (bit, "", "not a warning bit of the library") for a bit the header does
    not list."""
    named = [(bit, name, meaning) for bit, name, meaning in tables.WARNING_BITS if bits & bit]
    rest = bits & ~sum(bit for bit, _, _ in tables.WARNING_BITS) & 0xFFFFFFFF
    named += [(1 << k, "", "not a warning bit of the library") for k in range(32) if rest >> k & 1]
    return named


def describe_warnings(bits: int) -> str:
    """The warning bits in words: "0x100000 VELTO_WARNING_HUMIDITY (the
    ambient humidity lies outside its limits)", one after the other, as
    velto.hpp words them; "none" for 0."""
    return "; ".join(f"0x{bit:x} {name} ({meaning})" if name else f"0x{bit:x} ({meaning})"
                     for bit, name, meaning in warning_names(bits)) or "none"


class WarningBits(int):
    """The warning bits an instrument holds: an int, whose ``names`` are the
    C names of the bits set and whose str() says what each means."""

    @property
    def names(self) -> Tuple[str, ...]:
        return tuple(name for _, name, _ in warning_names(self) if name)

    def __str__(self) -> str:
        return describe_warnings(self)

    def __repr__(self) -> str:
        return f"WarningBits(0x{int(self):x}: {describe_warnings(self)})"


class InstrumentWarning(UserWarning):
    """A call succeeded while the instrument held a warning (return code 1).

    ``bits`` holds the warning bits (VeltoSDK_GetWarning) read right after
    that call, ``function`` the C function and ``instrument`` the instrument
    number; the text says what each bit means.
    """

    def __init__(self, bits: int, function: str, instrument: int) -> None:
        self.bits = WarningBits(bits)
        self.function = function
        self.instrument = instrument
        super().__init__(f"{function}: instrument {instrument} reports warning bits 0x{bits:x}: "
                         f"{describe_warnings(bits)}")


class SimulatedNameWarning(UserWarning):
    """connect(..., offline=True) took a model name that the library reads as
    another model ("Halvo_9" connects a Halvo 4): ``name`` is the name given,
    ``model`` the simulated model it connects."""

    def __init__(self, name: str, model: str) -> None:
        self.name = name
        self.model = model
        super().__init__(f"{name!r} is read as the simulated model {model!r} (the product before the first '_', "
                         f"the version from the digits right after it): give {model!r} to say so")


def warning_bits(instrument: int) -> int:
    bits = ctypes.c_int(0)
    capi.VeltoSDK_GetWarning(instrument, bits)
    return WarningBits(bits.value & 0xFFFFFFFF)


def check(code: int, function: str, instrument: Optional[int] = None, stacklevel: int = 3) -> None:
    """Raises the error of a return code above 1; for a 1 issues the
    InstrumentWarning with the bits of the instrument (when one is given)."""
    if code == capi.VELTO_RET_WARNING:
        if instrument is not None:
            warnings.warn(InstrumentWarning(warning_bits(instrument), function, instrument),
                          stacklevel=stacklevel)
        return
    if code:
        raise error(code, function)
