"""Instruments: connect, calibrate, measure, and the views an Instrument hands
out of its conditions, images and stored targets."""
import atexit
import ctypes
import errno
import functools
import gc
import itertools
import math
import os
import socket
import sys
import threading
import time
import warnings
import weakref
from dataclasses import dataclass
from typing import Dict, FrozenSet, Iterator, List, Optional, Tuple

import numpy as np

from . import capi, tables
from .errors import (InstrumentWarning, NotCalibratedError, SimulatedNameWarning, VeltoConnectionError, VeltoError,
                     VeltoTimeoutError, closed_error, disconnected_error, error, warning_bits)
from .codes import OUTPUT_MODE, Code
from .enums import Area, CalibrationStatus, Mode, Specular, UvSetting, WarningBits, of
from ._calls import _ascii, _Returns, _text
from . import _holds
from ._holds import _Connection, _counted, _get_ident, _HoldBlock, _run_whole, connect_begun
# (Image and Capabilities are this module's names too, as they were.)
from .finder import Finder, Image  # noqa: F401
from .simulator import Simulator
from .settings import Capabilities, Settings  # noqa: F401
from .targets import ANGLES, StoredSamples, StoredTargets  # noqa: F401
from .measurement import NOT_IN_MODEL, SPECTRAL_DATA_TYPES, Conditions, Measurement, Spectrum, type_read

# The data types measure() copies at once: the gloss and the first spectrum
# (what gloss, spectrum() and color() take by default), the types whose copy
# the library makes from the instrument's settings of the moment (where a
# model has the types 5 and 6, they follow its specular component and UV
# setting), and every type asked for of an earlier measurement.  The other
# types are copied when first asked for: a copy costs a call, and on a
# camera model an exchange.  Which of them a model takes is learnt from the
# library as a reading is copied whole (_Latest.eager_now), not by the
# model's name.
EAGER_DATA_TYPES = (0, 1, 5, 6)

# No process-wide lock is taken around a connect: the library decides what a
# connect replaces and which number it takes, and writes the id of the
# connection it made (VeltoSDK_ConnectEx, which takes the offline mode with
# the connect and leaves the process's switch alone).  close() and the
# finalizer of a dropped Instrument wait for the hold and for the calls in
# flight of other threads with no lock of this package taken.


def _view(name: str, view: type, what: str):
    """The Instrument method that hands out a view of it."""
    def accessor(self):
        return view(self)
    accessor.__name__, accessor.__qualname__ = name, f"Instrument.{name}"
    accessor.__annotations__ = {"return": view.__name__}
    accessor.__doc__ = f"""{what}, a view of this Instrument
        ({view.__module__}.{view.__name__}).

        Returns
        -------
        {view.__name__}
            Its calls are this Instrument's own: the Instrument's members of
            the same facet are their short forms.

        Raises
        ------
        VeltoConnectionError
            Not here: from each call of the view once the Instrument is
            closed, as from the Instrument's own.
        """
    return accessor


def _short_method(view: str, member):
    """The Instrument method that is the short form of a view's method:
    ``instrument.read_target(n)`` calls ``instrument.stored_targets().read(n)``
    (its signature and documentation are the view method's)."""
    name = member.__name__

    @functools.wraps(member)
    def short_form(self, *args, **kwargs):
        return getattr(getattr(self, view)(), name)(*args, **kwargs)
    return short_form


def _short_property(view: str, member: property) -> property:
    """The Instrument property that is the short form of a view's property:
    ``instrument.area`` reads and sets ``instrument.settings().area``."""
    name = member.fget.__name__
    return property(lambda self: getattr(getattr(self, view)(), name),
                    lambda self, value: setattr(getattr(self, view)(), name, value), doc=member.__doc__)



_perform = capi.VeltoSDK_PerformMeasurement
_connection_id = capi.VeltoSDK_GetConnectionId
_poll = capi.VeltoSDK_PollingMeasurement
_load = capi.VeltoSDK_LoadLatestData
_get_latest_spec = capi.VeltoSDK_GetLatestDataSpec
_IDLE = capi.VELTO_MEASUREMENT_IDLE
_WARNING = capi.VELTO_RET_WARNING
_NO_DATA = capi.VELTO_RET_NO_DATA
_BAD_PARAM = capi.VELTO_RET_BAD_PARAM
# The pause of measure() between two status polls of a measurement still
# running, in seconds, as a plant's own loop makes (velto.hpp's measure()
# makes the same, detail::kMeasurementPollPause): a reading's end is seen at
# most this late, and a reading of a second sends about a hundred polls,
# not thousands.  A poll that finds the instrument idle, as the simulator's
# first one does, ends the wait at once.
_MEASUREMENT_POLL_PAUSE = 0.010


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
    the library read it (VeltoSDK_GetSimulatedModel): the product before the
    first "_" (in its case), the protocol version from the digits right after
    it (none: 0), and the model whose class serves that version (the newest
    where the product has no class of that version: "Halvo_9" and "Halvo_l"
    connect a Halvo 4); None for a name of no simulated product and for one
    that no connect takes (longer than 31 bytes in UTF-8, or holding a NUL)."""
    raw = name.encode("utf-8", "surrogateescape")
    port = capi.VeltoPortInfo()
    if len(raw) >= capi.VeltoPortInfo.port_name.size or b"\0" in raw:
        return None
    port.port_name = raw
    read = capi.VeltoSimulatedModel()
    if capi.VeltoSDK_GetSimulatedModel(port, read) != 0:
        return None
    return SimulatedName(_text(read.product), read.version, _text(read.model), bool(read.exact))


def _same_name(a: str, b: str) -> bool:
    return bool(tables.name_key(a)) and tables.name_key(a) == tables.name_key(b)


def _serial_number(port: str) -> Optional[int]:
    """The number of a serial port name as the library reads it: "COM" and
    the digits of 1 to 999999 ("COM03" is 3); None for another name."""
    digits = port[3:]
    if not port.startswith("COM") or not (digits.isascii() and digits.isdigit()):
        return None
    n = int(digits)
    return n if 1 <= n <= 999999 else None


def _serial_device(n: int) -> str:
    """The device serial port n opens, as the library maps it."""
    if sys.platform == "win32":
        return f"\\\\.\\COM{n}"
    return os.environ.get(f"VeltoSDK_COM{n}") or f"/dev/ttyS{n - 1}"


def _device_reason(path: str) -> str:
    """Why a serial device may not have opened, in the system's words, as
    the client finds it by asking the system itself (a failed connect leaves
    no reason: errno after a call of the library holds nothing promised): a
    device path that is not there or that this process may not read and
    write.  Empty when neither (or on Windows, whose \\\\.\\COM<n> is no
    path to ask about)."""
    if sys.platform == "win32":
        return ""
    try:
        os.stat(path)
    except OSError as e:
        return f" ({e.strerror})"
    return "" if os.access(path, os.R_OK | os.W_OK) else f" ({os.strerror(errno.EACCES)})"


def _wine_prefix_path(given: str, wineprefix: Optional[str] = None) -> str:
    """The Linux path of a wine prefix, the one a user types (ln -sf ...),
    from the forms wine gives its programs in WINECONFIGDIR:
    "\\??\\unix\\root\\.wine" (a path no drive reaches),
    "\\??\\Z:\\root\\.wine" (through drive Z:, the Linux root in every
    prefix wine makes; wine 8 gives this form even for a default prefix),
    "Z:\\root\\.wine", and a Linux path ("/root/.wine"), each given without
    its trailing separators.  Through another drive ("\\??\\H:\\pfx"),
    whose Linux root only the prefix's own dosdevices/h: names:
    ``wineprefix`` (wine passes WINEPREFIX on where the user set it), else
    the drive's path."""
    nt, unix_root = "\\??\\", "unix\\"
    named = given.startswith(nt)
    path = given[len(nt):] if named else given
    drive = len(path) >= 2 and path[1] == ":" and path[0].isascii() and path[0].isalpha()
    if named and path.startswith(unix_root):
        path = path[len(unix_root) - 1:]  # (its separator the Linux root)
    elif drive and path[0] in "Zz":
        path = path[2:]
    elif drive:
        return wineprefix or path
    path = path.replace("\\", "/")
    return path.rstrip("/") or path[:1]


