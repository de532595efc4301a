"""The hold and call machinery: how a call of an Instrument (or of a view
it hands out) holds the instrument, is counted as in flight, reaches only
its own connection, and ends what it took, whatever exception comes at
whatever statement (a KeyboardInterrupt, a signal handler's, raised as any
function is entered or any line begins).  Its rules:

- A method holds the instrument from its first C call to its end
  (_counted, Instrument._number(), _Connection.hold()): its C calls see one
  state and no other thread's call lands between them.  The library lets
  one thread hold at a time; the package takes the library's hold once a
  thread, and a thread's holds nest (``depths``).
- While a thread holds the instrument only a connect of that same thread
  (a signal handler's, a finalizer's; through this package or through capi)
  can put another connection at the number, and the thread's C calls on
  the number then reach that one.  So each C call of a call that changes
  the instrument or what its connection holds (a start, a setting, a
  calibration, a load or an edit of a cached reading, target or sample, the
  offline map, an injected failure) goes to the number once the library
  says, right before it, that the connection there is still the call's own
  (_Connection.own(): no statement of the package runs between that look
  and the call).  A C call that only reads needs no look: what it read is
  given only as below.  Python runs a signal's handler right after the C
  call during which the signal came, so a handler may run just after a
  look: each look is taken again when a connect of this package began
  meanwhile (``_connects``); a connect of the library's functions called
  directly from such a handler is not seen there (the library has no call
  form that names the connection; no statement of the package runs in
  that gap).
- What a call gives is given once the library says, after the call's end
  (its hold ended too), that the connection is still its own
  (_Connection.given(), the call's last step: no statement of the package
  runs after that look), else the call raises the error that names what
  replaced it; so a Measurement returned is its own connection's reading,
  and its connection was still there when measure() returned.  A connect
  after that look is one after the call.  A failed C call whose connection
  is no longer its own raises that error too (_reaching).
- A call is counted as in flight by thread (``callers``, ``rounds``); a
  close waits for the calls of the other threads only, never for those of
  its own thread (a finalizer or a signal handler runs inside them).
- No lock of this package is taken: each thread writes its own counts
  alone, in one statement, so an exception anywhere leaves no lock held,
  and a signal handler's calls in between leave the counts as they found
  them.
- Every step that ends something is safe to repeat.  The end of a call or
  of a hold block runs in handlers that run it again (_run_whole) when an
  exception cuts it short, and an outer handler runs it again for an
  exception at the inner handler's own first statements; a take or a
  release of the library's hold that an exception cut short is recorded
  (``taking``, ``leaving``) and put right by the thread's next step
  (_Connection._settle()).
- A hold ends in the thread that took it: a with block's end cut short
  leaves its _HoldEnd to the with statement, which ends the hold as the
  exception leaves it; the collector in another thread leaves the end to
  that thread's next call (_Connection.end_later()).
- No exception is lost: no code of the package runs where Python can only
  print an exception ("Exception ignored"): no generator is left suspended
  (its close would run its frame), a _HoldEnd has a __del__ only while its
  hold is not ended, and the collector's callback is there only while a
  finalizer cut short may have left a connection
  (instrument._watch_collections()).  The one such place is Python's: the
  finalizer of an Instrument that the program dropped.
- No try statement stands inside _counted's protected block: an exception
  raised at the line of such a try is met by neither of its handlers (a
  function of its own holds it, _reaching).
"""
import ctypes
import functools
import threading
import time
import weakref
from typing import Any, Callable, Dict, List, Optional, Tuple, TypeVar

from . import capi, tables
from ._calls import _text
from .errors import (NO_LONGER_CONNECTED, NoDeviceError, VeltoConnectionError, VeltoError, closed_error,
                     disconnected_error, error, other_instrument_error, replaced_error)

_lock = capi.VeltoSDK_LockInstrument
_unlock = capi.VeltoSDK_UnlockInstrument
_connection_id = capi.VeltoSDK_GetConnectionId
_get_ident = threading.get_ident
_Id = ctypes.c_int32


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


