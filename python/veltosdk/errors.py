"""The return codes of the C functions as Python exceptions and warnings.

A code above 1 raises a VeltoError (the subclass of its code where there is
one); a 1, success with a pending instrument warning, issues an
InstrumentWarning through the warnings module instead.
"""
import ctypes
import warnings
from typing import Any, Dict, Optional, Type

from . import capi, tables
from .enums import WarningBits, describe_warnings, warning_names  # noqa: F401 (warning_names: the package's)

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

    def __init__(self, code: int, function: str, detail: Optional[str] = None, leading: bool = False) -> None:
        self.code = code
        self.name, message, hint = tables.RETURN_CODES.get(code, ("VELTO_RET_UNKNOWN",
                                                                   f"unknown return code {code}", ""))
        self.function = function
        self.detail = detail
        self.leading = leading
        text = f"{function}: {message} ({self.name}, {code})"
        shown = detail or hint
        if leading and detail:
            # (The cause first, where it is the whole story: the code's
            # generic words after it.)
            super().__init__(f"{function}: {detail} ({self.name}, {code}: {message})")
        else:
            super().__init__(f"{text}: {shown}" if shown else text)

    def __reduce__(self):  # pickles with its arguments (threads, multiprocessing)
        return (self.__class__, (self.code, self.function, self.detail, self.leading))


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


# What an Instrument whose connection is gone can no longer do, said after
# the cause (replaced_error(), disconnected_error()).
NO_LONGER_CONNECTED = "this Instrument is no longer connected"


def closed_error(port: str, function: str) -> VeltoConnectionError:
    """The error of a call of an Instrument once it is closed."""
    return VeltoConnectionError(capi.VELTO_RET_CONNECTION_ERROR, function, f"the instrument at {port!r} is closed")


def replaced_error(port: str, by: str, function: str, then: str = NO_LONGER_CONNECTED) -> VeltoConnectionError:
    """The error of a call whose connection at ``port`` a connect of ``by``
    replaced (the cause first: it is the whole story)."""
    return VeltoConnectionError(
        capi.VELTO_RET_CONNECTION_ERROR, function,
        f"{port} was replaced by a connect of {by!r} (a connect of the port of a connected instrument disconnects "
        f"that one); {then}", leading=True)


def disconnected_error(port: str, number: int, function: str, then: str = NO_LONGER_CONNECTED) -> VeltoConnectionError:
    """The error of a call whose connection another part of the program
    disconnected (no connect replaced it)."""
    return VeltoConnectionError(
        capi.VELTO_RET_CONNECTION_ERROR, function,
        f"{port} at number {number} was disconnected by another part of the program; {then}")


def other_instrument_error(code: int, port: str, serial_number: int, product: str, function: str) -> VeltoError:
    """The error of a call (its 100, or the 10 of every later call) whose
    connection's link met another instrument at ``port``
    (VeltoSDK_GetOtherInstrument names it): the link is closed.  In the
    words of its line: a serial line is never reopened, another instrument
    answers on it (one put on the line, a spare behind a bridge); a TCP link
    reopened to the address, which now holds another instrument."""
    other = f"(serial number {serial_number}, product {product})"
    then = ("close this Instrument first (until then a search of this port answers this connection's own "
            "instrument, as if it were still there), then find yours again (veltosdk.discover() gives each "
            "instrument's address and serial number, veltosdk.search() the one on a port) and connect it there")
    if port.startswith("COM"):
        words = (f"another instrument answers on {port} {other}, not this connection's: the link is closed. The line "
                 f"now holds another instrument: {then}")
    else:
        words = (f"{port} reopened reached another instrument {other}, not this connection's: the link is closed. "
                 f"The address now holds another instrument: {then}")
    return error(code, function, words)


