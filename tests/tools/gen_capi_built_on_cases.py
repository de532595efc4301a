"""tools/gen_capi.py on a copy of the header and the offered table with a
family built on another's model added to the product enum, one line: what
the generator makes of that line (the offered rows it joins and leaves, the
library's table and its clauses, the simulator's base, the C++ and Python
product tables, the header's sentences within its width), that a row naming
the family decides for it, and the product comments and the clauses of the
table it refuses.
Exits 1 with the failed cases named."""
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
sys.path.insert(0, str(ROOT / "tools"))
import gen_capi  # noqa: E402  (its reading of the Offered by sentences)
HEADER = (ROOT / "include" / "VeltoSDK.h").read_text(encoding="utf-8")
TABLE = (ROOT / "tools" / "offered_functions.txt").read_text(encoding="utf-8")
LAST = re.search(r"\n    VELTO_SIMULATED_\w+ = \d+()[^\n]*\n\} VeltoSimulatedProduct;", HEADER)
failures = []


def generate(product_line, table=TABLE, check=False, header=HEADER):
    """The generator's outputs for the header with one more product line,
    or its stop message (with check: its --check run's exit code and
    messages, and the header it wrote)."""
    with tempfile.TemporaryDirectory() as tmp:
        d = pathlib.Path(tmp)
        # A comma after the last value, the new line after the last one.
        last = re.search(r"\n    VELTO_SIMULATED_\w+ = \d+()[^\n]*\n\} VeltoSimulatedProduct;", header)
        end = header.index("\n", last.start(1))
        header = header[:last.start(1)] + "," + header[last.start(1):end] + "\n    " + product_line + header[end:]
        (d / "VeltoSDK.h").write_text(header, encoding="utf-8")
        (d / "offered.txt").write_text(table, encoding="utf-8")
        names = {"--products": "products.h", "--cpp-tables": "tables.hpp", "--offline-built-on": "offline.h",
                 "--offered-list": "offered.inc", "--output": "capi.py", "--offered-functions": "offered.h",
                 "--py-tables": "tables.py"}
        args = [sys.executable, str(ROOT / "tools" / "gen_capi.py"), "--header", str(d / "VeltoSDK.h"),
                "--offered-table", str(d / "offered.txt")]
        for option, name in names.items():
            args += [option, str(d / name)]
        if check:
            subprocess.run(args, capture_output=True, text=True)
            run = subprocess.run(args + ["--check"], capture_output=True, text=True)
            return run.returncode, run.stderr, (d / "VeltoSDK.h").read_text(encoding="utf-8")
        run = subprocess.run(args, capture_output=True, text=True)
        if run.returncode != 0:
            return run.stderr
        out = {option: (d / name).read_text(encoding="utf-8") for option, name in names.items()}
        out["--header"] = (d / "VeltoSDK.h").read_text(encoding="utf-8")
        return out


def too_wide_sentences(header):
    """The lines of the header's Offered by sentences (from "Offered by" to
    the end of its list, as the generator reads them) over the header's
    width: [(line, its length)]."""
    parsed = gen_capi.Header(header)
    lists = gen_capi.ModelLists(gen_capi.Tables(parsed))
    wide = []
    for start, end, names in gen_capi.doc_spans(header):
        flat, where = gen_capi.flat_positions(header[start:end])
        for _, (a, b) in gen_capi.offered_sentences(names, flat, lists).values():
            first = gen_capi.line_of(header, start + where[flat.rindex("ffered by", 0, a)])
            last = gen_capi.line_of(header, start + where[b - 1])
            wide += [(n, len(header.split("\n")[n - 1])) for n in range(first, last + 1)
                     if len(header.split("\n")[n - 1]) > gen_capi.HEADER_WIDTH]
    return wide


def check(label, condition):
    if not condition:
        failures.append(label)


def offered_row(inc, function):
    m = re.search(rf"^VELTO_OFFERED\({function}, (.*)\)$", inc, re.M)
    return m.group(1) if m else None


