"""The three clients give one answer: the same cases through velto.hpp (the
program build/parity_client), veltosdk and the velto tool (build/velto), on
simulated models of every family: the names each accepts and refuses, the
calibrations each runs (the library's log), the target each stores (the
simulator's map), the colour differences and their CIELAB components on
equal and unequal ranges, and the codes and texts of the commonest
mistakes."""
import csv
import io
import math
import os
import re
import subprocess
import sys
import warnings

import numpy as np
import pytest

import veltosdk
from veltosdk import capi, tables
from conftest import ROOT
from offered import offers
from own_address import own_address
from test_silent_instrument import FAKE, FakeInstrument

BUILD = ROOT / "build"
CLIENT = BUILD / "parity_client"
TOOL = BUILD / "velto"
# One model of every product, read from the generated product table: its
# first protocol version, or the product alone where one class serves all.
FAMILIES = [f"{product}_1" if newest else product for product, newest, _ in tables.SIMULATED_PRODUCTS]
# The stored-target test covers the products that store targets.
TARGET_FAMILIES = [m for m in FAMILIES if offers("SetTargetPropertyAll", m)]
# Names each client must take alike: the header's spellings, the C names,
# other cases and punctuation, and names that are none.
NAMES = {
    "equation": ["dE00", "CIE 2000", "cie2000", "CIEDE2000", "dE76", "dE*ab", "CIE 1976", "dEab", "CMC",
                 "CMC(l:c)", "dE94", "dE*94", "CIE 1994", "dEHunter", "Hunter dE", "DIN99o", "FMC2", "FMC-2",
                 "dE94GM", "dE94_GM", "VELTO_EQUATION_DE00", "de00", "dE2000x", "dE", "CIE", "", "Lab"],
    "illuminant": ["D65", "d65", "LED-B1", "led_b1", "F-line", "F_LINE", "ID50", "D66", "E", "LED-B6"],
    "observer": ["2", "10", "CIE 1964", "VELTO_OBSERVER_2_DEGREE", "5", "1964"],
    "space": ["Lab", "L*a*b*", "CIELAB", "LCh", "L*C*h", "Hunter Lab", "HunterLab", "Yxy", "XYZ", "Luv"],
}
# What the tool's options take of each kind: the option and how a name is
# tried (an equation and the condition on `velto compare`).
TOOL_OPTIONS = {"equation": "--equation", "illuminant": "--illuminant", "observer": "--observer"}
PY_CODES = {"equation": veltosdk.EQUATION, "illuminant": veltosdk.ILLUMINANT, "observer": veltosdk.OBSERVER,
            "space": veltosdk.COLOR_SPACE}


def env(log_dir=None):
    e = {k: v for k, v in os.environ.items() if not k.startswith("VeltoSDK_")}
    e["PYTHONPATH"] = str(ROOT / "python")
    e["VELTOSDK_LIBRARY"] = os.environ["VELTOSDK_LIBRARY"]
    if log_dir is not None:
        e["VeltoSDK_LOG"] = str(log_dir)
        e["VeltoSDK_LOGLEVEL"] = "DEBUG"
    return e


def run(args, log_dir=None, check=True):
    r = subprocess.run([str(a) for a in args], capture_output=True, text=True, env=env(log_dir), timeout=120)
    if check:
        assert r.returncode == 0, f"{args}: {r.returncode}\n{r.stdout}\n{r.stderr}"
    return r


def client(*args, log_dir=None):
    """parity_client's key<TAB>value lines."""
    out = run([CLIENT, *args], log_dir).stdout
    return dict(line.split("\t", 1) for line in out.splitlines())


def python(script, log_dir=None):
    return run([sys.executable, "-c", "import veltosdk\n" + script], log_dir)


def spectrum(start, count, phase):
    return [round(40 + 25 * math.sin(i / 4 + phase), 6) for i in range(count)]


