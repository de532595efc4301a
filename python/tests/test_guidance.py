"""What the package says to its user, as velto.hpp says it: the model a
simulated name connects (aloud, as a warning), the calibrations calibrate()
runs, the warning bits in words, the readings a simulator gives by name, and
errors that say the cause and what to do."""
import ctypes
import os
import socket
import sys
import threading
import time
import warnings

import numpy as np
import pytest

import veltosdk
from veltosdk import capi, tables
from veltosdk.instrument import connect_failure
from conftest import HEADER_MODEL_COUNT, held_line, line_in_use
from own_address import own_address
from test_errors import c_calls  # noqa: F401 (the fixture)


# The model a Halvo version without a class of its own connects: the newest
# of the product table ("Halvo_9" lies above it).
NEWEST_HALVO = next(f"Halvo_{newest}" for product, newest, _ in tables.SIMULATED_PRODUCTS if product == "Halvo")


@pytest.mark.parametrize("name, model, exact", [
    ("Halvo_2", "Halvo_2", True), ("Halvo_l", NEWEST_HALVO, False), ("Halvo_9", NEWEST_HALVO, False),
    ("Halvo", NEWEST_HALVO, False), ("Halvo_01", "Halvo_1", False), ("Brask_1", "Brask", True),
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


def test_a_bare_name_that_replaces_an_open_model_names_it_and_the_advice_keeps_it():
    with veltosdk.connect("Nerro_3", offline=True) as old:
        with pytest.warns(veltosdk.SimulatedNameWarning) as caught:
            new = veltosdk.connect("Nerro", offline=True)
        with new:
            assert old.closed
            said = caught[0].message
            assert said.replaced == "Nerro_3" and "replaced the open 'Nerro_3'" in str(said), said
        # The name it advises connects one beside the open one.
        with veltosdk.connect("Nerro_3", offline=True) as kept:
            with veltosdk.connect(said.model, offline=True) as beside:
                assert not kept.closed and beside.number != kept.number


@pytest.mark.parametrize("name, model", [
    ("Halvo_" + "0" * 24 + "2", "Halvo_2"),  # 31 characters: all of them read
    ("Halvo_" + "0" * 25 + "2", None),  # 32: no connect takes it
    ("Halvo_1\0", None), ("Halvo_1x", "Halvo_1"), ("Halvo_1\u00e9", "Halvo_1"), ("", None),
])
def test_a_name_is_read_as_the_connect_reads_it(name, model):
    read = veltosdk.simulated_name(name)
    assert (read.model if read else None) == model


def test_the_model_list_is_the_header_s():
    assert HEADER_MODEL_COUNT > 30
    assert len(veltosdk.SIMULATED_MODELS) == HEADER_MODEL_COUNT == len(set(veltosdk.SIMULATED_MODELS))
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
        try:
            self.sock.bind((address, 48537))
        except OSError as e:
            self.sock.close()
            raise AssertionError(f"no listener at {address}:48537: {e.strerror}") from e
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
    refusing = "IP" + own_address(146, 11)
    silent = own_address(146, 12)
    cases = [
        (lambda: veltosdk.connect("halvo_1", offline=True), veltosdk.NoDeviceError,
         ["'halvo_1' is no simulated model", "did you mean 'Halvo_1'?", "Halvo_1 Halvo_2", "Vardix"]),
        (lambda: veltosdk.connect("nerro_3", offline=True), veltosdk.NoDeviceError, ["did you mean 'Nerro_3'?"]),
        (lambda: veltosdk.connect("nerro_9", offline=True), veltosdk.NoDeviceError, ["did you mean 'Nerro_1'?"]),
        (lambda: veltosdk.connect("Halvo_1"), veltosdk.VeltoConnectionError,
         ["'Halvo_1' is a simulated model, not a port", 'veltosdk.connect("Halvo_1", offline=True)']),
        (lambda: veltosdk.connect("/dev/ttyUSB0"), veltosdk.VeltoConnectionError,
         ["'/dev/ttyUSB0' is no port: a port is COM<n>"]),
        (lambda: veltosdk.connect("COM146"), veltosdk.VeltoConnectionError,
         ["serial port 'COM146': /dev/velto-146-none did not open (No such file or directory)"]),
        (lambda: veltosdk.connect(refusing), veltosdk.VeltoConnectionError,
         [f"no TCP connection to '{refusing}': check the address"]),
    ]
    monkeypatch.setenv("VeltoSDK_COM146", "/dev/velto-146-none")
    for call, kind, parts in cases:
        with pytest.raises(kind) as e:
            call()
        for part in parts:
            assert part in str(e.value), str(e.value)
    peer = SilentPeer(silent)
    try:
        with pytest.raises(veltosdk.NoDeviceError) as e:
            veltosdk.connect("IP" + silent)
        assert f"'IP{silent}' opened, but no instrument answered there" in str(e.value)
        assert "the connect waits 200 ms, then 400 ms for the replies that identify it" in str(e.value)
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


@pytest.mark.filterwarnings("ignore::veltosdk.SimulatedNameWarning")
def test_each_refused_connect_says_its_own_cause():
    # A connect that would wait for another thread's connect, which waits for
    # this thread's own hold; every number in use (offline and online); a
    # port that did not open; the library's end (no Python code runs after
    # it: its words as connect() gives them for the library's cause).  Each
    # says its cause and no other's.
    said = []
    refusing = "IP" + own_address(186, 13)
    halvo = veltosdk.connect("Halvo_1", offline=True)
    number = halvo.number
    with halvo.hold():
        replacing = threading.Thread(target=lambda: veltosdk.connect("Halvo", offline=True).close())
        replacing.start()
        # The other connect has taken the held connection off its number.
        deadline = time.monotonic() + 10
        while capi.VeltoSDK_GetConnectionId(number, ctypes.c_int32()) == 0 and time.monotonic() < deadline:
            time.sleep(0.001)
        with pytest.raises(veltosdk.VeltoConnectionError) as e:
            veltosdk.connect("Halvo", offline=True)
        said.append(e.value.detail)
    replacing.join(10)
    halvo.close()
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        veltosdk.connect(refusing)
    said.append(e.value.detail)
    held = [veltosdk.connect(f"Halvo_{n % 4 + 1}", offline=True) for n in range(capi.VELTO_INSTRUMENTS)]
    try:
        for call in (lambda: veltosdk.connect("Jekra_1", offline=True), lambda: veltosdk.connect(refusing)):
            with pytest.raises(veltosdk.VeltoConnectionError) as e:
                call()
            said.append(e.value.detail)
    finally:
        for i in held:
            i.close()
    said.append(connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "Halvo_1", True,
                                capi.VELTO_CONNECT_REFUSAL_LIBRARY_ENDED))
    in_use = "all 8 instrument numbers are in use, so "
    expected = [
        ("another thread's connect of that name waits for this thread's own hold of the connection it replaces, or "
         "another thread's disconnect of that name waits for this thread's own hold of the connection it ends, so "
         "'Halvo' was not connected: end this thread's hold of that instrument first", "own hold"),
        (f"no TCP connection to '{refusing}': check the address", "no TCP connection"),
        (in_use + "'Jekra_1'", "numbers are in use"),
        (in_use + f"'{refusing}'", "numbers are in use"),
        ("the library has ended: the process is ending or the library is being unloaded, and every connect "
         "returns 100 from then on, so 'Halvo_1' was not connected", "library has ended"),
    ]
    marks = {mark for _, mark in expected}
    for detail, (words, mark) in zip(said, expected):
        assert words in detail, detail
        assert {m for m in marks if m in detail} == {mark}, detail


@pytest.mark.parametrize("status, product, version, said", [
    (5, "Lodrix", 5, "call calibrate() (it runs VeltoSDK_PerformUserCalibration)"),
    (5, "Wexo", 3, None),
    (5, "", 0, "call calibrate() (it runs VeltoSDK_PerformUserCalibration)"),
    (2, "Halvo", 4, "call calibrate() (it runs VeltoSDK_PerformGlossCalibration)"),
    (2, "Quibra", 2, None),
    (1, "Wexo", 3, "call calibrate() (it runs VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration)"),
])
def test_the_missing_calibrations_guidance_names_only_what_the_model_offers(status, product, version, said):
    """As velto::not_calibrated_detail(): only the calibrations the model
    offers; where it refuses every one the state asks for, none, and that
    calibrate() cannot leave the state."""
    from veltosdk.instrument import not_calibrated_detail
    words = veltosdk.tables.CALIBRATION_STATES[status][0]
    expected = said or ("this model offers none of the calibrations the state asks for, so calibrate() cannot "
                        "leave it")
    assert not_calibrated_detail(status, product, version) == f"{words} (calibration status {status}): {expected}"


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


SERIAL_NAMING = ("a serial device is named COM<n> (n from 1): COM<n> opens /dev/ttyS<n-1>, or the device the "
                 "environment variable VeltoSDK_COM<n> names (VeltoSDK_COM1=/dev/ttyUSB0, then connect COM1)")


@pytest.mark.parametrize("port, detail", [
    # A device path: how a serial device is named instead, not the models.
    ("/dev/ttyUSB0", "'/dev/ttyUSB0' is no port: a port is COM<n> (serial) or IP<address> (TCP); " + SERIAL_NAMING),
    # Serial names the library does not take: no device "did not open".
    ("COM0", "'COM0' is no serial port: " + SERIAL_NAMING),
    ("COM", "'COM' is no serial port: " + SERIAL_NAMING),
    ("COM1234567", "'COM1234567' is no serial port: " + SERIAL_NAMING),
    # A host name that does not resolve (one with spaces: the resolver
    # refuses it itself, without asking a name server).
    ("IPno such host", "no TCP connection to 'IPno such host': the host name 'no such host' does not resolve (no "
                       "IPv4 address is known for it): check the name, or give the instrument's address "
                       "(IP192.168.1.20)"),
])
def test_a_port_name_the_library_does_not_take_says_how_ports_are_named(port, detail):
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        veltosdk.connect(port)
    assert e.value.detail == detail


def test_a_failed_connect_of_a_host_name_names_the_address_it_gave():
    """("localhost": the system's own hosts entry, asked of no name server;
    an address says none.)"""
    refused = capi.VELTO_CONNECT_REFUSAL_PORT
    assert connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "IPlocalhost", False, refused) == (
        "no TCP connection to 'IPlocalhost' (the host name gives the address 127.0.0.1): check the address and that "
        "the instrument is switched on and on the network")
    assert connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "IP127.0.0.1", False, refused) == (
        "no TCP connection to 'IP127.0.0.1': check the address and that the instrument is switched on and on the "
        "network")


