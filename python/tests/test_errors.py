"""Errors: return codes as exceptions, warnings, and the arguments refused
before any C call."""
import ctypes
import pickle
import sys
import time
import warnings

import numpy as np
import pytest

import veltosdk
from veltosdk import capi


@pytest.fixture
def c_calls(monkeypatch):
    """The names of the C functions the package calls while the test runs,
    but for the hold of the instrument around a method and the check of its
    connection (they reach no instrument)."""
    calls = []
    bookkeeping = {"VeltoSDK_LockInstrument", "VeltoSDK_UnlockInstrument", "VeltoSDK_GetConnectionId",
                   "VeltoSDK_GetReplacingConnect"}

    def recording(name, function):
        if name in bookkeeping:
            return function

        def call(*args):
            calls.append(name)
            return function(*args)
        return call

    for module in [m for n, m in sys.modules.items() if n == "veltosdk" or n.startswith("veltosdk.")]:
        for attr, value in list(vars(module).items()):
            if isinstance(value, ctypes._CFuncPtr):
                monkeypatch.setattr(module, attr, recording(value.__name__, value))
    return calls


@pytest.mark.parametrize("port", ["Nomodel_1", "halvo_1", "Halvo1x_2"])
def test_an_unknown_model_is_no_device(port):
    with pytest.raises(veltosdk.NoDeviceError) as e:
        veltosdk.connect(port, offline=True)
    err = e.value
    assert (err.code, err.name, err.function) == (10, "VELTO_RET_NO_DEVICE", "VeltoSDK_Connect")
    assert isinstance(err, veltosdk.VeltoError) and isinstance(err, ConnectionError)
    assert repr(port) in str(err)


CLOSED_CALLS = {
    "number": lambda i: i.number,
    "warning": lambda i: i.warning,
    "calibrate": lambda i: i.calibrate(),
    "measure": lambda i: i.measure(),
    "finder_image": lambda i: i.finder_image(),
    "targets": lambda i: i.targets(),
    "read_target": lambda i: i.read_target(1),
    "delete_target": lambda i: i.delete_target(1),
}


def test_calls_after_close_are_connection_errors(c_calls):
    instrument = veltosdk.connect("Halvo_1", offline=True)
    no = instrument.number
    instrument.close()
    instrument.close()  # a second close is harmless
    assert instrument.closed and "closed" in repr(instrument)
    assert capi.VeltoSDK_GetWarning(no, ctypes.c_int()) == capi.VELTO_RET_CONNECTION_ERROR  # disconnected
    del c_calls[:]
    for what, call in CLOSED_CALLS.items():
        with pytest.raises(veltosdk.VeltoConnectionError) as e:
            call(instrument)
        assert e.value.code == 100 and isinstance(e.value, ConnectionError), what
    assert c_calls == []


def test_leaving_the_context_disconnects_and_a_replaced_connection_is_closed():
    with veltosdk.connect("Halvo_2", offline=True) as first:
        no = first.number
    assert first.closed
    assert capi.VeltoSDK_GetWarning(no, ctypes.c_int()) == capi.VELTO_RET_CONNECTION_ERROR
    # "Halvo" replaces a connected Halvo simulator and keeps its number,
    # also with a lower number free.
    for free_below in (False, True):
        below = veltosdk.connect("Nerro_1", offline=True)
        with veltosdk.connect("Halvo_2", offline=True) as old:
            old_no = old.number
            if free_below:
                below.close()
            with veltosdk.connect("Halvo", offline=True) as new:
                assert old.closed and not new.closed
                assert new.number == old_no
                with veltosdk.connect("Halvo_3", offline=True) as third:
                    old.close()  # must not disconnect what holds its number now
                    for i in (new, third):
                        i.calibrate()
                        assert 1 in i.measure().data_types
        below.close()


def test_a_data_type_the_model_lacks_is_a_value_error(halvo):
    m = halvo.measure()
    for call in (lambda: m.spectrum(7), lambda: m.color(data_type=2)):
        with pytest.raises(veltosdk.BadParamError) as e:
            call()
        assert e.value.code == 25 and isinstance(e.value, ValueError)
    with pytest.raises(ValueError, match="gloss"):
        m.color(data_type=0)
    # The same code from the library: a target number out of range.
    with pytest.raises(veltosdk.BadParamError) as e:
        halvo.delete_target(0)
    assert (e.value.code, e.value.function) == (25, "VeltoSDK_DeleteTargetData")