def cgats(path, start, values, name="r"):
    fields = " ".join(f"nm{start + 10 * i}" for i in range(len(values)))
    path.write_text(f"CGATS.17\nNUMBER_OF_FIELDS {len(values) + 2}\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME {fields}\n"
                    f"END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 {name} {' '.join(map(str, values))}\n"
                    "END_DATA\n")
    return path


def test_the_programs_are_built():
    assert CLIENT.is_file() and TOOL.is_file(), "tools/test.sh builds build/parity_client and build/velto"


@pytest.mark.parametrize("kind", sorted(NAMES))
def test_every_client_accepts_and_refuses_the_same_names(kind, tmp_path):
    names = NAMES[kind]
    cpp = client("names", kind, *names)
    py = {}
    for n in names:
        try:
            py[n] = str(PY_CODES[kind](n))
        except ValueError:
            py[n] = "refused"
    assert cpp == py
    assert "refused" in py.values() and len(set(py.values())) > 2
    if kind not in TOOL_OPTIONS:
        return
    a = cgats(tmp_path / "a.cgats", 400, spectrum(400, 31, 0))
    b = cgats(tmp_path / "b.cgats", 400, spectrum(400, 31, 1))
    for n in names:
        if not n:
            continue
        r = run([TOOL, "compare", a, b, TOOL_OPTIONS[kind], n], check=False)
        assert r.returncode in (0, 2), r.stderr
        tool = "refused" if r.returncode == 2 else "accepted"
        assert tool == ("refused" if py[n] == "refused" else "accepted"), (n, r.stdout, r.stderr)


# Names to try on every table besides its own: other cases, punctuation
# and spaces, and names that are none.
def tried_names(table):
    names = [n for spellings in veltosdk.tables.NAMES[table].values() for n in spellings]
    names += [n for n in veltosdk.tables.OPTIONS.get(table, {}).values()]
    return names + [n.upper() for n in names] + [n.replace(" ", "") for n in names] + \
        [n + "x" for n in names[:3]] + ["", "none of these", "VELTO_" + table.upper()]


# The Python enum that takes a table's names, where the package has one.
PY_ENUMS = {e.names_table: e for e in veltosdk.enums.BY_C_NAME.values() if getattr(e, "names_table", "")}


@pytest.mark.parametrize("table", sorted(veltosdk.tables.NAMES))
def test_every_enum_has_the_same_names_in_every_client(table):
    """The names of every enum: what each value prints, and what each name
    reads as, through velto.hpp, the tables and the package's enum."""
    printed = client("table-names", table)
    assert printed == {str(v): names[0] for v, names in veltosdk.tables.NAMES[table].items()}
    names = tried_names(table)
    cpp = client("table-names", table, *names)
    py = {n: str(veltosdk.tables.lookup(table, n)) if veltosdk.tables.lookup(table, n) is not None else "refused"
          for n in names}
    assert cpp == py
    assert "refused" in py.values() and len(set(py.values())) > 1
    if table in PY_ENUMS:
        for n, value in py.items():
            if value != "refused":
                assert int(PY_ENUMS[table](n)) == int(value), n
            elif n:
                with pytest.raises(ValueError):
                    PY_ENUMS[table](n)


def test_the_tool_prints_the_conditions_by_their_option_names(tmp_path):
    """velto records a condition by its short name from the tables, else by
    its number."""
    r = run([TOOL, "--state", tmp_path / "state", "calibrate", "Nerro_3"])
    out = tmp_path / "r.csv"
    run([TOOL, "--state", tmp_path / "state", "measure", "Nerro_3", "-o", out, "--uv", "cut", "--mode", "color"])
    text = out.read_text()
    options = veltosdk.tables.OPTIONS
    for table, value in (("uv", capi.VELTO_UV_SETTING_CUT), ("mode", capi.VELTO_MODE_COLOR),
                         ("area", capi.VELTO_AREA_0)):
        assert options[table][value] in text, (table, text[:400])
    assert r.returncode == 0