def library_models(table, function, clause=""):
    """The models the library's table names for a function (its offered
    ranges, or those of a clause: ", refused after a read"), as its comment
    line gives them; None without such a line."""
    m = re.search(rf"^    // {function}{clause}: (.*)$", table, re.M)
    return m.group(1) if m else None


# SetTiltDetection and GetTiltDetection share a comment, whose one Offered
# by sentence serves both: refusing the pair keeps it one sentence (a
# refusal of one alone stops the generator on it, as the page says);
# PerformWhiteCalibration has no row (every model offers it).
out = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses SetTiltDetection, GetTiltDetection and "
               "PerformWhiteCalibration */")
if isinstance(out, str):
    failures.append(f"the built-on line stops the generator: {out.strip()}")
else:
    inc = out["--offered-list"]
    check("Xorvo joins a row that covers Wexo 3", '{"Xorvo", 1, 0}' in (offered_row(inc, "SetMeasurementAngle") or ""))
    check("Xorvo joins an open range of Wexo", '{"Xorvo", 1, 0}' in (offered_row(inc, "SetTriggerMode") or ""))
    check("Xorvo stays out of a row without Wexo",
          "Xorvo" not in (offered_row(inc, "PerformGlossCalibration") or "Xorvo"))
    check("Xorvo leaves the rows of what it refuses", "Xorvo" not in (offered_row(inc, "SetTiltDetection") or "Xorvo")
          and '"Wexo"' in (offered_row(inc, "GetTiltDetection") or ""))
    white = offered_row(inc, "PerformWhiteCalibration")
    check("a refused function every model offers gets a row of every other product",
          white is not None and "Xorvo" not in white and '{"Halvo", 1, 0}' in white and '{"Vardix", 1, 0}' in white)
    library = out["--offered-functions"]
    check("the library's table leaves Xorvo out of what it refuses",
          "Xorvo" not in (library_models(library, "SetTiltDetection") or "Xorvo")
          and "Xorvo" not in (library_models(library, "PerformWhiteCalibration") or "Xorvo")
          and "Xorvo" in (library_models(library, "SetMeasurementAngle") or ""))
    check("the library's product list", '{"Xorvo", ' in library)
    check("the Python tables' base", "'Xorvo': ('Wexo', 3)," in out["--py-tables"])
    bases = out["--offline-built-on"]
    size = re.search(r"std::array<OfflineBuiltOnProduct, (\d+)>", bases)
    check("the simulator's base", '{"Xorvo", "Wexo", {}},' in bases and size is not None
          and int(size.group(1)) == len(re.findall(r'^    \{"\w+", "\w+", (?:\w+|\{\})\},$', bases, re.M)))
    check("the C++ product table", '{"Xorvo", 0, nullptr, "Wexo_3"},' in out["--cpp-tables"])
    check("the header's Offered by sentence", "Xorvo" in out["--output"])
    # The lists that grew by a name stay within the header's width, a list
    # that ran over two lines included (before: one line of 107 columns).
    check("the header's sentences within its width", not too_wide_sentences(out["--header"]))
    check("a grown list wrapped", re.search(r"Offered by [^.@]*\n \* [^.@]*\bXorvo\.", out["--header"]) is not None)

# The defaults a family changes, after its refusals or alone: the
# simulator's table holds them (its connect, its resets and the tests read
# them there); a default of another form, or one named twice, stops the
# generator on the product's line.
for line in ["VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses SetTiltDetection and GetTiltDetection; "
             "defaults COM_2_TriggerMode=1 and MCN_2_MeasCondArea=2 */",
             "VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; defaults COM_2_TriggerMode=1, MCN_2_MeasCondArea=2 */"]:
    out = generate(line)
    if isinstance(out, str):
        failures.append(f"{line}: stops the generator: {out.strip()}")
        continue
    bases = out["--offline-built-on"]
    check(f"{line}: the simulator's table holds its defaults",
          '{"Xorvo", "Wexo", kXorvoOwnDefaults},' in bases and re.search(
              r'kXorvoOwnDefaults\[\] = \{\n    \{"COM_2_TriggerMode", "1"\},\n    \{"MCN_2_MeasCondArea", "2"\},\n\};', bases))
    check(f"{line}: its refusals stay read", ("Xorvo" in (offered_row(out["--offered-list"], "SetTiltDetection") or ""))
          == ("refuses" not in line))
