"""tools/gen_capi.py on a copy of the header and the offered table, a row
grown or a clause moved: what `--check` names (each sentence of the prose
the change makes false, the Offered by sentence it writes anew, and nothing
else), and what the generator then writes (the Offered by sentence, no
sentence beside it that contradicts it; nothing while a sentence it keeps
is false).  The grown rows are run twice: on the header as committed, whose
model sentences restate nothing, and with the sentence the header once held
beside the Offered by sentence put back in its place ("Tavik and the other
models return 30."), which the change makes false.
Exits 1 with the failed cases named."""
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
HEADER = (ROOT / "include" / "VeltoSDK.h").read_text(encoding="utf-8")
TABLE = (ROOT / "tools" / "offered_functions.txt").read_text(encoding="utf-8")
sys.path.insert(0, str(ROOT / "tools"))
import gen_capi  # noqa: E402  (its reading of the product table)
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from product_lines import with_product  # noqa: E402
PRODUCTS = gen_capi.Tables(gen_capi.Header(HEADER))
failures = []


def and_families(products, function, tables=PRODUCTS):
    """The products named, with each family built on one of them that does
    not refuse `function` (a family joins its base's rows and clauses), in
    the product table's order (of the header `tables` reads), as the
    generator names models: a family added to the header changes no case
    here."""
    named = set(products) | {f for f, (base, _, refuses) in tables.built_on.items()
                             if base in products and function not in refuses}
    return ", ".join(p for p, _, _ in tables.products if p in named)


def check(label, condition, said=""):
    if not condition:
        failures.append(f"{label}{': ' + said if said else ''}")


def run(header, table, check_only):
    """The generator's exit code, its messages [(line, message)] about the
    header (the messages that name no line of it dropped: the stale
    files) and the header it leaves."""
    with tempfile.TemporaryDirectory() as tmp:
        d = pathlib.Path(tmp)
        (d / "VeltoSDK.h").write_text(header, encoding="utf-8")
        (d / "offered.txt").write_text(table, encoding="utf-8")
        args = [sys.executable, str(ROOT / "tools" / "gen_capi.py"), "--header", str(d / "VeltoSDK.h"),
                "--offered-table", str(d / "offered.txt"), "--output", str(d / "capi.py"),
                "--offered-list", str(d / "offered.inc"), "--offered-functions", str(d / "offered.h")]
        if check_only:
            # The other outputs as the table gives them, the header as it is.
            subprocess.run(args, capture_output=True, text=True)
            (d / "VeltoSDK.h").write_text(header, encoding="utf-8")
        done = subprocess.run(args + (["--check"] if check_only else []), capture_output=True, text=True)
        named = [(int(m.group(1)), m.group(2)) for m in
                 re.finditer(r"^gen_capi: \S*VeltoSDK\.h:(\d+): (.*)$", done.stderr, re.M)]
        return done.returncode, named, (d / "VeltoSDK.h").read_text(encoding="utf-8"), done.stderr


def comment_of(header, function):
    """The reference comment of a function, flattened."""
    at = header.index(f"VELTOSDK_API int {function}(")
    start = header.rindex("/**", 0, at)
    return " ".join(re.sub(r"\n\s*\*", " ", header[start:at]).split())


def grown(row, added):
    """The table with `added` in the rows of the functions `row` names (a
    product before the row's last "and", or after it)."""
    out = TABLE
    for function in row:
        m = re.search(rf"^{function}: ([^;\n]*)", out, re.M)
        models = m.group(1)
        head, last = models.rsplit(" and ", 1) if " and " in models else (models, None)
        new = f"{head}, {last} and {added}" if last else f"{models} and {added}"
        out = out[:m.start(1)] + new + out[m.end(1):]
    return out


# ---------------------------------------------------------------- grown rows
# Each row, the product added, the sentence the header held beside its
# Offered by sentence (put back after the sentence's list) and what the
# table then says against it.
# (What the table says against it names the families built on the product
# added too.)
GROWN = [
    (("GetFinderImage",), "Tavik", "VeltoSDK_GetFinderImage", "; Tavik and the other models return 30"),
    (("SetSampleTemperatureEnable", "GetSampleTemperatureEnable"), "Vardix", "VeltoSDK_SetSampleTemperatureEnable",
     "; every other model (Vardix included) returns 30"),
    (("SetCameraExposureTime", "GetCameraExposureTime"), "Tavik", "VeltoSDK_SetCameraExposureTime",
     "; Rilko 1, Quibra 1, Pavor 1, Tavik and the other models return 30"),
]


