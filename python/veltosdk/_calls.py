"""What the Instrument and the views it hands out share of their calls:
counting and holding (_counted), the return codes of one method (_Returns),
the C text fields, and the views' base (_View)."""
import functools
import os
import sys
import threading
import warnings
from typing import Callable, Optional, TypeVar

from . import capi
from .errors import InstrumentWarning, VeltoConnectionError, VeltoError, error, warning_bits
from .measurement import Measurement

# The package's folder: warnings name the first frame outside it.
_PACKAGE = os.path.dirname(os.path.abspath(__file__))


_T = TypeVar("_T")


def _run_whole(step: Callable[[], _T]) -> _T:
    """Runs a step to its end and returns what it returns: an exception (a
    KeyboardInterrupt) raised inside it makes it run again, the step being
    safe to repeat, and is raised once it is done.  The package's one way
    to end what a call took when the call is left by an exception (the
    normal way out ends it inside the call's try, so that an exception
    there is met by this too: a finally would be left by one raised at its
    first statement)."""
    caught: Optional[BaseException] = None
    while True:
        try:
            result = step()
            break
        except BaseException as e:  # noqa: B902 (raised below, once done)
            caught = e
    if caught is not None:
        try:
            raise caught
        finally:
            caught = None  # (no cycle through this frame keeps what the step held)
    return result


def _reaching(conn, method, instrument, args, kwargs):
    """Runs a counted method: a C call of it that failed after a handler's
    connect came between its check and it reached what replaced the
    connection, and raises the replaced call's error, looked at while the
    call still holds (no other thread's close comes between).  (A function
    of its own: an exception raised at the line of a try statement nested
    in _counted's protected block is met by neither of its handlers.)"""
    try:
        return method(instrument, *args, **kwargs)
    except VeltoError as e:
        if e.code != capi.VELTO_RET_CONNECTION_ERROR and not conn.owns():
            raise conn.not_own(e.function) from None
        raise


def _counted(method):
    """Counts a call of the method as in flight on its Instrument (see
    Instrument.close): once closed the method's first step raises the closed
    error, and a call that the close overtook (the library answers 100)
    raises it too.  From its first C call on (Instrument._number(), after
    the method has checked its arguments) the method holds the instrument
    to its end: its C calls see one state, no other thread's call lands
    between them, and a connection that another connect replaced raises the
    error that names that connect."""
    @functools.wraps(method)
    def call(self, *args, **kwargs):
        conn = self._conn
        me = threading.get_ident()
        level = conn.level()
        calls = conn.entered(me)
        # The holds the method took and its count end however it is left:
        # the inner handler ends them for an exception of the method (at
        # any of its statements, also one that came between the library's
        # lock and its recording); the outer one again for an exception
        # that came at the inner handler's own first statements (its except
        # line, _run_whole's entry), which the inner handler never ran.
        try:
            try:
                conn.enter()
                result = _reaching(conn, method, self, args, kwargs)
                # (What the last C call gave is given once the connection
                # is still this one: a handler's connect that came between
                # the last check and that call replaced it.)
                conn.at(method.__name__)
                conn.end_scope(me, level, calls)
                return result
            except BaseException:
                _run_whole(lambda: conn.end_scope(me, level, calls))
                raise
        except VeltoConnectionError as e:
            _run_whole(lambda: conn.end_scope(me, level, calls))
            if e.code == capi.VELTO_RET_CONNECTION_ERROR and e.detail is None:
                if self._no is None:
                    raise self._closed_error(e.function) from None
                # Held, yet ended meanwhile: a connect replaced it (or
                # another part of the program disconnected it), as the
                # library tells.
                if not conn.owns():
                    raise conn.not_own(e.function) from None
            raise
        except BaseException:
            _run_whole(lambda: conn.end_scope(me, level, calls))
            raise
    return call


class _View:
    """A facet of an Instrument that the Instrument hands out (its settings,
    stored targets, finder): the calls of its methods are the Instrument's
    own (_counted: held from the first C call to the end, counted as in
    flight, refused once the Instrument is closed or its connection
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