for line, said in [
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; defaults TriggerMode 1 */", "a changed default is written KEY=value"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; defaults COM_2_TriggerMode=1 and COM_2_TriggerMode=0 */",
     "the default COM_2_TriggerMode is named twice"),
]:
    out = generate(line)
    check(f"{line}: stops with '{said}'", isinstance(out, str) and said in out and "VELTO_SIMULATED_XORVO" in out)

# A row of the table that names the family decides for it.
table = re.sub(r"^PerformGlossCalibration: ([^;]*)", r"PerformGlossCalibration: \1 and Xestro", TABLE, flags=re.M)
out = generate("VELTO_SIMULATED_XESTRO = 0 /* built on Dorvo_3 */", table)
if isinstance(out, str):
    failures.append(f"a family without refusals stops the generator: {out.strip()}")
else:
    inc = out["--offered-list"]
    check("a row that names the family keeps it", '{"Xestro", 1, 0}' in (offered_row(inc, "PerformGlossCalibration") or ""))
    check("Xestro joins a row of Dorvo 2+", '{"Xestro", 1, 0}' in (offered_row(inc, "SetMeasurementMode") or ""))

# A family built on a camera model joins the clauses that name its base: its
# base's guard reads first there, in its class too; but not where it refuses
# what its base offers (nothing reads before that refusal).
out = generate("VELTO_SIMULATED_XEMBA = 0 /* built on Quibra_2; refuses GetFinderImage and SetMeasurementArea */")
if isinstance(out, str):
    failures.append(f"a family built on Quibra_2 stops the generator: {out.strip()}")
else:
    library = out["--offered-functions"]
    check("Xemba joins Quibra's busy-check clause",
          "Xemba" in (library_models(library, "SetUvFilter", ", refused after the busy check") or ""))
    check("Xemba joins Quibra's ready-check clause",
          "Xemba" in (library_models(library, "PerformUvAdjust", ", refused after the ready check") or ""))
    check("Xemba leaves the row of GetFinderImage", "Xemba" not in (library_models(library, "GetFinderImage") or "Xemba"))
    first = library_models(library, "GetCapabilityOfFunction", ", its arguments first") or ""
    check("Xemba answers a capability query as Quibra does", ("Xemba" in first) == ("Quibra" in first))

# Clauses of the table the generator refuses, each naming its line: one that
# names a model its row offers (either clause), one that names no guard (the
# words of before: a read is no guard), two guards in a row.
for function, row, said in [
    ("SetUvFilter", "Ulvex and Vardix; refused after the busy check by Ulvex", "which its row says offers it"),
    ("GetCapabilityOfFunction", "Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik; its arguments checked "
     "first on Halvo 3+", "names Halvo, which its row says offers it"),
    ("SetUvFilter", "Ulvex and Vardix; read first", "is no clause of the table"),
    ("SetUvFilter", "Ulvex and Vardix; refused after a read by Rilko", "is no clause of the table"),
    ("SetUvFilter", "Ulvex and Vardix; refused after the busy check by Nope", "names no product"),
    ("SetUvFilter", "Ulvex and Vardix; refused after the busy check by Rilko; refused after a frame grab by Quibra",
     "a row names one guard"),
]:
    line = TABLE[:TABLE.index(f"\n{function}: ")].count("\n") + 2
    out = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */",
                   re.sub(rf"^{function}: .*$", f"{function}: {row}", TABLE, flags=re.M))
    check(f"{function}: {row}: stops with '{said}' on its line",
          isinstance(out, str) and said in out and f"offered.txt:{line}: {function}" in out)

