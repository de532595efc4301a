"""The Velto SDK from Python: drive Velto colour-measurement instruments, or
their simulators, from a script or a notebook.

The common road::

    import veltosdk

    with veltosdk.connect("Halvo_1", offline=True) as instrument:
        instrument.calibrate()
        measurement = instrument.measure()
        print(measurement.color("Lab"))

``veltosdk.capi`` is the whole C interface, one to one (every VeltoSDK_
function, record and constant under its C name); the rest is the Pythonic
layer over it.  Errors are exceptions (VeltoError and its subclasses); a
success with an instrument warning issues an InstrumentWarning.

The library is found through VELTOSDK_LIBRARY (a path), then the copy inside
the package, then the system loader (see veltosdk._loader).
"""
from ._version import __version__
from . import capi
from .codes import COLOR_SPACE, EQUATION, ILLUMINANT, OBSERVER
from .colour import color
from .difference import color_difference
from .errors import (BadParamError, InstrumentWarning, NoDataError, NoDeviceError, NotSupportedError,
                     VeltoConnectionError, VeltoError, VeltoTimeoutError)
from .instrument import Instrument, InstrumentInfo, connect
from .measurement import Measurement, Target

__all__ = [
    "__version__", "capi", "connect", "Instrument", "InstrumentInfo", "Measurement", "Target",
    "color", "color_difference", "VeltoError", "BadParamError", "NotSupportedError", "NoDataError",
    "NoDeviceError", "VeltoConnectionError", "VeltoTimeoutError", "InstrumentWarning",
    "OBSERVER", "ILLUMINANT", "COLOR_SPACE", "EQUATION",
]
