"""The measurement conditions of the Pythonic layer on every simulated model:
each property reads what the C getter reads, its setter takes the codes the
capabilities list, and a model without the setting says so."""
import ctypes
import warnings

import pytest

import veltosdk
from offered import offers
from veltosdk import capi

# property -> (capability field, C getter, enum of its codes)
SETTINGS = {
    "area": ("areas", capi.VeltoSDK_GetMeasurementArea, veltosdk.Area),
    "mode": ("modes", capi.VeltoSDK_GetMeasurementMode, veltosdk.Mode),
    "specular": ("specular", capi.VeltoSDK_GetSpecularComponent, veltosdk.Specular),
    "uv": ("uv", capi.VeltoSDK_GetUv, veltosdk.UvSetting),
}
# The codes a model lists but refuses in the state a fresh simulator is in:
# the read-only areas (30), the automatic area without the finder (116) and
# UV setting 7 beside Nerro's and Lodrix's measurement mode 3 (170).
REFUSED_IN_STATE = (capi.VELTO_RET_NOT_SUPPORTED, capi.VELTO_RET_CAMERA_ERROR, capi.VELTO_RET_CONDITION_CONFLICT)


def c_get(getter, no):
    value = ctypes.c_int32()
    ret = getter(no, value)
    return ret, value.value


@pytest.mark.parametrize("port", veltosdk.simulated_models())
def test_each_setting_reads_and_takes_what_the_model_offers(port):
    with veltosdk.connect(port, offline=True) as instrument, warnings.catch_warnings():
        warnings.simplefilter("ignore", veltosdk.InstrumentWarning)
        no = instrument.number
        caps = instrument.capabilities()
        assert caps.camera == offers("SetFinderEnable", port)
        for name, (field, getter, kind) in SETTINGS.items():
            codes = getattr(caps, field)
            assert all(type(c) is kind for c in codes), (port, name)
            ret, raw = c_get(getter, no)
            # The getter answers 30 where its own row says, whatever the
            # setter's list: a family that refuses SetUv lists no UV
            # settings but reads its base's.
            if not offers(getter.__name__[len("VeltoSDK_"):], port):
                assert ret == capi.VELTO_RET_NOT_SUPPORTED, (port, name)
                assert not codes, (port, name, "a model that cannot read a setting lists no codes of it")
                with pytest.raises(veltosdk.NotSupportedError):
                    getattr(instrument, name)
                assert getattr(instrument.conditions, name) is None
                continue
            assert getattr(instrument, name) == raw and type(getattr(instrument, name)) is kind
            assert getattr(instrument.conditions, name) == raw, (port, name)
            if not codes:
                with pytest.raises(veltosdk.NotSupportedError):
                    setattr(instrument, name, raw)
                continue
            taken = 0
            for code in sorted(codes):
                try:
                    setattr(instrument, name, code)
                except veltosdk.VeltoError as e:
                    assert e.code in REFUSED_IN_STATE, (port, name, code, e)
                    continue
                taken += 1
                assert getattr(instrument, name) == code == c_get(getter, no)[1], (port, name)
                assert getattr(instrument.conditions, name) == code
            # The read-only areas are the only setting that takes none.
            assert taken or name == "area", (port, name)
            if taken:
                with pytest.raises(veltosdk.BadParamError):
                    setattr(instrument, name, 99)
            # The specular component is taken by name too ("SCE"): "1" is
            # none; the other settings take codes only.
            with pytest.raises(ValueError if name == "specular" else TypeError):
                setattr(instrument, name, "1")
        if caps.uv_filter is None:
            with pytest.raises(veltosdk.NotSupportedError):
                instrument.uv_filter
        else:
            low, high = caps.uv_filter
            instrument.uv_filter = 400
            assert instrument.uv_filter == 400 == instrument.conditions.uv_filter
            assert low <= instrument.uv_filter <= high


@pytest.mark.parametrize("port, gloss, targets, display", [
    ("Halvo_1", True, True, True), ("Lodrix_3", False, True, True), ("Wexo_1", False, True, True),
    ("Rilko_1", True, False, False), ("Ulvex", False, False, False),
])
def test_capabilities_answer_what_the_model_measures_and_stores(port, gloss, targets, display):
    with veltosdk.connect(port, offline=True) as instrument:
        caps = instrument.capabilities()
    assert caps.gloss == gloss
    assert (caps.targets is not None) == targets
    # The display conditions, of the models that keep them.
    assert caps.observers == ({veltosdk.Observer.OBSERVER_2_DEGREE, veltosdk.Observer.OBSERVER_10_DEGREE}
                              if display else set())
    assert (veltosdk.Illuminant.D65 in caps.illuminants) == display
    with pytest.raises(AttributeError):
        caps.gloss = False  # frozen: a snapshot of the model


def test_a_closed_instrument_refuses_its_settings():
    instrument = veltosdk.connect("Nerro_1", offline=True)
    instrument.close()
    for call in (lambda: instrument.mode, lambda: setattr(instrument, "mode", 1), instrument.capabilities,
                 lambda: instrument.conditions):
        with pytest.raises(veltosdk.VeltoConnectionError):
            call()


def test_a_getter_that_fails_at_a_measurement_costs_the_reading_nothing(monkeypatch):
    """A condition that cannot be read at the first measurement (a camera
    model's motor busy) is None in that reading and read again at the next."""
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        real = capi.VeltoSDK_GetUv
        monkeypatch.setattr(capi, "VeltoSDK_GetUv", lambda no, out: capi.VELTO_RET_MECHANISM_BUSY)
        first = rilko.measure()
        assert first.conditions.uv is None and first.conditions.area == rilko.area
        with pytest.raises(veltosdk.VeltoError) as e:
            rilko.conditions  # read on purpose: the error is the caller's
        assert e.value.code == capi.VELTO_RET_MECHANISM_BUSY
        monkeypatch.setattr(capi, "VeltoSDK_GetUv", real)
        assert rilko.measure().conditions.uv == rilko.uv
