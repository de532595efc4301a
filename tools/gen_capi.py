#!/usr/bin/env python3
"""Writes python/veltosdk/capi.py, the ctypes declarations of include/VeltoSDK.h.

Every VeltoSDK_ function becomes a ctypes function of the loaded library with
its argtypes and restype, and its reference comment (the /** ... */ comment
above its declaration, or above the declarations just before it that share
it) as its docstring; every record becomes a ctypes.Structure with the C
field names and packing; every enum value and numeric #define becomes a
module constant under its C name.  The output depends on the header and the
offered table (tools/offered_functions.txt) alone (no date, no path), so a
run on an unchanged header and table rewrites the same bytes.

The offered table says which products and versions offer each function that
some model refuses ("Name: models", one row a function); the generator
writes the "Offered by" sentence of each such function's reference comment
in the header from it, and rewrites a closed range of a comment's model list
that ends at a product's newest version as an open one ("Nerro 2-5" as
"Nerro 2+"); a comment line either makes longer than the header's width
(100 columns) passes its last words on to the next line of its paragraph.
Every other sentence of the header and of docs/*.md that names models with
a 30 is read against the table (the forms above MODEL_WORDS): one that only
restates an Offered by sentence is taken out, a false one is named and the
generator writes nothing until it is mended, one in no form read is named.
A sentence a family built on another's model takes from its base and makes
untrue is named with its mend: the files are written, and the run exits 1
until it is mended.

    python3 tools/gen_capi.py            writes python/veltosdk/capi.py, and
                                         what the clients share:
                                         python/veltosdk/tables.py,
                                         include/velto/tables.hpp (the names
                                         of every code), include/velto/codes.hpp
                                         (the C++ enums) and
                                         src/Instrument/DeviceProducts.h (the
                                         product names the library knows),
                                         src/Instrument/OfferedFunctions.h
                                         (the offered table, from which the
                                         library refuses what a model does
                                         not offer) and
                                         src/Offline/OfflineBuiltOnProducts.h
                                         (those families' bases, for the
                                         simulator's model codes);
                                         and for the tests
                                         tests/interface/exported_functions.inc
                                         (every function and its kind) and
                                         tests/interface/instrument_functions.inc
                                         (the functions that address an
                                         instrument by its number) and
                                         tests/support/offered_functions.inc
                                         (which model offers which function,
                                         from the offered table); and the
                                         header's "Offered by" sentences; and
                                         the time-out table of
                                         docs/connecting.md (from
                                         tools/exchange_timeouts.txt and the
                                         figures of src/); and the lists of
                                         a refused connect's causes in
                                         docs/cpp.md and docs/python.md
                                         (exits 1 while a sentence named
                                         awaits its mend)
    python3 tools/gen_capi.py --check    exits 1 when one of these files (or
                                         the header's sentences) is not what
                                         the header and the offered table
                                         give (the tests run this)

The tables come from the header's enums and their comments: the return codes
(the comment is the message; after "hint:" what a refusal adds), the warning
bits (the comment is the meaning), the data types, the names of the codes
("names:" in a value's comment, the first the one printed, a name with a
comma in double quotes; "option:" the short name the velto tool's options
take; an equation's "terms:" and "factors:"), the C++ enums (an entry given as another
entry's name is that entry's former name, an alias), the calibration states ("calls:", the calibrations a state asks
for) and the simulated products (the value is the newest protocol version;
the comment "served as P", or "built on P_n; refuses F and G" for a family
whose classes derive from model P_n: it joins every row of the offered table
that covers P_n but the functions it refuses; its value is 0, and it refuses
each function once and only what P_n offers, or the generator stops on its
line);
and from a function's reference comment, the finder-centre range of each
product (FINDER_CENTER: the sentence of a parameter, "-15 to 15 on Pavor",
its models read as the header's model lists are).
A value without what its table needs, or a spelling two values share, stops
the generator.

The parser knows the forms the header uses (typedef'd enums and structs,
#pragma pack, one-line and multi-line declarations); anything else it cannot
place (a type it has no ctypes type for, an array size it cannot evaluate, a
function without its comment) stops it with the line, rather than writing a
module that is silently wrong.
"""
import argparse
import ast
import difflib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "include" / "VeltoSDK.h"
OUTPUT = ROOT / "python" / "veltosdk" / "capi.py"
# The tables the clients share, for Python and for velto.hpp.
PY_TABLES = ROOT / "python" / "veltosdk" / "tables.py"
CPP_TABLES = ROOT / "include" / "velto" / "tables.hpp"
# The C++ enums, and the product names the library's device factory knows.
CPP_CODES = ROOT / "include" / "velto" / "codes.hpp"
PRODUCTS = ROOT / "src" / "Instrument" / "DeviceProducts.h"
# The products built on another family's classes, for the simulator's model
# codes.
OFFLINE_BUILT_ON = ROOT / "src" / "Offline" / "OfflineBuiltOnProducts.h"
# The lists of the exported functions the tests walk: every function with
# its kind, and the instrument functions as the rows of the tests' table.
EXPORTED_LIST = ROOT / "tests" / "interface" / "exported_functions.inc"
INSTRUMENT_LIST = ROOT / "tests" / "interface" / "instrument_functions.inc"
# Which model offers which function, from the offered table (every
# function some model refuses) and the header's functions, for the tests
# that hold each function to its models.
OFFERED_LIST = ROOT / "tests" / "support" / "offered_functions.inc"
OFFERED_TABLE = ROOT / "tools" / "offered_functions.txt"
# The same table for the library's frame of the exported functions.
OFFERED_FUNCTIONS = ROOT / "src" / "Instrument" / "OfferedFunctions.h"
# The exchanges' time-outs: where each is written in src/ and what sends it
# (tools/exchange_timeouts.txt), written as a table into docs/connecting.md
# between its two marks, its figures read from the sources.
TIMEOUT_ROWS = ROOT / "tools" / "exchange_timeouts.txt"
TIMEOUT_PAGE = ROOT / "docs" / "connecting.md"
TIMEOUT_BEGIN = "<!-- the exchanges' time-outs: written by tools/gen_capi.py from tools/exchange_timeouts.txt -->"
TIMEOUT_END = "<!-- end of the exchanges' time-outs -->"
# The pages that list the causes of a refused connect: each list is written
# between its two marks from the header's VeltoConnectRefusal table, so that
# no page lists by hand what the table holds.
REFUSAL_PAGES = (ROOT / "docs" / "cpp.md", ROOT / "docs" / "python.md")
REFUSAL_BEGIN = "<!-- the connect refusals: written by tools/gen_capi.py from include/VeltoSDK.h -->"
REFUSAL_END = "<!-- end of the connect refusals -->"
# The functions that take an instrument number first but address its
# connection (or the number's mode) rather than the instrument: they have
# tests of their own, and the walks over the instrument functions leave
# them out.  A name here that the header does not declare, or that takes
# no number first, stops the generator.
CONNECTION_FUNCTIONS = ("VeltoSDK_Disconnect", "VeltoSDK_DisconnectConnection", "VeltoSDK_LockInstrument",
                        "VeltoSDK_UnlockInstrument", "VeltoSDK_GetConnectionId", "VeltoSDK_SetOfflineMode")

# The C scalar types and their ctypes names.
SCALARS = {
    "void": "None",
    "char": "ctypes.c_char",
    "signed char": "ctypes.c_byte",
    "unsigned char": "ctypes.c_ubyte",
    "short": "ctypes.c_short",
    "unsigned short": "ctypes.c_ushort",
    "int": "ctypes.c_int",
    "signed int": "ctypes.c_int",
    "unsigned int": "ctypes.c_uint",
    "unsigned": "ctypes.c_uint",
    "long": "ctypes.c_long",
    "unsigned long": "ctypes.c_ulong",
    "long long": "ctypes.c_longlong",
    "unsigned long long": "ctypes.c_ulonglong",
    "float": "ctypes.c_float",
    "double": "ctypes.c_double",
    "int8_t": "ctypes.c_int8",
    "uint8_t": "ctypes.c_uint8",
    "int16_t": "ctypes.c_int16",
    "uint16_t": "ctypes.c_uint16",
    "int32_t": "ctypes.c_int32",
    "uint32_t": "ctypes.c_uint32",
    "int64_t": "ctypes.c_int64",
    "uint64_t": "ctypes.c_uint64",
    "size_t": "ctypes.c_size_t",
}


class HeaderError(Exception):
    pass


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def blank_comments(text):
    """The text with every comment replaced by spaces (newlines kept), so that
    positions and line numbers stay those of the header."""
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    return re.sub(r"/\*.*?\*/|//[^\n]*", blank, text, flags=re.S)


def comment_text(comment):
    """A comment's text without its delimiters and leading asterisks."""
    body = re.sub(r"^/\*\*?", "", comment)
    body = re.sub(r"\*/$", "", body)
    lines = [re.sub(r"^\s*\* ?", "", ln) if ln.lstrip().startswith("*") else ln
             for ln in body.split("\n")]
    lines = [ln.rstrip() for ln in lines]
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    indent = min((len(ln) - len(ln.lstrip()) for ln in lines if ln.strip()), default=0)
    return "\n".join(ln[indent:] for ln in lines)


def doc_spans(text):
    """The reference comments of the exported functions, by the rule of
    tools/check_header_docs.sh: the /** ... */ comment right above the
    declaration, or above up to two declarations before it (with no other
    line between) when the comment names it too. [(start, end, names)]: the
    comment's place in text and the functions it serves, in order."""
    spans = []
    doc, served = None, 0
    lines = text.split("\n")
    offsets = [0]
    for ln in lines:
        offsets.append(offsets[-1] + len(ln) + 1)
    i = 0
    while i < len(lines):
        ln = lines[i]
        if re.match(r"\s*/\*\*([^*/]|$)", ln):
            start = i
            while "*/" not in lines[i][lines[i].index("/**") + 3 if i == start else 0:]:
                i += 1
                if i == len(lines):
                    raise HeaderError(f"line {start + 1}: comment without its end")
            doc, served = (offsets[start], offsets[i] + len(lines[i]), []), 0
        elif re.match(r"VELTOSDK_API\s", ln):
            start = i
            decl = ln
            while ";" not in lines[i]:
                i += 1
                decl += " " + lines[i]
            name = re.sub(r".*[^A-Za-z0-9_]", "", decl.split("(")[0])
            if doc is not None and served < 3 and (served == 0 or name in text[doc[0]:doc[1]]):
                if served == 0:
                    spans.append(doc)
                served += 1
                doc[2].append(name)
            else:
                raise HeaderError(f"line {start + 1}: {name} has no reference comment")
        else:
            doc, served = None, 0
        i += 1
    return spans


def function_docs(text):
    """The reference comment of each exported function (doc_spans): {name:
    (comment, the first function it serves)}."""
    return {name: (comment_text(text[a:b].strip()), names[0])
            for a, b, names in doc_spans(text) for name in names}


class Constants:
    """The integer and floating constants known so far, and the evaluation of
    C constant expressions over them."""

    def __init__(self):
        self.values = {}

    def evaluate(self, expr):
        """The value of a C constant expression, or None when it is not one
        (a string, a call, a name not known)."""
        e = expr.strip()
        if not e:
            return None
        # Integer suffixes and C's casts to integer types.
        e = re.sub(r"\b(0[xX][0-9A-Fa-f]+|\d+)[uUlL]+\b", r"\1", e)
        e = re.sub(r"\b(\d+\.\d*(?:[eE][-+]?\d+)?|\d+[eE][-+]?\d+)[fFlL]\b", r"\1", e)
        e = re.sub(r"\(\s*(?:const\s+)?(?:u?int\d+_t|int|unsigned(?:\s+int)?|long|short)\s*\)", "", e)
        e = re.sub(r"\b0([0-7]+)\b", r"0o\1", e)
        e = re.sub(r"'([^'\\])'", lambda c: str(ord(c.group(1))), e)  # a character constant
        e = e.replace("/", "//").replace("&&", " and ").replace("||", " or ")
        try:
            tree = ast.parse(e, mode="eval")
        except SyntaxError:
            return None
        allowed = (ast.Expression, ast.BinOp, ast.UnaryOp, ast.Constant, ast.Name, ast.Load,
                   ast.Add, ast.Sub, ast.Mult, ast.FloorDiv, ast.Mod, ast.LShift, ast.RShift,
                   ast.BitOr, ast.BitAnd, ast.BitXor, ast.USub, ast.UAdd, ast.Invert)
        for node in ast.walk(tree):
            if not isinstance(node, allowed):
                return None
            if isinstance(node, ast.Name) and node.id not in self.values:
                return None
            if isinstance(node, ast.Constant) and not isinstance(node.value, (int, float)):
                return None
        return eval(compile(tree, "<header>", "eval"), {"__builtins__": {}}, dict(self.values))


class Header:
    def __init__(self, text):
        self.text = text
        self.code = blank_comments(text)
        self.constants = Constants()
        self.items = []          # ("const", name, value) / ("enum", tag, names) / ("typedef", name, ctype)
        #                          / ("struct", name, doc, pack, fields) / ("function", ...)
        self.types = {}          # C type name -> ctypes expression
        self.comments = {}       # enum value name -> its comment, on one line
        self.former = {}         # enum -> {an entry that names another entry: that entry}
        self.docs = function_docs(text)
        self.parse()

    def fail(self, pos, message):
        raise HeaderError(f"line {line_of(self.text, pos)}: {message}")

    def preceding_comment(self, pos):
        """The comment that ends right before pos (only white space between)."""
        before = self.text[:pos].rstrip()
        if not before.endswith("*/"):
            return None
        start = before.rfind("/*")
        return comment_text(before[start:])

    def ctype(self, ctext, pos):
        t = " ".join(ctext.replace("const", " ").replace("struct ", " ").split())
        if t in self.types:
            return self.types[t]
        if t in SCALARS:
            return SCALARS[t]
        self.fail(pos, f"no ctypes type for {ctext.strip()!r}")

    def pointer(self, base, stars, const, pos):
        base_type = self.ctype(base, pos)
        if stars == 1 and base_type == "ctypes.c_char" and const:
            return "ctypes.c_char_p"
        if base_type == "None":
            if stars == 1:
                return "ctypes.c_void_p"
            stars, base_type = stars - 1, "ctypes.c_void_p"
        for _ in range(stars):
            base_type = f"ctypes.POINTER({base_type})"
        return base_type

    def parse(self):
        code = self.code
        patterns = [
            ("pack", r"^[ \t]*#[ \t]*pragma[ \t]+pack[ \t]*\(([^)]*)\)"),
            ("define", r"^[ \t]*#[ \t]*define[ \t]+(\w+)(?![(\w])[ \t]*((?:[^\n\\]|\\\n|\\)*)"),
            ("enum", r"\b(typedef\s+)?enum\s+(\w+)?\s*\{([^}]*)\}\s*(\w+)?\s*;"),
            ("struct", r"\btypedef\s+struct\s+(\w+)?\s*\{([^}]*)\}\s*(\w+)\s*;"),
            ("typedef", r"\btypedef\s+(?!struct\b|enum\b)([\w\s]+?)\s+(\w+)\s*;"),
            ("function", r"^VELTOSDK_API\s+([^;#(]*?)\b(VeltoSDK_\w+)\s*\(([^;]*?)\)\s*;"),
        ]
        found = []
        for kind, pattern in patterns:
            for m in re.finditer(pattern, code, re.M):
                found.append((m.start(), kind, m))
        found.sort(key=lambda f: f[0])
        packs = []
        for pos, kind, m in found:
            getattr(self, "on_" + kind)(m, pos, packs)
        if packs:
            self.fail(len(code), "#pragma pack(push) without its pop")

    def on_pack(self, m, pos, packs):
        args = [a.strip() for a in m.group(1).split(",")]
        if args[0] == "push" and len(args) == 2 and args[1].isdigit():
            packs.append(int(args[1]))
        elif args == ["pop"] and packs:
            packs.pop()
        else:
            self.fail(pos, f"#pragma pack({m.group(1)}) is not a push of a number or a pop")

    def on_define(self, m, pos, packs):
        """A macro with a number (or a string) is a constant.  The macros of
        the header's own machinery (the include guard, VELTOSDK_API) are not;
        a VELTO_ macro that is no constant expression stops the generator,
        rather than go missing."""
        name, value = m.group(1), m.group(2).replace("\\\n", " ").strip()
        string = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', value)
        if string:
            self.items.append(("const", name, string.group(1)))
            return
        number = self.constants.evaluate(value)
        if number is not None:
            self.constants.values[name] = number
            self.items.append(("const", name, number))
        elif name.startswith("VELTO_") and value:
            self.fail(pos, f"#define {name} {value}: not a constant expression")

    def entry_comment(self, start, end):
        """The comment of an enum entry whose text (comments blanked) runs
        from start to end: the one that follows it on its line (after its
        comma), else the last one above it (not the previous entry's)."""
        after = end + 1 if self.code[end:end + 1] == "," else end
        trailing = re.match(r"[ \t]*(/\*.*?\*/)", self.text[after:], re.S)
        if trailing:
            return comment_text(trailing.group(1))
        # Above it: from the line after the previous entry's comma, whose
        # line's own comment is that entry's.
        above = self.text[start:end]
        line_end = above.find("\n")
        leading = re.findall(r"/\*.*?\*/", above[line_end + 1:] if line_end >= 0 else above, re.S)
        return comment_text(leading[-1]) if leading else ""

    def on_enum(self, m, pos, packs):
        tag, body, alias = m.group(2), m.group(3), m.group(4)
        names = []
        former = {}  # an entry given as another entry's name -> that entry
        nxt = 0
        for part in re.finditer(r"[^,]+", body):
            entry = part.group(0).strip()
            if not entry:
                continue
            comment = self.entry_comment(m.start(3) + part.start(), m.start(3) + part.end())
            self.comments[entry.split("=")[0].strip()] = " ".join(comment.split())
            em = re.fullmatch(r"(\w+)\s*(?:=\s*(.+))?", entry, re.S)
            if not em:
                self.fail(pos, f"enum entry {entry!r} not understood")
            if em.group(2) is not None and em.group(2).strip() in names:
                former[em.group(1)] = em.group(2).strip()
            if em.group(2) is not None:
                value = self.constants.evaluate(em.group(2))
                if not isinstance(value, int):
                    self.fail(pos, f"enum value {em.group(2)!r} not understood")
                nxt = value
            self.constants.values[em.group(1)] = nxt
            self.items.append(("const", em.group(1), nxt))
            names.append(em.group(1))
            nxt += 1
        for name in {tag, alias} - {None}:
            self.types[name] = name
        if tag or alias:
            self.items.append(("enum", alias or tag, tag, names))
            self.former[alias or tag] = former

    def on_typedef(self, m, pos, packs):
        name = m.group(2)
        self.items.append(("typedef", name, self.ctype(m.group(1), pos)))
        self.types[name] = name

    def on_struct(self, m, pos, packs):
        tag, body, name = m.group(1), m.group(2), m.group(3)
        fields = []
        for decl in body.split(";"):
            decl = " ".join(decl.split())
            if not decl:
                continue
            dm = re.fullmatch(r"((?:const )?(?:struct )?[\w ]*?\w)\s*(\*?)\s*(\w+\s*(?:\[[^\]]+\]\s*)*(?:,\s*\*?\s*\w+\s*(?:\[[^\]]+\]\s*)*)*)", decl)
            if not dm or ":" in decl:
                self.fail(pos, f"field {decl!r} of {name} not understood")
            base = dm.group(1)
            for declarator in (dm.group(2) + dm.group(3)).split(","):
                dd = re.fullmatch(r"\s*(\**)\s*(\w+)\s*((?:\[[^\]]+\]\s*)*)", declarator)
                ftype = self.pointer(base, len(dd.group(1)), "const" in base, pos) if dd.group(1) \
                    else self.ctype(base, pos)
                dims = re.findall(r"\[([^\]]+)\]", dd.group(3))
                for dim in reversed(dims):
                    n = self.constants.evaluate(dim)
                    if not isinstance(n, int) or n <= 0:
                        self.fail(pos, f"array size {dim!r} of {name}.{dd.group(2)} not understood")
                    ftype = f"{ftype} * {n}" if " * " not in ftype else f"({ftype}) * {n}"
                fields.append((dd.group(2), ftype))
        doc = self.preceding_comment(pos) or f"The record {name}."
        self.items.append(("struct", name, doc, packs[-1] if packs else None, fields))
        self.types[name] = name
        if tag:
            self.types[tag] = name

    def on_function(self, m, pos, packs):
        restype, name, params = m.group(1), m.group(2), " ".join(m.group(3).split())
        argtypes, argnames = [], []
        if params not in ("", "void"):
            for p in params.split(","):
                pm = re.fullmatch(r"\s*((?:const\s+)?[\w\s]*?\w)\s*(\**)\s*(\w+)?\s*(\[[^\]]*\])?\s*", p)
                if not pm:
                    self.fail(pos, f"parameter {p.strip()!r} of {name} not understood")
                base, stars, pname, array = pm.groups()
                words = base.split()
                if pname is None and not stars and len(words) > 1 and \
                        " ".join(words[:-1]).replace("const ", "") in list(SCALARS) + list(self.types):
                    base, pname = " ".join(words[:-1]), words[-1]
                nstars = len(stars) + (1 if array else 0)
                argtypes.append(self.pointer(base, nstars, base.startswith("const"), pos)
                                if nstars else self.ctype(base, pos))
                argnames.append(pname or f"arg{len(argnames)}")
        if name not in self.docs:
            self.fail(pos, f"{name} has no reference comment")
        prototype = f"{' '.join(restype.split())} {name}({params})"
        comment, leader = self.docs[name]
        self.items.append(("function", name, self.ctype(restype, pos), argtypes, argnames,
                           prototype, comment, leader))


