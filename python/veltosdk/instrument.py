"""Instruments: connect, calibrate, measure, images and stored targets."""
import ctypes
import os
import sys
import threading
import time
import warnings
import weakref
from dataclasses import dataclass
from typing import Dict, List, Optional, Tuple

import numpy as np

from . import capi, tables
from .errors import (InstrumentWarning, NotCalibratedError, SimulatedNameWarning, VeltoConnectionError, VeltoError,
                     VeltoTimeoutError, error, warning_bits)
from .codes import OUTPUT_MODE, Code, integer
from .measurement import (HELD, NOT_IN_MODEL, NOT_IN_READING, SPECTRAL_DATA_TYPES, Measurement, Spectrum, Target,
                          type_read)

# The data types measure() copies at once: the gloss and the first spectrum
# (what gloss, spectrum() and color() take by default), the types whose copy
# the library makes from the instrument's settings of the moment (on Nerro
# and Lodrix the types 5 and 6 follow the specular component and the UV
# setting), and every type asked for of an earlier measurement.  The other
# types are copied when first asked for: a copy costs a call, and on a
# camera model an exchange.
EAGER_DATA_TYPES = (0, 1)
SETTING_DATA_TYPES = {"Nerro": (5, 6), "Lodrix": (5, 6)}
# The data types of a multi-angle model's spectra: 6 x light type + angle.
ANGLES = capi.VELTO_DATA_ANGLES

# connect() switches the process-wide offline mode and connects: the two
# calls must not interleave with another thread's connect, and a connect
# that reuses the number of a replaced connection must not meet its close.
# Only connect() and close() take this lock; the calls of a connected
# instrument never do.
_connect_lock = threading.RLock()
# The open Instrument of each instrument number.
_open: Dict[int, "weakref.ref[Instrument]"] = {}

_perform = capi.VeltoSDK_PerformMeasurement
_poll = capi.VeltoSDK_PollingMeasurement
_load = capi.VeltoSDK_LoadLatestData
_get_latest_spec = capi.VeltoSDK_GetLatestDataSpec
_IDLE = capi.VELTO_MEASUREMENT_IDLE
_NO_DATA = capi.VELTO_RET_NO_DATA
_BAD_PARAM = capi.VELTO_RET_BAD_PARAM


def _text(field: bytes) -> str:
    return field.decode("latin-1")


def _ascii(value: object, what: str, limit: int) -> bytes:
    if not isinstance(value, str):
        raise TypeError(f"{what}: a str, not {type(value).__name__}")
    try:
        raw = value.encode("ascii")
    except UnicodeEncodeError:
        raise ValueError(f"{what} {value!r}: ASCII characters only") from None
    if b"\0" in raw or len(raw) > limit:
        raise ValueError(f"{what} {value!r}: at most {limit} characters, no NUL")
    return raw


class _Returns:
    """The return codes of the calls of one method: an error raises at once;
    of warnings (code 1) the first is kept, with the bits read right after
    its call, and issued once when the method is done."""

    __slots__ = ("no", "function", "bits")

    def __init__(self, no: int) -> None:
        self.no = no
        self.function: Optional[str] = None
        self.bits = 0

    def __call__(self, ret: int, function: str) -> None:
        if ret == capi.VELTO_RET_WARNING:
            if self.function is None:
                self.function = function
                self.bits = warning_bits(self.no)
        elif ret:
            raise error(ret, function)

    def done(self) -> None:
        if self.function is not None:
            warnings.warn(InstrumentWarning(self.bits, self.function, self.no), stacklevel=3)


@dataclass(frozen=True)
class InstrumentInfo:
    """What the instrument reports about itself (VeltoSDK_GetInstrumentInfo)."""

    product: str
    serial_number: int
    firmware_version: Tuple[int, int, int]
    wavelength_start: int  # nm
    wavelength_end: int  # nm
    wavelength_pitch: int  # nm
    wavelength_count: int

    @property
    def wavelengths(self) -> np.ndarray:
        """The wavelengths of the instrument's spectra in nm, a float64 array."""
        return np.arange(self.wavelength_count, dtype=np.float64) * self.wavelength_pitch \
            + self.wavelength_start


