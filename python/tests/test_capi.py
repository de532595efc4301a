"""veltosdk.capi against the header and the C compiler: the committed module
is what the generator makes of the header, every function is bound with the
header's signature and comment, and every record, field offset and constant
is what the compiler gives."""
import ctypes
import os
import re
import shutil
import subprocess
import sys
import textwrap
import types

import pytest

from conftest import ROOT
from veltosdk import capi, tables

HEADER = ROOT / "include" / "VeltoSDK.h"
GENERATOR = ROOT / "tools" / "gen_capi.py"


def run_generator(*args, cwd=None):
    return subprocess.run([sys.executable, str(GENERATOR), *args], capture_output=True, text=True, cwd=cwd)


def test_the_committed_module_is_a_fresh_generation():
    result = run_generator("--check")
    assert result.returncode == 0, result.stderr


def test_every_declared_function_is_bound_with_its_signature_and_comment():
    text = HEADER.read_text()
    # The declarations, read here independently of the generator.
    declared = {m.group(1): " ".join(m.group(2).split())
                for m in re.finditer(r"^VELTOSDK_API\s+int\s+(VeltoSDK_\w+)\s*\(([^;]*)\)\s*;", text, re.M)}
    assert len(declared) >= 414
    assert list(capi.FUNCTIONS) == list(declared)
    for name, params in declared.items():
        f = getattr(capi, name)
        assert f.restype is ctypes.c_int, name
        assert len(f.argtypes) == len(params.split(",")), name
        prototype, _, comment = f.__doc__.partition("\n\n")
        assert prototype == f"int {name}({params})", name
        assert comment.strip() and comment == f.reference_comment, name
        # A function of a CDLL: ctypes releases the GIL for the call.
        assert not f._flags_ & ctypes._FUNCFLAG_PYTHONAPI, name
    # A comment of its own, and one shared by a Set/Get pair.
    assert capi.VeltoSDK_Connect.__doc__.split("\n\n", 1)[1].startswith("VeltoSDK_Connect opens a connection")
    assert capi.VeltoSDK_GetTriggerMode.__doc__.split("\n\n", 1)[1] == \
        capi.VeltoSDK_SetTriggerMode.__doc__.split("\n\n", 1)[1]
    assert "@arg outTrigger  receives the trigger mode" in capi.VeltoSDK_GetTriggerMode.__doc__


# The C type of each ctypes type the module uses.
C_SCALARS = {
    ctypes.c_int: "int", ctypes.c_uint: "unsigned int", ctypes.c_uint8: "uint8_t", ctypes.c_char: "char",
    ctypes.c_float: "float", ctypes.c_double: "double", ctypes.c_char_p: "const char*",
    ctypes.c_void_p: "void*",
}


def c_type(t):
    if t in C_SCALARS:
        return C_SCALARS[t]
    if isinstance(t, type) and issubclass(t, ctypes.Structure):
        return t.__name__
    if isinstance(t, type) and issubclass(t, ctypes._Pointer):
        return c_type(t._type_) + "*"
    raise AssertionError(f"no C type for {t}")


def signature_program():
    """C source that compiles without a warning only when every function
    takes the argument types capi gives it (pointer and scalar conversions
    warn) and returns an int."""
    lines = ['#include "VeltoSDK.h"', ""]
    variables = {}
    checks = []
    for name in capi.FUNCTIONS:
        args = []
        for t in getattr(capi, name).argtypes:
            ct = c_type(t)
            args.append(variables.setdefault(ct, "v_" + re.sub(r"\W", "_", ct.replace("*", "_p"))))
        call = f"{name}({', '.join(args)})"
        checks += [f"int check_{name}(void);",
                   f"int check_{name}(void) {{ return {call}; }}",
                   f'_Static_assert(_Generic({call}, int: 1, default: 0), "{name} returns an int");']
    return "\n".join(lines + [f"extern {ct} {var};" for ct, var in variables.items()] + checks + [""])


def layout_program():
    """A C program that prints the size and field offsets of every record and
    the value of every constant."""
    lines = ["#include <stddef.h>", "#include <stdio.h>", '#include "VeltoSDK.h"', ""]
    lines += ["int main(void)", "{"]
    for record in capi.RECORDS:
        lines.append(f'    printf("size {record} %zu\\n", sizeof({record}));')
        for field, _ in getattr(capi, record)._fields_:
            lines.append(f'    printf("offset {record} {field} %zu\\n", offsetof({record}, {field}));')
    for const in capi.CONSTANTS:
        value = getattr(capi, const)
        if isinstance(value, int):
            lines.append(f'    printf("const {const} %lld\\n", (long long)({const}));')
        elif isinstance(value, float):
            lines.append(f'    printf("const {const} %.17g\\n", (double)({const}));')
    lines += ["    return 0;", "}", ""]
    return "\n".join(lines)


def expected_output():
    lines = []
    for record in capi.RECORDS:
        cls = getattr(capi, record)
        lines.append(f"size {record} {ctypes.sizeof(cls)}")
        lines += [f"offset {record} {field} {getattr(cls, field).offset}" for field, _ in cls._fields_]
    for const in capi.CONSTANTS:
        value = getattr(capi, const)
        if isinstance(value, (int, float)):
            lines.append(f"const {const} {value:.17g}" if isinstance(value, float) else f"const {const} {value}")
    return lines


def compiler():
    cc = os.environ.get("CC") or shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    assert cc, "the layout test needs a C compiler (cc, gcc or clang, or CC)"
    return cc


STRICT = ["-std=c11", "-Wall", "-Wextra", "-Werror", "-Wconversion", "-Wsign-conversion"]


def check_signatures(tmp_path):
    source = tmp_path / "signatures.c"
    source.write_text(signature_program())
    return subprocess.run([compiler(), *STRICT, "-I", str(ROOT / "include"), "-fsyntax-only", str(source)],
                          capture_output=True, text=True)


def test_records_and_constants_match_the_c_compiler(tmp_path):
    source = tmp_path / "layout.c"
    source.write_text(layout_program())
    program = tmp_path / "layout"
    build = subprocess.run([compiler(), *STRICT, "-I", str(ROOT / "include"), str(source), "-o", str(program)],
                           capture_output=True, text=True)
    assert build.returncode == 0, build.stderr
    printed = subprocess.run([str(program)], capture_output=True, text=True, check=True).stdout.splitlines()
    assert printed == expected_output()
    assert len(capi.RECORDS) >= 51
    assert ctypes.sizeof(capi.VeltoFinderImage) == 1228808  # the record the images come in


def test_every_function_takes_the_argument_types_of_the_c_compiler(tmp_path):
    result = check_signatures(tmp_path)
    assert result.returncode == 0, result.stderr


