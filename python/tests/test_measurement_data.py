"""What a Measurement carries beside its spectra (time, conditions, warning),
its copies and pickles, its colour-science form, and the readings that come
with an instrument warning."""
import copy
import ctypes
import pickle
import re
import sys
import time
import warnings

import numpy as np
import pytest

import veltosdk
from conftest import PORTS, ROOT
from veltosdk import capi

# colour-science's sources beside the repositories (its own needs, SciPy
# among them, may be missing: the test that imports it skips then).
# colour-science from shared/third-party beside the checkout.
COLOUR_SCIENCE = ROOT.parent / "shared" / "third-party" / "colour-science"
_Spectrum = ctypes.c_double * 39


def everything(m):
    """A Measurement's data, type by type, and what it carries."""
    return ({t: m.spectrum(t).tolist() for t in m.data_types if t}, m.gloss, m.timestamp, m.conditions,
            int(m.warning), m.wavelengths.tolist())


@pytest.mark.parametrize("port", ["Halvo_1", "Wexo_1"])
def test_a_close_after_the_latest_reading_was_copied_whole_takes_no_hold(port, monkeypatch):
    """docs/connecting.md's way to make close() a bound: the station copies
    the latest reading whole (copy.copy) right after measure(); close()
    then has nothing to copy and takes no hold of the instrument, which
    would wait behind a call in flight. Without the copy it copies."""
    from veltosdk import instrument as instrument_module
    holds = []
    fill = instrument_module._Latest.fill
    monkeypatch.setattr(instrument_module._Latest, "fill",
                        lambda self, m, types, asked=False: holds.append(list(types)) or fill(self, m, types, asked))
    for copied in (True, False):
        instrument = veltosdk.connect(port, offline=True)
        instrument.calibrate()
        m = instrument.measure()
        if copied:
            whole = copy.copy(m)
        holds.clear()
        instrument.close()
        if copied:
            assert holds == [], holds
            assert everything(m) == everything(whole)
        else:
            assert holds and holds[0], "the types not copied yet are copied at the close"


@pytest.mark.parametrize("port", ["Halvo_1", "Nerro_3", "Wexo_1", "Rilko_1"])
def test_copies_and_pickles_hold_every_type_and_outlive_the_instrument(port):
    """Taken before the types not copied yet are copied: the copy copies
    them, and holds them after the instrument is gone."""
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        m = instrument.measure()
        assert m._source is not None  # types left in the library's copy
        pickled = pickle.dumps(m)
        shallow, deep = copy.copy(m), copy.deepcopy(m)
        expected = everything(m)
        instrument.measure()  # a new reading replaces the library's copy
    for other in (pickle.loads(pickled), shallow, deep):
        assert type(other) is veltosdk.Measurement and other._source is None
        assert everything(other) == expected
        assert other.color("Lab").tolist() == m.color("Lab").tolist()
    # Plain data inside the pickle: NumPy arrays, no ctypes buffers.
    assert b"ctypes" not in pickled and b"numpy" in pickled
    # A copy is a copy: its spectra are its own.
    assert shallow._spectra[1] is not m._spectra[1]


def test_a_target_pickles_with_its_name_and_colours(halvo):
    halvo.save_target(3, "standard", halvo.measure())
    target = halvo.read_target(3)
    again = pickle.loads(pickle.dumps(target))
    assert (type(again), again.number, again.name, again.gloss) == (veltosdk.Target, 3, "standard", target.gloss)
    assert again.spectrum().tolist() == target.spectrum().tolist()
    assert again.timestamp is None and again.conditions is None
    halvo.delete_target(3)


