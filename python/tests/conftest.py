"""The tests of the veltosdk package, on the library's simulator.

They import the package from python/ and the library that tools/test.sh
built (build/libVeltoSDK.so.2), unless VELTOSDK_LIBRARY names another.
"""
import os
import pathlib
import re
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python"))
os.environ.setdefault("VELTOSDK_LIBRARY", str(ROOT / "build" / "libVeltoSDK.so.2"))

import veltosdk  # noqa: E402

# Every simulated model, as the package lists them.
PORTS = list(veltosdk.SIMULATED_MODELS)
# How many models the header's product table gives: each product's versions
# 1 to its newest, one model where one class serves every version.
HEADER_MODEL_COUNT = sum(max(int(v), 1) for v in re.findall(
    r"^\s*VELTO_SIMULATED_\w+ = (\d+)", (ROOT / "include" / "VeltoSDK.h").read_text(), re.M))
# The families whose C interface offers stored targets.
TARGET_FAMILIES = ("Halvo", "Nerro", "Lodrix", "Jekra", "Wexo", "Dorvo", "Brask", "Tavik")
TARGET_PORTS = [p for p in PORTS if p.split("_")[0] in TARGET_FAMILIES]


@pytest.fixture
def halvo():
    """A simulated Halvo 1, calibrated."""
    with veltosdk.connect("Halvo_1", offline=True) as instrument:
        instrument.calibrate()
        yield instrument
