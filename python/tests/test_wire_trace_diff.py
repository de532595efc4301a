"""tools/wire_trace_diff.py, the diff tools/record_wire_trace.sh prints: a
changed payload by the fields and values that changed, a command or a code
by itself, a call changed alike on several models as one group, and a new
model against the model it stands on, its declared defaults named."""
import subprocess
import sys

from conftest import ROOT

sys.path.insert(0, str(ROOT / "tools"))
import wire_trace_diff as diff  # noqa: E402

HEADER = "# a comment line\n"
# MEAS_0#aaaaaa stands for a payload of two families' commands, whose
# fields they name otherwise.
PAYLOADS_WAS = {"MEAS_0#aaaaaa": ["MeasControl=0", "Mode=0 Area=0"], "MCNS_2#cccccc": ["Data=0*5 Name=\"ab c\""]}
PAYLOADS_NOW = {"MEAS_0#bbbbbb": ["MeasControl=2", "Mode=0 Area=1"], "MCNS_2#dddddd": ["Data=0,0,1,0,0 Name=\"ab c\""]}


def trace(path, lines):
    path.write_text(HEADER + "".join(line + "\n" for line in lines), encoding="utf-8")
    return path


def test_a_payload_change_is_named_by_its_fields_and_values():
    # Both families' readings of the digests: each pairs with its own.
    change = diff.token_changes("STSG_1 MEAS_0#aaaaaa =0", "STSG_1 MEAS_0#bbbbbb =0", PAYLOADS_WAS, PAYLOADS_NOW)
    assert change == ["MEAS_0 sends MeasControl 0 -> 2 or Area 0 -> 1"]
    # A list by the elements that changed, its runs written out.
    change = diff.token_changes("MCNS_2#cccccc =0", "MCNS_2#dddddd =0", PAYLOADS_WAS, PAYLOADS_NOW)
    assert change == ["MCNS_2 sends Data[2] 0 -> 1"]
    # A digest the lists do not know: the digests, said so.
    change = diff.token_changes("MEAS_0#aaaaaa =0", "MEAS_0#eeeeee =0", PAYLOADS_WAS, PAYLOADS_NOW)
    assert change == ["MEAS_0 sends payload aaaaaa -> eeeeee (its fields are not listed)"]


def test_a_command_that_goes_or_comes_a_count_and_a_code_are_named_each():
    assert diff.token_changes("MCNG_4 COMG_3 =45", "COMG_3 STSG_1 =0", {}, {}) == ["- MCNG_4", "+ STSG_1", "=45 -> =0"]
    assert diff.token_changes("STSG_10*3 =0", "STSG_10*4 =0", {}, {}) == ["STSG_10 *3 -> *4"]
    assert diff.token_changes("TILS_1#aaaaaa =0", "=30", {}, {}) == ["- TILS_1#aaaaaa", "=0 -> =30"]


def test_a_line_says_which_ways_changed_alike():
    # '"' is the column before: written out, the three ways compare.
    was, now = 'MEAS_0#aaaaaa =0 | " | "', 'MEAS_0#bbbbbb =0 | " | MEAS_0#aaaaaa =0'
    assert diff.line_change(was, now, PAYLOADS_WAS, PAYLOADS_NOW) == (
        "offline, mode 0: MEAS_0 sends MeasControl 0 -> 2 or Area 0 -> 1")


def test_a_call_changed_alike_on_several_models_is_one_group(tmp_path):
    was = [f"{m} CancelMeasurement: MEAS_0#aaaaaa =0 | \" | \"" for m in ("Halvo_1", "Nerro_1", "Wexo_1")]
    now = [line.replace("#aaaaaa", "#bbbbbb") for line in was]
    out = diff.report(diff.read_trace(trace(tmp_path / "a", was)), diff.read_trace(trace(tmp_path / "b", now)),
                      PAYLOADS_WAS, PAYLOADS_NOW, {}, {})
    assert out.splitlines() == [
        "CancelMeasurement: Halvo_1 Nerro_1 Wexo_1",
        "  offline, mode 0, mode 1: MEAS_0 sends MeasControl 0 -> 2 or Area 0 -> 1",
        "1 groups changed",
    ]


