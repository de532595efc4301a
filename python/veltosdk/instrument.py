"""Instruments: connect, calibrate, measure, conditions, images and stored targets."""
import ctypes
import functools
import itertools
import threading
import time
import warnings
import weakref
from dataclasses import dataclass
from typing import Dict, FrozenSet, List, Optional, Tuple

import numpy as np

from . import capi
from .errors import InstrumentWarning, VeltoConnectionError, VeltoError, VeltoTimeoutError, error, warning_bits
from .codes import integer
from .enums import Area, ColorSpace, Equation, Illuminant, Mode, Observer, Specular, UvSetting, WarningBits, of
from .measurement import SPECTRAL_DATA_TYPES, Conditions, Measurement, Spectrum, Target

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
# Only connect(), close() and the finalizer of a dropped Instrument take
# this lock; the calls of a connected instrument never do.
_connect_lock = threading.RLock()
# connect()s of this process inside their critical section (a finalizer
# that runs there, in the same thread, must not disconnect: the number it
# holds may be the one the connect has just been given).
_connecting = 0
# The closes whose Instrument still waits for its calls in flight (outside
# the lock); a connect waits for them, since it may be given their number.
_draining = 0
_drained = threading.Condition(_connect_lock)


class _Connection:
    """The instrument number an Instrument holds, apart from the Instrument:
    its finalizer closes it, and a connect that replaces it forgets it
    (``no`` None)."""

    __slots__ = ("no", "owner", "calls", "idle")

    def __init__(self, no: int) -> None:
        self.no: Optional[int] = no
        self.owner: "Optional[weakref.ref[Instrument]]" = None
        # The calls in flight on the number, which a close waits for.
        self.calls = 0
        self.idle = threading.Condition(threading.Lock())

    def enter(self) -> bool:
        """Counts a call in flight; False (nothing counted) once closed."""
        with self.idle:
            if self.no is None:
                return False
            self.calls += 1
        return True

    def leave(self) -> None:
        with self.idle:
            self.calls -= 1
            if not self.calls:
                self.idle.notify_all()

    def wait_for_calls(self) -> None:
        with self.idle:
            self.idle.wait_for(lambda: not self.calls)


def _counted(method):
    """Counts a call of the method as in flight on its Instrument (see
    Instrument.close): once closed the method's first step raises the closed
    error, and a call that the close overtook (the library answers 100)
    raises it too."""
    @functools.wraps(method)
    def call(self, *args, **kwargs):
        counted = self._conn.enter()
        try:
            return method(self, *args, **kwargs)
        except VeltoConnectionError as e:
            if self._no is None and e.code == capi.VELTO_RET_CONNECTION_ERROR and e.detail is None:
                raise self._closed_error(e.function) from None
            raise
        finally:
            if counted:
                self._conn.leave()
    return call


# The open connection of each instrument number.
_open: Dict[int, _Connection] = {}
# The connections of Instruments dropped while the lock was taken: the next
# connect() or close() closes them.
_dropped: List[Tuple[_Connection, "_Latest"]] = []

_perform = capi.VeltoSDK_PerformMeasurement
_poll = capi.VeltoSDK_PollingMeasurement
_load = capi.VeltoSDK_LoadLatestData
_get_latest_spec = capi.VeltoSDK_GetLatestDataSpec
_get_finder_image = capi.VeltoSDK_GetFinderImage
_IMAGE_PIXELS = capi.VeltoFinderImage.data.size // ctypes.sizeof(ctypes.c_int32)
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

    def done(self, measurement: Optional[Measurement] = None) -> None:
        if self.function is not None:
            # (Past done(), the method and its _counted wrapper: the caller.)
            warnings.warn(InstrumentWarning(self.bits, self.function, self.no, measurement), stacklevel=4)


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


# The getters of the conditions a Measurement carries, in the order of
# Conditions' fields, with the enum of their codes.
_CONDITION_GETTERS = (
    ("VeltoSDK_GetMeasurementArea", Area),
    ("VeltoSDK_GetMeasurementMode", Mode),
    ("VeltoSDK_GetSpecularComponent", Specular),
    ("VeltoSDK_GetUv", UvSetting),
    ("VeltoSDK_GetUvFilter", None),
)