@pytest.mark.parametrize("function, argtypes", [
    ("VeltoSDK_GetWarning", [ctypes.c_int, ctypes.POINTER(ctypes.c_double)]),  # pointer type
    ("VeltoSDK_SetAutoTarget", [ctypes.c_int, ctypes.c_int, ctypes.c_double]),  # float as double
    ("VeltoSDK_SetOfflineOutputMode", [ctypes.c_int, ctypes.c_int, ctypes.c_uint]),  # signedness
    ("VeltoSDK_GetCameraId", [ctypes.c_int, ctypes.c_char_p]),  # an out buffer as const
    ("VeltoSDK_Disconnect", []),  # the count
], ids=["pointer", "float", "signedness", "const", "count"])
def test_a_wrong_binding_fails_the_compiler_check(tmp_path, monkeypatch, function, argtypes):
    monkeypatch.setattr(getattr(capi, function), "argtypes", argtypes)
    result = check_signatures(tmp_path)
    assert result.returncode != 0 and f"check_{function}" in result.stderr


HEADER_FORMS = r"""
#define VELTOSDK_API
#define LIMIT (0x10 + 2)
#define NEGATIVE -3
#define SCALE 2.5e-1f
#define VELTO_MASK (0x0Fu << 4 | \
                    'A')  /* on two lines */
enum Plain { PLAIN_A = LIMIT, PLAIN_B, PLAIN_C = 1 << 4 };
typedef int32_t Alias;
#pragma pack(push, 4)
/* A packed record. */
typedef struct Packed {
    int32_t a;
    double b;
    char name[LIMIT];
} Packed;
#pragma pack(pop)
/** Set_ stores it; Get_ reads it. VeltoSDK_GetThing */
VELTOSDK_API int VeltoSDK_SetThing(
    Alias inValue, const Packed* inRecord, const char* inText);
VELTOSDK_API int VeltoSDK_GetThing(int32_t inNo, Packed* outRecord, char* outText, float f);
"""


def test_the_generator_reads_the_forms_of_the_header(tmp_path):
    header = tmp_path / "forms.h"
    header.write_text(HEADER_FORMS)
    out = tmp_path / "forms.py"
    result = run_generator("--header", str(header), "--output", str(out))
    assert result.returncode == 0, result.stderr
    text = out.read_text()
    for line in ["LIMIT = 18", "NEGATIVE = -3", "SCALE = 0.25", "VELTO_MASK = 241", "PLAIN_A = 18", "PLAIN_B = 19", "PLAIN_C = 16",
                 "Alias = ctypes.c_int32", "    _pack_ = 4", "        ('name', ctypes.c_char * 18),",
                 "    [Alias, ctypes.POINTER(Packed), ctypes.c_char_p],",
                 "    [ctypes.c_int32, ctypes.POINTER(Packed), ctypes.POINTER(ctypes.c_char), ctypes.c_float],",
                 '    """A packed record."""']:
        assert line in text.splitlines(), line
    # The shared comment is written once; the second declaration names the first.
    assert text.count("Set_ stores it; Get_ reads it.") == 1 and "    VeltoSDK_SetThing)" in text.splitlines()
    # The same header gives the same bytes.
    assert run_generator("--header", str(header), "--output", str(out), "--check").returncode == 0


@pytest.mark.parametrize("change, message", [
    ("VELTOSDK_API int VeltoSDK_GetThing(", "VeltoSDK_Other has no reference comment"),
    ("    double b;", "no ctypes type for 'long double'"),
    ("    char name[LIMIT];", "array size 'UNKNOWN' of Packed.name not understood"),
    ("#pragma pack(pop)", "#pragma pack(push) without its pop"),
    ("#define NEGATIVE -3", "#define VELTO_SIZE sizeof(Packed): not a constant expression"),
], ids=["no comment", "unknown type", "unknown size", "pack without pop", "no constant"])
def test_the_generator_stops_at_what_it_cannot_place(tmp_path, change, message):
    replacement = {
        "VELTOSDK_API int VeltoSDK_GetThing(": "\nVELTOSDK_API int VeltoSDK_Other(int a);\nVELTOSDK_API int VeltoSDK_GetThing(",
        "    double b;": "    long double b;",
        "    char name[LIMIT];": "    char name[UNKNOWN];",
        "#pragma pack(pop)": "",
        "#define NEGATIVE -3": "#define VELTO_SIZE sizeof(Packed)",
    }[change]
    header = tmp_path / "forms.h"
    header.write_text(HEADER_FORMS.replace(change, replacement, 1))
    out = tmp_path / "forms.py"
    result = run_generator("--header", str(header), "--output", str(out))
    assert result.returncode != 0 and message in result.stderr
    assert not out.exists()


def test_the_shared_tables_are_fresh_and_their_staleness_is_found(tmp_path):
    """The Python and C++ tables come from the header, and --check finds
    either stale."""
    header = ROOT / "include" / "VeltoSDK.h"
    fresh = {"--py-tables": tmp_path / "tables.py", "--cpp-tables": tmp_path / "tables.hpp"}
    args = ["--header", str(header), "--output", str(tmp_path / "capi.py")]
    for option, path in fresh.items():
        args += [option, str(path)]
    assert run_generator(*args).returncode == 0
    assert fresh["--py-tables"].read_text() == (ROOT / "python" / "veltosdk" / "tables.py").read_text()
    assert fresh["--cpp-tables"].read_text() == (ROOT / "include" / "velto" / "tables.hpp").read_text()
    fresh["--cpp-tables"].write_text(fresh["--cpp-tables"].read_text().replace('"dE00"', '"dE2000"'))
    result = run_generator(*args, "--check")
    assert result.returncode == 1 and "tables.hpp is stale" in result.stderr


# Every file the generator writes from the header: its option and its place.
GENERATED = {
    "--output": ROOT / "python" / "veltosdk" / "capi.py",
    "--py-tables": ROOT / "python" / "veltosdk" / "tables.py",
    "--cpp-tables": ROOT / "include" / "velto" / "tables.hpp",
    "--cpp-codes": ROOT / "include" / "velto" / "codes.hpp",
    "--products": ROOT / "src" / "Instrument" / "DeviceProducts.h",
    "--exported-list": ROOT / "tests" / "interface" / "exported_functions.inc",
    "--instrument-list": ROOT / "tests" / "interface" / "instrument_functions.inc",
    "--offered-list": ROOT / "tests" / "support" / "offered_functions.inc",
}


