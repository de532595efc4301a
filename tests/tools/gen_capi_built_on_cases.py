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
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from product_lines import last_product, with_product  # noqa: E402
HEADER = (ROOT / "include" / "VeltoSDK.h").read_text(encoding="utf-8")
TABLE = (ROOT / "tools" / "offered_functions.txt").read_text(encoding="utf-8")
failures = []


def generate(product_line, table=TABLE, check=False, header=HEADER):
    """The generator's outputs for the header with one more product line
    (with "exit" its exit code and "said" its messages: it writes them and
    exits 1 while a sentence awaits its mend), or its stop message where it
    wrote nothing (with check: its --check run's exit code and messages,
    and the header it wrote)."""
    with tempfile.TemporaryDirectory() as tmp:
        d = pathlib.Path(tmp)
        header = with_product(header, product_line)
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
        if run.returncode != 0 and not (d / names["--output"]).exists():
            return run.stderr
        out = {option: (d / name).read_text(encoding="utf-8") for option, name in names.items()}
        out["--header"] = (d / "VeltoSDK.h").read_text(encoding="utf-8")
        out["exit"] = run.returncode
        out["said"] = run.stderr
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


def check(label, condition, said=""):
    if not condition:
        failures.append(f"{label}{': ' + said.strip()[:2000] if said else ''}")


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

# A family built on another's model takes its base's prose by rule: a
# family that refuses nothing and changes no default has no sentence named
# (the rule of before named each sentence that names the base without the
# family: base_sentences), and --check passes.
code, said, written = generate("VELTO_SIMULATED_XEMBA = 0 /* built on Ulvex_1 */", check=True)
check("a family built on Ulvex_1 that changes nothing: --check passes, nothing named", code == 0 and not said.strip(),
      said)
family = gen_capi.Tables(gen_capi.Header(written))
check("the rule of before named many of its base's sentences", len(gen_capi.base_sentences(written, family)) > 50)


def named_sentences(said):
    """(line, what the family's comment touches) of each sentence --check
    names for a family."""
    return [(int(line), why) for line, why in
            re.findall(r"VeltoSDK\.h:(\d+): \w+ \(built on \w+\) takes this sentence from its base, but (.*?): ", said)]


def line_of_words(header, words, start=0):
    """The line of the header on which `words` begin (running on over its
    comment's lines)."""
    lines = header.split("\n")
    body = [re.sub(r"^\s*\*\s?", "", ln) for ln in lines]
    for i in range(start, len(lines)):
        run_on = " ".join(" ".join(body[i:i + 6]).split())
        if run_on.startswith(words):
            return i + 1
    return None


# A family on Wexo_3 that refuses two functions (and so their capability
# query: the query follows its function's row) and changes two defaults,
# the trigger mode among them: --check names the sentences its comment
# touches and no other; before, the rule named every sentence that names
# Wexo without the family. The resets' sentence speaks of every family built
# on another's model ("both 0, or the value a family ... declares") and is
# named for none; without that clause it is named for the trigger mode.
XORVO = ("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3; refuses SetTiltDetection and GetTiltDetection; "
         "defaults COM_2_TriggerMode=1 and MCN_2_MeasCondArea=2 */")
code, said, written = generate(XORVO, check=True)
named = named_sentences(said)
capability = line_of_words(written, "VeltoSDK_GetCapabilityOfTiltDetection writes the values")
reset = line_of_words(written, "Offline the simulator resets only its calibration states",
                      written[:written.index("* VeltoSDK_ResetSettingAndData returns")].count("\n"))
check("Xorvo: --check fails on the sentences its comment touches", code == 1, said)
check("Xorvo: the sentences named, each with its line and what it touches",
      sorted(named) == [(capability, "it refuses VeltoSDK_GetCapabilityOfTiltDetection; it refuses "
                                     "VeltoSDK_SetTiltDetection")],
      f"named {named}, expected line {capability}")
CLAUSE = ", or the value a family built on another's model declares in\n * its product comment's \"; defaults\""
# Each named sentence is said whole, however long, with its mend.
whole = gen_capi.family_sentences(written, gen_capi.Tables(gen_capi.Header(written)))
check("Xorvo: the named sentences found", whole)
for _, _, _, sentence, _ in whole:
    check(f"Xorvo: a sentence of {len(sentence)} characters said whole, with its mend",
          f": {sentence}\n  mend: name Xorvo in this sentence beside Wexo (\"Wexo and Xorvo\"), say what Xorvo does "
          f"instead, or leave it out (\"Wexo (not Xorvo)\")" in said, said)
check("the resets' sentence has the clause of every family", CLAUSE in HEADER)
code, said, _ = generate(XORVO, check=True, header=HEADER.replace(CLAUSE, "", 1))
check("Xorvo: the resets' sentence without that clause is named for the trigger mode",
      (reset, "it changes the default COM_2_TriggerMode=1") in named_sentences(said), said)
check("Xorvo: the rule of before named over a hundred",
      len(gen_capi.base_sentences(written, gen_capi.Tables(gen_capi.Header(written)))) > 100)
