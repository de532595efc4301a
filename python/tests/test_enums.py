"""The package's enums against the header, read here on their own: every
enum value of the header under its name, and the Codes tables iterable and
printable over them."""
import enum
import re

import pytest

import veltosdk
from conftest import ROOT
from veltosdk import enums

# The header without its comments.
HEADER = re.sub(r"/\*.*?\*/", "", (ROOT / "include" / "VeltoSDK.h").read_text(), flags=re.S)

# The enum of the package for each enum of the header it mirrors, and the
# prefix its member names drop.
MIRRORED = {
    "VeltoReturnCode": (veltosdk.ReturnCode, "VELTO_RET_"),
    "VeltoObserver": (veltosdk.Observer, "VELTO_OBSERVER_"),
    "VeltoIlluminant": (veltosdk.Illuminant, "VELTO_ILLUMINANT_"),
    "VeltoColorSpace": (veltosdk.ColorSpace, "VELTO_COLOR_SPACE_"),
    "VeltoEquation": (veltosdk.Equation, "VELTO_EQUATION_"),
    "VeltoDataTypeCode": (veltosdk.DataType, "VELTO_DATA_"),
    "VeltoMeasurementAreaCode": (veltosdk.Area, "VELTO_AREA_"),
    "VeltoMeasurementModeCode": (veltosdk.Mode, "VELTO_MODE_"),
    "VeltoSpecularComponent": (veltosdk.Specular, "VELTO_SPECULAR_"),
    "VeltoUvSettingCode": (veltosdk.UvSetting, "VELTO_UV_SETTING_"),
    "VeltoCalibrationStatusValue": (veltosdk.CalibrationStatus, "VELTO_CALIBRATION_STATUS_"),
    "VeltoOfflineOutputMode": (veltosdk.OutputMode, "VELTO_OUTPUT_"),
    "VeltoWarningBit": (veltosdk.WarningBits, "VELTO_WARNING_"),
}


def header_enum(name):
    """The entries of one enum of the header: C name -> value."""
    body = re.search(r"\benum\s+" + name + r"\s*\{(.*?)\}", HEADER, re.S).group(1)
    return {m.group(1): int(m.group(2), 0) for m in re.finditer(r"(VELTO_\w+)\s*=\s*(-?(?:0x)?[0-9A-Fa-f]+)", body)}


@pytest.mark.parametrize("c_name", list(MIRRORED))
def test_every_value_of_the_header_under_its_name(c_name):
    python_enum, prefix = MIRRORED[c_name]
    expected = {}
    for name, value in header_enum(c_name).items():
        short = name[len(prefix):]
        if short[0].isdigit():
            short = prefix.rstrip("_").rsplit("_", 1)[-1] + "_" + short
        expected[short] = value
    assert expected, c_name
    assert {m.name: m.value for m in python_enum} == expected
    assert all(isinstance(m, int) for m in python_enum)
    assert enums.BY_C_NAME[c_name] is python_enum


def test_the_names_a_user_reaches_for():
    assert veltosdk.Illuminant.D65 == 4 and veltosdk.Observer.OBSERVER_10_DEGREE == 1
    assert veltosdk.DataType.SCE == 2 and veltosdk.DataType.SCI_UV_ADJUSTED == 14
    assert veltosdk.Area.AUTOMATIC == 10 and veltosdk.Mode.COLOR == 1 and veltosdk.UvSetting.ADJUSTED == 9
    assert veltosdk.Specular.SCI_SCE == 2 and veltosdk.Equation.DE00 == 3
    # An IntFlag: bits combine, test and name themselves.
    bits = veltosdk.WarningBits(0x180000)
    assert issubclass(veltosdk.WarningBits, enum.IntFlag)
    assert bits & veltosdk.WarningBits.HUMIDITY and not bits & veltosdk.WarningBits.BIT_0
    assert bits.names == "TEMPERATURE|HUMIDITY" and veltosdk.WarningBits(0).names == ""
    # A code the header does not name stays an int.
    assert enums.of(veltosdk.Area, 7) == 7 and type(enums.of(veltosdk.Area, 7)) is int
    assert enums.of(veltosdk.Area, 2) is veltosdk.Area.AREA_2


@pytest.mark.parametrize("codes, python_enum, a_name, its_value", [
    (veltosdk.OBSERVER, veltosdk.Observer, "10", 1),
    (veltosdk.ILLUMINANT, veltosdk.Illuminant, "led-b1", 15),
    (veltosdk.COLOR_SPACE, veltosdk.ColorSpace, "L*C*h", 1),
    (veltosdk.EQUATION, veltosdk.Equation, "dE00", 3),
])
def test_codes_iterate_over_the_enum_and_print_their_values(codes, python_enum, a_name, its_value):
    members = list(codes)
    assert members and all(type(m) is python_enum for m in members)
    assert len(codes) == len(members) == len(set(members))
    assert set(members) <= set(python_enum)
    assert a_name in codes and codes(a_name) == its_value and "no such" not in codes and 999 not in codes
    text = repr(codes)
    assert text.startswith(f"<{codes.what} codes: ") and all(f"{m.name} ({m.value})" in text for m in members)
    # The colour engine takes no illuminant NONE: the table leaves it out.
    if codes is veltosdk.ILLUMINANT:
        assert veltosdk.Illuminant.NONE not in members and veltosdk.Illuminant.NONE not in codes