@pytest.mark.parametrize("option", sorted(GENERATED))
def test_check_finds_every_generated_file_stale(tmp_path, option):
    """Each generated file is what the header gives, and --check finds it
    stale after one changed character."""
    outputs = {o: tmp_path / path.name for o, path in GENERATED.items()}
    args = ["--header", str(HEADER)] + [a for o, path in outputs.items() for a in (o, str(path))]
    assert run_generator(*args).returncode == 0
    assert outputs[option].read_text() == GENERATED[option].read_text()
    assert run_generator(*args, "--check").returncode == 0
    outputs[option].write_text(outputs[option].read_text().replace("a", "b", 1))
    result = run_generator(*args, "--check")
    assert result.returncode == 1 and f"{outputs[option]} is stale" in result.stderr


# The C++ enums of the header's codes (the generated velto/codes.hpp).
HEADER_ENUMS = "|".join(re.findall(r"^// The values of \w+\.\nenum class (\w+)",
                                   (ROOT / "include" / "velto" / "codes.hpp").read_text(), re.M))
# What a client writes by hand when it repeats the header: a ctypes
# prototype, a C declaration, a row naming a code.
HAND_COPIES = {
    "py": [r"\.(?:argtypes|restype)\s*=", r"_lib\s*\[", r"CFUNCTYPE",
           r"capi\.VELTO_\w+\s*:\s*\(?[\"']"],
    "cpp": [r"^\s*(?:extern\s+\"C\"\s*)?(?:VELTOSDK_API\s+)?(?:int|void|double)\s+VeltoSDK_\w+\s*\(",
            r"\{\s*(?:velto::)?(?:" + HEADER_ENUMS + r")::\w+\s*,\s*\"", r"\{\s*VELTO_\w+\s*,\s*\""],
}
# The loader checks the library's version before capi can bind anything.
BOOTSTRAP = {ROOT / "python" / "veltosdk" / "_loader.py"}


def hand_copies(kind, text):
    return [m.group(0) for pattern in HAND_COPIES[kind] for m in re.finditer(pattern, text, re.M)]


def test_no_client_declares_a_prototype_or_a_name_row_by_hand():
    """The clients take the C prototypes and the codes' names from the
    generated files alone; the scan itself finds each form it looks for."""
    assert hand_copies("py", "_f = capi._lib['VeltoSDK_X']\n_f.argtypes = [ctypes.c_int]\n") == \
        [".argtypes =", "_lib["]
    assert len(hand_copies("cpp", 'int VeltoSDK_X(int a);\n{Mode::color, "colour"},\n'
                                  '{VELTO_MODE_COLOR, "colour"}\n')) == 3
    generated = set(GENERATED.values()) | BOOTSTRAP
    assert "Mode" in HEADER_ENUMS.split("|") and "Calibration" not in HEADER_ENUMS.split("|")
    clients = {"py": sorted((ROOT / "python" / "veltosdk").glob("*.py")),
               "cpp": sorted((ROOT / "include" / "velto").rglob("*.hpp")) + sorted((ROOT / "apps").rglob("*.[ch]*"))}
    found = {str(f.relative_to(ROOT)): hand_copies(kind, f.read_text(encoding="utf-8"))
             for kind, files in clients.items() for f in files if f not in generated}
    assert {f: copies for f, copies in found.items() if copies} == {}


@pytest.mark.parametrize("change, message", [
    ("names: dE94GM;", "VELTO_EQUATION_DE94_GM: 'dE00' is also a name of 3"),
    ("; names: LCh, L*C*h, CIELCh", "VELTO_COLOR_SPACE_LCH lists no names"),
    ("names: dE94GM; terms: 4", "VELTO_EQUATION_DE94_GM gives no terms: 1 or 4"),
    ("calls: VeltoSDK_PerformGlossCalibration;", "calls VeltoSDK_PerformGlossCalibratio, which the header"),
    ("-15 to 15 on Pavor,", "VeltoSDK_SetFinderCenterPosition inPosX: a range on Pavor 2+: a range is a product's"),
    ("-15 to 15 on Pavor, ", "inPosX: 'a range on Zorbo, -100 to 100 on Brask...' names no product"),
    ("-15 to 15 on Pavor, -100", "inPosX: Brask has two ranges"),
    ("-15 to 15 on Pavor, -100 to", "inPosX: '-15 up to 15 on Pavor, -100 to 100 on Br' is not '<low> to <high>"),
], ids=["shared spelling", "no names", "no terms", "unknown call", "range on a version", "range on no product",
        "two ranges", "range of another form"])
def test_the_tables_stop_at_a_comment_they_cannot_read(tmp_path, change, message):
    replacement = {
        "names: dE94GM;": "names: dE94GM, dE00;",
        "; names: LCh, L*C*h, CIELCh": "",
        "names: dE94GM; terms: 4": "names: dE94GM",
        "calls: VeltoSDK_PerformGlossCalibration;": "calls: VeltoSDK_PerformGlossCalibratio;",
        "-15 to 15 on Pavor,": "-15 to 15 on Pavor 2+,",
        "-15 to 15 on Pavor, ": "-15 to 15 on Zorbo, ",
        "-15 to 15 on Pavor, -100": "-15 to 15 on Brask, -100",
        "-15 to 15 on Pavor, -100 to": "-15 up to 15 on Pavor, -100 to",
    }[change]
    text = (ROOT / "include" / "VeltoSDK.h").read_text()
    assert change in text
    header = tmp_path / "VeltoSDK.h"
    header.write_text(text.replace(change, replacement, 1))
    result = run_generator("--header", str(header), "--output", str(tmp_path / "capi.py"),
                           "--py-tables", str(tmp_path / "tables.py"))
    assert result.returncode != 0 and message in result.stderr, result.stderr


# Halvo's newest version, as the header's product table gives it.
HALVO = int(re.search(r"VELTO_SIMULATED_HALVO = (\d+)", HEADER.read_text()).group(1))


