"""The views an Instrument hands out (settings(), stored_targets(),
finder()): each member answers as the Instrument's short form of it does,
result and error alike, case by case; the short forms carry the views'
documentation; a view of a closed Instrument refuses every call."""
import warnings

import pytest

import veltosdk
from veltosdk import capi


def _outcome(call, instrument):
    """What a call gave: its result as text, or its error's type and text."""
    try:
        result = call(instrument)
    except (veltosdk.VeltoError, TypeError, ValueError) as e:
        return f"{type(e).__name__}: {e}"
    if isinstance(result, veltosdk.Image):
        return f"image {result.shape}"
    if isinstance(result, veltosdk.Target):
        return f"target {result.number} {result.name} {sorted(result.data_types)}"
    if isinstance(result, veltosdk.Sample):
        return f"sample {result.number} {result.name} {result.target} {sorted(result.data_types)}"
    return repr(result)


def _save_view(i):
    i.calibrate()
    i.stored_targets().save(5, "standard", i.measure())


def _save_short(i):
    i.calibrate()
    i.save_target(5, "standard", i.measure())


def _save_sample_view(i):
    i.calibrate()
    i.stored_samples().save(2, "batch", i.measure(), 3)


def _save_sample_short(i):
    i.calibrate()
    i.save_sample(2, "batch", i.measure(), 3)


def _set_view(name, value):
    return lambda i: setattr(i.settings(), name, value)


def _set_short(name, value):
    return lambda i: setattr(i, name, value)


# Per model, in order: what is asked, the view's form, the short form.
CASES = {
    "Halvo_1": [
        ("list, none stored", lambda i: i.stored_targets().list(), lambda i: i.targets()),
        ("save", _save_view, _save_short),
        ("list, one stored", lambda i: i.stored_targets().list(), lambda i: i.targets()),
        ("read", lambda i: i.stored_targets().read(5), lambda i: i.read_target(5)),
        ("read an empty slot", lambda i: i.stored_targets().read(6), lambda i: i.read_target(6)),
        ("read outside the range", lambda i: i.stored_targets().read(100000), lambda i: i.read_target(100000)),
        ("read a number that is no int", lambda i: i.stored_targets().read("5"), lambda i: i.read_target("5")),
        ("save a name too long", lambda i: i.stored_targets().save(5, "n" * 64, None),
         lambda i: i.save_target(5, "n" * 64, None)),
        ("erase a stored one", lambda i: i.stored_targets().erase(5), lambda i: i.delete_target(5)),
        ("erase an empty slot", lambda i: i.stored_targets().erase(5), lambda i: i.delete_target(5)),
        ("erase outside the range", lambda i: i.stored_targets().erase(100000), lambda i: i.delete_target(100000)),
        ("finder image without a camera", lambda i: i.finder().image(), lambda i: i.finder_image()),
        ("samples, none stored", lambda i: i.stored_samples().list(), lambda i: i.samples()),
        ("save a sample", _save_sample_view, _save_sample_short),
        ("samples, one stored", lambda i: i.stored_samples().list(), lambda i: i.samples()),
        ("read a sample", lambda i: i.stored_samples().read(2), lambda i: i.read_sample(2)),
        ("read an empty sample", lambda i: i.stored_samples().read(3), lambda i: i.read_sample(3)),
        ("read sample 0", lambda i: i.stored_samples().read(0), lambda i: i.read_sample(0)),
        ("erase a sample", lambda i: i.stored_samples().erase(2), lambda i: i.delete_sample(2)),
        ("samples after the erase", lambda i: i.stored_samples().list(), lambda i: i.samples()),
    ],
    "Nerro_3": [
        ("area", lambda i: i.settings().area, lambda i: i.area),
        ("mode", lambda i: i.settings().mode, lambda i: i.mode),
        ("specular set by name", _set_view("specular", "SCE"), _set_short("specular", "SCE")),
        ("specular", lambda i: i.settings().specular, lambda i: i.specular),
        ("uv", lambda i: i.settings().uv, lambda i: i.uv),
        ("uv filter", lambda i: i.settings().uv_filter, lambda i: i.uv_filter),
        ("a refused area", _set_view("area", 77), _set_short("area", 77)),
        ("a refused mode", _set_view("mode", 77), _set_short("mode", 77)),
        ("a mode that is no int", _set_view("mode", 1.5), _set_short("mode", 1.5)),
        ("capabilities", lambda i: i.settings().capabilities(), lambda i: i.capabilities()),
        ("the conditions after the setters", lambda i: i.conditions, lambda i: i.conditions),
        ("stored targets", lambda i: i.stored_targets().list(), lambda i: i.targets()),
        ("stored samples", lambda i: i.stored_samples().list(), lambda i: i.samples()),
    ],
    "Rilko_1": [
        ("an image, switched on first", lambda i: i.finder().image(), lambda i: i.finder_image()),
        ("its frame number", lambda i: i.finder().image().frame, lambda i: i.finder_image().frame),
        ("switched off", lambda i: i.finder().set_enabled(False), lambda i: i.set_finder(False)),
        ("an image while off", lambda i: i.finder().image(), lambda i: i.finder_image()),
        ("the measurement image while off", lambda i: i.finder().measurement_image(),
         lambda i: i.measurement_image()),
        ("switched on again", lambda i: i.finder().set_enabled(True), lambda i: i.set_finder(True)),
        ("an image again", lambda i: i.finder().image(), lambda i: i.finder_image()),
        ("stored targets", lambda i: i.stored_targets().list(), lambda i: i.targets()),
    ],
}


