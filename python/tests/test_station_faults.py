"""A station's reconnect path on a simulated network fault, the Python
members the docs name for it (simulator().fail_next, calibration_status(),
hold()), and the names every public enum prints."""
import ctypes
import enum
import threading

import pytest

import veltosdk
from veltosdk import capi

# (injected internal code, what the call that meets it raises, its code)
LOST_LINK = [(-9986, veltosdk.VeltoTimeoutError, 210), (-9989, veltosdk.VeltoConnectionError, 100),
             (-9990, veltosdk.NoDeviceError, 10)]
RECONNECT_ON = (veltosdk.VeltoTimeoutError, veltosdk.VeltoConnectionError, veltosdk.NoDeviceError)


class Station:
    """The loop docs/connecting.md shows: measure; after a lost link close
    the Instrument and connect again."""

    def __init__(self):
        self.reconnects = 0
        self.connect()

    def connect(self):
        self.instrument = veltosdk.connect("Halvo_1", offline=True)
        self.instrument.calibrate()

    def read(self):
        try:
            return self.instrument.measure()
        except RECONNECT_ON:
            self.instrument.close()
            self.connect()
            self.reconnects += 1
            return self.instrument.measure()


@pytest.mark.parametrize("injected,raised,code", LOST_LINK)
def test_the_station_s_reconnect_path_runs_on_each_lost_link_code(injected, raised, code):
    station = Station()
    try:
        station.read()
        station.instrument.simulator().fail_next(injected)
        with pytest.raises(raised) as e:
            station.instrument.measure()
        assert e.value.code == code
        assert not station.instrument.closed, "the number stays connected"
        station.instrument.simulator().fail_next(injected)
        m = station.read()
        assert station.reconnects == 1 and m.spectrum().size
    finally:
        station.instrument.close()


def test_the_message_of_a_closed_link_names_it():
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        halvo.simulator().fail_next(-9990)
        with pytest.raises(veltosdk.NoDeviceError, match="connection closed by peer"):
            halvo.calibrate()


def test_the_simulator_view_reads_and_writes_the_map_and_the_warning():
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        sim = halvo.simulator()
        assert sim.get("INI_0_ProductName") == "Halvo" == sim.map()["INI_0_ProductName"]
        sim.set("INI_0_SerialNo", "4242")
        assert halvo.simulator().get("INI_0_SerialNo") == "4242"
        assert sim.get("no such key") is None
        with pytest.raises(ValueError):
            sim.set("x" * 200, "1")
        sim.set_warning(0x2)
        assert halvo.warning != 0
        sim.set_warning(0)
        assert halvo.warning == 0
        sim.fail_next(-9974)
        with pytest.raises(veltosdk.NotCalibratedError):
            halvo.calibration_status()
    with pytest.raises(veltosdk.VeltoConnectionError, match="is closed"):
        sim.fail_next(0)


def test_calibration_status_says_what_calibrate_runs():
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        assert halvo.calibration_status() is veltosdk.CalibrationStatus.WHITE_MISSING
        halvo.calibrate()
        assert halvo.calibration_status() is veltosdk.CalibrationStatus.CALIBRATED


def test_a_hold_keeps_other_threads_calls_out_of_its_block():
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        order = []
        started = threading.Event()

        def other():
            started.set()
            halvo.calibration_status()
            order.append("other")

        with halvo.hold() as held:
            assert held is halvo
            thread = threading.Thread(target=other)
            thread.start()
            started.wait(5)
            halvo.calibrate()  # the thread's own calls nest in its hold
            thread.join(0.3)
            assert thread.is_alive(), "another thread's call ran inside the hold"
            order.append("block")
        thread.join(5)
        assert order == ["block", "other"]
    with pytest.raises(veltosdk.VeltoConnectionError, match="is closed"):
        with halvo.hold():
            pass


PUBLIC_ENUMS = sorted({member for member in vars(veltosdk).values()
                       if isinstance(member, type) and issubclass(member, enum.Enum)}, key=lambda e: e.__name__)


@pytest.mark.parametrize("kind", PUBLIC_ENUMS, ids=lambda e: e.__name__)
def test_every_public_enum_names_its_members(kind):
    assert len(kind) > 0
    for member in kind:
        assert member.name and kind[member.name] is member
        assert member.name in repr(member)
        if issubclass(kind, enum.IntFlag):
            assert member.name in str(member)  # WarningBits: what each bit means, by name


def test_the_public_enums_are_the_header_s():
    assert {e.__name__ for e in PUBLIC_ENUMS} >= {"CalibrationStatus", "DataType", "Illuminant", "ReturnCode",
                                                  "WarningBits"}