@pytest.mark.parametrize("change, replacement, message", [
    ("Offered by the wireless models Halvo 4+,", f"Offered by the wireless models Halvo {HALVO},",
     f"VeltoSDK_SetWLANPort: Offered by ... Halvo {HALVO}: Halvo's newest version is {HALVO}; "
     f"a range up to it is written Halvo {HALVO}+"),
    ("Offered by the wireless models Halvo 4+,", f"Offered by the wireless models Halvo 2-{HALVO},",
     "a range up to it is written Halvo 2+"),
    ("Offered by the wireless models Halvo 4+,", f"Offered by the wireless models Halvo {HALVO + 3}+,",
     f"VeltoSDK_SetWLANPort: Offered by ... Halvo {HALVO + 3}+"),
    ("Offered by the wireless models Halvo 4+,", "Offered by the wireless models Zorbo, Halvo 4+,",
     "VeltoSDK_SetWLANPort: 'Offered by Zorbo, Halvo 4+"),
    ("Offered by the wireless models Halvo 4+,", "Offered by the wireless models Halvo 4+, Zorbo,",
     "names Zorbo, which is no product"),
], ids=["closed at the newest", "range to the newest", "past the newest", "no product first", "no product later"])
def test_the_offered_table_takes_only_open_ranges_of_known_products(tmp_path, change, replacement, message):
    """The "Offered by" sentences become the tests' table of the models that
    offer each function; a range that reaches a product's newest version is
    written open ("Halvo 4+"), so that a new version is among the models, and
    a sentence the generator cannot read stops it."""
    text = HEADER.read_text()
    assert change in text
    header = tmp_path / "VeltoSDK.h"
    header.write_text(text.replace(change, replacement, 1))
    out = tmp_path / "offered.inc"
    result = run_generator("--header", str(header), "--output", str(tmp_path / "capi.py"), "--offered-list", str(out))
    assert result.returncode != 0 and message in result.stderr, result.stderr
    assert not out.exists()
    # The header as it stands gives the committed table.
    assert run_generator("--header", str(HEADER), "--output", str(tmp_path / "capi.py"),
                         "--offered-list", str(out)).returncode == 0
    assert out.read_text() == (ROOT / "tests" / "support" / "offered_functions.inc").read_text()
    assert 'VELTO_OFFERED(SetWLANPort, {"Halvo", 4, 0},' in out.read_text()


OFFERED_TABLE = ROOT / "tools" / "offered_functions.txt"


def generate_with_table(tmp_path, table_text, header_text=None):
    header = tmp_path / "VeltoSDK.h"
    header.write_text(header_text if header_text is not None else HEADER.read_text())
    table = tmp_path / "offered.txt"
    table.write_text(table_text)
    inc = tmp_path / "offered.inc"
    args = ["--header", str(header), "--output", str(tmp_path / "capi.py"), "--offered-table", str(table),
            "--offered-list", str(inc)]
    return run_generator(*args), header, inc, args


def test_the_offered_table_writes_the_sentences_of_the_header(tmp_path):
    """The offered table writes the header's "Offered by" sentences: a row
    that changes rewrites the sentence's list in place, a row for a comment
    without a sentence adds one before its first @ line, and --check finds
    the header stale until the generator has run; the committed table gives
    the committed header."""
    table = OFFERED_TABLE.read_text()
    result, header, inc, args = generate_with_table(tmp_path, table)
    assert result.returncode == 0, result.stderr
    assert header.read_text() == HEADER.read_text()
    assert inc.read_text() == (ROOT / "tests" / "support" / "offered_functions.inc").read_text()
    # Halvo's newest version offers the specular component: one line of the table.
    row = re.search(r"^SetSpecularComponent: (.*)$", table, re.M)
    changed = table.replace(row.group(0), f"SetSpecularComponent: Halvo {HALVO}+, {row.group(1)}")
    changed = changed.replace(re.search(r"^GetSpecularComponent: .*$", table, re.M).group(0),
                              f"GetSpecularComponent: Halvo {HALVO}+, {row.group(1)}")
    (tmp_path / "offered.txt").write_text(changed)
    assert run_generator(*args, "--check").returncode == 1
    assert run_generator(*args).returncode == 0
    text = re.sub(r"\n \* ", " ", header.read_text())
    assert text.count(f"Offered by Halvo {HALVO}+, Nerro, Lodrix") == 1
    assert f'VELTO_OFFERED(SetSpecularComponent, {{"Halvo", {HALVO}, 0}},' in inc.read_text()
    assert run_generator(*args, "--check").returncode == 0
    # A comment without a sentence gets one: the first sentence of the header
    # that stands on a line of its own, whatever models it names.
    alone = re.search(r"^ \* Offered by [^\n]*\.\n", HEADER.read_text(), re.M)
    assert alone, "the header has an Offered by sentence on a line of its own"
    bare = HEADER.read_text().replace(alone.group(0), "", 1)
    assert bare != HEADER.read_text()
    result, header, _, _ = generate_with_table(tmp_path, table, bare)
    assert result.returncode == 0, result.stderr
    assert header.read_text() == HEADER.read_text()


@pytest.mark.parametrize("line, message", [
    ("SetZorbo: Halvo", "SetZorbo is no instrument function of the header"),
    ("SetUv: Halvo 4", "Halvo's newest version is"),
    ("SetUv Halvo", "not 'Name: models'"),
    ("SetUv: Halvo and Zorbo", "names Zorbo, which is no product"),
    ("SetWavelengthCorrection: Rilko", "SetWavelengthCorrection is named twice"),
], ids=["no function", "closed at the newest", "no colon", "no product", "twice"])
def test_the_offered_table_stops_at_a_line_it_cannot_read(tmp_path, line, message):
    if "newest" in message:
        line = f"SetUv: Halvo {HALVO}"
    table = OFFERED_TABLE.read_text()
    table = re.sub(r"^SetUv: .*\n", "", table, flags=re.M) + line + "\n"
    result, header, inc, _ = generate_with_table(tmp_path, table)
    assert result.returncode != 0 and message in result.stderr, result.stderr
    assert not inc.exists() and header.read_text() == HEADER.read_text()



# The newest version of each product with versions, as the header's product
# table gives it.
NEWEST = {m.group(1).capitalize(): int(m.group(2))
          for m in re.finditer(r"VELTO_SIMULATED_([A-Z]+) = (\d+)", HEADER.read_text())}


@pytest.mark.parametrize("written, broken, listed", [
    ("exchange, on Halvo 4+,\n * Nerro 4+, Lodrix 4+", f"exchange, on Halvo\n * 4-{NEWEST['Halvo']},\n * Nerro 4+, Lodrix 4+",
     f"Halvo 4-{NEWEST['Halvo']}"),
    ("(VeltoSpecularComponent; Halvo 3+\n * keep none",
     f"(VeltoSpecularComponent; Halvo 3\n * and {NEWEST['Halvo']} keep none", f"Halvo 3 and {NEWEST['Halvo']}"),
    ("Jekra 2+, Dorvo:\n *                  also 112",
     f"Jekra 2+, Dorvo\n *                  1-{NEWEST['Dorvo']}: also 112", f"Dorvo 1-{NEWEST['Dorvo']}"),
    ("Halvo 3 and later, Nerro 3+.\n *\n", f"Halvo 3 and later, Nerro\n * 3-{NEWEST['Nerro']}.\n *\n",
     f"Nerro 3-{NEWEST['Nerro']}"),
    ("selected items; Halvo 3+\n * keep", f"selected items; Halvo 3-\n * {NEWEST['Halvo']} keep",
     f"Halvo 3-{NEWEST['Halvo']}"),
    ("Jekra 2+, Dorvo:\n *                  also 112",
     f"Jekra 2+, Dorvo 1-\n *                  {NEWEST['Dorvo']}: also 112", f"Dorvo 1-{NEWEST['Dorvo']}"),
], ids=["a range, its line ending after it", "a pair", "a product's every version, a word after it",
        "a range at a paragraph's end", "a range broken after its hyphen",
        "a product's every version broken after its hyphen"])