def calibrations(log_dir):
    """The calibration functions the log shows called, in order."""
    calls = []
    for f in sorted(log_dir.iterdir()):
        calls += re.findall(r"\[(VeltoSDK_Perform\w*Calibration)\] inInstrumentNo", f.read_text(errors="replace"))
    return calls


@pytest.mark.parametrize("model", FAMILIES)
def test_every_client_runs_the_calibrations_the_status_asks_for(model, tmp_path):
    logs = {c: tmp_path / c for c in ("cpp", "py", "tool")}
    for d in logs.values():
        d.mkdir()
    status = client("calibrate", model, log_dir=logs["cpp"])["status"]
    python(f"with veltosdk.connect({model!r}, offline=True) as i:\n    i.calibrate()\n", logs["py"])
    tool = run([TOOL, "--state", tmp_path / "state", "calibrate", model], logs["tool"])
    seen = {c: calibrations(d) for c, d in logs.items()}
    assert seen["cpp"][:2] == ["VeltoSDK_PerformZeroCalibration", "VeltoSDK_PerformWhiteCalibration"]
    assert seen["py"] == seen["cpp"] and seen["tool"] == seen["cpp"], seen
    assert status == str(capi.VELTO_CALIBRATION_STATUS_CALIBRATED)
    assert "status: calibrated" in tool.stdout


def target_entries(entries):
    """The map entries of stored targets, without the date and time the store
    writes."""
    clock = re.compile(r"_(Year|Month|Date|Hour|Minute|Second|Uuid)\d")
    return {k: v for k, v in entries.items() if k.startswith("STV_") and not clock.search(k)}


def python_map(no):
    capi.VeltoSDK_BeginOfflineMap(no)
    entry = capi.VeltoOfflineMapEntry()
    entries = {}
    while capi.VeltoSDK_GetOfflineMapEach(no, entry) == 0:
        entries[entry.Key.decode("latin-1")] = entry.Value.decode("latin-1")
    return entries


@pytest.mark.parametrize("model", TARGET_FAMILIES)
def test_every_client_stores_a_target_alike(model, tmp_path):
    # A reading made from one spectrum, as the tool stores one from a file
    # (the multi-angle model refuses it alike in the three).
    with veltosdk.connect(model, offline=True) as i:
        start, count = i.info.wavelength_start, i.info.wavelength_count
        values = spectrum(start, count, 0.5)
        try:
            i.save_target(1, "parity", veltosdk.Measurement.from_spectrum(values, start))
            py = target_entries(python_map(i.number))
        except veltosdk.VeltoError as e:
            py = f"{e.function} {e.code}"
    cpp = client("target-spectrum", model, f"{start}:" + ",".join(map(str, values)))
    cpp = cpp["error"] if "error" in cpp else target_entries({k[4:]: v for k, v in cpp.items() if k.startswith("map:")})
    state = tmp_path / "state"
    r = run([TOOL, "--state", state, "target", model, "save", "1", cgats(tmp_path / "r.cgats", start, values),
             "--name", "parity"], check=False)
    if r.returncode == 0:
        lines = (state / f"{model}.state").read_text().split("\n")
        tool = target_entries(dict(line.split("\t", 1) for line in lines[1:] if "\t" in line))
    elif r.returncode == 2 and "stores a target only in the form of its family" in r.stderr:
        # velto refuses before any call the one-spectrum target that both
        # clients have the library refuse.
        assert isinstance(py, str) and py.startswith("VeltoSDK_"), py
        tool = py
    else:
        assert r.returncode == 3, r.stderr
        tool = " ".join(re.search(r"(VeltoSDK_\w+) returned (\d+)", r.stderr).groups())
    assert py and py == cpp == tool
    # A measured reading (its gloss where the model measures one): velto.hpp
    # and veltosdk fill one header from the instrument's conditions.
    with veltosdk.connect(model, offline=True, output="fixed") as i:
        i.calibrate()
        i.save_target(1, "parity", i.measure())
        header = capi.VeltoTargetPropertyAll()
        assert capi.VeltoSDK_LoadTargetInfo(i.number, 1) == 0
        assert capi.VeltoSDK_GetTargetPropertyAll(i.number, header) == 0
        target = i.read_target(1)
    measured = client("target", model)
    for field in ("meas_type", "meas_mode", "meas_area", "meas_angle", "meas_ldirection", "meas_scie", "meas_uv",
                  "data_attr"):
        assert measured[field] == str(getattr(header, field)), field
    assert measured["types"].split() == [str(t) for t in target.data_types if t or i._multi_angle]
    assert (None if measured["gloss"] == "none" else float(measured["gloss"])) == (
        None if i._multi_angle else target.gloss)


