"""The tests of the veltosdk package, on the library's simulator.

They import the package from python/ and the library that tools/test.sh
built (build/libVeltoSDK.so.2), unless VELTOSDK_LIBRARY names another.
"""
import os
import pathlib
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python"))
os.environ.setdefault("VELTOSDK_LIBRARY", str(ROOT / "build" / "libVeltoSDK.so.2"))

import veltosdk  # noqa: E402

# Every simulated model, as the package lists them.
PORTS = list(veltosdk.SIMULATED_MODELS)
# The families whose C interface offers stored targets.
TARGET_FAMILIES = ("Halvo", "Nerro", "Lodrix", "Jekra", "Wexo", "Dorvo", "Brask", "Tavik")
TARGET_PORTS = [p for p in PORTS if p.split("_")[0] in TARGET_FAMILIES]


@pytest.fixture
def halvo():
    """A simulated Halvo 1, calibrated."""
    with veltosdk.connect("Halvo_1", offline=True) as instrument:
        instrument.calibrate()
        yield instrument