def literal(text):
    """A triple-quoted Python string literal of text."""
    body = text.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    if body.endswith('"'):
        body = body[:-1] + '\\"'
    return '"""' + body + '"""'


PREAMBLE = '''\
"""The C interface of the Velto SDK, one to one: include/VeltoSDK.h in ctypes.

Every VeltoSDK_ function is the library's own ctypes function under its C
name, with argtypes and restype set and its reference comment from the header
as its docstring; every record is a ctypes.Structure with the C field names;
every enum value and numeric macro is a constant under its C name.  The calls
release the GIL while the library runs.

Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
`python3 tools/gen_capi.py` after changing the header.
"""
# fmt: off
import ctypes

from ._loader import load_library

_lib = load_library()


def _bind(name, restype, argtypes, prototype, comment):
    """The library's function name with its types; its docstring is its
    prototype and its reference comment, or the comment of the function
    given instead (a comment that serves several declarations)."""
    try:
        function = getattr(_lib, name)
    except AttributeError:
        raise ImportError(f"{_lib._name} does not export {name}: it is not the library this "
                          "package was generated for") from None
    function.restype = restype
    function.argtypes = argtypes
    function.reference_comment = comment if isinstance(comment, str) else comment.reference_comment
    function.__doc__ = prototype + "\\n\\n" + function.reference_comment
    return function


def _bind_by_address(name, restype, argtypes):
    \"\"\"A second ctypes function of the library's function name, its pointers
    taken as addresses (ctypes.c_void_p).\"\"\"
    function = _lib[name]
    function.restype = restype
    function.argtypes = argtypes
    return function

'''


def render(header):
    out = [PREAMBLE]
    section = None

    def begin(title):
        nonlocal section
        if section != title:
            out.append(f"\n# {title}\n")
            section = title

    enums, records, functions, constants = [], [], [], []
    for item in header.items:
        kind = item[0]
        if kind == "const":
            constants.append(item[1])
            begin("Constants: enum values and macros, in the header's order.")
            out.append(f"{item[1]} = {item[2]!r}\n")
        elif kind == "enum":
            enums.append(item)
            begin("Constants: enum values and macros, in the header's order.")
            out.append(f"{item[1]} = ctypes.c_int  # enum {item[2] or item[1]}\n")
        elif kind == "typedef":
            begin("Constants: enum values and macros, in the header's order.")
            out.append(f"{item[1]} = {item[2]}\n")
        elif kind == "struct":
            _, name, doc, pack, fields = item
            records.append(name)
            begin("Records.")
            out.append(f"\n\nclass {name}(ctypes.Structure):\n")
            out.append("    " + literal(doc).replace("\n", "\n    ").replace("\n    \n", "\n\n") + "\n")
            if pack is not None:
                out.append(f"    _pack_ = {pack}\n")
            out.append("    _fields_ = [\n")
            for fname, ftype in fields:
                out.append(f"        ({fname!r}, {ftype}),\n")
            out.append("    ]\n")
        elif kind == "function":
            _, name, restype, argtypes, argnames, prototype, comment, leader = item
            functions.append(name)
            begin("Functions.")
            if len(functions) == 1:
                out.append("\n")
            out.append(f"{name} = _bind(\n    {name!r}, {restype},\n    [{', '.join(argtypes)}],\n")
            out.append(f"    {prototype!r},\n")
            out.append(f"    {leader})\n" if leader != name else "    " + literal(comment) + ")\n")

    out.append("\n# The array functions once more, their buffers taken as addresses\n"
               "# (ctypes.c_void_p): a call then costs no conversion of its arguments,\n"
               "# whatever the arrays' size.\nBY_ADDRESS = {\n")
    for item in header.items:
        if item[0] == "function" and item[1].endswith("Array"):
            _, name, restype, argtypes, *_ = item
            addresses = ["ctypes.c_void_p" if a.startswith("ctypes.POINTER") or a == "ctypes.c_char_p" else a
                         for a in argtypes]
            out.append(f"    {name!r}: _bind_by_address(\n        {name!r}, {restype},\n"
                       f"        [{', '.join(addresses)}]),\n")
    out.append("}\n")
    out.append("\n# The enums by name: each maps its value names to their values.\n")
    out.append("ENUMS = {\n")
    for _, name, _, names in enums:
        out.append(f"    {name!r}: {{\n")
        for n in names:
            out.append(f"        {n!r}: {n},\n")
        out.append("    },\n")
    out.append("}\n")
    out.append("\n# The names of every constant, record and function, in the header's order.\n")
    out.append("CONSTANTS = (\n" + "".join(f"    {c!r},\n" for c in constants) + ")\n")
    out.append("RECORDS = (\n" + "".join(f"    {r!r},\n" for r in records) + ")\n")
    out.append("FUNCTIONS = (\n" + "".join(f"    {f!r},\n" for f in functions) + ")\n")
    return "".join(out)


# ---------------------------------------------------------------- tables
# The enums the clients share: the C enum, the C++ enum of velto/codes.hpp,
# its underlying type, the prefix of the C names, the table of its names
# and how a name is matched: "key" by its letters and digits in any case
# (every spelling, the C name and the C name without its prefix), "whole"
# as the whole text in any case (the spellings alone; a value without
# "names:" has none), "words" as "key" over the names alone (the
# calibration states' words, the warning bits' C names), None for codes
# without names.
CODES = (
    ("VeltoObserver", "Observer", "std::int32_t", "VELTO_OBSERVER_", "observer", "key"),
    ("VeltoIlluminant", "Illuminant", "std::int32_t", "VELTO_ILLUMINANT_", "illuminant", "key"),
    ("VeltoColorSpace", "ColorSpace", "std::int32_t", "VELTO_COLOR_SPACE_", "color_space", "key"),
    ("VeltoEquation", "Equation", "std::int32_t", "VELTO_EQUATION_", "equation", "key"),
    ("VeltoMeasurementAreaCode", "Area", "std::int32_t", "VELTO_AREA_", "area", "whole"),
    ("VeltoMeasurementModeCode", "Mode", "std::int32_t", "VELTO_MODE_", "mode", "whole"),
    ("VeltoSpecularComponent", "Specular", "std::int32_t", "VELTO_SPECULAR_", "specular", "key"),
    ("VeltoUvSettingCode", "Uv", "std::int32_t", "VELTO_UV_SETTING_", "uv", "whole"),
    ("VeltoUvFilterCode", "UvFilter", "std::int32_t", "VELTO_UV_FILTER_", "uv_filter", "whole"),
    ("VeltoCalibrationStatusValue", "CalibrationStatus", "std::int32_t", "VELTO_CALIBRATION_STATUS_",
     "calibration_status", "words"),
    ("VeltoOfflineOutputMode", "OutputMode", "unsigned", "VELTO_OUTPUT_", "output_mode", "key"),
    ("VeltoDataTypeCode", "DataType", "std::int32_t", "VELTO_DATA_", "data_type", "whole"),
    ("VeltoWarningBit", "WarningBit", "std::uint32_t", "VELTO_WARNING_", "warning_bit", "words"),
    ("VeltoToleranceItem", "ToleranceItem", "std::int32_t", "VELTO_TOLERANCE_ITEM_", "tolerance_item", "whole"),
)
# The finder-centre offsets each product takes (the clients word a refused
# offset by them): the function whose reference comment gives them and the
# parameter whose text ends in their sentence, "<what>: <low> to <high> on
# <models>, <low> to <high> on <models>".
FINDER_CENTER = ("VeltoSDK_SetFinderCenterPosition", "inPosX")
# The tables whose spellings are the key-matched ones, as the first clients
# shared them (capi's own enums stay in their order).
NAMED_CODES = tuple((table, enum, prefix) for enum, _, _, prefix, table, match in CODES if match == "key")
# The C++ enumerators velto/codes.hpp named otherwise before its names
# became the header's: kept as aliases, so that no caller breaks.
FORMER_CPP_NAMES = {
    "Observer": {"two_degree": "observer_2_degree", "ten_degree": "observer_10_degree"},
    "Specular": {"sci_and_sce": "sci_sce"},
    "CalibrationStatus": {"interval_expired": "expired"},
    "DataType": {"uv_full_sci": "sci_uv_full", "uv_full_sce": "sce_uv_full", "uv_cut_sci": "sci_uv_cut",
                 "uv_cut_sce": "sce_uv_cut", "uv_adjusted_sci": "sci_uv_adjusted",
                 "uv_adjusted_sce": "sce_uv_adjusted"},
    "WarningBit": {"calibration_interval_expired": "calibration_interval",
                   "temperature_out_of_range": "temperature", "humidity_out_of_range": "humidity"},
    "ToleranceItem": {"gu8": "item_8gu"},
}


def member_name(c_name, prefix):
    """A value's name in the clients: the C name without its prefix, where
    that would begin with a digit the prefix's last word kept
    (VELTO_OBSERVER_2_DEGREE is OBSERVER_2_DEGREE, VELTO_AREA_0 AREA_0), as
    veltosdk.enums names its members."""
    short = c_name[len(prefix):] if c_name.startswith(prefix) else c_name
    word = prefix.rstrip("_").rsplit("_", 1)[-1]
    return f"{word}_{short}" if short[:1].isdigit() else short


def spellings_of(names):
    """The spellings of a "names:" list: separated by commas, a spelling
    that holds a comma in double quotes."""
    return [s.strip().strip('"') for s in re.findall(r'\s*("[^"]*"|[^,]+)', names)]


def name_key(text):
    """What a name is matched by: its letters and digits, in upper case."""
    return re.sub(r"[^A-Z0-9]", "", text.upper())


def annotation(comment, label):
    """The text after "label:" in a comment, up to a ";" or the end."""
    m = re.search(r"(?:^|[;.]\s*)" + label + r":\s*([^;]*?)\s*(?:;|$)", comment)
    return m.group(1) if m else None


def param_text(comment, param):
    """The text of a reference comment's "@param <param>" on one line, up to
    the next @ line."""
    m = re.search(r"^@param\s+" + param + r"\s+(.*?)(?=\n\s*@|\Z)", comment, re.M | re.S)
    return " ".join(m.group(1).split()) if m else None


def product_ranges(name, text, lists):
    """The ranges of a sentence "<low> to <high> on <models>, <low> to
    <high> on <models>" (the models as the header's model lists are read,
    ModelLists): [(product, low, high)] in the sentence's order. A list that
    names versions (the ranges are a product's), a product named twice or
    a text of another form stops the generator."""
    rows, pos = [], 0
    while True:
        m = re.compile(r"(-?\d+) to (-?\d+) on ").match(text, pos)
        if not m:
            raise HeaderError(f"{name}: '{text[pos:pos + 40]}' is not '<low> to <high> on <models>'")
        ranges, length = lists.parse(name, text[m.end():], said="a range on")
        for product, first, last in ranges:
            if (first, last) != (1, 0):
                raise HeaderError(f"{name}: a range on {lists.render([(product, first, last)])}: "
                                  f"a range is a product's, every version's")
            if any(product == p for p, _, _ in rows):
                raise HeaderError(f"{name}: {product} has two ranges")
            rows.append((product, int(m.group(1)), int(m.group(2))))
        pos = m.end() + length
        if pos == len(text):
            return rows
        if not text.startswith(", ", pos):
            raise HeaderError(f"{name}: '{text[pos:pos + 40]}' after a range: ranges are separated by ', '")
        pos += 2


def plain(comment):
    """A comment without its annotations (names:, option:, ...): what the
    value is."""
    return re.sub(r"(?:^|;\s*)(?:names|option|terms|factors|calls):.*?(?=;|$)", "", comment).strip(" ;")


def own_defaults(where, text):
    """The defaults of a built-on family's comment, "KEY=value, KEY=value
    and KEY=value" (a key of the offline map, a value without spaces or
    commas): [(key, value)]; a key named twice or another form stops the
    generator."""
    found = []
    for item in re.split(r", and |, | and ", text):
        m = re.fullmatch(r"([A-Z]+_\d+_\w+)=([^\s,=]*)", item)
        if not m:
            raise HeaderError(f"{where}: '{item}': a changed default is written KEY=value "
                              f"(a key of the offline map, 'COM_2_TriggerMode=1')")
        if any(k == m.group(1) for k, _ in found):
            raise HeaderError(f"{where}: the default {m.group(1)} is named twice")
        found.append((m.group(1), m.group(2)))
    return found