@dataclass(frozen=True)
class SimulatedName:
    """What a name connects when simulated, as the library reads it (see
    simulated_name())."""

    product: str  # "Halvo"
    version: int  # as the library reads it: "Halvo_l" 0, "Halvo_9" 9
    model: str  # the simulated model it connects: "Halvo_4"
    exact: bool  # False when the library reads the name as another model


def simulated_name(name: str) -> Optional[SimulatedName]:
    """What a name connects when simulated, as velto::simulated_name() and
    the library read it: the product before the first "_" (in its case), the
    protocol version from the digits right after it (none: 0), and the model
    whose class serves that version (the newest where the product has no
    class of that version: "Halvo_9" and "Halvo_l" connect a Halvo 4);
    None for a name of no simulated product."""
    product, sep, rest = name.partition("_")
    digits = ""
    for c in rest:
        if not "0" <= c <= "9":
            break
        digits += c
    version = 0
    for d in digits:
        version = (version * 10 + int(d)) & 0xFFFF
    for known, newest, _ in tables.SIMULATED_PRODUCTS:
        if product == known:
            model = known if newest == 0 else f"{known}_{version if 1 <= version <= newest else newest}"
            # The name says what it connects: the product alone or with a
            # version of its own class ("Halvo_2"), where one class serves
            # every version the product with any version ("Brask_1").
            plain = bool(sep) and rest == str(version)
            exact = (not sep or plain) if newest == 0 else plain and 1 <= version <= newest
            return SimulatedName(known, version, model, exact)
    return None


def _same_name(a: str, b: str) -> bool:
    return bool(tables.name_key(a)) and tables.name_key(a) == tables.name_key(b)


def connect_failure(ret: int, port: str, offline: bool, errno: int) -> str:
    """What a failed connect means, in words to act on, as velto.hpp says it:
    the port and the likely cause (a simulated model's name without offline
    mode, an unknown model, a port that does not open with the system's
    reason, no answer, every instrument number in use)."""
    name = f"'{port}'"
    models = " ".join(tables.SIMULATED_MODELS)
    if ret == capi.VELTO_RET_CONNECTION_ERROR and all(
            capi.VeltoSDK_GetWarning(n, ctypes.c_int()) != capi.VELTO_RET_CONNECTION_ERROR
            for n in range(capi.VELTO_INSTRUMENTS)):
        return (f"all {capi.VELTO_INSTRUMENTS} instrument numbers are in use, so {name} was not connected: "
                "disconnect one first (an Instrument holds its number until it is disconnected or closed)")
    if offline:
        hint = ""
        for model in tables.SIMULATED_MODELS:
            if _same_name(model, port) or _same_name(model.partition("_")[0], port.partition("_")[0]):
                hint = f"did you mean '{model}'? "
                break
        return (f"{name} is no simulated model (a model's name is matched in its case): {hint}"
                f"the models: {models}")
    serial, network = port.startswith("COM"), port.startswith("IP")
    if not serial and not network:
        if simulated_name(port) is not None:
            return (f"{name} is a simulated model, not a port: simulate it (velto::simulate(\"{port}\"); in Python "
                    f"veltosdk.connect(\"{port}\", offline=True); with velto, the name as PORT)")
        return (f"{name} is no port: a port is COM<n> (serial) or IP<address> (TCP), or simulate a model "
                f"({models})")
    if ret == capi.VELTO_RET_NO_DEVICE:
        return (f"{name} opened, but no instrument answered there: is it switched on and connected, and is it a "
                "Velto instrument?")
    reason = f" ({os.strerror(errno)})" if errno else ""
    if serial:
        return (f"serial port {name}: {_serial_device(port)} did not open{reason}: check that the instrument is "
                f"plugged in and that you may open the device (VeltoSDK_{port} names another; on Debian the dialout "
                "group may open serial devices)")
    # (The library's errno of a socket is not the connect's own: none said.)
    return (f"no TCP connection to {name}: check the address and that the instrument is switched on and on the "
            "network")