def test_a_serial_number_with_leading_zeros_is_mapped_as_the_library_maps_it(monkeypatch):
    monkeypatch.setenv("VeltoSDK_COM146", "/dev/velto-146-none")
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        veltosdk.connect("COM0146")
    assert "serial port 'COM0146': /dev/velto-146-none did not open" in e.value.detail


SPELLED_0147 = ("VeltoSDK_COM0147 names another device than COM0147 opens, the device of its line COM147 (a serial "
                "port's name with leading zeros, such as COM01, is its line's, COM1), so 'COM0147' was not connected: "
                "set VeltoSDK_COM147 to that device to connect it")


def test_a_leading_zero_spelling_whose_own_variable_names_another_device_says_which_to_set(monkeypatch, tmp_path):
    line, spelled = tmp_path / "line", tmp_path / "other"
    line.write_text("")
    spelled.write_text("")
    monkeypatch.setenv("VeltoSDK_COM147", str(line))
    monkeypatch.setenv("VeltoSDK_COM0147", str(spelled))
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        veltosdk.connect("COM0147")
    assert e.value.detail == SPELLED_0147
    # Where the two variables name one device (here through a link), the
    # library opens it (a file, where no instrument answers).
    link = tmp_path / "link"
    link.symlink_to(line)
    monkeypatch.setenv("VeltoSDK_COM0147", str(link))
    with pytest.raises(veltosdk.NoDeviceError) as e:
        veltosdk.connect("COM0147")
    assert e.value.detail.startswith("'COM0147' opened, but no instrument answered there"), e.value.detail


