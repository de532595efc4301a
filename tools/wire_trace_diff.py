#!/usr/bin/env python3
"""What changed between two wire traces (tests/Core/wire_trace.txt), as
tools/record_wire_trace.sh prints it: a group a call whose lines changed
alike, with the models it changed on and the change itself, not the whole
lines: a command that goes or comes, a return code that changes, and for a
payload that changes the fields and their values, read from the payload
lists kept beside the traces (tests/Core/wire_payloads.txt: "MEAS_0#741d64"
and the fields it sent, "Name=value" each).

A model the old trace lacks is compared with the model it stands on, in the
new trace: a family built on another's model with its base ("built on
Wexo_3", python/veltosdk/tables.py BUILT_ON), a product served as another
with that product's model of its version (Sultor_2 with Rilko_2); so a new
family prints what differs from its base (its refusals), not each of its
lines. Each such line of a family says which of its declared differences
it follows from where the diff can know: its refusal of the line's function
(the offered table, python/veltosdk/tables.py OFFERED), or of the
calibration a setter's value would lead it to need (the value its gate
refuses: src/Instrument/Operations/ValuesLeadingToStates.h, the setter each
capability query names in src/Instrument/OfferedFunctions.h, the
calibration states), or a default it
changes whose key's group a changed command is of (COM_2_TriggerMode and
COMS_2); and says plainly where it cannot. The trace digests what a call
sends and its return code, not what a getter answers: a default the family
changes shows only where it changes what a call sends or its code
(src/Offline/OfflineBuiltOnProducts.h).

Usage: tools/wire_trace_diff.py OLD_TRACE NEW_TRACE OLD_PAYLOADS NEW_PAYLOADS [ROOT]
(ROOT: the tree whose generated tables name the bases; this tool's tree by
default.)
"""
import ast
import difflib
import pathlib
import re
import sys

WAYS = ("offline", "mode 0", "mode 1")


def file_lines(path):
    """The lines of a text file; none of a missing one."""
    try:
        return pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    except FileNotFoundError:
        return []


def read_trace(path):
    """(model, call) -> the line's result ("<commands> =<code> | ..."), in
    the trace's order; a missing file is an empty trace."""
    out = {}
    text = file_lines(path)
    for line in text:
        if line.startswith("#") or ": " not in line:
            continue
        key, _, result = line.partition(": ")
        model, _, call = key.partition(" ")
        out[(model, call)] = result if (model, call) not in out else out[(model, call)] + " / " + result
    return out


def read_payloads(path):
    """"TAG#digest" -> the fields' texts it stands for (one a family whose
    command of that tag names its fields otherwise); a missing file lists
    none."""
    out = {}
    text = file_lines(path)
    for line in text:
        if line and not line.startswith("#"):
            key, _, fields = line.partition(" ")
            out.setdefault(key, []).append(fields)
    return out


def columns(result):
    """A line's result as its three columns, '"' (as the column before)
    written out."""
    out = []
    for column in result.split(" | "):
        out.append(out[-1] if column == '"' and out else column)
    return out


def fields_of(text):
    """"A=1 B=0,0*3 C="x y"" as {"A": "1", "B": "0,0*3", "C": '"x y"'}, in order."""
    return dict(re.findall(r'(\w+)=("(?:[^"\\]|\\.)*"|\S*)', text))


def elements(value):
    """A list value's elements, its runs ("0*3") written out; None for a
    value that is no list of numbers."""
    if value.startswith('"'):
        return None
    out = []
    for item in value.split(","):
        number, star, times = item.partition("*")
        out += [number] * (int(times) if star and times.isdigit() else 1)
    return out


def field_changes(before, after):
    """What differs between two payloads' field texts: "Name a -> b" each,
    a list by its elements that differ ("Data[3] 0 -> 1")."""
    was, now = fields_of(before), fields_of(after)
    changes = []
    for name in list(was) + [n for n in now if n not in was]:
        a, b = was.get(name, "(none)"), now.get(name, "(none)")
        if a == b:
            continue
        ea, eb = elements(a), elements(b)
        if ea and eb and len(ea) == len(eb) and len(ea) > 1:
            at = [i for i in range(len(ea)) if ea[i] != eb[i]]
            shown = ", ".join(f"{name}[{i}] {ea[i]} -> {eb[i]}" for i in at[:4])
            changes.append(shown + (f" (and {len(at) - 4} more)" if len(at) > 4 else ""))
        else:
            changes.append(f"{name} {a} -> {b}")
    return changes


