"""A simulated instrument's state: the view Instrument.simulator() hands out,
as velto::Simulator is in C++.  It is how a test makes the simulator fail
the way an instrument or its link does: fail_next(-9986) makes the next
call raise VeltoTimeoutError (code 210) as a silent instrument's does, but
at once; -9989 gives 100 (the link failed), -9990 gives 10 (the link could
not send, as after a TCP peer closed)."""
from typing import Dict, Optional

from . import capi
from ._calls import _ascii, _Returns, _text, _View
from ._holds import _counted
from .errors import error

# An entry's key and value: at most 199 characters each.
_ENTRY_LIMIT = 199


class Simulator(_View):
    """The simulated instrument of an Instrument connected with
    ``offline=True`` (``instrument.simulator()``): its offline map, its
    warning word and its injected failures.  The calls are the Instrument's
    own (held, counted, and refused once it is closed).  On an instrument
    connected online the map is empty, fail_next() has no effect and the
    warning word lasts until the next exchange, as the C functions have
    them."""

    __slots__ = ()

    @_counted
    def fail_next(self, internal_code: int) -> None:
        """Makes the next command the simulator answers fail once with one
        of the library's internal error codes (VeltoSDK_SetErrorCode); the
        call that meets it raises the error of the code paired with it
        (-9986: VeltoTimeoutError, 210; -9989: VeltoConnectionError, 100;
        -9990: NoDeviceError, 10; -9974: NotCalibratedError, 130; the
        header's comment lists them all).  0 removes a pending code.

        Raises
        ------
        VeltoConnectionError
            Once the Instrument is closed.
        """
        code = int(internal_code)
        no = self._number("VeltoSDK_SetErrorCode")
        r = _Returns(no)
        r(capi.VeltoSDK_SetErrorCode(self._conn.own("VeltoSDK_SetErrorCode"), code), "VeltoSDK_SetErrorCode")
        r.done()

    @_counted
    def set_warning(self, instrument_bits: int) -> None:
        """Replaces the instrument's warning word (bits in the instrument's
        form, read back translated by the calls that return 1; 0 clears
        it): VeltoSDK_SetWarning."""
        bits = int(instrument_bits)
        no = self._number("VeltoSDK_SetWarning")
        r = _Returns(no)
        r(capi.VeltoSDK_SetWarning(self._conn.own("VeltoSDK_SetWarning"), bits), "VeltoSDK_SetWarning")
        r.done()

    @_counted
    def map(self) -> Dict[str, str]:
        """The whole offline map, key to value (VeltoSDK_BeginOfflineMap,
        then VeltoSDK_GetOfflineMapEach to its end)."""
        self._number("VeltoSDK_BeginOfflineMap")
        # (Both move the connection's place in its map: own().)
        own = self._conn.own
        ret = capi.VeltoSDK_BeginOfflineMap(own("VeltoSDK_BeginOfflineMap"))
        if ret:
            raise error(ret, "VeltoSDK_BeginOfflineMap")
        entries: Dict[str, str] = {}
        entry = capi.VeltoOfflineMapEntry()
        while True:
            ret = capi.VeltoSDK_GetOfflineMapEach(own("VeltoSDK_GetOfflineMapEach"), entry)
            if ret == capi.VELTO_RET_NO_DATA:
                return entries
            if ret > capi.VELTO_RET_WARNING:
                raise error(ret, "VeltoSDK_GetOfflineMapEach")
            entries[_text(entry.Key)] = _text(entry.Value)

    def get(self, key: str) -> Optional[str]:
        """One entry's value, None when the map lacks the key."""
        return self.map().get(key)

    @_counted
    def set(self, key: str, value: str) -> None:
        """Writes one entry, adding the key when it is new (each of at most
        199 ASCII characters, else ValueError before anything is written):
        VeltoSDK_SetOfflineMapEach."""
        entry = capi.VeltoOfflineMapEntry()
        entry.Key = _ascii(key, "offline map key", _ENTRY_LIMIT)
        entry.Value = _ascii(value, "offline map value", _ENTRY_LIMIT)
        no = self._number("VeltoSDK_SetOfflineMapEach")
        r = _Returns(no)
        r(capi.VeltoSDK_SetOfflineMapEach(self._conn.own("VeltoSDK_SetOfflineMapEach"), entry),
          "VeltoSDK_SetOfflineMapEach")
        self._instrument._latest.candidates = None  # the data types may differ now
        r.done()
