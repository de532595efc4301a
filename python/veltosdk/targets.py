"""The stored targets and samples of an instrument: the views
Instrument.stored_targets() and Instrument.stored_samples() hand out."""
import ctypes
import time
from typing import Callable, Dict, FrozenSet, List, NamedTuple, Tuple

import numpy as np

from . import capi
from .codes import integer
from .errors import VeltoError, error
from ._calls import _ascii, _Returns, _text, _View
from ._holds import _counted
from .measurement import (HELD, NOT_IN_MODEL, NOT_IN_READING, SPECTRAL_DATA_TYPES, Measurement, Sample, Spectrum,
                          Target, type_read)


# The data types of a multi-angle model's spectra: 6 x light type + angle.
ANGLES = capi.VELTO_DATA_ANGLES


class _RecordCalls(NamedTuple):
    """The C names of one kind of stored record: its clear, its header's
    record type and setter, its data setter, its save, and the word the
    messages call the records by."""
    clear: str
    header: str
    set_header: str
    set_data: str
    save: str
    records: str


class _Records(_View):
    """What a save of a target and of a sample share: the reading's grid,
    the header's conditions and date, the record's clear, the data types
    the header takes, the calls in their order (_save).  A clear or an edit
    of the connection's cached record goes to the number its connection
    (``conn``) gives once it is still this one (own(): no write reaches a
    connection that replaced this one); a read goes to the number."""

    __slots__ = ()

    # Each view's record (_RecordCalls).
    _CALLS: _RecordCalls

    def _saved(self, r: "_Returns", ret: int, function: str, number: int) -> None:
        """The save's own answer (a view may say more of a refusal)."""
        r(ret, function)

    def _save(self, number: int, name: str, measurement: Measurement,
              fill: Callable[[object, Dict[str, int]], None]) -> None:
        """Stores a reading as record ``number``: its header (the name, the
        current conditions and the date, what ``fill(header, conditions)``
        adds, on the multi-angle model the angles the reading holds), after
        the record's clear; then each data type the header takes, then the
        save."""
        calls = self._CALLS
        self._reading_of_this_instrument(measurement)
        raw_name = _ascii(name, "name", 63)
        no = self._number(calls.save)
        conn = self._conn
        r = _Returns(no)
        header = getattr(capi, calls.header)()
        header.name = raw_name
        fill(header, self._header(no, r, header))
        if self._instrument._multi_angle:
            for t in measurement.data_types:
                header.meas_angle |= 1 << (t % ANGLES)
        self._begin_save(conn, r, calls.clear, calls.save, calls.records)
        r(getattr(capi, calls.set_header)(conn.own(calls.set_header), header), calls.set_header)
        self._set_data(conn, r, calls.set_data, measurement)
        self._saved(r, getattr(capi, calls.save)(conn.own(calls.save), number), calls.save, number)
        r.done()

    def _reading_of_this_instrument(self, measurement: Measurement) -> None:
        if not isinstance(measurement, Measurement):
            raise TypeError(f"measurement: a Measurement, not {type(measurement).__name__}")
        info = self._instrument.info
        if (measurement._start, measurement._count) != (info.wavelength_start, info.wavelength_count):
            raise ValueError(f"a reading of {measurement._start} to {measurement._start + 10 * (measurement._count - 1)}"
                             f" nm for an instrument of {info.wavelength_start} to {info.wavelength_end} nm")

    @staticmethod
    def _header(no: int, r: "_Returns", header) -> Dict[str, int]:
        """Fills the header's conditions (0 for a setting the model lacks)
        and its date; returns the conditions the model has."""
        conditions = {}
        for field, function in _TARGET_CONDITIONS:
            value = ctypes.c_int32(0)
            ret = getattr(capi, function)(no, value)
            if ret != capi.VELTO_RET_NOT_SUPPORTED:
                r(ret, function)
                conditions[field] = value.value
            setattr(header, field, conditions.get(field, 0))
        # The clock of time.time(): time.localtime() alone reads the coarse
        # clock of time(), which may still give the second before the call.
        now = time.localtime(time.time())
        header.date[:] = (now.tm_year, now.tm_mon, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec)
        return conditions

    @staticmethod
    def _begin_save(conn, r: "_Returns", clear: str, save: str, records: str) -> None:
        """The save's first call, the record's clear: on a model that stores
        no such records the error names the save asked for."""
        ret = getattr(capi, clear)(conn.own(clear))
        if ret == capi.VELTO_RET_NOT_SUPPORTED:
            raise error(ret, save, f"this model stores no {records} ({clear}, the save's first call, returned 30)")
        r(ret, clear)

    @staticmethod
    def _data(no: int, r: "_Returns", function: str) -> Tuple[Dict[int, Spectrum], FrozenSet[int]]:
        """The data types of the loaded record, and those it lacks (a type
        the model does not take is neither)."""
        spectra = {}
        absent = set()
        for t in SPECTRAL_DATA_TYPES:
            buf = Spectrum()
            ret = getattr(capi, function)(no, t, buf)
            read = type_read(ret, function)
            if read is HELD:
                r(ret, function)
                spectra[t] = buf
            elif read is NOT_IN_READING:
                absent.add(t)
        return spectra, frozenset(absent)

    @staticmethod
    def _set_data(conn, r: "_Returns", function: str, measurement: Measurement) -> None:
        """Each data type of the reading that the header takes (one it does
        not take is left out)."""
        for t in measurement.data_types:
            raw = measurement._raw(t)
            ret = getattr(capi, function)(conn.own(function), t, raw)
            if type_read(ret, function) is not NOT_IN_MODEL:
                r(ret, function)