def _serial_advice(n: int) -> str:
    """What to check where serial port n did not open, in the words of the
    system this program runs on: Windows names a port by the COM number its
    Device Manager shows; wine (which names its prefix in every program's
    environment, WINECONFIGDIR, and passes WINEPREFIX on where the user set
    it) opens COM<n> as the device its prefix's
    dosdevices/com<n> links to; Linux opens the device VeltoSDK_COM<n>
    names, else /dev/ttyS<n-1>."""
    com = f"COM{n}"
    prefix = os.environ.get("WINECONFIGDIR") if sys.platform == "win32" else None
    if prefix:
        link = f"{_wine_prefix_path(prefix, os.environ.get('WINEPREFIX'))}/dosdevices/com{n}"
        return (f"check that the instrument is plugged in and that {link} links to its device (under wine {com} "
                f"opens the device that link names: ln -sf /dev/ttyUSB0 {link}), which this user may open (on "
                "Debian the dialout group may open serial devices)")
    if sys.platform == "win32":
        return (f"check that the instrument is plugged in and that {com} is its port (the Device Manager shows each "
                "adapter's COM number under Ports (COM & LPT))")
    return (f"check that the instrument is plugged in and that you may open the device (to open another device as "
            f"{com}, set VeltoSDK_{com} to its path; on Debian the dialout group may open serial devices)")


def _refusal_words(text: str, port: str) -> str:
    """A connect refusal's words from the header's table with the names
    filled in, as velto.hpp fills them: <name> the port name given, <line>
    the serial line it is (COM<n>, its number read as the library reads
    it), <device> the device that line opens."""
    number = _serial_number(port)
    return (text.replace("<name>", port).replace("<line>", f"COM{number}" if number is not None else port)
            .replace("<device>", _serial_device(number) if number is not None else port))


# How a serial device is named, for a name that is no port.
_SERIAL_NAMING = ("a serial port is named COM<n>, n from 1 (it opens \\\\.\\COM<n>)" if sys.platform == "win32" else
                  "a serial device is named COM<n> (n from 1): COM<n> opens /dev/ttyS<n-1>, or the device the "
                  "environment variable VeltoSDK_COM<n> names (VeltoSDK_COM1=/dev/ttyUSB0, then connect COM1)")


def _network_port_suffix(port: str) -> str:
    """The port of a network name given after its address
    ("IP10.0.0.5:48537" gives ":48537"), or "": the name takes none."""
    head, colon, tail = port.rpartition(":")
    if not port.startswith("IP") or not colon or ":" in head[2:] or not (tail.isascii() and tail.isdigit()):
        return ""
    return colon + tail


def _unresolved_host(host: str) -> bool:
    """A network name's host that is no IPv4 address and has none: the host
    name does not resolve."""
    if not host or set(host) <= _DOTTED:
        return False
    try:
        socket.getaddrinfo(host, None, socket.AF_INET, socket.SOCK_STREAM)
    except socket.gaierror as e:
        return e.errno in _NOT_RESOLVED
    except (UnicodeError, ValueError):  # not a name at all
        return True
    return False


def _host_address(host: str) -> str:
    """The IPv4 address a host name resolves to now, dotted; "" for an
    address or a name without one."""
    if not host or set(host) <= _DOTTED:
        return ""
    try:
        return socket.getaddrinfo(host, None, socket.AF_INET, socket.SOCK_STREAM)[0][4][0]
    except (OSError, UnicodeError, ValueError, IndexError):
        return ""


_NOT_RESOLVED = {getattr(socket, n) for n in ("EAI_NONAME", "EAI_FAIL", "EAI_NODATA") if hasattr(socket, n)}
# The characters of a dotted IPv4 address.
_DOTTED = frozenset("0123456789.")