class Tables:
    """The tables the clients share, read from the header's enums and their
    comments; a value without what its table needs stops the generator."""

    def __init__(self, header):
        self.header = header
        enums = {item[1]: item[3] for item in header.items if item[0] == "enum"}
        values = header.constants.values
        comments = header.comments

        def enum(name):
            if name not in enums:
                raise HeaderError(f"the header has no enum {name}")
            return [(n, values[n], comments.get(n, "")) for n in enums[name]]

        self.return_codes = []  # (C name, value, message, hint or "")
        for n, v, c in enum("VeltoReturnCode"):
            message = re.split(r";\s*hint:", c)[0].strip()
            if not message:
                raise HeaderError(f"{n} has no comment (its message)")
            self.return_codes.append((n, v, message, annotation(c, "hint") or ""))
        # (C name, value, TCP hint, serial hint): the words of a connected
        # instrument's call by its link's kind, where a code has both.
        self.link_hints = []
        for n, v, c in enum("VeltoReturnCode"):
            tcp, serial = annotation(c, "TCP hint"), annotation(c, "serial hint")
            if (tcp is None) != (serial is None):
                raise HeaderError(f"{n} has one of \"TCP hint:\" and \"serial hint:\" without the other")
            if tcp is not None:
                self.link_hints.append((n, v, tcp, serial))
        self.warning_bits = [(n, v, c) for n, v, c in enum("VeltoWarningBit")]
        for n, v, c in self.warning_bits:
            if not c or v & (v - 1) or v <= 0:
                raise HeaderError(f"{n}: a warning bit has one bit set and a comment")
        former = header.former.get("VeltoDataTypeCode", {})
        self.data_types = [(n[len("VELTO_DATA_"):], v, plain(c)) for n, v, c in enum("VeltoDataTypeCode")
                           if n not in former]
        # table -> [(value, C name, display names, keys, comment, option)]
        self.named = {}
        self.match = {}
        self.codes = []  # (C enum, C++ enum, type, prefix, [(C name, value, comment, former)])
        for enum_name, cpp, ctype, prefix, table, match in CODES:
            former = header.former.get(enum_name, {})
            entries = enum(enum_name)
            self.codes.append((enum_name, cpp, ctype, prefix,
                               [(n, v, c, former.get(n)) for n, v, c in entries]))
            rows, seen = [], {}
            for n, v, c in entries:
                if n in former:
                    continue
                names = annotation(c, "names") or (n if match == "words" else None)
                if not names and match == "whole":
                    continue
                if not names:
                    raise HeaderError(f"{n} lists no names")
                spellings = spellings_of(names)
                option = annotation(c, "option")
                own = spellings + ([option] if option and option not in spellings else [])
                keys = []
                if match == "whole":
                    forms = [(s.lower(), s) for s in own]
                else:
                    extra = [n, n[len(prefix):]] + [former_n for former_n, to in former.items() if to == n]
                    forms = [(name_key(s), s) for s in own + (extra if match == "key" else [])]
                for k, s in forms:
                    if seen.setdefault(k, v) != v:
                        raise HeaderError(f"{n}: {s!r} is also a name of {seen[k]}")
                    if k and k not in keys:
                        keys.append(k)
                rows.append((v, n, spellings, keys, c, option))
            self.named[table] = rows
            self.match[table] = match
        self.terms = {}
        self.factors = {}  # equation -> the factors it computes with when none are given
        for v, n, _, _, c, _ in self.named["equation"]:
            terms = annotation(c, "terms")
            if terms not in ("1", "4"):
                raise HeaderError(f"{n} gives no terms: 1 or 4")
            self.terms[v] = int(terms)
            factors = annotation(c, "factors")
            if factors is not None:
                try:
                    given = tuple(float(f) for f in factors.split(":"))
                except ValueError:
                    given = ()
                if len(given) not in (2, 3) or not all(f > 0 for f in given):
                    raise HeaderError(f"{n}: factors: takes two or three positive numbers, l:c or kL:kC:kH")
                self.factors[v] = given
        self.calibration = []  # (value, C name, text, calls)
        for n, v, c in enum("VeltoCalibrationStatusValue"):
            calls = annotation(c, "calls")
            calls = tuple(f.strip() for f in calls.split(",")) if calls else ()
            for f in calls:
                if f not in header.docs:
                    raise HeaderError(f"{n} calls {f}, which the header does not declare")
            words = annotation(c, "names")
            if not words:
                raise HeaderError(f"{n} lists no names")
            self.calibration.append((v, n, words, calls))
        self.refusals = []  # (value, C name, cause, what to do)
        for n, v, c in enum("VeltoConnectRefusal"):
            cause, bar, advice = (part.strip() for part in c.partition("|"))
            if not bar or not cause or not advice:
                raise HeaderError(f'{n}: a refusal\'s comment is its cause, then after "|" what to do')
            self.refusals.append((v, n, cause, advice))
        self.products = []  # (product, newest, served as)
        # product -> (base product, base version, [functions it refuses]):
        # a family whose classes derive from another's model, as its
        # comment says ("built on Wexo_3; refuses SetTiltDetection and
        # GetTiltDetection").
        self.built_on = {}
        # product -> [(offline map key, value)]: the defaults a family built
        # on another's model changes ("; defaults COM_2_TriggerMode=1").
        self.built_on_defaults = {}
        # product -> "line N: VELTO_SIMULATED_X", how a refusal of its
        # product line names it.
        self.product_lines = {}
        for n, v, c in enum("VeltoSimulatedProduct"):
            product = n[len("VELTO_SIMULATED_"):].capitalize()
            at = re.search(rf"^\s*{n}\b", header.text, re.M)
            self.product_lines[product] = f"line {line_of(header.text, at.start()) if at else '?'}: {n}"
            served = re.fullmatch(r"served as (\w+)", c)
            built = re.fullmatch(r"built on ([A-Z][a-z]+)(?:_(\d+))?(?:; refuses (.+?))?(?:; defaults (.+))?", c)
            if c and not served and not built:
                raise HeaderError(f"{n}: a product's comment says only whose classes serve it "
                                  f"('served as Rilko') or which model its classes are built on "
                                  f"('built on Wexo_3' and '; refuses F and G' for what it does not offer, "
                                  f"'; defaults KEY=value and KEY=value' for the defaults it changes)")
            if built:
                refuses = re.split(r", and |, | and ", built.group(3)) if built.group(3) else []
                self.built_on[product] = (built.group(1), int(built.group(2) or 1), refuses)
                if built.group(4):
                    self.built_on_defaults[product] = own_defaults(self.product_lines[product], built.group(4))
                if v != 0:
                    raise HeaderError(f"{self.product_lines[product]} = {v}: a family built on another's classes "
                                      f"has one class for every version, its value 0")
            self.products.append((product, v, served.group(1) if served else None))
        newest = {p: v for p, v, _ in self.products}
        served_as = {p: s for p, _, s in self.products}
        for product, v, served in self.products:
            # A product served by another's classes has its versions, and so
            # the newest of them as its value.
            if served and (served not in newest or served_as[served]):
                raise HeaderError(f"{self.product_lines[product]}: served as {served}, which is no product of "
                                  f"classes of its own")
            if served and v != newest[served]:
                raise HeaderError(f"{self.product_lines[product]} = {v}: served as {served}, whose newest version is "
                                  f"{newest[served]}: its value is {newest[served]} too (and its device-class rows "
                                  f"are {served}'s)")
        instrument = {n for n, k in function_kinds(header) if k == "instrument"}
        for product, (base, version, refuses) in self.built_on.items():
            where = self.product_lines[product]
            if base not in newest or served_as[base] or base in self.built_on:
                raise HeaderError(f"{where}: built on {base}, which is no product of classes of its own")
            if version < 1 or version > max(newest[base], 1):
                raise HeaderError(f"{where}: built on {base}_{version}: {base}'s "
                                  f"models are {base}_1 to {base}_{max(newest[base], 1)}")
            for i, f in enumerate(refuses):
                if "VeltoSDK_" + f not in instrument:
                    raise HeaderError(f"{where}: refuses {f}, which is no instrument function of the header")
                if f in refuses[:i]:
                    raise HeaderError(f"{where}: refuses {f} twice")
        self.offered = {}  # the offered table, expanded (main sets it from tools/offered_functions.txt)
        self.models = []
        for product, newest, _ in self.products:
            if newest == 0:
                self.models.append(product)
            self.models.extend(f"{product}_{v}" for v in range(1, newest + 1))
        # The finder-centre ranges: the sentence after the parameter's
        # "<what>:" (without its full stop) and its rows.
        function, param = FINDER_CENTER
        if function not in header.docs:
            raise HeaderError(f"the header does not declare {function}")
        text = param_text(header.docs[function][0], param)
        said = re.fullmatch(r"[^:]*:\s*(.*?)\.?", text or "")
        if not said:
            raise HeaderError(f"{function}: its @param {param} gives no '<what>: <ranges>'")
        self.finder_center_text = said.group(1)
        self.finder_center = product_ranges(f"{function} {param}", self.finder_center_text, ModelLists(self))


PY_TABLES_PREAMBLE = '''\
"""The tables the Python layer shares with velto.hpp and velto, from the
comments of include/VeltoSDK.h: the return codes and their messages, the
warning bits and their meanings, the names of the codes (every spelling a
client takes), the equations' terms, the calibrations each calibration state
asks for, the data types and the simulated models.  The grid and the other
numbers are capi's constants (capi.VELTO_WAVELENGTH_MIN, ...).

Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
`python3 tools/gen_capi.py` after changing the header.
"""
# fmt: off
import re


def name_key(text):
    """What a name is matched by: its letters and digits, in upper case
    ("led_b1" and "LED-B1" are one name)."""
    return re.sub(r"[^A-Z0-9]", "", text.upper())


def lookup(table, text):
    """The value a name has in a table (NAMES), matched as MATCH says, or
    None."""
    key = text.lower() if MATCH[table] == "whole" else name_key(text)
    return KEYS[table].get(key) if key else None

'''


def render_py_tables(tables):
    out = [PY_TABLES_PREAMBLE]
    out.append("\n# Return code -> (its C name, its message, what a refusal with it adds).\nRETURN_CODES = {\n")
    out += [f"    {v}: ({n!r}, {c!r}, {h!r}),\n" for n, v, c, h in tables.return_codes]
    out.append("}\n")
    out.append("\n# Return code -> what a connected instrument's call adds instead, by its\n"
               "# link's kind: (over TCP, on a serial line).\nLINK_HINTS = {\n")
    out += [f"    {v}: ({t!r}, {s!r}),\n" for n, v, t, s in tables.link_hints]
    out.append("}\n")
    out.append("\n# The warning bits of VeltoSDK_GetWarning: (bit, C name, meaning).\nWARNING_BITS = (\n")
    out += [f"    (0x{v:08x}, {n!r}, {c!r}),\n" for n, v, c in tables.warning_bits]
    out.append(")\n")
    out.append("\n# Data type -> (its name, what it holds).\nDATA_TYPES = {\n")
    out += [f"    {v}: ({n!r}, {c!r}),\n" for n, v, c in tables.data_types]
    out.append("}\n")
    out.append("\n# The codes by name: table -> value -> its spellings, the first the one\n"
               "# printed.\nNAMES = {\n")
    for table, rows in tables.named.items():
        out.append(f"    {table!r}: {{\n")
        out += [f"        {v}: {tuple(spellings)!r},\n" for v, _, spellings, _, _, _ in rows]
        out.append("    },\n")
    out.append("}\n")
    out.append("\n# table -> name_key() of every spelling, C name and C name without its\n"
               "# prefix -> the value.\nKEYS = {\n")
    for table, rows in tables.named.items():
        out.append(f"    {table!r}: {{\n")
        out += [f"        {k!r}: {v},\n" for v, _, _, keys, _, _ in rows for k in keys]
        out.append("    },\n")
    out.append("}\n")
    out.append("\n# table -> how a name is matched: \"key\" by name_key(), \"whole\" by the\n"
               "# whole text in any case (KEYS then holds it in lower case), \"words\" by\n"
               "# name_key() of its names alone.\nMATCH = {\n")
    out += [f"    {table!r}: {match!r},\n" for table, match in tables.match.items()]
    out.append("}\n")
    out.append("\n# The short names the velto tool's options take and print, where a code\n"
               "# has one: table -> value -> name.\nOPTIONS = {\n")
    for table, rows in tables.named.items():
        options = [(v, o) for v, _, _, _, _, o in rows if o]
        if options:
            out.append(f"    {table!r}: {{\n" + "".join(f"        {v}: {o!r},\n" for v, o in options) + "    },\n")
    out.append("}\n")
    out.append("\n# Equation -> how many values it writes: the total alone, or the total and\n"
               "# three terms.\nEQUATION_TERMS = {\n")
    out += [f"    {v}: {n},\n" for v, n in tables.terms.items()]
    out.append("}\n")
    out.append("\n# Calibration state -> (its words, the calibrations it asks for, in order).\n"
               "CALIBRATION_STATES = {\n")
    out += [f"    {v}: ({w!r}, {calls!r}),\n" for v, _, w, calls in tables.calibration]
    out.append("}\n")
    out.append("\n# Connect refusal (VeltoSDK_GetConnectRefusal) -> (its C name, the cause,\n"
               "# what to do).\nCONNECT_REFUSALS = {\n")
    out += [f"    {v}: ({n!r}, {c!r}, {a!r}),\n" for v, n, c, a in tables.refusals]
    out.append("}\n")
    out.append("\n# The simulated products: (product, newest protocol version or 0, the\n"
               "# product whose classes serve it or None).\nSIMULATED_PRODUCTS = (\n")
    out += [f"    {p!r},\n" for p in tables.products]
    out.append(")\n")
    out.append("\n# The names of every simulated model.\nSIMULATED_MODELS = (\n")
    out += [f"    {m!r},\n" for m in tables.models]
    out.append(")\n")
    out.append(render_py_offered(tables))
    return "".join(out)


def render_py_offered(tables):
    out = ["\n# The products built on another's model (its product comment, \"built on\n"
           "# Wexo_3\"): product -> (the base product, its version).\nBUILT_ON = {\n"]
    out += [f"    {p!r}: ({base!r}, {version}),\n" for p, (base, version, _) in tables.built_on.items()]
    out.append("}\n")
    out.append("\n# Which products and versions offer each function that some model refuses\n"
               "# (the offered table, tools/offered_functions.txt, with the families built\n"
               "# on another's model in it): function (without \"VeltoSDK_\") -> ((product,\n"
               "# first, last), ...), last 0 for every later version; a product served as\n"
               "# another is named as that one.\nOFFERED = {\n")
    out += [f"    {name[len('VeltoSDK_'):]!r}: {tuple(ranges)!r},\n" for name, ranges in tables.offered.items()]
    out.append("}\n")
    return "".join(out)


def cpp_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


CPP_TABLES_PREAMBLE = """\
// velto/tables.hpp: the tables velto.hpp shares with the Python layer and
// the velto tool, from the comments of VeltoSDK.h: the return codes and
// their messages, the warning bits and their meanings, the names of the
// codes (every spelling a client takes), the equations' terms, the
// calibrations each calibration state asks for, the data types, the
// simulated models and the finder-centre offsets each product takes.
// Included by velto.hpp.
//
// Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
// `python3 tools/gen_capi.py` after changing the header.
#ifndef VELTO_TABLES_HPP
#define VELTO_TABLES_HPP

#include <cstdint>

#include <VeltoSDK.h>

namespace velto::tables {

// A spelling of a code: its value and the name_key() of the spelling (its
// letters and digits, in upper case).
struct Key {
    std::int32_t value;
    const char* key;
};
// The name a code is printed by.
struct Name {
    std::int32_t value;
    const char* name;
};
struct WarningBit {
    std::uint32_t bit;
    const char* name;     // "VELTO_WARNING_HUMIDITY"
    const char* meaning;
};
struct DataType {
    std::int32_t value;
    const char* name;  // "SCI"
    const char* meaning;
};
struct EquationTerms {
    std::int32_t equation;
    int terms;  // 1: the total alone; 4: the total and three terms
    // The parametric factors it computes with when none are given: CMC's l
    // and c, or kL, kC and kH (factor_count 0: it takes none).
    int factor_count;
    double factors[3];
};
// A calibration state and the calibrations it asks for, in order (null
// past the last).
struct CalibrationState {
    std::int32_t status;
    const char* words;  // "gloss calibration missing"
    const char* calls[2];
};
// Why a connect was refused (VeltoSDK_GetConnectRefusal): the cause and
// what to do.
struct ConnectRefusal {
    std::int32_t refusal;
    const char* cause;   // "all 8 instrument numbers are in use"
    const char* advice;  // "disconnect one first ..."
};
// What a connected instrument's call that returned a code adds to its
// message, by the kind of its link: over TCP, on a serial line.
struct LinkHint {
    std::int32_t value;
    const char* tcp;
    const char* serial;
};
// A product of the simulator: its name, its newest protocol version (0: one
// class serves every version), the product whose classes serve it when
// they are another's (a simulated Sultor reports the product Rilko), and
// the model its own classes derive from when they are built on another
// family's ("Wexo_3"), which it behaves as wherever it does not differ.
struct SimulatedProduct {
    const char* product;
    int newest;
    const char* served_as;
    const char* built_on;
};
// The values a product takes (every version of it): low to high.
struct ProductRange {
    const char* product;
    int low;
    int high;
};
// The products and versions (first to last, last 0: every later version)
// that offer a calibration some model refuses.
struct CalibrationOffer {
    const char* function;  // "VeltoSDK_PerformUserCalibration"
    const char* product;
    int first;
    int last;
};

"""


def render_cpp_tables(tables):
    out = [CPP_TABLES_PREAMBLE]
    out.append("// The return codes: the VELTO_RET_ name's tail, the enumerator, the message.\n"
               "#define VELTO_TABLES_RETURN_CODES(X) \\\n")
    rows = [f"    X({n[len('VELTO_RET_'):]}, {n[len('VELTO_RET_'):].lower()}, {cpp_text(c)})"
            for n, v, c, h in tables.return_codes]
    out.append(" \\\n".join(rows) + "\n\n")
    out.append("// What a refusal with a code adds to its message, where the code says it.\n"
               "inline constexpr Name kReturnCodeHints[] = {\n")
    out += [f"    {{{n}, {cpp_text(h)}}},\n" for n, v, c, h in tables.return_codes if h]
    out.append("};\n\n")
    out.append("// What a connected instrument's call adds instead, by its link's kind.\n"
               "inline constexpr LinkHint kReturnCodeLinkHints[] = {\n")
    out += [f"    {{{n}, {cpp_text(t)}, {cpp_text(s)}}},\n" for n, v, t, s in tables.link_hints]
    out.append("};\n\n")
    out.append("inline constexpr WarningBit kWarningBits[] = {\n")
    out += [f"    {{0x{v:08x}u, {cpp_text(n)}, {cpp_text(c)}}},\n" for n, v, c in tables.warning_bits]
    out.append("};\n\ninline constexpr DataType kDataTypes[] = {\n")
    out += [f"    {{{v}, {cpp_text(n)}, {cpp_text(c)}}},\n" for n, v, c in tables.data_types]
    out.append("};\n")
    for table, rows in tables.named.items():
        camel = "".join(w.capitalize() for w in table.split("_"))
        out.append(f"\ninline constexpr Name k{camel}Names[] = {{\n")
        out += [f"    {{{n}, {cpp_text(spellings[0])}}},\n" for v, n, spellings, _, _, _ in rows]
        out.append(f"}};\ninline constexpr Key k{camel}Keys[] = {{\n")
        out += [f"    {{{n}, {cpp_text(k)}}},\n" for v, n, _, keys, _, _ in rows for k in keys]
        out.append("};\n")
        options = [(n, o) for v, n, _, _, _, o in rows if o]
        if options:
            out.append(f"// The short names the velto tool's options take and print.\n"
                       f"inline constexpr Name k{camel}Options[] = {{\n")
            out += [f"    {{{n}, {cpp_text(o)}}},\n" for n, o in options]
            out.append("};\n")
    out.append("\n// The named codes: the velto/codes.hpp enum, its tables' name (k<name>Names,\n"
               "// k<name>Keys) and how a name is matched: same_name (letters and digits in\n"
               "// any case) or same_text (the whole text in any case).\n"
               "#define VELTO_TABLES_NAMED_CODES(X) \\\n")
    out.append(" \\\n".join(f"    X({cpp}, {''.join(w.capitalize() for w in table.split('_'))}, "
                              f"{'same_text' if tables.match[table] == 'whole' else 'same_name'})"
                              for _, cpp, _, _, table, match in CODES if tables.named.get(table)) + "\n")
    out.append("// The codes that have short names (k<name>Options).\n#define VELTO_TABLES_OPTION_CODES(X) \\\n")
    out.append(" \\\n".join(f"    X({cpp}, {''.join(w.capitalize() for w in table.split('_'))})"
                              for _, cpp, _, _, table, match in CODES
                              if any(r[5] for r in tables.named.get(table, []))) + "\n")
    out.append("\ninline constexpr EquationTerms kEquationTerms[] = {\n")
    for v, n in tables.terms.items():
        f = tables.factors.get(v, ())
        out.append(f"    {{{v}, {n}, {len(f)}, {{{', '.join(repr(x) for x in f)}}}}},\n")
    out.append("};\n\ninline constexpr CalibrationState kCalibrationStates[] = {\n")
    for v, n, w, calls in tables.calibration:
        listed = ", ".join(cpp_text(f) for f in calls) if calls else ""
        out.append(f"    {{{n}, {cpp_text(w)}, {{{listed}}}}},\n")
    out.append("};\n\ninline constexpr ConnectRefusal kConnectRefusals[] = {\n")
    out += [f"    {{{n}, {cpp_text(c)}, {cpp_text(a)}}},\n" for v, n, c, a in tables.refusals]
    out.append("};\n\ninline constexpr SimulatedProduct kSimulatedProducts[] = {\n")
    for p, newest, served in tables.products:
        base = tables.built_on.get(p)
        out.append(f"    {{{cpp_text(p)}, {newest}, {cpp_text(served) if served else 'nullptr'}, "
                   f"{cpp_text(f'{base[0]}_{base[1]}') if base else 'nullptr'}}},\n")
    out.append("};\n\n// Which products and versions offer each calibration that a calibration\n"
               "// state asks for and some model refuses (its rows of the offered table, the\n"
               "// families built on another's model in them; a product served as another is\n"
               "// named as that one), last 0 for every later version: every model offers a\n"
               "// calibration without a row here.\n"
               "inline constexpr CalibrationOffer kCalibrationOffers[] = {\n")
    asked = sorted({c for _, _, _, calls in tables.calibration for c in calls})
    out += [f"    {{{cpp_text(c)}, {cpp_text(p)}, {a}, {b}}},\n"
            for c in asked for p, a, b in tables.offered.get(c, ())]
    out.append(f"}};\n\n// The finder-centre offsets each product takes ({FINDER_CENTER[0]}),\n"
               "// each coordinate from low to high, and the header's sentence of them.\n"
               "inline constexpr ProductRange kFinderCenterRanges[] = {\n")
    out += [f"    {{{cpp_text(p)}, {low}, {high}}},\n" for p, low, high in tables.finder_center]
    out.append(f"}};\ninline constexpr const char* kFinderCenterRangeText =\n    {cpp_text(tables.finder_center_text)};\n")
    out.append("\n}  // namespace velto::tables\n\n#endif  // VELTO_TABLES_HPP\n")
    return "".join(out)


