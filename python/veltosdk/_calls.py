"""What the Instrument and the views it hands out share of their calls:
the return codes of one method (_Returns), the C text fields, and the
views' base (_View).  Their counting and holding is _holds's."""
import os
import sys
import warnings
from typing import Optional

from . import capi
from .errors import InstrumentWarning, VeltoConnectionError, error, warning_bits
from .measurement import Measurement

# The package's folder: warnings name the first frame outside it.
_PACKAGE = os.path.dirname(os.path.abspath(__file__))


class _View:
    """A facet of an Instrument that the Instrument hands out (its settings,
    stored targets, finder): the calls of its methods are the Instrument's
    own (_holds._counted: held from the first C call to the end, counted
    as in flight, refused once the Instrument is closed or its connection
    replaced).  It keeps the Instrument, not a copy of its state."""

    __slots__ = ("_instrument",)

    def __init__(self, instrument) -> None:
        self._instrument = instrument

    @property
    def _conn(self):
        return self._instrument._conn

    @property
    def _no(self) -> Optional[int]:
        return self._instrument._no

    def _number(self, function: str) -> int:
        return self._instrument._number(function)

    def _closed_error(self, function: str) -> VeltoConnectionError:
        return self._instrument._closed_error(function)

    def __repr__(self) -> str:
        return f"<{type(self).__name__} of {self._instrument!r}>"


def _text(field: bytes) -> str:
    return field.decode("latin-1")


def _ascii(value: object, what: str, limit: int) -> bytes:
    if not isinstance(value, str):
        raise TypeError(f"{what}: a str, not {type(value).__name__}")
    try:
        raw = value.encode("ascii")
    except UnicodeEncodeError:
        raise ValueError(f"{what} {value!r}: ASCII characters only") from None
    if b"\0" in raw or len(raw) > limit:
        raise ValueError(f"{what} {value!r}: at most {limit} characters, no NUL")
    return raw


def _caller_level() -> int:
    """The stacklevel that names, to warnings.warn() called in _Returns.done,
    the first frame outside this package: the caller's line, past done(),
    the method, its _counted wrapper and an Instrument's short form."""
    level, frame = 2, sys._getframe(2)
    while frame is not None and os.path.dirname(os.path.abspath(frame.f_code.co_filename)) == _PACKAGE:
        level += 1
        frame = frame.f_back
    return level


class _Returns:
    """The return codes of the calls of one method: an error raises at once;
    of warnings (code 1) the first is kept, with the bits read right after
    its call, and issued once when the method is done."""

    __slots__ = ("no", "function", "bits")

    def __init__(self, no: int) -> None:
        self.no = no
        self.function: Optional[str] = None
        self.bits = 0

    def __call__(self, ret: int, function: str) -> None:
        if ret == capi.VELTO_RET_WARNING:
            if self.function is None:
                self.function = function
                self.bits = warning_bits(self.no)
        elif ret:
            raise error(ret, function)

    def done(self, measurement: Optional[Measurement] = None) -> None:
        if self.function is not None:
            warnings.warn(InstrumentWarning(self.bits, self.function, self.no, measurement),
                          stacklevel=_caller_level())