def _serial_device(port: str) -> str:
    """The device a serial port name opens, as the library maps it."""
    if sys.platform == "win32":
        return "\\\\.\\" + port
    mapped = os.environ.get(f"VeltoSDK_{port}")
    if mapped:
        return mapped
    digits = port[3:]
    if not digits.isdigit() or len(digits) > 6 or int(digits) < 1:
        return "no device (a serial port is COM<n>, n from 1)"
    return f"/dev/ttyS{int(digits) - 1}"


def connect(port: str, *, offline: bool = False, output: Optional[Code] = None,
            variation: bool = False) -> "Instrument":
    """Connects the instrument at a port ("COM3", "IP192.168.1.20") or, with
    ``offline=True``, a simulated model ("Halvo_1"; SIMULATED_MODELS lists
    them), and returns it.  Use it as a context manager, or close() it: an
    instrument number stays taken until then (eight at most).

    A simulated instrument's readings: ``output`` "varying" (the start: a
    set of reference curves, another each measurement, so a series against a
    standard differs on every row) or "fixed" (one curve: one sample measured
    again and again); ``variation=True`` multiplies each value by a random
    factor of 0.95 to 1.05 ("fixed" with variation behaves like a real
    series).  A name that the library reads as another model ("Halvo_9" is a
    Halvo 4) issues a SimulatedNameWarning.

    Raises NoDeviceError (code 10) for a port without a usable instrument or
    an unknown model, VeltoConnectionError (100) when the port does not open
    or all eight numbers are taken; the text says the likely cause."""
    raw = _ascii(port, "port", 31)
    if not raw:
        raise ValueError("port: empty")
    mode = None
    if output is not None or variation:
        if not offline:
            raise ValueError("output and variation choose a simulated instrument's readings: give offline=True")
        if not isinstance(variation, bool):
            raise TypeError(f"variation: a bool, not {type(variation).__name__}")
        mode = OUTPUT_MODE("varying" if output is None else output)
    record = capi.VeltoPortInfo(raw)
    number = ctypes.c_int(-1)
    with _connect_lock:
        capi.VeltoSDK_SetOfflineMode(0, capi.VELTO_OFFLINE if offline else capi.VELTO_ONLINE)
        ctypes.set_errno(0)
        ret = capi.VeltoSDK_Connect(record, number)
        errno = ctypes.get_errno()
        if ret > capi.VELTO_RET_WARNING:
            raise error(ret, "VeltoSDK_Connect", connect_failure(ret, port, offline, errno))
        no = number.value
        _forget_replaced(no)
        try:
            info = _read_info(no)
            if mode is not None:
                _Returns(no)(capi.VeltoSDK_SetOfflineOutputMode(no, mode, 1 if variation else 0),
                             "VeltoSDK_SetOfflineOutputMode")
        except BaseException:
            capi.VeltoSDK_Disconnect(no)
            raise
        instrument = Instrument(no, port, info)
        _open[no] = weakref.ref(instrument)
    if ret == capi.VELTO_RET_WARNING:
        warnings.warn(InstrumentWarning(warning_bits(no), "VeltoSDK_Connect", no), stacklevel=2)
    if offline:
        read = simulated_name(port)
        if read is not None and not read.exact:
            warnings.warn(SimulatedNameWarning(port, read.model), stacklevel=2)
    return instrument


# The calibrations by their C functions, in the order calibrate() runs them.
_CALIBRATIONS = ("VeltoSDK_PerformZeroCalibration", "VeltoSDK_PerformWhiteCalibration",
                 "VeltoSDK_PerformGlossCalibration", "VeltoSDK_PerformUserCalibration")


def not_calibrated_detail(status: int) -> str:
    """What a missing calibration means, in words to act on, as
    velto::not_calibrated_detail() says it: "white calibration missing
    (calibration status 1): call calibrate() (it runs ...)"."""
    row = tables.CALIBRATION_STATES.get(status)
    if row is None:
        return f"calibration status {status}: call calibrate()"
    words, calls = row
    return f"{words} (calibration status {status}): call calibrate()" + (
        f" (it runs {', '.join(calls)})" if calls else "")