CPP_CODES_PREAMBLE = """\
// velto/codes.hpp: the codes of the C interface as enums (part of
// velto/velto.hpp), one a C enum of VeltoSDK.h: observers, illuminants,
// colour spaces, equations, the measurement conditions, calibration states,
// data types, warning bits and tolerance items. Each enumerator is the C
// name without its prefix, in lower case, and has the C code's value; a
// value without an enumerator (a code only some models list) is still
// held, as static_cast<Illuminant>(14). velto/names.hpp gives their names.
//
// Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
// `python3 tools/gen_capi.py` after changing the header.
#ifndef VELTO_CODES_HPP
#define VELTO_CODES_HPP

#include <cstdint>

#include <VeltoSDK.h>

namespace velto {
"""

CPP_CODES_END = """
// The calibrations, in the order calibrate() runs them.
enum class Calibration { zero, white, gloss, user };

// The data type of the multi-angle model's spectrum of a light type (0 to
// 2) and an angle (0 to VELTO_DATA_ANGLES - 1).
[[nodiscard]] constexpr DataType multi_angle(int light, int angle) noexcept {
    return static_cast<DataType>(VELTO_DATA_ANGLES * light + angle);
}

}  // namespace velto

#endif  // VELTO_CODES_HPP
"""


def render_cpp_codes(tables):
    out = [CPP_CODES_PREAMBLE]
    for c_enum, cpp, ctype, prefix, entries in tables.codes:
        out.append(f"\n// The values of {c_enum}.\nenum class {cpp} : {ctype} {{\n")
        names = {n: member_name(n, prefix).lower() for n, _, _, _ in entries}
        lines = []
        for n, v, c, former in entries:
            value = names[former] if former else n
            note = "" if former else plain(c)
            lines.append((f"    {names[n]} = {value},", note))
        for old_name, new_name in FORMER_CPP_NAMES.get(cpp, {}).items():
            if new_name not in names.values():
                raise HeaderError(f"{cpp}::{old_name} stands for {new_name}, which {c_enum} does not name")
            lines.append((f"    {old_name} = {new_name},", "the former name"))
        for line, note in lines:
            out.append(f"{line}  // {note}\n" if note else f"{line}\n")
        out.append("};\n")
    out.append(CPP_CODES_END)
    return "".join(out)


PRODUCTS_PREAMBLE = """\
// The products of the device classes (VeltoSimulatedProduct of VeltoSDK.h,
// Rilko and Sultor naming the same classes) with the newest protocol version
// that has a class of its own (0: one class serves every version): a port
// name that begins with one names a product, whether or not that product's
// classes are built into this library.
//
// Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
// `python3 tools/gen_capi.py` after changing the header.
#pragma once

#include <string_view>

struct DeviceProduct {
    std::string_view name;
    int newest;
};

inline constexpr DeviceProduct kDeviceProducts[] = {
"""


def render_products(tables):
    out = [PRODUCTS_PREAMBLE]
    out += [f"    {{{cpp_text(p)}, {newest}}},\n" for p, newest, _ in tables.products]
    out.append("};\n")
    return "".join(out)


OFFLINE_BUILT_ON_PREAMBLE = """\
// The products built on another family's classes (VeltoSimulatedProduct of
// VeltoSDK.h, "built on Wexo_3"), each with the product of the model its
// classes derive from: the simulator takes such a product's model code from
// that product's row (OfflineModelCodeTable), so that it behaves as its base;
// and the defaults it changes ("; defaults KEY=value"), which the simulator
// writes over its base's default map and its resets restore in place of the
// base's values.
//
// Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
// `python3 tools/gen_capi.py` after changing the header.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "Offline/OfflineDefaultEntry.h"

struct OfflineBuiltOnProduct {
    std::string_view product;
    std::string_view base;
    std::span<const DefaultEntry> defaults;
};

"""


def render_offline_built_on(tables):
    rows, lists = [], []
    for p, (base, _, _) in tables.built_on.items():
        defaults = tables.built_on_defaults.get(p, [])
        if defaults:
            lists.append(f"inline constexpr DefaultEntry k{p}OwnDefaults[] = {{\n" +
                         "".join(f"    {{{cpp_text(k)}, {cpp_text(v)}}},\n" for k, v in defaults) + "};\n")
        rows.append(f"    {{{cpp_text(p)}, {cpp_text(base)}, {f'k{p}OwnDefaults' if defaults else '{}'}}},\n")
    return (OFFLINE_BUILT_ON_PREAMBLE + "".join(lists) + ("\n" if lists else "") +
            f"inline constexpr std::array<OfflineBuiltOnProduct, {len(rows)}> kOfflineBuiltOnProducts = {{{{\n" +
            "".join(rows) + "}};\n")


def function_kinds(header):
    """Every exported function in header order with its kind: "instrument"
    (its first parameter is the instrument number), "connection" (one of
    CONNECTION_FUNCTIONS) or "library" (no instrument number first)."""
    kinds = []
    for item in header.items:
        if item[0] != "function":
            continue
        name, argtypes, argnames = item[1], item[3], item[4]
        numbered = bool(argnames) and argnames[0] == "inInstrumentNo" and argtypes[0] in ("ctypes.c_int", "ctypes.c_int32")
        if name in CONNECTION_FUNCTIONS:
            if not numbered:
                raise HeaderError(f"{name} is listed as a connection function but takes no instrument number")
            kinds.append((name, "connection"))
        else:
            kinds.append((name, "instrument" if numbered else "library"))
    missing = sorted(set(CONNECTION_FUNCTIONS) - {n for n, _ in kinds})
    if missing:
        raise HeaderError(f"the connection functions {', '.join(missing)} are not declared")
    return kinds


class ModelLists:
    """Model lists as the header writes them ("Halvo 3+, Nerro and Wexo 1-2"):
    a product alone is every version, "N+" version N and every later one,
    "N" or "N-M" those versions alone, which end below the product's newest
    version (a range that reaches it is written "N+", so that a new version
    is among the models that offer what its predecessor offers); or "all
    models" ("but" and the products left out). A list is a list of ranges
    (product, first, last), last 0 for every later version (first 1, last 0:
    every version)."""

    def __init__(self, tables):
        self.newest = {p: n for p, n, _ in tables.products}
        self.products = [p for p, _, served in tables.products if not served]
        fam = "|".join(sorted(self.newest, key=len, reverse=True))
        self.item = re.compile(rf"({fam})\b(?: (\d+)\b(?:(\+)|-(\d+)\b)?)?")
        self.sep = re.compile(r"(?:, and |, | and )")

    def parse(self, name, text, said="Offered by"):
        """The list at the start of text and where it ends in text; a list
        the rule does not read stops the generator, named by `name` and
        quoted after the words `said` that lead to it."""
        if text.startswith("no model"):
            return [], len("no model")
        allm = re.match(r"all models(?: but ((?:[A-Z]\w+(?:, | and )?)+))?", text)
        if allm:
            left_out = set(re.findall(r"[A-Z]\w+", allm.group(1) or ""))
            unknown = left_out - set(self.newest)
            if unknown:
                raise HeaderError(f"{name}: {said} all models but {', '.join(sorted(unknown))}: no such product")
            return [(p, 1, 0) for p in self.products if p not in left_out], allm.end()
        ranges, pos = [], 0
        while True:
            m = self.item.match(text, pos)
            if not m:
                break
            product, first, plus, last = m.group(1), m.group(2), m.group(3), m.group(4)
            top = self.newest[product]
            if first is None:
                ranges.append((product, 1, 0))
            else:
                a = int(first)
                b = 0 if plus == "+" else int(last) if last else a
                if a < 1 or (top and a > top) or (b and (b < a or b >= top)):
                    raise HeaderError(f"{name}: {said} ... {m.group(0)}: {product}'s newest version is "
                                      f"{top}; a range up to it is written {product} {a}+")
                ranges.append((product, a, b))
            pos = m.end()
            joined = self.sep.match(text, pos)
            if not joined or not self.item.match(text, joined.end()):
                break
            pos = joined.end()
        stray = re.match(r"(?:, and |, | and )([A-Z]\w*)", text[pos:])
        if not ranges or stray:
            what = f"names {stray.group(1)}, which is no product" if stray else "names no product"
            raise HeaderError(f"{name}: '{said} {text[:40]}...' {what}")
        return ranges, pos

    def every(self, ranges):
        """Whether a list names every version of every product."""
        return sorted(ranges) == sorted((p, 1, 0) for p in self.products)

    @staticmethod
    def render(ranges):
        """The list in the header's words, "and" before the last range."""
        if not ranges:
            return "no model"
        words = [p if (a, b) == (1, 0) else f"{p} {a}+" if b == 0 else f"{p} {a}" if a == b else f"{p} {a}-{b}"
                 for p, a, b in ranges]
        return words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]


def offered_sentences(names, comment, lists):
    """The "Offered by" sentences of a comment that serves the functions
    `names`: {function or None: (ranges, (start, end))}, the list's place in
    the flattened comment. "Offered by <list>" serves every function of the
    comment (key None), "VeltoSDK_X is offered by <list>" X alone (where the
    functions of one comment differ); "the wireless models (see VeltoSDK_X)"
    gives X's name in place of ranges."""
    flat = " ".join(comment.split())
    found = {}
    for m in re.finditer(r"(?:(VeltoSDK_\w+) is offered|\bOffered) by ", flat):
        target = m.group(1)
        if target is not None and target not in names:
            continue
        start = m.end()
        text = flat[start:]
        ref = re.match(r"the (?:wireless|camera) models \(see (VeltoSDK_\w+)\)", text)
        if ref:
            found[target] = ref.group(1), (start, start + ref.end())
        else:
            lead = re.match(r"the (?:wireless|camera) models ", text)
            skip = lead.end() if lead else 0
            ranges, length = lists.parse(target or names[0], text[skip:])
            found[target] = ranges, (start + skip, start + skip + length)
        if target is None:
            break
    return found


def offered_by(header, tables):
    """Which products and versions offer each function, read from the "Offered
    by ..." sentence of its reference comment (ModelLists): {function:
    [(product, first, last)]}; "the wireless models (see VeltoSDK_X)" takes
    X's list. A function whose sentence does not follow the rule stops the
    generator."""
    lists = ModelLists(tables)
    table, refs = {}, {}
    for _, _, names in doc_spans(header.text):
        comment = header.docs[names[0]][0]
        found = offered_sentences(names, comment, lists)
        for name in names:
            if name not in found and None not in found:
                continue
            ranges = found.get(name, found.get(None))[0]
            if isinstance(ranges, str):
                refs[name] = ranges
            else:
                table[name] = ranges
    for name, target in refs.items():
        if target not in table:
            raise HeaderError(f"{name}: Offered by the models of {target}, which lists none")
        table[name] = table[target]
    return table


OFFERED_TABLE_NOTE = "#"


def read_offered_table(path, tables, header):
    """The table of which models offer each instrument function that some
    model refuses: one line a function, "Name: list" (the list as the
    header's model lists are read, ModelLists), "#" comments. {function:
    ranges} in the file's order; a name the header does not declare as an
    instrument function, or one named twice, stops the generator."""
    lists = ModelLists(tables)
    instrument = {n for n, k in function_kinds(header) if k == "instrument"}
    table = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        line = line.strip()
        if not line or line.startswith(OFFERED_TABLE_NOTE):
            continue
        m = re.fullmatch(r"(\w+):\s+(.+?)\.?", line)
        if not m:
            raise HeaderError(f"{path.name}:{number}: not 'Name: models'")
        name = "VeltoSDK_" + m.group(1)
        if name not in instrument:
            raise HeaderError(f"{path.name}:{number}: {m.group(1)} is no instrument function of the header")
        if name in table:
            raise HeaderError(f"{path.name}:{number}: {m.group(1)} is named twice")
        models = m.group(2).split(";")[0].rstrip()  # the clauses after it: read_late_refusals
        ranges, end = lists.parse(f"{path.name}:{number}: {m.group(1)}", models)
        if end != len(models):
            raise HeaderError(f"{path.name}:{number}: {m.group(1)}: '{models[end:]}' after the models")
        table[name] = ranges
    return expand_built_on(table, tables, path.read_text(encoding="utf-8"))


def capability_setters(header):
    """The function each capability query describes: {query: function}, the
    first other function its comment's first sentence names
    ("VeltoSDK_GetCapabilityOfTiltDetection writes the values ... of
    VeltoSDK_SetTiltDetection"); a query that names none is left out."""
    out = {}
    for name, (comment, _) in header.docs.items():
        if not name.startswith("VeltoSDK_GetCapabilityOf"):
            continue
        first = re.split(r"(?<=\.)\s+(?=[A-Z@])", " ".join(comment.split()))[0]
        named = [f for f in re.findall(r"VeltoSDK_\w+", first) if f != name and f in header.docs]
        if named:
            out[name] = named[0]
    return out


def family_refusals(tables, family, table=None):
    """What a family built on another's model refuses: the functions its
    product comment names, and the capability query of each one it names
    that its base model offers (a query follows its function's row: no
    model lists the values of a setter it refuses), without "VeltoSDK_"."""
    base, version, refuses = tables.built_on[family]
    refused = list(refuses)
    for query, setter in capability_setters(tables.header).items():
        short = query[len("VeltoSDK_"):]
        offered = table is None or query not in table or any(
            p == base and a <= version and (b == 0 or version <= b) for p, a, b in table[query])
        if setter[len("VeltoSDK_"):] in refuses and short not in refused and offered:
            refused.append(short)
    return refused


def expand_built_on(table, tables, text):
    """The offered table with the families built on another's model
    (Tables.built_on) in it: such a family offers what its base model
    offers, but what its product comment says it refuses, so it joins every
    row that covers its base model, leaves every row it refuses, and a
    function it refuses that every model offers gets a row of every other
    product. A row that names the family itself decides for it. A
    capability query follows the function it describes (family_refusals)."""
    lists = ModelLists(tables)

    def covers(ranges, base, version):
        return any(p == base and a <= version and (b == 0 or version <= b) for p, a, b in ranges)

    for family, (base, version, _) in tables.built_on.items():
        refuses = family_refusals(tables, family, table)
        named = re.compile(rf"^(\w+):.*\b{family}\b", re.M)
        own = {"VeltoSDK_" + m.group(1) for m in named.finditer(text)}
        for f in refuses:
            name = "VeltoSDK_" + f
            if name not in table:
                table[name] = [(p, 1, 0) for p in lists.products if p != family]
            elif not covers(table[name], base, version):
                raise HeaderError(f"{tables.product_lines[family]}: refuses {f}, which {base}_{version} does not "
                                  f"offer (the offered table: {lists.render(table[name])}): a family refuses only "
                                  f"what its base model offers")
        for name, ranges in table.items():
            if name in own:
                continue
            covers_base = covers(ranges, base, version)
            offers = covers_base and name[len("VeltoSDK_"):] not in refuses
            kept = [r for r in ranges if r[0] != family]
            table[name] = kept + [(family, 1, 0)] if offers else kept
    return table


# The clauses of a row after its models (each after "; "): where a model the
# row leaves out refuses the function later than before anything else, and
# what runs first: the arguments' checks, or the guard a clause names (the
# enum Guard of the library's table), which the export frame's gate runs
# before its 30. No body runs for a model the row leaves out.
ARGUMENTS_FIRST = "its arguments checked first"
GUARDS = (("refused after the busy check by ", "BusyCheck"), ("refused after the ready check by ", "ReadyCheck"),
          ("refused after a frame grab by ", "FrameGrab"))


