"""Observers, illuminants, colour spaces and equations by name or by value,
and the integer arguments of the C functions: what the Pythonic layer
checks its arguments with.  The public names of these codes are the enums
(veltosdk.Observer, ...), which take the same names; OBSERVER, ILLUMINANT,
COLOR_SPACE, EQUATION and OUTPUT_MODE stay reachable as veltosdk.OBSERVER
and so on for the code that used them.

Each is taken as the header's enum value (``capi.VELTO_ILLUMINANT_D65``, 4)
or by name, as velto.hpp and the velto tool take it: any spelling the header
lists for the value ("dE00" or "CIE 2000"; "dE76", "dE*ab" or "CIE 1976";
"Lab" or "L*a*b*"; "LED-B1"), its C name, or the C name without its prefix,
in any case and ignoring everything but letters and digits (tables.KEYS).
Observers are also taken in degrees: 2 and 10 (the enum values are 0 and 1).
"""
import operator
from typing import Dict, Iterable, Iterator, Optional, Union

from . import capi, tables
from .enums import BY_C_NAME, OBSERVER_DEGREES

Code = Union[int, str]


def integer(value: object, what: str) -> int:
    """An int argument of a C function: TypeError for anything but an int (a
    bool included), ValueError outside the range of a 32-bit int, which ctypes
    would cut to its low bits on the way in."""
    if type(value) is not int:
        if isinstance(value, bool):
            raise TypeError(f"{what}: an int, not a bool")
        try:
            value = operator.index(value)  # type: ignore[arg-type]
        except TypeError:
            raise TypeError(f"{what}: an int, not {type(value).__name__}") from None
    if not -2**31 <= value < 2**31:  # type: ignore[operator]
        raise ValueError(f"{what} {value}: out of the range of a 32-bit int")
    return value  # type: ignore[return-value]


class Codes:
    """The values of one enum of the header, found by value or by name (the
    spellings of tables.NAMES, matched as tables.KEYS holds them).

    Calling it gives the enum value of a value or a name; iterating it gives
    the values it takes, as members of the package's enum (veltosdk.enums).

    Examples
    --------
    >>> from veltosdk import COLOR_SPACE
    >>> COLOR_SPACE("L*C*h")
    1
    >>> list(COLOR_SPACE)
    [<ColorSpace.LAB: 0>, <ColorSpace.LCH: 1>, <ColorSpace.HUNTER_LAB: 2>, <ColorSpace.YXY: 3>, <ColorSpace.XYZ: 4>]
    >>> COLOR_SPACE
    <colour space codes: LAB (0), LCH (1), HUNTER_LAB (2), YXY (3), XYZ (4)>
    """

    def __init__(self, what: str, table: str, enum: str, aliases: Optional[Dict[Code, int]] = None,
                 exclude: Iterable[int] = ()) -> None:
        self.what = what
        self.enum = BY_C_NAME.get(enum)
        excluded = set(exclude)
        # value -> the name it is printed by
        self.values = {v: names[0] for v, names in tables.NAMES[table].items() if v not in excluded}
        self._keys = {k: v for k, v in tables.KEYS[table].items() if v not in excluded}
        # Every spelling seen before, and the values and aliases, at one lookup.
        self._known: Dict[Code, int] = {v: v for v in self.values}
        self._known.update(aliases or {})

    def __iter__(self) -> Iterator[int]:
        return iter([self.enum(v) if self.enum else v for v in self.values])

    def __len__(self) -> int:
        return len(self.values)

    def __contains__(self, value: object) -> bool:
        try:
            self(value)  # type: ignore[arg-type]
        except (TypeError, ValueError):
            return False
        return True

    def __repr__(self) -> str:
        names = ((self.enum(v).name if self.enum else n, v) for v, n in self.values.items())
        return f"<{self.what} codes: " + ", ".join(f"{n} ({v})" for n, v in names) + ">"

    def __call__(self, value: Code) -> int:
        """The enum value of a value or name; TypeError for another type,
        ValueError for an unknown value or name (naming the known ones)."""
        if isinstance(value, str):
            code = self._known.get(value)
            if code is not None:
                return code
            code = self._keys.get(tables.name_key(value))
            if code is not None:
                if len(self._known) < 1024:
                    self._known[value] = code
                return code
        else:
            if isinstance(value, bool):
                raise TypeError(f"{self.what}: a name or an enum value, not a bool")
            try:
                number = operator.index(value)
            except TypeError:
                raise TypeError(f"{self.what}: a name or an enum value, not "
                                f"{type(value).__name__}") from None
            code = self._known.get(number)
            if code is not None:
                return code
        raise ValueError(f"unknown {self.what} {value!r}; known: "
                         + ", ".join(f"{n} ({v})" for v, n in self.values.items()))

    def name(self, value: int) -> str:
        """The name a value is printed by ("dE00"), or its number."""
        return self.values.get(value, str(value))


OBSERVER = Codes("observer", "observer", "VeltoObserver", OBSERVER_DEGREES)
# VELTO_ILLUMINANT_NONE names the absence of a second condition, not a light.
ILLUMINANT = Codes("illuminant", "illuminant", "VeltoIlluminant", exclude=[capi.VELTO_ILLUMINANT_NONE])
COLOR_SPACE = Codes("colour space", "color_space", "VeltoColorSpace")
EQUATION = Codes("equation", "equation", "VeltoEquation")
OUTPUT_MODE = Codes("output mode", "output_mode", "VeltoOfflineOutputMode")
SPECULAR = Codes("specular component", "specular", "VeltoSpecularComponent")

# How many values each equation writes: the total alone, or the total and
# three terms.
EQUATION_TERMS = tables.EQUATION_TERMS
