"""Where the package finds the library, in which order, and what it says
when it finds none."""
import ctypes
import os
import re
import subprocess
import sys

import pytest

import veltosdk
from conftest import ROOT
from veltosdk import _loader, capi


class Loader:
    """Stands in for ctypes.CDLL: records what it is asked to load and loads
    only the real library, under the names it is told to accept."""

    def __init__(self, accept=()):
        self.tried = []
        self.accept = set(accept)

    def __call__(self, path):
        self.tried.append(path)
        if path not in self.accept:
            raise OSError(f"cannot open {path}")
        return ctypes.CDLL(os.environ["VELTOSDK_LIBRARY"])


@pytest.mark.parametrize("platform, name", [("linux", "libVeltoSDK.so.2"), ("win32", "VeltoSDK.dll")])
def test_the_places_in_order(tmp_path, platform, name):
    copy = tmp_path / "_lib" / name
    # Without the package's copy: the system loader alone.
    assert _loader.candidates({}, platform, tmp_path) == [("the system loader", name)]
    copy.parent.mkdir()
    copy.write_bytes(b"")
    assert _loader.candidates({}, platform, tmp_path) == [("the package's copy", str(copy)),
                                                          ("the system loader", name)]
    # The variable, when set, is the only place.
    assert _loader.candidates({"VELTOSDK_LIBRARY": "/x/lib.so"}, platform, tmp_path) == [
        ("VELTOSDK_LIBRARY", "/x/lib.so")]
    # Loading goes down the list to the first that loads.
    loader = Loader(accept={name})
    lib = _loader.load_library({}, platform, tmp_path, loader)
    assert loader.tried == [str(copy), name] and lib.VeltoSDK_GetSDKVersion


def test_none_found_names_every_place_tried(tmp_path):
    (tmp_path / "_lib").mkdir()
    (tmp_path / "_lib" / "libVeltoSDK.so.2").write_bytes(b"")
    with pytest.raises(ImportError) as e:
        _loader.load_library({}, "linux", tmp_path, Loader())
    message = str(e.value)
    copy = str(tmp_path / "_lib" / "libVeltoSDK.so.2")
    assert f"the package's copy: {copy}: cannot open {copy}" in message
    assert "the system loader: libVeltoSDK.so.2: cannot open libVeltoSDK.so.2" in message
    assert message.index("the package's copy") < message.index("the system loader")
    assert "VELTOSDK_LIBRARY" in message and "From Python" in message
    # A library of another version is passed over, and said so.
    loader = Loader(accept={"libVeltoSDK.so.2"})
    with pytest.raises(ImportError, match=r"libVeltoSDK.so.2: version 2\.70\.1, this package is 9\.9\.9"):
        _loader.load_library({}, "linux", tmp_path, loader, version="9.9.9")
    assert len(loader.tried) == 2


def test_the_import_fails_with_the_place_of_the_variable(tmp_path):
    missing = tmp_path / "nowhere" / "libVeltoSDK.so.2"
    env = dict(os.environ, VELTOSDK_LIBRARY=str(missing), PYTHONPATH=str(ROOT / "python"))
    result = subprocess.run([sys.executable, "-c", "import veltosdk"], capture_output=True, text=True,
                            env=env, cwd=tmp_path)
    assert result.returncode != 0
    assert "ImportError" in result.stderr and f"VELTOSDK_LIBRARY: {missing}" in result.stderr


def test_the_version_is_the_library_s_and_the_project_s():
    v = capi.VeltoVersion()
    assert capi.VeltoSDK_GetSDKVersion(v) == 0
    assert veltosdk.__version__ == f"{v.major}.{v.minor}.{v.free}"
    project = re.search(r"project\(VeltoSDK VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
    assert veltosdk.__version__ == project