def read_late_refusals(path, tables, table):
    """{function: (arguments, guard, guarded)} of the rows with clauses:
    arguments "all" (a model the row leaves out refuses a refused argument,
    a null record among them, with 25 before its 30), the ranges of the
    models that do so ("... first on <models>"), or None; guard the name of
    the guard a clause names (GUARDS) or None, and guarded the ranges of the
    models that run it before their 30. A clause names only models the row
    leaves out, a row one guard. A family built on another's model joins a
    clause that covers its base, but for a function it refuses itself (its
    base offers it: nothing runs before that refusal)."""
    lists = ModelLists(tables)
    late = {}
    text = path.read_text(encoding="utf-8")
    for number, line in enumerate(text.split("\n"), 1):
        line = line.strip()
        m = re.fullmatch(r"(\w+):\s+(.+?)\.?", line)
        if not m or line.startswith(OFFERED_TABLE_NOTE) or ";" not in m.group(2):
            continue
        name = "VeltoSDK_" + m.group(1)
        arguments, guard, guarded = None, None, []
        for clause in (c.strip() for c in m.group(2).split(";")[1:]):
            where = f"{path.name}:{number}: {m.group(1)}"

            def models(words):
                ranges, end = lists.parse(where, words, said=clause[:len(clause) - len(words)].strip())
                if end != len(words):
                    raise HeaderError(f"{where}: '{words[end:]}' after the models of '{clause}'")
                for p, a, b in ranges:
                    for q, c, d in table[name]:
                        if p == q and (b == 0 or c <= b) and (d == 0 or a <= d):
                            raise HeaderError(f"{where}: '{clause}' names {p}, which its row says offers it: a "
                                              f"clause names only models the row leaves out")
                return ranges
            named = next(((lead, g) for lead, g in GUARDS if clause.startswith(lead)), None)
            if clause == ARGUMENTS_FIRST:
                arguments = "all"
            elif clause.startswith(ARGUMENTS_FIRST + " on "):
                arguments = models(clause[len(ARGUMENTS_FIRST + " on "):])
            elif named:
                if guard is not None:
                    raise HeaderError(f"{where}: '{clause}': a row names one guard")
                guard, guarded = named[1], models(clause[len(named[0]):])
            else:
                kinds = " or ".join(f"'{lead}<models>'" for lead, _ in GUARDS)
                raise HeaderError(f"{where}: '{clause}' is no clause of the table: '{ARGUMENTS_FIRST}' "
                                  f"(and 'on <models>'), {kinds}")
        late[name] = (arguments, guard, guarded)
    for family in tables.built_on:
        base, version, _ = tables.built_on[family]
        refuses = family_refusals(tables, family)
        own = {"VeltoSDK_" + m.group(1) for m in re.finditer(rf"^(\w+):.*\b{family}\b", text, re.M)}
        for name, (arguments, guard, guarded) in late.items():
            if name in own or name[len("VeltoSDK_"):] in refuses:
                continue

            def joined(ranges):
                # ("all models but ..." named the family already: its base decides.)
                kept = [r for r in ranges if r[0] != family]
                covers = any(p == base and a <= version and (b == 0 or version <= b) for p, a, b in kept)
                return kept + [(family, 1, 0)] if covers else kept
            late[name] = (arguments if arguments in (None, "all") else joined(arguments), guard, joined(guarded))
    return late


OFFERED_FUNCTIONS_PREAMBLE = """\
// Which model offers which function, for the frame of the exported functions
// (Instrument/Operations/Offered.h reads it): the offered table
// (tools/offered_functions.txt) with the families built on another's classes
// expanded into it, as the header's "Offered by" sentences and the tests read
// it.  The frame's gate refuses a model a row leaves out with 30 before the
// operation runs; where the row's clauses say so, it checks the arguments
// first (25 for a refused one), or runs the guard a clause names, and no
// body runs for that model.
//
// Generated by tools/gen_capi.py from include/VeltoSDK.h and
// tools/offered_functions.txt: do not edit; run `python3 tools/gen_capi.py`.
#pragma once

#include <cstdint>
#include <string_view>

namespace velto::offered {

// A product of the header and the product the table decides it as (its own,
// or the one whose classes serve it).
struct Product {
    std::string_view name;
    int decidedAs;  // an index of kProducts
};
// Versions first to last of a product (last 0: every later version).
struct Range {
    int product;  // an index of kProducts
    int first;
    int last;
};
// Ranges of kRanges: `count` from `begin`.
struct Ranges {
    std::uint16_t begin;
    std::uint16_t count;
};
// What a model the row leaves out runs before its 30, as a clause names it
// (VeltoDevice::RunGuard): nothing; the camera models' busy check (the
// condition motor, a triggered measurement); their ready check (that, then
// the mask detection where it is on); a grab of the finder's frame.
enum class Guard : std::uint8_t { None, BusyCheck, ReadyCheck, FrameGrab };
struct Row {
    std::string_view function;  // without "VeltoSDK_"
    Ranges offered;             // the models that offer it
    bool argumentsFirstAll;     // every model left out refuses a refused argument (25) before its 30
    Ranges argumentsFirst;      // the models left out that do so (where not all)
    Guard guard;                // the guard the models of `guarded` run before their 30
    Ranges guarded;
};

"""


def render_offered_functions(tables, table, path):
    late = read_late_refusals(path, tables, table)
    products = [p for p, _, _ in tables.products]
    index = {p: i for i, p in enumerate(products)}
    out = [OFFERED_FUNCTIONS_PREAMBLE, "inline constexpr Product kProducts[] = {\n"]
    out += [f"    {{{cpp_text(p)}, {index[served or p]}}},\n" for p, _, served in tables.products]
    lines, rows = [], []
    count = 0

    def span(items, what):
        nonlocal count
        begin = count
        if items:
            count += len(items)
            lines.append(f"    // {what}: {ModelLists.render(items)}\n    " +
                         " ".join(f"{{{index[p]}, {a}, {b}}}," for p, a, b in items) + "\n")
        return f"{{{begin}, {len(items)}}}"
    words = {g: lead[:-len(" by ")] for lead, g in GUARDS}
    for name, offered in table.items():
        short = name[len("VeltoSDK_"):]
        arguments, guard, guarded = late.get(name, (None, None, []))
        rows.append(f"    {{{cpp_text(short)}, {span(offered, short)}, "
                    f"{'true' if arguments == 'all' else 'false'}, "
                    f"{span(arguments if arguments not in (None, 'all') else [], short + ', its arguments first')}, "
                    f"Guard::{guard or 'None'}, "
                    f"{span(guarded, short + ', ' + words[guard]) if guard else span([], short)}}},\n")
    out.append("};\n\ninline constexpr Range kRanges[] = {\n")
    out += lines
    out.append("};\n\n// In the table's order.\ninline constexpr Row kRows[] = {\n")
    out += rows
    out.append("};\n")
    out.append(render_calibration_states(tables))
    out.append(render_capability_setters(tables))
    out.append("\n}  // namespace velto::offered\n")
    return "".join(out)


def render_capability_setters(tables):
    """Each capability query and the setter whose values it lists (its
    comment's first sentence names it, capability_setters), for the library:
    a value that leads into a calibration state is refused by that setter
    where the model cannot leave the state."""
    out = ["\n// Each capability query and the function whose values it lists, as its\n"
           "// comment's first sentence names it (without \"VeltoSDK_\").\n"
           "struct CapabilitySetter {\n    std::string_view query;\n    std::string_view setter;\n};\n"
           "inline constexpr CapabilitySetter kCapabilitySetters[] = {\n"]
    for query, setter in capability_setters(tables.header).items():
        out.append(f"    {{{cpp_text(query[len('VeltoSDK_'):])}, {cpp_text(setter[len('VeltoSDK_'):])}}},\n")
    out.append("};\n")
    return "".join(out)


def render_calibration_states(tables):
    """The calibration states and the calibrations each asks for (the
    header's "calls:"), for the library: what a model that refuses one of
    those functions cannot leave the state by."""
    most = max(len(calls) for _, _, _, calls in tables.calibration)
    out = ["\n// The calibration states (VeltoSDK_GetCalibrationStatus) and the calibrations\n"
           "// each asks for, in their order (without \"VeltoSDK_\"; \"\" past the last),\n"
           "// from the header's \"calls:\": a model that refuses one of them cannot leave\n"
           "// the state by it.\n"
           f"struct CalibrationState {{\n    std::int32_t status;\n    std::string_view calls[{most}];\n}};\n"
           "inline constexpr CalibrationState kCalibrationStates[] = {\n"]
    for v, _, _, calls in tables.calibration:
        # (Each entry written out, "" past the last: GCC takes an element
        # left to its default in a constant array for one written later.)
        names = ", ".join([cpp_text(c[len("VeltoSDK_"):]) for c in calls] + ['""'] * (most - len(calls)))
        out.append(f"    {{{v}, {{{names}}}}},\n")
    out.append("};\n")
    return "".join(out)


def flat_positions(raw):
    """For a raw comment (its lines with their leading " * "), the flattened
    text offered_sentence reads (words joined by one space) and, for each of
    its characters, the index of the raw character it comes from."""
    flat, where = [], []
    # Words of the comment's lines after their leading asterisks.
    words = []
    pos = 0
    for line in raw.split("\n"):
        body = re.match(r"\s*(?:/\*\*|\*(?!/))?", line)
        for w in re.finditer(r"\S+", line[body.end():]):
            if w.group(0) == "*/":
                continue
            words.append((pos + body.end() + w.start(), w.group(0)))
        pos += len(line) + 1
    for i, (at, w) in enumerate(words):
        if i:
            flat.append(" ")
            where.append(at)
        flat.append(w)
        where.extend(range(at, at + len(w)))
    return "".join(flat), where


# The header's width: the generator's comment lines end by this column.
HEADER_WIDTH = 100


def wrap_comment_line(text, width=HEADER_WIDTH):
    """A comment paragraph as " * " lines of at most width characters."""
    out, line = [], " *"
    for word in text.split():
        if len(line) + 1 + len(word) > width and line != " *":
            out.append(line)
            line = " *"
        line += " " + word
    out.append(line)
    return "\n".join(out) + "\n"


# A comment line of the header: its lead ("/**" or " *") and the spaces
# before its text.
COMMENT_LINE = re.compile(r"(\s*(?:/\*\*|\*(?!/)))( *)(.*)")


def wrap_from(lines, first, width=HEADER_WIDTH):
    """Comment lines with lines[first] brought within width, when it is over
    it: its words as far as they fit stay, the rest goes before the words of
    the paragraph's next line (one of its indentation: deeper after an @
    line or a list item's "- ", the same after any other), which passes on
    what then runs over in turn, or onto a new line of that indentation;
    the first line that fits ends it. A line that is no comment line, or a
    word too long for the width, is left as it is."""
    m = COMMENT_LINE.fullmatch(lines[first])
    if len(lines[first]) <= width or not m or not m.group(3):
        return lines
    lead, indent = m.group(1).replace("/**", " *"), len(m.group(2))
    hanging = re.match(r"@return |@param |- ", m.group(3))
    deeper = " " * (indent + ({"@return ": 8, "@param ": 7, "- ": 2}[hanging.group(0)] if hanging else 0))
    lines = list(lines)
    at = first
    while len(lines[at]) > width:
        words = lines[at].split(" ")
        keep = len(words) - 1
        while keep > 1 and len(" ".join(words[:keep])) > width:
            keep -= 1
        head, spill = " ".join(words[:keep]), " ".join(words[keep:])
        if not COMMENT_LINE.fullmatch(head).group(3) or not spill.strip():
            return lines
        lines[at] = head.rstrip()
        n = COMMENT_LINE.fullmatch(lines[at + 1]) if at + 1 < len(lines) else None
        follows = n and n.group(1) == lead and n.group(3) and not n.group(3).startswith(("@", "- ", "*/")) and \
            ((len(n.group(2)) > indent) if hanging else (len(n.group(2)) == indent))
        if follows:
            lines[at + 1] = n.group(1) + n.group(2) + spill.strip() + " " + n.group(3)
        else:
            lines.insert(at + 1, lead + deeper + spill.strip())
        at += 1
    return lines


def wrap_changed(before, after, width=HEADER_WIDTH):
    """`after` with every comment line it changed against `before` that runs
    over width filled again with its paragraph (wrap_from), so that what the
    generator writes into the header keeps the header's width."""
    old, new = before.split("\n"), after.split("\n")
    changed = [j for tag, _, _, j1, j2 in difflib.SequenceMatcher(None, old, new, autojunk=False).get_opcodes()
               if tag in ("replace", "insert") for j in range(j1, j2)]
    for j in reversed(changed):
        new = wrap_from(new, j, width)
    return "\n".join(new)


def write_open_ranges(text, tables, rewritten=None):
    """The header with its comments' model lists written by the one rule of
    ModelLists: a closed range that ends at a product's newest version
    ("Nerro 2-5") becomes open ("Nerro 2+"), the product alone from version 1
    ("Nerro"), and so does the pair of the two newest ("Wexo 2 and 3"); the
    newest version alone ("Nerro 5") becomes "Nerro 5+", so
    that what is said of the newest version takes a later one in. A list
    that a comment's line break splits ("Nerro" at a line's end, "3-5" at
    the next one's start; or "Nerro 3-" and "5") is read as one and written whole on its first
    line, the break moved after it and the word it runs into. A column
    that follows in the line keeps its place where the spaces allow.
    `rewritten`, a list, receives (line, list as written, list by the rule)
    for each list changed."""
    newest = {p: n for p, n, _ in tables.products if n > 1}
    fam = "|".join(sorted(newest, key=len, reverse=True))
    end = r"\b(?![-+.]\d|\+|-)"
    item = re.compile(rf"\b({fam}) (\d+)(?:-(\d+)| and (\d+))?{end}")
    # A comment's line break with the next line's leading asterisk (or //)
    # and indentation, where a list has a space.
    brk = r"[ \t]*\n[ \t]*(?:\*(?!/)|//)?[ \t]*"
    space = rf"(?: |{brk})"
    # A range may break after its hyphen too ("Halvo 3-" at a line's end,
    # "4" at the next one's start).
    broken = re.compile(rf"\b({fam}){space}(\d+)(?:-(?:{brk})?(\d+){end}|{space}and{space}(\d+){end}|{end})")

    def written(m):
        product, first, last, pair = m.group(1), int(m.group(2)), m.group(3), m.group(4)
        top = newest[product]
        if pair is not None:
            if (first + 1, int(pair)) != (top, top):
                return m.group(0)
            return product if first == 1 else f"{product} {first}+"
        if (int(last) if last else first) != top:
            return m.group(0)
        return product if last and first == 1 else f"{product} {first}+"

    def note(pos, old, new):
        if rewritten is not None and new != old:
            rewritten.append((text.count("\n", 0, pos) + 1, old, new))

    def line_written(line, at):
        # Each change of length is made good in the first run of two or
        # more spaces after it (a column), where the run stays two or more.
        out, pos, shift = [], 0, 0
        for r in list(item.finditer(line)) + [None]:
            between = line[pos:r.start() if r else len(line)]
            gap = re.search(r"  +", between) if shift else None
            if gap and len(gap.group(0)) + shift >= 2:
                between = between[:gap.start()] + " " * (len(gap.group(0)) + shift) + between[gap.end():]
                shift = 0
            out.append(between)
            if r is None:
                break
            new = written(r)
            note(at + r.start(), r.group(0), new)
            out.append(new)
            shift += len(r.group(0)) - len(new)
            pos = r.end()
        return "".join(out)

    def joined(c, at):
        # The lists a line break splits, each written on its first line.
        out, pos = [], 0
        for r in broken.finditer(c):
            if "\n" not in r.group(0):
                continue
            flat = re.sub(brk, " ", re.sub(rf"-{brk}", "-", r.group(0)))
            new = written(item.fullmatch(flat))
            if new == flat:
                continue
            note(at + r.start(), flat, new)
            # The word the list runs into ("3-5," its comma) goes with it;
            # the break then stands where the next word starts, or, with
            # nothing after it on that line, the line's own end serves.
            attached = re.match(r"[^\s]*", c[r.end():]).group(0)
            rest = re.match(r"[ \t]*", c[r.end() + len(attached):])
            after = r.end() + len(attached) + rest.end()
            line_end = after >= len(c) or c[after] == "\n"
            gap = re.search(brk, r.group(0)).group(0)
            out.append(c[pos:r.start()] + new + attached + ("" if line_end else gap[gap.index("\n"):]))
            pos = after
        out.append(c[pos:])
        return "".join(out)

    def comment(m):
        c = joined(m.group(0), m.start())
        lines, at = [], m.start()
        for line in c.split("\n"):
            lines.append(line_written(line, at))
            at += len(line) + 1
        return "\n".join(lines)

    return wrap_changed(text, re.sub(r"/\*.*?\*/|//[^\n]*", comment, text, flags=re.S))


def write_offered_sentences(text, table, tables, rewrote=None, wrap=True):
    """The header with each reference comment's "Offered by" sentence
    following the table: a sentence whose models differ from its functions'
    row gets the row's list, a comment without one whose functions have a
    row gets "Offered by <list>." before its first @ line. A comment whose
    functions have different rows, or a sentence over functions without a
    row, stops the generator. `rewrote`, a list, receives (line, functions,
    the list written) for each sentence written or written anew. Without
    `wrap` the lines it makes longer are left for the caller to wrap."""
    lists = ModelLists(tables)
    edits = []
    for start, end, names in doc_spans(text):
        raw = text[start:end]
        rows = {n: table.get(n) for n in names}
        flat, where = flat_positions(raw)
        found = offered_sentences(names, flat, lists)
        alike = all(r == rows[names[0]] for r in rows.values())
        if not alike and None in found:
            raise HeaderError(f"{names[0]}: the functions of its comment ({', '.join(names)}) have different "
                              f"rows in the offered table: delete its Offered by sentence and run the generator "
                              f"again, which writes one for each")
        wanted = {None: rows[names[0]]} if alike else {n: r for n, r in rows.items() if r is not None}
        missing = []
        for key, row in wanted.items():
            if row is None:
                if key in found and not (isinstance(found[key][0], list) and lists.every(found[key][0])):
                    raise HeaderError(f"{names[0]}: its comment has an Offered by sentence, the offered table no row")
                continue
            if key not in found:
                missing.append(f"{key} is offered by" if key else "Offered by")
                missing[-1] += f" {lists.render(row)}."
                continue
            ranges, (a, b) = found[key]
            if isinstance(ranges, str):
                ranges = table.get(ranges)
            if ranges != row:
                edits.append((start + where[a], start + where[b - 1] + 1, lists.render(row)))
                if rewrote is not None:
                    rewrote.append((line_of(text, start + where[a]), key or " and ".join(names), lists.render(row)))
        if missing:
            at = re.search(r"^\s*\*\s*@", raw, re.M)
            at = at.start() if at else raw.rindex("\n") + 1 if "\n" in raw else None
            if at is None:
                raise HeaderError(f"{names[0]}: a one-line comment, no room for its Offered by sentence")
            edits.append((start + at, start + at, wrap_comment_line(" ".join(missing))))
            if rewrote is not None:
                rewrote.append((line_of(text, start + at), " and ".join(names), " ".join(missing)))
    written = text
    for a, b, new in sorted(edits, reverse=True):
        written = written[:a] + new + written[b:]
    return wrap_changed(text, written) if wrap else written


