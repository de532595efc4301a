"""Instruments: connect, calibrate, measure, images and stored targets."""
import ctypes
import functools
import threading
import time
import warnings
import weakref
from dataclasses import dataclass
from typing import Dict, List, Optional, Tuple

import numpy as np

from . import capi
from .errors import InstrumentWarning, VeltoConnectionError, VeltoError, VeltoTimeoutError, error, warning_bits
from .codes import integer
from .measurement import SPECTRAL_DATA_TYPES, Measurement, Spectrum, Target

# The data types measure() copies at once: the gloss and the first spectrum
# (what gloss, spectrum() and color() take by default), the types whose copy
# the library makes from the instrument's settings of the moment (on Nerro
# and Lodrix the types 5 and 6 follow the specular component and the UV
# setting), and every type asked for of an earlier measurement.  The other
# types are copied when first asked for: a copy costs a call, and on a
# camera model an exchange.
EAGER_DATA_TYPES = (0, 1)
SETTING_DATA_TYPES = {"Nerro": (5, 6), "Lodrix": (5, 6)}
# The data types a stored target takes: gloss, the two spectra, the measuring
# mode's pair and the UV pair; a Wexo keeps a spectrum of every light type and
# angle (6 x light type + angle).
TARGET_DATA_TYPES = {"Wexo": SPECTRAL_DATA_TYPES}
DEFAULT_TARGET_DATA_TYPES = tuple(range(7))
WEXO_ANGLES = 6

# connect() switches the process-wide offline mode and connects: the two
# calls must not interleave with another thread's connect, and a connect
# that reuses the number of a replaced connection must not meet its close.
# Only connect() and close() take this lock; the calls of a connected
# instrument never do.
_connect_lock = threading.RLock()
# The closes whose Instrument still waits for its calls in flight (outside
# the lock: a call may end in a garbage collection that closes another
# Instrument); a connect waits for them, since it may get their number.
_draining = 0
_drained = threading.Condition(_connect_lock)
# The open Instrument of each instrument number.
_open: Dict[int, "weakref.ref[Instrument]"] = {}

_perform = capi.VeltoSDK_PerformMeasurement
_poll = capi.VeltoSDK_PollingMeasurement
_load = capi.VeltoSDK_LoadLatestData
_get_latest_spec = capi.VeltoSDK_GetLatestDataSpec
_IDLE = capi.VELTO_MEASUREMENT_IDLE
_NO_DATA = capi.VELTO_RET_NO_DATA
_BAD_PARAM = capi.VELTO_RET_BAD_PARAM


def _counted(method):
    """Counts a call of the method as in flight on its Instrument (see
    Instrument.close): a call after close() raises the closed error, and a
    call that close() overtook (the library answers 100) raises it too."""
    @functools.wraps(method)
    def call(self, *args, **kwargs):
        # Once closed the method's own first step raises the closed error
        # naming its C function.
        counted = self._enter()
        try:
            return method(self, *args, **kwargs)
        except VeltoConnectionError as e:
            if self._no is None and e.code == capi.VELTO_RET_CONNECTION_ERROR and e.detail is None:
                raise self._closed_error(e.function) from None
            raise
        finally:
            if counted:
                self._leave()
    return call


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
            # (Past done(), the method and its _counted wrapper: the caller.)
            warnings.warn(InstrumentWarning(self.bits, self.function, self.no), stacklevel=4)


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


