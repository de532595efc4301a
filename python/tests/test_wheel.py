"""The wheel and the README's install command, in a fresh virtual environment
without a package index, used from outside the source tree."""
import base64
import csv
import hashlib
import io
import os
import re
import subprocess
import sys
import sysconfig
import zipfile

import pytest

from conftest import ROOT

INSTALL = ROOT / "tools" / "install_python.py"


def readme_example():
    """The README's Python example: the first python block of "From Python"."""
    section = (ROOT / "README.md").read_text().split("## From Python", 1)[1]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


def c_example_output(tmp_path, library):
    """What examples/offline_connect.c prints, built against the library."""
    from test_capi import compiler
    program = tmp_path / "offline_connect"
    subprocess.run([compiler(), "-std=c99", "-I", str(ROOT / "include"), str(ROOT / "examples" / "offline_connect.c"),
                    str(library), "-o", str(program)], check=True)
    env = dict(os.environ, LD_LIBRARY_PATH=str(library.parent))
    return subprocess.run([str(program)], capture_output=True, text=True, check=True, env=env).stdout


@pytest.fixture(scope="module")
def venv(tmp_path_factory):
    """A fresh environment that sees the system's packages (NumPy), and an
    environment for its commands without this process's settings and with no
    package index."""
    root = tmp_path_factory.mktemp("venv")
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(root / "env")], check=True)
    env = {k: v for k, v in os.environ.items() if k not in ("VELTOSDK_LIBRARY", "PYTHONPATH", "VIRTUAL_ENV")}
    env.update(PIP_NO_INDEX="1", PIP_DISABLE_PIP_VERSION_CHECK="1")
    return root / "env" / "bin" / "python", env


def check_record(wheel):
    with zipfile.ZipFile(wheel) as z:
        names = z.namelist()
        info = next(n for n in names if n.endswith(".dist-info/RECORD"))
        rows = list(csv.reader(io.StringIO(z.read(info).decode())))
        assert sorted(r[0] for r in rows) == sorted(names)
        for path, digest, size in rows:
            if path == info:
                assert digest == size == ""
                continue
            data = z.read(path)
            expected = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
            assert (digest, int(size)) == (f"sha256={expected}", len(data)), path
        wheel_file = z.read(info.replace("RECORD", "WHEEL")).decode()
        assert "Root-Is-Purelib: false" in wheel_file
        return names, wheel_file


def test_the_wheel_and_the_install_command_work_outside_the_tree(tmp_path, venv):
    python, env = venv
    library = ROOT / "build" / "libVeltoSDK.so.2"
    built = subprocess.run([sys.executable, str(INSTALL), "--library", str(library), "--wheel", str(tmp_path)],
                           capture_output=True, text=True, check=True)
    wheel = tmp_path / built.stdout.strip().split("/")[-1]
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    assert wheel.name == f"veltosdk-2.70.1-py3-none-{platform}.whl" and wheel.exists()
    names, wheel_file = check_record(wheel)
    assert f"Tag: py3-none-{platform}" in wheel_file
    assert "veltosdk/_lib/libVeltoSDK.so.2" in names and "veltosdk/py.typed" in names

    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    example = elsewhere / "example.py"
    example.write_text(readme_example())
    where = ("import veltosdk, veltosdk.capi as c; print(veltosdk.__file__); print(c._lib._name); "
             "print(veltosdk.__version__)")
    expected = c_example_output(tmp_path, library)
    assert expected.startswith("L* = ")
    # The wheel alone with pip, then the README's command over it.
    for install in ([str(python), "-m", "pip", "install", str(wheel)],
                    [str(python), str(INSTALL), "--library", str(library)]):
        subprocess.run(install, check=True, env=env, cwd=ROOT, capture_output=True)
        found = subprocess.run([str(python), "-c", where], capture_output=True, text=True, check=True,
                               env=env, cwd=elsewhere).stdout.splitlines()
        site = python.parent.parent
        assert found[0].startswith(str(site)) and found[1].startswith(str(site)), found
        assert found[1].endswith("veltosdk/_lib/libVeltoSDK.so.2") and found[2] == "2.70.1"
        out = subprocess.run([str(python), str(example)], capture_output=True, text=True, check=True,
                             env=env, cwd=elsewhere).stdout
        assert out == expected