def mentioned_versions(sentence, product, newest):
    """The versions of `product` each mention of it in a prose sentence
    takes in: [(first, last)], last 0 for every later version. The forms
    the header writes: the product alone (every version), "N+", "N-M",
    "N to M", "N" and lists of versions ("N and M", "N, M or K"). Numbers
    that are no versions of it (0, past its newest version, or any number
    of a product of one model) are values said of every version ("Wexo 0
    to 11", "Brask 0 to 3"), and so is a range that is not one of
    versions."""
    found = []
    number = r"\d+(?!\d|\.\d)"
    mention = re.compile(rf"\b{product}\b(?: ({number})(?:(\+)|-({number})| to ({number})"
                         rf"|((?:, {number})*,? (?:and|or) {number}))?)?")
    for m in mention.finditer(sentence):
        first, plus, dash, to, rest = m.groups()
        if first is None:
            found.append((1, 0))
            continue
        if rest:
            listed = [int(first)] + [int(n) for n in re.findall(r"\d+", rest)]
        else:
            a = int(first)
            b = 0 if plus else int(dash or to or a)
            listed = [(a, b)]
        versions = [v if isinstance(v, tuple) else (v, v) for v in listed]
        if all(1 <= a <= newest and (b == 0 or a <= b <= newest) for a, b in versions):
            # A range that reaches the newest version takes in a later one.
            found += [(a, 0 if b == newest else b) for a, b in versions]
        else:
            found.append((1, 0))
    return found


def base_sentences(text, tables):
    """The header's sentences that name the base of a family built on
    another's model (Tables.built_on: a product alone, or a range that takes
    in the base's version) and not the family itself, which behaves as its
    base there (or the sentence says so): [(line, family, base, sentence)].
    The "Offered by" sentences are the offered table's and decide for the
    family themselves; the comment of the product list names the bases by
    their models ("built on Wexo_3"), not as products."""
    found = []
    newest = {p: n for p, n, _ in tables.products}
    for family, (base, version, _) in tables.built_on.items():
        for c in re.finditer(r"/\*.*?\*/", text, re.S):
            flat, where = flat_positions(c.group(0))
            # Sentences end at a full stop or semicolon before the next's
            # capital, "@", a bracket or a list's dash.
            cuts = [0] + [m.end() for m in re.finditer(r"(?<=[.;])\s+(?=[A-Z@(\-])", flat)] + [len(flat)]
            for start, end in zip(cuts, cuts[1:]):
                sentence = re.sub(r"^/\*\s*", "", flat[start:end].strip())
                if not sentence or re.search(r"\b[Oo]ffered by\b", sentence) or re.search(rf"\b{family}\b", sentence):
                    continue
                if any(a <= version and (b == 0 or version <= b)
                       for a, b in mentioned_versions(sentence, base, newest.get(base, 0))):
                    found.append((line_of(text, c.start() + where[start]), family, f"{base}_{version}", sentence))
    return sorted(set(found))


# The trace of what every instrument function sends on every simulated
# model (tests/Core/wire_trace.txt, held to the library by the WireTrace
# test): which functions a family's changed default touches.
WIRE_TRACE = ROOT / "tests" / "Core" / "wire_trace.txt"


def default_functions(trace, model, key):
    """The functions whose traced calls on `model` ("Wexo_3") send a command
    of a map key's group ("COM_2_TriggerMode": COMG_2 or COMS_2), or a reset
    (RSTS), which restores the simulated defaults: {function}."""
    m = re.match(r"([A-Z]+)_(\d+)_", key)
    if not m:
        return set()
    sends = re.compile(rf"\b(?:{m.group(1)}[GS]_{m.group(2)}|RSTS_\d+)\b")
    out = set()
    for line in trace.split("\n"):
        call = re.match(rf"{re.escape(model)} (\w+)[ :]", line)
        if call and sends.search(line.split(":", 1)[-1]):
            out.add("VeltoSDK_" + call.group(1))
    return out


def family_sentences(text, tables, trace=None):
    """The sentences of the header a family built on another's model does
    not take from its base by rule: [(line, family, base model, sentence,
    why)]. Such a family behaves as its base wherever its product comment
    does not say otherwise, and so the header's sentences that name its base
    speak of it too; those its comment touches are named, for the change
    that adds the family to make true: a sentence that names the base (or a
    version range that takes in the base's) in the reference comment of a
    function the family refuses (its capability queries too,
    family_refusals) or that names one; and, for a default it changes, a
    sentence in the comment of a function whose traced calls on the base
    send a command of the key's group or a reset (default_functions), or
    that names one, that names the base, or that says what the simulator
    does with the setting (its words, as the functions of the key's group
    name it: "trigger mode" of VeltoSDK_SetTriggerMode). A sentence that
    speaks of every family built on another's model is true of each and
    named for none. The Offered by
    sentences are the table's, and a model
    sentence with a 30 is read against the table with the family in it
    (judged_sentences): neither is named here."""
    lists = ModelLists(tables)
    params = {item[1]: tuple(item[4]) for item in tables.header.items if item[0] == "function"}
    newest = {p: n for p, n, _ in tables.products}
    blocks = prose_blocks(HEADER, text)
    found = []
    for family, (base, version, _) in tables.built_on.items():
        model = f"{base}_{version}"
        touched = {"VeltoSDK_" + f: f"it refuses VeltoSDK_{f}" for f in family_refusals(tables, family)}
        defaults = {}
        for key, value in tables.built_on_defaults.get(family, []):
            if trace is None:
                if not WIRE_TRACE.exists():
                    raise HeaderError(f"{tables.product_lines[family]}: its defaults need {WIRE_TRACE} (which "
                                      f"functions a default touches)")
                trace = WIRE_TRACE.read_text(encoding="utf-8")
            functions = default_functions(trace, model, key)
            # The setting's words, from the functions of the key's group.
            words = {" ".join(w.lower() for w in re.findall(r"[A-Z][a-z]*", re.sub(r"^VeltoSDK_(?:Set|Get)", "", f)))
                     for f in functions if re.match(r"VeltoSDK_(?:Set|Get)", f)}
            for f in functions:
                defaults.setdefault(f, (f"it changes the default {key}={value}", set()))[1].update(words)
        for at, flat, where, names in blocks:
            for a, b, sentence, param in sentences_with_param(flat):
                # (A sentence that speaks of every such family already, as
                # the resets' "or the value a family built on another's model
                # declares", is true of this one too.)
                if re.search(r"\b[Oo]ffered by\b", sentence) or re.search(rf"\b{family}\b", sentence) or \
                        re.search(r"\ba family built on another's (?:model|classes)\b", sentence):
                    continue
                if sentence_claims(sentence, names, (param, params), lists):
                    continue
                named = set(re.findall(r"VeltoSDK_\w+", sentence)) | set(names)
                base_named = any(x <= version and (y == 0 or version <= y)
                                 for x, y in mentioned_versions(sentence, base, newest.get(base, 0)))
                why = [touched[f] for f in sorted(named) if f in touched and base_named]
                simulator = re.search(r"\b(?:[Oo]ffline|simulat\w*)\b", sentence)
                why += [defaults[f][0] for f in sorted(named) if f in defaults and
                        (base_named or (simulator and any(w in sentence.lower() for w in defaults[f][1])))]
                if why:
                    found.append((line_of(text, at + where[a]), family, model, sentence, "; ".join(sorted(set(why)))))
    return sorted(set(found))


def prose_blocks(path, text):
    """The prose of a file in blocks, each flattened (flat_positions: words
    joined by one space): the comments of a header, the paragraphs and list
    items of a page (its code blocks left out, its backticks read as
    spaces): [(start, flat, where, functions of the reference comment it
    is, or ())], where[i] the offset in text's block of flat[i]."""
    if path.suffix == ".h":
        spans = {start: names for start, _, names in doc_spans(text)}
        blocks = [(c.start(), c.group(0), spans.get(c.start(), ())) for c in re.finditer(r"/\*.*?\*/", text, re.S)]
    else:
        blocks, at = [], 0
        for part in re.split(r"(\n\s*\n|\n(?=\s*[-*] )|```.*?```)", text, flags=re.S):
            if part and not part.startswith("```") and part.strip():
                blocks.append((at, part.replace("`", " "), ()))
            at += len(part)
    out = []
    for at, raw, names in blocks:
        flat, where = flat_positions(raw)
        out.append((at, flat, where, tuple(names)))
    return out


def sentence_cuts(flat, marks="."):
    """The sentences of a flattened block: [(start, end)], cut after a full
    stop (and the other marks given) before the next one's capital, "@", a
    bracket or a list's dash; the comment's opening is left out."""
    cuts = [0] + [m.end() for m in re.finditer(rf"(?<=[{marks}])\s+(?=[A-Z@(\-])", flat)] + [len(flat)]
    out = []
    for a, b in zip(cuts, cuts[1:]):
        lead = re.match(r"/\*\*?\s*", flat[a:b])
        a += lead.end() if lead else 0
        while b > a and flat[b - 1] == " ":
            b -= 1
        if a < b:
            out.append((a, b))
    return out


def sentences_with_param(flat):
    """The sentences of a flattened block (sentence_cuts) as (start, end,
    sentence, param): param the name an "@param NAME" line gives to it and
    the sentences after it, None from any other "@" line on."""
    param = None
    for a, b in sentence_cuts(flat):
        sentence = flat[a:b]
        at_line = re.match(r"@(\w+)(?: (\w+))?", sentence)
        if at_line:
            param = at_line.group(2) if at_line.group(1) == "param" else None
        yield a, b, sentence, param


def prose_sentences(path, text):
    """The prose sentences of a file (prose_blocks, sentence_cuts at a full
    stop, semicolon or colon): [(line, sentence, functions of the reference
    comment it is in, or ())]."""
    return [(line_of(text, at + where[min(a, len(where) - 1)]), flat[a:b], names)
            for at, flat, where, names in prose_blocks(path, text) for a, b in sentence_cuts(flat, ".;:")]


# A model list of prose: products, each with its versions ("Nerro 3+",
# "Wexo 1-2"), joined by ", " and "and".
PROSE_LIST = r"(?:[A-Z][a-z]+(?: \d+\+?(?:-\d+)?)?(?:, and |, | and ))*[A-Z][a-z]+(?: \d+\+?(?:-\d+)?)?"

# The model sentences of the prose: a sentence of the header's comments or
# of docs/*.md that names models with a 30 is the generator's (the Offered
# by sentence, written from the offered table) or one it reads against the
# table and its clauses, in one of these forms (L a model list, "Nerro 3+,
# Rilko and Pavor"; an aside in brackets after a model, or ", which ...,"
# after a list, is passed over):
#   in any sentence, of the functions it names:
#     "L refuse(s) VeltoSDK_X ... with 30": L do not offer them; "with 30 at
#       once": nothing runs before the 30; "with 30 after ...": a check does
#       (a clause of the row, "its arguments checked first" among them);
#     "VeltoSDK_X returns 30 on every model": no model offers it;
#   in a function's reference comment, of its functions (in an @param
#   paragraph, of those that take the parameter):
#     "L only", "L; other models return 30", a model list alone: L offer
#       it, no other model does; "All models but L": L alone do not;
#     "L return(s) 30", "L answer 30", "L return their 30": L do not offer
#       it ("after ..." or "before ...": a check runs first, "at once": none);
#       "L return(s) N while ..., else 30", "before the 30 of L", "before
#       P's 30": L do not offer it, a check runs first;
#     "M and the other models return 30", "every other model (M included)
#       returns 30", "the other models do not offer it": M do not offer it;
#     "... returns 30 on every model": no model offers it.
# A sentence, or a clause of one after "; ", in a comment form with nothing
# beside its models and no check named restates the Offered by sentence (a
# bare "L return 30." where L are exactly the models the row leaves out):
# the generator takes it out, a false one too (the table decides), and
# --check names it.  A tail of the Offered by sentence itself (" only",
# "(every other model returns 30)") goes too.  Any other sentence the table
# makes false is named, and the generator writes nothing until it is mended;
# a sentence that names models with a 30 in no form above is named as
# unread.  A family built on another's model is named where its base model
# is (ModelSets.of_prose), but where the sentence names it.
MODEL_WORDS = re.compile(r"\b(?:[Oo]ther models?|the others|[Ee]very other model|[Aa]ll models but)\b")
REFUSAL_30 = re.compile(
    r"\b(?:returns?|answers?|refuses?|refused)\b[^.;]*?\b30\b(?!\s*(?:s\b|ms\b|frames|characters|bytes|values|"
    r"minutes|seconds|%|to\b|-))|\btheir 30\b|'s 30\b|\bthe 30 of\b|\belse 30\b|NOT_SUPPORTED\b|"
    r"\bdo(?:es)? not offer (?:it|them)\b")
OTHERS_30 = (r"(?:(?P<named>" + PROSE_LIST + r") and )?(?:the )?(?:[Oo]ther models?|others|[Ee]very other model)"
             r"(?: \((?P<included>" + PROSE_LIST + r") included\))? (?:returns? 30|do(?:es)? not offer it)")


# The tails of an Offered by sentence that restate it (offered_tails).
OFFERED_TAIL = r"^((?:VeltoSDK_\w+ is offered|Offered) by [^;()]*?)(?: only)?(?: \(every other model(?: \([^()]*\))? returns? 30\))"


class ModelSets:
    """Models as sets of (product, version), each version of a product of
    one class its own: a served product is its server's (Sultor is Rilko),
    a product of one class for every version has version 1."""

    def __init__(self, tables):
        self.lists = ModelLists(tables)
        self.served = {p: s for p, _, s in tables.products if s}
        self.built_on = tables.built_on
        self.every = self.of_row([(p, 1, 0) for p in self.lists.products])

    def of_row(self, ranges):
        out = set()
        for p, a, b in ranges:
            p = self.served.get(p, p)
            top = max(self.lists.newest[p], 1)
            out |= {(p, v) for v in range(a, (b or top) + 1)}
        return out

    def of_prose(self, ranges, sentence):
        """The models a sentence's list names: a family built on another's
        model takes its base's word wherever the sentence does not name
        the family itself."""
        out = self.of_row(ranges)
        for family, (base, version, _) in self.built_on.items():
            if (base, version) in out and not re.search(rf"\b{family}\b", sentence):
                out.add((family, 1))
        return out

    def words(self, models):
        """The models in the header's words, a product at a time ("Nerro,
        Rilko 1")."""
        out = []
        for p in self.lists.products:
            versions = sorted(v for q, v in models if q == p)
            top = max(self.lists.newest[p], 1)
            runs = []
            for v in versions:
                if runs and runs[-1][1] == v - 1:
                    runs[-1][1] = v
                else:
                    runs.append([v, v])
            for a, b in runs:
                out.append(ModelLists.render([(p, 1, 0) if (a, b) == (1, top) else (p, a, 0) if b == top
                                              else (p, a, b)]))
        return ", ".join(out)


def top_clauses(flat, a, b):
    """The clauses of flat[a:b] after "; " outside brackets: [(start, end)]."""
    out, depth, start = [], 0, a
    for i in range(a, b):
        c = flat[i]
        depth += c == "("
        depth -= c == ")"
        if c == ";" and depth == 0 and i + 1 < b and flat[i + 1] == " ":
            out.append((start, i))
            start = i + 2
    out.append((start, b))
    return [(x, y) for x, y in out if x < y]


def without_asides(text):
    """A clause with its models' asides passed over: "VELTO_RET_NOT_SUPPORTED
    (30)" read as 30, a bracket after a word (but "(M included)") and ",
    which ...," left out, a full stop at its end too."""
    text = re.sub(r"\bVELTO_RET_NOT_SUPPORTED \(30\)", "30", text)
    before = None
    while before != text:
        before = text
        text = re.sub(r" \((?![^()]*\bincluded\))[^()]*\)", "", text)
    text = re.sub(r", which [^,;]*,", "", text)
    return text.strip().rstrip(".").strip()


def sentence_claims(sentence, names, params, lists):
    """The claims of a sentence of prose, over the functions `names` of the
    comment it is in (`params`: the parameter of its @param paragraph, and
    each function's parameters): [(functions, says, ranges, span, form)];
    says "offer", "only" (and no other model), "refuse", "refuse after" (a
    check first) or "refuse at once"; span the clause's place in the
    sentence; form "restates" where the clause is a comment form with
    nothing beside its models, "alone" for a bare "L return 30.", else
    None."""

    def models(text):
        try:
            ranges, end = lists.parse("prose", text)
        except HeaderError:
            return None
        return ranges if end == len(text) else None

    def tail(text):
        # The list at the end of text: the longest tail that reads as one.
        m = re.search(PROSE_LIST + r"$", text)
        words = m.group(0) if m else ""
        while words:
            ranges = models(words)
            if ranges:
                return ranges
            cut = re.search(r"(?:, and |, | and )", words)
            words = words[cut.end():] if cut else ""
        return None

    claims = []
    # Of the functions named, in any sentence.
    for m in re.finditer(r"(?:^|[\s(])(" + PROSE_LIST + r") refuses? ((?:[^.;]*?))with 30( at once| after)?",
                         sentence):
        ranges = tail(m.group(1))
        functions = tuple(re.findall(r"VeltoSDK_\w+", m.group(2)))
        if ranges and functions:
            says = {" at once": "refuse at once", " after": "refuse after"}.get(m.group(3), "refuse")
            claims.append((functions, says, ranges, (m.start(1), m.end()), None))
    for m in re.finditer(r"((?:VeltoSDK_\w+(?:, | and |, and ))*VeltoSDK_\w+) (?:returns?|answers?) 30 on every model",
                         sentence):
        claims.append((tuple(re.findall(r"VeltoSDK_\w+", m.group(1))), "refuse", "every", (m.start(), m.end()), None))
    if not names:
        return claims
    functions = tuple(n for n in names if params[0] is None or params[0] in params[1].get(n, ()))
    parts = top_clauses(sentence, 0, len(sentence))
    plain = [without_asides(sentence[a:b]) for a, b in parts]
    for i, ((a, b), c) in enumerate(zip(parts, plain)):
        if re.match(r"(?:VeltoSDK_\w+ is offered|Offered) by\b", c) or any(a <= x < b for _, _, _, (x, _), _ in claims):
            continue
        raw = sentence[a:b]
        for m in re.finditer(r"\bbefore (?:the 30 of (" + PROSE_LIST + r")|([A-Z][a-z]+(?: \d+\+?)?)'s 30)", raw):
            ranges = models(m.group(1) or m.group(2)) or tail(m.group(1) or "")
            if ranges:
                claims.append((functions, "refuse after", ranges, (a + m.start(), b), None))
        # A clause with an aside beside its models says more than the
        # table: it is read, never taken out.
        said = "restates" if c == re.sub(r"\bVELTO_RET_NOT_SUPPORTED \(30\)", "30", raw).strip().rstrip(".").strip() \
            else None
        only = re.fullmatch(r"(" + PROSE_LIST + r") only(.*)", c)
        but = re.fullmatch(r"[Aa]ll models but (" + PROSE_LIST + r")", c)
        others = re.fullmatch(OTHERS_30, c)
        bare = models(c)
        alone = re.fullmatch(r"(" + PROSE_LIST + r") (?:returns?|answers?) 30", c)
        if only and models(only.group(1)):
            claims.append((functions, "only", models(only.group(1)), (a, b), said if not only.group(2) else None))
        elif but and models(but.group(1)):
            claims.append((functions, "only", ("but", models(but.group(1))), (a, b), said))
        elif others:
            named = (models(others.group("named")) if others.group("named") else []) + \
                (models(others.group("included")) if others.group("included") else [])
            claims.append((functions, "refuse", named, (a, b), said))
        elif bare and (len(parts) == 1 or (i + 1 < len(parts) and re.fullmatch(OTHERS_30, plain[i + 1]))):
            claims.append((functions, "only", bare, (a, b), said))
        elif alone and models(alone.group(1)):
            claims.append((functions, "refuse", models(alone.group(1)), (a, b),
                           "alone" if len(parts) == 1 and said else None))
        else:
            ret = re.match(r"(" + PROSE_LIST + r") (?:returns?|answers?) (?:their |its )?30\b(.*)", c)
            other = re.match(r"(" + PROSE_LIST + r") returns? \d+\b[^;]*?,? else 30\b", c)
            if ret and models(ret.group(1)):
                rest = ret.group(2)
                says = "refuse after" if re.search(r"\b(?:after|before)\b", rest) else \
                    "refuse at once" if "at once" in rest else "refuse"
                claims.append((functions, says, models(ret.group(1)), (a, b), None))
            elif other and models(other.group(1)):
                claims.append((functions, "refuse after", models(other.group(1)), (a, b), None))
            if re.search(r"\b(?:returns?|answers?) (?:VELTO_RET_NOT_SUPPORTED \()?30\)? on every model", c) and \
                    not re.search(r"VeltoSDK_\w+ (?:returns?|answers?) 30 on every model", c):
                claims.append((functions, "refuse", "every", (a, b), None))
    return claims