def test_a_new_model_is_compared_with_the_model_it_stands_on(tmp_path):
    base = ["Wexo_3 connect: COMS_1#aaaaaa =0 | \" | \"", "Wexo_3 GetTriggerMode: COMG_2 =0 | \" | \"",
            "Wexo_3 SetTiltDetection 0: TILS_1#aaaaaa =0 | \" | \""]
    family = [line.replace("Wexo_3", "Zorvo_1") for line in base[:2]] + ["Zorvo_1 SetTiltDetection 0: =30 | \" | \""]
    old = diff.read_trace(trace(tmp_path / "a", base))
    new = diff.read_trace(trace(tmp_path / "b", base + family))
    out = diff.report(old, new, {}, {}, {"Zorvo": ("built", "Wexo_3")}, {"Zorvo": ["COM_2_TriggerMode=1"]},
                      {"Zorvo": {"SetTiltDetection"}})
    lines = out.splitlines()
    assert lines[0] == "Zorvo_1: new, 3 lines, against its base Wexo_3: 1 differ"
    assert lines[1:4] == ["  SetTiltDetection 0", "    offline, mode 0, mode 1: - TILS_1#aaaaaa; =0 -> =30",
                          "    from its refusal of SetTiltDetection"]
    assert "COM_2_TriggerMode=1" in lines[4] and "no getter's answer" in lines[4]
    assert lines[-1] == "0 groups changed, 1 models came or went"
    assert "(none)" not in out
    # The family's one line of a function whose two argument sets answer
    # alike is held to each of the base's two lines.
    base = base[:2] + ["Wexo_3 SetTiltDetection 0: TILS_1#aaaaaa =0 | \" | \"",
                       "Wexo_3 SetTiltDetection 1: TILS_1#bbbbbb =0 | \" | \""]
    family = family[:2] + ["Zorvo_1 SetTiltDetection: =30 | \" | \""]
    out = diff.report(diff.read_trace(trace(tmp_path / "a", base)), diff.read_trace(trace(tmp_path / "b", base + family)),
                      {}, {}, {"Zorvo": ("built", "Wexo_3")}, {})
    assert out.splitlines()[:3] == [
        "Zorvo_1: new, 3 lines, against its base Wexo_3: 1 differ",
        "  SetTiltDetection",
        "    with zeros: offline, mode 0, mode 1: - TILS_1#aaaaaa; =0 -> =30 | "
        "with ones: offline, mode 0, mode 1: - TILS_1#bbbbbb; =0 -> =30"]
    # A product served as another stands on that product's model of its
    # version; a model without one is counted, not listed line by line.
    served = [line.replace("Zorvo_1", "Sultor_3").replace("Wexo_3", "Rilko_3") for line in family]
    out = diff.report({}, diff.read_trace(trace(tmp_path / "c", [line.replace("Wexo_3", "Rilko_3") for line in base]
                                                + served + ["Xorvo_1 connect: =0 | \" | \""])),
                      {}, {}, {"Sultor": ("served", "Rilko")}, {})
    assert "Sultor_3: new, 3 lines, against its base Rilko_3: 1 differ" in out.splitlines()
    assert "Xorvo_1: new, 1 lines (no model it stands on to compare with)" in out.splitlines()


def test_a_familys_line_says_which_declared_difference_it_follows_from_or_that_the_diff_cannot_tell(tmp_path):
    # (base line, family line, what the family's line says)
    cases = {
        "SetTiltDetection 0": ("TILS_1#aaaaaa =0", "=30", "from its refusal of SetTiltDetection"),
        "calibration 06 PerformGlossCalibration": ("CALB_0#aaaaaa =0", "=30",
                                                   "from its refusal of PerformGlossCalibration"),
        "SetTriggerMode 1": ("COMS_2#aaaaaa =0", "COMS_2#bbbbbb =0",
                             "from its default COM_2_TriggerMode=1 (a command of the key's group changed)"),
        "PerformMeasurement": ("MEAS_0#aaaaaa =0", "MEAS_0#aaaaaa =130",
                               "from none of its declared differences that the diff can name"),
    }
    base = [f"Wexo_3 {call}: {was} | \" | \"" for call, (was, _, _) in cases.items()]
    family = [f"Zorvo_1 {call}: {now} | \" | \"" for call, (_, now, _) in cases.items()]
    out = diff.report(diff.read_trace(trace(tmp_path / "a", base)), diff.read_trace(trace(tmp_path / "b", base + family)),
                      {}, {}, {"Zorvo": ("built", "Wexo_3")}, {"Zorvo": ["COM_2_TriggerMode=1", "OCN_2_DispCondType=3"]},
                      {"Zorvo": {"SetTiltDetection", "PerformGlossCalibration"}})
    lines = out.splitlines()
    assert lines[0] == "Zorvo_1: new, 4 lines, against its base Wexo_3: 4 differ"
    for call, (_, _, says) in cases.items():
        at = lines.index(f"  {call}")
        assert lines[at + 2].startswith(f"    {says}"), (call, lines[at:at + 3])
    assert "the trace cannot tell" in out
    # A setter's value its gate refuses, for a calibration it refuses.
    gated = {("SetUserCalibrationEnable", "1"): ("PerformUserCalibration", 5)}
    base = ["Wexo_3 SetUserCalibrationEnable 1: CLSS_6#aaaaaa =0 | \" | \""]
    family = ["Zorvo_1 SetUserCalibrationEnable 1: =25 | \" | \""]
    out = diff.report({}, diff.read_trace(trace(tmp_path / "d", base + family)), {}, {}, {"Zorvo": ("built", "Wexo_3")},
                      {}, {"Zorvo": {"PerformUserCalibration"}}, {"Zorvo": gated})
    assert ("    from its refusal of PerformUserCalibration: SetUserCalibrationEnable 1 leads into the calibration "
            "state 5, which asks for it, and its gate refuses the value") in out.splitlines(), out
    # A product served as another declares nothing: its lines say nothing of it.
    out = diff.report({}, diff.read_trace(trace(tmp_path / "c", [line.replace("Wexo_3", "Rilko_2") for line in base] +
                                                [line.replace("Zorvo_1", "Sultor_2") for line in family])),
                      {}, {}, {"Sultor": ("served", "Rilko")}, {})
    assert " from " not in out