class SharedStation(Station):
    """A station configured with a port another station uses too: the bare
    product name, which offline names the one open simulator of the product
    as a TCP address names its instrument."""

    def connect(self):
        self.instrument = veltosdk.connect("Halvo", offline=True)
        self.instrument.calibrate()
        cid = ctypes.c_int32()
        assert capi.VeltoSDK_GetConnectionId(self.instrument.number, ctypes.byref(cid)) == 0
        self.connection_id = cid.value


@pytest.mark.filterwarnings("ignore:'Halvo' is read as the simulated model")
def test_two_stations_with_one_instrument_take_it_from_each_other_in_turn():
    """docs/connecting.md: each station's connect replaces the other's
    connection, whose next reading meets the replacement and reconnects,
    replacing the first in its turn; VeltoSDK_GetReplacingConnect tells the
    replaced station which connect took its instrument."""
    first = SharedStation()
    second = SharedStation()
    try:
        for turn in range(4):
            station, other = (first, second) if turn % 2 == 0 else (second, first)
            replaced = station.connection_id
            port = capi.VeltoPortInfo()
            assert capi.VeltoSDK_GetReplacingConnect(replaced, ctypes.byref(port)) == 0, f"turn {turn}"
            assert port.port_name == b"Halvo"
            assert capi.VeltoSDK_GetReplacingConnect(other.connection_id, ctypes.byref(port)) == capi.VELTO_RET_NO_DATA
            before = station.reconnects
            assert station.read().spectrum().size
            assert station.reconnects == before + 1, f"turn {turn}: the station did not reconnect"
            assert station.connection_id != replaced
    finally:
        first.instrument.close()
        second.instrument.close()


def after_injecting(no, code, call, untouched, tries=20):
    """``call()``'s result after the simulated instrument's next exchange
    was made to fail with ``code``.  The worker thread of Rilko and Quibra
    exchanges every 0.1 s and may take the code first (the header says
    so): a result equal to ``untouched``, what the call gives when no
    exchange of its own failed, injects again.  A call that never meets the
    code gives ``untouched`` every time, and the caller's assertion sees it."""
    for _ in range(tries):
        assert capi.VeltoSDK_SetErrorCode(no, code) == 0
        result = call()
        if result != untouched:
            break
    return result


@pytest.mark.parametrize("port, deferred", [
    ("Rilko_2", True), ("Quibra_2", True), ("Pavor_2", True), ("Ulvex", True), ("Vardix", True),
    ("Brask", False), ("Tavik", False), ("Halvo_1", False),
])
def test_a_failed_read_of_the_measurement_s_busy_check_is_deferred_to_the_poll_where_the_header_says(port, deferred):
    """The header: on Rilko, Quibra, Pavor, Ulvex and Vardix a failed read in
    VeltoSDK_PerformMeasurement's busy check leaves it 0 (nothing measured)
    and the next poll returns the code, once; Brask, Tavik (and the models
    without the check) return it from the start itself."""
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        no = instrument.number
        status = ctypes.c_int32()
        for fault, _, code in LOST_LINK:
            def measure():
                start = capi.VeltoSDK_PerformMeasurement(no)
                return start, [capi.VeltoSDK_PollingMeasurement(no, ctypes.byref(status)) for _ in range(2)]
            result = after_injecting(no, fault, measure, (0, [0, 0]))
            assert result == ((0, [code, 0]) if deferred else (code, [0, 0])), fault


@pytest.mark.parametrize("port, checks", [
    ("Rilko_2", True), ("Quibra_2", True), ("Pavor_2", True), ("Rilko_1", False), ("Halvo_1", False),
])
def test_the_calibration_interval_check_drops_a_time_out_but_not_a_failed_link(port, checks):
    """The header: Rilko 2+, Quibra 2+ and Pavor 2+ read the calibration
    interval first in VeltoSDK_GetCalibrationStatus and drop a failure of
    that read but a failed link's (an instrument error and a time-out too),
    then read the state; elsewhere the read that fails ends the call."""
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        no = instrument.number
        for fault, _, code in LOST_LINK:
            status = ctypes.c_int32(-1)

            def read():
                status.value = -1
                return capi.VeltoSDK_GetCalibrationStatus(no, ctypes.byref(status)), status.value
            calibrated = (0, capi.VELTO_CALIBRATION_STATUS_CALIBRATED)
            result = after_injecting(no, fault, read, calibrated)
            if checks and code == 210:
                assert result == calibrated
            else:
                assert result == (code, -1), fault
