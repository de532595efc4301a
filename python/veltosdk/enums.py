"""The header's enums as Python enums: each is built from ``capi.ENUMS``,
so a value added to include/VeltoSDK.h appears here when capi is
regenerated, and no value is written twice.

A member's name is the C name without its prefix (``VELTO_ILLUMINANT_D65``
is ``Illuminant.D65``); where that would begin with a digit the prefix's last
word stays (``VELTO_OBSERVER_2_DEGREE`` is ``Observer.OBSERVER_2_DEGREE``,
``VELTO_AREA_0`` is ``Area.AREA_0``).  Every member is an int, so it goes
wherever the C functions and the Pythonic layer take a code.  A member is
also found by any name the header gives its value, as velto.hpp and the
velto tool take it (``Equation("CIE 2000")`` is ``Equation.DE00``,
``Mode("colour")`` is ``Mode.COLOR``).

Examples
--------
>>> from veltosdk import Illuminant, WarningBits
>>> Illuminant.D65
<Illuminant.D65: 4>
>>> int(Illuminant.D65)
4
>>> WarningBits(0x180000)
<WarningBits.TEMPERATURE|HUMIDITY: 1572864>
"""
import enum
from typing import Dict, List, Optional, Tuple, Type

from . import capi, tables

__all__ = ["ReturnCode", "Observer", "Illuminant", "ColorSpace", "Equation", "DataType", "Area",
           "Mode", "Specular", "UvSetting", "CalibrationStatus", "OutputMode", "WarningBits", "BY_C_NAME",
           "describe_warnings"]


def _members(c_enum: str, prefix: str) -> Dict[str, int]:
    """The values of a header enum under their Python names."""
    word = prefix.rstrip("_").rsplit("_", 1)[-1]
    members = {}
    for name, value in capi.ENUMS[c_enum].items():
        short = name[len(prefix):] if name.startswith(prefix) else name
        members[f"{word}_{short}" if short[:1].isdigit() else short] = value
    return members


class _Named(enum.IntEnum):
    """An enum of the header whose members are also found by name: any
    spelling the header lists for a value (tables.NAMES), matched as the
    other clients match it (tables.lookup), so ``Equation("CIE 2000")`` is
    ``Equation.DE00``."""

    @classmethod
    def _missing_(cls, value: object):
        table = cls.__dict__.get("names_table")
        if isinstance(value, str) and table:
            code = tables.lookup(table, value)
            if code is not None:
                return cls(code)
        aliases = cls.__dict__.get("aliases", {})
        if type(value) in (int, str) and value in aliases:
            return cls(aliases[value])
        return None


def _int_enum(name: str, c_enum: str, prefix: str, doc: str, table: str = "",
              aliases: Optional[Dict[object, int]] = None) -> Type[enum.IntEnum]:
    cls = _Named(name, _members(c_enum, prefix), module=__name__)
    cls.__doc__ = doc
    cls.c_name = c_enum  # type: ignore[attr-defined]
    cls.names_table = table  # type: ignore[attr-defined]
    cls.aliases = dict(aliases or {})  # type: ignore[attr-defined]
    return cls


# Observers are also taken in degrees: 2 and 10 (the enum values are 0 and 1).
OBSERVER_DEGREES = {2: capi.VELTO_OBSERVER_2_DEGREE, 10: capi.VELTO_OBSERVER_10_DEGREE,
                    "2": capi.VELTO_OBSERVER_2_DEGREE, "10": capi.VELTO_OBSERVER_10_DEGREE}


ReturnCode = _int_enum("ReturnCode", "VeltoReturnCode", "VELTO_RET_",
                       "The return codes of the C functions (0 success, 1 success with a warning).")
Observer = _int_enum("Observer", "VeltoObserver", "VELTO_OBSERVER_",
                     "The standard observers: CIE 1931 2 degrees and CIE 1964 10 degrees (also taken "
                     "in degrees, 2 and 10).", "observer", OBSERVER_DEGREES)
Illuminant = _int_enum("Illuminant", "VeltoIlluminant", "VELTO_ILLUMINANT_",
                       "The illuminants of the colour engine (NONE: no second condition).", "illuminant")