# (sample range, standard range): equal ranges, and unequal ones, Wexo's
# 400 to 700 nm among them.
RANGES = [((360, 39), (360, 39)), ((400, 31), (400, 31)), ((400, 31), (360, 39)), ((360, 39), (400, 31)),
          ((380, 20), (500, 25))]


@pytest.mark.parametrize("sample, standard", RANGES)
@pytest.mark.parametrize("equation", ["dE00", "CIE 1976", "CMC", "FMC-2", "DIN99o"])
def test_every_client_computes_a_difference_on_the_grid_the_two_share(sample, standard, equation, tmp_path):
    a, b = spectrum(*sample, 0.3), spectrum(*standard, 1.1)
    cpp = client("difference", equation, f"{sample[0]}:" + ",".join(map(str, a)),
                 f"{standard[0]}:" + ",".join(map(str, b)))
    py = veltosdk.color_difference(veltosdk.Measurement.from_spectrum(a, sample[0]),
                                   veltosdk.Measurement.from_spectrum(b, standard[0]), equation)
    values = [float(v) for v in cpp.values()]
    assert py.tolist() == values
    # Arrays of the instruments' grids bring their range by their count.
    if {sample[1], standard[1]} <= {31, 39} and sample[1] == standard[1]:
        assert veltosdk.color_difference(np.array(a), np.array(b), equation).tolist() == values
    # The tool's CSV: the total and the terms (four decimals), then the
    # CIELAB differences from dL* on.
    out = run([TOOL, "compare", cgats(tmp_path / "t.cgats", standard[0], b), cgats(tmp_path / "s.cgats", sample[0], a),
               "--equation", equation, "--format", "csv"]).stdout
    head, row = list(csv.reader(io.StringIO(out)))[:2]
    printed = [float(v) for v in row[2:head.index("dL*")]]
    assert printed == pytest.approx(values, abs=0.00051)


# L*a*b* pairs (sample, standard): the hue turning either way in several
# quadrants, a change of chroma alone, a neutral standard, one colour twice.
LAB_PAIRS = [((60, 0, 20), (50, 20, 0)), ((50, 20, 0), (50, 0, 20)), ((40, -5, 12), (42, 5, 12)),
             ((30, -20, -15), (31, -18, -19)), ((70, 12, -30), (68, 20, -25)), ((50, 30, 40), (50, 3, 4)),
             ((55, 3, 4), (50, 0, 0)), ((50, 3, 4), (50, 3, 4)), ((45.123456789, -0.5, 0.25), (45.1, 0.5, -0.25))]
CIELAB = ["dL*", "da*", "db*", "dC*", "dH*"]


def test_every_client_gives_the_same_cielab_components_of_two_colours():
    stack = veltosdk.cielab_difference([s for s, _ in LAB_PAIRS], [t for _, t in LAB_PAIRS])
    signs = set()
    for row, (s, t) in enumerate(LAB_PAIRS):
        cpp = client("cielab", ",".join(map(repr, s)), ",".join(map(repr, t)))
        assert list(cpp) == CIELAB
        values = [float(v) for v in cpp.values()]
        assert veltosdk.cielab_difference(s, t).tolist() == values == stack[row].tolist(), (s, t)
        signs.add(np.sign(values[4]))
    assert signs == {-1.0, 0.0, 1.0}