def test_time_conditions_and_warning_of_a_reading():
    with veltosdk.connect("Nerro_3", offline=True) as nerro:
        nerro.calibrate()
        before = time.time()
        m = nerro.measure()
        assert before <= m.timestamp <= time.time()
        assert abs(m.time.timestamp() - m.timestamp) < 1e-3 and m.time.tzinfo is not None
        assert m.conditions == nerro.conditions
        assert m.warning == 0 and type(m.warning) is veltosdk.WarningBits
        # A setter of the Instrument: the next reading carries the new value.
        nerro.specular = veltosdk.Specular.SCI_SCE
        nerro.uv = veltosdk.UvSetting.CUT
        later = nerro.measure()
        assert (later.conditions.specular, later.conditions.uv) == (veltosdk.Specular.SCI_SCE, veltosdk.UvSetting.CUT)
        assert m.conditions.specular == veltosdk.Specular.SCI  # the earlier reading keeps its own
        assert later.conditions.area is not None and later.conditions.uv_filter is None  # Nerro has no UV filter
        # The Nerro line's measurement start and poll never return 1: the
        # load of the data does, and the reading carries the bits.
        capi.VeltoSDK_SetWarning(nerro.number, 0x1)
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            warned = nerro.measure()
        assert warned.warning == veltosdk.WarningBits.BIT_0
        assert [(w.message.function, w.message.measurement) for w in caught] == [("VeltoSDK_LoadLatestData", warned)]


def test_a_warning_raised_as_an_error_carries_the_reading(halvo):
    capi.VeltoSDK_SetWarning(halvo.number, 0x2)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(veltosdk.InstrumentWarning) as caught:
            halvo.measure()
    w = caught.value
    assert w.bits == veltosdk.WarningBits.HUMIDITY and "HUMIDITY" in str(w)
    m = w.measurement
    assert isinstance(m, veltosdk.Measurement) and m.warning == veltosdk.WarningBits.HUMIDITY
    assert m.spectrum().shape == (39,) and m.color().shape == (3,)
    # The reading is the instrument's latest: its types still copy on demand,
    # and the next measurement works.
    assert set(m.data_types) == {0, 1}
    assert halvo.measure().spectrum().shape == (39,)
    again = pickle.loads(pickle.dumps(w))
    assert (again.bits, again.function, again.measurement.spectrum().tolist()) == (
        w.bits, w.function, m.spectrum().tolist())


def test_to_sd_needs_colour_science_only_when_called(halvo, monkeypatch):
    m = halvo.measure()
    monkeypatch.setitem(sys.modules, "colour", None)  # import colour fails
    with pytest.raises(ImportError, match="colour-science"):
        m.to_sd()
    assert "colour" not in {name.split(".")[0] for name in sys.modules if sys.modules[name] is not None}


def test_to_sd_hands_the_0_1_values_and_the_wavelengths_to_colour_science(halvo, monkeypatch):
    made = []

    class SpectralDistribution:  # the constructor colour-science offers
        def __init__(self, data, domain, name=None):
            made.append((np.asarray(data), np.asarray(domain), name))

    monkeypatch.setitem(sys.modules, "colour", type(sys)("colour"))
    sys.modules["colour"].SpectralDistribution = SpectralDistribution
    m = halvo.measure()
    assert isinstance(m.to_sd(), SpectralDistribution) and isinstance(m.to_sd(1, name="sample"), SpectralDistribution)
    (values, domain, name), (_, _, named) = made
    np.testing.assert_allclose(values, m.spectrum() / 100)
    np.testing.assert_array_equal(domain, m.wavelengths)
    assert (name, named) == ("data type 1", "sample")


def test_to_sd_gives_a_spectral_distribution_on_the_0_1_scale(halvo, monkeypatch):
    try:
        monkeypatch.syspath_prepend(str(COLOUR_SCIENCE))
        import colour
    except Exception as e:  # colour-science or its own needs (SciPy) are missing
        pytest.skip(f"colour-science does not import here, nor from {COLOUR_SCIENCE}: {e}")
    m = halvo.measure()
    sd = m.to_sd()
    assert isinstance(sd, colour.SpectralDistribution)
    np.testing.assert_array_equal(sd.wavelengths, m.wavelengths)
    np.testing.assert_allclose(sd.values, m.spectrum() / 100)
    # colour-science's L*a*b* of it lies near the library's (their tables
    # and interpolations differ a little).
    xyz = colour.sd_to_XYZ(sd.copy().align(colour.SpectralShape(360, 740, 10)),
                           colour.MSDS_CMFS["CIE 1964 10 Degree Standard Observer"], colour.SDS_ILLUMINANTS["D65"])
    lab = colour.XYZ_to_Lab(xyz / 100, colour.CCS_ILLUMINANTS["CIE 1964 10 Degree Standard Observer"]["D65"])
    np.testing.assert_allclose(lab, m.color("Lab"), atol=1.0)


