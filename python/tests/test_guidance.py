"""What the package says to its user, as velto.hpp says it: the model a
simulated name connects (aloud, as a warning), the calibrations calibrate()
runs, the warning bits in words, the readings a simulator gives by name, and
errors that say the cause and what to do."""
import ctypes
import socket
import threading
import warnings

import numpy as np
import pytest

import veltosdk
from veltosdk import capi
from test_errors import c_calls  # noqa: F401 (the fixture)


@pytest.mark.parametrize("name, model, exact", [
    ("Halvo_2", "Halvo_2", True), ("Halvo_l", "Halvo_4", False), ("Halvo_9", "Halvo_4", False),
    ("Halvo", "Halvo_4", False), ("Halvo_01", "Halvo_1", False), ("Brask_1", "Brask", True),
    ("Brask", "Brask", True), ("Sultor_2", "Sultor_2", True), ("halvo_1", None, None),
])
def test_a_simulated_name_and_the_model_it_connects(name, model, exact):
    read = veltosdk.simulated_name(name)
    assert (read.model, read.exact) == (model, exact) if model else read is None
    if model is None:
        return
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        with veltosdk.connect(name, offline=True) as i:
            assert i.info.product == ("Rilko" if model.startswith("Sultor") else model.split("_")[0])
    said = [w.message for w in caught if isinstance(w.message, veltosdk.SimulatedNameWarning)]
    assert len(said) == (0 if exact else 1)
    if said:
        assert (said[0].name, said[0].model) == (name, model) and f"'{model}'" in str(said[0])


def test_the_model_list_is_the_header_s():
    assert len(veltosdk.SIMULATED_MODELS) == 37 and len(set(veltosdk.SIMULATED_MODELS)) == 37
    for model in veltosdk.SIMULATED_MODELS:
        assert veltosdk.simulated_name(model).exact, model


@pytest.mark.parametrize("model, user, expected", [
    ("Halvo_1", False, ["Zero", "White", "Gloss"]),
    ("Jekra_1", False, ["Zero", "White"]),
    ("Nerro_3", True, ["Zero", "White", "User", "Gloss"]),
])
def test_calibrate_runs_zero_white_then_what_the_status_asks(model, user, expected, c_calls):
    with veltosdk.connect(model, offline=True) as i:
        if user:
            assert capi.VeltoSDK_SetUserCalibrationEnable(i.number, 1) == 0
        del c_calls[:]
        i.calibrate()
        ran = [c[len("VeltoSDK_Perform"):-len("Calibration")] for c in c_calls if c.endswith("Calibration")
               and c.startswith("VeltoSDK_Perform")]
        assert ran == expected
        status = ctypes.c_int32()
        assert capi.VeltoSDK_GetCalibrationStatus(i.number, status) == 0
        assert status.value == capi.VELTO_CALIBRATION_STATUS_CALIBRATED


def test_warning_bits_are_named_and_explained(halvo):
    assert str(veltosdk.WarningBits(0)) == "none"
    assert veltosdk.describe_warnings(0x100000) == \
        "0x100000 VELTO_WARNING_HUMIDITY (the ambient humidity lies outside its limits)"
    assert "0x80000000 (not a warning bit of the library)" in veltosdk.describe_warnings(0x80000002)
    assert capi.VeltoSDK_SetWarning(halvo.number, 0x2) == capi.VELTO_RET_WARNING  # the humidity bit
    bits = halvo.warning
    assert bits == 0x100000 and bits.names == "HUMIDITY"
    assert str(bits) == "0x100000 VELTO_WARNING_HUMIDITY (the ambient humidity lies outside its limits)"
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        halvo.calibrate()
    assert "VELTO_WARNING_HUMIDITY (the ambient humidity" in str(caught[0].message)


@pytest.mark.parametrize("output, variation, same", [
    ("fixed", False, True), ("FIXED", False, True), ("fixed", True, False), ("varying", False, False)])
