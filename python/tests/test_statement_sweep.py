"""Whatever runs at any Python statement of a call that makes, takes or ends
something (connect(), close(), the finalizer, hold(), measure()) leaves
nothing that no object owns.  One sweep, through sys.settrace: for every k,
at the k-th function entry, and separately at the k-th line, of every
Python frame the call runs (the package's, the standard library's), either
a KeyboardInterrupt is raised there, or a handler closes the Instrument
there (as a signal.signal handler may, between any two statements of the
main thread).  Afterwards no connection is left that no open Instrument
owns, no hold of this thread, no Instrument whose calls another thread
cannot make, and a fresh connect gets number 0; the only exception that
came out is the one raised or the closed Instrument's error."""
import ctypes
import gc
import sys
import threading
import traceback
import warnings

import pytest

import veltosdk
from veltosdk import capi

_connection_id = capi.VeltoSDK_GetConnectionId
_unlock = capi.VeltoSDK_UnlockInstrument


def connected():
    """The ids of the connections at the numbers, as the library has them."""
    ids = {}
    for n in range(capi.VELTO_INSTRUMENTS):
        cid = ctypes.c_int32(0)
        if _connection_id(n, cid) == 0:
            ids[n] = cid.value
    return ids


class Sweep:
    """A trace function that acts once, at the k-th event of its kind
    ("call": a function entry, "line": a line) of the frames run while it
    is set; ``act`` raises, or runs a handler (the trace function runs
    untraced, as a signal handler runs between two statements)."""

    def __init__(self, kind, at, act):
        self.kind, self.at, self.act = kind, at, act
        self.seen = 0
        self.where = None

    def __call__(self, frame, event, arg):
        if self.seen >= self.at:
            return None
        if event == self.kind:
            self.seen += 1
            if self.seen == self.at:
                self.where = f"{frame.f_code.co_name} ({frame.f_code.co_filename.rsplit('/', 1)[-1]}:" \
                             f"{frame.f_lineno})"
                self.act()
        return self if self.kind == "line" else None

    def run(self, call):
        sys.settrace(self)
        try:
            return call()
        finally:
            sys.settrace(None)


def _open(port="Halvo_1", measured=False):
    instrument = veltosdk.connect(port, offline=True)
    instrument.calibrate()
    if measured:
        # (Its latest reading has types left to copy: a close copies them.)
        instrument.keep = instrument.measure()
    return instrument


def _hold(instrument):
    with instrument.hold():
        instrument.calibration_status()


def _drop(opened):
    """Drops the only reference of the Instrument: its finalizer runs."""
    opened.pop()


# What each case opens, and the call swept (given what was opened; an
# Instrument it returns joins them).  Handler: a handler that closes the
# Instrument (opened[0]) is swept through the call too.
CASES = {
    "connect": (lambda: [], lambda _: veltosdk.connect("Halvo_1", offline=True), False),
    "connect with its output mode": (lambda: [], lambda _: veltosdk.connect("Nerro_3", offline=True,
                                                                              output="fixed"), False),
    "connect replacing another": (lambda: [_open()], lambda _: veltosdk.connect("Halvo", offline=True), False),
    "close": (lambda: [_open("Nerro_3", measured=True)], lambda opened: opened[0].close(), False),
    "finalizer": (lambda: [_open("Nerro_3", measured=True)], _drop, False),
    "hold": (lambda: [_open()], lambda opened: _hold(opened[0]), True),
    "measure": (lambda: [_open(measured=True)], lambda opened: opened[0].measure(), True),
}

SWEEPS = [(case, kind, action) for case, (_, _, handler) in CASES.items() for kind in ("call", "line")
          for action in (("raise", "close") if handler else ("raise",))]


def _interrupt():
    raise KeyboardInterrupt


