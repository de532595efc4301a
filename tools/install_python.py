#!/usr/bin/env python3
"""Builds the library if needed and installs the Python package veltosdk,
with the library inside it, into the Python environment that runs this
script (a virtual environment, as docs/python.md shows); or only builds that
package as a wheel file.

    python3 tools/install_python.py               build, then pip install
    python3 tools/install_python.py --wheel DIR   build the wheel into DIR only
    python3 tools/install_python.py -j 4          the build on 4 jobs (default:
                                                  every core this process may use)

The library is built in build-python/ (a release build without the tests)
unless --library names a library built already.  The wheel is built by the
package's own setuptools build (python/pyproject.toml, with `pip wheel
--no-build-isolation`: Debian's python3-setuptools and python3-wheel, no
index) from a copy of python/ with the library, stripped of its symbols,
in veltosdk/_lib/; it is tagged for this platform (py3-none-<platform>: any
Python 3.9 or later, no Python ABI, this system's native library).  pip
installs it without an index when NumPy is there already (Debian's
python3-numpy in a venv made with --system-site-packages); otherwise pip
takes NumPy from the index.
"""
import argparse
import importlib.util
import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
PYTHON = ROOT / "python"
PACKAGE = PYTHON / "veltosdk"
BUILD = ROOT / "build-python"
NAME = "veltosdk"


def fail(message):
    sys.exit(f"install_python: {message}")


def version():
    text = (PACKAGE / "_version.py").read_text(encoding="utf-8")
    package = re.search(r'__version__ = "([^"]+)"', text).group(1)
    cmake = re.search(r"project\(VeltoSDK VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
    if package != cmake:
        fail(f"python/veltosdk/_version.py says {package}, CMakeLists.txt {cmake}")
    return package


def platform_tag():
    return re.sub(r"[-.]", "_", sysconfig.get_platform())


def library_file(platform):
    return "VeltoSDK.dll" if platform.startswith("win") else "libVeltoSDK.so.2"


def default_jobs():
    """Every core this process may run on."""
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2


def build_library(jobs=None):
    """The library of build-python/, configured when new and built when stale,
    on ``jobs`` parallel jobs (default: default_jobs())."""
    if not (BUILD / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=Release",
                        "-DVELTO_BUILD_TESTS=OFF"], check=True)
    jobs = jobs or default_jobs()
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "VeltoSDK", "-j", str(jobs)], check=True)
    return BUILD / library_file(platform_tag())


def strip_tool(library):
    """The strip of the library's platform (the DLL: mingw's)."""
    if library.name.endswith(".dll"):
        for tool in ("x86_64-w64-mingw32-strip", "strip"):
            if shutil.which(tool):
                return tool
    return "strip"


def check_python(install):
    """Fails at once, before any build, where the Python running this script
    cannot build the wheel without an index, or (install) where pip may not
    install into it: a distribution's own Python outside a virtual
    environment (PEP 668's EXTERNALLY-MANAGED)."""
    # The build takes these from the Python running this script (no index).
    missing = [m for m in ("pip", "setuptools") if importlib.util.find_spec(m) is None]
    # (A setuptools since 70.1 builds wheels itself; looked for as a file, as
    # importing setuptools here would take over distutils.)
    setuptools = importlib.util.find_spec("setuptools")
    if setuptools is not None and importlib.util.find_spec("wheel") is None and \
            not (pathlib.Path(setuptools.origin).parent / "command" / "bdist_wheel.py").is_file():
        missing.append("wheel")
    if missing:
        fail(f"{sys.executable} has no {', '.join(missing)} (needed to build the wheel without an index): install "
             "Debian's python3-pip, python3-setuptools and python3-wheel and run this with /usr/bin/python3 "
             "(or a venv made by it with --system-site-packages; docs/python.md)")
    managed = pathlib.Path(sysconfig.get_path("stdlib")) / "EXTERNALLY-MANAGED"
    # (PIP_BREAK_SYSTEM_PACKAGES: the user has told pip to install there.)
    if install and sys.prefix == sys.base_prefix and managed.is_file() and \
            not os.environ.get("PIP_BREAK_SYSTEM_PACKAGES"):
        fail(f"{sys.executable} is the system's own Python, which pip does not install into ({managed}): "
             f"make a venv and run this with its python3:\n"
             f"    {sys.executable} -m venv --system-site-packages ~/velto-env && . ~/velto-env/bin/activate\n"
             f"    python3 {os.path.relpath(__file__)}\n"
             "(or write a wheel with --wheel DIR; docs/python.md)")


