"""The return codes of the C functions as Python exceptions and warnings.

A code above 1 raises a VeltoError (the subclass of its code where there is
one); a 1, success with a pending instrument warning, issues an
InstrumentWarning through the warnings module instead.
"""
import ctypes
import warnings
from typing import Dict, Optional, Type

from . import capi

# Return code -> its VELTO_RET_ name.
RETURN_CODE_NAMES: Dict[int, str] = {v: k for k, v in capi.ENUMS["VeltoReturnCode"].items()}


class VeltoError(Exception):
    """A C function of the library returned an error code.

    ``code`` is the return code, ``name`` its ``VELTO_RET_`` name and
    ``function`` the C function that returned it (or would have been called).
    """

    def __init__(self, code: int, function: str, detail: Optional[str] = None) -> None:
        self.code = code
        self.name = RETURN_CODE_NAMES.get(code, "VELTO_RET_UNKNOWN")
        self.function = function
        self.detail = detail
        text = f"{function}: {self.name} ({code})"
        super().__init__(f"{text}: {detail}" if detail else text)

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


class VeltoTimeoutError(VeltoError, TimeoutError):
    """Code 210: the instrument did not answer in time (also a measurement
    that did not finish within the time given)."""


ERROR_CLASSES: Dict[int, Type[VeltoError]] = {
    capi.VELTO_RET_NO_DEVICE: NoDeviceError,
    capi.VELTO_RET_BAD_PARAM: BadParamError,
    capi.VELTO_RET_NOT_SUPPORTED: NotSupportedError,
    capi.VELTO_RET_NO_DATA: NoDataError,
    capi.VELTO_RET_CONNECTION_ERROR: VeltoConnectionError,
    capi.VELTO_RET_TIMEOUT: VeltoTimeoutError,
}


def error(code: int, function: str, detail: Optional[str] = None) -> VeltoError:
    """The exception of a return code."""
    return ERROR_CLASSES.get(code, VeltoError)(code, function, detail)


class InstrumentWarning(UserWarning):
    """A call succeeded while the instrument held a warning (return code 1).

    ``bits`` holds the warning bits (VeltoSDK_GetWarning) read right after
    that call, ``function`` the C function and ``instrument`` the instrument
    number.
    """

    def __init__(self, bits: int, function: str, instrument: int) -> None:
        self.bits = bits
        self.function = function
        self.instrument = instrument
        super().__init__(f"{function}: instrument {instrument} reports warning bits 0x{bits:x}")


def warning_bits(instrument: int) -> int:
    bits = ctypes.c_int(0)
    capi.VeltoSDK_GetWarning(instrument, bits)
    return bits.value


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