def payload_change(before, after):
    """The fields that changed between a payload of each list of texts: of
    the pairs whose fields bear the same names (one family's command, where
    a digest stands for several families'), else of the one text each;
    alternatives joined with " or " where the pairs differ; "" where
    nothing pairs."""
    names = lambda text: list(fields_of(text))
    pairs = [(a, b) for a in before for b in after if names(a) == names(b)]
    if not pairs and len(before) == 1 and len(after) == 1:
        pairs = [(before[0], after[0])]
    described = []
    for a, b in pairs:
        what = "; ".join(field_changes(a, b)) or "the same fields"
        if what not in described:
            described.append(what)
    return " or ".join(described)


def tag_of(token):
    """The command of a token ("MEAS_0" of "MEAS_0#741d64*2"), or the
    token itself (a return code "=0")."""
    return re.split(r"[#*]", token, maxsplit=1)[0]


def split_code(column):
    """A column's commands and its return code ("=0"; "" where it has none)."""
    tokens = column.split()
    if tokens and tokens[-1].startswith("="):
        return tokens[:-1], tokens[-1]
    return tokens, ""


def token_changes(a, b, was_payloads, now_payloads):
    """What differs between two columns, in order: a command sent no more
    ("- MCNG_4") or sent anew ("+ STSG_1"), a payload or a repeat count
    that changes, then the return code ("=0 -> =30")."""
    (ta, code_a), (tb, code_b) = split_code(a), split_code(b)
    out = []
    matcher = difflib.SequenceMatcher(None, [tag_of(t) for t in ta], [tag_of(t) for t in tb], autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op != "equal":
            if i2 > i1:
                out.append("- " + " ".join(ta[i1:i2]))
            if j2 > j1:
                out.append("+ " + " ".join(tb[j1:j2]))
            continue
        # Alike commands: what each sent, or how often.
        for x, y in zip(ta[i1:i2], tb[j1:j2]):
            if x == y:
                continue
            dx, dy = x.split("*")[0], y.split("*")[0]
            if dx != dy:
                what = payload_change(was_payloads.get(dx, []), now_payloads.get(dy, []))
                out.append(f"{tag_of(x)} sends " + (what or (
                    f"payload {dx.partition('#')[2] or '(none)'} -> {dy.partition('#')[2] or '(none)'}"
                    " (its fields are not listed)")))
            if x.partition("*")[2] != y.partition("*")[2]:
                out.append(f"{tag_of(x)} *{x.partition('*')[2] or 1} -> *{y.partition('*')[2] or 1}")
    if code_a != code_b:
        out.append(f"{code_a or '(no code)'} -> {code_b or '(no code)'}")
    return out


def line_change(before, after, was_payloads, now_payloads):
    """One line's change, column by column: "offline, mode 0, mode 1: ..."
    where the columns changed alike."""
    ca, cb = columns(before), columns(after)
    if len(ca) != len(cb):
        return f"{before}  ->  {after}"
    described = []
    for way, a, b in zip(WAYS, ca, cb):
        if a != b:
            described.append((way, "; ".join(token_changes(a, b, was_payloads, now_payloads))))
    joined = {}
    for way, what in described:
        joined.setdefault(what, []).append(way)
    return " | ".join(f"{', '.join(ways)}: {what}" for what, ways in joined.items())


def generated_tables(root):
    """The tables the tree generates from its header (python/veltosdk/
    tables.py), each name to its value's expression, unevaluated."""
    text = (root / "python" / "veltosdk" / "tables.py").read_text(encoding="utf-8")
    return {t.id: node.value for node in ast.parse(text).body if isinstance(node, ast.Assign)
            for t in node.targets if isinstance(t, ast.Name)}


def stands_on(root, values):
    """Each product standing on another's model (Sultor on Rilko, a family
    built on Wexo_3), as the generated tables (`values`) give them: product
    -> ("served", base product) or ("built", base model); and each built-on
    product's declared defaults, product -> ["KEY=value", ...]."""
    bases = {}
    for product, _, served in ast.literal_eval(values["SIMULATED_PRODUCTS"]):
        if served:
            bases[product] = ("served", served)
    for product, (base, version) in ast.literal_eval(values["BUILT_ON"]).items():
        bases[product] = ("built", f"{base}_{version}")
    defaults = {}
    header = root / "src" / "Offline" / "OfflineBuiltOnProducts.h"
    if header.exists():
        for product, body in re.findall(r"k(\w+)OwnDefaults\[\] = \{(.*?)\n\};", header.read_text(encoding="utf-8"),
                                        re.S):
            defaults[product] = [f"{k}={v}" for k, v in re.findall(r'\{"([^"]*)", "([^"]*)"\}', body)]
    return bases, defaults


def refusals(values, bases):
    """What each family built on another's model refuses that its base
    offers, from the tree's expanded offered table (in the generated tables,
    `values`): product -> {function, without "VeltoSDK_"}."""
    offered = ast.literal_eval(values["OFFERED"]) if "OFFERED" in values else {}

    def covers(ranges, product, version):
        return any(p == product and (version == 0 or (a <= version and (b == 0 or version <= b))) for p, a, b in ranges)
    out = {}
    for product, (kind, base) in bases.items():
        if kind != "built":
            continue
        name, _, version = base.partition("_")
        out[product] = {f for f, ranges in offered.items()
                        if covers(ranges, name, int(version or 0)) and not covers(ranges, product, 0)}
    return out


def gated_values(root, values, refused):
    """The setter values each family's gate refuses: a value that leads into
    a calibration state asking for a calibration the family refuses
    (`refused`, refusals()), from the tree's table of which value leads into
    which state, the setter each capability query names and the calibration
    states: product -> {(setter, value as the trace writes it): (the
    calibration, the state)}."""
    paths = [root / "src" / "Instrument" / "Operations" / "ValuesLeadingToStates.h",
             root / "src" / "Instrument" / "OfferedFunctions.h", root / "include" / "VeltoSDK.h"]
    if not all(p.exists() for p in paths) or "CALIBRATION_STATES" not in values:
        return {}
    rows, offered, header = (p.read_text(encoding="utf-8") for p in paths)
    numbers = dict(re.findall(r"\b(VELTO_\w+) = (-?\d+)", header))
    setters = dict(re.findall(r'\{"(GetCapabilityOf\w+)", "(\w+)"\}', offered))
    states = ast.literal_eval(values["CALIBRATION_STATES"])
    out = {}
    for query, value, status in re.findall(r'\{"(GetCapabilityOf\w+)", (\w+), (\w+)\}', rows):
        state = int(numbers.get(status, status))
        for calibration in states.get(state, ("", ()))[1]:
            calibration = calibration[len("VeltoSDK_"):]
            for product, functions in refused.items():
                if calibration in functions and query in setters:
                    out.setdefault(product, {})[(setters[query], numbers.get(value, value))] = (calibration, state)
    return out


def function_of(call):
    """The function of a trace line's call: "SetUv" of "SetUv 0", of
    "calibration 06 PerformGlossCalibration" and of "calibration 08
    PerformUvAdjust(0)"; "connect" of a connect."""
    words = call.split()
    named = words[2] if len(words) > 2 and words[1].isdigit() else words[0] if words else ""
    return named.partition("(")[0]


def follows_from(call, change, refused, declared, gated=None):
    """Which of a family's declared differences a changed line follows from,
    as far as the diff can know: its refusal of the line's function, of the
    calibration the value of a setter's line would lead it to need
    (`gated`, gated_values()), or a changed default whose key's group a
    command of the change is of ("COM_2_TriggerMode=1" and COMS_2); plainly
    said where it cannot."""
    function = function_of(call)
    if function in refused:
        return f"from its refusal of {function}"
    words = call.split()
    if len(words) == 2 and (words[0], words[1]) in (gated or {}):
        calibration, state = gated[(words[0], words[1])]
        return (f"from its refusal of {calibration}: {call} leads into the calibration state {state}, which asks "
                f"for it, and its gate refuses the value")
    codes = {code for code in re.findall(r"\b([A-Za-z]{4})_\d+", change)}
    keyed = [d for d in declared if any(code[:-1] == d.partition("_")[0] for code in codes)]
    if keyed:
        return f"from its default {' or '.join(keyed)} (a command of the key's group changed)"
    return ("from none of its declared differences that the diff can name: the trace cannot tell what this "
            "follows from (a default through the simulator's state, or a fault to look for)")


def base_model(model, bases):
    """The model a model stands on, or None."""
    product, _, version = model.partition("_")
    kind, base = bases.get(product, (None, None))
    if kind == "served":
        return f"{base}_{version}" if version else base
    return base


def report(was, now, was_payloads, now_payloads, bases, defaults, refused=None, gated=None):
    """The printed diff: the groups of the models both traces hold, then each
    model the old one lacks, compared with its base (a family's lines each
    with the declared difference it follows from: `refused`, product ->
    the functions it refuses, `gated`, product -> the setter values its gate
    refuses, and `defaults`), then each it lost."""
    refused = refused or {}
    gated = gated or {}
    lines = []
    old_models = {m for m, _ in was}
    new_models = {m for m, _ in now}
    groups = {}
    for key in sorted(set(was) | set(now)):
        model, call = key
        if model not in old_models or model not in new_models:
            continue
        before, after = was.get(key, "(none)"), now.get(key, "(none)")
        if before == after:
            continue
        what = (line_change(before, after, was_payloads, now_payloads)
                if before != "(none)" and after != "(none)" else f"{before}  ->  {after}")
        groups.setdefault((call, what), []).append(model)
    for (call, what), models in sorted(groups.items()):
        lines.append(f"{call}: {' '.join(models)}\n  {what}")
    for model in sorted(new_models - old_models):
        own = sorted(call for m, call in now if m == model)
        base = base_model(model, bases)
        if base is None or base not in new_models:
            lines.append(f"{model}: new, {len(own)} lines (no model it stands on to compare with)")
            continue
        differing = {}
        matched = set()
        product = model.partition("_")[0]
        built = bases.get(product, (None, None))[0] == "built"
        declared = defaults.get(product, [])
        for call in own:
            mine = now[(model, call)]
            # The base's line of the call, or its two lines where its
            # argument sets answer otherwise (the family's one line then
            # stands for both).
            theirs = [c for c in (call, call + " 0", call + " 1") if (base, c) in now]
            if call in theirs:
                theirs = [call]
            matched.update(theirs)
            if not theirs:
                differing.setdefault(f"(not on {base})  ->  {mine}", []).append(call)
                continue
            changes = []
            for c in theirs:
                if now[(base, c)] != mine:
                    what = line_change(now[(base, c)], mine, now_payloads, now_payloads)
                    sets = {"0": "with zeros", "1": "with ones"}
                    changes.append(what if len(theirs) == 1 else f"{sets[c.rpartition(' ')[2]]}: {what}")
            if changes:
                what = " | ".join(changes)
                if built:
                    what += "\n    " + follows_from(call, what, refused.get(product, set()), declared,
                                                    gated.get(product, {}))
                differing.setdefault(what, []).append(call)
        missing = sorted(call for m, call in now if m == base and call not in matched
                         and (model, call) not in now and (model, call.rpartition(" ")[0]) not in now)
        lines.append(f"{model}: new, {len(own)} lines, against its base {base}: "
                     f"{sum(len(c) for c in differing.values())} differ"
                     + (f", {len(missing)} of the base's it lacks ({' '.join(missing)})" if missing else ""))
        for what, calls in sorted(differing.items(), key=lambda item: item[1]):
            lines.append(f"  {' '.join(calls)}\n    {what}")
        if declared:
            lines.append(f"  its changed defaults ({', '.join(declared)}): the trace holds no getter's answer, so a "
                         "default shows above only where it changes what a call sends or its return code "
                         "(StandingOnOthers holds the family's answers to its base's under them)")
    for model in sorted(old_models - new_models):
        lines.append(f"{model}: gone, {sum(1 for m, _ in was if m == model)} lines")
    count = len(groups) + len(new_models - old_models) + len(old_models - new_models)
    lines.append(f"{len(groups)} groups changed" + (f", {count - len(groups)} models came or went"
                                                     if count > len(groups) else "")
                 if count else "the trace is as it was")
    return "\n".join(lines)


def main(argv):
    if len(argv) == 2 and argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0
    if len(argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[5]) if len(argv) == 6 else pathlib.Path(__file__).resolve().parents[1]
    values = generated_tables(root)
    bases, defaults = stands_on(root, values)
    refused = refusals(values, bases)
    print(report(read_trace(argv[1]), read_trace(argv[2]), read_payloads(argv[3]), read_payloads(argv[4]),
                 bases, defaults, refused, gated_values(root, values, refused)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
