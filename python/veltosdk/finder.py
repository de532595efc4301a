"""The finder camera of an instrument: the view Instrument.finder() hands
out."""
import ctypes
import time
from typing import Optional

import numpy as np

from . import capi
from ._calls import _Returns, _View
from ._holds import _counted
from .errors import VeltoError, error

_get_finder_image = capi.VeltoSDK_GetFinderImage
_IMAGE_PIXELS = capi.VeltoFinderImage.data.size // ctypes.sizeof(ctypes.c_int32)
_BIG_16, _LITTLE_16 = np.dtype(">u2"), np.dtype("<u2")

# The detail of an image refused while the Instrument holds the finder
# camera off, as velto.hpp words it.
_FINDER_OFF = "the finder camera is off (this Instrument switched it off): switch it on with set_finder first"
# A measurement image asked for before a measurement kept one.
_NO_MEASUREMENT_IMAGE = ("no measurement started since the finder camera was switched on: the image is the frame "
                         "kept when a measurement starts, so measure first")


class Image(np.ndarray):
    """An RGB picture: a uint8 array of shape (height, width, 3), row 0 at
    the top, with the number of the frame among the images its Instrument
    read (``frame``) and the time it was read (``timestamp``, seconds since
    the epoch).  Slices and copies keep both."""

    frame: Optional[int]
    timestamp: Optional[float]

    def __array_finalize__(self, obj: object) -> None:
        self.frame = getattr(obj, "frame", None)
        self.timestamp = getattr(obj, "timestamp", None)

    def __reduce__(self):
        constructor, args, state = super().__reduce__()
        return constructor, args, (state, self.frame, self.timestamp)

    def __setstate__(self, state) -> None:
        array_state, self.frame, self.timestamp = state
        super().__setstate__(array_state)