# This package's connects begun (connect(), before its C call): a look
# that a connect of this package came during (in a signal's handler, which
# Python runs right after the look's C call) is taken again.
_connects = 0


def connect_begun() -> None:
    """Counts a connect of this package as begun."""
    global _connects
    _connects += 1


def _counted(method):
    """Counts a call of the method as in flight on its Instrument (see
    Instrument.close): once closed the method's first step raises the closed
    error, and a call that the close overtook (the library answers 100)
    raises it too.  From its first C call on (Instrument._number(), after
    the method has checked its arguments) the method holds the instrument
    to its end: its C calls see one state, no other thread's call lands
    between them, and a connection that another connect replaced raises the
    error that names that connect; what it gives is given once its
    connection is still its own after its end (_Connection.given())."""
    name = method.__name__

    @functools.wraps(method)
    def call(self, *args, **kwargs):
        conn = self._conn
        me = _get_ident()
        callers = conn.callers
        level = conn.depths.get(me, 0)
        calls = callers.get(me, 0)
        # The holds the method took and its count end however it is left:
        # the inner handler ends them for an exception of the method (at
        # any of its statements, also one that came between the library's
        # lock and its recording); the outer one again for an exception
        # that came at the inner handler's own first statements (its except
        # line, _run_whole's entry), which the inner handler never ran.
        try:
            try:
                # Counted in flight (a call that a close overtook ends at
                # its first step: the Instrument is marked closed before the
                # close waits).
                if not calls:
                    conn.rounds[me] = conn.rounds.get(me, 0) + 1
                callers[me] = calls + 1
                result = _reaching(conn, method, self, args, kwargs)
                conn.end_scope(me, level, calls)
                # Given once the library says after the end that the
                # connection is still this one: a connect that came anywhere
                # in the call, its hold's end included, replaced what its
                # reads reached.  (The look and the return are one
                # statement, the call's last: given() says it at length.)
                end = conn.ends.get(me)
                if end is None:
                    end = conn.end_look(me)
                seen = _connects
                return result if _connection_id(conn.number, end) == 0 and end.value == conn.id and _connects == seen \
                    else conn.given(result, name)
            except BaseException:
                _run_whole(lambda: conn.end_scope(me, level, calls))
                raise
        except VeltoConnectionError as e:
            _run_whole(lambda: conn.end_scope(me, level, calls))
            if e.code == capi.VELTO_RET_CONNECTION_ERROR and e.detail is None:
                if self._no is None:
                    raise closed_error(conn.port, e.function) from None
                # Held, yet ended meanwhile: a connect replaced it (or
                # another part of the program disconnected it), as the
                # library tells.
                if not conn.owns():
                    raise conn.not_own(e.function) from None
            raise conn.other(e) or conn.lost(e) or e from None
        except NoDeviceError as e:
            _run_whole(lambda: conn.end_scope(me, level, calls))
            raise conn.other(e) or conn.lost(e) or e from None
        except BaseException:
            _run_whole(lambda: conn.end_scope(me, level, calls))
            raise
    return call


