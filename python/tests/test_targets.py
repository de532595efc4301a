"""Stored targets: saved from a measurement, listed, read back and deleted,
on every model that offers them."""
import ctypes
import time

import numpy as np
import pytest

import veltosdk
from conftest import PORTS, TARGET_PORTS
from veltosdk import capi


@pytest.mark.parametrize("port", TARGET_PORTS)
def test_save_read_back_and_delete(port):
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        m = instrument.measure()
        before = instrument.targets()
        instrument.save_target(7, "Py 7", m)
        instrument.save_target(3, "Py 3", m)
        assert instrument.targets() == sorted(set(before) | {3, 7})

        target = instrument.read_target(7)
        assert (target.number, target.name) == (7, "Py 7")
        np.testing.assert_array_equal(target.wavelengths, m.wavelengths)
        assert 1 in target.data_types and set(target.data_types) <= set(m.data_types)
        for t in target.data_types:
            np.testing.assert_array_equal(target.spectrum(t), m.spectrum(t))
        assert target.gloss == m.gloss
        np.testing.assert_array_equal(target.color("Lab"), m.color("Lab"))
        # What the C interface reads of the same target.
        header = capi.VeltoTargetPropertyAll()
        assert capi.VeltoSDK_GetTargetPropertyAll(instrument.number, header) == 0
        assert header.name == b"Py 7" and header.data_attr == 0
        assert veltosdk.color_difference(target, m)[0] == 0.0

        instrument.delete_target(7)
        assert instrument.targets() == sorted(set(before) | {3})
        with pytest.raises(veltosdk.NoDataError) as e:
            instrument.read_target(7)
        assert e.value.function == "VeltoSDK_LoadTargetInfo"


def test_a_colour_target_gives_its_stored_values(halvo):
    no = halvo.number
    header = capi.VeltoTargetPropertyAll(date=(2024, 5, 6, 7, 8, 9), meas_mode=1, name=b"Lab only")
    # Colour values under the target's two conditions: 10 degrees D65, 2 degrees C.
    stored = {(1, 4, 0): (52.5, 10.25, -5.5), (0, 2, 0): (51.0, 9.5, -4.75)}
    assert capi.VeltoSDK_ClearTargetInfo(no) == 0
    assert capi.VeltoSDK_SetTargetPropertyAll(no, header) == 0
    for condition, (cond, values) in enumerate(stored.items()):
        assert capi.VeltoSDK_SetTargetDataColor(no, 1, condition, capi.VeltoColorCond(*cond),
                                                (ctypes.c_double * 39)(*values)) == 0
    assert capi.VeltoSDK_SaveTargetInfo(no, 12) == 0

    target = halvo.read_target(12)
    assert target.name == "Lab only" and 12 in halvo.targets()
    for cond, values in stored.items():
        np.testing.assert_array_equal(target.stored_colors[(1, cond)], values)
    np.testing.assert_array_equal(target.color("Lab", 10, "D65"), stored[(1, 4, 0)])
    np.testing.assert_array_equal(target.color("Lab", 2, "C"), stored[(0, 2, 0)])
    with pytest.raises(veltosdk.NoDataError):
        target.color("XYZ")  # not stored under that condition
    with pytest.raises(veltosdk.NoDataError):
        target.spectrum()


@pytest.mark.parametrize("port", [p for p in PORTS if p not in TARGET_PORTS][:3] + ["Vardix_1"])
def test_models_without_stored_targets_refuse(port):
    with veltosdk.connect(port, offline=True) as instrument:
        with pytest.raises(veltosdk.NotSupportedError) as e:
            instrument.targets()
        assert e.value.code == 30 and e.value.function == "VeltoSDK_GetSavedTargetList"


# The models of every family that keeps samples, as velto.hpp's tests take them.
SAMPLE_PORTS = ["Halvo_1", "Halvo_3", "Nerro_1", "Nerro_3", "Lodrix_2", "Jekra_1", "Jekra_4", "Dorvo_1", "Wexo_1",
                "Wexo_2", "Brask", "Tavik"]


@pytest.mark.parametrize("port", SAMPLE_PORTS)
def test_samples_are_listed_read_saved_and_deleted(port):
    with veltosdk.connect(port, offline=True) as instrument:
        instrument.calibrate()
        samples = instrument.stored_samples()
        assert samples.list() == []
        first, second = instrument.measure(), instrument.measure()
        before = time.time()
        samples.save(1, "First", first, 3)
        samples.save(2, "Second", second, 3)
        after = time.time()
        assert samples.list() == [1, 2]
        s = samples.read(2)
        assert (s.number, s.name, s.target) == (2, "Second", 3)
        assert before - 1 <= time.mktime(tuple(s.date) + (0, 0, -1)) <= after + 1  # stamped in local time
        for stored, reading in ((s, second), (samples.read(1), first)):
            assert stored.data_types and set(stored.data_types) <= set(reading.data_types)
            for t in stored.data_types:
                np.testing.assert_allclose(stored.spectrum(t) if t or instrument._multi_angle else stored.gloss,
                                           reading.spectrum(t) if t or instrument._multi_angle else reading.gloss,
                                           atol=1e-3)
        samples.save(2, "Again", first, 3)  # replaced
        assert samples.read(2).name == "Again"
        samples.erase(2)
        assert samples.list() == [1]
        with pytest.raises(veltosdk.VeltoError):
            samples.read(2)
        with pytest.raises(veltosdk.BadParamError) as e:
            samples.read(0)
        assert e.value.function == "VeltoSDK_LoadSampleInfo"
        other = veltosdk.Measurement.from_spectrum(np.full(3, 50.0), 400)
        with pytest.raises(ValueError):
            samples.save(3, "Other grid", other, 3)
        assert samples.list() == [1]


def test_a_model_without_stored_samples_names_the_save():
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        with pytest.raises(veltosdk.NotSupportedError) as e:
            rilko.save_sample(1, "sample", rilko.measure())
        assert e.value.function == "VeltoSDK_SaveSampleInfo" and "stores no samples" in str(e.value)


def test_a_reconnect_of_a_simulated_model_starts_anew():
    """docs/offline-mode.md: a connect of a simulated model, after a
    disconnect of the same name too, builds the default map: the
    calibration, the stored targets and a map entry written are gone."""
    key = "CDT_0_WhiteCalId"
    with veltosdk.connect("Halvo_3", offline=True) as halvo:
        default = halvo.simulator().get(key)
        assert default is not None and default != "7654321"
        halvo.calibrate()
        halvo.stored_targets().save(5, "Standard", halvo.measure())
        halvo.simulator().set(key, "7654321")
        status = ctypes.c_int32()
        assert capi.VeltoSDK_GetCalibrationStatus(halvo.number, ctypes.byref(status)) == 0
        assert status.value == capi.VELTO_CALIBRATION_STATUS_CALIBRATED
        assert halvo.stored_targets().list() == [5]
    with veltosdk.connect("Halvo_3", offline=True) as halvo:
        status = ctypes.c_int32()
        assert capi.VeltoSDK_GetCalibrationStatus(halvo.number, ctypes.byref(status)) == 0
        assert status.value == capi.VELTO_CALIBRATION_STATUS_WHITE_MISSING
        assert halvo.stored_targets().list() == []
        assert halvo.simulator().get(key) == default