# The header's sentences that name a base alone: --check names each (its
# line), and fails; a sentence that names the family too, or an Offered by
# sentence, is not named.
code, said, written = generate("VELTO_SIMULATED_XEMBA = 0 /* built on Ulvex_1 */", check=True)
check("--check fails on sentences that name Ulvex without Xemba", code == 1)
named = re.findall(r"VeltoSDK\.h:(\d+): names Ulvex without Xemba \(built on Ulvex_1\): (.*)", said)
lines = written.split("\n")
check("each sentence naming the base alone is named with its line (its first word there)", named and all(
    sentence.split()[0] in lines[int(line) - 1] for line, sentence in named))
check("an Offered by sentence is not named", "Offered by" not in said and "is offered by" not in said)
# The first such sentence, on the first of its lines that names Ulvex, made
# to name the family too: no longer named, the others still.
first = int(named[0][0]) - 1 if named else 0
at = next(i for i in range(first, first + 8) if re.search(r"\bUlvex\b", lines[i]))
lines[at] = re.sub(r"\bUlvex\b", "Ulvex (and Xemba)", lines[at], count=1)
# (The header as written, its product line taken out again: generate adds it.)
again = re.sub(r",\n    VELTO_SIMULATED_XEMBA = 0 /\* built on Ulvex_1 \*/", "", "\n".join(lines))
code, after, _ = generate("VELTO_SIMULATED_XEMBA = 0 /* built on Ulvex_1 */", check=True, header=again)
check("a sentence that names the family too is not named",
      len(re.findall(r"names Ulvex without Xemba", after)) == len(named) - 1)

# The committed header's sentences are within its width too.
for line, length in too_wide_sentences(HEADER):
    failures.append(f"include/VeltoSDK.h:{line}: an Offered by sentence's line of {length} columns")

# Product comments the generator refuses, each with what its message names;
# a refusal of the built-on line names that line of the header.
LINE = f"line {HEADER[:LAST.start(1)].count(chr(10)) + 2}: VELTO_SIMULATED_XORVO"
for line, said in [
    ("VELTO_SIMULATED_XORVO = 0 /* built on Nope_1 */", "no product of classes of its own"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Sultor_1 */", "no product of classes of its own"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_4 */", "Wexo_1 to Wexo_3"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses NoSuchThing */", "NoSuchThing"),
    ("VELTO_SIMULATED_XORVO = 0 /* like Wexo */", "built on"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses PerformGlossCalibration */",
     f"{LINE}: refuses PerformGlossCalibration, which Wexo_3 does not offer"),
    ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses SetTiltDetection, GetTiltDetection and "
     "SetTiltDetection */", f"{LINE}: refuses SetTiltDetection twice"),
    ("VELTO_SIMULATED_XORVO = 3 /* built on Wexo_3 */", f"{LINE} = 3: a family built on another's classes "
                                                         f"has one class for every version, its value 0"),
]:
    out = generate(line)
    check(f"{line}: stops with '{said}'", isinstance(out, str) and said in out)

# A product served by another's classes keeps the value of its newest
# version with them: a Rilko 3 without a Sultor 3 stops the generator on the
# Sultor's line.
rilko = int(re.search(r"VELTO_SIMULATED_RILKO = (\d+),", HEADER).group(1))
later = HEADER.replace(f"VELTO_SIMULATED_RILKO = {rilko},", f"VELTO_SIMULATED_RILKO = {rilko + 1},", 1)
out = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */", header=later)
check("a served product behind its serving product's newest version stops the generator",
      isinstance(out, str) and f"VELTO_SIMULATED_SULTOR = {rilko}: served as Rilko, whose newest version is "
                               f"{rilko + 1}" in out)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
