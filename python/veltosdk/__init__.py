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
``veltosdk.check`` turns the return code of a capi call into the same
exceptions.  The header's enums are IntEnums here (Illuminant, DataType,
Area, ...; veltosdk.enums), its warning bits the IntFlag WarningBits.

The library is found through VELTOSDK_LIBRARY (a path), then the copy inside
the package, then the system loader (see veltosdk._loader).
"""
from ._version import __version__
from . import capi, tables
# The codes' former lookups, kept for the code that used them; the enums
# below (Observer, Illuminant, ...) are their public names and take the same
# names.
from .codes import COLOR_SPACE, EQUATION, ILLUMINANT, OBSERVER, OUTPUT_MODE  # noqa: F401
from .colour import ReflectanceScaleWarning, color
from .difference import cielab_difference, color_difference
from .enums import (Area, CalibrationStatus, ColorSpace, DataType, Equation, Illuminant, Mode, Observer,
                    OutputMode, ReturnCode, Specular, UvSetting, WarningBits, describe_warnings)
from .errors import (BadParamError, InstrumentWarning, NoDataError, NoDeviceError, NotCalibratedError,
                     NotSupportedError, SimulatedNameWarning, VeltoConnectionError, VeltoError, VeltoTimeoutError,
                     check)
from .finder import Finder
from .instrument import Capabilities, Image, Instrument, InstrumentInfo, SimulatedName, connect, simulated_name
from .measurement import Conditions, Measurement, Sample, Target
from .ports import Found, discover, list_ports, search, simulated_models
from .settings import Settings
from .simulator import Simulator
from .targets import StoredSamples, StoredTargets

# The names of every simulated model ("Halvo_1", ..., "Brask", ...).
SIMULATED_MODELS = tables.SIMULATED_MODELS

__all__ = [
    "__version__", "capi", "tables", "connect", "Instrument", "InstrumentInfo", "Measurement", "Sample", "Target",
    "color", "color_difference", "VeltoError", "BadParamError", "NotSupportedError", "NoDataError",
    "NoDeviceError", "NotCalibratedError", "VeltoConnectionError", "VeltoTimeoutError", "InstrumentWarning",
    "SimulatedNameWarning", "describe_warnings", "SIMULATED_MODELS", "SimulatedName",
    "simulated_name", "check",
    "ReflectanceScaleWarning", "Area", "CalibrationStatus", "ColorSpace", "DataType", "Equation", "Illuminant",
    "Mode", "Observer", "OutputMode", "ReturnCode", "Specular", "UvSetting", "WarningBits", "Capabilities",
    "Conditions", "Image", "list_ports", "simulated_models", "cielab_difference", "Settings", "StoredSamples", "StoredTargets",
    "Finder", "Simulator", "Found", "search", "discover",
]
