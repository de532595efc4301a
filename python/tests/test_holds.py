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
from veltosdk import _holds as holds_module

WATCHDOG = 30  # seconds before a case that has not ended ends the run
HOLD = 2.0  # seconds
ATTEMPTS = 5  # runs of a case whose threads a loaded machine let come in another order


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
    # The hold lasts until the station has ended (or, should its connect
    # wait for the hold, until the deadline): it ends while held, however
    # slow a loaded machine makes it.
    thread.join(WATCHDOG / 2)
    ended_while_held = not thread.is_alive()
    held.unlock(HOLD)
    thread.join()
    with capfd.disabled():
        print(f"\nanother instrument's connect and close took {took[0] * 1000:.0f} ms behind a hold")
    assert ended_while_held, f"another instrument's connect and close waited for the hold ({took[0]:.1f} s)"
    gc.collect()


def _queue_behind_a_hold(instrument, *calls):
    """Runs each call in a thread of its own, in turn, while this thread
    holds the instrument (each is meant to reach its wait for the hold, in
    the library's queue in that order), then unlocks; the results or errors,
    in order, and whether each call but the last had the instrument before
    the next: its first VeltoSDK_LockInstrument answered 0 (a call that a
    close overtook meets the instrument closed, or is answered 100)."""
    number = instrument.number
    answers = {}  # by thread: the code of its first VeltoSDK_LockInstrument
    lock = holds_module._lock

    def answered(no, cid):
        ret = lock(no, cid)
        answers.setdefault(threading.get_ident(), ret)
        return ret

    assert capi.VeltoSDK_LockInstrument(number, None) == 0
    results = [None] * len(calls)

    def run(i, call):
        try:
            results[i] = call()
        except BaseException as e:  # reported by the test's thread
            results[i] = e

    threads = []
    holds_module._lock = answered
    try:
        for i, call in enumerate(calls):
            threads.append(threading.Thread(target=run, args=(i, call)))
            threads[-1].start()
            time.sleep(0.2)  # (the call reaches its wait; whether it did is read from its answer)
        assert capi.VeltoSDK_UnlockInstrument(number) == 0
        for thread in threads:
            thread.join()
    finally:
        holds_module._lock = lock
    in_order = all(answers.get(thread.ident) == 0 for thread in threads[:-1])
    return results, in_order


def test_a_close_during_another_threads_measure_keeps_the_latest_readings_data(watchdog):
    """The latest Measurement keeps every data type (SCE too), whichever of
    the queued measure() and the close() has the instrument first."""
    nerro = veltosdk.connect("Nerro_3", offline=True)
    nerro.specular = capi.VELTO_SPECULAR_SCI_SCE
    nerro.calibrate()
    latest = nerro.measure()
    (measured, closed), _ = _queue_behind_a_hold(nerro, nerro.measure, nerro.close)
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
    # The refusal must have the instrument before the close: a loaded
    # machine may let the close overtake it (the refusal then meets the
    # instrument closed), and the case is run again.
    for _ in range(ATTEMPTS):
        halvo = veltosdk.connect("Halvo_1", offline=True)  # not calibrated
        (refused, closed), in_order = _queue_behind_a_hold(halvo, lambda h=halvo: call(h, m), halvo.close)
        assert closed is None
        if in_order:
            break
        assert isinstance(refused, veltosdk.VeltoConnectionError) and "closed" in str(refused), refused
    assert in_order, f"the close overtook the refusal in each of {ATTEMPTS} runs"
    assert isinstance(refused, raised), refused
    assert says in str(refused)


@pytest.mark.filterwarnings("ignore::veltosdk.SimulatedNameWarning")
def test_a_holder_connecting_its_own_port_gets_a_working_instrument(watchdog):
    """The new Instrument's calls reach its connection, not the held one; the
    held one reaches nothing and names the connect that replaced it; once
    both are closed no connection is left."""
    held_one = veltosdk.connect("Halvo_1", offline=True)
    with held_one.hold():
        again = veltosdk.connect("Halvo", offline=True)
        assert again.info.product == "Halvo"
        again.calibrate()
        assert again.measure() is not None
        with pytest.raises(veltosdk.VeltoConnectionError, match="was replaced by a connect of 'Halvo'"):
            held_one.calibrate()
        again.close()
    held_one.close()
    cid = ctypes.c_int32(0)
    assert [n for n in range(capi.VELTO_INSTRUMENTS) if capi.VeltoSDK_GetConnectionId(n, cid) == 0] == []