@pytest.mark.parametrize("sample, standard", RANGES)
def test_every_client_gives_the_cielab_components_of_two_spectra(sample, standard, tmp_path):
    """velto.hpp, veltosdk and the tool's CSV take the L*a*b* of the two on
    the grid they share, and their components from it alike."""
    a, b = spectrum(*sample, 0.3), spectrum(*standard, 1.1)
    cpp = client("cielab", f"{sample[0]}:" + ",".join(map(str, a)), f"{standard[0]}:" + ",".join(map(str, b)))
    first = max(sample[0], standard[0])
    last = min(sample[0] + 10 * (sample[1] - 1), standard[0] + 10 * (standard[1] - 1))

    def lab(values, start):
        return veltosdk.color(np.array(values[(first - start) // 10:(last - start) // 10 + 1]), "Lab", start=first)

    py = veltosdk.cielab_difference(lab(a, sample[0]), lab(b, standard[0]))
    assert list(cpp) == CIELAB and py.tolist() == [float(v) for v in cpp.values()]
    out = run([TOOL, "compare", cgats(tmp_path / "t.cgats", standard[0], b), cgats(tmp_path / "s.cgats", sample[0], a),
               "--format", "csv"]).stdout
    head, row = list(csv.reader(io.StringIO(out)))[:2]
    assert [float(row[head.index(k)]) for k in CIELAB] == pytest.approx(py.tolist(), abs=0.00051)


def test_wexo_s_31_values_are_400_to_700_nm():
    """Two bare arrays of 31 values are Wexo's grid: 400 to 700 nm, not the
    first 31 values from 360 nm."""
    a, b = spectrum(400, 31, 0.0), spectrum(400, 31, 2.0)
    wexo = veltosdk.color_difference(np.array(a), np.array(b))
    from_400 = veltosdk.color_difference(np.array(a), np.array(b), start=400)
    from_360 = veltosdk.color_difference(np.array(a), np.array(b), start=360)
    assert wexo.tolist() == from_400.tolist() and abs(wexo[0] - from_360[0]) > 0.1
    with pytest.raises(ValueError, match="give start="):
        veltosdk.color_difference(np.ones(30), np.ones(30))


def _set_area(model, area):
    with veltosdk.connect(model, offline=True) as i:
        i.area = area


def _target_without_stores():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        info = rilko.info
        rilko.save_target(1, "standard", veltosdk.Measurement.from_spectrum([40.0] * info.wavelength_count,
                                                                            info.wavelength_start))


def _finder_off():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.set_finder(False)
        rilko.finder_image()


def _black_spectrum():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", veltosdk.ReflectanceScaleWarning)  # (zeros lie within 0 to 1.5)
        veltosdk.color(np.zeros(39), "Lab", 10, "D65")


def _spelled_serial_name():
    # As the C++ client's case sets them (its run has no VeltoSDK_ variable).
    names = {"VeltoSDK_COM151": "/dev/velto-151-line-none", "VeltoSDK_COM0151": "/dev/velto-151-other-none"}
    kept = {name: os.environ.get(name) for name in names}
    os.environ.update(names)
    try:
        veltosdk.connect("COM0151")
    finally:
        for name, value in kept.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


PY_ERRORS = {
    "unknown-model": lambda: veltosdk.connect("halvo_1", offline=True),
    "model-as-port": lambda: veltosdk.connect("Halvo_1"),
    "not-calibrated": lambda: veltosdk.connect("Halvo_1", offline=True).measure(),
    "target-out-of-range": lambda: veltosdk.connect("Halvo_1", offline=True).delete_target(70000),
    "read-only-area": lambda: _set_area("Brask", veltosdk.Area.AREA_0),
    "area-out-of-list": lambda: _set_area("Pavor_1", veltosdk.Area.AREA_4),
    "target-without-stores": _target_without_stores,
    "finder-off": _finder_off,
    "serial-number-zero": lambda: veltosdk.connect("COM0"),
    "device-path": lambda: veltosdk.connect("/dev/ttyUSB0"),
    "host-not-resolved": lambda: veltosdk.connect("IPno such host"),
    "black-spectrum": _black_spectrum,
}
if sys.platform != "win32":
    PY_ERRORS["serial-spelled-variable"] = _spelled_serial_name
# The same mistakes through the tool: its arguments and the text its
# message holds.
TOOL_ERRORS = {
    "unknown-model": ["info", "halvo_1"],
    "not-calibrated": ["measure", "Halvo_1"],
    "target-out-of-range": ["target", "Halvo_1", "delete", "70000"],
}


@pytest.mark.parametrize("case", sorted(PY_ERRORS))
def test_every_client_gives_the_same_error_for_a_mistake(case, tmp_path):
    cpp = client("error", case)
    with pytest.raises(veltosdk.VeltoError) as e:
        PY_ERRORS[case]()
    assert (str(e.value.code), e.value.function, e.value.detail) == (cpp["code"], cpp["function"], cpp["detail"])
    assert cpp["detail"] and cpp["detail"] in str(e.value)
    if case in TOOL_ERRORS:
        r = run([TOOL, "--state", tmp_path, *TOOL_ERRORS[case]], check=False)
        assert r.returncode == 3
        # The tool gives the technician's remedy in place of the clients'
        # hint to the programmer, and keeps the finding before it.
        finding = cpp["detail"].split(": call calibrate()")[0]
        assert f"{cpp['function']} returned {cpp['code']}" in r.stderr and finding in r.stderr, r.stderr


def test_a_closed_instrument_says_so_in_both_languages():
    cpp = client("error", "closed")
    i = veltosdk.connect("Halvo_1", offline=True)
    i.close()
    with pytest.raises(veltosdk.VeltoConnectionError) as e:
        i.calibrate()
    assert (str(e.value.code), e.value.function) == (cpp["code"], cpp["function"])
    assert "closed" in str(e.value) and "disconnected or closed" in cpp["detail"]


# A reading that keeps the scripted instrument busy this long, and the most
# status polls a client may send during it: one a pause of 10 ms between
# polls and a few more (a loaded machine sends fewer; polls back to back,
# thousands).
BUSY_MS = 300
MOST_POLLS = BUSY_MS // 10 + 10


def test_every_client_polls_a_busy_instrument_at_one_pace():
    # The scripted Halvo over loopback TCP, each reading busy for BUSY_MS:
    # velto.hpp and veltosdk each poll it at their pause, not back to back,
    # and read the same reading at its end.
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    readings, polls = {}, {}
    for k, name in enumerate(("velto.hpp", "veltosdk")):
        fake = FakeInstrument(own_address(9, 1 + k), "halvo-busy", str(BUSY_MS))
        try:
            if name == "velto.hpp":
                readings[name] = client("measure", fake.port)
            else:
                with veltosdk.connect(fake.port) as halvo:
                    m = halvo.measure()
                readings[name] = {"spectrum": "".join(f"{v:.17g} " for v in m.spectrum()),
                                  "gloss": "none" if m.gloss is None else f"{m.gloss:.17g}"}
        finally:
            fake.close()
            fake.reader.join(10)
        start = fake.requests.index(["MEAS", "0"])
        polls[name] = fake.requests[start:].count(["STSG", "1"])
    assert all(2 <= n <= MOST_POLLS for n in polls.values()), polls
    assert readings["velto.hpp"] == readings["veltosdk"]
    assert readings["veltosdk"]["spectrum"].startswith("20 21 22 "), readings


@pytest.mark.parametrize("product, newest, served_by", tables.SIMULATED_PRODUCTS,
                         ids=[p for p, _, _ in tables.SIMULATED_PRODUCTS])
def test_a_simulated_product_reports_the_product_the_table_names(product, newest, served_by):
    # The generated product table says which product's classes serve a
    # product; its simulated instrument reports that product (else its own).
    warnings.simplefilter("ignore")
    instrument = veltosdk.connect(f"{product}_1" if newest else product, offline=True)
    try:
        assert instrument.info.product == (served_by or product)
    finally:
        instrument.close()