class Finder(_View):
    """The finder camera of the camera models (``instrument.finder()``): its
    switch and its images.  The calls are the Instrument's own (held,
    counted, and refused once it is closed), and the camera's state (on, off,
    not switched yet) and the images' frame numbers are the Instrument's;
    ``Instrument.set_finder``, ``finder_image`` and ``measurement_image``
    are their short forms.
    """

    __slots__ = ()

    @_counted
    def set_enabled(self, enabled: bool) -> None:
        """Switches the finder camera on or off (VeltoSDK_SetFinderEnable).

        Until this is first called the images switch the camera on
        themselves; once it switched the camera off, they say it is off, as
        velto::Instrument's do.

        Parameters
        ----------
        enabled : bool
            True on (online that takes seconds: the camera warms up), False
            off.

        Raises
        ------
        NotSupportedError
            On a model without a finder camera.
        VeltoError
            Code 116 (camera error) when the camera cannot be started, 117
            (busy) while a triggered measurement runs.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        no = self._number("VeltoSDK_SetFinderEnable")
        r = _Returns(no)
        on = 1 if enabled else 0
        r(capi.VeltoSDK_SetFinderEnable(self._conn.own("VeltoSDK_SetFinderEnable"), on), "VeltoSDK_SetFinderEnable")
        self._instrument._finder_on = bool(enabled)
        r.done()

    @_counted
    def _image(self, function: str, call) -> Image:
        no = self._number(function)
        instrument, conn = self._instrument, self._conn
        if instrument._finder_on is None:
            on = capi.VeltoSDK_SetFinderEnable(conn.own("VeltoSDK_SetFinderEnable"), 1)
            # (A model without a finder camera: the image's own refusal says so.)
            if on != capi.VELTO_RET_NOT_SUPPORTED:
                r = _Returns(no)
                r(on, "VeltoSDK_SetFinderEnable")
                instrument._finder_on = True
                r.done()
        # The 1.2-MB record is kept from image to image: a fresh one costs
        # more than the conversion (the system maps and clears new pages for
        # it every time).  A thread that finds it in use takes a fresh one.
        lock = instrument._record_lock
        mine = lock.acquire(False)
        try:
            record = instrument._record if mine else None
            if record is None:
                record = capi.VeltoFinderImage()
                if mine:
                    instrument._record = record
            ret = call(no, record)
            if ret == capi.VELTO_RET_CAMERA_ERROR and instrument._finder_on is False:
                raise error(ret, function, _FINDER_OFF)
            if ret == capi.VELTO_RET_NO_DATA and function == "VeltoSDK_GetMeasurementImage":
                raise error(ret, function, _NO_MEASUREMENT_IMAGE)
            if ret:
                r = _Returns(no)
                r(ret, function)
            w, h = record.width, record.height
            if not (0 < w and 0 < h and w * h <= _IMAGE_PIXELS):
                raise VeltoError(capi.VELTO_RET_UNEXPECTED_VALUE, function, f"an image of {w} x {h} pixels")
            # 0x00RRGGBB pixels are the bytes B, G, R, 0; the record's row 0
            # is the picture's lowest row.  Two planes with fixed strides,
            # which numpy copies several times faster than it gathers the
            # three bytes of a pixel in reversed order: R alone, then G and B
            # as one 16-bit value each, read little-endian (G << 8 | B) and
            # written big-endian (the bytes G, B).
            # (Copied into a plain array, which the Image then views: the
            # slices of the copy are no Images to finalize.)
            pixels = np.frombuffer(record, dtype=np.uint8, count=8 + 4 * w * h)[8:].reshape(h, w, 4)[::-1]
            rgb = np.empty((h, w, 3), dtype=np.uint8)
            rgb[..., 0] = pixels[..., 2]
            green_blue = np.ndarray((h, w), dtype=_BIG_16, buffer=rgb, offset=1, strides=(3 * w, 3))
            green_blue[...] = np.ndarray((h, w), dtype=_LITTLE_16, buffer=record, offset=8, strides=(4 * w, 4))[::-1]
            image = rgb.view(Image)
        finally:
            if mine:
                lock.release()
        image.timestamp = time.time()
        image.frame = next(instrument._frames)
        if ret:
            r.done()
        return image

    def image(self) -> "Image":
        """A fresh finder image (VeltoSDK_GetFinderImage).

        Switches the finder camera on first while ``set_enabled()`` was never
        called.

        Returns
        -------
        Image
            A uint8 array of shape (height, width, 3), RGB, row 0 at the
            top; its ``frame`` is its number among the images this
            Instrument has read (1 for the first) and its ``timestamp`` the
            time it was read (``time.time()``).

        Raises
        ------
        NotSupportedError
            On a model without a finder camera.
        VeltoError
            Code 116 (camera error) while ``set_enabled(False)`` holds the
            camera off (the text says so), when the frame grab fails, or
            from the switch-on when the camera cannot be started.
        VeltoConnectionError
            Once the Instrument is closed.

        Examples
        --------
        >>> import veltosdk
        >>> with veltosdk.connect("Rilko_1", offline=True) as rilko:
        ...     finder = rilko.finder()
        ...     first, second = finder.image(), finder.image()
        >>> first.shape, first.dtype.name, second.frame - first.frame
        ((480, 480, 3), 'uint8', 1)
        """
        return self._image("VeltoSDK_GetFinderImage", _get_finder_image)

    def measurement_image(self) -> "Image":
        """The finder image of the frame kept when the last measurement
        started (VeltoSDK_GetMeasurementImage), as ``image()`` gives
        it (``frame`` and ``timestamp`` as there: when it was read), the
        finder camera switched on first, or said to be off, as there.

        Returns
        -------
        Image
            As ``image()`` returns it.

        Raises
        ------
        NoDataError
            When no measurement started since the finder camera was
            switched on.
        NotSupportedError
            On a model without a finder camera.
        VeltoError
            Code 116 (camera error) as for ``image()``.
        VeltoConnectionError
            Once the Instrument is closed.
        """
        return self._image("VeltoSDK_GetMeasurementImage", capi.VeltoSDK_GetMeasurementImage)
