#!/usr/bin/env python3
"""Writes python/veltosdk/capi.py, the ctypes declarations of include/VeltoSDK.h.

Every VeltoSDK_ function becomes a ctypes function of the loaded library with
its argtypes and restype, and its reference comment (the /** ... */ comment
above its declaration, or above the declarations just before it that share
it) as its docstring; every record becomes a ctypes.Structure with the C
field names and packing; every enum value and numeric #define becomes a
module constant under its C name.  The output depends on the header alone
(no date, no path), so a run on an unchanged header rewrites the same bytes.

    python3 tools/gen_capi.py            writes python/veltosdk/capi.py
    python3 tools/gen_capi.py --check    exits 1 when that file is not what
                                         the header gives (the tests run this)

The parser knows the forms the header uses (typedef'd enums and structs,
#pragma pack, one-line and multi-line declarations); anything else it cannot
place (a type it has no ctypes type for, an array size it cannot evaluate, a
function without its comment) stops it with the line, rather than writing a
module that is silently wrong.
"""
import argparse
import ast
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "include" / "VeltoSDK.h"
OUTPUT = ROOT / "python" / "veltosdk" / "capi.py"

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


def function_docs(text):
    """The reference comment of each exported function, by the rule of
    tools/check_header_docs.sh: the /** ... */ comment right above the
    declaration, or above up to two declarations before it (with no other
    line between) when the comment names it too."""
    docs = {}  # name -> (comment, the first function it serves)
    doc, served, leader = None, 0, None
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        ln = lines[i]
        if re.match(r"\s*/\*\*([^*/]|$)", ln):
            start = i
            while "*/" not in lines[i][lines[i].index("/**") + 3 if i == start else 0:]:
                i += 1
                if i == len(lines):
                    raise HeaderError(f"line {start + 1}: comment without its end")
            doc, served = "\n".join(lines[start:i + 1]), 0
        elif re.match(r"VELTOSDK_API\s", ln):
            start = i
            decl = ln
            while ";" not in lines[i]:
                i += 1
                decl += " " + lines[i]
            name = re.sub(r".*[^A-Za-z0-9_]", "", decl.split("(")[0])
            if doc is not None and served < 3 and (served == 0 or name in doc):
                if served == 0:
                    leader = name
                served += 1
                docs[name] = (comment_text(doc.strip()), leader)
            else:
                raise HeaderError(f"line {start + 1}: {name} has no reference comment")
        else:
            doc, served = None, 0
        i += 1
    return docs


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

    def on_enum(self, m, pos, packs):
        tag, body, alias = m.group(2), m.group(3), m.group(4)
        names = []
        nxt = 0
        for entry in body.split(","):
            entry = entry.strip()
            if not entry:
                continue
            em = re.fullmatch(r"(\w+)\s*(?:=\s*(.+))?", entry, re.S)
            if not em:
                self.fail(pos, f"enum entry {entry!r} not understood")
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


def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Writes python/veltosdk/capi.py (the ctypes declarations) from include/VeltoSDK.h.")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit 1 when the output file differs from a fresh generation")
    ap.add_argument("--header", type=pathlib.Path, default=HEADER, help="the header (default: %(default)s)")
    ap.add_argument("--output", type=pathlib.Path, default=OUTPUT, help="the module (default: %(default)s)")
    args = ap.parse_args(argv)
    try:
        generated = render(Header(args.header.read_text(encoding="utf-8")))
    except HeaderError as e:
        sys.exit(f"gen_capi: {args.header}: {e}")
    current = args.output.read_text(encoding="utf-8") if args.output.exists() else None
    if args.check:
        if current != generated:
            print(f"gen_capi: {args.output} is stale: run python3 tools/gen_capi.py", file=sys.stderr)
            return 1
        return 0
    if current != generated:
        args.output.parent.mkdir(parents=True, exist_ok=True)
        args.output.write_text(generated, encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