@pytest.mark.parametrize("sample, standard, warns", [
    (np.full((4, 39), 0.5), np.full(39, 0.52), True),   # both on the 0-1 scale
    (np.full((4, 39), 50.0), np.full(39, 0.52), True),  # the standard alone
    (np.full((4, 39), 50.0), np.full(39, 52.0), False),
    (np.full(39, 1.6), np.full(39, 1.4), True),        # one spectrum is as telling
    (np.full(39, 1.6), np.full(39, 2.0), False),        # above 1.5: percent
])
def test_spectra_on_the_0_1_scale_warn_that_the_library_takes_percent(sample, standard, warns):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        veltosdk.color_difference(sample, standard)
    scale = [w for w in caught if issubclass(w.category, veltosdk.ReflectanceScaleWarning)]
    assert bool(scale) == warns
    if warns:
        assert "percent" in str(scale[0].message) and scale[0].filename == __file__


def test_a_measurement_never_warns_of_its_scale(halvo):
    m = halvo.measure()
    with warnings.catch_warnings():
        warnings.simplefilter("error", veltosdk.ReflectanceScaleWarning)
        assert veltosdk.color_difference(m, m)[0] == 0


def _takes_setting_following_types(instrument):
    """True where the model takes UV setting 7 with one specular component
    and its reading then holds the types 5 and 6 (asked of the library)."""
    no = instrument.number
    if capi.VeltoSDK_SetUv(no, 7) != 0 or capi.VeltoSDK_SetSpecularComponent(no, 0) != 0:
        return False
    instrument.measure()
    buf = _Spectrum()
    return all(capi.VeltoSDK_GetLatestDataSpec(no, t, buf) == 0 for t in (5, 6))


@pytest.mark.parametrize("port", PORTS)
def test_the_types_that_follow_the_settings_keep_the_readings_values(port):
    # The library takes the types 5 and 6 from its copy of the reading by the
    # instrument's specular component of the moment: a Measurement holds them
    # as they were when it was made, on every model that has them.
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        if not _takes_setting_following_types(instrument):
            pytest.skip(f"{port} has no types that follow its UV setting")
        no = instrument.number
        for _ in range(2):  # (the first reading, and one after a whole copy)
            m = instrument.measure()
            then = {}
            for t in (5, 6):
                buf = _Spectrum()
                assert capi.VeltoSDK_GetLatestDataSpec(no, t, buf) == 0
                then[t] = np.array(buf[:len(m.wavelengths)])
            assert capi.VeltoSDK_SetSpecularComponent(no, 1) == 0
            buf = _Spectrum()
            assert capi.VeltoSDK_GetLatestDataSpec(no, 5, buf) != 0 or not np.allclose(
                np.array(buf[:len(m.wavelengths)]), then[5]), "the setting changes what the copy gives"
            for t in (5, 6):
                np.testing.assert_array_equal(m.spectrum(t), then[t])
            assert capi.VeltoSDK_SetSpecularComponent(no, 0) == 0


@pytest.mark.parametrize("port", PORTS)
def test_a_type_the_model_refuses_is_asked_once_however_the_readings_are_kept(port, monkeypatch):
    # measure() copies the types 0, 1, 5 and 6 at once: one that the model
    # refuses (25) is not asked again at the next measurements, also where
    # no Measurement lives on to be copied whole.
    from veltosdk import instrument as instrument_module
    asked = []
    read = instrument_module._get_latest_spec
    monkeypatch.setattr(instrument_module, "_get_latest_spec", lambda no, t, buf: asked.append(t) or read(no, t, buf))
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        instrument.measure()
        buf = _Spectrum()
        refused = {t for t in instrument_module.EAGER_DATA_TYPES
                   if capi.VeltoSDK_GetLatestDataSpec(instrument.number, t, buf) == capi.VELTO_RET_BAD_PARAM}
        for _ in range(3):
            asked.clear()
            instrument.measure()
            assert not refused & set(asked), f"{port}: asked again for the refused types {sorted(refused & set(asked))}"
            assert set(asked) == set(instrument_module.EAGER_DATA_TYPES) - refused