def _route_reason(address: str) -> str:
    """Why no route leads to a dotted IPv4 address, in the system's words
    (" (Network is unreachable)"), as the package finds it by asking the
    system itself: a datagram socket aimed there (which sends nothing), for
    the words of a discovery that failed (a connect's are the library's
    refusal).  "" where a route leads there."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
            s.connect((address, 48537))
    except OSError as e:
        return f" ({e.strerror})" if e.strerror else ""
    return ""


def check_port_name(port: str) -> None:
    """ValueError for a network name whose address carries a port, before
    any connect (the instruments answer at one TCP port)."""
    suffix = _network_port_suffix(port)
    if suffix:
        raise ValueError(f"port {port!r}: the name takes no port (the instruments answer at TCP port 48537): "
                         f"connect {port[:-len(suffix)]!r}")


def _made_then_failed(ret: int, port: str) -> str:
    """A connect whose connection was made, then ended because the model's
    steps after the connect failed."""
    return (f"'{port}' was connected, but the model's steps after the connect failed (code {ret}); the connection "
            "was ended")


def connect_failure(ret: int, port: str, offline: bool, refusal: int = capi.VELTO_CONNECT_REFUSAL_NONE,
                    search: bool = False) -> str:
    """What a failed connect means, in words to act on, as velto.hpp says it:
    the port and the likely cause (a simulated model's name without offline
    mode, an unknown model, a device path or a serial name the library does
    not take, a port that does not open with the system's reason, a host
    name that does not resolve, no answer), or for a refused connect the
    cause the library gave (``refusal``, VeltoSDK_GetConnectRefusal), in the
    words of its row of tables.CONNECT_REFUSALS (the header's
    VeltoConnectRefusal table).  With ``search``, the same words of a search
    of the port (VeltoSDK_SearchInstrument opens and identifies it as a
    connect does, and leaves its refusal too)."""
    name = f"'{port}'"
    models = " ".join(tables.SIMULATED_MODELS)
    if ret == capi.VELTO_RET_CONNECTION_ERROR and refusal not in (capi.VELTO_CONNECT_REFUSAL_NONE,
                                                                    capi.VELTO_CONNECT_REFUSAL_PORT):
        _, cause, advice = tables.CONNECT_REFUSALS[refusal]
        done = "searched" if search else "connected"
        return f"{_refusal_words(cause, port)}, so {name} was not {done}: {_refusal_words(advice, port)}"
    if offline and ret != capi.VELTO_RET_NO_DEVICE:
        return _made_then_failed(ret, port)
    if offline:
        # A model's name in another case, else the first model of its
        # product named in another case.
        near = [model for model in tables.SIMULATED_MODELS if _same_name(model, port)] + [
            model for model in tables.SIMULATED_MODELS
            if _same_name(model.partition("_")[0], port.partition("_")[0])]
        hint = f"did you mean '{near[0]}'? " if near else ""
        return (f"{name} is no simulated model (a model's name is matched in its case): {hint}"
                f"the models: {models}")
    serial, network = port.startswith("COM"), port.startswith("IP")
    if not serial and not network:
        if simulated_name(port) is not None:
            return (f"{name} is a simulated model, not a port: simulate it (velto::simulate(\"{port}\"); in Python "
                    f"veltosdk.connect(\"{port}\", offline=True); with velto, the name as PORT)")
        head = f"{name} is no port: a port is COM<n> (serial) or IP<address> (TCP)"
        if "/" in port or "\\" in port:
            return f"{head}; {_SERIAL_NAMING}"
        return f"{head}, or simulate a model ({models})"
    number = _serial_number(port) if serial else None
    if serial and number is None:
        return f"{name} is no serial port: {_SERIAL_NAMING}"
    if ret == capi.VELTO_RET_NO_DEVICE:
        return (f"{name} opened, but no instrument answered there in time (the {'search' if search else 'connect'} "
                "waits 200 ms, then 400 ms for the replies that identify it, so an instrument that answers slower "
                "cannot connect): is it switched on and connected, and is it a Velto instrument?")
    if serial:
        device = _serial_device(number)
        return f"serial port {name}: {device} did not open{_device_reason(device)}: {_serial_advice(number)}"
    host = port[2:]
    if _unresolved_host(host):
        return (f"no TCP connection to {name}: the host name '{host}' does not resolve (no IPv4 address is known "
                "for it): check the name, or give the instrument's address (IP192.168.1.20)")
    # (An address no network reaches is the library's refusal, above, on
    # every system; what else made the TCP connect fail is in its log.)
    address = _host_address(host)
    gave = f" (the host name gives the address {address})" if address else ""
    return (f"no TCP connection to {name}{gave}: check the address and that the instrument is switched on and on "
            "the network")


# The marks of the changes of an Instrument's conditions
# (Instrument._conditions_change()).
_CONDITION_CHANGES = itertools.count(1)

# The getters of the conditions a Measurement carries, in the order of
# Conditions' fields, with the enum of their codes.
_CONDITION_GETTERS = (
    ("VeltoSDK_GetMeasurementArea", Area),
    ("VeltoSDK_GetMeasurementMode", Mode),
    ("VeltoSDK_GetSpecularComponent", Specular),
    ("VeltoSDK_GetUv", UvSetting),
    ("VeltoSDK_GetUvFilter", None),
)
_CONDITION_FIELDS = ("area", "mode", "specular", "uv", "uv_filter")
# The codes of a condition getter that mean "not now" rather than a failure
# of the instrument or its link.
_NOT_NOW = (capi.VELTO_RET_MECHANISM_BUSY, capi.VELTO_RET_BUSY)


def connect(port: str, *, offline: bool = False, output: Optional[Code] = None,
            variation: bool = False) -> "Instrument":
    """Connects an instrument, or a simulated model, and returns it.

    Use it as a context manager, or close() it: an instrument number stays
    taken until then (eight at most).  An Instrument dropped without close()
    is closed when it is collected, or at exit.

    Parameters
    ----------
    port : str
        "COM3" (a serial port; ``list_ports()``), "IP192.168.1.20" (TCP),
        or with ``offline=True`` a simulated model ("Halvo_1";
        ``simulated_models()``, SIMULATED_MODELS).  ASCII, at most 31
        characters.
    offline : bool, optional
        Connect the library's simulator of the model named by ``port``.
    output : str or int, optional
        A simulated instrument's readings: "varying" (the start: a set of
        reference curves, another each measurement, so a series against a
        standard differs on every row) or "fixed" (one curve: one sample
        measured again and again).
    variation : bool, optional
        Multiply each simulated value by a random factor of 0.95 to 1.05
        ("fixed" with variation behaves like a real series).

    Returns
    -------
    Instrument

    Raises
    ------
    NoDeviceError
        Code 10: no usable instrument at that port, or an unknown model.
    VeltoConnectionError
        Code 100: the port does not open, or all eight numbers are taken.
        The text of either says the likely cause.
    TypeError, ValueError
        For a port that is not a str of at most 31 ASCII characters, or
        ``output``/``variation`` without ``offline=True``.

    Warns
    -----
    InstrumentWarning
        When the instrument reported a warning while connecting.
    SimulatedNameWarning
        For a name that the library reads as another model ("Halvo_9" is a
        Halvo 4).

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
    if not offline:
        check_port_name(port)
    mode = None
    if output is not None or variation:
        if not offline:
            raise ValueError("output and variation choose a simulated instrument's readings: give offline=True")
        if not isinstance(variation, bool):
            raise TypeError(f"variation: a bool, not {type(variation).__name__}")
        mode = OUTPUT_MODE("varying" if output is None else output)
    _reap()
    connect_begun()
    record = capi.VeltoPortInfo(raw)
    number = ctypes.c_int(-1)
    cid = ctypes.c_int32(0)
    # The library alone decides what the connect replaces and which number
    # it takes, and writes the id of the connection it made; no lock of
    # this package is held (the connect may wait for a hold of the
    # connection it replaces).
    try:
        ret = capi.VeltoSDK_ConnectEx(record, capi.VELTO_OFFLINE if offline else capi.VELTO_ONLINE, number, cid)
        return _connected(ret, port, offline, mode, variation, number.value, cid.value)
    except BaseException:
        # Whatever cut the connect short (a failed read after it, a
        # KeyboardInterrupt raised as any of its calls returned: the
        # library writes the number and the id before it returns), the
        # connection it made is ended by its id, as no object owns it.
        _end_made(number.value, cid.value)
        raise


def _connected(ret: int, port: str, offline: bool, mode: Optional[int], variation: bool, no: int,
               cid: int) -> "Instrument":
    """The Instrument of a connect that returned ``ret`` (connect(), which
    ends connection ``cid`` however this is left but by its return)."""
    if ret > capi.VELTO_RET_WARNING and cid and no >= 0:
        # The connection was made, then the model's steps after the connect
        # failed (the library keeps it: it is ended by its id), or another
        # thread's connect replaced it before the connect's last step
        # (nothing ended).
        if capi.VeltoSDK_DisconnectConnection(no, cid) == 0:
            raise error(ret, "VeltoSDK_Connect", _made_then_failed(ret, port))
        if ret == capi.VELTO_RET_CONNECTION_ERROR:
            raise _Connection(no, port, offline, cid).not_own("VeltoSDK_Connect")
    if ret > capi.VELTO_RET_WARNING:
        refusal = ctypes.c_int32(capi.VELTO_CONNECT_REFUSAL_NONE)
        if ret == capi.VELTO_RET_CONNECTION_ERROR:
            capi.VeltoSDK_GetConnectRefusal(refusal)
        raise error(ret, "VeltoSDK_Connect", connect_failure(ret, port, offline, refusal.value))
    made = _Connection(no, port, offline, cid)
    try:
        info = _first_steps(made, mode, variation)
    except VeltoConnectionError as e:
        if e.code == capi.VELTO_RET_CONNECTION_ERROR and e.detail is None and not made.owns():
            raise made.not_own(e.function) from None  # replaced meanwhile
        raise
    instrument = Instrument(no, port, info, offline, cid)
    # (Named to warnings.warn(): connect()'s caller, past this and connect().)
    if ret == capi.VELTO_RET_WARNING:
        warnings.warn(InstrumentWarning(warning_bits(no), "VeltoSDK_Connect", no), stacklevel=3)
    if offline:
        read = simulated_name(port)
        if read is not None and not read.exact:
            # (A bare product name replaces the open connection of that
            # product: the warning names the one it replaced, which the
            # library tells.)
            warnings.warn(SimulatedNameWarning(port, read.model, _replaced_port(port, cid)), stacklevel=3)
    return made.given(instrument, "VeltoSDK_Connect")