def model_sentences(sources, tables):
    """Every sentence of the sources' prose that names models with a 30,
    or that is in a form sentence_claims reads: [(path, line, sentence,
    claims, (block start, where, sentence start in the flattened block))];
    claims [] for a sentence named but in no form read."""
    lists = ModelLists(tables)
    params = {item[1]: tuple(item[4]) for item in tables.header.items if item[0] == "function"}
    products = re.compile(r"\b(?:" + "|".join(sorted(lists.newest, key=len, reverse=True)) + r")\b")
    out = []
    for path, text in sources:
        for at, flat, where, names in prose_blocks(path, text):
            for a, b, sentence, param in sentences_with_param(flat):
                claims = sentence_claims(sentence, names, (param, params), lists)
                untailed = re.sub(OFFERED_TAIL, r"\1", sentence)
                plain = without_asides(untailed)
                offered_only = re.fullmatch(r"(?:VeltoSDK_\w+ is offered|Offered) by [^;]*", plain)
                named = (products.search(plain) or MODEL_WORDS.search(plain)) and REFUSAL_30.search(
                    re.sub(r"\bVELTO_RET_NOT_SUPPORTED \(30\)", "30", untailed)) and not offered_only and \
                    (names or re.search(r"VeltoSDK_\w+", sentence))
                if claims or named:
                    out.append((path, line_of(text, at + where[min(a, len(where) - 1)]), sentence, claims,
                                (at, where, a, names)))
    return out


def judge_claim(claim, sentence, table, late, sets, tables):
    """What the offered table and its clauses say against one claim:
    [reason], empty for a true one."""
    functions, says, ranges, _, _ = claim
    if ranges == "every":
        claimed = set(sets.every)
    elif isinstance(ranges, tuple):  # "All models but L"
        claimed = sets.every - sets.of_prose(ranges[1], sentence)
    else:
        claimed = sets.of_prose(ranges, sentence)
    why = []
    for name in functions:
        if name not in tables.header.docs:
            continue
        offered = sets.of_row(table[name]) if name in table else set(sets.every)
        if says in ("offer", "only"):
            missing = claimed - offered
            if missing:
                why.append(f"the offered table says {sets.words(missing)} do not offer {name}")
            extra = offered - claimed
            if says == "only" and extra:
                why.append(f"the offered table says {sets.words(extra)} offer {name} too")
            continue
        wrong = claimed & offered
        if wrong:
            why.append(f"the offered table says {sets.words(wrong)} offer {name}")
        arguments, _, guarded = late.get(name, (None, None, []))
        checked = set(sets.every) if arguments == "all" else \
            sets.of_row(list(guarded) + (list(arguments) if isinstance(arguments, list) else []))
        refused = claimed - offered
        if says == "refuse at once" and refused & checked:
            why.append(f"the offered table's clause of {name} runs a check before the 30 of "
                       f"{sets.words(refused & checked)}")
        if says == "refuse after" and refused - checked:
            why.append(f"the offered table's clause of {name} runs no check before the 30 of "
                       f"{sets.words(refused - checked)}")
    return why


def judged_sentences(sources, tables, table, late):
    """The model sentences of the sources, judged: [(path, line, sentence,
    verdict, reasons, spans)], verdict "false" (a claim the table
    contradicts that the generator does not take out), "restates" (the
    sentence, or some of its clauses, only restate the Offered by sentence:
    the generator takes out `spans`, reasons saying where the table
    contradicts them), "unread" (a sentence that names models with a 30 in
    no form read) or "true"; spans [(start, end, whole)] in the source's
    text, whole where it is the whole sentence."""
    sets = ModelSets(tables)
    out = []
    texts = dict(sources)
    for path, line, sentence, claims, (at, where, a, _) in model_sentences(sources, tables):
        if not claims:
            out.append((path, line, sentence, "unread", [], []))
            continue
        kept, dropped, spans = [], [], []
        for claim in claims:
            # Each reason with the line of the clause that says it.
            said = line_of(texts[path], at + where[a + claim[3][0]])
            why = [(said, w) for w in judge_claim(claim, sentence, table, late, sets, tables)]
            form = claim[4]
            if form == "alone":
                # "L return 30." restates where L are exactly the models left out.
                refused = [sets.every - (sets.of_row(table[n]) if n in table else sets.every)
                           for n in claim[0] if n in tables.header.docs]
                form = "restates" if refused and all(r == sets.of_prose(claim[2], sentence) for r in refused) else None
            if form == "restates":
                spans.append(claim[3])
                dropped += why
            else:
                kept += why
        if kept:
            verdict = "false"
        elif spans:
            verdict = "restates"
        else:
            verdict = "true"
        clauses = top_clauses(sentence, 0, len(sentence))
        if spans and len(set(spans)) == len(clauses):
            spans = [(0, len(sentence))]
        raw = [(at + where[a + x], at + where[a + y - 1] + 1, "sentence" if (x, y) == (0, len(sentence)) else "clause")
               for x, y in set(spans)]
        out.append((path, line, sentence, verdict, kept if verdict == "false" else dropped, raw))
    return out


def offered_tails(text, tables):
    """The tails of the header's Offered by sentences that restate them:
    " only" after the list, "(every other model returns 30)" after it:
    [(start, end)] in text."""
    lists = ModelLists(tables)
    out = []
    for start, end, names in doc_spans(text):
        raw = text[start:end]
        flat, where = flat_positions(raw)
        for _, (a, b) in offered_sentences(names, flat, lists).values():
            m = re.match(r"(?: only)?(?: \(every other model(?: \([^()]*\))? returns? 30\))?", flat[b:])
            if m.end():
                out.append((start + where[b], start + where[b + m.end() - 1] + 1))
    return out


def cut_comment_text(text, first, last, kind):
    """text without text[first:last], a part of a comment's prose of a kind:
    a "sentence" or a "tail" takes the spaces before it (at a line's start
    the spaces after it); a "clause" after "; " the semicolon before it, the
    sentence then ending with a full stop where the clause did, and a first
    clause the "; " after it. A line left with nothing but its asterisk
    goes; a line left starting with a stop gives it to the line before."""
    line_start = text.rfind("\n", 0, first) + 1
    at_line_start = re.fullmatch(r"\s*\*?\s*", text[line_start:first]) is not None
    before = re.search(r";(?:\s|\*(?!/))*\Z", text[:first])
    after = re.match(r";(?:[ \t]*\n?[ \t]*\*(?!/))?[ \t]*", text[last:])
    ended = False
    if kind in ("sentence", "tail"):
        if at_line_start:
            last += len(re.match(r"[ \t]*", text[last:]).group(0))
        else:
            while first > 0 and text[first - 1] == " ":
                first -= 1
    elif before:
        ended = text[last - 1] == "."
        first = before.start()
    elif after:
        last += after.end()
    else:
        while first > 0 and text[first - 1] == " ":
            first -= 1
    out = text[:first] + text[last:]
    if ended:
        out = out[:first] + "." + out[first:]
    line_start = out.rfind("\n", 0, first) + 1
    line_end = out.find("\n", first)
    line_end = len(out) if line_end < 0 else line_end
    body = re.match(r"(\s*\*)( *)([.;,])[ \t]*", out[line_start:line_end])
    if re.fullmatch(r"\s*\*\s*", out[line_start:line_end]):
        out = out[:line_start] + out[line_end + 1:]
    elif body and line_start > 0:
        # "Ulvex\n * . No": the stop goes to the end of the line before.
        rest = out[line_start + body.end():line_end]
        mark = body.group(3)
        out = out[:line_start - 1] + mark + "\n" + (body.group(1) + body.group(2) + rest if rest else "") + \
            out[line_end:]
        if not rest:
            out = out[:line_start + 1] + out[line_start + 2:] if out[line_start + 1:line_start + 2] == "\n" else out
    return out


def drop_restated_sentences(text, tables, table, late, dropped=None, wrap=True):
    """The header without the sentences and clauses of its reference
    comments that only restate the Offered by sentence (judged_sentences:
    a model list alone, "L only", "All models but L", "<models> return 30."
    naming exactly the models left out, "M and the other models return 30",
    "every other model (M included) returns 30", "the other models do not
    offer it"), false ones among them, and without the Offered by
    sentences' own restating tails (offered_tails), each line it changes
    kept within the header's width. `dropped`, a list, receives (line,
    words taken out, reasons the table gives against them) for each.
    Without `wrap` the lines it changes are left for the caller to wrap."""
    edits = [(a, b, "tail") for a, b in offered_tails(text, tables)]
    if dropped is not None:
        dropped += [(line_of(text, a), " ".join(re.sub(r"\n\s*\*", " ", text[a:b]).split()), [])
                    for a, b, _ in edits]
    for _, line, sentence, verdict, reasons, spans in judged_sentences([(HEADER, text)], tables, table, late):
        if verdict == "restates":
            edits += spans
            if dropped is not None:
                dropped += [(line_of(text, a), " ".join(re.sub(r"\n\s*\*", " ", text[a:b]).split()),
                             [why for _, why in reasons]) for a, b, _ in spans]
    out = text
    for first, last, kind in sorted(set(edits), reverse=True):
        out = cut_comment_text(out, first, last, kind)
    return wrap_changed(text, out) if wrap else out


def capability_gaps(text, tables, table):
    """The capability queries whose row offers a model that the row of the
    function they describe (capability_setters) leaves out, where the
    query's comment does not say that the model refuses that function (as
    "Brask and Tavik refuse VeltoSDK_SetWireless ... with 30 but report the
    same list" does): [(line, query, why)]. A query lists the values of
    what a model takes, so its row follows the function's."""
    sets = ModelSets(tables)
    said = {}  # query -> {function: models its comment says refuse it}
    for _, _, sentence, claims, (_, _, _, names) in model_sentences([(HEADER, text)], tables):
        for functions, says, ranges, _, _ in claims:
            if says.startswith("refuse") and isinstance(ranges, list):
                for query in names:
                    for f in functions:
                        said.setdefault(query, {}).setdefault(f, set()).update(sets.of_prose(ranges, sentence))
    out = []
    spans = {name: start for start, _, names in doc_spans(text) for name in names}
    for query, setter in capability_setters(tables.header).items():
        listed = sets.of_row(table[query]) if query in table else sets.every
        taken = sets.of_row(table[setter]) if setter in table else sets.every
        unsaid = listed - taken - said.get(query, {}).get(setter, set())
        if unsaid:
            out.append((line_of(text, spans[query]), query,
                        f"its row offers {sets.words(unsaid)}, which the row of {setter} leaves out: the query "
                        f"follows the function's row, or its comment says '<models> refuse {setter} with 30 but "
                        f"list ...'"))
    return out


def refusal_claims(sources, tables, table, late):
    """The model sentences of the sources that the offered table
    contradicts and that the generator does not take out, and those it
    does not read: [(file, line, sentence, why)]."""
    found = []
    for path, line, sentence, verdict, reasons, _ in judged_sentences(sources, tables, table, late):
        if verdict == "false":
            found += [(path, at, sentence, why) for at, why in reasons]
        elif verdict == "unread":
            found.append((path, line, sentence, "names models with a 30 in no form the generator reads (say it in "
                                                "one of those above MODEL_WORDS in tools/gen_capi.py, or leave it to "
                                                "the Offered by sentence)"))
    return found


def render_offered_list(header, table):
    out = [LIST_PREAMBLE,
           "// Which products and versions offer each function that some model refuses, from the\n"
           "// offered table (tools/offered_functions.txt), which also writes the \"Offered by\"\n"
           "// sentences of the reference comments: VELTO_OFFERED(Name, {product, first, last}, ...),\n"
           "// last 0 for every later version (first 1, last 0: every version).\n"]
    for name, _ in function_kinds(header):
        if name in table:
            rows = ", ".join(f"{{{cpp_text(p)}, {a}, {b}}}" for p, a, b in table[name])
            out.append(f"VELTO_OFFERED({name[len('VeltoSDK_'):]}, {rows})\n")
    return "".join(out)


LIST_PREAMBLE = """\
// Generated by tools/gen_capi.py from include/VeltoSDK.h: do not edit; run
// `python3 tools/gen_capi.py` after changing the header.
"""


def render_exported_list(header):
    kinds = function_kinds(header)
    return (LIST_PREAMBLE +
            "// Every exported function, in the header's order, with its kind: INSTRUMENT (it\n"
            "// addresses an instrument by its number), CONNECTION (it takes the number but\n"
            "// addresses the connection) or LIBRARY (no instrument number).\n"
            "// VELTO_EXPORTED(Name, Kind)\n" +
            "".join(f"VELTO_EXPORTED({n[len('VeltoSDK_'):]}, {k.upper()})\n" for n, k in kinds))


def render_instrument_list(header):
    kinds = function_kinds(header)
    return (LIST_PREAMBLE +
            "// Every exported function that addresses an instrument by its number (all but\n"
            "// the connection functions, which have tests of their own), in the header's order.\n" +
            "".join(f"VELTO_FN({n[len('VeltoSDK_'):]})\n" for n, k in kinds if k == "instrument"))


# The time-outs of src/, found by the code's own words: every figure given as
# the `timeoutMs` argument of a function that takes one, or as the last
# column of a sender's row (an X(...) row whose column before the last is a
# command code: "X(COMG_3, 25000)", "X(CLASS, PREFIX, OCNG_4, -1)"), each a
# literal or an expression of literals and named constants such as
# "3 * CCommunication::kDefaultTimeoutMs" (the call up to that argument, or
# the row, is the declaration; a named constant alone: its declaration is);
# every integer constant named like a time-out; and by their text, a motor
# wait's limit. Comments and the text of literals are blanked first.
TIMEOUT_FORMS = (
    ("wait", re.compile(r"\bMotorWaitLimits k\w+\{\d+, \d+|\blimitMs = \d+")),
)
# The column before a sender row's time-out: a command code.
SENDER_ROW_CODE = re.compile(r"[A-Za-z]+_\d+")
# A constant's name by the code's convention (kDefaultTimeoutMs): one in a
# time-out the generator cannot compute stops it, where a parameter's name
# (timeoutMs, TIMEOUT) hands a time-out on.
CONSTANT_NAME = re.compile(r"\bk[A-Z]\w*")
TIMEOUT_PARAMETER = re.compile(r"(?:const\s+)?(?:int|(?:std::)?int32_t)\s+timeoutMs(?:\s*=.*)?", re.S)
TIMEOUT_NAME = re.compile(r"time_?out", re.I)
# An integer constant: the declaration from its first const or constexpr
# (static and inline before it left out), its name and its value.
INTEGER_CONSTANT = re.compile(r"\b((?:constexpr|const)\s+(?:(?:static|inline|constexpr|const)\s+)*"
                              r"(?:(?:unsigned|signed|long|short)\s+)*(?:int|long|short|unsigned|auto|(?:std::)?u?int\d+_t)"
                              r"\s+(\w+)\s*(?:=\s*([^;{}]+?)|\{\s*([^;{}]+?)\s*\}))\s*;")
# The functions whose figures are the connect's identification commands.
CONNECT_SENDERS = ("_PerformCommand",)


def blank_source(text):
    """C++ source with its comments blanked and its string and character
    literals emptied (their quotes kept), positions and newlines kept."""
    def blank(m):
        t = m.group(0)
        inner = re.sub(r"[^\n]", " ", t)
        return inner if t[0] == "/" else t[0] + inner[1:-1] + t[-1]
    return re.sub(r"/\*.*?\*/|//[^\n]*|\"(?:[^\"\\\n]|\\.)*\"|'(?:[^'\\\n]|\\.)*'", blank, text, flags=re.S)


def parenthesized(code):
    """Every parenthesis of code that follows a name (a call, a declaration,
    a definition): [(name, the name's start, [(argument start, end)])], the
    arguments split at the commas of that parenthesis alone."""
    out, stack = [], []
    for m in re.finditer(r"[()\[\]{},]", code):
        c, i = m.group(0), m.start()
        if c in "([{":
            name = re.search(r"([A-Za-z_]\w*)\s*$", code[max(0, i - 80):i]) if c == "(" else None
            stack.append((c, name and (name.group(1), i - len(code[max(0, i - 80):i]) + name.start()), [i + 1]))
        elif c == ",":
            if stack:
                stack[-1][2].append(i + 1)
        elif stack:
            opener, name, starts = stack.pop()
            if opener == "(" and name:
                ends = [s - 1 for s in starts[1:]] + [i]
                out.append((name[0], name[1], list(zip(starts, ends))))
    return out


