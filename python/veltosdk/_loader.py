"""Finds and loads the Velto SDK library.

The places, in this order:

1. the path in the environment variable ``VELTOSDK_LIBRARY``; when it is set,
   it is the only place tried, so that a wrong path is an error rather than a
   quiet fall back to another copy;
2. the copy inside this package (``veltosdk/_lib/``), in a package built with
   the library inside it (the wheel);
3. the system loader: ``libVeltoSDK.so.2`` (``VeltoSDK.dll`` on Windows).

A library that loads but reports another version than this package's is
passed over.  When no place gives the library, ImportError names every place
tried and why it failed.
"""
import ctypes
import os
import pathlib
import sys
from typing import Callable, List, Mapping, Optional, Tuple

from ._version import __version__

ENVIRONMENT_VARIABLE = "VELTOSDK_LIBRARY"
PACKAGE_DIR = pathlib.Path(__file__).resolve().parent


def library_name(platform: str = sys.platform) -> str:
    """The library's file name on a platform: what the system loader is asked
    for, and the name of the copy inside the package."""
    return "VeltoSDK.dll" if platform.startswith(("win", "cygwin")) else "libVeltoSDK.so.2"


def candidates(environ: Mapping[str, str] = os.environ, platform: str = sys.platform,
               package_dir: pathlib.Path = PACKAGE_DIR) -> List[Tuple[str, str]]:
    """The places to load the library from, in order, each as (what it is,
    the path or name handed to the loader)."""
    name = library_name(platform)
    explicit = environ.get(ENVIRONMENT_VARIABLE)
    if explicit:
        return [(ENVIRONMENT_VARIABLE, explicit)]
    places = []
    inside = package_dir / "_lib" / name
    if inside.exists():
        places.append(("the package's copy", str(inside)))
    places.append(("the system loader", name))
    return places


def library_version(lib: ctypes.CDLL) -> str:
    """The version a loaded library reports (VeltoSDK_GetSDKVersion)."""
    class Version(ctypes.Structure):  # the layout of VeltoVersion
        _fields_ = [("major", ctypes.c_int32), ("minor", ctypes.c_int32), ("free", ctypes.c_int32)]

    function = lib.VeltoSDK_GetSDKVersion
    function.restype = ctypes.c_int
    function.argtypes = [ctypes.POINTER(Version)]
    v = Version()
    if function(ctypes.byref(v)) != 0:
        raise OSError("VeltoSDK_GetSDKVersion failed")
    return f"{v.major}.{v.minor}.{v.free}"


def _load(path: str) -> ctypes.CDLL:
    """The library at path."""
    return ctypes.CDLL(path)


def load_library(environ: Mapping[str, str] = os.environ, platform: str = sys.platform,
                 package_dir: pathlib.Path = PACKAGE_DIR,
                 loader: Callable[[str], ctypes.CDLL] = _load,
                 version: Optional[str] = __version__) -> ctypes.CDLL:
    """Loads the library from the first place that gives it in the version
    wanted (None: any version)."""
    tried = []
    for what, path in candidates(environ, platform, package_dir):
        try:
            lib = loader(path)
            found = library_version(lib)
        except (OSError, AttributeError) as e:
            tried.append(f"  {what}: {path}: {e}")
            continue
        if version is not None and found != version:
            tried.append(f"  {what}: {path}: version {found}, this package is {version}")
            continue
        return lib
    raise ImportError(
        f"veltosdk: the Velto SDK library ({library_name(platform)}, version {version}) was not "
        f"found; tried, in order:\n" + "\n".join(tried) + "\n"
        f"Set {ENVIRONMENT_VARIABLE} to the library's path, or install the package with the "
        "library inside it (see \"From Python\", docs/python.md).")