class StoredTargets(_Records):
    """The stored targets of an Instrument (``instrument.stored_targets()``):
    ``list()``, ``read()``, ``save()`` and ``erase()``.  The calls are the
    Instrument's own (each holds the instrument from its first C call to its
    end, is counted, and is refused once the Instrument is closed);
    ``Instrument.targets``, ``read_target``, ``save_target`` and
    ``delete_target`` are their short forms.
    """

    __slots__ = ()
    _CALLS = _RecordCalls("VeltoSDK_ClearTargetInfo", "VeltoTargetProperty", "VeltoSDK_SetTargetProperty",
                          "VeltoSDK_SetTargetData", "VeltoSDK_SaveTargetInfo", "targets")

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

    _saved = _target_call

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
        conn = self._conn
        r = _Returns(no)
        self._target_call(r, capi.VeltoSDK_LoadTargetInfo(conn.own("VeltoSDK_LoadTargetInfo"), number),
                          "VeltoSDK_LoadTargetInfo", number)
        header = capi.VeltoTargetPropertyAll()
        r(capi.VeltoSDK_GetTargetPropertyAll(no, header), "VeltoSDK_GetTargetPropertyAll")
        spectra, absent = self._data(no, r, "VeltoSDK_GetTargetData")
        colors: Dict[Tuple[int, Tuple[int, int, int]], np.ndarray] = {}
        gloss = None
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
                        spectra, absent, colors, gloss)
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
        multi_angle = self._instrument._multi_angle

        def fill(header, conditions: Dict[str, int]) -> None:
            # A reading without gloss (one made from a spectrum) is stored as
            # a colour target: under a mode with gloss (0 colour and gloss, 2
            # gloss alone) the save would ask for the gloss value it lacks.
            types = measurement.data_types
            if not multi_angle and 0 not in types and conditions.get("meas_mode") in (0, 2):
                header.meas_mode = 1
            if multi_angle:
                for t in types:
                    header.meas_ldirection |= 1 << (t // ANGLES)

        self._save(number, name, measurement, fill)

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
        conn = self._conn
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
        self._target_call(r, capi.VeltoSDK_DeleteTargetData(conn.own("VeltoSDK_DeleteTargetData"), number),
                          "VeltoSDK_DeleteTargetData", number)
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


class StoredSamples(_Records):
    """The stored samples of an Instrument (``instrument.stored_samples()``):
    ``list()``, ``read()``, ``save()`` and ``erase()``, as
    velto::StoredSamples has them.  The calls are the Instrument's own (each
    holds the instrument from its first C call to its end, is counted, and
    is refused once the Instrument is closed); ``Instrument.samples``,
    ``read_sample``, ``save_sample`` and ``delete_sample`` are their short
    forms.
    """

    __slots__ = ()
    _CALLS = _RecordCalls("VeltoSDK_ClearSampleInfo", "VeltoSampleProperty", "VeltoSDK_SetSampleProperty",
                          "VeltoSDK_SetSampleData", "VeltoSDK_SaveSampleInfo", "samples")

    @staticmethod
    def _stored(conn, number: int) -> bool:
        """Loads sample ``number``: True when one is stored there (an empty
        number answers 45, the Halvo simulator 25 within the range)."""
        ret = capi.VeltoSDK_LoadSampleInfo(conn.own("VeltoSDK_LoadSampleInfo"), number)
        if ret in (capi.VELTO_RET_NO_DATA, capi.VELTO_RET_BAD_PARAM):
            return False
        if ret > capi.VELTO_RET_WARNING:
            raise error(ret, "VeltoSDK_LoadSampleInfo")
        return True

    @_counted
    def list(self) -> List[int]:
        """The numbers of the stored samples, ascending: as many as
        VeltoSDK_GetSavedSampleCount reports, found by loading each number
        of the model's range from 1 (an exchange or more each) until that
        many answered.  (A simulated instrument counts the samples from 1 to
        the first gap: the samples after a gap are not listed.)

        Returns
        -------
        list of int

        Raises
        ------
        NotSupportedError
            On a model without stored samples.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        no = self._number("VeltoSDK_GetSavedSampleCount")
        conn = self._conn
        r = _Returns(no)
        count = ctypes.c_int32(0)
        r(capi.VeltoSDK_GetSavedSampleCount(no, count), "VeltoSDK_GetSavedSampleCount")
        numbers: List[int] = []
        if count.value > 0:
            cap = capi.VeltoCapability()
            r(capi.VeltoSDK_GetCapabilityOfSample(no, cap), "VeltoSDK_GetCapabilityOfSample")
            for n in range(cap.list[0], cap.list[1] + 1):
                if len(numbers) >= count.value:
                    break
                if self._stored(conn, n):
                    numbers.append(n)
        r.done()
        return numbers

    @_counted
    def read(self, number: int) -> Sample:
        """Reads stored sample ``number``: its name, target, date and data.

        Parameters
        ----------
        number : int
            The sample number (``capabilities().samples`` gives the range).

        Returns
        -------
        Sample

        Raises
        ------
        NoDataError
            When nothing is stored under that number.
        BadParamError
            For a number outside the model's range.
        NotSupportedError
            On a model without stored samples.
        TypeError, ValueError
            For a number that is not an int of 32 bits.
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Halvo_1", offline=True) as halvo:
        ...     halvo.calibrate()
        ...     samples = halvo.stored_samples()
        ...     samples.save(1, "batch 7", halvo.measure(), target=3)
        ...     sample = samples.read(1)
        >>> sample.name, sample.spectrum().shape
        ('batch 7', (39,))
        """
        number = integer(number, "number")
        no = self._number("VeltoSDK_LoadSampleInfo")
        conn = self._conn
        r = _Returns(no)
        r(capi.VeltoSDK_LoadSampleInfo(conn.own("VeltoSDK_LoadSampleInfo"), number), "VeltoSDK_LoadSampleInfo")
        header = capi.VeltoSamplePropertyAll()
        r(capi.VeltoSDK_GetSamplePropertyAll(no, header), "VeltoSDK_GetSamplePropertyAll")
        spectra, absent = self._data(no, r, "VeltoSDK_GetSampleData")
        info = self._instrument.info
        sample = Sample(number, _text(header.name), header.relation_target, tuple(header.date),
                        info.wavelength_start, info.wavelength_count, spectra, absent)
        r.done()
        return sample

    @_counted
    def save(self, number: int, name: str, measurement: Measurement, target: int = 0) -> None:
        """Stores a measurement of this instrument as sample ``number`` under
        ``name``, related to stored target ``target`` (0 for none where the
        model allows it: Halvo 3-4, Nerro 3-5, Lodrix 3-5, Jekra 3-5, Brask,
        Tavik), with the current measurement conditions and the reading's
        data types that the header takes, as velto::StoredSamples::save()
        stores it; a sample stored under ``number`` is replaced.

        Parameters
        ----------
        number : int
            The sample number (``capabilities().samples`` gives the range).
        name : str
            At most 30 ASCII characters (Wexo 16).
        measurement : Measurement
            A reading of this instrument's grid.
        target : int
            The related stored target; 0 for none.

        Raises
        ------
        NotSupportedError
            On a model without stored samples: it names the save
            (VeltoSDK_SaveSampleInfo), its text the call that refused it.
        BadParamError
            For a number outside the model's range, or a header the model
            refuses.
        TypeError, ValueError
            For a number or target that is not an int of 32 bits, a name
            that is not ASCII text of at most 63 characters, something that
            is not a Measurement, or a measurement of another grid.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        number = integer(number, "number")
        target = integer(target, "target")
        multi_angle = self._instrument._multi_angle

        def fill(header, conditions: Dict[str, int]) -> None:
            header.relation_target = target
            if multi_angle:
                # The multi-angle model keeps its angles and all three light types.
                header.meas_ldirection = 7

        self._save(number, name, measurement, fill)

    @_counted
    def erase(self, number: int) -> None:
        """Deletes stored sample ``number`` (VeltoSDK_DeleteSampleData).

        Parameters
        ----------
        number : int
            The stored sample to delete, within ``capabilities().samples``.

        Raises
        ------
        BadParamError
            For a number outside the model's range (the simulator also for
            an empty one).
        NotSupportedError
            On a model that stores no samples.
        TypeError, ValueError
            For a number that is not an int of 32 bits.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        number = integer(number, "number")
        no = self._number("VeltoSDK_DeleteSampleData")
        r = _Returns(no)
        r(capi.VeltoSDK_DeleteSampleData(self._conn.own("VeltoSDK_DeleteSampleData"), number),
          "VeltoSDK_DeleteSampleData")
        r.done()
