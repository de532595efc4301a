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
from . import capi, tables
from .codes import COLOR_SPACE, EQUATION, ILLUMINANT, OBSERVER, OUTPUT_MODE
from .difference import color_difference
from .errors import (BadParamError, InstrumentWarning, NoDataError, NoDeviceError, NotCalibratedError,
                     NotSupportedError, SimulatedNameWarning, VeltoConnectionError, VeltoError, VeltoTimeoutError,
                     WarningBits, describe_warnings)
from .instrument import Instrument, InstrumentInfo, SimulatedName, connect, simulated_name
from .measurement import Measurement, Target

# The names of every simulated model ("Halvo_1", ..., "Brask", ...).
SIMULATED_MODELS = tables.SIMULATED_MODELS

__all__ = [
    "__version__", "capi", "tables", "connect", "Instrument", "InstrumentInfo", "Measurement", "Target",
    "color_difference", "VeltoError", "BadParamError", "NotSupportedError", "NoDataError",
    "NoDeviceError", "NotCalibratedError", "VeltoConnectionError", "VeltoTimeoutError", "InstrumentWarning",
    "SimulatedNameWarning", "WarningBits", "describe_warnings", "SIMULATED_MODELS", "SimulatedName",
    "simulated_name", "OBSERVER", "ILLUMINANT", "COLOR_SPACE", "EQUATION", "OUTPUT_MODE",
]