def test_the_words_of_a_refused_spelling_come_from_the_library_s_cause(monkeypatch):
    # No variable set: the words follow from the cause the library gave
    # and the port name alone.
    monkeypatch.delenv("VeltoSDK_COM147", raising=False)
    monkeypatch.delenv("VeltoSDK_COM0147", raising=False)
    assert connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "COM0147", False,
                           capi.VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE) == SPELLED_0147
    assert "did not open" in connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "COM0147", False,
                                             capi.VELTO_CONNECT_REFUSAL_PORT)


@pytest.mark.skipif(sys.platform == "win32", reason="a pseudo-terminal and its lock are POSIX's")
def test_a_serial_line_another_process_holds_is_refused_in_words_and_left_as_it_was(monkeypatch):
    # Another process holds the line as the library holds one (its lock on
    # the device): the connect is refused with the library's cause in
    # words, and the line keeps the settings the holder gave it.
    import termios
    with held_line() as (device, _, slave):
        settings = termios.tcgetattr(slave)
        settings[4] = settings[5] = termios.B9600
        termios.tcsetattr(slave, termios.TCSANOW, settings)
        monkeypatch.setenv("VeltoSDK_COM148", device)
        with pytest.raises(veltosdk.VeltoConnectionError) as e:
            veltosdk.connect("COM148")
        assert e.value.detail == line_in_use("COM148", device, "connected")
        assert "plugged in" not in str(e.value)
        assert termios.tcgetattr(slave)[4] == termios.B9600, "the refused connect set the line's speed"
        refusal = ctypes.c_int32()
        assert capi.VeltoSDK_GetConnectRefusal(ctypes.byref(refusal)) == 0
        assert refusal.value == capi.VELTO_CONNECT_REFUSAL_LINE_IN_USE


