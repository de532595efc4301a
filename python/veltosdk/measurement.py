"""Measurements and stored targets: snapshots of spectra, with their colour
values computed on demand by the library's colour engine."""
import ctypes
import datetime
import weakref
from dataclasses import dataclass
from typing import Any, Dict, FrozenSet, Iterable, List, Mapping, Optional, Tuple

import numpy as np

from . import capi
from .codes import COLOR_SPACE, ILLUMINANT, OBSERVER, Code, integer
from .enums import Area, Mode, Specular, UvSetting
from .errors import _NO_WARNING_BITS, BadParamError, NoDataError, VeltoConnectionError, error

# The C buffers of spectra and colour values hold 39 doubles.
Spectrum = ctypes.c_double * 39
# The data types of spectra (0 gloss ... 17); 18 is environment data.
SPECTRAL_DATA_TYPES = tuple(range(18))

_calculate_color = capi.VeltoSDK_CalculateColor
_Color = ctypes.c_double * 3
# (space, observer, illuminant) as given -> their enum values, for the
# spellings met so far.
_conditions: Dict[Tuple[Any, Any, Any], Tuple[int, int, int]] = {}


# What the read of one data type gave (the rule of every such read:
# VeltoSDK_GetLatestDataSpec, VeltoSDK_GetTargetData, ...), as velto.hpp's
# type_read() says it: held; lacked by the reading (45); lacked by the model
# or the target's header (25).
HELD, NOT_IN_READING, NOT_IN_MODEL = "held", "not in the reading", "not in the model"


def type_read(ret: int, function: str) -> str:
    """HELD, NOT_IN_READING or NOT_IN_MODEL; any other refusal raises."""
    if ret <= capi.VELTO_RET_WARNING:
        return HELD
    if ret == capi.VELTO_RET_NO_DATA:
        return NOT_IN_READING
    if ret == capi.VELTO_RET_BAD_PARAM:
        return NOT_IN_MODEL
    raise error(ret, function)


@dataclass(frozen=True)
class Conditions:
    """The measurement conditions of an instrument: each None where the model
    does not offer the setting.

    Attributes
    ----------
    area : Area or None
        The measurement area (aperture).
    mode : Mode or None
        The measurement mode.
    specular : Specular or None
        The specular component measured.
    uv : UvSetting or None
        The UV setting of the illumination.
    uv_filter : int or None
        The UV filter, 0 to 999 (999: none).
    missing : tuple of (str, int)
        The conditions a reading could not read then, each with the code
        its getter answered (118: a camera model's condition motor moved,
        117: a triggered measurement ran); empty when they are whole.
    """

    area: Optional[Area] = None
    mode: Optional[Mode] = None
    specular: Optional[Specular] = None
    uv: Optional[UvSetting] = None
    uv_filter: Optional[int] = None
    missing: Tuple[Tuple[str, int], ...] = ()



def _rebuild(cls: type, fields: Dict[str, Any]) -> "Measurement":
    """A Measurement (or Target) from its pickled fields: the spectra come as
    NumPy arrays and go back into the C buffers the library fills."""
    m = cls.__new__(cls)
    for name, value in fields.items():
        if name == "_spectra":
            value = {t: Spectrum(*v) for t, v in value.items()}
        object.__setattr__(m, name, value)
    m._source = None
    return m


def data_type_of(data_type: object) -> int:
    """A data type argument as an int: TypeError for anything else,
    ValueError outside the 32-bit range."""
    return integer(data_type, "data_type")