def test_a_function_the_model_lacks_is_not_supported(halvo):
    with pytest.raises(veltosdk.NotSupportedError) as e:
        halvo.finder_image()
    assert (e.value.code, e.value.name) == (30, "VELTO_RET_NOT_SUPPORTED")
    # (The image's own refusal, as in velto.hpp: the call the user made.)
    assert e.value.function == "VeltoSDK_GetFinderImage"


def wrong_arguments(instrument, m):
    """(call, exception) of arguments refused before any C call."""
    return [
        (lambda: veltosdk.connect(5, offline=True), TypeError),
        (lambda: veltosdk.connect("Halvo_1" * 5, offline=True), ValueError),  # over 31 characters
        (lambda: veltosdk.connect("Hälvo_1", offline=True), ValueError),
        (lambda: veltosdk.connect("", offline=True), ValueError),
        (lambda: instrument.measure(timeout="1"), TypeError),
        (lambda: instrument.measure(timeout=0), ValueError),
        (lambda: instrument.measure(timeout=float("nan")), ValueError),
        (lambda: instrument.measure(timeout=float("inf")), ValueError),
        (lambda: instrument.read_target("7"), TypeError),
        (lambda: instrument.delete_target(1.5), TypeError),
        (lambda: instrument.delete_target(2**32 + 1), ValueError),  # would be target 1 in 32 bits
        (lambda: instrument.save_target(7, "x", [1.0] * 39), TypeError),
        (lambda: instrument.save_target(7, 5, m), TypeError),
        (lambda: instrument.save_target(7, "x" * 64, m), ValueError),
        (lambda: m.spectrum("1"), TypeError),
        (lambda: m.spectrum(True), TypeError),
        (lambda: m.spectrum(2**32 + 1), ValueError),  # would be data type 1 in 32 bits
        (lambda: m.color(space="Luv"), ValueError),
        (lambda: m.color(observer=5), ValueError),
        (lambda: m.color(illuminant=3.5), TypeError),
        (lambda: m.color(illuminant="NONE"), ValueError),
        (lambda: veltosdk.color_difference("abc", m), TypeError),
        (lambda: veltosdk.color_difference([["a"] * 39], m), TypeError),
        (lambda: veltosdk.color_difference(np.ones((2, 2, 39)), m), ValueError),
        (lambda: veltosdk.color_difference(m, m, equation="dE2000x"), ValueError),
        (lambda: veltosdk.color_difference(np.ones(39), np.ones(31)), ValueError),
        (lambda: veltosdk.color_difference(np.ones(39), np.ones(39), start=365), ValueError),
        (lambda: veltosdk.color_difference(np.ones(39), np.ones(39), start=410), ValueError),  # past 780 nm
        (lambda: veltosdk.color_difference(np.ones((3, 39)), np.ones((2, 39))), ValueError),
        (lambda: veltosdk.color_difference(np.ones(39), np.ones(39), factors=[1.0]), ValueError),
    ]


def test_wrong_arguments_are_refused_before_any_c_call(halvo, c_calls):
    m = halvo.measure()
    before = halvo.targets()
    del c_calls[:]
    for i, (call, expected) in enumerate(wrong_arguments(halvo, m)):
        with pytest.raises(expected):
            call()
        assert c_calls == [], f"case {i} called {c_calls}"
    assert halvo.targets() == before and c_calls == ["VeltoSDK_GetSavedTargetList"]


def test_the_library_s_refusal_names_the_function_and_the_pair():
    standards = np.ones((3, 39)) * 50
    standards[1] = 0  # a standard of zeros has no colour difference
    with pytest.raises(veltosdk.VeltoError) as e:
        veltosdk.color_difference(np.ones((3, 39)) * 40, standards)
    assert (e.value.code, e.value.name) == (200, "VELTO_RET_ERROR")
    assert e.value.function == "VeltoSDK_CalculateEquation" and "pair 1" in str(e.value)