def test_the_simulator_s_output_mode_by_name(output, variation, same):
    with veltosdk.connect("Halvo_1", offline=True, output=output, variation=variation) as i:
        i.calibrate()
        spectra = [i.measure().spectrum() for _ in range(4)]
    assert all(np.array_equal(s, spectra[0]) for s in spectra) == same


def test_an_output_mode_needs_offline_and_a_known_name():
    with pytest.raises(ValueError, match="offline=True"):
        veltosdk.connect("COM1", output="fixed")
    with pytest.raises(ValueError, match="unknown output mode 'constant'"):
        veltosdk.connect("Halvo_1", offline=True, output="constant")


class SilentPeer:
    """A listener on a loopback address at the instruments' TCP port that
    takes one connection and closes it: an instrument that does not answer."""

    def __init__(self, address):
        self.sock = socket.socket()
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind((address, 48537))
        self.sock.listen(1)
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        try:
            peer, _ = self.sock.accept()
            peer.close()
        except OSError:
            pass

    def close(self):
        self.sock.close()
        self.thread.join(5)


def test_a_failed_connect_names_the_port_and_the_likely_cause(monkeypatch):
    cases = [
        (lambda: veltosdk.connect("halvo_1", offline=True), veltosdk.NoDeviceError,
         ["'halvo_1' is no simulated model", "did you mean 'Halvo_1'?", "Halvo_1 Halvo_2", "Vardix"]),
        (lambda: veltosdk.connect("Halvo_1"), veltosdk.VeltoConnectionError,
         ["'Halvo_1' is a simulated model, not a port", 'veltosdk.connect("Halvo_1", offline=True)']),
        (lambda: veltosdk.connect("/dev/ttyUSB0"), veltosdk.VeltoConnectionError,
         ["'/dev/ttyUSB0' is no port: a port is COM<n>"]),
        (lambda: veltosdk.connect("COM146"), veltosdk.VeltoConnectionError,
         ["serial port 'COM146': /dev/velto-146-none did not open (No such file or directory)"]),
        (lambda: veltosdk.connect("IP127.0.146.11"), veltosdk.VeltoConnectionError,
         ["no TCP connection to 'IP127.0.146.11': check the address"]),
    ]
    monkeypatch.setenv("VeltoSDK_COM146", "/dev/velto-146-none")
    for call, kind, parts in cases:
        with pytest.raises(kind) as e:
            call()
        for part in parts:
            assert part in str(e.value), str(e.value)
    peer = SilentPeer("127.0.146.12")
    try:
        with pytest.raises(veltosdk.NoDeviceError) as e:
            veltosdk.connect("IP127.0.146.12")
        assert "'IP127.0.146.12' opened, but no instrument answered there" in str(e.value)
    finally:
        peer.close()
    held = [veltosdk.connect(f"Halvo_{n % 4 + 1}", offline=True) for n in range(capi.VELTO_INSTRUMENTS)]
    try:
        with pytest.raises(veltosdk.VeltoConnectionError) as e:
            veltosdk.connect("Jekra_1", offline=True)
        assert "all 8 instrument numbers are in use, so 'Jekra_1' was not connected" in str(e.value)
    finally:
        for i in held:
            i.close()


def test_a_refused_call_says_what_is_missing_or_accepted():
    with veltosdk.connect("Halvo_1", offline=True) as i:
        with pytest.raises(veltosdk.NotCalibratedError) as e:
            i.measure()
        assert e.value.detail == ("white calibration missing (calibration status 1): call calibrate() (it runs "
                                  "VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration)")
        with pytest.raises(veltosdk.BadParamError) as e:
            i.delete_target(70000)
        assert "target 70000: the model stores targets 1 to " in str(e.value)
        assert i.delete_target(7) is False  # an empty slot
        i.calibrate()
        i.save_target(7, "seven", i.measure())
        assert i.delete_target(7) is True
    # An empty slot is no error on a model whose C function refuses it.
    with veltosdk.connect("Wexo_1", offline=True) as wexo:
        assert wexo.delete_target(3) is False
    i.close()
    with pytest.raises(veltosdk.VeltoConnectionError, match="is closed"):
        i.calibrate()