class Measurement:
    """The data of one reading, as the instrument gave it: reading it twice
    gives the same values, and a later measurement does not change them.
    Spectra are reflectance in percent at 10-nm steps over the instrument's
    range (``wavelengths``).

    measure() reads the data of every type once, into the library's copy of
    the instrument's latest reading (VeltoSDK_LoadLatestData), and copies at
    once from there the gloss, the first spectrum and the types asked for of
    earlier measurements of the instrument.  Another type is copied when
    first asked for, and the types not copied yet before the instrument's
    next measure() or close() replaces the library's copy.  So a
    capi.VeltoSDK_LoadLatestData on the same instrument number must not come
    between; and on a camera model a change of the measurement type in
    between makes the library refuse the types it does not take under the
    new one (BadParamError), as it refuses them for a new reading.  Once
    another connect replaced the instrument's connection (or another part
    of the program disconnected it), a type not copied yet raises
    VeltoConnectionError naming that connect and the types the reading held
    and lacks (where the Instrument copied a reading under the same
    conditions whole before: which types a reading holds follows the
    instrument's settings; else every type not copied yet).

    A Measurement holds its data alone once every type is copied: it can be
    pickled (the spectra as NumPy arrays) and copied with ``copy``, which
    copies the types not copied yet first.

    Attributes
    ----------
    timestamp : float or None
        When the reading ended, in seconds since the epoch (``time.time()``);
        ``time`` gives it as a datetime.  None for a stored target.
    conditions : Conditions or None
        The instrument's measurement conditions the reading was taken
        under, as the Instrument read them before its start (at its first
        measurement, and at the first after a setter of its own; a setter
        of its own run during the reading makes measure() measure again).
        None for a stored target.
    warning : WarningBits
        The instrument's warning bits when the reading came with a warning
        (return code 1), else 0.

    Examples
    --------
    >>> import pickle, veltosdk
    >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
    ...     halvo.calibrate()
    ...     m = halvo.measure()
    >>> m.wavelengths[[0, -1]]
    array([360., 740.])
    >>> m.conditions.mode
    <Mode.COLOR_AND_GLOSS: 0>
    >>> again = pickle.loads(pickle.dumps(m))
    >>> bool((again.spectrum() == m.spectrum()).all()), again.data_types == m.data_types
    (True, True)
    """

    __slots__ = ("_start", "_count", "_spectra", "_absent", "_refused", "_source", "_generation", "_function",
                 "timestamp", "conditions", "warning", "__weakref__")

    def __init__(self, start: int, count: int, spectra: Mapping[int, "ctypes.Array[ctypes.c_double]"],
                 absent: Iterable[int] = (), source: Optional["weakref.ref[Any]"] = None,
                 generation: int = 0, function: str = "VeltoSDK_GetLatestDataSpec") -> None:
        # (Made by Instrument.measure() and Instrument.read_target().)
        self._start = start
        self._count = count
        self._spectra = spectra if type(spectra) is dict else dict(spectra)
        self._absent = set(absent)  # types the reading does not hold
        self._refused = set()  # types the model does not take
        # The Instrument whose library copy holds the types not copied yet,
        # while its load generation is this one; None once every type the
        # model takes is copied.
        self._source = source
        self._generation = generation
        self._function = function
        self.timestamp: Optional[float] = None
        self.conditions: Optional[Conditions] = None
        self.warning = _NO_WARNING_BITS

    @classmethod
    def from_spectrum(cls, spectrum: Any, start: int) -> "Measurement":
        """A reading made from one spectrum (data type 1) on a grid of 10-nm
        steps from ``start`` nm, for colours and differences without an
        instrument, as velto::Measurement(spectrum, range) makes one: the
        grid must lie within 360 to 780 nm (else ValueError)."""
        values = np.ascontiguousarray(spectrum, dtype=np.float64)
        if values.ndim != 1 or not values.size:
            raise ValueError(f"spectrum: one spectrum (1-D), not an array of shape {values.shape}")
        if isinstance(start, bool) or not isinstance(start, int):
            raise TypeError(f"start: an int of nm, not {type(start).__name__}")
        step = capi.VELTO_WAVELENGTH_STEP
        last = start + step * (len(values) - 1)
        if start % step or not capi.VELTO_WAVELENGTH_MIN <= start <= last <= capi.VELTO_WAVELENGTH_MAX:
            raise ValueError(f"a spectrum of {len(values)} values from {start} nm: the range must lie within "
                             f"{capi.VELTO_WAVELENGTH_MIN} to {capi.VELTO_WAVELENGTH_MAX} nm and start at a "
                             f"multiple of {step}")
        # (At least the 39 values a C buffer of spectra holds.)
        raw = (ctypes.c_double * max(len(values), capi.VELTO_SPECTRUM_VALUES))(*values)
        return cls(start, len(values), {1: raw}, absent=range(capi.VELTO_DATA_TYPES))

    def _settled(self, data_type: int) -> bool:
        return data_type in self._spectra or data_type in self._absent or data_type in self._refused

    def _unsettled(self, types: Iterable[int]) -> List[int]:
        """The types of ``types`` not settled yet, in their order (a list:
        no generator is left suspended)."""
        return [t for t in types if not (t in self._spectra or t in self._absent or t in self._refused)]

    def _settle(self, data_type: int, ret: int, values: "ctypes.Array[ctypes.c_double]") -> None:
        """Takes the result of one type's copy (a return code and its values)."""
        read = type_read(ret, self._function)
        if read is HELD:
            self._spectra[data_type] = values
        elif read is NOT_IN_READING:
            self._absent.add(data_type)
        else:
            self._refused.add(data_type)

    def _copy(self, types: Iterable[int], asked: bool = True) -> None:
        """Copies the types not settled yet from the library, which still
        holds this reading unless the instrument has copied them itself
        before it replaced the reading.  Types asked for (not only listed)
        are copied at once from the instrument's next measurement on."""
        ref = self._source
        instrument = ref() if ref is not None else None
        wanted = self._unsettled(types)
        if instrument is not None and wanted:
            instrument.fill(self, wanted, asked)
        missing = self._unsettled(wanted) if self._source is not None else None
        if missing and instrument is not None:
            # (Of those, the ones the reading held, where the instrument
            # knows which: the others are settled as it had them.)
            missing = instrument.lost(self, missing)
        if missing:
            # (Named by its cause where another connect replaced the
            # connection, or another part of the program disconnected it.)
            gone = instrument.gone(self._function, missing) if instrument is not None else None
            raise gone or VeltoConnectionError(capi.VELTO_RET_CONNECTION_ERROR, self._function,
                                               "the connection that held this reading's data is gone")

    def _lookup(self, data_type: int) -> "Optional[ctypes.Array[ctypes.c_double]]":
        # (Settled first, read after: a close that a handler runs in
        # between copies the type, and the read finds it.)
        if self._source is not None and not self._settled(data_type):
            self._copy((data_type,))
        return self._spectra.get(data_type)

    @property
    def wavelengths(self) -> np.ndarray:
        """The wavelengths of the spectra in nm, a float64 array."""
        return np.arange(self._start, self._start + 10 * self._count, 10, dtype=np.float64)

    @property
    def data_types(self) -> Tuple[int, ...]:
        """The data types this snapshot holds (0 is the gloss)."""
        if self._source is not None:
            self._copy(SPECTRAL_DATA_TYPES, asked=False)
        return tuple(sorted(self._spectra))

    def _raw(self, data_type: int) -> "ctypes.Array[ctypes.c_double]":
        # (A type held is given at once: a key of the copies is a valid int
        # type, settled; anything else is checked and looked up in full.)
        raw = self._spectra.get(data_type) if type(data_type) is int else None
        if raw is not None:
            return raw
        data_type = data_type_of(data_type)
        raw = self._lookup(data_type)
        if raw is not None:
            return raw
        if data_type in self._absent:
            raise NoDataError(capi.VELTO_RET_NO_DATA, self._function,
                              f"the reading holds no data of type {data_type}")
        raise BadParamError(capi.VELTO_RET_BAD_PARAM, self._function,
                            f"the model has no data type {data_type}")

    def spectrum(self, data_type: int = 1) -> np.ndarray:
        """The instrument's values of one data type.

        Parameters
        ----------
        data_type : int, optional
            The data type (DataType; 1, the first spectrum, by default).

        Returns
        -------
        numpy.ndarray
            ``len(wavelengths)`` float64 values, reflectance in percent.

        Raises
        ------
        BadParamError
            (A ValueError) for a type the model lacks.
        NoDataError
            For a type the reading does not hold.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Nerro_1", offline=True) as nerro:
        ...     nerro.specular = veltosdk.Specular.SCI_SCE  # both spectra
        ...     nerro.calibrate()
        ...     m = nerro.measure()
        >>> m.spectrum(veltosdk.DataType.SCE).shape
        (39,)
        """
        # (A type held is taken at once, as _raw() takes it.)
        raw = self._spectra.get(data_type) if type(data_type) is int else None
        return np.frombuffer(raw if raw is not None else self._raw(data_type), dtype=np.float64,
                             count=self._count).copy()

    @property
    def gloss(self) -> Optional[float]:
        """The gloss value (data type 0), or None where the model or the
        reading has none."""
        raw = self._lookup(0)
        return None if raw is None else raw[0]

    def color(self, space: Code = "Lab", observer: Code = 10, illuminant: Code = "D65",
              data_type: int = 1) -> np.ndarray:
        """The three colour values of one data type's spectrum, computed as
        VeltoSDK_ReadLatestDataColor computes them.

        Parameters
        ----------
        space : str or int, optional
            The colour space ("Lab", "L*C*h", "Hunter Lab", "Yxy", "XYZ", or
            a ColorSpace).
        observer : str or int, optional
            2 or 10 (degrees), or an Observer.
        illuminant : str or int, optional
            "D65", "A", "F11", "LED-B1", ..., or an Illuminant.
        data_type : int, optional
            The data type of the spectrum (1 by default).

        Returns
        -------
        numpy.ndarray
            Three float64 values: L*, a*, b*; L*, C*, h; Hunter L, a, b;
            Y, x, y; or X, Y, Z.

        Raises
        ------
        ValueError
            For an unknown name, and for data type 0 (the gloss).
        BadParamError, NoDataError
            As ``spectrum()`` raises them.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        ...     m = halvo.measure()
        >>> lab = m.color("Lab", observer=2, illuminant=veltosdk.Illuminant.D50)
        >>> bool(0 < lab[0] <= 100)
        True
        """
        try:
            space_code, obs, ill = _conditions[(space, observer, illuminant)]
        except (KeyError, TypeError):
            space_code, obs, ill = condition = COLOR_SPACE(space), OBSERVER(observer), ILLUMINANT(illuminant)
            if len(_conditions) < 1024:
                _conditions[(space, observer, illuminant)] = condition
        # (A type held is taken at once, as _raw() takes it.)
        raw = self._spectra.get(data_type) if type(data_type) is int else None
        if raw is None:
            raw = self._raw(data_type)
        if data_type == 0:
            raise ValueError("data type 0 is the gloss, which has no colour values")
        out = _Color()
        ret = _calculate_color(obs, ill, space_code, self._start, self._start + 10 * (self._count - 1),
                               raw, out)
        if ret:
            raise error(ret, "VeltoSDK_CalculateColor")
        return np.frombuffer(out, dtype=np.float64)

    @property
    def time(self) -> Optional[datetime.datetime]:
        """When the reading ended, a datetime in the local time zone (None
        for a stored target)."""
        if self.timestamp is None:
            return None
        return datetime.datetime.fromtimestamp(self.timestamp, datetime.timezone.utc).astimezone()

    def to_sd(self, data_type: int = 1, name: Optional[str] = None) -> Any:
        """The spectrum of one data type as a colour-science
        SpectralDistribution, on its 0-1 scale (the instrument's percent
        divided by 100).

        colour-science is never required by this package: only this method
        imports it.

        Parameters
        ----------
        data_type : int, optional
            The data type (1, the first spectrum, by default; see DataType).
        name : str, optional
            The distribution's name; by default the data type's.

        Returns
        -------
        colour.SpectralDistribution
            The reflectance, 0 to 1, at the wavelengths of ``wavelengths``.

        Raises
        ------
        ImportError
            When colour-science cannot be imported.
        BadParamError, NoDataError
            As ``spectrum()`` raises them.
        """
        try:
            import colour
        except ImportError as e:
            raise ImportError("Measurement.to_sd() needs colour-science (pip install colour-science); "
                              "spectrum() and wavelengths give the same values without it") from e
        values = self.spectrum(data_type) / 100.0
        return colour.SpectralDistribution(values, self.wavelengths,
                                           name=name if name is not None else f"data type {data_type}")

    def _fields(self) -> Dict[str, Any]:
        """Every field but the link to the library's copy, the spectra as
        NumPy arrays (after the types not copied yet are copied)."""
        if self._source is not None:
            self._copy(SPECTRAL_DATA_TYPES, asked=False)
        fields: Dict[str, Any] = {}
        for cls in type(self).__mro__:
            for name in getattr(cls, "__slots__", ()):
                if name not in ("_source", "__weakref__") and name not in fields:
                    fields[name] = getattr(self, name)
        fields["_spectra"] = {t: np.frombuffer(v, dtype=np.float64).copy() for t, v in self._spectra.items()}
        return fields

    def __reduce__(self) -> Tuple[Any, ...]:
        return (_rebuild, (type(self), self._fields()))

    def __repr__(self) -> str:
        return (f"<{type(self).__name__} {self._start}-{self._start + 10 * (self._count - 1)} nm, "
                f"data types {list(self.data_types)}>")


