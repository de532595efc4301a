"""The common road on every simulated model: connect, calibrate, measure, and
the Measurement equal to what the C functions return for the same reading."""
import ctypes

import numpy as np
import pytest

import veltosdk
from conftest import HEADER_MODEL_COUNT, PORTS
from veltosdk import capi

SPECTRAL_TYPES = range(18)


def latest_spectrum(no, data_type, read=capi.VeltoSDK_GetLatestDataSpec):
    buf = (ctypes.c_double * 39)()
    return read(no, data_type, buf), np.array(buf)


def test_the_table_holds_every_model():
    assert len(PORTS) == len(set(PORTS)) == HEADER_MODEL_COUNT > 30


@pytest.mark.parametrize("port", PORTS)
def test_measurement_equals_the_c_functions(port):
    with veltosdk.connect(port, offline=True) as instrument:
        no = instrument.number
        record = capi.VeltoInstrumentInfo()
        assert capi.VeltoSDK_GetInstrumentInfo(no, record) == 0
        info = instrument.info
        assert (info.product, info.serial_number, info.firmware_version) == (
            record.InstrumentName.decode(), record.SerialNo,
            (record.VersionMajor, record.VersionMinor, record.VersionFree))
        assert port.startswith(info.product) or (port.startswith("Sultor") and info.product == "Rilko")
        n = record.DataSize
        assert (info.wavelength_start, info.wavelength_end, info.wavelength_count) == (
            record.WaveLengthStart, record.WaveLengthEnd, n)

        instrument.calibrate()
        status = ctypes.c_int32()
        assert capi.VeltoSDK_GetCalibrationStatus(no, status) == 0 and status.value == 3

        m = instrument.measure()
        assert m.wavelengths.dtype == np.float64
        np.testing.assert_array_equal(m.wavelengths, np.arange(record.WaveLengthStart, record.WaveLengthEnd + 1, 10))
        assert len(m.wavelengths) == n
        # Every data type as the library's copy of the reading holds it, or refuses it.
        for t in SPECTRAL_TYPES:
            ret, values = latest_spectrum(no, t)
            if ret == capi.VELTO_RET_OK:
                spectrum = m.spectrum(t)
                assert spectrum.dtype == np.float64 and spectrum.shape == (n,)
                np.testing.assert_array_equal(spectrum, values[:n])
            else:
                expected = {capi.VELTO_RET_NO_DATA: veltosdk.NoDataError,
                            capi.VELTO_RET_BAD_PARAM: veltosdk.BadParamError}[ret]
                with pytest.raises(expected):
                    m.spectrum(t)
        assert 1 in m.data_types
        ret, gloss = latest_spectrum(no, 0)
        assert m.gloss == (gloss[0] if ret == 0 else None)

        # A fresh read of the same reading gives the same spectrum, and the
        # colour the library computes from it.
        ret, fresh = latest_spectrum(no, 1, capi.VeltoSDK_ReadLatestDataSpec)
        assert ret == 0
        np.testing.assert_array_equal(m.spectrum(), fresh[:n])
        for names, cond in [(("Lab", 10, "D65"), (1, 4, 0)), (("L*C*h", 2, "A"), (0, 1, 1)),
                            (("XYZ", 10, "F11"), (1, 12, 4))]:
            out = (ctypes.c_double * 39)()
            assert capi.VeltoSDK_ReadLatestDataColor(no, 1, capi.VeltoColorCond(*cond), out) == 0
            color = m.color(*names)
            assert color.dtype == np.float64 and color.shape == (3,)
            np.testing.assert_array_equal(color, out[:3])


def test_a_measurement_is_a_snapshot(halvo):
    first = halvo.measure()
    spectrum, color = first.spectrum(), first.color()
    for _ in range(20):  # the simulator's spectra change from one measurement to the next
        later = halvo.measure()
        if not np.array_equal(later.spectrum(), spectrum):
            break
    else:
        pytest.fail("20 measurements gave the same spectrum")
    np.testing.assert_array_equal(first.spectrum(), spectrum)
    np.testing.assert_array_equal(first.color(), color)
    # What a caller does to an array it got leaves the measurement alone.
    first.spectrum()[:] = 0
    first.wavelengths[:] = 0
    np.testing.assert_array_equal(first.spectrum(), spectrum)
    assert first.wavelengths[0] == 360