@dataclass(frozen=True)
class Capabilities:
    """What the connected model offers (Instrument.capabilities()): the codes
    each setting takes, an empty set or None where the model does not offer
    it.

    Attributes
    ----------
    areas, modes, specular, uv : frozenset
        The codes of the conditions (Area, Mode, Specular, UvSetting).
    uv_filter : tuple of int or None
        The lowest and highest UV filter.
    observers, illuminants, second_illuminants : frozenset
        Of the instrument's display conditions (the second's with NONE).
    color_spaces, equations : frozenset
        Of the instrument's own display.
    targets, samples : tuple of int or None
        The lowest and highest stored-target and stored-sample numbers.
    camera : bool
        The model has a finder camera (the images).
    """

    areas: FrozenSet[Area]
    modes: FrozenSet[Mode]
    specular: FrozenSet[Specular]
    uv: FrozenSet[UvSetting]
    uv_filter: Optional[Tuple[int, int]]
    observers: FrozenSet[Observer]
    illuminants: FrozenSet[Illuminant]
    second_illuminants: FrozenSet[Illuminant]
    color_spaces: FrozenSet[ColorSpace]
    equations: FrozenSet[Equation]
    targets: Optional[Tuple[int, int]]
    samples: Optional[Tuple[int, int]]
    camera: bool

    @property
    def gloss(self) -> bool:
        """A mode with gloss is offered (the model measures gloss: data type 0)."""
        return Mode.COLOR_AND_GLOSS in self.modes or Mode.GLOSS in self.modes


class Image(np.ndarray):
    """An RGB picture: a uint8 array of shape (height, width, 3), row 0 at
    the top, with the number of the frame among the images its Instrument
    read (``frame``) and the time it was read (``timestamp``, seconds since
    the epoch).  Slices and copies keep both."""

    frame: Optional[int]
    timestamp: Optional[float]

    def __array_finalize__(self, obj: object) -> None:
        self.frame = getattr(obj, "frame", None)
        self.timestamp = getattr(obj, "timestamp", None)

    def __reduce__(self):
        constructor, args, state = super().__reduce__()
        return constructor, args, (state, self.frame, self.timestamp)

    def __setstate__(self, state) -> None:
        array_state, self.frame, self.timestamp = state
        super().__setstate__(array_state)


def connect(port: str, *, offline: bool = False) -> "Instrument":
    """Connects an instrument, or a simulated model, and returns it.

    Use it as a context manager, or close() it: an instrument number stays
    taken until then (eight at most).  An Instrument dropped without close()
    is closed when it is collected, or at exit.

    Parameters
    ----------
    port : str
        "COM3" (a serial port; ``list_ports()``), "IP192.168.1.20" (TCP),
        or with ``offline=True`` a simulated model ("Halvo_1";
        ``simulated_models()``).  ASCII, at most 31 characters.
    offline : bool, optional
        Connect the library's simulator of the model named by ``port``.

    Returns
    -------
    Instrument

    Raises
    ------
    NoDeviceError
        Code 10: no usable instrument at that port, or an unknown model.
    VeltoConnectionError
        Code 100: the port does not open, or all eight numbers are taken.
    TypeError, ValueError
        For a port that is not a str of at most 31 ASCII characters.

    Warns
    -----
    InstrumentWarning
        When the instrument reported a warning while connecting.

    Examples
    --------
    >>> import veltosdk
    >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
    ...     print(halvo.info.product, halvo.info.wavelength_count)
    Halvo 39
    """
    raw = _ascii(port, "port", 31)
    if not raw:
        raise ValueError("port: empty")
    record = capi.VeltoPortInfo(raw)
    number = ctypes.c_int(-1)
    global _connecting
    with _connect_lock:
        _drained.wait_for(lambda: not _draining)
        _close_dropped()
        _connecting += 1
        try:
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
            _open[no] = instrument._conn
        finally:
            _connecting -= 1
    if ret == capi.VELTO_RET_WARNING:
        warnings.warn(InstrumentWarning(warning_bits(no), "VeltoSDK_Connect", no), stacklevel=2)
    return instrument