def test_a_network_name_with_a_port_is_refused_before_any_connect(c_calls):
    del c_calls[:]
    with pytest.raises(ValueError) as e:
        veltosdk.connect("IP127.0.0.1:48537")
    assert str(e.value) == ("port 'IP127.0.0.1:48537': the name takes no port (the instruments answer at TCP port "
                            "48537): connect 'IP127.0.0.1'")
    assert "VeltoSDK_Connect" not in c_calls


@pytest.mark.parametrize("model, area, kind, detail", [
    ("Rilko_1", 4, veltosdk.BadParamError, "area 4 is not one this model takes; it takes 0, 1, 2, 3, 10"),
    ("Pavor_1", 4, veltosdk.BadParamError, "area 4 is not one this model takes; it takes 0, 2"),
    ("Halvo_1", 4, veltosdk.NotSupportedError, "area 4: the area cannot be set on this model (it is read only)"),
    ("Brask", 0, veltosdk.NotSupportedError, "area 0: the area cannot be set on this model (it is read only)"),
    ("Jekra_1", 0, veltosdk.NotSupportedError, "area 0: this model has no area setting"),
])
def test_a_refused_area_says_what_the_model_takes(model, area, kind, detail):
    with veltosdk.connect(model, offline=True) as i:
        with pytest.raises(kind) as e:
            i.area = veltosdk.Area(area)
    assert (e.value.function, e.value.detail) == ("VeltoSDK_SetMeasurementArea", detail)


@pytest.mark.parametrize("name, code", [("SCE", 1), ("sci", 0), ("SCI+SCE", 2), ("VELTO_SPECULAR_SCE", 1), (1, 1)])
def test_the_specular_component_is_set_by_the_names_the_readme_lists(name, code):
    with veltosdk.connect("Nerro_3", offline=True) as nerro:
        nerro.specular = name
        assert nerro.specular == code
        with pytest.raises(ValueError, match="unknown specular component 'SCX'; known: SCI"):
            nerro.specular = "SCX"


def test_a_save_where_the_model_stores_no_targets_names_the_save():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        with pytest.raises(veltosdk.NotSupportedError) as e:
            rilko.save_target(1, "standard", rilko.measure())
    assert (e.value.function, e.value.detail) == (
        "VeltoSDK_SaveTargetInfo", "this model stores no targets (VeltoSDK_ClearTargetInfo, the save's first call, "
                                   "returned 30)")


def test_the_images_switch_the_finder_on_until_set_finder_holds_it_off():
    off = "the finder camera is off (this Instrument switched it off): switch it on with set_finder first"
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        assert rilko.finder_image().shape == (480, 480, 3)
        rilko.set_finder(False)
        for call in (rilko.finder_image, rilko.measurement_image):
            with pytest.raises(veltosdk.VeltoError) as e:
                call()
            assert (e.value.code, e.value.detail) == (capi.VELTO_RET_CAMERA_ERROR, off)
        rilko.set_finder(True)
        assert rilko.finder_image().shape == (480, 480, 3)
    # A model without a finder camera: the image's own refusal.
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        with pytest.raises(veltosdk.NotSupportedError) as e:
            halvo.finder_image()
        assert e.value.function == "VeltoSDK_GetFinderImage"