def test_a_closed_range_to_the_newest_version_is_found_across_a_line_break(tmp_path, written, broken, listed):
    """A model list that a comment's line break splits is read as one: a
    closed range that ends at the newest version fails --check, which names
    it, and the generator writes it by the rule on its first line; the
    committed header holds no such list (its --check passes)."""
    text = HEADER.read_text()
    assert text.count(written) == 1, written
    result, header, _, args = generate_with_table(tmp_path, OFFERED_TABLE.read_text(), text.replace(written, broken))
    assert result.returncode == 0, result.stderr
    assert header.read_text() == text
    header.write_text(text.replace(written, broken))
    check = run_generator(*args, "--check")
    assert check.returncode == 1 and f"{header} is stale" in check.stderr, check.stderr
    line = text.replace(written, broken)[:text.index(written)].count("\n") + 1
    assert f"{header}:{line}: '{listed}' ends at the newest version" in check.stderr, check.stderr
    assert run_generator(*args, "--check").returncode == 1
    assert run_generator(*args).returncode == 0 and header.read_text() == text
    assert run_generator(*args, "--check").returncode == 0


TIMEOUT_ROWS = ROOT / "tools" / "exchange_timeouts.txt"
TIMEOUT_PAGE = ROOT / "docs" / "connecting.md"


def timeout_tree(tmp_path, rows_text=None, edit=None):
    """A copy of the sources the time-out table reads (the link's header and
    src/Instrument), its rows and its page, with `edit` (path, old, new)
    made in a source (a list of them: each made in turn); the generator's
    arguments for it."""
    tree = tmp_path / "tree"
    shutil.copytree(ROOT / "src" / "Instrument", tree / "src" / "Instrument")
    (tree / "src" / "Communication").mkdir(parents=True)
    shutil.copy(ROOT / "src" / "Communication" / "Communication.h", tree / "src" / "Communication")
    for path, old, new in [edit] if isinstance(edit, tuple) else edit or []:
        text = (tree / path).read_text()
        assert text.count(old) == 1, old
        (tree / path).write_text(text.replace(old, new))
    rows, page = tmp_path / "rows.txt", tmp_path / "page.md"
    rows.write_text(rows_text if rows_text is not None else TIMEOUT_ROWS.read_text())
    page.write_text(TIMEOUT_PAGE.read_text())
    header = tmp_path / "VeltoSDK.h"
    header.write_text(HEADER.read_text())
    return page, ["--header", str(header), "--output", str(tmp_path / "capi.py"), "--timeout-rows", str(rows),
                  "--timeout-page", str(page), "--timeout-sources", str(tree)]


def test_the_time_out_table_follows_the_figures_of_the_sources(tmp_path):
    """The page's table is the committed one for the committed sources; a
    figure changed where it is written makes the page stale, and the
    generator writes the new figure and what a silent instrument then costs."""
    page, args = timeout_tree(tmp_path)
    result = run_generator(*args)
    assert result.returncode == 0, result.stderr
    assert page.read_text() == TIMEOUT_PAGE.read_text()
    row = "| MEAS_0 (the start) | 20 s | about 42 s, 40 s |"
    assert row in page.read_text()
    page, args = timeout_tree(tmp_path / "changed", edit=("src/Instrument/Halvo/HalvoDeviceMeasurement.cpp",
                                                          "Perform_MEAS_0(start, 20000)", "Perform_MEAS_0(start, 30000)"))
    rows = (tmp_path / "changed" / "rows.txt")
    rows.write_text(rows.read_text().replace("Perform_MEAS_0(start, 20000", "Perform_MEAS_0(start, 30000"))
    check = run_generator(*args, "--check")
    assert check.returncode == 1 and f"{page} is stale" in check.stderr, check.stderr
    assert run_generator(*args).returncode == 0
    assert "| MEAS_0 (the start) | 30 s | about 62 s, 60 s |" in page.read_text() and row not in page.read_text()
    assert run_generator(*args, "--check").returncode == 0


@pytest.mark.parametrize("edit, rows_edit, message", [
    (("src/Instrument/Halvo/HalvoDeviceMeasurement.cpp", "Perform_MEAS_0(start, 20000)",
      "Perform_MEAS_0(start, 30000)"), None, "'Perform_MEAS_0(start, 20000' is no time-out of"),
    (("src/Instrument/Halvo/HalvoDevice.h", "X(STSG_4, -1)", "X(STSG_4, 15000)"), None,
     "no row for the time-out 'X(STSG_4, 15000)' of src/Instrument/Halvo/HalvoDevice.h"),
    (("src/Instrument/Tavik/TavikDevice.h", "#pragma once", "#pragma once\nconstexpr int kTriggerTimeoutMs = 12000;"),
     None, "no row for the time-out 'constexpr int kTriggerTimeoutMs = 12000'"),
    (None, ("| MCNS_1 | VeltoSDK_SetMeasurementType | Rilko", "| MCNS_1 VeltoSDK_SetMeasurementType | Rilko"),
     "not 'path: declaration | exchange | functions | families'"),
    (None, ("src/Instrument/Ulvex/UlvexDevice.h: X(MCNS_1, 50000)", "src/Instrument/Rilko/RilkoDevice.h: X(MCNS_1, 50000)"),
     "'X(MCNS_1, 50000)' of src/Instrument/Rilko/RilkoDevice.h is named twice"),
    (("src/Instrument/Wexo/WexoDevice.h", "X(MTRG_8, kWexoTimeoutMs)", "X(MTRG_8, kWexoSlowMs)"), None,
     "src/Instrument/Wexo/WexoDevice.h: the time-out of the sender's row 'X(MTRG_8, kWexoSlowMs)' is no figure"),
    (("src/Instrument/Tavik/TavikDevice.h", "#pragma once",
      "#pragma once\nvoid Zorb(Command& c) { PerformCommand(&c, 2 * sensor::kSlowMs); }"), None,
     "src/Instrument/Tavik/TavikDevice.h: the time-out 'PerformCommand(&c, 2 * sensor::kSlowMs' names kSlowMs, "
     "a constant the generator cannot compute"),
], ids=["a figure changed, its row not", "a sender's row without a line", "a named time-out without a line",
        "a line it cannot read", "a declaration named twice", "a sender's row whose time-out cannot be computed",
        "a call naming a constant the generator does not see"])
