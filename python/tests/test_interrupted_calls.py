"""A KeyboardInterrupt raised as any C call of a method returns (Python
raises a Ctrl-C that came during a call once the call returns) leaves
nothing that no object owns: no connection that no open Instrument has, no
hold of the interrupted thread, no number taken.  One sweep: for every k,
the interrupt comes as the k-th C call of the method returns, through every
name the package calls the library's functions by (capi's and each
module's own)."""
import ctypes
import sys
import threading
import warnings

import pytest

import veltosdk
from veltosdk import capi

# The library's functions as the checks call them, never interrupted.
_connection_id = capi.VeltoSDK_GetConnectionId
_unlock = capi.VeltoSDK_UnlockInstrument


def _function_names():
    """(module, name, function) for every name in the package that is bound
    to one of the library's functions."""
    for module in [m for n, m in sys.modules.items() if n == "veltosdk" or n.startswith("veltosdk.")]:
        for name, value in list(vars(module).items()):
            if isinstance(value, ctypes._CFuncPtr):
                yield module, name, value


class Interrupter:
    """While active, raises KeyboardInterrupt as the at-th C call returns
    (the call has done its work)."""

    def __init__(self, at):
        self.at = at
        self.calls = 0

    def __enter__(self):
        self.bound = list(_function_names())
        for module, name, function in self.bound:
            setattr(module, name, self.wrap(function))
        return self

    def __exit__(self, *exc):
        for module, name, function in self.bound:
            setattr(module, name, function)

    def wrap(self, function):
        def call(*args):
            ret = function(*args)
            self.calls += 1
            if self.calls == self.at:
                raise KeyboardInterrupt
            return ret
        return call


def connected():
    """The ids of the connections at the numbers."""
    ids = {}
    for n in range(capi.VELTO_INSTRUMENTS):
        cid = ctypes.c_int32(0)
        if _connection_id(n, cid) == 0:
            ids[n] = cid.value
    return ids


def _call_refused_or_not(instrument):
    """A call of another thread's, which a close cut short refuses: only a
    wait is a fault there."""
    try:
        instrument.calibration_status()
    except veltosdk.VeltoError:
        pass


def left_behind(instruments):
    """What no object owns: a connection no open Instrument of the test has,
    a hold of this thread (its unlock succeeds), an open Instrument whose
    calls another thread cannot make."""
    owned = {i._conn.id for i in instruments if not i.closed}
    found = [f"number {n}: connection {cid}, which no Instrument owns" for n, cid in connected().items()
             if cid not in owned]
    found += [f"number {n}: a hold of this thread" for n in range(capi.VELTO_INSTRUMENTS) if _unlock(n) == 0]
    for i in instruments:
        if not i.closed:
            other = threading.Thread(target=_call_refused_or_not, args=(i,), daemon=True)
            other.start()
            other.join(10)
            if other.is_alive():
                found.append(f"{i!r}: another thread's call waits for a hold")
    return found


def _open(port, measured=False):
    instrument = veltosdk.connect(port, offline=True)
    instrument.calibrate()
    if measured:
        # (Its latest reading has types left to copy: close() copies them.)
        instrument.keep = instrument.measure()
    return instrument


def _hold(instrument):
    with instrument.hold():
        instrument.calibration_status()


# What each case opens first, and the method it interrupts (given what was
# opened; a new Instrument it returns joins them).
CASES = {
    "connect": (lambda: [], lambda _: veltosdk.connect("Halvo_1", offline=True)),
    "connect with its output mode": (lambda: [], lambda _: veltosdk.connect("Nerro_3", offline=True,
                                                                              output="fixed")),
    "connect replacing another": (lambda: [_open("Halvo_1")], lambda _: veltosdk.connect("Halvo", offline=True)),
    "measure": (lambda: [_open("Halvo_1")], lambda opened: opened[0].measure()),
    "hold": (lambda: [_open("Halvo_1")], lambda opened: _hold(opened[0])),
    "close": (lambda: [_open("Nerro_3", measured=True)], lambda opened: opened[0].close()),
}


@pytest.mark.parametrize("case", CASES)
def test_an_interrupt_at_any_call_leaves_nothing_that_no_object_owns(case):
    setup, method = CASES[case]
    failures = []
    k = 0
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        while True:
            k += 1
            opened = setup()
            interrupted = False
            with Interrupter(k) as interrupter:
                try:
                    made = method(opened)
                except KeyboardInterrupt:
                    interrupted = True
                else:
                    if isinstance(made, veltosdk.Instrument):
                        opened.append(made)
            failures += [f"interrupt at call {k}: {f}" for f in left_behind(opened)]
            # Closed from another thread, whose close waits for the calls
            # still counted in flight: none is, once the method has ended.
            closer = threading.Thread(target=lambda: [i.close() for i in opened], daemon=True)
            closer.start()
            closer.join(10)
            if closer.is_alive():
                failures.append(f"interrupt at call {k}: another thread's close waits for a call that ended")
                break
            left = connected()
            failures += [f"interrupt at call {k}, all closed: number {n} holds connection {cid}"
                         for n, cid in left.items()]
            for n in left:  # (so that the next case starts anew)
                capi.VeltoSDK_Disconnect(n)
            if not interrupted:
                assert interrupter.calls == k - 1
                break
    assert k > 2, f"{case}: the method made {k - 1} C calls"
    assert not failures, "\n".join(failures)