def test_the_tool_reads_the_trees_tables_and_prints_as_the_script_runs_it(tmp_path):
    (tmp_path / "python" / "veltosdk").mkdir(parents=True)
    (tmp_path / "python" / "veltosdk" / "tables.py").write_text(
        "SIMULATED_PRODUCTS = (\n    ('Wexo', 3, None),\n    ('Zorvo', 0, None),\n)\n"
        "BUILT_ON = {\n    'Zorvo': ('Wexo', 3),\n}\n"
        "OFFERED = {\n    'SetTiltDetection': (('Wexo', 1, 0),),\n}\n", encoding="utf-8")
    (tmp_path / "src" / "Offline").mkdir(parents=True)
    (tmp_path / "src" / "Offline" / "OfflineBuiltOnProducts.h").write_text(
        'inline constexpr DefaultEntry kZorvoOwnDefaults[] = {\n    {"COM_2_TriggerMode", "1"},\n'
        '    {"OCN_2_DispCondType", "3"},\n};\n', encoding="utf-8")
    old = trace(tmp_path / "old.txt", ["Wexo_3 GetTriggerMode: COMG_2 =0 | \" | \"",
                                       "Wexo_3 SetTiltDetection: TILS_1#aaaaaa =0 | \" | \""])
    new = trace(tmp_path / "new.txt", ["Wexo_3 GetTriggerMode: COMG_2 =0 | \" | \"",
                                       "Wexo_3 SetTiltDetection: TILS_1#aaaaaa =0 | \" | \"",
                                       "Zorvo_1 GetTriggerMode: COMG_2 =0 | \" | \"",
                                       "Zorvo_1 SetTiltDetection: =30 | \" | \""])
    payloads = tmp_path / "payloads.txt"
    payloads.write_text("# none\n", encoding="utf-8")
    run = subprocess.run([sys.executable, str(ROOT / "tools" / "wire_trace_diff.py"), str(old), str(new),
                          str(payloads), str(payloads), str(tmp_path)], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines()[0] == "Zorvo_1: new, 2 lines, against its base Wexo_3: 1 differ"
    assert "    from its refusal of SetTiltDetection" in run.stdout.splitlines(), run.stdout
    assert "COM_2_TriggerMode=1, OCN_2_DispCondType=3" in run.stdout
    # The tree's own tables read as they are.
    bases, _ = diff.stands_on(ROOT, diff.generated_tables(ROOT))
    assert bases.get("Sultor") == ("served", "Rilko")
    # Which setter values a family's gate refuses, from the tree's tables:
    # the user calibration switched on without the user calibration, the
    # modes with gloss without the gloss calibration.
    gated = diff.gated_values(ROOT, diff.generated_tables(ROOT),
                              {"Zorvo": {"PerformUserCalibration"}, "Xemba": {"PerformGlossCalibration"}})
    assert gated["Zorvo"] == {("SetUserCalibrationEnable", "1"): ("PerformUserCalibration", 5)}
    assert gated["Xemba"] == {("SetMeasurementMode", "0"): ("PerformGlossCalibration", 2),
                              ("SetMeasurementMode", "2"): ("PerformGlossCalibration", 2)}