def test_no_module_of_the_package_decides_by_a_products_name():
    # What a model does comes from the library's answers and the generated
    # tables; a product's or model's name as a value in the code (a key, a
    # comparison) would leave a new family or one built on another's classes
    # out.  (Prose that names a family, in messages and docstrings, may.)
    import ast
    products = {p for p, _, _ in veltosdk.tables.SIMULATED_PRODUCTS}
    package = ROOT / "python" / "veltosdk"
    found = []
    for source in sorted(package.glob("*.py")):
        text = source.read_text()
        if "Generated by tools/gen_capi.py" in text:  # (the header's tables and comments)
            continue
        tree = ast.parse(text, str(source))
        docstrings = {id(n.body[0].value) for n in ast.walk(tree)
                      if isinstance(n, (ast.Module, ast.ClassDef, ast.FunctionDef, ast.AsyncFunctionDef))
                      and n.body and isinstance(n.body[0], ast.Expr) and isinstance(n.body[0].value, ast.Constant)}
        for n in ast.walk(tree):
            if isinstance(n, ast.Constant) and isinstance(n.value, str) and id(n) not in docstrings:
                if re.fullmatch(rf"({'|'.join(products)})(_\d+)?", n.value):
                    found.append(f"{source.name}:{n.lineno}: {n.value!r}")
    assert not found, found


@pytest.mark.parametrize("drop", [False, True], ids=["kept", "dropped"])
def test_a_reading_whose_connection_a_connect_replaced_names_it_for_the_types_it_lacks(drop):
    # The Wexo copies its angles lazily: once "Wexo" replaced its
    # connection, a type not copied yet raises the error that names that
    # connect and the types that went with it, also once the Instrument is
    # dropped; the types copied at once are there.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        wexo = veltosdk.connect("Wexo_3", offline=True)
        wexo.calibrate()
        m = wexo.measure()
        held = set(m._spectra)
        with veltosdk.connect("Wexo", offline=True):
            if drop:
                del wexo
            lazy = min(set(range(18)) - held)
            with pytest.raises(veltosdk.VeltoConnectionError) as e:
                m.spectrum(lazy)
            text = str(e.value)
            assert text.startswith("VeltoSDK_GetLatestDataSpec: Wexo_3 was replaced by a connect of 'Wexo'"), text
            assert re.search(rf"the data of types? {lazy}(, \d+)* that this reading had not copied yet went with it",
                             text), text
            assert all(m.spectrum(t).shape == (31,) for t in held)


@pytest.mark.parametrize("port", ["Nerro_3", "Lodrix_3", "Rilko_2", "Pavor_2", "Wexo_3"])
@pytest.mark.parametrize("specular", [None, 2], ids=["default", "sci+sce"])
def test_a_reading_whose_connection_went_names_the_types_it_held_and_lacks(port, specular):
    # Once a reading under the same conditions was copied whole, one whose
    # connection a connect replaced before it copied its types names those
    # it held and lacks, and no type it holds no data of or the model does
    # not take; one that lacks none of the types it held copies whole.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        instrument = veltosdk.connect(port, offline=True)
        no = instrument.number
        if specular is not None and capi.VeltoSDK_SetSpecularComponent(no, specular) != 0:
            instrument.close()
            pytest.skip(f"{port} takes no specular component {specular}")
        instrument.calibrate()
        earlier = instrument.measure()  # (copied whole before the next reading)
        m = instrument.measure()
        del earlier
        buf = _Spectrum()
        held = {t for t in range(18) if capi.VeltoSDK_GetLatestDataSpec(no, t, buf) <= capi.VELTO_RET_WARNING}
        copied = set(m._spectra)
        lacks = sorted(held - copied)
        assert copied <= held
        with veltosdk.connect(port.partition("_")[0], offline=True):
            if lacks:
                with pytest.raises(veltosdk.VeltoConnectionError) as e:
                    copy.copy(m)
                named = re.search(r"the data of types? ([\d, ]+) that this reading had not copied yet went with it",
                                  str(e.value))
                assert named, str(e.value)
                assert [int(t) for t in named.group(1).split(", ")] == lacks, str(e.value)
            else:
                assert copy.copy(m).data_types == tuple(sorted(held))
            for t in set(range(18)) - held:
                with pytest.raises((veltosdk.NoDataError, veltosdk.BadParamError)):
                    m.spectrum(t)
        instrument.close()
