"""An instrument's measurement conditions and what its model offers: the
view Instrument.settings() hands out."""
import ctypes
from dataclasses import dataclass
from typing import FrozenSet, Optional, Tuple

from . import capi
from .codes import SPECULAR, Code, Codes, integer
from .enums import Area, ColorSpace, Equation, Illuminant, Mode, Observer, Specular, UvSetting, of
from ._calls import _Returns, _View
from ._holds import _counted
from .errors import VeltoError, error

# The measurement conditions' setters: the capability query that lists
# what each takes, and the setting's name in a refusal.
_SETTINGS = {
    "VeltoSDK_SetMeasurementArea": ("VeltoSDK_GetCapabilityOfMeasArea", "area"),
    "VeltoSDK_SetMeasurementMode": ("VeltoSDK_GetCapabilityOfMeasMode", "measurement mode"),
    "VeltoSDK_SetSpecularComponent": ("VeltoSDK_GetCapabilityOfSpecularComponent", "specular component"),
    "VeltoSDK_SetUv": ("VeltoSDK_GetCapabilityOfUv", "UV setting"),
    "VeltoSDK_SetUvFilter": ("VeltoSDK_GetCapabilityOfUvFilter", "UV filter"),
}


def _refused_condition(no: int, ret: int, setter: str, value: int) -> VeltoError:
    """The error of a refused measurement condition, as velto.hpp words it:
    the value, and what the model takes (its capability list), whichever
    code the model refused it with; a setting it reads only says so."""
    if ret in (capi.VELTO_RET_BAD_PARAM, capi.VELTO_RET_NOT_SUPPORTED) and setter in _SETTINGS:
        capability, what = _SETTINGS[setter]
        cap = capi.VeltoCapability()
        offered = getattr(capi, capability)(no, cap)
        head = f"{what} {value}"
        if offered == capi.VELTO_RET_NOT_SUPPORTED:
            return error(ret, setter, f"{head}: this model has no {what} setting")
        if offered == capi.VELTO_RET_OK:
            if ret == capi.VELTO_RET_NOT_SUPPORTED:
                return error(ret, setter, f"{head}: the {what} cannot be set on this model (it is read only)")
            if cap.cap_type == capi.VELTO_CAPABILITY_RANGE:
                accepted = f"{cap.list[0]} to {cap.list[1]}"
            else:
                accepted = ", ".join(str(v) for v in cap.list[:max(0, min(cap.cap_size, 100))])
            return error(ret, setter, f"{head} is not one this model takes; it takes {accepted}")
    return error(ret, setter)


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


class Settings(_View):
    """The measurement conditions of an Instrument (``instrument.settings()``),
    each a property to read and set, and ``capabilities()``: what the model
    offers.  The calls are the Instrument's own (held, counted, and refused
    once it is closed); the Instrument's properties of the same names are
    their short forms.

    Examples
    --------
    >>> import veltosdk
    >>> with veltosdk.connect("Nerro_3", offline=True) as nerro:
    ...     settings = nerro.settings()
    ...     settings.specular = "SCE"
    ...     specular = settings.specular
    >>> specular
    <Specular.SCE: 1>
    """

    __slots__ = ()

    @_counted
    def _get(self, function: str) -> int:
        no = self._number(function)
        value = ctypes.c_int32()
        r = _Returns(no)
        r(getattr(capi, function)(no, value), function)
        r.done()
        return value.value

    @_counted
    def _set(self, function: str, value: object, what: str, names: Optional[Codes] = None) -> None:
        code = names(value) if names is not None and isinstance(value, str) else integer(value, what)
        no = self._number(function)
        instrument, conn = self._instrument, self._conn
        # (Marked before the C call and after it: a reading under way in
        # between, in a handler or around one, measures again.)
        instrument._conditions_change()
        r = _Returns(no)
        ret = getattr(capi, function)(conn.own(function), code)
        instrument._conditions_change()
        if ret > capi.VELTO_RET_WARNING:
            raise _refused_condition(no, ret, function, code)
        r(ret, function)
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
        settable to a code of ``capabilities().specular`` or by its name
        ("SCI", "SCE", "SCI+SCE", in any case)."""
        return of(Specular, self._get("VeltoSDK_GetSpecularComponent"))

    @specular.setter
    def specular(self, value: Code) -> None:
        self._set("VeltoSDK_SetSpecularComponent", value, "specular", SPECULAR)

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

    @_counted
    def capabilities(self) -> "Capabilities":
        """What the connected model offers, from its capability queries
        (VeltoSDK_GetCapabilityOf...); no exchange with the instrument but
        the camera identifier's read on a camera model.

        Returns
        -------
        Capabilities
            An empty set or None for each setting the model does not offer.

        Raises
        ------
        VeltoError
            For a capability query that fails otherwise than with code 30
            (not offered).
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Nerro_3", offline=True) as nerro:
        ...     caps = nerro.settings().capabilities()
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


# What reading or setting each measurement condition raises (each reads
# through Settings._get and sets through Settings._set), in numpydoc's form.
_CONDITION_RAISES = """

        Raises
        ------
        NotSupportedError
            Code 30: the model lacks the setting, or (setting it) reads it
            only.
        BadParamError
            Code 25, setting it: a code the model does not take (the text
            says the codes it takes).
        VeltoError
            The other codes of the getter or the setter.
        VeltoConnectionError
            Once the Instrument is closed.
        TypeError, ValueError
            Setting it to anything but an int of 32 bits (or, for
            ``specular``, one of its names).
        """
for _name in ("area", "mode", "specular", "uv", "uv_filter"):
    getattr(Settings, _name).__doc__ += _CONDITION_RAISES
del _name