@pytest.mark.parametrize("model", sorted(CASES))
def test_each_view_answers_as_its_short_form(model):
    """The view's forms on one connection of the model, then the short forms
    on a fresh one: the same outcomes, case by case."""
    with veltosdk.connect(model, offline=True) as instrument:
        by_view = [_outcome(view, instrument) for _, view, _ in CASES[model]]
    with veltosdk.connect(model, offline=True) as instrument:
        by_short_form = [_outcome(short, instrument) for _, _, short in CASES[model]]
    for (what, _, _), view, short in zip(CASES[model], by_view, by_short_form):
        assert view == short, what
    assert len(set(by_view)) > 3  # the cases differ: results and errors


SHORT_FORMS = [
    ("targets", veltosdk.StoredTargets.list), ("read_target", veltosdk.StoredTargets.read),
    ("save_target", veltosdk.StoredTargets.save), ("delete_target", veltosdk.StoredTargets.erase),
    ("capabilities", veltosdk.Settings.capabilities), ("set_finder", veltosdk.Finder.set_enabled),
    ("finder_image", veltosdk.Finder.image), ("measurement_image", veltosdk.Finder.measurement_image),
    ("samples", veltosdk.StoredSamples.list), ("read_sample", veltosdk.StoredSamples.read),
    ("save_sample", veltosdk.StoredSamples.save), ("delete_sample", veltosdk.StoredSamples.erase),
]


@pytest.mark.parametrize("name, member", SHORT_FORMS, ids=[n for n, _ in SHORT_FORMS])
def test_a_short_form_carries_its_view_member_s_documentation(name, member):
    short = getattr(veltosdk.Instrument, name)
    assert short.__doc__ == member.__doc__ and short.__wrapped__ is member
    assert short.__qualname__ == f"Instrument.{name}"


@pytest.mark.parametrize("name", ["area", "mode", "specular", "uv", "uv_filter"])
def test_a_short_property_carries_its_view_property_s_documentation(name):
    assert getattr(veltosdk.Instrument, name).__doc__ == getattr(veltosdk.Settings, name).__doc__


def test_a_warning_through_a_view_or_a_short_form_points_at_the_caller():
    with veltosdk.connect("Halvo_1", offline=True) as halvo:
        halvo.calibrate()
        m = halvo.measure()
        for save in (halvo.stored_targets().save, halvo.save_target):
            assert capi.VeltoSDK_SetWarning(halvo.number, 0x2) == capi.VELTO_RET_WARNING
            with warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                save(5, "standard", m)
            assert [type(w.message) for w in caught] == [veltosdk.InstrumentWarning]
            assert caught[0].filename == __file__
            capi.VeltoSDK_SetWarning(halvo.number, 0)


def test_a_view_of_a_closed_instrument_refuses_every_call():
    instrument = veltosdk.connect("Rilko_1", offline=True)
    settings, targets, finder = instrument.settings(), instrument.stored_targets(), instrument.finder()
    samples = instrument.stored_samples()
    instrument.close()
    calls = [lambda: settings.area, lambda: setattr(settings, "mode", 1), settings.capabilities, targets.list,
             lambda: targets.read(1), lambda: targets.erase(1), finder.image, lambda: finder.set_enabled(False),
             samples.list, lambda: samples.read(1), lambda: samples.erase(1)]
    for call in calls:
        with pytest.raises(veltosdk.VeltoConnectionError, match="is closed"):
            call()
    assert "Rilko_1" in repr(settings) and "closed" in repr(finder)