def connect(port: str, *, offline: bool = False) -> "Instrument":
    """Connects the instrument at a port ("COM3", "IP192.168.1.20") or, with
    ``offline=True``, a simulated model ("Halvo_1"), and returns it.  Use it
    as a context manager, or close() it: an instrument number stays taken
    until then (eight at most).

    Raises NoDeviceError (code 10) for a port without a usable instrument or
    an unknown model, VeltoConnectionError (100) when the port does not open
    or all eight numbers are taken."""
    raw = _ascii(port, "port", 31)
    if not raw:
        raise ValueError("port: empty")
    record = capi.VeltoPortInfo(raw)
    number = ctypes.c_int(-1)
    with _connect_lock:
        _drained.wait_for(lambda: not _draining)
        capi.VeltoSDK_SetOfflineMode(0, capi.VELTO_OFFLINE if offline else capi.VELTO_ONLINE)
        ret = capi.VeltoSDK_Connect(record, number)
        if ret > capi.VELTO_RET_WARNING:
            raise error(ret, "VeltoSDK_Connect", f"port {port!r}")
        no = number.value
        _forget_replaced(no)
        try:
            info = _read_info(no)
        except BaseException:
            capi.VeltoSDK_Disconnect(no)
            raise
        instrument = Instrument(no, port, info)
        _open[no] = weakref.ref(instrument)
    if ret == capi.VELTO_RET_WARNING:
        warnings.warn(InstrumentWarning(warning_bits(no), "VeltoSDK_Connect", no), stacklevel=2)
    return instrument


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
        self._eager_now = self._eager
        self._self_ref = weakref.ref(self)
        # The methods' calls in flight (_counted), which close() waits for.
        self._calls = 0
        self._calls_idle = threading.Condition(threading.Lock())

    # -- the connection --------------------------------------------------

    def _closed_error(self, function: str) -> VeltoConnectionError:
        return VeltoConnectionError(capi.VELTO_RET_CONNECTION_ERROR, function,
                                    f"the instrument at {self.port!r} is closed")

    def _number(self, function: str) -> int:
        no = self._no
        if no is None:
            raise self._closed_error(function)
        return no

    def _enter(self) -> bool:
        """Counts a call in flight; False (nothing counted) once closed."""
        with self._calls_idle:
            if self._no is None:
                return False
            self._calls += 1
        return True

    def _leave(self) -> None:
        with self._calls_idle:
            self._calls -= 1
            if not self._calls:
                self._calls_idle.notify_all()

    @property
    def number(self) -> int:
        """The instrument number of the C functions (0 to 7)."""
        return self._number("number")

    @property
    def closed(self) -> bool:
        return self._no is None

    def close(self) -> None:
        """Disconnects the instrument and frees its number; a second close
        does nothing.  Calls of other threads on this Instrument finish, or
        raise VeltoConnectionError saying it is closed, as every later call
        does; close() returns once none of them is in the library any more,
        so that none reaches the number after another connect takes it."""
        global _draining
        with _connect_lock:
            no = self._no
            if no is None:
                return
            try:
                self._release_latest()
            except VeltoError:  # the link failed: what was left to copy is lost with it
                pass
            with self._calls_idle:
                self._no = None
            mine = _open.get(no)
            if mine is not None and mine() is self:
                del _open[no]
            ret = capi.VeltoSDK_Disconnect(no)
            _draining += 1
        try:
            with self._calls_idle:
                self._calls_idle.wait_for(lambda: not self._calls)
        finally:
            with _connect_lock:
                _draining -= 1
                _drained.notify_all()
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
    @_counted
    def warning(self) -> int:
        """The warning bits the instrument holds (VeltoSDK_GetWarning), 0 for none."""
        return warning_bits(self._number("VeltoSDK_GetWarning"))

    # -- calibration and measurement -------------------------------------

    @_counted
    def calibrate(self) -> None:
        """Zero and white calibration, with the standards in place; then the
        gloss calibration where the model reports it missing."""
        no = self._number("VeltoSDK_PerformZeroCalibration")
        r = _Returns(no)
        r(capi.VeltoSDK_PerformZeroCalibration(no), "VeltoSDK_PerformZeroCalibration")
        r(capi.VeltoSDK_PerformWhiteCalibration(no), "VeltoSDK_PerformWhiteCalibration")
        status = ctypes.c_int32(0)
        r(capi.VeltoSDK_GetCalibrationStatus(no, status), "VeltoSDK_GetCalibrationStatus")
        if status.value == 2:  # gloss calibration missing
            r(capi.VeltoSDK_PerformGlossCalibration(no), "VeltoSDK_PerformGlossCalibration")
        r.done()

    @_counted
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
            r = _Returns(no)
            r(ret, "VeltoSDK_PerformMeasurement")
        status = ctypes.c_int32(1)
        while True:
            ret = _poll(no, status)
            if ret:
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
            ret = _get_latest_spec(no, t, buf)
            if ret <= 1:
                spectra[t] = buf
            elif ret == _NO_DATA:
                absent.append(t)
            elif ret != _BAD_PARAM:
                raise error(ret, "VeltoSDK_GetLatestDataSpec")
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
        if not self._enter():
            return False
        try:
            no = self._no
            generation = m._generation
            if no is None or self._generation != generation:
                return False
            results = []
            for t in types:
                buf = Spectrum()
                results.append((t, _get_latest_spec(no, t, buf), buf))
        finally:
            self._leave()
        # (Closed meanwhile: the reads may have met the close.)
        if self._generation != generation or self._no is None:
            return False
        for t, ret, buf in results:
            m._settle(t, ret, buf)
            if asked and ret != _BAD_PARAM and t not in self._eager:
                self._eager = tuple(sorted(self._eager + (t,)))
                self._eager_now = tuple(sorted(self._eager_now + (t,)))
        return True

    # -- finder images -----------------------------------------------------

    @_counted
    def set_finder(self, enabled: bool) -> None:
        """Switches the finder camera on or off (VeltoSDK_SetFinderEnable);
        the images switch it on themselves."""
        no = self._number("VeltoSDK_SetFinderEnable")
        r = _Returns(no)
        r(capi.VeltoSDK_SetFinderEnable(no, 1 if enabled else 0), "VeltoSDK_SetFinderEnable")
        self._finder_on = bool(enabled)
        r.done()

    @_counted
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

    def _target_types(self) -> Tuple[int, ...]:
        return TARGET_DATA_TYPES.get(self.info.product, DEFAULT_TARGET_DATA_TYPES)

    @_counted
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

    @_counted
    def read_target(self, number: int) -> Target:
        """Reads stored target ``number``: its name and its spectra, or for a
        colour target its colour values.  NoDataError when nothing is stored
        under that number."""
        number = integer(number, "number")
        no = self._number("VeltoSDK_LoadTargetInfo")
        r = _Returns(no)
        r(capi.VeltoSDK_LoadTargetInfo(no, number), "VeltoSDK_LoadTargetInfo")
        header = capi.VeltoTargetPropertyAll()
        r(capi.VeltoSDK_GetTargetPropertyAll(no, header), "VeltoSDK_GetTargetPropertyAll")
        spectra = {}
        absent = set()
        colors: Dict[Tuple[int, Tuple[int, int, int]], np.ndarray] = {}
        gloss = None
        for t in self._target_types():
            buf = Spectrum()
            ret = capi.VeltoSDK_GetTargetData(no, t, buf)
            if ret <= 1:
                r(ret, "VeltoSDK_GetTargetData")
                spectra[t] = buf
            elif ret == _NO_DATA:
                absent.add(t)
            elif ret != _BAD_PARAM:  # a type the header excludes
                raise error(ret, "VeltoSDK_GetTargetData")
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

    @_counted
    def save_target(self, number: int, name: str, measurement: Measurement) -> None:
        """Stores a measurement's spectra (and gloss) as target ``number``
        under ``name``, replacing a target stored there.  The header records
        the spectra it holds: gloss or not, SCI, SCE or both (on a Wexo, the
        light types and angles)."""
        number = integer(number, "number")
        if not isinstance(measurement, Measurement):
            raise TypeError(f"measurement: a Measurement, not {type(measurement).__name__}")
        raw_name = _ascii(name, "name", 63)
        types = [t for t in measurement.data_types if t in self._target_types()]
        if not types:
            raise ValueError(f"the measurement holds no data a target of {self.info.product} takes")
        no = self._number("VeltoSDK_ClearTargetInfo")
        header = capi.VeltoTargetPropertyAll()
        now = time.localtime()
        header.date[:] = (now.tm_year, now.tm_mon, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec)
        header.name = raw_name
        header.data_attr = 0  # spectra
        header.meas_mode = 0 if 0 in types else 1  # with gloss, or colour alone
        header.meas_scie = 2 if {1, 2} <= set(types) else (1 if 2 in types else 0)
        if self.info.product == "Wexo":
            for t in types:
                header.meas_ldirection |= 1 << (t // WEXO_ANGLES)
                header.meas_angle |= 1 << (t % WEXO_ANGLES)
        r = _Returns(no)
        r(capi.VeltoSDK_ClearTargetInfo(no), "VeltoSDK_ClearTargetInfo")
        r(capi.VeltoSDK_SetTargetPropertyAll(no, header), "VeltoSDK_SetTargetPropertyAll")
        for t in types:
            r(capi.VeltoSDK_SetTargetData(no, t, measurement._raw(t)), "VeltoSDK_SetTargetData")
        r(capi.VeltoSDK_SaveTargetInfo(no, number), "VeltoSDK_SaveTargetInfo")
        r.done()

    @_counted
    def delete_target(self, number: int) -> None:
        """Deletes stored target ``number``."""
        number = integer(number, "number")
        no = self._number("VeltoSDK_DeleteTargetData")
        r = _Returns(no)
        r(capi.VeltoSDK_DeleteTargetData(no, number), "VeltoSDK_DeleteTargetData")
        r.done()