def left_behind(opened):
    """What no object owns, as the library tells: a connection that no open
    Instrument has, a hold of this thread (its unlock succeeds), an open
    Instrument whose calls another thread cannot make."""
    owned = {i._conn.id for i in opened if not i.closed}
    found = [f"number {n}: connection {cid}, which no open Instrument owns" for n, cid in connected().items()
             if cid not in owned]
    found += [f"number {n}: a hold of this thread" for n in range(capi.VELTO_INSTRUMENTS) if _unlock(n) == 0]

    def call(instrument):
        try:
            instrument.calibration_status()
        except veltosdk.VeltoConnectionError:  # (closing: refused at once, which is no wait)
            pass

    for i in opened:
        if not i.closed:
            other = threading.Thread(target=call, args=(i,), daemon=True)
            other.start()
            other.join(10)
            if other.is_alive():
                found.append(f"{i!r}: another thread's call waits for good")
    return found


@pytest.mark.parametrize("case, kind, action", SWEEPS)
def test_an_interrupt_or_a_closing_handler_at_any_statement_leaves_nothing(case, kind, action):
    setup, call, _ = CASES[case]
    failures = []
    unraisable = []
    hook = sys.unraisablehook
    sys.unraisablehook = lambda u: unraisable.append(u.exc_type)
    k = 0
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            while True:
                k += 1
                opened = setup()
                # (The handler finds the Instrument as a program's does;
                # nothing here keeps one that the call drops.)
                sweep = Sweep(kind, k, _interrupt if action == "raise" else lambda: opened[0].close())
                unraisable.clear()
                came = made = None
                try:
                    made = sweep.run(lambda: call(opened))
                    if isinstance(made, veltosdk.Instrument):
                        opened.append(made)
                except BaseException as e:  # noqa: B902 (what came out is the finding)
                    # (Kept as text: the exception's frames, which hold what
                    # the call took, go as a program's handler lets them go.)
                    came = (type(e), str(e), "".join(traceback.format_exception(e)[-3:]))
                    del e
                gc.collect(0)  # (a collection: what a program's next allocations run)
                at = f"{action} at {kind} {k} ({sweep.where})"
                came_out = [came] if came is not None else []
                for raised, text, where in came_out + [(u, "", "(ignored)") for u in unraisable]:
                    if action == "raise" and raised is KeyboardInterrupt:
                        continue
                    if action == "close" and raised is veltosdk.VeltoConnectionError and "is closed" in text:
                        continue
                    failures.append(f"{at}: {raised.__name__} came out: {where}")
                if action == "close" and sweep.where is not None and not opened[0].closed:
                    failures.append(f"{at}: the handler's close left the Instrument open")
                failures += [f"{at}: {f}" for f in left_behind(opened)]
                if case == "close" and sweep.where is not None:
                    # A close cut short: closed only once the connection is
                    # gone, and a second close() finishes it.
                    first = opened[0]
                    if first.closed and first._conn.id in connected().values():
                        failures.append(f"{at}: closed, with its connection open")
                    first.close()
                    if first._conn.id in connected().values():
                        failures.append(f"{at}: a second close() left the connection open")
                # Closed from another thread, whose close waits for the calls
                # still counted in flight: none is, once the call has ended.
                closer = threading.Thread(target=lambda: [i.close() for i in opened], daemon=True)
                closer.start()
                closer.join(10)
                if closer.is_alive():
                    failures.append(f"{at}: another thread's close waits for a call that ended")
                    break
                del opened, made
                fresh = veltosdk.connect("Halvo_1", offline=True)
                if fresh.number != 0 or len(connected()) != 1:
                    failures.append(f"{at}: a fresh connect got number {fresh.number} beside "
                                    f"{len(connected()) - 1} other connections")
                fresh.close()
                for n in connected():  # (so that the next k starts anew)
                    capi.VeltoSDK_Disconnect(n)
                if sweep.where is None:
                    break
    finally:
        sys.unraisablehook = hook
    assert k > 3, f"{case}: {k - 1} {kind} events"
    points = {f.split(" (", 1)[0] for f in failures}
    assert not failures, f"{case}: at {len(points)} of {k - 1} points:\n" + "\n".join(failures[:20])