def _forget_replaced(new: int) -> None:
    """Closes the Instrument objects whose connection a connect has replaced
    (a connect to the port of a connected instrument disconnects that one):
    the one that held the new number, and any whose number is no longer
    connected."""
    for no, ref in list(_open.items()):
        instrument = ref()
        if instrument is None:
            del _open[no]
        elif no == new or capi.VeltoSDK_GetWarning(no, ctypes.c_int()) == capi.VELTO_RET_CONNECTION_ERROR:
            instrument._no = None
            del _open[no]


def _read_info(no: int) -> InstrumentInfo:
    record = capi.VeltoInstrumentInfo()
    ret = capi.VeltoSDK_GetInstrumentInfo(no, record)
    if ret > capi.VELTO_RET_WARNING:
        raise error(ret, "VeltoSDK_GetInstrumentInfo")
    if not 0 < record.DataSize <= 39:
        raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_GetInstrumentInfo",
                         f"{record.DataSize} spectral values")
    return InstrumentInfo(
        product=_text(record.InstrumentName),
        serial_number=record.SerialNo,
        firmware_version=(record.VersionMajor, record.VersionMinor, record.VersionFree),
        wavelength_start=record.WaveLengthStart,
        wavelength_end=record.WaveLengthEnd,
        wavelength_pitch=record.WaveLengthPitch,
        wavelength_count=record.DataSize,
    )