def test_errors_keep_their_fields_through_pickling():
    err = veltosdk.errors.error(210, "VeltoSDK_PollingMeasurement", "late")
    assert isinstance(err, veltosdk.VeltoTimeoutError) and isinstance(err, TimeoutError)
    copy = pickle.loads(pickle.dumps(err))
    assert (type(copy), copy.code, copy.name, copy.function, str(copy)) == (
        type(err), 210, "VELTO_RET_TIMEOUT", "VeltoSDK_PollingMeasurement", str(err))
    assert veltosdk.errors.error(117, "f").name == "VELTO_RET_BUSY"
    assert type(veltosdk.errors.error(117, "f")) is veltosdk.VeltoError


def test_a_pending_instrument_warning_is_issued_once_a_call_with_its_bits(halvo):
    assert capi.VeltoSDK_SetWarning(halvo.number, 0x2) == capi.VELTO_RET_WARNING
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        halvo.calibrate()  # four calls, each returning 1
        assert halvo.warning == 0x100000  # still pending
        m = halvo.measure()  # the simulated measurement clears it
    assert [type(w.message) for w in caught] == [veltosdk.InstrumentWarning] * 2
    calibrated, measured = (w.message for w in caught)
    assert (calibrated.bits, calibrated.function, calibrated.instrument) == (
        0x100000, "VeltoSDK_PerformZeroCalibration", halvo.number)
    assert (measured.bits, measured.function) == (0x100000, "VeltoSDK_PerformMeasurement")
    assert all(w.filename == __file__ for w in caught)  # they point at the caller's lines
    assert 1 in m.data_types
    assert halvo.warning == 0
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        halvo.measure()


def test_a_measurement_that_does_not_end_times_out_and_is_cancelled(halvo, c_calls, monkeypatch):
    # The simulator ends every measurement at the first poll: here the polls
    # report it running.
    poll = veltosdk.instrument._poll

    def running(no, status):
        ret = poll(no, status)
        status.value = capi.VELTO_MEASUREMENT_RUNNING
        return ret

    monkeypatch.setattr(veltosdk.instrument, "_poll", running)
    start = time.monotonic()
    with pytest.raises(veltosdk.VeltoTimeoutError) as e:
        halvo.measure(timeout=0.2)
    elapsed = time.monotonic() - start
    assert (e.value.code, e.value.function) == (210, "VeltoSDK_PollingMeasurement")
    assert isinstance(e.value, TimeoutError) and "0.2 s" in str(e.value)
    assert 0.2 <= elapsed < 30
    assert c_calls[-1] == "VeltoSDK_CancelMeasurement" and "VeltoSDK_LoadLatestData" not in c_calls


@pytest.mark.parametrize("port, call, non_finite", [
    ("Halvo_1", lambda no, v: capi.VeltoSDK_SetAutoTarget(no, 1, ctypes.c_float(v)), capi.VELTO_RET_BAD_PARAM),
    ("Lodrix_1", lambda no, v: capi.VeltoSDK_SetGlossCalibrationData(no, 0, 1, v), capi.VELTO_RET_BAD_PARAM),
    ("Halvo_1", lambda no, v: capi.VeltoSDK_SetProfileForUvAdjust(no, (ctypes.c_double * 39)(*([1.0] * 38 + [v]))),
     capi.VELTO_RET_BAD_PARAM),
    # (the calibration data too: the values the model reads are checked as any input array's)
    ("Wexo_1", lambda no, v: capi.VeltoSDK_SetUserCalibrationData(
        no, 1, b"CAL", (ctypes.c_double * 39)(*([50.0] * 30 + [v] + [50.0] * 8))),
     capi.VELTO_RET_BAD_PARAM),
    # (a model of 31 values never reads the last eight: 30 whatever they hold)
    ("Wexo_1", lambda no, v: capi.VeltoSDK_SetProfileForUvAdjust(no, (ctypes.c_double * 39)(*([1.0] * 38 + [v]))),
     capi.VELTO_RET_NOT_SUPPORTED),
], ids=["a float", "a double", "an array element", "the user calibration data", "an element not read"])
def test_a_function_a_model_lacks_gives_a_non_finite_argument_25_before_30(port, call, non_finite):
    """The header: a function the model does not offer returns 30 whatever
    its arguments, but a floating-point scalar or input array value (one the
    model reads) that is not finite gets 25 first (the finite-input check
    runs before the model is asked)."""
    with veltosdk.connect(port, offline=True) as instrument:
        assert call(instrument.number, 1.0) == capi.VELTO_RET_NOT_SUPPORTED
        for value in (float("nan"), float("inf"), float("-inf")):
            assert call(instrument.number, value) == non_finite, value