BLACK = "is black (every value 0): a black spectrum has no colour"


@pytest.mark.parametrize("call, detail", [
    (lambda s: veltosdk.color(s[2]), f"the spectrum {BLACK}"),
    (lambda s: veltosdk.color(s), f"spectrum 2 {BLACK} (and 1 more)"),
    (lambda s: veltosdk.color(s, "LCh"), f"spectrum 2 {BLACK} (and 1 more)"),
    (lambda s: veltosdk.color_difference(s[2], s[1]), f"the sample {BLACK}"),
    (lambda s: veltosdk.color_difference(s[1], s, "dE*ab"), f"pair 2: the standard {BLACK} (and 1 more)"),
    (lambda s: veltosdk.color_difference(s, s[1], "CMC"), f"pair 2: the sample {BLACK} (and 1 more)"),
])
def test_a_black_spectrum_is_named_with_the_reason_it_has_no_colour(call, detail):
    spectra = np.full((5, 39), 40.0)
    spectra[1] += np.linspace(0, 20, 39)
    spectra[2] = spectra[4] = 0.0
    with pytest.raises(veltosdk.VeltoError) as e, warnings.catch_warnings():
        warnings.simplefilter("ignore", veltosdk.ReflectanceScaleWarning)  # (black lies within 0 to 1.5)
        call(spectra)
    assert e.value.code == capi.VELTO_RET_ERROR and e.value.detail == detail


def test_color_warns_of_spectra_on_the_0_1_scale():
    sample = np.full(39, 0.76)
    with pytest.warns(veltosdk.ReflectanceScaleWarning, match="multiply 0-1 spectra"):
        lab = veltosdk.color(sample)
    assert lab[0] < 10  # what the library makes of 0.76 % reflectance
    with warnings.catch_warnings():
        warnings.simplefilter("error", veltosdk.ReflectanceScaleWarning)
        veltosdk.color(sample * 100)  # percent: no warning


@pytest.mark.parametrize("equation", sorted(veltosdk.codes.EQUATION_TERMS))
def test_an_empty_stack_gives_an_empty_result(equation):
    empty = np.empty((0, 39))
    terms = veltosdk.codes.EQUATION_TERMS[equation]
    assert veltosdk.color(empty).shape == (0, 3)
    assert veltosdk.color(np.empty((0, 31))).shape == (0, 3)
    for sample, standard in ((empty, empty), (empty, np.full(39, 40.0)), (np.full(39, 40.0), empty)):
        assert veltosdk.color_difference(sample, standard, equation).shape == (0, terms)
    # The shape of one pair and of a stack follow the equation's terms.
    one = veltosdk.color_difference(np.full(39, 40.0), np.full(39, 45.0), equation)
    stack = veltosdk.color_difference(np.full((3, 39), 40.0), np.full(39, 45.0), equation)
    assert one.shape == (terms,) and stack.shape == (3, terms) and stack[0, 0] == one[0] > 0
    with pytest.raises(ValueError, match="not an array of shape"):
        veltosdk.color(np.empty((3, 0)))


def test_a_failed_step_after_the_connect_is_no_unknown_model():
    d = connect_failure(capi.VELTO_RET_TIMEOUT, "Rilko_2", True)
    assert "is no simulated model" not in d and "did you mean 'Rilko_2'" not in d, d
    assert "'Rilko_2' was connected, but the model's steps after the connect failed" in d, d
    assert "is no simulated model" in connect_failure(capi.VELTO_RET_NO_DEVICE, "rilko_2", True)