class Instrument:
    """A connected instrument (connect()).  Any thread may call its methods;
    the library serves the calls on one instrument in the order they came.
    Everything the C interface offers beyond these methods is reached through
    ``veltosdk.capi`` with ``number``."""

    def __init__(self, number: int, port: str, info: InstrumentInfo) -> None:
        # (Made by connect().)
        self._no: Optional[int] = number
        self.port = port
        self.info = info
        self._finder_on = False
        # The library keeps one copy of the latest reading (LoadLatestData):
        # its load generation, counted up before each load, and the
        # Measurement that may still copy types from it.
        self._generation = 0
        self._owner: Optional["weakref.ref[Measurement]"] = None
        # The data types the model took when a reading was last copied whole
        # (None: not known), and the types measure() copies at once: of
        # those, the ones the model takes.
        self._candidates: Optional[Tuple[int, ...]] = None
        self._eager = EAGER_DATA_TYPES + SETTING_DATA_TYPES.get(info.product, ())
        # The multi-angle model is the one with measuring angles (Wexo): its
        # data type 0 is a spectrum, not the gloss.
        self._multi_angle = capi.VeltoSDK_GetCapabilityOfMeasAngle(number, capi.VeltoCapability()) == 0
        self._eager_now = self._eager
        self._self_ref = weakref.ref(self)

    # -- the connection --------------------------------------------------

    def _number(self, function: str) -> int:
        no = self._no
        if no is None:
            raise VeltoConnectionError(capi.VELTO_RET_CONNECTION_ERROR, function,
                                       f"the instrument at {self.port!r} is closed")
        return no

    @property
    def number(self) -> int:
        """The instrument number of the C functions (0 to 7)."""
        return self._number("number")

    @property
    def closed(self) -> bool:
        return self._no is None

    def close(self) -> None:
        """Disconnects the instrument and frees its number; a second close
        does nothing."""
        with _connect_lock:
            no = self._no
            if no is None:
                return
            try:
                self._release_latest()
            except VeltoError:  # the link failed: what was left to copy is lost with it
                pass
            self._no = None
            mine = _open.get(no)
            if mine is not None and mine() is self:
                del _open[no]
            ret = capi.VeltoSDK_Disconnect(no)
        if ret > capi.VELTO_RET_WARNING:
            raise error(ret, "VeltoSDK_Disconnect")

    def __enter__(self) -> "Instrument":
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    def __del__(self) -> None:
        try:
            self.close()
        except Exception:  # at interpreter exit, or a link already gone
            pass

    def __repr__(self) -> str:
        state = "closed" if self._no is None else f"number {self._no}"
        return f"<Instrument {self.port!r} ({self.info.product}, serial {self.info.serial_number}), {state}>"

    @property
    def warning(self) -> int:
        """The warning bits the instrument holds (VeltoSDK_GetWarning), 0 for
        none: a WarningBits, an int whose str() names each bit and says what
        it means, and whose ``names`` are the bits' C names."""
        return warning_bits(self._number("VeltoSDK_GetWarning"))

    # -- calibration and measurement -------------------------------------

    def calibrate(self) -> None:
        """The zero and the white calibration, then those that the
        calibration status asks for (gloss, user), each once, in the order
        the status asks, as velto::Instrument::calibrate() runs them (the
        standards in place as each needs)."""
        no = self._number("VeltoSDK_PerformZeroCalibration")
        r = _Returns(no)
        done = set()
        for function in _CALIBRATIONS[:2]:
            r(getattr(capi, function)(no), function)
            done.add(function)
        status = ctypes.c_int32(0)
        while True:
            r(capi.VeltoSDK_GetCalibrationStatus(no, status), "VeltoSDK_GetCalibrationStatus")
            _, calls = tables.CALIBRATION_STATES.get(status.value, ("", ()))
            pending = [f for f in calls if f not in done]
            if not pending:
                break
            r(getattr(capi, pending[0])(no), pending[0])
            done.add(pending[0])
        r.done()

    def _not_calibrated(self, function: str) -> NotCalibratedError:
        """The error of a measurement refused with 130: which calibration is
        missing and what to call."""
        status = ctypes.c_int32(-1)
        if capi.VeltoSDK_GetCalibrationStatus(self._no, status) > capi.VELTO_RET_WARNING:
            return NotCalibratedError(capi.VELTO_RET_NOT_CALIBRATED, function)
        return NotCalibratedError(capi.VELTO_RET_NOT_CALIBRATED, function, not_calibrated_detail(status.value))

    def measure(self, timeout: float = 30.0) -> Measurement:
        """Measures once: starts the measurement, polls until it has ended
        and reads all its data once (VeltoSDK_LoadLatestData).  The
        Measurement keeps them: it does not change when the instrument
        measures again.  VeltoTimeoutError when the measurement has not ended
        within ``timeout`` seconds (it is cancelled then)."""
        if isinstance(timeout, bool) or not isinstance(timeout, (int, float)):
            raise TypeError(f"timeout: a number of seconds, not {type(timeout).__name__}")
        if not timeout > 0:
            raise ValueError(f"timeout: more than 0 s, not {timeout}")
        no = self._number("VeltoSDK_PerformMeasurement")
        deadline = time.monotonic() + timeout
        # The return codes are looked at only when they are not 0: this is
        # the path whose own cost the benchmark compares with the C calls.
        r = None
        ret = _perform(no)
        if ret:
            if ret == capi.VELTO_RET_NOT_CALIBRATED:
                raise self._not_calibrated("VeltoSDK_PerformMeasurement")
            r = _Returns(no)
            r(ret, "VeltoSDK_PerformMeasurement")
        status = ctypes.c_int32(1)
        while True:
            ret = _poll(no, status)
            if ret:
                if ret == capi.VELTO_RET_NOT_CALIBRATED:
                    raise self._not_calibrated("VeltoSDK_PollingMeasurement")
                r = r or _Returns(no)
                r(ret, "VeltoSDK_PollingMeasurement")
            if status.value == _IDLE:
                break
            if time.monotonic() > deadline:
                capi.VeltoSDK_CancelMeasurement(no)
                raise VeltoTimeoutError(capi.VELTO_RET_TIMEOUT, "VeltoSDK_PollingMeasurement",
                                        f"the measurement did not end within {timeout} s")
        if self._owner is not None:
            self._release_latest()
        generation = self._generation = self._generation + 1
        ret = _load(no)
        if ret:
            r = r or _Returns(no)
            r(ret, "VeltoSDK_LoadLatestData")
        # The types copied at once, as _fill() copies them.
        spectra = {}
        absent = []
        for t in self._eager_now:
            buf = Spectrum()
            read = type_read(_get_latest_spec(no, t, buf), "VeltoSDK_GetLatestDataSpec")
            if read is HELD:
                spectra[t] = buf
            elif read is NOT_IN_READING:
                absent.append(t)
        info = self.info
        measurement = Measurement(info.wavelength_start, info.wavelength_count, spectra, absent,
                                  self._self_ref, generation)
        self._owner = weakref.ref(measurement)
        if r is not None:
            r.done()
        return measurement

    def _release_latest(self) -> None:
        """Before the library's copy of the reading is replaced: the
        Measurement made from it copies the types it has not copied yet.
        Those are the types the model took last time; when it refuses one of
        them its state has changed (the types a camera model takes depend on
        its measurement type), and every type is tried."""
        ref, self._owner = self._owner, None
        m = ref() if ref is not None else None
        if m is None or m._source is None:
            return
        known = self._candidates
        self._fill(m, [t for t in known or SPECTRAL_DATA_TYPES if not m._settled(t)])
        if known is not None and any(t in m._refused for t in known):
            self._fill(m, [t for t in SPECTRAL_DATA_TYPES if not m._settled(t)])
            known = None
        if known is None and all(m._settled(t) for t in SPECTRAL_DATA_TYPES):
            self._candidates = tuple(t for t in SPECTRAL_DATA_TYPES if t not in m._refused)
            self._eager_now = tuple(t for t in self._eager if t in self._candidates)
        m._source = None

    def _fill(self, m: Measurement, types: List[int], asked: bool = False) -> bool:
        """Copies data types of the library's copy of the reading into m,
        if the copy still holds m's reading; False when it no longer does
        (when a load began meanwhile, the values may be the new reading's).
        Types asked for are copied at once from the next measurement on."""
        no = self._no
        generation = m._generation
        if no is None or self._generation != generation:
            return False
        results = []
        for t in types:
            buf = Spectrum()
            results.append((t, _get_latest_spec(no, t, buf), buf))
        if self._generation != generation:
            return False
        for t, ret, buf in results:
            m._settle(t, ret, buf)
            if asked and ret != _BAD_PARAM and t not in self._eager:
                self._eager = tuple(sorted(self._eager + (t,)))
                self._eager_now = tuple(sorted(self._eager_now + (t,)))
        return True

    # -- finder images -----------------------------------------------------

    def set_finder(self, enabled: bool) -> None:
        """Switches the finder camera on or off (VeltoSDK_SetFinderEnable);
        the images switch it on themselves."""
        no = self._number("VeltoSDK_SetFinderEnable")
        r = _Returns(no)
        r(capi.VeltoSDK_SetFinderEnable(no, 1 if enabled else 0), "VeltoSDK_SetFinderEnable")
        self._finder_on = bool(enabled)
        r.done()

    def _image(self, function: str) -> np.ndarray:
        no = self._number(function)
        if not self._finder_on:
            self.set_finder(True)
        record = capi.VeltoFinderImage()
        r = _Returns(no)
        r(getattr(capi, function)(no, record), function)
        w, h = record.width, record.height
        if not (0 < w and 0 < h and w * h <= len(record.data)):
            raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, function, f"an image of {w} x {h} pixels")
        # 0x00RRGGBB pixels are the bytes B, G, R, 0; the record's row 0 is
        # the picture's lowest row.
        pixels = np.frombuffer(record, dtype=np.uint8, count=8 + 4 * w * h)[8:].reshape(h, w, 4)
        image = np.ascontiguousarray(pixels[::-1, :, 2::-1])
        r.done()
        return image

    def finder_image(self) -> np.ndarray:
        """A fresh finder image: a uint8 array of shape (height, width, 3),
        RGB, row 0 at the top.  Switches the finder camera on first if this
        Instrument has not.  Camera models only (NotSupportedError else)."""
        return self._image("VeltoSDK_GetFinderImage")

    def measurement_image(self) -> np.ndarray:
        """The finder image of the frame kept when the last measurement
        started, as finder_image() gives it; NoDataError when none started
        since the finder camera was switched on."""
        return self._image("VeltoSDK_GetMeasurementImage")

    # -- stored targets ----------------------------------------------------

    def _target_refused(self, ret: int, function: str, number: int) -> VeltoError:
        """The error of a target call refused with 25: the numbers the model
        stores, where it says them."""
        cap = capi.VeltoCapability()
        if ret == capi.VELTO_RET_BAD_PARAM and capi.VeltoSDK_GetCapabilityOfTarget(self._no, cap) == 0 and \
                not cap.list[0] <= number <= cap.list[1]:
            return error(ret, function, f"target {number}: the model stores targets {cap.list[0]} to {cap.list[1]}")
        return error(ret, function)

    def _target_call(self, r: "_Returns", ret: int, function: str, number: int) -> None:
        if ret > capi.VELTO_RET_WARNING:
            raise self._target_refused(ret, function, number)
        r(ret, function)

    def targets(self) -> List[int]:
        """The numbers of the stored targets, ascending."""
        no = self._number("VeltoSDK_GetSavedTargetList")
        r = _Returns(no)
        record = capi.VeltoTargetList()
        r(capi.VeltoSDK_GetSavedTargetList(no, record), "VeltoSDK_GetSavedTargetList")
        if not 0 <= record.size <= len(record.data):
            raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_GetSavedTargetList",
                             f"a list of {record.size} targets")
        numbers = list(record.data[:record.size])
        r.done()
        return numbers

    def read_target(self, number: int) -> Target:
        """Reads stored target ``number``: its name and its spectra, or for a
        colour target its colour values.  NoDataError when nothing is stored
        under that number."""
        number = integer(number, "number")
        no = self._number("VeltoSDK_LoadTargetInfo")
        r = _Returns(no)
        self._target_call(r, capi.VeltoSDK_LoadTargetInfo(no, number), "VeltoSDK_LoadTargetInfo", number)
        header = capi.VeltoTargetPropertyAll()
        r(capi.VeltoSDK_GetTargetPropertyAll(no, header), "VeltoSDK_GetTargetPropertyAll")
        spectra = {}
        absent = set()
        colors: Dict[Tuple[int, Tuple[int, int, int]], np.ndarray] = {}
        gloss = None
        for t in SPECTRAL_DATA_TYPES:
            buf = Spectrum()
            ret = capi.VeltoSDK_GetTargetData(no, t, buf)
            read = type_read(ret, "VeltoSDK_GetTargetData")
            if read is HELD:
                r(ret, "VeltoSDK_GetTargetData")
                spectra[t] = buf
            elif read is NOT_IN_READING:
                absent.add(t)
        if header.data_attr not in (0, 4):  # colour values, not spectra
            for t in (0, 1, 2):
                for condition in (0, 1):
                    cond = capi.VeltoColorCond()
                    out = Spectrum()
                    ret = capi.VeltoSDK_GetTargetDataColor(no, t, condition, cond, out)
                    if ret > 1:
                        continue  # no values of that type or condition
                    r(ret, "VeltoSDK_GetTargetDataColor")
                    if t == 0:
                        gloss = out[0]
                    else:
                        values = np.array(out[:3])
                        values.flags.writeable = False
                        colors[(t, (cond.obs, cond.illl, cond.colorSpace))] = values
        info = self.info
        target = Target(number, _text(header.name), info.wavelength_start, info.wavelength_count,
                        spectra, frozenset(absent), colors, gloss)
        r.done()
        return target

    def save_target(self, number: int, name: str, measurement: Measurement) -> None:
        """Stores a measurement of this instrument as spectral target
        ``number`` under ``name`` (at most 63 characters), replacing a target
        stored there, as velto::Instrument::save_target() stores it: the
        instrument's current measurement conditions in the header (type,
        mode, area, specular component, UV setting; a reading without gloss
        in the colour mode where a mode with gloss is set; on the multi-angle
        model the light types and angles it holds), then each data type the
        header takes.  A measurement of another grid: ValueError."""
        number = integer(number, "number")
        if not isinstance(measurement, Measurement):
            raise TypeError(f"measurement: a Measurement, not {type(measurement).__name__}")
        raw_name = _ascii(name, "name", 63)
        info = self.info
        if (measurement._start, measurement._count) != (info.wavelength_start, info.wavelength_count):
            raise ValueError(f"a reading of {measurement._start} to {measurement._start + 10 * (measurement._count - 1)}"
                             f" nm for an instrument of {info.wavelength_start} to {info.wavelength_end} nm")
        no = self._number("VeltoSDK_ClearTargetInfo")
        r = _Returns(no)
        header = capi.VeltoTargetProperty()
        header.name = raw_name
        conditions = {}
        for field, function in _TARGET_CONDITIONS:
            value = ctypes.c_int32(0)
            ret = getattr(capi, function)(no, value)
            if ret != capi.VELTO_RET_NOT_SUPPORTED:
                r(ret, function)
                conditions[field] = value.value
            setattr(header, field, conditions.get(field, 0))
        now = time.localtime()
        header.date[:] = (now.tm_year, now.tm_mon, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec)
        types = measurement.data_types
        # A reading without gloss (one made from a spectrum) is stored as a
        # colour target: under a mode with gloss (0 colour and gloss, 2 gloss
        # alone) the save would ask for the gloss value it lacks.
        if not self._multi_angle and 0 not in types and conditions.get("meas_mode") in (0, 2):
            header.meas_mode = 1
        if self._multi_angle:
            for t in types:
                header.meas_ldirection |= 1 << (t // ANGLES)
                header.meas_angle |= 1 << (t % ANGLES)
        r(capi.VeltoSDK_ClearTargetInfo(no), "VeltoSDK_ClearTargetInfo")
        r(capi.VeltoSDK_SetTargetProperty(no, header), "VeltoSDK_SetTargetProperty")
        for t in types:
            ret = capi.VeltoSDK_SetTargetData(no, t, measurement._raw(t))
            # (A type the header does not take is left out.)
            if type_read(ret, "VeltoSDK_SetTargetData") is not NOT_IN_MODEL:
                r(ret, "VeltoSDK_SetTargetData")
        self._target_call(r, capi.VeltoSDK_SaveTargetInfo(no, number), "VeltoSDK_SaveTargetInfo", number)
        r.done()

    def delete_target(self, number: int) -> bool:
        """Deletes stored target ``number``: True when one was stored there,
        False when the slot was empty (nothing is deleted then)."""
        number = integer(number, "number")
        no = self._number("VeltoSDK_DeleteTargetData")
        r = _Returns(no)
        # (Models differ on an empty slot, 0 or 25: an empty slot within the
        # model's numbers is not asked to be deleted. A model without targets
        # gives the delete's own refusal.)
        listed = capi.VeltoTargetList()
        stored = True
        if capi.VeltoSDK_GetSavedTargetList(no, listed) <= capi.VELTO_RET_WARNING:
            stored = number in listed.data[:max(0, min(listed.size, len(listed.data)))]
            cap = capi.VeltoCapability()
            if not stored and capi.VeltoSDK_GetCapabilityOfTarget(no, cap) == 0 and \
                    cap.list[0] <= number <= cap.list[1]:
                return False
        self._target_call(r, capi.VeltoSDK_DeleteTargetData(no, number), "VeltoSDK_DeleteTargetData", number)
        r.done()
        return stored


# The measurement conditions a target header records: its field and the C
# function that reads it (a model without the setting stores 0).
_TARGET_CONDITIONS = (
    ("meas_type", "VeltoSDK_GetMeasurementType"),
    ("meas_mode", "VeltoSDK_GetMeasurementMode"),
    ("meas_area", "VeltoSDK_GetMeasurementArea"),
    ("meas_scie", "VeltoSDK_GetSpecularComponent"),
    ("meas_uv", "VeltoSDK_GetUv"),
)
