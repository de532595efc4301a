"""Closes and connects while another thread holds an instrument (through the
C function, as a program keeping several of its calls together does): a
close of the held instrument (close(), the finalizer of a dropped one) or a
connect that replaces it waits for the hold, but takes no process-wide lock
meanwhile.  So the holder itself may connect and close other instruments
(no deadlock: faulthandler ends the run with every thread's stack
instead), and another thread's connect and close of a different instrument
never wait for the hold."""
import ctypes
import faulthandler
import gc
import os
import sys
import threading
import time

import pytest

import veltosdk
from veltosdk import capi

WATCHDOG = 30  # seconds before a case that has not ended ends the run
HOLD = 2.0  # seconds


class HeldInstrument:
    """A simulated Halvo_1 that the test's thread holds, and a second thread
    that closes, drops or replaces it meanwhile (its action waits for the
    hold)."""

    def __init__(self, waiter):
        self.waiter = waiter
        self.instrument = veltosdk.connect("Halvo_1", offline=True)
        self.number = self.instrument.number
        self.id = ctypes.c_int32(0)
        assert capi.VeltoSDK_LockInstrument(self.number, self.id) == 0
        self.held_since = time.monotonic()
        self.replacing = None
        self.failures = []
        started = threading.Event()
        self.thread = threading.Thread(target=self._act, args=(started,))
        self.thread.start()
        assert started.wait(WATCHDOG)
        # (The action reaches its wait for the hold; the assertions do not
        # depend on it having done so.)
        time.sleep(0.2)

    def _act(self, started):
        started.set()
        try:
            if self.waiter == "close":
                self.instrument.close()
            elif self.waiter == "drop":
                self.instrument._finalizer()  # as the collector calls it
            else:
                self.replacing = veltosdk.connect("Halvo", offline=True)
        except BaseException as e:  # reported by the test's thread
            self.failures.append(e)

    def unlock(self, hold=0.0):
        """Ends the hold once it has lasted ``hold`` s; the action then ends."""
        time.sleep(max(0.0, self.held_since + hold - time.monotonic()))
        assert self.thread.is_alive(), "the action on the held instrument did not wait for the hold"
        assert capi.VeltoSDK_UnlockInstrument(self.number) == 0
        self.thread.join()
        assert not self.failures, self.failures
        cid = ctypes.c_int32(0)
        if self.waiter == "replacing":
            assert self.replacing.number == self.number and self.instrument.closed
            assert capi.VeltoSDK_GetConnectionId(self.number, cid) == 0 and cid.value != self.id.value
            self.replacing.close()
        else:
            assert capi.VeltoSDK_GetConnectionId(self.number, cid) == capi.VELTO_RET_CONNECTION_ERROR
        self.instrument.close()


@pytest.fixture
def watchdog(capfd):
    """Ends the run, with every thread's stack, when the test has not ended
    within WATCHDOG s."""
    done = threading.Event()

    def watch():
        if not done.wait(WATCHDOG):
            with capfd.disabled():
                print(f"\ndeadlock: the test has not ended within {WATCHDOG} s", file=sys.stderr, flush=True)
                faulthandler.dump_traceback()
                os._exit(1)

    thread = threading.Thread(target=watch, daemon=True)
    thread.start()
    yield
    done.set()
    thread.join()


WAITERS = ("close", "drop", "replacing")


@pytest.mark.filterwarnings("ignore::veltosdk.SimulatedNameWarning")  # the bare product name
@pytest.mark.parametrize("waiter", WAITERS)
def test_the_holder_connects_and_closes_another_instrument_while_its_close_waits(waiter, watchdog):
    held = HeldInstrument(waiter)
    with veltosdk.connect("Nerro_3", offline=True) as other:
        assert not other.closed
    held.unlock()


@pytest.mark.filterwarnings("ignore::veltosdk.SimulatedNameWarning")
@pytest.mark.parametrize("waiter", WAITERS)
def test_another_instruments_connect_and_close_do_not_wait_for_the_hold(waiter, watchdog, capfd):
    held = HeldInstrument(waiter)
    took = []

    def station():
        start = time.monotonic()
        with veltosdk.connect("Nerro_3", offline=True):
            pass
        took.append(time.monotonic() - start)

    thread = threading.Thread(target=station)
    thread.start()
    held.unlock(HOLD)
    thread.join()
    with capfd.disabled():
        print(f"\nanother instrument's connect and close took {took[0] * 1000:.0f} ms behind a 2-s hold")
    assert took[0] < 0.5
    gc.collect()


def _queue_behind_a_hold(instrument, *calls):
    """Runs each call in a thread of its own, in turn, while this thread
    holds the instrument (each reaches its wait for the hold, in the library's
    queue in that order), then unlocks; the results or errors, in order."""
    number = instrument.number
    assert capi.VeltoSDK_LockInstrument(number, None) == 0
    results = [None] * len(calls)

    def run(i, call):
        try:
            results[i] = call()
        except BaseException as e:  # reported by the test's thread
            results[i] = e

    threads = []
    for i, call in enumerate(calls):
        threads.append(threading.Thread(target=run, args=(i, call)))
        threads[-1].start()
        time.sleep(0.2)  # (the call reaches its wait; the assertions do not depend on it)
    assert capi.VeltoSDK_UnlockInstrument(number) == 0
    for thread in threads:
        thread.join()
    return results


def test_a_close_during_another_threads_measure_keeps_the_latest_readings_data(watchdog):
    """The latest Measurement keeps every data type (SCE too), whichever of
    the queued measure() and the close() has the instrument first."""
    nerro = veltosdk.connect("Nerro_3", offline=True)
    nerro.specular = capi.VELTO_SPECULAR_SCI_SCE
    nerro.calibrate()
    latest = nerro.measure()
    measured, closed = _queue_behind_a_hold(nerro, nerro.measure, nerro.close)
    assert closed is None and nerro.closed
    for m in (latest, measured):
        if isinstance(m, veltosdk.VeltoConnectionError):  # the queued measure() met the close
            assert "closed" in str(m)
            continue
        assert {1, 2} <= set(m.data_types), m.data_types
        assert m.spectrum(veltosdk.DataType.SCE).shape == (m.wavelengths.size,)


# (a call refused by the library, what it raises, the text that names why)
REFUSALS = (
    (lambda i, m: i.stored_targets().save(100000, "far", m), veltosdk.BadParamError, "stores targets"),
    (lambda i, m: i.measure(), veltosdk.NotCalibratedError, "calibrat"),
)


@pytest.mark.parametrize("call,raised,says", REFUSALS)
def test_a_refusal_during_a_close_is_the_refusals_own_error(call, raised, says, watchdog):
    halvo = veltosdk.connect("Halvo_1", offline=True)
    halvo.calibrate()
    m = halvo.measure()
    halvo.close()
    halvo = veltosdk.connect("Halvo_1", offline=True)  # not calibrated
    refused, closed = _queue_behind_a_hold(halvo, lambda: call(halvo, m), halvo.close)
    assert closed is None
    assert isinstance(refused, raised), refused
    assert says in str(refused)