def _first_steps(made: _Connection, mode: Optional[int], variation: bool) -> "InstrumentInfo":
    """What a connect reads and sets on the connection it made, held as a
    call holds it (a handler's connect in between puts another connection
    at the number: the output mode is set only on this one); the
    instrument's information.  The hold ends however this is left."""
    me = _get_ident()
    try:
        try:
            made.hold("VeltoSDK_GetInstrumentInfo")
            info = _read_info(made.number)
            if mode is not None:
                # (The look and the call on one line: no line begins between them.)
                on = 1 if variation else 0
                ret = capi.VeltoSDK_SetOfflineOutputMode(made.own("VeltoSDK_SetOfflineOutputMode"), mode, on)
                _Returns(made.number)(ret, "VeltoSDK_SetOfflineOutputMode")
            made.release_to(me, 0)
            return info
        except BaseException:
            _run_whole(lambda: made.release_to(me, 0))
            raise
    except BaseException:
        _run_whole(lambda: made.release_to(me, 0))
        raise


def _end_made(no: int, cid: int) -> None:
    """Ends connection ``cid``, which a connect made at number ``no``, by
    its id: nothing when the connect made none, or when another connect
    replaced it; whatever interrupts the call, it is made."""
    if cid and no >= 0:
        _run_whole(lambda: capi.VeltoSDK_DisconnectConnection(no, cid))


# The calibrations by their C functions, in the order calibrate() runs them.
_CALIBRATIONS = ("VeltoSDK_PerformZeroCalibration", "VeltoSDK_PerformWhiteCalibration",
                 "VeltoSDK_PerformGlossCalibration", "VeltoSDK_PerformUserCalibration")


def model_offers_calibration(function: str, product: str, version: int = 0) -> bool:
    """Whether the model of a product ("Lodrix") and protocol version (0: not
    known) offers a calibration ("VeltoSDK_PerformUserCalibration"), by the
    offered table (tables.OFFERED): every model offers one without a row
    there, and an empty product (a model not known) is taken to offer each."""
    rows = tables.OFFERED.get(function[len("VeltoSDK_"):])
    if not product or rows is None:
        return True
    return any(p == product and (version == 0 or (a <= version and (b == 0 or version <= b))) for p, a, b in rows)


def not_calibrated_detail(status: int, product: str = "", version: int = 0) -> str:
    """What a missing calibration means, in words to act on, as
    velto::not_calibrated_detail() says it: "white calibration missing
    (calibration status 1): call calibrate() (it runs ...)", naming only the
    calibrations the model of product and version offers (an empty product
    names each); where the model offers none of those the state asks for,
    calibrate() cannot leave the state, and the words say so."""
    row = tables.CALIBRATION_STATES.get(status)
    if row is None:
        return f"calibration status {status}: call calibrate()"
    words, calls = row
    offered = [c for c in calls if model_offers_calibration(c, product, version)]
    if calls and not offered:
        return (f"{words} (calibration status {status}): this model offers none of the calibrations the state "
                "asks for, so calibrate() cannot leave it")
    return f"{words} (calibration status {status}): call calibrate()" + (
        f" (it runs {', '.join(offered)})" if offered else "")


def _finalize(conn: _Connection, latest: "_Latest") -> None:
    """Closes the connection of an Instrument dropped without close(), when
    it is collected or at exit; the Measurement of its latest reading keeps
    its data.  Then those that a finalizer cut short left (_reap)."""
    # (First: from here a finalizer cut short leaves an Instrument gone
    # whose connection is open, which the next collection ends.)
    _watch_collections()
    _end_dropped(conn, latest)
    _reap()


def _end_dropped(conn: _Connection, latest: "_Latest") -> None:
    """Ends the connection of an Instrument that is gone (waits for a hold
    of the instrument by another thread).  At exit a connection that
    another thread of this package holds is left to the library, which ends
    it as it unloads (the holder, a daemon thread, never lets go)."""
    holders = set(conn.depths)  # (one step: the threads change their entries meanwhile)
    holders.discard(threading.get_ident())
    if _exiting and holders:
        return
    _end(conn, latest)


def _end(conn: _Connection, latest: "_Latest") -> int:
    """Ends the connection (close(), the finalizer): marks it closed (``no``
    None: later calls are refused, those in flight go on), then _let_go();
    VeltoSDK_Disconnect's code, 0 once ended.  Each step is safe to repeat,
    and the connection is ended only once all are done, so that a run cut
    short (a KeyboardInterrupt at any statement) is finished by the next:
    a second close(), the finalizer, _reap()."""
    if conn.ended:
        return 0
    conn.no = None
    return _let_go(conn, latest)


def _let_go(conn: _Connection, latest: "_Latest") -> int:
    """Once the connection is marked closed (``no`` None): the Measurement of
    the latest reading copies what it has not copied yet, the number is
    disconnected while it holds this connection, and the calls in flight
    end; VeltoSDK_Disconnect's code.  Each step waits for the instrument,
    with no process-wide lock taken."""
    try:
        while latest.release():
            pass
    except VeltoError:  # the link failed: what was left to copy is lost with it
        pass
    ret = conn.disconnect()
    conn.wait_for_calls()
    conn.ended = True
    _unended.pop(conn, None)
    return ret


# The connections not ended yet, each with its reading cache: an
# Instrument's, from its making to the close or the finalizer that ends it.
# One whose Instrument is gone while it is not ended (its finalizer, which
# the collector runs at any statement of any thread, was cut short by an
# exception) is ended by _reap().
_unended: "Dict[_Connection, _Latest]" = {}


def _end_orphans() -> bool:
    """Ends the connections of Instruments that are gone which a finalizer
    cut short left; True when one is left still (its end cut short too, or
    left to the library at exit)."""
    left = False
    for conn, latest in list(_unended.items()):
        owner = conn.owner
        if owner is not None and owner() is None:
            _end_dropped(conn, latest)
            left = left or conn in _unended
    return left


def _reap() -> None:
    """Ends what a finalizer cut short left: run by the next connect(),
    close() and finalizer, and at exit; the collections run it too from a
    finalizer's first step until none is left (_watch_collections())."""
    if not _end_orphans():
        _unwatch_collections()


def _after_collection(phase: str, info: object) -> None:
    if phase == "stop":
        _end_orphans()


def _watch_collections() -> None:
    """Has each garbage collection end what a finalizer cut short left.  It
    is asked for only while a finalizer runs, not for every collection: a
    collection runs its callbacks at whatever statement allocates, and an
    exception at their first statement (a signal handler's) could only be
    printed."""
    if _after_collection not in gc.callbacks:
        gc.callbacks.append(_after_collection)


def _unwatch_collections() -> None:
    """Takes _after_collection off the collector's callbacks (none left to
    end).  Not from a collection: the collector would pass over the next
    callback."""
    while _after_collection in gc.callbacks:
        try:
            gc.callbacks.remove(_after_collection)
        except ValueError:  # another thread's took it off first
            pass


def _replaced_port(port: str, cid: int) -> Optional[str]:
    """The port of the connection that the connect of ``port``, which made
    connection ``cid``, replaced: the connection with the highest id below
    ``cid`` that the library says this port replaced; None for none."""
    by = capi.VeltoPortInfo()
    for older in range(cid - 1, max(0, cid - 64), -1):
        if capi.VeltoSDK_GetReplacingConnect(older, by) == 0 and _text(by.port_name) == port:
            conn = _by_id.get(older)
            return conn.port if conn is not None else None
    return None


# Whether the interpreter is exiting (finalizers then leave held
# connections to the library), set by an exit handler registered after the
# first finalizer was made, so that it runs before the finalizers' own.
_exiting = False
_exit_noted = False