class _Connection:
    """The instrument number an Instrument holds, apart from the Instrument:
    its finalizer closes it (``no`` None once closed).  ``id`` is the
    library's id of the connection (VeltoSDK_GetConnectionId): a connect
    that replaces it, from any client, puts another one on the number."""

    __slots__ = ("no", "number", "id", "port", "simulated", "owner", "ended", "callers", "rounds", "depths", "taking",
                 "leaving", "looked", "ends", "__weakref__")

    def __init__(self, no: int, port: str, simulated: bool, cid: int) -> None:
        self.no: Optional[int] = no
        self.number = no
        self.port = port
        self.simulated = simulated
        self.id = cid
        self.owner: "Optional[weakref.ref[Any]]" = None  # the Instrument
        # True once a close (or the finalizer) has ended it: disconnected,
        # and the calls in flight ended.  Until then each close runs its
        # steps (each safe to repeat), so that one cut short is finished by
        # the next.
        self.ended = False
        # The calls in flight on the number, which a close waits for, by
        # thread (a close waits for those of the other threads only: one
        # that runs inside a call of its own thread, from a finalizer or a
        # signal handler, never waits for itself).  Each thread writes its
        # own count alone, in one step, and no lock is taken around it: an
        # exception at any statement leaves no lock held that another
        # thread would wait for, and a signal handler's calls in between
        # leave the count as they found it.
        self.callers: "Dict[int, int]" = {}
        # Each thread's outermost calls begun, by thread, written by that
        # thread alone as its count above leaves 0: a close that saw a
        # thread in a call knows that call ended once the number moved on,
        # even if it never sees the thread out of calls (a thread that
        # calls again and again, each new call refused at its first step).
        self.rounds: "Dict[int, int]" = {}
        # The holds not yet ended of the thread holding the instrument for
        # this connection (VeltoSDK_LockInstrument), by thread: the library
        # lets one thread hold at a time, and that thread writes its own
        # count alone, in one step (a signal handler's holds in between,
        # in the same thread, leave it as they found it).
        self.depths: "Dict[int, int]" = {}
        # A take or a release of the library's hold that an exception (a
        # KeyboardInterrupt raised as a C call returns) may have cut short,
        # by thread: ``taking`` the takes in progress, each the id buffer of
        # its VeltoSDK_LockInstrument (the library writes it only once it
        # holds, so its value says whether the hold was taken, however the
        # recording was cut) and its _Take; ``leaving`` a
        # VeltoSDK_UnlockInstrument that may not have run (run again: a
        # second unlock returns 25, as the package takes the library's hold
        # once a thread).  _settle() puts both right; a take whose frame
        # still runs (a signal handler's call came in between, in the same
        # thread) is that frame's to end.
        self.taking: "Dict[int, List[Tuple[ctypes.c_int32, weakref.ref[_Take]]]]" = {}
        self.leaving: "Dict[int, bool]" = {}
        # The id buffer of own(), which the thread holding the instrument
        # alone calls (a handler of that thread that calls it in between
        # writes the id there is then: a later one, or this one again).
        self.looked = _Id(0)
        # The id buffers of the look at each call's end, by thread (the
        # hold may have ended: another thread's own() runs meanwhile); a
        # handler of the thread that looks in between writes the id there
        # is then.
        self.ends: "Dict[int, ctypes.c_int32]" = {}

    def own(self, function: str) -> int:
        """The number, for a C call that changes the instrument or what its
        connection holds, of a call that holds this connection, once the
        library says that the connection there is still this one: a connect
        of this thread made since the last look, through capi too, is seen.
        (The look and the return are one statement, so no statement of the
        package runs between the look and the call it is for.)  The error
        of not_own() otherwise."""
        no, looked, seen = self.number, self.looked, _connects
        return no if _connection_id(no, looked) == 0 and looked.value == self.id and _connects == seen else \
            self._own_again(function, seen)

    def given(self, result: _T, function: str) -> _T:
        """``result``, a call's, once the library says after the call's end
        that the connection at the number is still this one (the look and
        the return are one statement: the call's last); the error of
        not_own() otherwise."""
        cid, seen = _Id(0), _connects
        return result if _connection_id(self.number, cid) == 0 and cid.value == self.id and _connects == seen else \
            self._given_again(result, function, seen)

    def end_look(self, me: int) -> ctypes.c_int32:
        """Thread ``me``'s id buffer for the look at a call's end (made
        once)."""
        return self.ends.setdefault(me, _Id(0))

    def _own_again(self, function: str, seen: int) -> int:
        """After a look of own() that failed, or that a connect of this
        package came during: own() once more for the latter, else the
        error of not_own()."""
        if _connects != seen:
            return self.own(function)
        raise self.not_own(function)

    def _given_again(self, result: _T, function: str, seen: int) -> _T:
        """After a look of given() that failed, or that a connect of this
        package came during: given() once more for the latter, else the
        error of not_own()."""
        if _connects != seen:
            return self.given(result, function)
        raise self.not_own(function)

    def owns(self) -> bool:
        """True while the connection at the number is still this one."""
        cid = ctypes.c_int32(0)
        return self.id != 0 and _connection_id(self.number, cid) == 0 and cid.value == self.id

    def not_own(self, function: str, then: str = NO_LONGER_CONNECTED) -> VeltoConnectionError:
        """The error of a call whose connection is no longer at its number:
        the closed error where this Instrument's own close came first (a
        call of another thread that met it), else what replaced it, and
        ``then``, what that means for the call."""
        if self.no is None:
            return closed_error(self.port, function)
        return self.taken(function, then) or disconnected_error(self.port, self.number, function, then)

    def taken(self, function: str, then: str = NO_LONGER_CONNECTED) -> Optional[VeltoConnectionError]:
        """The error that names the connect which replaced this connection,
        as the library tells it; None when no connect replaced it."""
        by = capi.VeltoPortInfo()
        if capi.VeltoSDK_GetReplacingConnect(self.id, by) == 0:
            return replaced_error(self.port, _text(by.port_name), function, then)
        return None

    def other(self, e: VeltoError) -> Optional[VeltoError]:
        """The error that names the instrument which answered this
        connection's reopened link in its place, for a call's 100 or 10
        without a cause of its own; None when none did."""
        found = capi.VeltoSearchInfo()
        if e.detail is not None or self.id == 0 or capi.VeltoSDK_GetOtherInstrument(self.id, found) != 0:
            return None
        return other_instrument_error(e.code, self.port, found.serial_number, _text(found.product_name).rstrip("\0"),
                                      e.function)

    def lost(self, e: VeltoError) -> Optional[VeltoError]:
        """The error of a call whose link failed (100) or is closed (10),
        without a cause of its own: the code's words for the kind of this
        connection's link, TCP or a serial line (tables.LINK_HINTS, the
        header's); None for a simulated instrument, which keeps the code's
        general words."""
        if e.detail is not None or self.simulated or e.code not in tables.LINK_HINTS:
            return None
        tcp, serial = tables.LINK_HINTS[e.code]
        return error(e.code, e.function, serial if self.port.startswith("COM") else tcp)

    def hold(self, function: str) -> int:
        """Holds the instrument for this thread until release_to() of the
        level it returns, once the library says the connection held is this
        one; raises not_own()'s error otherwise.  Holds of one thread nest.
        Either it returns with one hold more, or it raises with none taken,
        whatever exception (a KeyboardInterrupt) cuts it short."""
        me = _get_ident()
        before: Optional[int] = None
        record = None
        try:
            depths = self.depths
            # (The thread's list, once made, stays: a handler's take in
            # between appends to the same one.)
            takes = self.taking.get(me)
            if takes or self.leaving:  # (else nothing to settle)
                self._settle(me)
            before = depths.get(me, 0)
            if before:
                depths[me] = before + 1
                return before
            take = _Take()
            cid = _Id(0)
            record = (cid, weakref.ref(take))
            if takes is None:
                takes = self.taking.setdefault(me, [])
            takes.append(record)
            ret = _lock(self.number, cid)
            if ret == 0 and cid.value == self.id:
                # The library said the number holds this connection.
                # (Recorded, then the take's record taken out: this frame's
                # own, which nothing else removes while the frame runs; the
                # last one but where a handler's take cut short came
                # after it.)
                depths[me] = 1
                if takes[-1] is record:
                    del takes[-1]
                else:
                    takes.remove(record)
                if self.leaving and self.leaving.get(me):
                    self._unhold(me)
                return 0
            # (Held, another connection: let go.)
            self._undo(me, record, before)
        except BaseException:
            if before is not None:
                _run_whole(lambda: self._undo(me, record, before))
            raise
        if ret != 0 and ret != capi.VELTO_RET_CONNECTION_ERROR:
            raise error(ret, "VeltoSDK_LockInstrument")
        raise self.not_own(function)

    def _undo(self, me: int, record, level: int) -> None:
        """Ends a hold() cut short: its take (``record``, None before one),
        and this thread's holds above ``level``."""
        if record is not None:
            self._end_take(me, record)
        self.release_to(me, level)

    def _end_take(self, me: int, record) -> None:
        """Takes a take's record out (None: none): a hold the library gave
        that was not recorded is let go, as is one whose release is due
        (each step safe to repeat)."""
        takes = self.taking.get(me)
        if takes and record in takes:
            if record[0].value and not self.depths.get(me):
                self.leaving[me] = True  # taken, never recorded
            takes.remove(record)
        if self.leaving.get(me):
            self._unhold(me)

    def _unhold(self, me: int) -> None:
        """Releases the library's hold that thread ``me`` is due to let go
        (``leaving``), and its record (safe to repeat)."""
        _unlock(self.number)  # (25 when a cut run already unlocked)
        self.depths.pop(me, None)
        self.leaving.pop(me, None)

    def level(self) -> int:
        """This thread's holds, for release_to() at the end of a section."""
        return self.depths.get(threading.get_ident(), 0)

    def release_to(self, me: int, level: int) -> None:
        """Ends this thread's holds above ``level`` (0: all, and with them
        the library's hold), after putting right a take or a release that
        an exception cut short; each step safe to repeat (its callers run it
        again when an exception cut it short)."""
        depths = self.depths
        if self.leaving or self.taking.get(me):  # (else nothing to settle)
            self._settle(me)
        if depths.get(me, 0) > level:
            if level:
                depths[me] = level
            else:
                self.leaving[me] = True
                self._unhold(me)

    def _settle(self, me: int) -> None:
        """Brings this thread's record of the library's hold in line with
        the library, after a take or a release that an exception cut short
        (each step safe to repeat): the takes whose frames are gone, and a
        release due."""
        takes = self.taking.get(me)
        if takes:
            for record in [r for r in takes if r[1]() is None]:
                self._end_take(me, record)
        if self.leaving.get(me):
            self._end_take(me, None)

    def disconnect(self) -> int:
        """Disconnects the number while it holds this connection (compared
        under the library's hold, so that no connect replaces it in between;
        the exchange in flight ends within 50 ms first); 0 when another
        connection is there."""
        ret = capi.VeltoSDK_DisconnectConnection(self.number, self.id)
        # (100: no longer connected, or a connect of another thread replaced it.)
        return 0 if ret == capi.VELTO_RET_CONNECTION_ERROR else ret

    def entered(self, me: int) -> int:
        """This thread's calls in flight, for end_scope() at a call's end."""
        return self.callers.get(me, 0)

    def end_scope(self, me: int, holds: int, calls: int) -> None:
        """Ends this thread's holds above ``holds`` and its calls in flight
        above ``calls``: the end of a method or a hold block, each step safe
        to repeat (so an interrupt that cut the call's count or this short
        after a count changed leaves no call counted for good).  Its callers run it
        again (_run_whole) when an exception left them (an interrupt may
        come as any function is entered, before that function's own
        handlers)."""
        self.release_to(me, holds)
        callers = self.callers
        if callers.get(me, 0) > calls:
            if calls:
                callers[me] = calls
            else:
                callers.pop(me, None)

    def end_later(self, me: int, level: int) -> None:
        """Leaves the end of thread ``me``'s holds above ``level`` to that
        thread (a hold ends in the thread that took it): its next call puts
        it right (_settle)."""
        if self.depths.get(me, 0) > level:
            if level:
                self.depths[me] = level
            else:
                self.leaving[me] = True

    def wait_for_calls(self) -> None:
        """Until no call of another thread that was in flight when the wait
        began is in flight still.  A close inside a call of its own thread,
        or while this thread holds the instrument (a finalizer or a signal
        handler that ran there), waits for none: the other threads' calls
        may wait for that hold; all of them end with the error of a closed
        Instrument at their next step (each checks the connection's id
        under its hold, so none reaches a connection made later).  The
        counts are looked at again and again (each thread writes its own
        with no lock, see ``callers``): the calls of a disconnected
        instrument end within milliseconds.  A thread's call has ended once
        the thread is out of calls or has begun another outermost call
        (``rounds``), so a thread that calls without pause (a daemon thread
        measuring as the interpreter exits) holds no close up."""
        me = threading.get_ident()
        if self.callers.get(me, 0) or self.depths.get(me):
            return
        # (dict() copies in one step: the threads change their entries meanwhile.)
        waiting = {t: self.rounds.get(t, 0) for t in dict(self.callers) if t != me}
        pause = 0.0001
        while waiting:
            time.sleep(pause)
            pause = min(pause * 2, 0.005)
            callers, rounds = dict(self.callers), dict(self.rounds)
            waiting = {t: r for t, r in waiting.items() if t in callers and rounds.get(t, 0) == r}