def test_the_time_out_table_stops_where_a_row_and_the_sources_part(tmp_path, edit, rows_edit, message):
    rows = TIMEOUT_ROWS.read_text()
    if rows_edit:
        assert rows.count(rows_edit[0]) == 1, rows_edit[0]
        rows = rows.replace(*rows_edit)
    page, args = timeout_tree(tmp_path, rows, edit)
    result = run_generator(*args)
    assert result.returncode != 0 and message in result.stderr, result.stderr
    assert page.read_text() == TIMEOUT_PAGE.read_text()


WEXO = "src/Instrument/Wexo/WexoDevice.h"


@pytest.mark.parametrize("code, declaration, figure", [
    ("void Zorb(Command& c) { PerformCommand(&c, 30000); }", "PerformCommand(&c, 30000", "30 s"),
    ("void Zorb(Command& c) { PerformTracedBefore(c,\n                                   30000); }",
     "PerformTracedBefore(c, 30000", "30 s"),
    ("constexpr int kKeyWaitMs = 30000;\nvoid Zorb(Command& c) { SendCommand(c, kKeyWaitMs); }",
     "constexpr int kKeyWaitMs = 30000", "30 s"),
    ("static const int kSlowTimeoutMs = 30000;", "const int kSlowTimeoutMs = 30000", "30 s"),
    ("void Zorb(Command& c) { Perform(c, 3 * CCommunication::kDefaultTimeoutMs); }",
     "Perform(c, 3 * CCommunication::kDefaultTimeoutMs", "30 s"),
    ("#define ZORB_SENDERS(X) X(COMG_7, 30000)", "X(COMG_7, 30000)", "30 s"),
    ("constexpr int kNewTimeoutMs = 12000;", "constexpr int kNewTimeoutMs = 12000", "12 s"),
    ("void Perform_COMG_7(Command& command, int timeoutMs);\nvoid Zorb(Command& c) { Perform_COMG_7(c, 30000); }",
     "Perform_COMG_7(c, 30000", "30 s"),
    ("constexpr int kKeyWaitMs = 2 * 15000;\nvoid Zorb(Command& c) { SendCommand(c, kKeyWaitMs); }",
     "constexpr int kKeyWaitMs = 2 * 15000", "30 s"),
    ("constexpr int kSlowTimeoutMs = 3 * CCommunication::kDefaultTimeoutMs;",
     "constexpr int kSlowTimeoutMs = 3 * CCommunication::kDefaultTimeoutMs", "30 s"),
    ("constexpr int kZorbTimeoutMs{CCommunication::kDefaultTimeoutMs};",
     "constexpr int kZorbTimeoutMs{CCommunication::kDefaultTimeoutMs}", "10 s"),
    ("static constexpr auto kZorbTimeoutMs = 12000;", "constexpr auto kZorbTimeoutMs = 12000", "12 s"),
    ([(WEXO, "X(MTRG_8, kWexoTimeoutMs)", "X(MTRG_8, kWexoSlowMs)"),
      (WEXO, "= 15000;", "= 15000;\ninline constexpr int kWexoSlowMs = 45000;")],
     "constexpr int kWexoSlowMs = 45000", "45 s"),
    ([(WEXO, "X(MTRG_8, kWexoTimeoutMs)", "X(MTRG_8, 3 * kWexoTimeoutMs)")], "X(MTRG_8, 3 * kWexoTimeoutMs)", "45 s"),
    ("#define ZORB_SENDERS(X) X(COMG_7,\n                        2 * CCommunication::kDefaultTimeoutMs + 5000)",
     "X(COMG_7, 2 * CCommunication::kDefaultTimeoutMs + 5000)", "25 s"),
    ("#define ZORB_SENDERS(X, CLASS, PREFIX) X(CLASS, PREFIX, OCNG_4, 30000)",
     "X(CLASS, PREFIX, OCNG_4, 30000)", "30 s"),
], ids=["a call of the link's sender", "a call of a family's sender over two lines",
        "a constant of another name passed", "a static const time-out", "a multiple of the default",
        "a sender's row", "a named time-out", "a family's own sender",
        "a constant of another name as an expression, passed", "a time-out constant as an expression",
        "a time-out constant that names another", "a time-out constant declared auto",
        "a sender's row naming a constant of another name",
        "a sender's row with an expression", "a sender's row with an expression over two lines",
        "a class's sender row"])
def test_the_time_out_table_finds_a_time_out_in_every_form(tmp_path, code, declaration, figure):
    """A time-out written in any of the forms src/Instrument may give it
    (a figure passed as the timeoutMs of a function that takes one or as a
    sender row's time-out, or kept in a constant named like a time-out or
    passed there; each a literal, a named constant or an expression) makes
    --check fail until its row names it; with the row, the table gives its
    figure. A code is added to a Tavik header; a list of edits is made in
    the file they name."""
    edits = [("src/Instrument/Tavik/TavikDevice.h", "#pragma once", "#pragma once\n" + code)] \
        if isinstance(code, str) else code
    path = edits[0][0]
    page, args = timeout_tree(tmp_path, edit=edits)
    result = run_generator(*args, "--check")
    assert result.returncode != 0 and f"no row for the time-out '{declaration}' of {path}" in result.stderr, \
        result.stderr
    rows = tmp_path / "rows.txt"
    rows.write_text(rows.read_text() + f"{path}: {declaration} | ZORB_0 | VeltoSDK_Zorb | Tavik\n")
    result = run_generator(*args)
    assert result.returncode == 0, result.stderr
    assert f"| ZORB_0 | {figure} |" in page.read_text()


def test_the_time_out_table_leaves_out_what_is_no_figure(tmp_path):
    """A time-out handed on from a parameter, the default (-1) and a constant
    that is neither named like a time-out nor passed as one need no row."""
    code = ("constexpr int kRetries = 3;\n"
            "void Zorb(Command& c, int timeoutMs) { PerformCommand(&c, timeoutMs); PerformCommand(&c, -1);"
            " Perform(c, kRetries > 2 ? timeoutMs : -1); }")
    page, args = timeout_tree(tmp_path, edit=("src/Instrument/Tavik/TavikDevice.h", "#pragma once",
                                              "#pragma once\n" + code))
    result = run_generator(*args)
    assert result.returncode == 0, result.stderr
    assert page.read_text() == TIMEOUT_PAGE.read_text()