class InstrumentWarning(UserWarning):
    """A call succeeded while the instrument held a warning (return code 1).

    The call's result is not lost when warnings are errors: under
    ``warnings.simplefilter("error")`` (as pytest often runs) ``measure()``
    raises this warning instead of returning, and its ``measurement`` holds
    the reading that came with the warning.

    Attributes
    ----------
    bits : WarningBits
        The warning bits (VeltoSDK_GetWarning) read right after that call;
        the text says what each means.
    function : str
        The C function that returned 1.
    instrument : int
        The instrument number.
    measurement : Measurement or None
        The reading, when the call was ``Instrument.measure()``.

    Examples
    --------
    >>> import warnings, veltosdk
    >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
    ...     halvo.calibrate()
    ...     _ = veltosdk.capi.VeltoSDK_SetWarning(halvo.number, 0x4)  # instrument bit 0x4
    ...     with warnings.catch_warnings():
    ...         warnings.simplefilter("error")
    ...         try:
    ...             halvo.measure()
    ...         except veltosdk.InstrumentWarning as w:
    ...             print(w.bits.names, w.measurement.color("Lab").shape)
    TEMPERATURE (3,)
    """

    def __init__(self, bits: int, function: str, instrument: int, measurement: Optional[Any] = None) -> None:
        self.bits = WarningBits(bits & 0xFFFFFFFF)
        self.function = function
        self.instrument = instrument
        self.measurement = measurement
        super().__init__(f"{function}: instrument {instrument} reports warning bits 0x{self.bits:x}: "
                         f"{describe_warnings(self.bits)}")

    def __reduce__(self):  # pickles with its arguments
        return (self.__class__, (int(self.bits), self.function, self.instrument, self.measurement))


class SimulatedNameWarning(UserWarning):
    """connect(..., offline=True) took a model name that the library reads as
    another model ("Halvo_9" connects a Halvo 4): ``name`` is the name given,
    ``model`` the simulated model it connects, ``replaced`` the name of the
    open connection that the connect of a bare product name replaced
    ("Nerro" replaces an open "Nerro_3"), or None."""

    def __init__(self, name: str, model: str, replaced: Optional[str] = None) -> None:
        self.name = name
        self.model = model
        self.replaced = replaced
        read = (f"{name!r} is read as the simulated model {model!r} (the product before the first '_', the version "
                "from the digits right after it)")
        if replaced is None:
            super().__init__(f"{read}: give {model!r} to say so")
        else:
            super().__init__(f"{read}, and as a product name alone it replaced the open {replaced!r} (offline a "
                             f"connection answers to its product name): give {model!r} to connect one beside it")


# No warning bits (the flag an enum call would give, made once: the usual
# answer of every measurement).
_NO_WARNING_BITS = WarningBits(0)


def warning_bits(instrument: int) -> WarningBits:
    """The warning bits an instrument holds (VeltoSDK_GetWarning)."""
    bits = ctypes.c_int(0)
    capi.VeltoSDK_GetWarning(instrument, bits)
    value = bits.value & 0xFFFFFFFF
    return WarningBits(value) if value else _NO_WARNING_BITS


def check(code: int, function: str, instrument: Optional[int] = None, stacklevel: int = 2) -> None:
    """Turns the return code of a C function called through ``veltosdk.capi``
    into the package's exceptions and warnings, for the calls the Pythonic
    layer does not wrap.

    Parameters
    ----------
    code : int
        The return code.
    function : str
        The C function's name, for the message.
    instrument : int, optional
        The instrument number: for a 1, the InstrumentWarning then carries
        its warning bits.  Without it a 1 issues nothing.
    stacklevel : int, optional
        As for ``warnings.warn``: 2 (the default) points at the caller.

    Returns
    -------
    None
        For 0, and for 1 after the warning.

    Raises
    ------
    VeltoError
        For a code above 1: the subclass of the code where there is one
        (BadParamError for 25, NotSupportedError for 30, ...).

    Examples
    --------
    >>> import veltosdk
    >>> from veltosdk import capi
    >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
    ...     veltosdk.check(capi.VeltoSDK_SetMeasurementArea(halvo.number, 1), "VeltoSDK_SetMeasurementArea")
    Traceback (most recent call last):
    ...
    veltosdk.errors.NotSupportedError: VeltoSDK_SetMeasurementArea: operation or item not offered by this model (VELTO_RET_NOT_SUPPORTED, 30): this model does not offer it
    """
    if code == capi.VELTO_RET_WARNING:
        if instrument is not None:
            warnings.warn(InstrumentWarning(warning_bits(instrument), function, instrument),
                          stacklevel=stacklevel + 1)
        return
    if code:
        raise error(code, function)