class _Take:
    """A take of the library's hold in progress: the frame taking it keeps
    it, its record (_Connection.taking) refers to it weakly, so that the
    record is known to be cut short once the frame is gone."""

    __slots__ = ("__weakref__",)


class _HoldBlock:
    """The with block of Instrument.hold().  Its end is the one object the
    with statement keeps (its __exit__, looked up before __enter__ runs: a
    C partial that carries the block's _HoldEnd), so that however the end
    is cut short (an exception at _end_hold_block's first statement) the
    _HoldEnd goes with it as the exception leaves the with statement, in
    the thread that took the hold, and ends the hold then; no frame that
    an exception keeps refers to it."""

    __slots__ = ("instrument", "end")

    def __init__(self, instrument: Any) -> None:
        self.instrument = instrument  # the Instrument
        self.end = _HoldEnd(instrument._conn)

    def __enter__(self) -> Any:
        instrument, end = self.instrument, self.end
        if instrument._no is None:
            raise instrument._closed_error("VeltoSDK_LockInstrument")
        conn = end.conn
        # (From here its end has a __del__ of its own: finish() takes it off.)
        end.__class__ = _DueHoldEnd
        end.started = True
        # The hold taken ends however this is left (an exception at any
        # statement, also one between the library's lock and its recording,
        # or one at the inner handler's first statements).
        try:
            try:
                end.level = conn.hold("VeltoSDK_LockInstrument")
            except BaseException:
                _run_whole(end.finish)
                raise
        except BaseException:
            _run_whole(end.finish)
            raise
        return instrument

    @property
    def __exit__(self):
        end = functools.partial(_end_hold_block, weakref.ref(self.end))
        end.hold = self.end  # (kept by the with statement alone)
        return end