def _at_exit() -> None:
    global _exiting
    _exiting = True
    _reap()


def _note_exit_once() -> None:
    global _exit_noted
    if not _exit_noted:
        _exit_noted = True
        atexit.register(_at_exit)

# The connections of this process's Instruments by id (weak: an entry ends
# with its connection), for the warning that names what a connect replaced.
_by_id: "weakref.WeakValueDictionary[int, _Connection]" = weakref.WeakValueDictionary()


class _Latest:
    """The library's copy of an instrument's latest reading (LoadLatestData)
    and what the Instrument knows of its data types.  It lives apart from the
    Instrument, so that the Instrument's finalizer can have the copy's types
    copied into their Measurement before the connection closes."""

    __slots__ = ("conn", "generation", "readings", "owner", "candidates", "eager", "eager_now", "held",
                 "__weakref__")

    def __init__(self, conn: _Connection, eager: Tuple[int, ...]) -> None:
        self.conn = conn
        # The load generation of the copy, counted up before each load, and
        # the Measurement that may still copy types from it.
        self.generation = 0
        # The readings begun (measure()), counted up as each begins: a
        # measure() of the same thread run inside another (a signal
        # handler's) counts one more, and the outer one then knows that the
        # library's copy is no longer its reading.
        self.readings = 0
        self.owner: Optional["weakref.ref[Measurement]"] = None
        # The data types the model took when a reading was last copied whole
        # (None: not known), and the types measure() copies at once: of
        # those, the ones the model takes.
        self.candidates: Optional[Tuple[int, ...]] = None
        self.eager = eager
        self.eager_now = eager
        # What the readings copied whole held, by the conditions they were
        # taken under (the latest few): the types held and those the
        # reading had no data of.  Which types a reading holds follows the
        # instrument's settings, so a reading under the same conditions
        # holds the same types: one whose connection went before it copied
        # them names those it lacks, and no others (_Latest.lost()).
        self.held: Dict[Conditions, Tuple[FrozenSet[int], FrozenSet[int]]] = {}

    def release(self) -> bool:
        """Before the library's copy of the reading is replaced: the
        Measurement made from it copies the types it has not copied yet.
        Those are the types the model took last time; when it refuses one of
        them its state has changed (the types a camera model takes depend on
        its measurement type), and every type is tried.  A Measurement whose
        copy fails (the connection went, or another thread's measure()
        copied them first) is left as it is: it copies nothing more, and
        says that its connection is gone for a type it lacks.  True when
        another Measurement became the latest meanwhile (a measure() that
        ran before this release had the instrument)."""
        ref = self.owner
        m = ref() if ref is not None else None
        if m is not None and m._source is not None:
            known = self.candidates
            # (Lists and set operations, no generator: one left suspended
            # by any() or all() runs its frame again as it is closed, where
            # an exception could only be printed.)
            if not m._unsettled(SPECTRAL_DATA_TYPES):
                # Every type copied already (copy.copy(m), or each read):
                # nothing to copy, so no hold of the instrument to wait for
                # (a close then gives up a silent instrument within its bound).
                if known is None or not m._refused.isdisjoint(known):
                    self.candidates = tuple(t for t in SPECTRAL_DATA_TYPES if t not in m._refused)
                    self.eager_now = tuple(t for t in self.eager if t in self.candidates)
                m._source = None
            elif self.fill(m, m._unsettled(known or SPECTRAL_DATA_TYPES)):
                if known is not None and not m._refused.isdisjoint(known):
                    known = None
                    if not self.fill(m, m._unsettled(SPECTRAL_DATA_TYPES)):
                        return self.owner is not ref
                if known is None and not m._unsettled(SPECTRAL_DATA_TYPES):
                    self.candidates = tuple(t for t in SPECTRAL_DATA_TYPES if t not in m._refused)
                    self.eager_now = tuple(t for t in self.eager if t in self.candidates)
                m._source = None
            else:
                # (The connection went before the copy: the Measurement keeps
                # the cause, for the types it held and lacks, past this
                # cache's end; it lacks none when it copied every one.)
                lost = self.lost(m, m._unsettled(SPECTRAL_DATA_TYPES))
                gone = self.gone(m._function, lost) if lost else None
                if gone is not None:
                    m._source = _Lost(gone)
                elif not lost:
                    m._source = None
            if self.candidates is not None and not m._unsettled(self.candidates):
                self._learn(m)
        if self.owner is ref:
            self.owner = None
            return False
        return self.owner is not None

    def _learn(self, m: Measurement) -> None:
        """Keeps what a Measurement copied whole held, by the conditions it
        was taken under (where they were read whole)."""
        conditions = m.conditions
        if conditions is None or conditions.missing:
            return
        self.held.pop(conditions, None)
        self.held[conditions] = (frozenset(m._spectra), frozenset(m._absent))
        while len(self.held) > 8:
            del self.held[next(iter(self.held))]

    def lost(self, m: Measurement, types: List[int]) -> List[int]:
        """Of ``types``, which m can no longer copy, the ones its reading
        held: where a reading under the same conditions was copied whole,
        the types it held (the others are settled in m as that reading had
        them); else the types the model takes where that is known (the
        others are settled as types it does not take); else all of them."""
        conditions = m.conditions
        learnt = self.held.get(conditions) if conditions is not None and not conditions.missing else None
        if learnt is not None:
            held, absent = learnt
            for t in types:
                if t not in held:
                    (m._absent if t in absent else m._refused).add(t)
            return [t for t in types if t in held]
        known = self.candidates
        if known is None:
            return list(types)
        m._refused.update(t for t in types if t not in known)
        return [t for t in types if t in known]

    def fill(self, m: Measurement, types: List[int], asked: bool = False) -> bool:
        """Copies data types of the library's copy of the reading into m,
        if the copy still holds m's reading; False when it no longer does
        (when a load began meanwhile, the values may be the new reading's).
        Types asked for are copied at once from the next measurement on."""
        conn = self.conn
        me = threading.get_ident()
        before = conn.level()
        level: Optional[int] = None
        try:
            # Held for the reads: no other thread's load lands between them,
            # and they read this connection's copy (the hold checks its id),
            # also while a close of the Instrument copies them.
            level = conn.hold("VeltoSDK_GetLatestDataSpec")
            results = self._read(m, types)
            conn.release_to(me, level)
        except VeltoConnectionError:  # (from the hold, which took none)
            return False
        except BaseException:
            _run_whole(lambda: conn.release_to(me, before if level is None else level))
            raise
        # (The values are taken once the connection is still this one after
        # the reads: a handler's connect, through capi too, that came
        # between two of them put another connection's copy there.)
        if results is None or not conn.owns():
            return False
        for t, ret, buf in results:
            m._settle(t, ret, buf)
            if asked and ret != _BAD_PARAM and t not in self.eager:
                self.eager = tuple(sorted(self.eager + (t,)))
                self.eager_now = tuple(sorted(self.eager_now + (t,)))
        return True

    def gone(self, function: str, types: List[int]) -> Optional[VeltoConnectionError]:
        """The error of a Measurement that cannot copy ``types`` any more
        because another connect replaced its connection, or another part of
        the program disconnected it (None otherwise: its close copied what
        it could, and a link that failed is said by the code's words)."""
        conn = self.conn
        if conn.owns():
            return None
        then = f"the data of type{'s' if len(types) > 1 else ''} {', '.join(map(str, types))} that this reading had " \
            "not copied yet went with it"
        # (Its own close, which copies first, names no cause.)
        return conn.taken(function, then) or (
            None if conn.no is None else disconnected_error(conn.port, conn.number, function, then))

    def _read(self, m: Measurement, types: List[int]) -> Optional[List[Tuple[int, int, "ctypes.Array[ctypes.c_double]"]]]:
        """The types' copies (type, return code, values) while the library's
        copy holds m's reading; None once it does not (fill() holds the
        instrument around)."""
        if self.generation != m._generation:
            return None
        no = self.conn.number
        results = []
        for t in types:
            buf = Spectrum()
            ret = _get_latest_spec(no, t, buf)
            # (Looked at after the read: a handler that ran before it, in
            # this thread, may have measured; a connect is seen by fill().)
            if ret == capi.VELTO_RET_CONNECTION_ERROR or self.generation != m._generation:
                return None  # a disconnect met the reads, or a load replaced the copy
            results.append((t, ret, buf))
        return results