@pytest.mark.parametrize("names, values", [
    (("Lab", 10, "D65"), (capi.VELTO_COLOR_SPACE_LAB, capi.VELTO_OBSERVER_10_DEGREE, capi.VELTO_ILLUMINANT_D65)),
    (("hunter lab", "2", "led-b1"), (2, 0, capi.VELTO_ILLUMINANT_LED_B1)),
    (("VELTO_COLOR_SPACE_YXY", "VELTO_OBSERVER_10_DEGREE", "F_LINE"), (3, 1, 13)),
    (("L*C*h", 2, "ID50"), (1, 0, 5)),
])
def test_spaces_observers_and_illuminants_by_name_or_value(halvo, names, values):
    m = halvo.measure()
    np.testing.assert_array_equal(m.color(*names), m.color(*values))
    out = (ctypes.c_double * 3)()
    spectrum = (ctypes.c_double * 39)(*m.spectrum())
    space, obs, ill = values
    assert capi.VeltoSDK_CalculateColor(obs, ill, space, 360, 740, spectrum, out) == 0
    np.testing.assert_array_equal(m.color(*values), out)


def test_types_the_previous_reading_lacked_stay_part_of_the_snapshot():
    # On a Rilko the UV setting decides which types a reading holds: types
    # the previous reading lacked are copied when asked for, or before the
    # next measurement or the close replaces the library's copy.
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        no = rilko.number
        assert set(rilko.measure().data_types) == {0, 1, 2, 10, 11}
        assert capi.VeltoSDK_SetUv(no, 9) == 0
        m = rilko.measure()
        held = {t: latest_spectrum(no, t)[1][:39] for t in (12, 13, 14, 15)}
        np.testing.assert_array_equal(m.spectrum(12), held[12])  # asked for at once
        assert capi.VeltoSDK_SetUv(no, 0) == 0
        later = rilko.measure()
        for t in (13, 14, 15):  # copied before the second load
            np.testing.assert_array_equal(m.spectrum(t), held[t])
        assert set(m.data_types) == {0, 10, 11, 12, 13, 14, 15}
        with pytest.raises(veltosdk.NoDataError):
            later.spectrum(14)
        assert capi.VeltoSDK_SetUv(no, 9) == 0
        last = rilko.measure()
        held = latest_spectrum(no, 14)[1][:39]
    np.testing.assert_array_equal(last.spectrum(14), held)  # copied before the close
    # A connection replaced by another connect takes the copy with it.
    with veltosdk.connect("Rilko_1", offline=True) as rilko:
        rilko.calibrate()
        rilko.measure()
        assert capi.VeltoSDK_SetUv(rilko.number, 9) == 0
        m = rilko.measure()
        with veltosdk.connect("Rilko", offline=True):
            with pytest.raises(veltosdk.VeltoConnectionError):
                m.spectrum(14)


def test_the_types_follow_the_measurement_type_of_a_camera_model():
    # An Ulvex takes types 1 and 2 under measurement type 0, type 16 alone
    # under type 1.  The types asked for are copied at once from then on,
    # so measurements kept across a change of the measurement type keep them.
    with veltosdk.connect("Ulvex_1", offline=True) as ulvex:
        ulvex.calibrate()
        no = ulvex.number

        def measure(measurement_type, types, ask):
            assert capi.VeltoSDK_SetMeasurementType(no, measurement_type) == 0
            m = ulvex.measure()
            held = {t: values[:39] for t in types for ret, values in [latest_spectrum(no, t)] if ret == 0}
            assert held
            if ask:
                for t in types:
                    np.testing.assert_array_equal(m.spectrum(t), held[t])
            return m, held

        kept = [measure(0, (1, 2), True), measure(1, (16,), True), measure(1, (16,), False),
                measure(0, (1, 2), False)]
    for m, held in kept:
        assert m.data_types == tuple(held)
        for t, values in held.items():
            np.testing.assert_array_equal(m.spectrum(t), values)
    # A type not asked for before the measurement type changed is refused then.
    with veltosdk.connect("Ulvex_1", offline=True) as ulvex:
        ulvex.calibrate()
        first = ulvex.measure()
        assert capi.VeltoSDK_SetMeasurementType(ulvex.number, 1) == 0
        ulvex.measure()
        first.spectrum(1)  # copied at once
        with pytest.raises(veltosdk.BadParamError):
            first.spectrum(2)
