"""An Instrument owns its connection through a finalizer: one dropped without
close() is disconnected when it is collected or at exit, its latest reading
stays whole, and a connection that replaced it or took its number is left
alone."""
import ctypes
import gc
import os
import pickle
import subprocess
import sys
import threading
import warnings

import pytest

import veltosdk
from conftest import ROOT
from veltosdk import capi, instrument as instrument_module


def connected(no):
    return capi.VeltoSDK_GetWarning(no, ctypes.c_int()) != capi.VELTO_RET_CONNECTION_ERROR


def a_reading(port):
    """A reading of an Instrument that is dropped at once: only the finalizer
    can close its connection."""
    instrument = veltosdk.connect(port, offline=True)
    instrument.calibrate()
    return instrument.number, instrument.measure()


def test_no_del_method_but_a_finalizer_that_runs_at_exit_too():
    assert "__del__" not in vars(veltosdk.Instrument)
    with veltosdk.connect("Halvo_1", offline=True) as instrument:
        assert instrument._finalizer.alive and instrument._finalizer.atexit
    assert not instrument._finalizer.alive  # close() detached it


def test_a_dropped_instrument_is_disconnected_and_its_reading_stays_whole():
    for port, types in (("Halvo_1", (0, 1)), ("Wexo_1", tuple(range(18)))):
        no, m = a_reading(port)
        assert not connected(no)  # collected as its last reference went
        assert m.data_types == types  # the types not copied yet were copied first
        assert all(m.spectrum(t).shape == (m.wavelengths.size,) for t in types if t)


def test_a_dropped_instrument_in_a_cycle_is_disconnected_by_the_collector():
    instrument = veltosdk.connect("Nerro_1", offline=True)
    no = instrument.number
    instrument.cycle = instrument  # only the cyclic collector frees it
    del instrument
    assert connected(no)
    gc.collect()
    assert not connected(no)


def test_a_finalizer_never_closes_what_replaced_its_connection():
    old = veltosdk.connect("Halvo_2", offline=True)
    old_no = old.number
    with veltosdk.connect("Halvo", offline=True) as new:  # replaces the old connection
        assert old.closed and new.number == old_no
        del old
        gc.collect()
        assert connected(new.number)
        new.calibrate()
        assert new.measure().spectrum().shape == (39,)


def test_a_finalizer_closes_at_once_while_other_threads_connect():
    """The finalizer may run in any thread at any time: no lock of the
    package is taken around a connect, so it closes the connection at once,
    also while another thread connects and closes again and again."""
    stop = threading.Event()

    def connecting():
        while not stop.is_set():
            veltosdk.connect("Nerro_1", offline=True).close()

    thread = threading.Thread(target=connecting)
    thread.start()
    try:
        for _ in range(20):
            instrument = veltosdk.connect("Halvo_1", offline=True)
            no, conn = instrument.number, instrument._conn
            instrument._finalizer()  # as the collector would call it
            assert conn.no is None
            now = ctypes.c_int32(0)
            capi.VeltoSDK_GetConnectionId(no, now)
            assert now.value != conn.id
    finally:
        stop.set()
        thread.join()


def test_an_instrument_left_open_is_disconnected_at_exit(tmp_path):
    """The finalizer runs at interpreter exit: the library's log shows the
    disconnect of an instrument never closed."""
    logs = tmp_path / "logs"
    logs.mkdir()
    env = {k: v for k, v in os.environ.items() if not k.startswith("VeltoSDK_")}
    env.update(PYTHONPATH=str(ROOT / "python"), VeltoSDK_LOG=str(logs), VeltoSDK_LOGLEVEL="DEBUG",
               VELTOSDK_LIBRARY=os.environ["VELTOSDK_LIBRARY"])
    script = ("import veltosdk\n"
              "kept = veltosdk.connect('Halvo_1', offline=True)\n"
              "kept.calibrate(); reading = kept.measure()\n")
    subprocess.run([sys.executable, "-c", script], check=True, env=env, cwd=tmp_path)
    text = "".join(f.read_text() for f in logs.iterdir())
    assert "[VeltoSDK_PerformMeasurement]" in text and "[VeltoSDK_DisconnectConnection]" in text


def test_a_replaced_instruments_error_names_the_replacing_connect_first():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        old = veltosdk.connect("Halvo_1", offline=True)
        with veltosdk.connect("Halvo", offline=True):
            with pytest.raises(veltosdk.VeltoConnectionError) as caught:
                old.calibration_status()
    text = str(caught.value)
    assert text.startswith("VeltoSDK_GetCalibrationStatus: Halvo_1 was replaced by a connect of 'Halvo'"), text
    assert "(VELTO_RET_CONNECTION_ERROR, 100: " in text
    assert pickle.loads(pickle.dumps(caught.value)).args == caught.value.args


@pytest.mark.parametrize("cut_at", ["_watch_collections", "_end_dropped"])
def test_a_finalizer_cut_short_leaves_its_connection_to_the_next_connect_or_collection(cut_at, monkeypatch):
    """docs/python.md: a finalizer cut short (Python prints the interrupt)
    leaves its connection to the package's next connect(), close() or
    finalizer, or to the next garbage collection once the finalizer had
    begun; the collector runs none of the package's code otherwise (an
    interrupt at a callback's first statement could only be printed)."""
    gc.collect()  # (what earlier tests left: its finalizers would end the connection too)
    assert instrument_module._after_collection not in gc.callbacks
    real = getattr(instrument_module, cut_at)
    printed = []

    def cut(*args):
        monkeypatch.setattr(instrument_module, cut_at, real)
        # (Cut after the watch began, or at it.)
        assert (instrument_module._after_collection in gc.callbacks) == (cut_at == "_end_dropped")
        raise KeyboardInterrupt

    monkeypatch.setattr(instrument_module, cut_at, cut)
    monkeypatch.setattr(sys, "unraisablehook", lambda u: printed.append(u.exc_type))
    no, _ = a_reading("Halvo_1")  # (dropped: its finalizer runs, cut short)
    assert printed == [KeyboardInterrupt] and connected(no)
    gc.collect()
    if cut_at == "_end_dropped":
        # The finalizer had begun: the collection ended the connection.
        assert not connected(no)
    else:
        assert connected(no)
        with veltosdk.connect("Halvo_1", offline=True) as fresh:
            assert fresh.number == no and not connected(no + 1)
    # Nothing left to end: the collector's callback is gone with the next
    # connect or close.
    veltosdk.connect("Halvo_1", offline=True).close()
    assert instrument_module._after_collection not in gc.callbacks