class _Lost:
    """The source of a Measurement whose connection went before it copied
    every type (Measurement._source): it copies nothing, and says why."""

    __slots__ = ("error",)

    def __init__(self, error: VeltoConnectionError) -> None:
        self.error = error

    def __call__(self) -> "_Lost":
        return self

    def fill(self, m: Measurement, types: List[int], asked: bool = False) -> bool:
        return False

    def gone(self, function: str, types: List[int]) -> VeltoConnectionError:
        return self.error

    def lost(self, m: Measurement, types: List[int]) -> List[int]:
        return types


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
    instrument in the order they came, and each method holds the instrument
    from its first C call to its end (VeltoSDK_LockInstrument), so threads
    measuring at once each get a whole reading of their own.  Once another
    connect of its port (from any client) replaces its connection, it is
    ``closed`` and every call raises VeltoConnectionError naming that
    connect; it reaches nothing.  Everything the C interface offers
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

    def __init__(self, number: int, port: str, info: InstrumentInfo, simulated: bool = False,
                 connection_id: int = 0) -> None:
        # (Made by connect().)
        self._no: Optional[int] = number
        self.port = port
        self.info = info
        # The finder camera as this Instrument left it: None not switched yet
        # (the images switch it on), True on, False off (the images say so).
        self._finder_on: Optional[bool] = None
        self._frames = itertools.count(1)  # numbers the images (next() is atomic)
        self._record: Optional[capi.VeltoFinderImage] = None
        self._record_lock = threading.Lock()
        # The conditions of the readings (None: to be read at the next),
        # and the mark of the last change of them through this package
        # (_conditions_change()): a reading or a read of the conditions
        # that a change overlapped takes them again.
        self._conditions: Optional[Conditions] = None
        self._changed = 0
        # The connection and the reading cache, which the finalizer closes
        # when the Instrument is dropped without close() (not __del__: it
        # runs at exit too, and never with the Instrument half gone).
        if not connection_id:
            cid = ctypes.c_int32(0)
            capi.VeltoSDK_GetConnectionId(number, cid)
            connection_id = cid.value
        self._conn = _Connection(number, port, simulated, connection_id)
        self._conn.owner = weakref.ref(self)
        _by_id[connection_id] = self._conn
        self._latest = _Latest(self._conn, EAGER_DATA_TYPES)
        self._latest_ref = weakref.ref(self._latest)
        _unended[self._conn] = self._latest
        self._finalizer = weakref.finalize(self, _finalize, self._conn, self._latest)
        _note_exit_once()
        # The multi-angle model is the one with measuring angles (Wexo): its
        # data type 0 is a spectrum, not the gloss.
        self._multi_angle = capi.VeltoSDK_GetCapabilityOfMeasAngle(number, capi.VeltoCapability()) == 0

    # -- the connection --------------------------------------------------

    def _conditions_change(self) -> None:
        """Marks a change of the conditions (a setter's, before and after
        its C call): they are read again at the next reading, and a reading
        or a read of them under way meanwhile takes them again.  (Each mark
        is a new number, stored in one statement: no interleaving of
        setters brings back a mark a reading took.)"""
        self._conditions = None
        self._changed = next(_CONDITION_CHANGES)

    def _closed_error(self, function: str) -> VeltoConnectionError:
        return closed_error(self.port, function)

    def _number(self, function: str) -> int:
        """The number, for the C calls of a method (_counted), which holds
        the instrument from here to its end."""
        no = self._no
        if no is None:
            raise self._closed_error(function)
        conn = self._conn
        # (Held by this thread already: its own connect since may have put
        # another connection at the number, which the call's changes and its
        # end look for.)
        if not conn.depths.get(_get_ident()):
            conn.hold(function)
        return no

    @property
    def number(self) -> int:
        """The instrument number of the C functions (0 to 7).

        Raises
        ------
        VeltoConnectionError
            When the Instrument is closed, or another connect of its port
            replaced its connection (the text names that connect).
        """
        no = self._no
        if no is None:
            raise self._closed_error("number")
        if not self._conn.owns():
            raise self._conn.not_own("number")
        return no

    @property
    def closed(self) -> bool:
        """True once closed, or once another connect of its port (from any
        client) replaced its connection: the library has no longer this
        Instrument's connection at its number (a close() cut short, by a
        KeyboardInterrupt, leaves it False until a second close() ends
        it)."""
        return not self._conn.owns()

    def close(self) -> None:
        """Disconnects the instrument and frees its number; a second close
        does nothing, but finishes one that an exception (a
        KeyboardInterrupt) cut short.  The Measurement of the latest reading
        copies the data types it has not copied yet first.

        Raises
        ------
        VeltoError
            When VeltoSDK_Disconnect fails (the number is freed all the same).

        Calls of other threads on this Instrument finish, or raise
        VeltoConnectionError saying it is closed, as every later call does;
        close() returns once none of them is in the library any more, so that
        none reaches the number after another connect takes it.  A close()
        made inside a call of the same thread on this Instrument (a __del__
        or finalizer that the collector runs during its own measure(), a
        signal handler) waits neither for that call nor for those of other
        threads (which may wait for that call's hold): it ends the
        connection at once, and every one of those calls raises
        VeltoConnectionError saying it is closed at its next step.
        """
        conn = self._conn
        # Marked closed: later calls are refused, those in flight go on.
        self._no = None
        ret = _end(conn, self._latest)
        # (The finalizer stays until the connection is ended: it ends one
        # whose close was cut short when the Instrument is dropped.)
        if conn.ended:
            self._finalizer.detach()
        _reap()
        if ret > capi.VELTO_RET_WARNING:
            raise error(ret, "VeltoSDK_Disconnect")

    def __enter__(self) -> "Instrument":
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    def __repr__(self) -> str:
        no = self._no
        state = "closed" if no is None else f"number {no}"
        return f"<Instrument {self.port!r} ({self.info.product}, serial {self.info.serial_number}), {state}>"

    @property
    @_counted
    def warning(self) -> WarningBits:
        """The warning bits the instrument holds (VeltoSDK_GetWarning), 0 for
        none: a WarningBits, whose str() names each bit and says what it
        means.

        Raises
        ------
        VeltoError
            The code of VeltoSDK_GetWarning (VeltoTimeoutError when the
            instrument does not answer).
        VeltoConnectionError
            Once the Instrument is closed.
        """
        return warning_bits(self._number("VeltoSDK_GetWarning"))

    # -- calibration and measurement -------------------------------------

    @_counted
    def calibrate(self) -> None:
        """The zero and the white calibration, then those that the
        calibration status asks for (gloss, user), each once, in the order
        the status asks, as velto::Instrument::calibrate() runs them (the
        standards in place as each needs).

        Raises
        ------
        VeltoError
            For the first calibration that fails (its code and function).
        VeltoConnectionError
            Once the Instrument is closed.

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
        own = self._conn.own
        r = _Returns(no)
        done = set()
        for function in _CALIBRATIONS[:2]:
            r(getattr(capi, function)(own(function)), function)
            done.add(function)
        status = ctypes.c_int32(0)
        while True:
            r(capi.VeltoSDK_GetCalibrationStatus(no, status), "VeltoSDK_GetCalibrationStatus")
            _, calls = tables.CALIBRATION_STATES.get(status.value, ("", ()))
            pending = [f for f in calls if f not in done]
            if not pending:
                break
            r(getattr(capi, pending[0])(own(pending[0])), pending[0])
            done.add(pending[0])
        r.done()

    @_counted
    def read_info(self) -> InstrumentInfo:
        """The identity as the instrument reports it now
        (VeltoSDK_GetInstrumentInfo, three exchanges), where ``info`` is the
        one read at the connect: a station on a serial line compares its
        ``serial_number`` after each reading, since another instrument put
        on the line meanwhile answers as the connected one.

        Returns
        -------
        InstrumentInfo
            The product, serial number, firmware version and spectral grid.

        Raises
        ------
        VeltoError
            The code of VeltoSDK_GetInstrumentInfo (VeltoTimeoutError when
            the instrument does not answer).
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     print(halvo.read_info().serial_number == halvo.info.serial_number)
        True
        """
        return _read_info(self._number("VeltoSDK_GetInstrumentInfo"))

    @_counted
    def calibration_status(self) -> CalibrationStatus:
        """The calibration state (VeltoSDK_GetCalibrationStatus), as
        velto::Instrument::calibration_status() reads it: a
        CalibrationStatus (a number the header does not name stays an int).

        Returns
        -------
        CalibrationStatus
            Its name says what is missing; ``veltosdk.tables.CALIBRATION_STATES``
            the calls that calibrate() runs for it.

        Raises
        ------
        VeltoError
            The code of VeltoSDK_GetCalibrationStatus (VeltoTimeoutError when
            the instrument does not answer).
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     print(halvo.calibration_status().name)
        WHITE_MISSING
        """
        no = self._number("VeltoSDK_GetCalibrationStatus")
        r = _Returns(no)
        status = ctypes.c_int32(0)
        r(capi.VeltoSDK_GetCalibrationStatus(no, status), "VeltoSDK_GetCalibrationStatus")
        r.done()
        return of(CalibrationStatus, status.value)

    def hold(self) -> "_HoldBlock":
        """Holds the instrument for this thread across the calls of a with
        block (VeltoSDK_LockInstrument, and the unlock on every way out), so
        that no other thread's call on it lands between them, as the
        Instrument's own methods hold it for their calls::

            with instrument.hold():
                instrument.calibrate()
                m = instrument.measure()

        Other threads' calls on the instrument (and their close()) wait for
        the block's end; holds of one thread nest.

        Returns
        -------
        contextlib.AbstractContextManager
            Its ``with`` block holds the instrument; ``as`` gives the
            Instrument.  The hold ends in the thread that took it however
            the block is left, an exception at the first statement of its
            end included.

        Raises
        ------
        VeltoConnectionError
            Once the Instrument is closed, or its connection replaced (then
            naming what replaced it).
        """
        return _HoldBlock(self)

    @staticmethod
    def _not_calibrated(no: int, function: str) -> NotCalibratedError:
        """The error of a measurement refused with 130: which calibration is
        missing and what to call (asked at the number the measurement began
        with, whatever another thread's close did since)."""
        status = ctypes.c_int32(-1)
        if capi.VeltoSDK_GetCalibrationStatus(no, status) > capi.VELTO_RET_WARNING:
            return NotCalibratedError(capi.VELTO_RET_NOT_CALIBRATED, function)
        # (The guidance names the calibrations this model offers.)
        info = capi.VeltoInstrumentInfo()
        product = _text(info.InstrumentName) if capi.VeltoSDK_GetInstrumentInfo(no, info) <= capi.VELTO_RET_WARNING \
            else ""
        return NotCalibratedError(capi.VELTO_RET_NOT_CALIBRATED, function,
                                  not_calibrated_detail(status.value, product))

    @_counted
    def measure(self, timeout: float = 30.0) -> Measurement:
        """Measures once: starts the measurement, polls until it has ended
        (a pause of 10 ms between polls) and reads all its data once
        (VeltoSDK_LoadLatestData).

        The Measurement keeps them: it does not change when the instrument
        measures again.  It carries the time, the warning bits of the
        reading and the conditions it was taken under: read before the start
        (at the connection's first reading and at the first after a setter
        of this Instrument's), and a setter of this Instrument's that runs
        during the reading (a signal handler's) makes measure() measure
        again.  A change of the conditions through ``capi`` is not seen.
        The Measurement is whole: measure() returns it once its connection
        is still there after its end, or raises the error that names the
        connect which replaced it.

        Parameters
        ----------
        timeout : float, optional
            Seconds to wait for the measurement's end (30 by default),
            counted from its start, once measure() has the instrument: the
            wait for another thread's hold before it has no bound (it lasts
            as long as that hold), and each exchange with an instrument that
            stopped answering takes its own time-outs (about 22 s) first.
            To give the instrument up sooner, another thread calls close():
            the call waiting then ends within 50 ms (docs/connecting.md).

        Returns
        -------
        Measurement

        Raises
        ------
        VeltoTimeoutError
            When the measurement has not ended within ``timeout`` (it is
            cancelled then).
        NotCalibratedError
            Code 130 when the instrument is not calibrated: the text says
            which calibration is missing and what to call.
        VeltoError
            The other codes of the calls.
        TypeError, ValueError
            For a timeout that is not a finite number above 0.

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
        if not (timeout > 0 and math.isfinite(timeout)):
            raise ValueError(f"timeout: a finite number of seconds above 0, not {timeout}")
        no = self._number("VeltoSDK_PerformMeasurement")
        latest = self._latest
        # A measure() run inside this one, in this thread (a signal
        # handler's: the hold lets it in), replaces the library's copy of
        # the reading, and a setter run meanwhile leaves the reading's
        # conditions unknown (before its C call or after it): this one then
        # measures again, so that the Measurement it returns holds its own
        # reading whole, with the conditions it was taken under.
        while True:
            reading = latest.readings = latest.readings + 1
            changed = self._changed
            measurement, r = self._reading(no, latest, reading, timeout)
            # The Measurement becomes the one that copies the rest of the
            # library's copy (the cache's owner) while no other measure() began
            # since and no setter ran: the test and the store are one
            # statement, so that a handler that runs between two statements
            # finds the copy and its Measurement in step.
            ref = weakref.ref(measurement)
            latest.owner = ref if self._changed == changed and latest.readings == reading and \
                latest.generation == measurement._generation else latest.owner
            if latest.owner is ref and latest.readings == reading:
                break
        if r is not None and r.function is not None:
            r.done(measurement)
        return measurement

    def _reading(self, no: int, latest: "_Latest", reading: int,
                 timeout: float) -> "Tuple[Measurement, Optional[_Returns]]":
        """One reading of measure(): started, polled to its end, loaded and
        copied into its Measurement (not the cache's owner yet), with the return
        codes of its calls."""
        # The start, the cancel and the load go to the number once the
        # library says it still holds this connection (as own() looks, the
        # look and the call one statement: a signal handler's connect may
        # have replaced it); what the reads gave is given once the call's
        # end finds it so.
        conn = self._conn
        looked, cid = conn.looked, conn.id
        deadline = time.monotonic() + timeout
        # The types the previous Measurement has not copied yet, before the
        # start empties the library's copy (the instrument is held from here
        # to the last read: no other thread's call lands in between).  (A
        # Measurement already gone has nothing to copy: its dead reference
        # counts as none, here and in release().)
        owner = latest.owner
        if owner is not None and owner() is not None:
            latest.release()
        # The conditions the reading is taken under, read before its start
        # (measure() measures again when a setter ran since it took the
        # mark: before the start, or before the copies, which the types 5
        # and 6 follow).
        conditions = self._conditions or self._read_conditions(no, strict=False)
        # The return codes are looked at only when they are not 0: this is
        # the path whose own cost the benchmark compares with the C calls.
        r = None
        seen = _holds._connects
        ret = _perform(no if _connection_id(no, looked) == 0 and looked.value == cid and _holds._connects == seen else
                       conn.own("VeltoSDK_PerformMeasurement"))
        if ret:
            if ret == capi.VELTO_RET_NOT_CALIBRATED:
                raise self._not_calibrated(no, "VeltoSDK_PerformMeasurement")
            r = _Returns(no)
            r(ret, "VeltoSDK_PerformMeasurement")
        status = ctypes.c_int32(1)
        while True:
            ret = _poll(no, status)
            if ret:
                if ret == capi.VELTO_RET_NOT_CALIBRATED:
                    raise self._not_calibrated(no, "VeltoSDK_PollingMeasurement")
                r = r or _Returns(no)
                r(ret, "VeltoSDK_PollingMeasurement")
            if status.value == _IDLE:
                break
            if time.monotonic() > deadline:
                capi.VeltoSDK_CancelMeasurement(conn.own("VeltoSDK_CancelMeasurement"))
                raise VeltoTimeoutError(capi.VELTO_RET_TIMEOUT, "VeltoSDK_PollingMeasurement",
                                        f"the measurement did not end within {timeout} s")
            time.sleep(_MEASUREMENT_POLL_PAUSE)
        # (Counted up only while no other reading has begun since this one,
        # in one statement: the Measurement of a reading run in between
        # keeps its generation, and this one is measured again.)
        generation = latest.generation = latest.generation + 1 if latest.readings == reading else latest.generation
        seen = _holds._connects
        ret = _load(no if _connection_id(no, looked) == 0 and looked.value == cid and _holds._connects == seen else
                    conn.own("VeltoSDK_LoadLatestData"))
        if ret:
            r = r or _Returns(no)
            r(ret, "VeltoSDK_LoadLatestData")
        # The types copied at once, as _Latest.fill() copies them.  One the
        # model refuses is not asked again at the next measurements (until
        # a whole copy of a reading finds that the model takes it again).
        spectra = {}
        absent = []
        refused = None
        for t in latest.eager_now:
            buf = Spectrum()
            ret = _get_latest_spec(no, t, buf)
            # (The two usual answers, held and not in the reading, are
            # decided here; any other goes through type_read(), which
            # raises for a failure.)
            if ret <= _WARNING:
                spectra[t] = buf
            elif ret == _NO_DATA:
                absent.append(t)
            elif type_read(ret, "VeltoSDK_GetLatestDataSpec") is NOT_IN_MODEL:
                refused = (refused or []) + [t]
        info = self.info
        measurement = Measurement(info.wavelength_start, info.wavelength_count, spectra, absent,
                                  self._latest_ref, generation)
        if refused:
            measurement._refused.update(refused)
            latest.eager_now = tuple(t for t in latest.eager_now if t not in refused)
        measurement.timestamp = time.time()
        measurement.conditions = conditions
        if r is not None and r.function is not None:
            measurement.warning = r.bits
        else:
            # (The Nerro line's measurement calls never return 1, even while
            # a warning is pending: the bits are read all the same.)
            measurement.warning = warning_bits(no)
        return measurement, r

    # -- the views -------------------------------------------------------

    settings = _view("settings", Settings, "The measurement conditions and what the model offers")
    stored_targets = _view("stored_targets", StoredTargets, "The stored targets")
    stored_samples = _view("stored_samples", StoredSamples, "The stored samples")
    finder = _view("finder", Finder, "The finder camera")
    simulator = _view("simulator", Simulator, "The simulated instrument's state (offline map, warning word, "
                      "injected failures)")

    # The short forms of the views' members: each the view's member, with
    # its signature and documentation.
    area = _short_property("settings", Settings.area)
    mode = _short_property("settings", Settings.mode)
    specular = _short_property("settings", Settings.specular)
    uv = _short_property("settings", Settings.uv)
    uv_filter = _short_property("settings", Settings.uv_filter)
    capabilities = _short_method("settings", Settings.capabilities)
    targets = _short_method("stored_targets", StoredTargets.list)
    read_target = _short_method("stored_targets", StoredTargets.read)
    save_target = _short_method("stored_targets", StoredTargets.save)
    delete_target = _short_method("stored_targets", StoredTargets.erase)
    samples = _short_method("stored_samples", StoredSamples.list)
    read_sample = _short_method("stored_samples", StoredSamples.read)
    save_sample = _short_method("stored_samples", StoredSamples.save)
    delete_sample = _short_method("stored_samples", StoredSamples.erase)
    set_finder = _short_method("finder", Finder.set_enabled)
    finder_image = _short_method("finder", Finder.image)
    measurement_image = _short_method("finder", Finder.measurement_image)

    # -- measurement conditions ---------------------------------------------

    @property
    @_counted
    def conditions(self) -> Conditions:
        """The measurement conditions now, read from the instrument (None
        for each setting the model lacks).  Measurements carry them as the
        Instrument last read them: before its first measurement, before the
        first after one of its setters, and here (a change through ``capi``
        is not seen).

        Raises
        ------
        VeltoError
            The code of the first getter that fails (but 30, which leaves
            its setting None).
        VeltoConnectionError
            Once the Instrument is closed.
        """
        return self._read_conditions(self._number("VeltoSDK_GetMeasurementArea"))

    def _read_conditions(self, no: int, strict: bool = True) -> Conditions:
        """Reads and keeps the conditions (each getter at the number once it
        still holds this connection).  Not strict (for a measurement): a
        getter that answers "not now" (_NOT_NOW: a camera model's condition
        motor moving, a triggered measurement running) leaves its value
        None and names it in ``missing``, and the conditions are read again
        at the next measurement; every other failure (a time-out, a broken
        link) raises at once."""
        changed = self._changed
        values = []
        missing = []
        for (function, kind), field in zip(_CONDITION_GETTERS, _CONDITION_FIELDS):
            value = ctypes.c_int32()
            ret = getattr(capi, function)(no, value)
            if ret == capi.VELTO_RET_NOT_SUPPORTED:
                values.append(None)
            elif ret > capi.VELTO_RET_WARNING:
                if strict or ret not in _NOT_NOW:
                    raise error(ret, function)
                values.append(None)
                missing.append((field, ret))
            else:
                values.append(of(kind, value.value) if kind is not None else value.value)
        conditions = Conditions(*values, missing=tuple(missing))
        # (Kept only while no setter ran since the first getter: one
        # statement, so that none runs between the look and the store.)
        self._conditions = conditions if not missing and self._changed == changed else self._conditions
        return conditions


# The short forms are named as the Instrument's members (functools.wraps
# gave them the view's names; _counted's own wrappers are named so already).
for _name, _member in list(vars(Instrument).items()):
    if getattr(_member, "__wrapped__", None) is not None and _member.__qualname__ != f"Instrument.{_name}":
        _member.__name__, _member.__qualname__ = _name, f"Instrument.{_name}"
del _name, _member