ColorSpace = _int_enum("ColorSpace", "VeltoColorSpace", "VELTO_COLOR_SPACE_",
                       "The colour spaces of colour values.", "color_space")
Equation = _int_enum("Equation", "VeltoEquation", "VELTO_EQUATION_",
                     "The colour-difference equations.", "equation")
DataType = _int_enum("DataType", "VeltoDataTypeCode", "VELTO_DATA_",
                     "The data types of a reading by what they hold (the Wexo family numbers its "
                     "spectra 6 x light type + angle index instead).", "data_type")
Area = _int_enum("Area", "VeltoMeasurementAreaCode", "VELTO_AREA_",
                 "The measurement areas (apertures), translated by the model; AUTOMATIC makes a "
                 "camera model detect the fitted mask.", "area")
Mode = _int_enum("Mode", "VeltoMeasurementModeCode", "VELTO_MODE_",
                 "The measurement modes, translated by the model.", "mode")
Specular = _int_enum("Specular", "VeltoSpecularComponent", "VELTO_SPECULAR_",
                     "The specular component measured: included (SCI), excluded (SCE) or both.", "specular")
UvSetting = _int_enum("UvSetting", "VeltoUvSettingCode", "VELTO_UV_SETTING_",
                      "The UV settings of the illumination, translated by the model.", "uv")
CalibrationStatus = _int_enum("CalibrationStatus", "VeltoCalibrationStatusValue", "VELTO_CALIBRATION_STATUS_",
                              "What the calibration status reports.", "calibration_status")
OutputMode = _int_enum("OutputMode", "VeltoOfflineOutputMode", "VELTO_OUTPUT_",
                       "What a simulated instrument returns as its readings (VeltoSDK_SetOfflineOutputMode).", "output_mode")


def warning_names(bits: int) -> List[Tuple[int, str, str]]:
    """The warning bits set in ``bits``: (bit, C name, meaning) each, and
    (bit, "", "not a warning bit of the library") for a bit the header does
    not list."""
    named = [(bit, name, meaning) for bit, name, meaning in tables.WARNING_BITS if bits & bit]
    rest = bits & ~sum(bit for bit, _, _ in tables.WARNING_BITS) & 0xFFFFFFFF
    named += [(1 << k, "", "not a warning bit of the library") for k in range(32) if rest >> k & 1]
    return named


def describe_warnings(bits: int) -> str:
    """The warning bits in words: "0x100000 VELTO_WARNING_HUMIDITY (the
    ambient humidity lies outside its limits)", one after the other, as
    velto.hpp words them; "none" for 0."""
    return "; ".join(f"0x{bit:x} {name} ({meaning})" if name else f"0x{bit:x} ({meaning})"
                     for bit, name, meaning in warning_names(int(bits))) or "none"


class _WarningBitsBase(enum.IntFlag):
    """The warning bits an instrument reports: any combination of them."""

    @property
    def names(self) -> str:
        """The names of the bits set, joined by "|" ("" for none)."""
        return "|".join(m.name for m in type(self) if m in self) if self else ""

    def __str__(self) -> str:
        """What each bit set means (describe_warnings)."""
        return describe_warnings(self)


WarningBits = _WarningBitsBase("WarningBits", _members("VeltoWarningBit", "VELTO_WARNING_"), module=__name__)
WarningBits.__doc__ = ("The warning bits of VeltoSDK_GetWarning, an IntFlag: ``bits & "
                       "WarningBits.HUMIDITY`` tests one, ``bits.names`` names those set, str() says "
                       "what each means.")
WarningBits.c_name = "VeltoWarningBit"  # type: ignore[attr-defined]

# Each enum by the name of its C enum.
BY_C_NAME: Dict[str, Type[enum.IntEnum]] = {
    e.c_name: e for e in (ReturnCode, Observer, Illuminant, ColorSpace, Equation, DataType, Area, Mode,  # type: ignore
                          Specular, UvSetting, CalibrationStatus, OutputMode, WarningBits)
}


def of(enum_type: Type[enum.IntEnum], value: int):
    """The member of a value, or the int itself where the enum has no member
    for it (a code the header does not name yet)."""
    try:
        return enum_type(value)
    except ValueError:
        return value