def _forget_replaced(new: int) -> None:
    """Closes the Instrument objects whose connection a connect has replaced
    (a connect to the port of a connected instrument disconnects that one):
    the one that held the new number, and any whose number is no longer
    connected."""
    for no, conn in list(_open.items()):
        if no == new or capi.VeltoSDK_GetWarning(no, ctypes.c_int()) == capi.VELTO_RET_CONNECTION_ERROR:
            conn.no = None
            instrument = conn.owner() if conn.owner is not None else None
            if instrument is not None:
                instrument._no = None
            del _open[no]


def _finalize(conn: _Connection, latest: "_Latest") -> None:
    """Closes the connection of an Instrument dropped without close(), when
    it is collected or at exit; the Measurement of its latest reading keeps
    its data.  It never waits for _connect_lock: while another thread holds
    it, or this thread is inside connect(), the connection waits in _dropped
    for the next connect() or close()."""
    if _connect_lock.acquire(blocking=False):
        try:
            if not _connecting:
                _disconnect_dropped(conn, latest)
                return
        finally:
            _connect_lock.release()
    _dropped.append((conn, latest))


def _disconnect_dropped(conn: _Connection, latest: "_Latest") -> None:
    """(Under _connect_lock.)"""
    no = conn.no
    if no is None:
        return
    try:
        latest.release()
    except VeltoError:  # the link failed: what was left to copy is lost with it
        pass
    conn.no = None
    if _open.get(no) is conn:
        del _open[no]
    capi.VeltoSDK_Disconnect(no)


def _close_dropped() -> None:
    """(Under _connect_lock.)"""
    while _dropped:
        _disconnect_dropped(*_dropped.pop())