def grown_case(HEADER, functions, added, first, former, note=""):
    """The cases of a grown row on a header (the committed one, or one with
    a family more: `note` says which)."""
    tables = gen_capi.Tables(gen_capi.Header(HEADER))
    why = f"the offered table says {and_families([added], functions[0], tables)} offer {first}"
    table = grown(functions, added)
    label = f"{' and '.join(functions)} + {added}{note}"
    check(f"{label}: the row grew", table != TABLE)
    comment = comment_of(HEADER, first)
    offered = re.search(r"Offered by ([^.;]*)\.", comment)
    check(f"{label}: the committed comment has its Offered by sentence and no other model sentence",
          offered is not None and not re.search(r"\b30\b", comment.split("@")[0]), comment[:200])
    if offered is None:
        return
    # The committed header: --check names the Offered by sentence the row
    # writes anew, and nothing else.
    code, named, _, said = run(HEADER, table, True)
    at = HEADER[:HEADER.index("Offered by " + offered.group(1).split()[0], HEADER.index(f"* {first} "))].count("\n") + 1
    check(f"{label}: --check fails", code == 1)
    check(f"{label}: --check names the Offered by sentence alone",
          [(n, m.split(":")[0]) for n, m in named] == [(at, f"the Offered by sentence of {' and '.join('VeltoSDK_' + f for f in functions)}")],
          said)
    code, named, written, said = run(HEADER, table, False)
    check(f"{label}: the generator writes the header", code == 0 and not named, said)
    after = comment_of(written, first)
    check(f"{label}: the Offered by sentence names {added}", re.search(rf"Offered by [^.]*\b{added}\b[^.]*\.", after),
          after[:300])
    check(f"{label}: no sentence beside it says {added} returns 30",
          not re.search(rf"\b{added}\b[^.]*\b30\b", after.replace(re.search(r"Offered by [^.]*\.", after).group(0), "")))
    check(f"{label}: the header written passes --check", run(written, table, True)[0] == 0)

    # The former sentence put back: --check names it, as false, and the
    # Offered by sentence; the generator takes it out and writes the same
    # header as from the committed one.
    end = HEADER.index(".", HEADER.index("Offered by " + offered.group(1).split()[0], HEADER.index(f"* {first} ")))
    before = HEADER[:end] + former + HEADER[end:]
    former_line = before[:end].count("\n") + 1
    code, named, _, said = run(before, table, True)
    false = [(n, m) for n, m in named if "contradicts the offered table" in m]
    check(f"{label}, the former sentence: --check names it as false, with its line",
          len(false) == 1 and false[0][0] in (former_line, former_line + 1) and why in false[0][1], said)
    check(f"{label}, the former sentence: and nothing but it and the Offered by sentence",
          len(named) == 2 and any("the Offered by sentence of" in m for _, m in named), said)
    code, named, rewritten, said = run(before, table, False)
    check(f"{label}, the former sentence: the generator takes it out", code == 0 and rewritten == written, said)
    # With the committed table it restates the Offered by sentence: named
    # so, and taken out.
    code, named, rewritten, said = run(before, TABLE, True)
    check(f"{label}, the former sentence, the committed table: named as restating",
          code == 1 and len(named) == 1 and "restates the offered table" in named[0][1], said)
    check(f"{label}, the former sentence, the committed table: taken out",
          run(before, TABLE, False)[2] == HEADER)


for case in GROWN:
    grown_case(HEADER, *case)
# The row of Vardix again with a family built on Vardix_1 in the header: the
# family joins the Offered by sentence, whose longer list then runs over its
# line while the former sentence stands behind it; what the generator takes
# out leaves no line that the list's words were pushed onto.
# (The family's header as the generator writes it: the header of a tree
# the family has landed in.)
code, _, family_header, said = run(with_product(HEADER, "VELTO_SIMULATED_XARDA = 0 /* built on Vardix_1 */"), TABLE,
                                   False)
check("a family built on Vardix_1 that changes nothing: written, nothing named", code == 0, said)
grown_case(family_header, *GROWN[1], note=" (Xarda built on Vardix_1)")

