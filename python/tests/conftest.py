"""The tests of the veltosdk package, on the library's simulator.

They import the package from python/ and the library that tools/test.sh
built (build/libVeltoSDK.so.2), unless VELTOSDK_LIBRARY names another.
"""
import contextlib
import os
import pathlib
import re
import subprocess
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


def line_in_use(port, device, done):
    """The words of a refusal of `port` ("COM148"), whose device `device`
    another program holds, by a connect (`done` "connected") or a search
    ("searched")."""
    return (f"{port}'s device {device} is open in another program (another process connected it through this "
            "library, root's included, or a program holds the line exclusively): the line was left as it was, "
            f"nothing was sent there, so '{port}' was not {done}: end that program's connection of the line "
            "first, or connect another port")


@contextlib.contextmanager
def held_line():
    """A pseudo-terminal whose line another process holds as this library
    holds one (its lock on the device) while the block runs: yields (its
    device path, the master's and the slave's descriptors)."""
    import pty
    master, slave = pty.openpty()
    device = os.ttyname(slave)
    holder = subprocess.Popen(
        [sys.executable, "-c", "import fcntl, os, sys; fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY); "
         "fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB); print('held', flush=True); sys.stdin.read()", device],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        assert holder.stdout.readline() == "held\n"
        yield device, master, slave
    finally:
        holder.communicate("")
        os.close(slave)
        os.close(master)


@pytest.fixture
def halvo():
    """A simulated Halvo 1, calibrated."""
    with veltosdk.connect("Halvo_1", offline=True) as instrument:
        instrument.calibrate()
        yield instrument