class Sample(Measurement):
    """A stored sample as read from the instrument: its number, its name,
    the stored target it relates to (0 for none), the date it was stored
    (year, month, day, hour, minute, second) and its data."""

    __slots__ = ("number", "name", "target", "date")

    def __init__(self, number: int, name: str, target: int, date: Tuple[int, ...], start: int, count: int,
                 spectra: Mapping[int, "ctypes.Array[ctypes.c_double]"], absent: FrozenSet[int]) -> None:
        super().__init__(start, count, spectra, absent, function="VeltoSDK_GetSampleData")
        self.number = number
        self.name = name
        self.target = target
        self.date = date

    def __repr__(self) -> str:
        return f"<Sample {self.number} {self.name!r}, data types {list(self.data_types)}>"


class Target(Measurement):
    """A stored target as read from the instrument: its number, its name and
    its data.  A spectral target has spectra (``spectrum()``, ``color()``); a
    colour target has colour values under the conditions it was stored with
    (``stored_colors``), which ``color()`` returns for those conditions."""

    __slots__ = ("number", "name", "stored_colors", "_gloss")

    def __init__(self, number: int, name: str, start: int, count: int,
                 spectra: Mapping[int, "ctypes.Array[ctypes.c_double]"], absent: FrozenSet[int],
                 stored_colors: Dict[Tuple[int, Tuple[int, int, int]], np.ndarray],
                 gloss: Optional[float]) -> None:
        super().__init__(start, count, spectra, absent, function="VeltoSDK_GetTargetData")
        self.number = number
        self.name = name
        self.stored_colors = stored_colors  # (data type, (observer, illuminant, space)) -> values
        self._gloss = gloss

    @property
    def gloss(self) -> Optional[float]:
        g = super().gloss
        return self._gloss if g is None else g

    def color(self, space: Code = "Lab", observer: Code = 10, illuminant: Code = "D65",
              data_type: int = 1) -> np.ndarray:
        if data_type_of(data_type) in self._spectra or not self.stored_colors:
            return super().color(space, observer, illuminant, data_type)
        key = (data_type_of(data_type), (OBSERVER(observer), ILLUMINANT(illuminant), COLOR_SPACE(space)))
        values = self.stored_colors.get(key)
        if values is None:
            raise NoDataError(capi.VELTO_RET_NO_DATA, "VeltoSDK_GetTargetDataColor",
                              f"target {self.number} holds no colour values of data type {key[0]} "
                              f"under observer {key[1][0]}, illuminant {key[1][1]}, space {key[1][2]}")
        return values.copy()

    def __repr__(self) -> str:
        return f"<Target {self.number} {self.name!r}, data types {list(self.data_types)}>"