def write_wheel(library, out_dir, platform):
    """Builds the wheel of the package with the stripped library inside;
    returns its path."""
    ver = version()
    subprocess.run([sys.executable, str(ROOT / "tools" / "gen_capi.py"), "--check"], check=True)
    library = pathlib.Path(library).resolve()
    out_dir = pathlib.Path(out_dir).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        # A copy of the package's sources, so that the build leaves nothing
        # in python/ (no build/, no egg-info, no library).
        stage = pathlib.Path(tmp) / "python"
        shutil.copytree(PYTHON, stage, ignore=shutil.ignore_patterns(
            "__pycache__", "*.pyc", "build", "dist", "*.egg-info", "_lib", "tests"))
        lib_dir = stage / NAME / "_lib"
        lib_dir.mkdir()
        inside = lib_dir / library_file(platform)
        subprocess.run([strip_tool(library), "--strip-unneeded", "-o", str(inside), str(library)], check=True)
        inside.chmod(0o755)
        if platform != platform_tag():
            (stage / "setup.cfg").write_text(f"[bdist_wheel]\nplat_name = {platform}\n")
        built = pathlib.Path(tmp) / "wheel"
        subprocess.run([sys.executable, "-m", "pip", "wheel", "--no-build-isolation", "--no-deps", "--no-index",
                        "--disable-pip-version-check", "-q", "-w", str(built), str(stage)], check=True)
        wheels = list(built.glob(f"{NAME}-{ver}-*.whl"))
        if len(wheels) != 1:
            fail(f"pip wheel made {[w.name for w in built.iterdir()]}, not one {NAME}-{ver} wheel")
        path = out_dir / wheels[0].name
        shutil.move(str(wheels[0]), str(path))
    return path


def positive(text):
    """A count of jobs: a whole number from 1."""
    try:
        n = int(text)
    except ValueError:
        n = 0
    if n < 1:
        raise argparse.ArgumentTypeError(f"not a number of jobs from 1: {text!r}")
    return n


def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Builds the library if needed and installs the Python package veltosdk (with the "
                    "library inside it) into the Python environment running this script; or, with "
                    "--wheel, only writes that package as a wheel.")
    ap.add_argument("--wheel", metavar="DIR", type=pathlib.Path,
                    help="write the wheel into DIR and install nothing")
    ap.add_argument("--library", metavar="PATH", type=pathlib.Path,
                    help="take this built library (libVeltoSDK.so.2, or VeltoSDK.dll with --platform "
                         "win_amd64) instead of building build-python/")
    ap.add_argument("-j", "--jobs", metavar="N", type=positive,
                    help="build the library on N parallel jobs (default: every core this process may use)")
    ap.add_argument("--platform", default=platform_tag(),
                    help="the wheel's platform tag (default: this system's, %(default)s)")
    args = ap.parse_args(argv)
    if args.library is not None and not args.library.is_file():
        fail(f"no library at {args.library}")
    check_python(install=args.wheel is None)
    library = args.library or build_library(args.jobs)
    if args.wheel is not None:
        print(write_wheel(library, args.wheel, args.platform))
        return 0
    if args.platform != platform_tag():
        fail(f"a wheel for {args.platform} does not install here ({platform_tag()}): use --wheel")
    with tempfile.TemporaryDirectory() as tmp:
        path = write_wheel(library, tmp, args.platform)
        command = [sys.executable, "-m", "pip", "install", "--force-reinstall", str(path)]
        if importlib.util.find_spec("numpy") is not None:
            command.insert(4, "--no-deps")  # NumPy is there: no index needed
        result = subprocess.run(command)
    if result.returncode != 0:
        fail(f"pip failed ({' '.join(command)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
