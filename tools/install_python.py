#!/usr/bin/env python3
"""Builds the library if needed and installs the Python package veltosdk,
with the library inside it, into the Python environment that runs this
script (a virtual environment, as the README shows); or only builds that
package as a wheel file.

    python3 tools/install_python.py               build, then pip install
    python3 tools/install_python.py --wheel DIR   build the wheel into DIR only

The library is built in build-python/ (a release build without the tests)
unless --library names a library built already.  The wheel is written with
the standard library's zipfile by the rules of the wheel format (no `wheel`
or `build` package needed) and tagged for this platform (py3-none-<platform>:
any Python 3.9 or later, no Python ABI, this system's native library).  pip
installs it without an index when NumPy is there already (Debian's
python3-numpy in a venv made with --system-site-packages); otherwise pip
takes NumPy from the index.
"""
import argparse
import base64
import hashlib
import importlib.util
import os
import pathlib
import re
import subprocess
import sys
import sysconfig
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
PACKAGE = ROOT / "python" / "veltosdk"
BUILD = ROOT / "build-python"
NAME = "veltosdk"
# Zip entries carry this time, so that the same files give the same wheel.
ZIP_TIME = (1980, 1, 1, 0, 0, 0)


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


def build_library():
    """The library of build-python/, configured when new and built when stale."""
    if not (BUILD / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=Release",
                        "-DVELTO_BUILD_TESTS=OFF"], check=True)
    jobs = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2
    subprocess.run(["cmake", "--build", str(BUILD), "--target", "VeltoSDK", "-j", str(jobs)], check=True)
    return BUILD / library_file(platform_tag())


def record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}"


def write_wheel(library, out_dir, platform):
    """Writes the wheel of the package with the library inside; returns its path."""
    ver = version()
    subprocess.run([sys.executable, str(ROOT / "tools" / "gen_capi.py"), "--check"], check=True)
    files = []  # (path in the wheel, bytes, executable)
    for source in sorted(PACKAGE.rglob("*")):
        if source.is_file() and "__pycache__" not in source.parts and source.suffix in (".py", ".typed"):
            files.append((f"{NAME}/{source.relative_to(PACKAGE).as_posix()}", source.read_bytes(), False))
    files.append((f"{NAME}/_lib/{library_file(platform)}", pathlib.Path(library).resolve().read_bytes(), True))
    info = f"{NAME}-{ver}.dist-info"
    tag = f"py3-none-{platform}"
    metadata = (
        "Metadata-Version: 2.1\n"
        f"Name: {NAME}\n"
        f"Version: {ver}\n"
        "Summary: The Velto SDK from Python: colour-measurement instruments and their simulators\n"
        "Requires-Python: >=3.9\n"
        "Requires-Dist: numpy\n"
    )
    wheel = (
        "Wheel-Version: 1.0\n"
        "Generator: tools/install_python.py\n"
        "Root-Is-Purelib: false\n"
        f"Tag: {tag}\n"
    )
    files += [(f"{info}/METADATA", metadata.encode(), False), (f"{info}/WHEEL", wheel.encode(), False),
              (f"{info}/top_level.txt", f"{NAME}\n".encode(), False)]
    record = "".join(record_line(p, d) + "\n" for p, d, _ in files) + f"{info}/RECORD,,\n"
    files.append((f"{info}/RECORD", record.encode(), False))
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    path = out_dir / f"{NAME}-{ver}-{tag}.whl"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data, executable in files:
            entry = zipfile.ZipInfo(name, ZIP_TIME)
            entry.external_attr = (0o755 if executable else 0o644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(entry, data)
    return path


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
    ap.add_argument("--platform", default=platform_tag(),
                    help="the wheel's platform tag (default: this system's, %(default)s)")
    args = ap.parse_args(argv)
    if args.library is not None and not args.library.is_file():
        fail(f"no library at {args.library}")
    library = args.library or build_library()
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