def timeout_declarations(sources):
    """Every time-out written in the link's header and src/Instrument under
    `sources`: {(path relative to sources, text): (kind, milliseconds)}."""
    files = [sources / "src" / "Communication" / "Communication.h"]
    files += sorted(p for p in (sources / "src" / "Instrument").rglob("*")
                    if p.suffix in (".h", ".cpp", ".inl", ".inc", ".def"))
    codes = {path.relative_to(sources).as_posix(): blank_source(path.read_text(encoding="utf-8"))
             for path in files if path.is_file()}
    found = {}
    # The integer constants, each file's own before the others' where a name
    # is declared in several.
    constants = {}  # name -> [(path, declaration, value text)]
    for path, code in codes.items():
        for kind, form in TIMEOUT_FORMS:
            for m in form.finditer(code):
                found[(path, m.group(0))] = (kind, int(re.findall(r"\d+", m.group(0))[-1]))
        for m in INTEGER_CONSTANT.finditer(code):
            constants.setdefault(m.group(2), []).append((path, " ".join(m.group(1).split()),
                                                         m.group(3) or m.group(4)))

    def unqualified(expr):
        return re.sub(r"\b(?:\w+::)+", "", expr)

    def declared(name, path):
        """The declaration of a constant that a file sees: its own, one of
        its folder, else the first."""
        choices = constants[name]
        folder = path.rsplit("/", 1)[0]
        return next((d for d in choices if d[0] == path), None) or \
            next((d for d in choices if d[0].rsplit("/", 1)[0] == folder), None) or choices[0]

    def value(expr, path, depth=0):
        """The integer an expression gives in a file, or None."""
        expr = unqualified(expr)
        known = Constants()
        for name in set(re.findall(r"\b[A-Za-z_]\w*\b", expr)) & set(constants):
            v = value(declared(name, path)[2], declared(name, path)[0], depth + 1) if depth < 8 else None
            if v is not None:
                known.values[name] = v
        v = known.evaluate(expr)
        return v if isinstance(v, int) and not isinstance(v, bool) else None

    for name, choices in constants.items():
        if TIMEOUT_NAME.search(name):
            for path, text, expr in choices:
                ms = value(expr, path)
                if ms is not None and ms >= 0:
                    found[(path, text)] = ("exchange", ms)
    calls = {path: parenthesized(code) for path, code in codes.items()}
    takes = {}  # function -> the places of its timeoutMs among its parameters
    for path, code in codes.items():
        for name, _, args in calls[path]:
            for place, (a, b) in enumerate(args):
                if TIMEOUT_PARAMETER.fullmatch(code[a:b].strip()):
                    takes.setdefault(name, set()).add(place)
    for path, code in codes.items():
        for name, at, args in calls[path]:
            # A sender's row: its last column is the time-out, always a figure
            # (-1 the link's default), so one the generator cannot compute
            # stops it rather than go unnamed.
            if name == "X" and len(args) >= 2 and SENDER_ROW_CODE.fullmatch(code[slice(*args[-2])].strip()):
                given = code[slice(*args[-1])].strip()
                if value(given, path) is None:
                    text = " ".join(code[at:args[-1][1] + 1].split())
                    raise HeaderError(f"{path}: the time-out of the sender's row '{text}' is no figure the "
                                      f"generator can compute (a literal, or an expression of literals and "
                                      f"integer constants of the sources it reads)")
                places = [(len(args) - 1, True)]
            else:
                places = [(place, False) for place in takes.get(name, ()) if place < len(args)]
            for place, whole in places:
                a, b = args[place]
                given = code[a:b].strip()
                ms = value(given, path)
                if ms is None:
                    unseen = [n for n in CONSTANT_NAME.findall(unqualified(given))
                              if n not in constants or value(n, path) is None]
                    if unseen:
                        raise HeaderError(f"{path}: the time-out '{' '.join(code[at:b].split())}' names "
                                          f"{unseen[0]}, a constant the generator cannot compute (declare it "
                                          f"in the sources it reads as an integer constant)")
                if ms is None or ms < 0:
                    continue
                kind = "connect" if name in CONNECT_SENDERS else "exchange"
                alone = unqualified(given)
                if alone in constants:
                    where, text, _ = declared(alone, path)
                    found[(where, text)] = (kind, ms)
                else:
                    # A call up to its argument, a row to its end.
                    found[(path, " ".join(code[at:b + 1 if whole else b].split()))] = (kind, ms)
    return found


def render_timeout_page(page_text, rows_path, sources):
    """The page with its time-out table written anew from the rows file and
    the sources, longest first (the motor waits last); a row whose
    declaration is not in its file, or a time-out of the sources that no row
    names, stops the generator."""
    found = timeout_declarations(sources)
    rows, named = [], set()
    for number, line in enumerate(rows_path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{rows_path}:{number}"
        m = re.fullmatch(r"([^:|]+): ([^|]+?) \| ([^|]+?) \| ([^|]+?) \| ([^|]+?)", line.strip())
        if not m:
            raise HeaderError(f"{where}: not 'path: declaration | exchange | functions | families'")
        path, text, exchange, functions, families = m.groups()
        key = (path, text)
        if key not in found:
            raise HeaderError(f"{where}: '{text}' is no time-out of {path} (not found there, or not in a form "
                              f"the generator reads)")
        if key in named:
            raise HeaderError(f"{where}: '{text}' of {path} is named twice")
        named.add(key)
        kind, ms = found[key]
        rows.append((kind, exchange, ms, functions, families, path))
    missing = sorted(set(found) - named)
    if missing:
        raise HeaderError(f"{rows_path}: no row for the time-out '{missing[0][1]}' of {missing[0][0]}"
                          f"{f' (and {len(missing) - 1} more)' if len(missing) > 1 else ''}: add its line")

    def seconds(ms):
        return f"{ms / 1000:g} s"

    # A connect whose peer stops answering at one of its exchanges pays
    # that one and each later one (the rows' order is the connect's) twice
    # over, with the link's reopening after each time-out, about 1.025 s
    # over TCP (measured: 2.85 s from INIG_0's 0.4 s, 5.3 s from LANG_8's
    # 0.2 s).
    connect_rows = [r for r in rows if r[0] == "connect"]
    connect_cost = {id(r): sum(2 * later[2] + 2050 for later in connect_rows[i:]) for i, r in enumerate(connect_rows)}
    # A disconnect's closing commands share one bound (the link's
    # kClosingMs): a silent instrument costs that, not its time-outs twice.
    link = (sources / "src" / "Communication" / "Communication.h").read_text(encoding="utf-8")
    closing = re.search(r"\bkClosingMs = (\d+);", link)
    if not closing:
        raise HeaderError("src/Communication/Communication.h: no 'kClosingMs = <ms>;', the closing commands' bound")
    closing_ms = int(closing.group(1))

    out = [TIMEOUT_BEGIN, "",
           "| exchange | time-out | a silent instrument: TCP, serial | sent by | families | written in |",
           "|---|---|---|---|---|---|"]
    for row in sorted(rows, key=lambda r: (r[0] == "wait", -r[2])):
        kind, exchange, ms, functions, families, path = row
        if kind == "wait":
            limit, cost = f"{seconds(ms)} (a wait)", "each read as its exchange"
        elif kind == "connect":
            limit, cost = seconds(ms), f"the connect's, silent from here on: about {seconds(connect_cost[id(row)])}"
        elif "VeltoSDK_Disconnect" in functions:
            limit, cost = seconds(ms), f"within the disconnect's closing bound: about {seconds(min(ms, closing_ms))}"
        else:
            limit, cost = seconds(ms), f"about {seconds(2 * ms + 2000)}, {seconds(2 * ms)}"
        out.append(f"| {exchange} | {limit} | {cost} | {functions} | {families} | `{path}` |")
    out += ["", TIMEOUT_END]
    return splice(page_text, TIMEOUT_BEGIN, TIMEOUT_END, "\n".join(out), "the time-out page")


def splice(page_text, begin, end, block, what):
    """The page with what lies between its marks, the marks included,
    replaced by the block (which holds them); a page without both marks,
    once each and in order, stops the generator."""
    if page_text.count(begin) != 1 or page_text.count(end) != 1 or page_text.index(begin) > page_text.index(end):
        raise HeaderError(f"{what} lacks its marks, '{begin}' and then '{end}'")
    start, stop = page_text.index(begin), page_text.index(end) + len(end)
    return page_text[:start] + block + page_text[stop:]


def render_refusal_page(page_text, tables, path):
    """The page with its list of the causes of a refused connect written
    anew from the header's table: every cause but "none", each with its C
    name and value and what to do, in the table's order."""
    def marked(words):
        # The placeholders the clients fill in (<name>, <line>), and the
        # names that carry them, as code: Markdown would take them for tags.
        return re.sub(r"\w*<\w+>\w*", lambda m: f"`{m.group(0)}`", words)
    rows = [f"- {marked(cause)} (`{name}`, {value}): {marked(advice)}."
            for value, name, cause, advice in tables.refusals if name != "VELTO_CONNECT_REFUSAL_NONE"]
    block = "\n".join([REFUSAL_BEGIN, *rows, REFUSAL_END])
    return splice(page_text, REFUSAL_BEGIN, REFUSAL_END, block, str(path))


def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Writes python/veltosdk/capi.py (the ctypes declarations), python/veltosdk/tables.py, "
                    "include/velto/tables.hpp and include/velto/codes.hpp (what the clients share), "
                    "src/Instrument/DeviceProducts.h, and the tests' function lists and offered-by table "
                    "from include/VeltoSDK.h.")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit 1 when an output file differs from a fresh generation")
    ap.add_argument("--header", type=pathlib.Path, default=HEADER, help="the header (default: %(default)s)")
    ap.add_argument("--output", type=pathlib.Path, default=OUTPUT, help="the module (default: %(default)s)")
    # The outputs beside the module: written for the default header only,
    # unless an option names a place.
    beside = (("--py-tables", PY_TABLES, "the Python tables"), ("--cpp-tables", CPP_TABLES, "the C++ tables"),
              ("--cpp-codes", CPP_CODES, "the C++ enums"), ("--products", PRODUCTS, "the library's product names"),
              ("--offline-built-on", OFFLINE_BUILT_ON, "the simulator's products built on another's classes"),
              ("--exported-list", EXPORTED_LIST, "the tests' list of every function"),
              ("--instrument-list", INSTRUMENT_LIST, "the tests' list of the instrument functions"),
              ("--offered-list", OFFERED_LIST, "the tests' table of the models that offer each function"),
              ("--offered-functions", OFFERED_FUNCTIONS, "the library's table of the models that offer each function"),
              ("--offered-table", OFFERED_TABLE, "the table of the models that offer each function that some "
                                                 "model refuses, which writes the header's Offered by sentences"),
              ("--timeout-rows", TIMEOUT_ROWS, "where each time-out is written and what sends it"),
              ("--timeout-page", TIMEOUT_PAGE, "the page whose time-out table the rows write"),
              ("--timeout-sources", ROOT, "the tree whose src/ holds the time-outs"))
    for option, default, what in beside:
        ap.add_argument(option, type=pathlib.Path,
                        help=f"{what} (default: {default} for the default header, none for another)")
    ap.add_argument("--refusal-page", type=pathlib.Path, action="append",
                    help="a page whose list of the connect refusals the header writes; may be given more than "
                         "once (default: " + ", ".join(str(p) for p in REFUSAL_PAGES) +
                         " for the default header, none for another)")
    args = ap.parse_args(argv)
    if args.header == HEADER:
        for option, default, _ in beside:
            name = option[2:].replace("-", "_")
            setattr(args, name, getattr(args, name) or default)
        args.refusal_page = args.refusal_page or list(REFUSAL_PAGES)
    try:
        text = args.header.read_text(encoding="utf-8")
        header = Header(text)
        outputs = []
        shared = ((args.py_tables, render_py_tables), (args.cpp_tables, render_cpp_tables),
                  (args.cpp_codes, render_cpp_codes), (args.products, render_products),
                  (args.offline_built_on, render_offline_built_on))
        needs_tables = args.offered_table or args.offered_list or args.refusal_page or \
            any(path for path, _ in shared)
        unnamed = []  # the header's sentences that name a base without its family (base_sentences)
        tables = Tables(header) if needs_tables else None
        table = {}
        rewritten = []  # the model lists the rule writes anew: (line, as written, by the rule)
        rewrote = []  # the Offered by sentences the table writes anew: (line, functions, list)
        dropped = []  # the sentences that restated the offered table: (line, sentence, reasons)
        false_claims = []  # the prose the offered table contradicts (refusal_claims)
        if args.offered_table:
            # The table writes the header's "Offered by" sentences and takes
            # out the prose that restates them; the other outputs come from
            # the header so written.
            table = read_offered_table(args.offered_table, tables, header)
            late = read_late_refusals(args.offered_table, tables, table)
            # The Offered by sentences written, then what only restates them
            # taken out, and only then the lines they changed wrapped: a
            # sentence taken out leaves no line its words were pushed onto.
            ranged = write_open_ranges(text, tables, rewritten)
            written = write_offered_sentences(ranged, table, tables, rewrote, wrap=False)
            written = wrap_changed(ranged, drop_restated_sentences(written, tables, table, late, wrap=False))
            # The prose that names models with a 30, read against the table
            # in the header as it stands (the lines named are its lines; the
            # generator changes none of these sentences): the header's, and
            # the pages' for the default header.
            pages = []
            if args.header == HEADER:
                pages = [(page, page.read_text(encoding="utf-8")) for page in sorted((ROOT / "docs").glob("*.md"))]
            drop_restated_sentences(text, tables, table, late, dropped)
            false_claims = refusal_claims([(args.header, text)] + pages, tables, table, late)
            false_claims += [(args.header, line, query, why) for line, query, why in capability_gaps(text, tables, table)]
            outputs.append((args.header, written))
            header = Header(written)
            tables = Tables(header)
            tables.offered = table
            lists = ModelLists(tables)
            read = {n: r for n, r in offered_by(header, tables).items() if not lists.every(r)}
            for name in sorted(set(read) | set(table)):
                if read.get(name) != table.get(name):
                    raise HeaderError(f"{name}: its Offered by sentence names {read.get(name)}, "
                                      f"the offered table {table.get(name)}")
            unnamed = family_sentences(written, tables)
        elif args.offered_list:
            table = offered_by(header, tables)
        outputs.append((args.output, render(header)))
        if args.exported_list:
            outputs.append((args.exported_list, render_exported_list(header)))
        if args.instrument_list:
            outputs.append((args.instrument_list, render_instrument_list(header)))
        outputs += [(path, render_shared(tables)) for path, render_shared in shared if path]
        if args.offered_list:
            outputs.append((args.offered_list, render_offered_list(header, table)))
        if args.offered_functions and args.offered_table:
            outputs.append((args.offered_functions, render_offered_functions(tables, table, args.offered_table)))
        for page in args.refusal_page or ():
            outputs.append((page, render_refusal_page(page.read_text(encoding="utf-8"), tables, page)))
        if args.timeout_rows and args.timeout_page and args.timeout_sources:
            outputs.append((args.timeout_page, render_timeout_page(args.timeout_page.read_text(encoding="utf-8"),
                                                                   args.timeout_rows, args.timeout_sources)))
    except HeaderError as e:
        sys.exit(f"gen_capi: {args.header}: {e}")
    stale = 0
    # A family built on another's model takes its base's prose wherever its
    # product comment does not say otherwise: each sentence of the base that
    # the comment touches (what the family refuses, a default it changes) is
    # named, for the change that adds the family to make true (name the
    # family beside its base, say what it does instead, or leave the base
    # alone there: "Wexo (not Xorvo)"); --check fails on them.
    # The files are written even so (the build and the tests then show what
    # the family does), but the run fails until no sentence awaits its mend.
    for line, family, base, sentence, why in unnamed:
        product = base.rpartition("_")[0] or base
        print(f"gen_capi: {args.header}:{line}: {family} (built on {base}) takes this sentence from its base, but "
              f"{why}: {sentence}\n  mend: name {family} in this sentence beside {product} "
              f"(\"{product} and {family}\"), say what {family} does instead, or leave it out "
              f"(\"{product} (not {family})\")", file=sys.stderr)
    if unnamed:
        stale = 1
    # Prose the table makes false (a clause moved, a row changed), or that
    # names models with a 30 in a form the generator does not read: each
    # sentence named; the run fails, and writes nothing, so that the header
    # never holds a sentence that the one written beside it contradicts.
    for path, line, sentence, why in false_claims:
        print(f"gen_capi: {path}:{line}: {why}: {sentence}", file=sys.stderr)
    if false_claims:
        if not args.check:
            print("gen_capi: nothing written: mend the sentences named, then run it again", file=sys.stderr)
            return 1
        stale = 1
    for path, generated in outputs:
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == generated:
            continue
        if args.check:
            print(f"gen_capi: {path} is stale: run python3 tools/gen_capi.py", file=sys.stderr)
            if path == args.header:
                for line, old, new in rewritten:
                    print(f"gen_capi: {path}:{line}: '{old}' ends at the newest version: the rule writes '{new}'",
                          file=sys.stderr)
                for line, functions, words in rewrote:
                    print(f"gen_capi: {path}:{line}: the Offered by sentence of {functions}: the offered table "
                          f"writes '{words}'", file=sys.stderr)
                for line, words, reasons in dropped:
                    if reasons:
                        print(f"gen_capi: {path}:{line}: '{words}' contradicts the offered table ({'; '.join(reasons)})"
                              f": the generator takes it out, the Offered by sentence says it", file=sys.stderr)
                    else:
                        print(f"gen_capi: {path}:{line}: '{words}' restates the offered table: the Offered by "
                              f"sentence says it", file=sys.stderr)
            stale = 1
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(generated, encoding="utf-8", newline="\n")
    if unnamed and not args.check:
        waiting = "1 sentence named above awaits its" if len(unnamed) == 1 else \
            f"{len(unnamed)} sentences named above await their"
        print(f"gen_capi: the files are written, but {waiting} mend: mend, then run it again", file=sys.stderr)
    return stale


if __name__ == "__main__":
    sys.exit(main())