def test_the_connect_rows_cost_from_where_the_peer_stops(tmp_path):
    """A connect's row gives what a peer that stops answering at that
    exchange costs: that exchange and each later one of the connect, tried
    twice with the link's reopening; a figure changed moves both rows."""
    page, args = timeout_tree(tmp_path)
    assert run_generator(*args).returncode == 0
    assert "| LANG_8 (the protocol type) | 0.2 s | the connect's, silent from here on: about 5.3 s |" in page.read_text()
    assert "| INIG_0 (the product) | 0.4 s | the connect's, silent from here on: about 2.85 s |" in page.read_text()
    old, new = "_PerformCommand(link, &ini0, &warnings, 400", "_PerformCommand(link, &ini0, &warnings, 900"
    page, args = timeout_tree(tmp_path / "changed", TIMEOUT_ROWS.read_text().replace(old, new),
                              ("src/Instrument/VeltoDevice.cpp", old, new))
    assert run_generator(*args).returncode == 0
    assert "| LANG_8 (the protocol type) | 0.2 s | the connect's, silent from here on: about 6.3 s |" in page.read_text()
    assert "| INIG_0 (the product) | 0.9 s | the connect's, silent from here on: about 3.85 s |" in page.read_text()


@pytest.mark.parametrize("before, after", [
    # A grown line passes its last words to the next line of its paragraph.
    (" * " + "w " * 49 + "grown\n * next line.\n */", " * " + "w " * 48 + "w\n * grown next line.\n */"),
    # The next paragraph, an @ line or the comment's end takes nothing: a
    # new line of the paragraph's indentation does.
    (" * " + "w " * 49 + "grown\n *\n * other", " * " + "w " * 48 + "w\n * grown\n *\n * other"),
    (" * @return " + "w " * 45 + "grown\n * @return other",
     " * @return " + "w " * 44 + "w\n *         grown\n * @return other"),
    (" *   - " + "w " * 46 + "grown\n *   - other", " *   - " + "w " * 45 + "w\n *     grown\n *   - other"),
    # A line within the width, and a line that is no comment line, stay.
    (" * short\n * next", " * short\n * next"),
    ("    VELTO_X = 1, /* " + "w " * 45 + "*/", "    VELTO_X = 1, /* " + "w " * 45 + "*/"),
], ids=["into the next line", "before a paragraph", "an @return line", "a list item", "within the width",
        "no comment line"])
def test_a_comment_line_grown_past_the_width_passes_its_words_on(before, after):
    """The generator keeps a comment line it lengthened within the header's
    width, touching no other paragraph."""
    sys.path.insert(0, str(ROOT / "tools"))
    import gen_capi
    assert gen_capi.wrap_from(before.split("\n"), 0) == after.split("\n")


@pytest.mark.parametrize("page", ["cpp.md", "python.md"])
def test_a_pages_list_of_the_connect_refusals_is_the_tables(tmp_path, page):
    """Each page's list of a refused connect's causes is the header's table:
    a list that leaves a cause out, or words one otherwise, is stale under
    --check and written whole again; a page without its marks stops the
    generator."""
    copy = tmp_path / page
    committed = (ROOT / "docs" / page).read_text()
    copy.write_text(committed)
    args = ["--header", str(HEADER), "--output", str(tmp_path / "capi.py"), "--refusal-page", str(copy)]
    assert run_generator(*args).returncode == 0
    assert copy.read_text() == committed
    causes = [line for line in committed.splitlines() if line.startswith("- ") and "VELTO_CONNECT_REFUSAL_" in line]
    every = sorted((getattr(capi, n), n) for n in dir(capi) if n.startswith("VELTO_CONNECT_REFUSAL_"))
    assert [re.search(r"`(VELTO_CONNECT_REFUSAL_\w+)`", c).group(1) for c in causes] == \
        [n for v, n in every if n != "VELTO_CONNECT_REFUSAL_NONE"]
    for edit in ((causes[-1] + "\n", ""), ("connect again", "reconnect")):
        copy.write_text(committed.replace(*edit, 1))
        result = run_generator(*args, "--check")
        assert result.returncode == 1 and f"{copy} is stale" in result.stderr, result.stderr
        assert run_generator(*args).returncode == 0 and copy.read_text() == committed
    copy.write_text(committed.replace("<!-- end of the connect refusals -->", ""))
    result = run_generator(*args)
    assert result.returncode != 0 and f"{copy} lacks its marks" in result.stderr, result.stderr


def _gen_capi():
    sys.path.insert(0, str(GENERATOR.parent))
    import gen_capi
    return gen_capi


# Each form of a mention of a product's versions in prose, and the versions
# it takes in (last 0: every later one too), the product's newest version 3
# (Brask: a product of one model, whose numbers are values).
@pytest.mark.parametrize("sentence, product, newest, versions", [
    ("Wexo 2+ answers 30.", "Wexo", 3, [(2, 0)]),
    ("Wexo 3+ has none.", "Wexo", 3, [(3, 0)]),
    ("only Wexo 1 and 2 keep it.", "Wexo", 3, [(1, 1), (2, 2)]),
    ("Wexo 1, 2 or 3 keep it.", "Wexo", 3, [(1, 1), (2, 2), (3, 0)]),
    ("Wexo 1-2 refuse it.", "Wexo", 3, [(1, 2)]),
    ("Wexo 2-3 keep it.", "Wexo", 3, [(2, 0)]),
    ("Wexo 1 to 2 keep it.", "Wexo", 3, [(1, 2)]),
    ("Wexo 1 to 3 keep it.", "Wexo", 3, [(1, 0)]),
    ("it stays on Wexo 1.", "Wexo", 3, [(1, 1)]),
    ("Wexo 1: 0 to 3.", "Wexo", 3, [(1, 1)]),
    ("the index (Wexo 0 to 11) is read.", "Wexo", 3, [(1, 0)]),
    ("Wexo 15 s at most.", "Wexo", 3, [(1, 0)]),
    ("Wexo 1.5 is no version.", "Wexo", 3, [(1, 0)]),
    ("Wexo keeps it; Wexo 2 too.", "Wexo", 3, [(1, 0), (2, 2)]),
    ("Brask 0 to 3 are its sets.", "Brask", 0, [(1, 0)]),
    ("Brask 1 and 2 are its sets.", "Brask", 0, [(1, 0)]),
], ids=lambda v: v if isinstance(v, str) and " " in v else "")
def test_a_prose_mention_of_a_base_takes_in_the_versions_it_names(sentence, product, newest, versions):
    assert _gen_capi().mentioned_versions(sentence, product, newest) == versions


