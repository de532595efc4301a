"""The stored targets of an instrument: the view Instrument.stored_targets()
hands out."""
import ctypes
import time
from typing import Dict, List, Tuple

import numpy as np

from . import capi
from .codes import integer
from .errors import VeltoError, error
from ._calls import _ascii, _counted, _Returns, _text, _View
from .measurement import HELD, NOT_IN_MODEL, NOT_IN_READING, SPECTRAL_DATA_TYPES, Measurement, Spectrum, Target, type_read


# The data types of a multi-angle model's spectra: 6 x light type + angle.
ANGLES = capi.VELTO_DATA_ANGLES


class StoredTargets(_View):
    """The stored targets of an Instrument (``instrument.stored_targets()``):
    ``list()``, ``read()``, ``save()`` and ``erase()``.  The calls are the
    Instrument's own (each holds the instrument from its first C call to its
    end, is counted, and is refused once the Instrument is closed);
    ``Instrument.targets``, ``read_target``, ``save_target`` and
    ``delete_target`` are their short forms.
    """

    __slots__ = ()

    def _target_refused(self, ret: int, function: str, no: int, number: int) -> VeltoError:
        """The error of a target call refused with 25: the numbers the model
        stores, where it says them (asked at the instrument number the
        method began with, whatever another thread's close did since)."""
        cap = capi.VeltoCapability()
        if ret == capi.VELTO_RET_BAD_PARAM and capi.VeltoSDK_GetCapabilityOfTarget(no, cap) == 0 and \
                not cap.list[0] <= number <= cap.list[1]:
            return error(ret, function, f"target {number}: the model stores targets {cap.list[0]} to {cap.list[1]}")
        return error(ret, function)

    def _target_call(self, r: "_Returns", ret: int, function: str, number: int) -> None:
        if ret > capi.VELTO_RET_WARNING:
            raise self._target_refused(ret, function, r.no, number)
        r(ret, function)

    @_counted
    def list(self) -> List[int]:
        """The numbers of the stored targets, ascending
        (VeltoSDK_GetSavedTargetList).

        Returns
        -------
        list of int

        Raises
        ------
        NotSupportedError
            On a model without stored targets.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        no = self._number("VeltoSDK_GetSavedTargetList")
        r = _Returns(no)
        record = capi.VeltoTargetList()
        r(capi.VeltoSDK_GetSavedTargetList(no, record), "VeltoSDK_GetSavedTargetList")
        if not 0 <= record.size <= len(record.data):
            raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_GetSavedTargetList",
                             f"a list of {record.size} targets")
        numbers = list(record.data[:record.size])
        r.done()
        return numbers

    @_counted
    def read(self, number: int) -> Target:
        """Reads stored target ``number``: its name and its spectra, or for a
        colour target its colour values.

        Parameters
        ----------
        number : int
            The target number (``capabilities().targets`` gives the range).

        Returns
        -------
        Target

        Raises
        ------
        NoDataError
            When nothing is stored under that number.
        BadParamError
            For a number outside the model's range (the text names it).
        NotSupportedError
            On a model without stored targets.
        TypeError, ValueError
            For a number that is not an int of 32 bits.
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        ...     targets = halvo.stored_targets()
        ...     targets.save(5, "standard", halvo.measure())
        ...     target = targets.read(5)
        ...     stored = targets.erase(5)
        >>> target.name, target.spectrum().shape, stored
        ('standard', (39,), True)
        """
        number = integer(number, "number")
        no = self._number("VeltoSDK_LoadTargetInfo")
        r = _Returns(no)
        self._target_call(r, capi.VeltoSDK_LoadTargetInfo(no, number), "VeltoSDK_LoadTargetInfo", number)
        header = capi.VeltoTargetPropertyAll()
        r(capi.VeltoSDK_GetTargetPropertyAll(no, header), "VeltoSDK_GetTargetPropertyAll")
        spectra = {}
        absent = set()
        colors: Dict[Tuple[int, Tuple[int, int, int]], np.ndarray] = {}
        gloss = None
        for t in SPECTRAL_DATA_TYPES:
            buf = Spectrum()
            ret = capi.VeltoSDK_GetTargetData(no, t, buf)
            read = type_read(ret, "VeltoSDK_GetTargetData")
            if read is HELD:
                r(ret, "VeltoSDK_GetTargetData")
                spectra[t] = buf
            elif read is NOT_IN_READING:
                absent.add(t)
        if header.data_attr not in (0, 4):  # colour values, not spectra
            for t in (0, 1, 2):
                for condition in (0, 1):
                    cond = capi.VeltoColorCond()
                    out = Spectrum()
                    ret = capi.VeltoSDK_GetTargetDataColor(no, t, condition, cond, out)
                    if ret > 1:
                        continue  # no values of that type or condition
                    r(ret, "VeltoSDK_GetTargetDataColor")
                    if t == 0:
                        gloss = out[0]
                    else:
                        values = np.array(out[:3])
                        values.flags.writeable = False
                        colors[(t, (cond.obs, cond.illl, cond.colorSpace))] = values
        info = self._instrument.info
        target = Target(number, _text(header.name), info.wavelength_start, info.wavelength_count,
                        spectra, frozenset(absent), colors, gloss)
        r.done()
        return target

    @_counted
    def save(self, number: int, name: str, measurement: Measurement) -> None:
        """Stores a measurement of this instrument as spectral target
        ``number`` under ``name`` (at most 63 characters), replacing a target
        stored there, as velto::StoredTargets::save() stores it: the
        instrument's current measurement conditions in the header (type,
        mode, area, specular component, UV setting; a reading without gloss
        in the colour mode where a mode with gloss is set; on the multi-angle
        model the light types and angles it holds), then each data type the
        header takes.

        Parameters
        ----------
        number : int
            The target number (``capabilities().targets`` gives the range).
        name : str
            At most 63 ASCII characters (the model may keep fewer).
        measurement : Measurement
            A reading of this instrument's grid (``measure()``, or
            ``Measurement.from_spectrum`` on its range).

        Raises
        ------
        NotSupportedError
            On a model without stored targets: it names the save
            (VeltoSDK_SaveTargetInfo), its text the call that refused it.
        BadParamError
            For a number outside the model's range (the text names it), or
            a reading the header refuses.
        TypeError, ValueError
            For a number that is not an int of 32 bits, a name that is not
            ASCII text of at most 63 characters, something that is not a
            Measurement, or a measurement of another grid.
        VeltoConnectionError
            Once the Instrument is closed.

        Warns
        -----
        InstrumentWarning
            When a call of the save came with a warning (issued once, after
            the save).
        """
        number = integer(number, "number")
        if not isinstance(measurement, Measurement):
            raise TypeError(f"measurement: a Measurement, not {type(measurement).__name__}")
        raw_name = _ascii(name, "name", 63)
        info = self._instrument.info
        if (measurement._start, measurement._count) != (info.wavelength_start, info.wavelength_count):
            raise ValueError(f"a reading of {measurement._start} to {measurement._start + 10 * (measurement._count - 1)}"
                             f" nm for an instrument of {info.wavelength_start} to {info.wavelength_end} nm")
        no = self._number("VeltoSDK_SaveTargetInfo")
        r = _Returns(no)
        header = capi.VeltoTargetProperty()
        header.name = raw_name
        conditions = {}
        for field, function in _TARGET_CONDITIONS:
            value = ctypes.c_int32(0)
            ret = getattr(capi, function)(no, value)
            if ret != capi.VELTO_RET_NOT_SUPPORTED:
                r(ret, function)
                conditions[field] = value.value
            setattr(header, field, conditions.get(field, 0))
        now = time.localtime()
        header.date[:] = (now.tm_year, now.tm_mon, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec)
        types = measurement.data_types
        # A reading without gloss (one made from a spectrum) is stored as a
        # colour target: under a mode with gloss (0 colour and gloss, 2 gloss
        # alone) the save would ask for the gloss value it lacks.
        multi_angle = self._instrument._multi_angle
        if not multi_angle and 0 not in types and conditions.get("meas_mode") in (0, 2):
            header.meas_mode = 1
        if multi_angle:
            for t in types:
                header.meas_ldirection |= 1 << (t // ANGLES)
                header.meas_angle |= 1 << (t % ANGLES)
        ret = capi.VeltoSDK_ClearTargetInfo(no)
        if ret == capi.VELTO_RET_NOT_SUPPORTED:
            # (The save's first call: the error names the save asked for.)
            raise error(ret, "VeltoSDK_SaveTargetInfo",
                        "this model stores no targets (VeltoSDK_ClearTargetInfo, the save's first call, returned 30)")
        r(ret, "VeltoSDK_ClearTargetInfo")
        r(capi.VeltoSDK_SetTargetProperty(no, header), "VeltoSDK_SetTargetProperty")
        for t in types:
            ret = capi.VeltoSDK_SetTargetData(no, t, measurement._raw(t))
            # (A type the header does not take is left out.)
            if type_read(ret, "VeltoSDK_SetTargetData") is not NOT_IN_MODEL:
                r(ret, "VeltoSDK_SetTargetData")
        self._target_call(r, capi.VeltoSDK_SaveTargetInfo(no, number), "VeltoSDK_SaveTargetInfo", number)
        r.done()

    @_counted
    def erase(self, number: int) -> bool:
        """Deletes stored target ``number`` (VeltoSDK_DeleteTargetData).

        Parameters
        ----------
        number : int
            The stored target to delete, within ``capabilities().targets``.

        Returns
        -------
        bool
            True when one was stored there, False when the slot was empty
            (nothing is deleted then).

        Raises
        ------
        NotSupportedError
            On a model that stores no targets.
        BadParamError
            For a number the model does not store (the text says its
            range); TypeError or ValueError for one that is not an int of
            32 bits.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        number = integer(number, "number")
        no = self._number("VeltoSDK_DeleteTargetData")
        r = _Returns(no)
        # (Models differ on an empty slot, 0 or 25: an empty slot within the
        # model's numbers is not asked to be deleted. A model without targets
        # gives the delete's own refusal.)
        listed = capi.VeltoTargetList()
        stored = True
        if capi.VeltoSDK_GetSavedTargetList(no, listed) <= capi.VELTO_RET_WARNING:
            stored = number in listed.data[:max(0, min(listed.size, len(listed.data)))]
            cap = capi.VeltoCapability()
            if not stored and capi.VeltoSDK_GetCapabilityOfTarget(no, cap) == 0 and \
                    cap.list[0] <= number <= cap.list[1]:
                return False
        self._target_call(r, capi.VeltoSDK_DeleteTargetData(no, number), "VeltoSDK_DeleteTargetData", number)
        r.done()
        return stored


# The measurement conditions a target header records: its field and the C
# function that reads it (a model without the setting stores 0).
_TARGET_CONDITIONS = (
    ("meas_type", "VeltoSDK_GetMeasurementType"),
    ("meas_mode", "VeltoSDK_GetMeasurementMode"),
    ("meas_area", "VeltoSDK_GetMeasurementArea"),
    ("meas_scie", "VeltoSDK_GetSpecularComponent"),
    ("meas_uv", "VeltoSDK_GetUv"),
)