# A serial port that did not open, on each system: (sys.platform,
# WINECONFIGDIR, the message).  Windows names the port by the COM number its
# Device Manager shows and reads no VeltoSDK_COM<n>; under wine (which names
# its prefix in WINECONFIGDIR) COM5 is the device its prefix's
# dosdevices/com5 links to; Linux reads the variable, wherever wine's is set.
WINE_PREFIX = "\\??\\unix\\root\\.wine"
WINE_8_PREFIX = "\\??\\Z:\\root\\.wine"
DID_NOT_OPEN = [
    ("linux", None, "serial port 'COM5': /dev/velto-5-none did not open (No such file or directory): check that the "
                    "instrument is plugged in and that you may open the device (to open another device as COM5, set "
                    "VeltoSDK_COM5 to its path; on Debian the dialout group may open serial devices)"),
    ("linux", WINE_PREFIX, "serial port 'COM5': /dev/velto-5-none did not open (No such file or directory): check "
                           "that the instrument is plugged in and that you may open the device (to open another "
                           "device as COM5, set VeltoSDK_COM5 to its path; on Debian the dialout group may open "
                           "serial devices)"),
    ("win32", None, "serial port 'COM5': \\\\.\\COM5 did not open: check that the instrument is plugged in and that "
                    "COM5 is its port (the Device Manager shows each adapter's COM number under Ports (COM & LPT))"),
    ("win32", WINE_PREFIX, "serial port 'COM5': \\\\.\\COM5 did not open: check that the instrument is plugged in and "
                           "that /root/.wine/dosdevices/com5 links to its device (under wine COM5 opens the device "
                           "that link names: ln -sf /dev/ttyUSB0 /root/.wine/dosdevices/com5), which this user may "
                           "open (on Debian the dialout group may open serial devices)"),
    ("win32", WINE_8_PREFIX, "serial port 'COM5': \\\\.\\COM5 did not open: check that the instrument is plugged in "
                             "and that /root/.wine/dosdevices/com5 links to its device (under wine COM5 opens the "
                             "device that link names: ln -sf /dev/ttyUSB0 /root/.wine/dosdevices/com5), which this "
                             "user may open (on Debian the dialout group may open serial devices)"),
]


# The Linux path of a wine prefix from each form of WINECONFIGDIR wine gives
# its programs (wine 8: \??\Z:\ even for a default prefix; \??\unix\ where
# no drive reaches it; \??\H:\ through another drive, whose Linux root
# WINEPREFIX gives where the user set it), and a plain one: (WINECONFIGDIR,
# WINEPREFIX, the path).
WINE_PREFIXES = [
    ("\\??\\unix\\root\\.wine", None, "/root/.wine"),
    ("\\??\\Z:\\root\\.wine", None, "/root/.wine"),
    ("\\??\\z:\\home\\op\\wine prefix\\", None, "/home/op/wine prefix"),
    ("\\??\\Z:\\tmp\\pfx", "/tmp/pfx", "/tmp/pfx"),
    ("Z:\\root\\.wine", None, "/root/.wine"),
    ("/root/.wine", None, "/root/.wine"),
    ("/root/.wine/", None, "/root/.wine"),
    ("\\??\\unix\\", None, "/"),
    ("\\??\\H:\\pfx", "/tmp/h/pfx", "/tmp/h/pfx"),
    ("\\??\\H:\\pfx", None, "H:\\pfx"),
    ("C:\\prefix", None, "C:\\prefix"),
]


def test_a_wine_prefix_is_the_linux_path_a_user_types_from_each_form_wine_gives():
    from veltosdk.instrument import _wine_prefix_path
    assert [_wine_prefix_path(given, wineprefix) for given, wineprefix, _ in WINE_PREFIXES] == \
        [path for _, _, path in WINE_PREFIXES]


@pytest.mark.parametrize("platform,prefix,words", DID_NOT_OPEN)
def test_a_serial_port_that_did_not_open_is_advised_in_the_words_of_its_system(monkeypatch, platform, prefix, words):
    monkeypatch.setenv("VeltoSDK_COM5", "/dev/velto-5-none")
    monkeypatch.delenv("WINEPREFIX", raising=False)  # (the prefix as WINECONFIGDIR names it alone)
    if prefix is None:
        monkeypatch.delenv("WINECONFIGDIR", raising=False)
    else:
        monkeypatch.setenv("WINECONFIGDIR", prefix)
    monkeypatch.setattr(sys, "platform", platform)
    said = connect_failure(capi.VELTO_RET_CONNECTION_ERROR, "COM5", False, capi.VELTO_CONNECT_REFUSAL_PORT)
    monkeypatch.undo()
    assert said == words