def _end_hold_block(end: "weakref.ref[_HoldEnd]", *exc: object) -> bool:
    """The end of a with block of Instrument.hold(): the hold ends (its
    _HoldEnd ends it when this is cut short)."""
    held = end()
    if held is not None:
        try:
            try:
                held.finish()
            except BaseException:
                _run_whole(held.finish)
                raise
        except BaseException:
            _run_whole(held.finish)
            raise
    return False


class _HoldEnd:
    """What a with block of Instrument.hold() ends: this thread's holds
    above ``level`` (that of the thread before the block) and its calls
    above ``calls``.  finish() ends them (safe to repeat).  While the block
    runs it is a _DueHoldEnd, whose end of the object ends them where
    nothing did; once finished it is a _HoldEnd again, which has no
    __del__: the end of the object runs nothing then (an exception at the
    first statement of a __del__ could only be printed)."""

    __slots__ = ("conn", "me", "level", "before", "calls", "started", "done", "__weakref__")

    def __init__(self, conn: "_Connection") -> None:
        self.conn = conn
        self.me = threading.get_ident()
        self.before = conn.level()
        self.level: Optional[int] = None
        self.calls = conn.entered(self.me)
        self.started = self.done = False

    def finish(self) -> None:
        if not self.started:
            return
        level = self.before if self.level is None else self.level
        if threading.get_ident() == self.me:
            self.conn.end_scope(self.me, level, self.calls)
        else:
            self.conn.end_later(self.me, level)
        self.done = True
        self.__class__ = _HoldEnd


class _DueHoldEnd(_HoldEnd):
    """A _HoldEnd whose hold may not be ended: the end of the object ends
    it where nothing did, in the thread that took it, or leaves it to that
    thread's next call (_Connection.end_later()) when the collector ends it
    in another thread."""

    __slots__ = ()

    def __del__(self) -> None:
        if not self.done:
            _run_whole(self.finish)