@pytest.mark.parametrize("port, reads_first, sends_nothing", [
    ("Quibra_2", (450,), (150, 0, 999)),
    ("Rilko_2", (450, 150), (0, -1, 999)),
    ("Ulvex", (450, 150), (0, -100, 999)),
    ("Pavor_2", (), (450, 150)),
    ("Halvo_1", (), (450, 150)),
], ids=["Quibra", "Rilko", "Ulvex", "Pavor", "Halvo"])
def test_set_metrics_reads_the_counters_first_for_the_ids_the_header_lists(port, reads_first, sends_nothing):
    """The header's read-first list: VeltoSDK_SetMetrics reads the counter
    group first on Rilko, Ulvex and Vardix for ids 101 to 500 and on
    Quibra for 401 to 500, so an id none of them holds meets a failing
    exchange there (210 injected); elsewhere (an id below 1 too) it is
    refused with 25 before anything is sent."""
    with veltosdk.connect(port, offline=True) as instrument:
        no = instrument.number
        for metric, code in [(i, capi.VELTO_RET_TIMEOUT) for i in reads_first] + \
                            [(i, capi.VELTO_RET_BAD_PARAM) for i in sends_nothing]:
            # The worker thread of Rilko and Quibra exchanges every 0.1 s and
            # may take the injected code first (the header says so): then
            # the read-first call, its exchange answered, refuses the id
            # with 25, and the code is injected again.  A model that sends
            # nothing first gives 25 every time.
            for _ in range(20):
                assert capi.VeltoSDK_SetErrorCode(no, -9986) == 0
                ret = capi.VeltoSDK_SetMetrics(no, metric, 5)
                if ret != capi.VELTO_RET_BAD_PARAM or code == capi.VELTO_RET_BAD_PARAM:
                    break
            assert ret == code, metric
            assert capi.VeltoSDK_SetErrorCode(no, 0) == 0
            assert capi.VeltoSDK_SetMetrics(no, metric, 5) == capi.VELTO_RET_BAD_PARAM, metric


@pytest.mark.parametrize("port, words, other", [
    ("COM3", {100: "the link to the instrument failed (its serial line broke",
              10: "the instrument's link is closed (its serial line failed"}, "TCP"),
    ("IP192.168.1.20", {100: "the link to the instrument failed (its TCP connection closed",
                        10: "the instrument's link is closed (its TCP connection closed"}, "serial"),
], ids=["a serial line", "TCP"])
def test_a_lost_links_words_fit_the_kind_of_its_link(port, words, other):
    """A connected instrument's call whose link failed (100) or is closed
    (10) says so in the words of its link's kind (the header's "TCP hint:"
    and "serial hint:", tables.LINK_HINTS), never the other kind's; a
    simulated instrument's, or an error with a cause of its own, keeps its
    words.  (The TCP case end to end: test_silent_instrument.py; the serial
    one: the C++ SilentInstrumentThreads test on a pseudo-terminal.)"""
    from veltosdk._holds import _Connection
    conn = _Connection(0, port, False, 1)
    for code, start in words.items():
        e = veltosdk.errors.error(code, "VeltoSDK_GetCalibrationStatus")
        lost = conn.lost(e)
        assert (lost.code, lost.function, type(lost)) == (code, e.function, type(e))
        assert lost.detail.startswith(start) and other not in lost.detail, lost.detail
        assert _Connection(0, "Halvo_1", True, 1).lost(e) is None
        assert conn.lost(veltosdk.errors.error(code, e.function, "a cause of its own")) is None