# Each named sentence made to name the family (or say what it does):
# nothing is named any more.
mended = written.replace("0 off, 1 on,\n * on Wexo.", "0 off, 1 on,\n * on Wexo (not Xorvo).", 1)
check("Xorvo: the sentence found to mend", mended.count("Xorvo") == written.count("Xorvo") + 1)
code, said, _ = generate(XORVO, check=True, header=re.sub(r",\n    VELTO_SIMULATED_XORVO = 0 /\*[^\n]*\*/", "", mended))
check("Xorvo: once mended, nothing is named", not named_sentences(said), said)

# The capability query follows its function's row: Xorvo refuses
# SetTiltDetection, so no table lists GetCapabilityOfTiltDetection for it.
# Its files are written while the sentence above awaits its mend, but the
# run fails until it is mended (a family that touches no sentence: exit 0).
out = generate(XORVO)
if isinstance(out, str):
    failures.append(f"Xorvo stops the generator: {out.strip()}")
else:
    check("Xorvo: the files written, the run exits 1 while its sentence awaits its mend",
          out["exit"] == 1 and "mend: name Xorvo" in out["said"] and
          out["said"].rstrip().endswith("the files are written, but 1 sentence named above awaits its mend: mend, "
                                        "then run it again"), out["said"])
    plain = generate("VELTO_SIMULATED_XEMBA = 0 /* built on Ulvex_1 */")
    check("a family whose comment touches no sentence: exit 0, nothing said",
          not isinstance(plain, str) and plain["exit"] == 0 and not plain["said"].strip(),
          plain if isinstance(plain, str) else plain["said"])
    check("Xorvo leaves the row of the capability query of what it refuses",
          "Xorvo" not in (offered_row(out["--offered-list"], "GetCapabilityOfTiltDetection") or "Xorvo")
          and "Xorvo" not in (library_models(out["--offered-functions"], "GetCapabilityOfTiltDetection") or "Xorvo")
          and "Xorvo" in (library_models(out["--offered-functions"], "GetCapabilityOfMeasAngle") or ""))
    offered = re.search(r"VeltoSDK_GetCapabilityOfTiltDetection writes(?:(?!\*/).)*?Offered by ([^.]*)\.",
                        out["--header"], re.S)
    check("the query's Offered by sentence leaves Xorvo out", offered and "Xorvo" not in offered.group(1))
# A row of the table that offers a capability query where its function's
# row does not, unsaid by the query's comment, is named.
table = re.sub(r"^GetCapabilityOfMeasAngle: Wexo", "GetCapabilityOfMeasAngle: Wexo and Brask", TABLE, flags=re.M)
code, said, _ = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */", table, check=True)
check("a query offered where its function is not: named", code == 1 and re.search(
    r"VeltoSDK\.h:\d+: its row offers Brask, which the row of VeltoSDK_SetMeasurementAngle leaves out", said), said)

# The committed header's sentences are within its width too.
for line, length in too_wide_sentences(HEADER):
    failures.append(f"include/VeltoSDK.h:{line}: an Offered by sentence's line of {length} columns")

# Product comments the generator refuses, each with what its message names;
# a refusal of the built-on line names that line of the header.
LINE = f"line {HEADER[:last_product(HEADER)[2]].count(chr(10)) + 2}: VELTO_SIMULATED_XORVO"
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

# The header's last product with a comment over two lines (a family built
# on another's model, say): the next product line still goes after it.
two_lines = with_product(HEADER, "VELTO_SIMULATED_XESTRO = 0 /* built on Dorvo_3;\n       refuses PressKey */")
out = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */", header=two_lines)
if isinstance(out, str):
    failures.append(f"a last product comment over two lines: {out.strip()}")
else:
    check("a last product comment over two lines: both families read",
          "'Xestro': ('Dorvo', 3)," in out["--py-tables"] and "'Xorvo': ('Wexo', 3)," in out["--py-tables"])

# The header's last product line in the page's example shape, with a comma
# after its value and its comment (C allows one after an enum's last value):
# the next line goes after it with that one comma, and each of the two
# last-line shapes splices alike.
for shape in ("VELTO_SIMULATED_XESTRO = 0, /* built on Dorvo_3 */", "VELTO_SIMULATED_XESTRO = 0 /* built on Dorvo_3 */"):
    shaped = with_product(HEADER, shape)
    spliced = with_product(shaped, "VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */")
    at = spliced.index("VELTO_SIMULATED_XESTRO")
    check(f"after a last line '{shape}': one comma after its value",
          spliced.startswith("VELTO_SIMULATED_XESTRO = 0, /* built on Dorvo_3 */\n    VELTO_SIMULATED_XORVO = 0 /*", at),
          spliced[at:at + 120])
    out = generate("VELTO_SIMULATED_XORVO = 0 /* built on Wexo_3 */", header=shaped)
    check(f"after a last line '{shape}': both families read", not isinstance(out, str) and
          "'Xestro': ('Dorvo', 3)," in out["--py-tables"] and "'Xorvo': ('Wexo', 3)," in out["--py-tables"],
          out if isinstance(out, str) else "")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
