"""Observers, illuminants, colour spaces and equations by name or by value,
and the integer arguments of the C functions.

Each is taken as the header's enum value (``capi.VELTO_ILLUMINANT_D65``, 4)
or by name, as velto.hpp and the velto tool take it: any spelling the header
lists for the value ("dE00" or "CIE 2000"; "dE76", "dE*ab" or "CIE 1976";
"Lab" or "L*a*b*"; "LED-B1"), its C name, or the C name without its prefix,
in any case and ignoring everything but letters and digits (tables.KEYS).
Observers are also taken in degrees: 2 and 10 (the enum values are 0 and 1).
"""
import operator
from typing import Dict, Iterable, Optional, Union

from . import capi, tables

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
    spellings of tables.NAMES, matched as tables.KEYS holds them)."""

    def __init__(self, what: str, table: str, aliases: Optional[Dict[int, int]] = None,
                 exclude: Iterable[int] = ()) -> None:
        self.what = what
        excluded = set(exclude)
        # value -> the name it is printed by
        self.values = {v: names[0] for v, names in tables.NAMES[table].items() if v not in excluded}
        self._keys = {k: v for k, v in tables.KEYS[table].items() if v not in excluded}
        # Every spelling seen before, and the values and aliases, at one lookup.
        self._known: Dict[Code, int] = {v: v for v in self.values}
        self._known.update(aliases or {})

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


OBSERVER = Codes("observer", "observer",
                 {2: capi.VELTO_OBSERVER_2_DEGREE, 10: capi.VELTO_OBSERVER_10_DEGREE})
# VELTO_ILLUMINANT_NONE names the absence of a second condition, not a light.
ILLUMINANT = Codes("illuminant", "illuminant", exclude=[capi.VELTO_ILLUMINANT_NONE])
COLOR_SPACE = Codes("colour space", "color_space")
EQUATION = Codes("equation", "equation")
OUTPUT_MODE = Codes("output mode", "output_mode")

# How many values each equation writes: the total alone, or the total and
# three terms.
EQUATION_TERMS = tables.EQUATION_TERMS