# ------------------------------------------------------------ clauses moved
# A clause moved to another row: each sentence that said the models run a
# check before their 30 is named with its line; the generator writes
# nothing until they are mended.
MOVED = [
    ("the busy check of SetMeasurementType moved to GetMeasurementType",
     [("SetMeasurementType: Rilko and Ulvex; refused after the busy check by Quibra, Pavor and Vardix",
       "SetMeasurementType: Rilko and Ulvex"),
      ("GetMeasurementType: Rilko and Ulvex",
       "GetMeasurementType: Rilko and Ulvex; refused after the busy check by Quibra, Pavor and Vardix")],
     [("Quibra, Pavor and Vardix return their 30 after that read too",
       "the offered table's clause of VeltoSDK_SetMeasurementType runs no check before the 30 of "
       + and_families(["Quibra", "Pavor", "Vardix"], "SetMeasurementType")),
      ("Quibra, Pavor and Vardix refuse VeltoSDK_SetMeasurementType with 30 after that busy check",
       "the offered table's clause of VeltoSDK_SetMeasurementType runs no check before the 30 of "
       + and_families(["Quibra", "Pavor", "Vardix"], "SetMeasurementType"))]),
    ("the busy check of SetUv moved to Ulvex and Vardix",
     [("SetUv: Nerro, Lodrix, Rilko and Pavor; refused after the busy check by Quibra",
       "SetUv: Nerro, Lodrix, Rilko and Pavor; refused after the busy check by Ulvex and Vardix")],
     [("but Ulvex and Vardix refuse VeltoSDK_SetUv",
       "the offered table's clause of VeltoSDK_SetUv runs a check before the 30 of "
       + and_families(["Ulvex", "Vardix"], "SetUv")),
      ("(as it does before Quibra's 30)",
       "the offered table's clause of VeltoSDK_SetUv runs no check before the 30 of "
       + and_families(["Quibra"], "SetUv"))]),
]


def flat_line(header, words):
    """The line on which `words` begin in the header's comments (the words
    may run on over the next lines)."""
    lines = header.split("\n")
    body = [re.sub(r"^\s*\*\s?", "", ln) for ln in lines]
    for i in range(len(lines)):
        run_on = " ".join(" ".join(body[i:i + 5]).split())
        here = " ".join(body[i].split())
        if run_on.find(words) >= 0 and run_on.find(words) < len(here) + 1:
            return i + 1
    failures.append(f"the header holds no '{words}'")
    return 0


for label, changes, expected in MOVED:
    table = TABLE
    for old, new in changes:
        check(f"{label}: the table holds '{old}'", re.search(rf"^{re.escape(old)}$", table, re.M) is not None)
        table = re.sub(rf"^{re.escape(old)}$", new, table, count=1, flags=re.M)
    code, named, _, said = run(HEADER, table, True)
    want = sorted((flat_line(HEADER, words), why) for words, why in expected)
    got = sorted((n, m.split(": ")[0]) for n, m in named)
    check(f"{label}: --check names each sentence made false, and nothing else", code == 1 and got == want,
          f"named {got}, the sentences {want}")
    code, named, written, said = run(HEADER, table, False)
    check(f"{label}: the generator writes nothing while they stand", code == 1 and written == HEADER and
          "nothing written" in said, said)

# ------------------------------------------------------- a form not read
# A sentence that names models with a 30 in no form the generator reads is
# named; the same said in a form it reads is not.
# (The sentence goes after the function's Offered by sentence, read from
# the header as the generator wrote it: a family added to the products
# joins its list.)
offered = re.compile(r"Offered by [^.]*\.").search(HEADER, HEADER.index("* VeltoSDK_GetMeasurementImage "))
check("GetMeasurementImage has its Offered by sentence", offered is not None and "Tavik" not in offered.group(0))
at = offered.end() if offered else 0
for sentence, named_as in [(" Tavik, like the others, answers with a 30 here.", "in no form the generator reads"),
                           (" Tavik returns 30 at once.", None)]:
    header = HEADER[:at] + sentence + HEADER[at:]
    code, named, _, said = run(header, TABLE, True)
    if named_as:
        check(f"'{sentence.strip()}': named", code == 1 and len(named) == 1 and named_as in named[0][1], said)
    else:
        check(f"'{sentence.strip()}': read, true, not named", code == 0 and not named, said)

# The committed header and table: nothing named.
code, named, _, said = run(HEADER, TABLE, True)
check("the committed header and table: --check passes", code == 0 and not named, said)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