class _Latest:
    """The library's copy of an instrument's latest reading (LoadLatestData)
    and what the Instrument knows of its data types.  It lives apart from the
    Instrument, so that the Instrument's finalizer can have the copy's types
    copied into their Measurement before the connection closes."""

    __slots__ = ("conn", "generation", "owner", "candidates", "eager", "eager_now", "__weakref__")

    def __init__(self, conn: _Connection, eager: Tuple[int, ...]) -> None:
        self.conn = conn
        # The load generation of the copy, counted up before each load, and
        # the Measurement that may still copy types from it.
        self.generation = 0
        self.owner: Optional["weakref.ref[Measurement]"] = None
        # The data types the model took when a reading was last copied whole
        # (None: not known), and the types measure() copies at once: of
        # those, the ones the model takes.
        self.candidates: Optional[Tuple[int, ...]] = None
        self.eager = eager
        self.eager_now = eager

    def release(self) -> None:
        """Before the library's copy of the reading is replaced: the
        Measurement made from it copies the types it has not copied yet.
        Those are the types the model took last time; when it refuses one of
        them its state has changed (the types a camera model takes depend on
        its measurement type), and every type is tried."""
        ref, self.owner = self.owner, None
        m = ref() if ref is not None else None
        if m is None or m._source is None:
            return
        known = self.candidates
        self.fill(m, [t for t in known or SPECTRAL_DATA_TYPES if not m._settled(t)])
        if known is not None and any(t in m._refused for t in known):
            self.fill(m, [t for t in SPECTRAL_DATA_TYPES if not m._settled(t)])
            known = None
        if known is None and all(m._settled(t) for t in SPECTRAL_DATA_TYPES):
            self.candidates = tuple(t for t in SPECTRAL_DATA_TYPES if t not in m._refused)
            self.eager_now = tuple(t for t in self.eager if t in self.candidates)
        m._source = None

    def fill(self, m: Measurement, types: List[int], asked: bool = False) -> bool:
        """Copies data types of the library's copy of the reading into m,
        if the copy still holds m's reading; False when it no longer does
        (when a load began meanwhile, the values may be the new reading's).
        Types asked for are copied at once from the next measurement on."""
        if not self.conn.enter():
            return False
        try:
            no = self.conn.no
            generation = m._generation
            if no is None or self.generation != generation:
                return False
            results = []
            for t in types:
                buf = Spectrum()
                results.append((t, _get_latest_spec(no, t, buf), buf))
        finally:
            self.conn.leave()
        # (Closed meanwhile: the reads may have met the close.)
        if self.generation != generation or self.conn.no is None:
            return False
        for t, ret, buf in results:
            m._settle(t, ret, buf)
            if asked and ret != _BAD_PARAM and t not in self.eager:
                self.eager = tuple(sorted(self.eager + (t,)))
                self.eager_now = tuple(sorted(self.eager_now + (t,)))
        return True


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
    """A connected instrument (``connect()``).

    Any thread may call its methods; the library serves the calls on one
    instrument in the order they came.  Everything the C interface offers
    beyond these methods is reached through ``veltosdk.capi`` with
    ``number`` (``veltosdk.check`` turns the return codes into this
    package's exceptions).

    The Instrument owns its connection through a ``weakref.finalize``: one
    dropped without ``close()`` is disconnected when it is collected, or at
    exit, and the Measurement of its latest reading keeps its data.

    Attributes
    ----------
    port : str
        The port it was connected at.
    info : InstrumentInfo
        What the instrument reports about itself.

    Examples
    --------
    >>> import veltosdk
    >>> with veltosdk.connect("Nerro_3", offline=True) as nerro:
    ...     nerro.specular = veltosdk.Specular.SCE
    ...     nerro.calibrate()
    ...     m = nerro.measure()
    >>> m.conditions.specular
    <Specular.SCE: 1>
    """

    def __init__(self, number: int, port: str, info: InstrumentInfo) -> None:
        # (Made by connect().)
        self._no: Optional[int] = number
        self.port = port
        self.info = info
        self._finder_on = False
        self._frames = itertools.count(1)  # numbers the images (next() is atomic)
        self._record: Optional[capi.VeltoFinderImage] = None
        self._record_lock = threading.Lock()
        # The conditions of the readings (None: to be read at the next).
        self._conditions: Optional[Conditions] = None
        # The connection and the reading cache, which the finalizer closes
        # when the Instrument is dropped without close() (not __del__: it
        # runs at exit too, and never with the Instrument half gone).
        self._conn = _Connection(number)
        self._conn.owner = weakref.ref(self)
        self._latest = _Latest(self._conn, EAGER_DATA_TYPES + SETTING_DATA_TYPES.get(info.product, ()))
        self._latest_ref = weakref.ref(self._latest)
        self._finalizer = weakref.finalize(self, _finalize, self._conn, self._latest)

    # -- the connection --------------------------------------------------

    def _closed_error(self, function: str) -> VeltoConnectionError:
        return VeltoConnectionError(capi.VELTO_RET_CONNECTION_ERROR, function,
                                    f"the instrument at {self.port!r} is closed")

    def _number(self, function: str) -> int:
        no = self._no
        if no is None:
            raise self._closed_error(function)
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
        does nothing.  The Measurement of the latest reading copies the data
        types it has not copied yet first.

        Raises
        ------
        VeltoError
            When VeltoSDK_Disconnect fails (the number is freed all the same).

        Calls of other threads on this Instrument finish, or raise
        VeltoConnectionError saying it is closed, as every later call does;
        close() returns once none of them is in the library any more, so that
        none reaches the number after another connect takes it.
        """
        global _draining
        with _connect_lock:
            _close_dropped()
            no = self._no
            if no is None:
                return
            self._finalizer.detach()
            try:
                self._latest.release()
            except VeltoError:  # the link failed: what was left to copy is lost with it
                pass
            with self._conn.idle:
                self._no = self._conn.no = None
            if _open.get(no) is self._conn:
                del _open[no]
            ret = capi.VeltoSDK_Disconnect(no)
            _draining += 1
        # (Outside the lock: a call may end in a collection whose finalizer
        # takes it.)
        try:
            self._conn.wait_for_calls()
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

    def __repr__(self) -> str:
        state = "closed" if self._no is None else f"number {self._no}"
        return f"<Instrument {self.port!r} ({self.info.product}, serial {self.info.serial_number}), {state}>"

    @property
    @_counted
    def warning(self) -> WarningBits:
        """The warning bits the instrument holds (VeltoSDK_GetWarning), 0 for none."""
        return warning_bits(self._number("VeltoSDK_GetWarning"))

    # -- calibration and measurement -------------------------------------

    @_counted
    def calibrate(self) -> None:
        """Calibrates: zero and white calibration, with the standards in
        place; then the gloss calibration where the model reports it missing.

        Raises
        ------
        VeltoError
            For the first calibration that fails (its code and function).

        Warns
        -----
        InstrumentWarning
            Once, for the first call that came with a warning.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        """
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
        and reads all its data once (VeltoSDK_LoadLatestData).

        The Measurement keeps them: it does not change when the instrument
        measures again.  It carries the time, the instrument's conditions
        and the warning bits of the reading.

        Parameters
        ----------
        timeout : float, optional
            Seconds to wait for the measurement's end (30 by default).

        Returns
        -------
        Measurement

        Raises
        ------
        VeltoTimeoutError
            When the measurement has not ended within ``timeout`` (it is
            cancelled then).
        VeltoError
            Code 130 when the instrument is not calibrated, and the other
            codes of the calls.
        TypeError, ValueError
            For a timeout that is not a positive number.

        Warns
        -----
        InstrumentWarning
            When a call came with a warning; its ``measurement`` is the
            reading, so that it is not lost when warnings are errors.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        ...     m = halvo.measure()
        >>> m.spectrum().shape, m.color("Lab").shape, int(m.warning)
        ((39,), (3,), 0)
        """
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
        latest = self._latest
        if latest.owner is not None:
            latest.release()
        generation = latest.generation = latest.generation + 1
        ret = _load(no)
        if ret:
            r = r or _Returns(no)
            r(ret, "VeltoSDK_LoadLatestData")
        # The types copied at once, as _Latest.fill() copies them.
        spectra = {}
        absent = []
        for t in latest.eager_now:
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
                                  self._latest_ref, generation)
        measurement.timestamp = time.time()
        measurement.conditions = self._conditions or self._read_conditions(no, strict=False)
        latest.owner = weakref.ref(measurement)
        if r is not None and r.function is not None:
            measurement.warning = r.bits
            r.done(measurement)
        else:
            # (The Nerro line's measurement calls never return 1, even while
            # a warning is pending: the bits are read all the same.)
            measurement.warning = warning_bits(no)
        return measurement

    # -- measurement conditions ---------------------------------------------

    @_counted
    def _get(self, function: str) -> int:
        no = self._number(function)
        value = ctypes.c_int32()
        r = _Returns(no)
        r(getattr(capi, function)(no, value), function)
        r.done()
        return value.value

    @_counted
    def _set(self, function: str, value: object, what: str) -> None:
        code = integer(value, what)
        no = self._number(function)
        self._conditions = None  # read again at the next measurement
        r = _Returns(no)
        r(getattr(capi, function)(no, code), function)
        r.done()

    @property
    def area(self) -> Area:
        """The measurement area (aperture), an Area; settable to a code of
        ``capabilities().areas``.  NotSupportedError on a model without the
        setting (Halvo, Nerro, Lodrix and Brask read it only), BadParamError
        for a code the model lacks."""
        return of(Area, self._get("VeltoSDK_GetMeasurementArea"))

    @area.setter
    def area(self, value: int) -> None:
        self._set("VeltoSDK_SetMeasurementArea", value, "area")

    @property
    def mode(self) -> Mode:
        """The measurement mode, a Mode; settable to a code of
        ``capabilities().modes``."""
        return of(Mode, self._get("VeltoSDK_GetMeasurementMode"))

    @mode.setter
    def mode(self, value: int) -> None:
        self._set("VeltoSDK_SetMeasurementMode", value, "mode")

    @property
    def specular(self) -> Specular:
        """The specular component measured, a Specular (SCI, SCE or both);
        settable to a code of ``capabilities().specular``."""
        return of(Specular, self._get("VeltoSDK_GetSpecularComponent"))

    @specular.setter
    def specular(self, value: int) -> None:
        self._set("VeltoSDK_SetSpecularComponent", value, "specular")

    @property
    def uv(self) -> UvSetting:
        """The UV setting of the illumination, a UvSetting; settable to a
        code of ``capabilities().uv``."""
        return of(UvSetting, self._get("VeltoSDK_GetUv"))

    @uv.setter
    def uv(self, value: int) -> None:
        self._set("VeltoSDK_SetUv", value, "uv")

    @property
    def uv_filter(self) -> int:
        """The UV filter of Ulvex and Vardix, 0 to 999 (999: no filter);
        settable within ``capabilities().uv_filter``."""
        return self._get("VeltoSDK_GetUvFilter")

    @uv_filter.setter
    def uv_filter(self, value: int) -> None:
        self._set("VeltoSDK_SetUvFilter", value, "uv_filter")

    @property
    @_counted
    def conditions(self) -> Conditions:
        """The measurement conditions now, read from the instrument (None
        for each setting the model lacks).  Measurements carry them as the
        Instrument last read them: at its first measurement, after one of
        its setters, and here."""
        return self._read_conditions(self._number("VeltoSDK_GetMeasurementArea"))

    def _read_conditions(self, no: int, strict: bool = True) -> Conditions:
        """Reads and keeps the conditions.  Not strict (for a measurement):
        a getter that fails (a camera model's motor busy) leaves its value
        None, and the conditions are read again at the next measurement."""
        values = []
        whole = True
        for function, kind in _CONDITION_GETTERS:
            value = ctypes.c_int32()
            ret = getattr(capi, function)(no, value)
            if ret == capi.VELTO_RET_NOT_SUPPORTED:
                values.append(None)
            elif ret > capi.VELTO_RET_WARNING:
                if strict:
                    raise error(ret, function)
                values.append(None)
                whole = False
            else:
                values.append(of(kind, value.value) if kind is not None else value.value)
        conditions = Conditions(*values)
        if whole:
            self._conditions = conditions
        return conditions

    @_counted
    def capabilities(self) -> "Capabilities":
        """What the connected model offers, from its capability queries
        (VeltoSDK_GetCapabilityOf...); no exchange with the instrument but
        the camera identifier's read on a camera model.

        Returns
        -------
        Capabilities
            An empty set or None for each setting the model does not offer.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Nerro_3", offline=True) as nerro:
        ...     caps = nerro.capabilities()
        >>> sorted(caps.specular)
        [<Specular.SCI: 0>, <Specular.SCE: 1>, <Specular.SCI_SCE: 2>]
        >>> caps.camera, caps.gloss
        (False, True)
        """
        no = self._number("VeltoSDK_GetCapabilityOfMeasArea")
        cap = capi.VeltoCapability()

        def offered(function: str, *args: int) -> bool:
            ret = getattr(capi, function)(no, *args, cap)
            if ret == capi.VELTO_RET_NOT_SUPPORTED:
                return False
            if ret > capi.VELTO_RET_WARNING:
                raise error(ret, function)
            return True

        def codes(kind, function: str, *args: int) -> FrozenSet:
            if not offered(function, *args):
                return frozenset()
            return frozenset(of(kind, v) for v in cap.list[:max(0, min(cap.cap_size, len(cap.list)))])

        def bounds(function: str) -> Optional[Tuple[int, int]]:
            return (cap.list[0], cap.list[1]) if offered(function) else None

        camera = capi.VeltoSDK_GetCameraId(no, ctypes.create_string_buffer(32))
        return Capabilities(
            areas=codes(Area, "VeltoSDK_GetCapabilityOfMeasArea"),
            modes=codes(Mode, "VeltoSDK_GetCapabilityOfMeasMode"),
            specular=codes(Specular, "VeltoSDK_GetCapabilityOfSpecularComponent"),
            uv=codes(UvSetting, "VeltoSDK_GetCapabilityOfUv"),
            uv_filter=bounds("VeltoSDK_GetCapabilityOfUvFilter"),
            observers=codes(Observer, "VeltoSDK_GetCapabilityOfObserver", 0),
            illuminants=codes(Illuminant, "VeltoSDK_GetCapabilityOfIlluminant", 0),
            second_illuminants=codes(Illuminant, "VeltoSDK_GetCapabilityOfIlluminant", 1),
            color_spaces=codes(ColorSpace, "VeltoSDK_GetCapabilityOfColorSpace"),
            equations=codes(Equation, "VeltoSDK_GetCapabilityOfEquation"),
            targets=bounds("VeltoSDK_GetCapabilityOfTarget"),
            samples=bounds("VeltoSDK_GetCapabilityOfSample"),
            # (A camera model's worker or camera may keep it busy: still a camera.)
            camera=camera in (capi.VELTO_RET_OK, capi.VELTO_RET_WARNING, capi.VELTO_RET_BUSY,
                              capi.VELTO_RET_CAMERA_ERROR),
        )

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
    def _image(self, function: str, call) -> Image:
        no = self._number(function)
        if not self._finder_on:
            self.set_finder(True)
        # The 1.2-MB record is kept from image to image: a fresh one costs
        # more than the conversion (the system maps and clears new pages for
        # it every time).  A thread that finds it in use takes a fresh one.
        lock = self._record_lock
        mine = lock.acquire(False)
        try:
            record = self._record if mine else None
            if record is None:
                record = capi.VeltoFinderImage()
                if mine:
                    self._record = record
            ret = call(no, record)
            if ret:
                r = _Returns(no)
                r(ret, function)
            w, h = record.width, record.height
            if not (0 < w and 0 < h and w * h <= _IMAGE_PIXELS):
                raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, function, f"an image of {w} x {h} pixels")
            # 0x00RRGGBB pixels are the bytes B, G, R, 0; the record's row 0
            # is the picture's lowest row.  Two planes with fixed strides,
            # which numpy copies several times faster than it gathers the
            # three bytes of a pixel in reversed order: R alone, then G and B
            # as one 16-bit value each, read little-endian (G << 8 | B) and
            # written big-endian (the bytes G, B).
            pixels = np.frombuffer(record, dtype=np.uint8, count=8 + 4 * w * h)[8:].reshape(h, w, 4)[::-1]
            image = np.empty((h, w, 3), dtype=np.uint8).view(Image)
            image[..., 0] = pixels[..., 2]
            green_blue = np.ndarray((h, w), dtype=">u2", buffer=image, offset=1, strides=(3 * w, 3))
            green_blue[...] = np.ndarray((h, w), dtype="<u2", buffer=record, offset=8, strides=(4 * w, 4))[::-1]
        finally:
            if mine:
                lock.release()
        image.timestamp = time.time()
        image.frame = next(self._frames)
        if ret:
            r.done()
        return image

    def finder_image(self) -> "Image":
        """A fresh finder image (VeltoSDK_GetFinderImage).

        Switches the finder camera on first if this Instrument has not.

        Returns
        -------
        Image
            A uint8 array of shape (height, width, 3), RGB, row 0 at the
            top; its ``frame`` is its number among the images this
            Instrument has read (1 for the first) and its ``timestamp`` the
            time it was read (``time.time()``).

        Raises
        ------
        NotSupportedError
            On a model without a finder camera.
        VeltoError
            Code 116 (camera error) when the frame grab fails.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Rilko_1", offline=True) as rilko:
        ...     first, second = rilko.finder_image(), rilko.finder_image()
        >>> first.shape, first.dtype.name, second.frame - first.frame
        ((480, 480, 3), 'uint8', 1)
        """
        return self._image("VeltoSDK_GetFinderImage", _get_finder_image)

    def measurement_image(self) -> "Image":
        """The finder image of the frame kept when the last measurement
        started (VeltoSDK_GetMeasurementImage), as ``finder_image()`` gives
        it (``frame`` and ``timestamp`` as there: when it was read).

        Raises
        ------
        NoDataError
            When no measurement started since the finder camera was
            switched on.
        NotSupportedError
            On a model without a finder camera.
        """
        return self._image("VeltoSDK_GetMeasurementImage", capi.VeltoSDK_GetMeasurementImage)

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
        colour target its colour values.

        Parameters
        ----------
        number : int
            The target number (``capabilities().targets`` gives the range).

        Returns
        -------
        Target

        Raises
        ------
        NoDataError
            When nothing is stored under that number.
        NotSupportedError
            On a model without stored targets.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        ...     halvo.save_target(5, "standard", halvo.measure())
        ...     target = halvo.read_target(5)
        ...     halvo.delete_target(5)
        >>> target.name, target.spectrum().shape
        ('standard', (39,))
        """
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