def test_a_sentence_naming_a_range_is_named_for_a_family_built_on_a_version_in_it():
    """base_sentences over a comment whose sentences name Wexo by every form:
    a family built on Wexo_2 is named for exactly those that take in 2."""
    gen_capi = _gen_capi()
    text = ("/** Wexo 2+ answers 30. Wexo 1 refuses it. Wexo 1 to 3 keep it. Wexo 1 and 2 read it.\n"
            " * Wexo 3+ has none. Wexo 1-2 refuse the pair. Xorvo and Wexo 2+ keep it. */\n")
    tables = types.SimpleNamespace(built_on={"Xorvo": ("Wexo", 2, [])}, products=[("Wexo", 3, None)])
    named = [sentence for _, _, _, sentence in gen_capi.base_sentences(text, tables)]
    assert sorted(named) == sorted(["Wexo 2+ answers 30.", "Wexo 1 to 3 keep it.", "Wexo 1 and 2 read it.",
                                    "Wexo 1-2 refuse the pair."])


# A change of the offered table that makes a sentence of prose false, and
# the line and words --check names it by: a clause moved (Ulvex and Vardix
# then run the busy check before their 30, where the header says "at once"),
# a row that comes to offer what a sentence says is refused, and a "return
# 30" sentence kept beside an Offered by sentence that says otherwise.
@pytest.mark.parametrize("row, replacement, sentence, why", [
    ("SetUv: Nerro, Lodrix, Rilko and Pavor; refused after the busy check by Quibra",
     "SetUv: Nerro, Lodrix, Rilko and Pavor; refused after the busy check by Quibra, Ulvex and Vardix",
     "Vardix refuse VeltoSDK_SetUv", "clause of VeltoSDK_SetUv runs a check before the 30 of Ulvex, Vardix"),
    ("PerformGlossCalibration: Halvo, Nerro and Rilko;", "PerformGlossCalibration: Halvo, Nerro, Rilko and Ulvex;",
     "Vardix refuse VeltoSDK_SetUv", "the offered table says Ulvex offer VeltoSDK_PerformGlossCalibration"),
], ids=["clause moved", "row grown"])
def test_check_names_each_sentence_a_table_change_makes_false(tmp_path, row, replacement, sentence, why):
    table = OFFERED_TABLE.read_text()
    assert row in table
    result, header, _, args = generate_with_table(tmp_path, table.replace(row, replacement, 1))
    check = run_generator(*args, "--check")
    assert result.returncode == 1 and check.returncode == 1
    named = [line for line in check.stderr.splitlines() if why in line]
    assert named, check.stderr
    line = int(re.search(r"VeltoSDK\.h:(\d+):", named[0]).group(1))
    window = " ".join(header.read_text().split("\n")[line - 1:line + 6])
    assert sentence in " ".join(window.replace("*", " ").split())
    # The committed table contradicts no sentence.
    assert run_generator(*generate_with_table(tmp_path, table)[3], "--check").returncode == 0


def test_a_sentence_that_restates_the_offered_table_goes_and_a_false_one_is_named(tmp_path):
    """A model list alone, "<models> return 30." or "All models but P (30)."
    that says what the Offered by sentence says is taken out by the
    generator (--check names it until then); one that names another model
    stays and --check names it as false."""
    text = HEADER.read_text()

    def own_sentence(name):
        """Where the comment of a function has its own "Offered by" sentence
        (never the next comment's), shared by the comment's functions, whose
        row takes whole products; None where it has none (a family that
        refuses a setter alone splits its comment's sentence in two), and the
        comment's first function."""
        comment = text.rindex("/**", 0, re.search(rf"VELTOSDK_API \w+ VeltoSDK_{name}\(", text).start())
        end = text.index("*/", comment)
        own = re.compile(r"^ \* Offered by ", re.M).search(text, comment, end)
        first = re.search(r"VELTOSDK_API \w+ (VeltoSDK_\w+)\(", text[end:]).group(1)
        whole = all((a, b) == (1, 0) for _, a, b in tables.OFFERED[name])
        return (own.start(), first) if own and whole else None
    # The comment of SetUv and GetUv, or the first of the table's whose
    # functions share their row.
    name = next(n for n in ["SetUv", *tables.OFFERED] if own_sentence(n))
    at, first = own_sentence(name)
    # The offered table's models of the function and the others (a family
    # added to the table is in one of the two).
    offering = [product for product, _, _ in tables.OFFERED[name]]
    refusing = [product for product, _, served in tables.SIMULATED_PRODUCTS
                if not served and product not in offering]

    def listed(products):
        return ", ".join(products[:-1]) + " and " + products[-1]

    restating = "".join(textwrap.fill(sentence, 100, initial_indent=" * ", subsequent_indent=" * ") + "\n"
                        for sentence in (listed(offering) + ".", listed(refusing) + " return 30."))
    result, header, _, args = generate_with_table(tmp_path, OFFERED_TABLE.read_text(),
                                                  text[:at] + restating + text[at:])
    check = run_generator(*args, "--check")
    assert result.returncode == 0, result.stderr
    assert header.read_text() == text
    assert run_generator(*args, "--check").returncode == 0
    # Written again, then checked before the generator runs: both named.
    header.write_text(text[:at] + restating + text[at:])
    check = run_generator(*args, "--check")
    assert check.returncode == 1 and check.stderr.count("restates the offered table") == 2, check.stderr
    # A "return 30" that names a model the row offers: kept, and named.
    false = f"{offering[0]} and {refusing[0]} return 30."
    result, header, _, args = generate_with_table(tmp_path, OFFERED_TABLE.read_text(),
                                                  text[:at] + f" * {false}\n" + text[at:])
    assert false in header.read_text()
    check = run_generator(*args, "--check")
    assert check.returncode == 1 and f"the offered table says {offering[0]} offer {first}" in check.stderr, check.stderr


@pytest.mark.parametrize("page, false", [
    ("Ulvex and Vardix refuse `VeltoSDK_SetUv` with 30 at once.\n", False),
    ("Rilko refuses `VeltoSDK_SetUv` with 30.\n", True),
    ("Some text.\n\n- Halvo and Wexo refuse `VeltoSDK_SetMeasurementAngle` with 30.\n", True),
    ("```\nRilko refuses VeltoSDK_SetUv with 30\n```\n", False),
], ids=["true", "false", "false in a list item", "in a code block"])
def test_the_pages_prose_of_refusals_is_read_against_the_table(tmp_path, page, false):
    gen_capi = _gen_capi()
    header = gen_capi.Header(HEADER.read_text())
    tables = gen_capi.Tables(header)
    table = gen_capi.read_offered_table(OFFERED_TABLE, tables, header)
    late = gen_capi.read_late_refusals(OFFERED_TABLE, tables, table)
    found = gen_capi.refusal_claims([(tmp_path / "page.md", page)], tables, table, late)
    assert bool(found) == false, found
