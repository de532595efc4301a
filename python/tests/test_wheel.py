"""The wheel and the Python manual's install commands, in a fresh virtual
environment without a package index, used from outside the source tree."""
import base64
import csv
import hashlib
import io
import os
import re
import struct
import subprocess
import sys
import sysconfig
import zipfile

import pytest

from conftest import ROOT

INSTALL = ROOT / "tools" / "install_python.py"
WHEEL_LIMIT = 15 * 1024 * 1024


def elf_sections(data):
    """The section names of an ELF64 little-endian file."""
    assert data[:4] == b"\x7fELF" and data[4] == 2 and data[5] == 1
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    def header(i):
        return struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
    strings_offset = header(shstrndx)[4]
    return {data[strings_offset + h[0]:data.index(b"\0", strings_offset + h[0])].decode()
            for h in map(header, range(shnum))}


def readme_example():
    """The Python manual's example: the first python block of "From Python"
    (docs/python.md)."""
    section = (ROOT / "docs" / "python.md").read_text().split("# From Python\n", 1)[1]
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
    # Built by the package's setuptools build, lean: the package's modules,
    # the library stripped of its symbols, the metadata; no tests.
    assert "Generator: bdist_wheel" in wheel_file
    assert wheel.stat().st_size < WHEEL_LIMIT
    modules = sorted(p.name for p in (ROOT / "python" / "veltosdk").glob("*.py"))
    assert sorted(n.split("/", 1)[1] for n in names if n.startswith("veltosdk/") and n.endswith(".py")) == modules
    assert not [n for n in names if not n.startswith(("veltosdk/", "veltosdk-2.70.1.dist-info/"))]
    with zipfile.ZipFile(wheel) as z:
        inside = z.read("veltosdk/_lib/libVeltoSDK.so.2")
        assert z.getinfo("veltosdk/_lib/libVeltoSDK.so.2").external_attr >> 16 & 0o111
        metadata = z.read("veltosdk-2.70.1.dist-info/METADATA").decode()
    sections = elf_sections(inside)
    assert ".text" in sections and ".dynsym" in sections
    assert not sections & {".symtab", ".debug_info", ".debug_line"}, sections
    assert len(inside) < library.resolve().stat().st_size or ".symtab" not in elf_sections(library.read_bytes())
    assert "Requires-Dist: numpy" in metadata and "Requires-Python: >=3.9" in metadata

    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    example = elsewhere / "example.py"
    example.write_text(readme_example())
    where = ("import veltosdk, veltosdk.capi as c; print(veltosdk.__file__); print(c._lib._name); "
             "print(veltosdk.__version__)")
    expected = c_example_output(tmp_path, library)
    assert expected.startswith("L* = ")
    # The wheel alone with pip, then the Python manual's command over it.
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


def test_pip_installs_the_source_folder_without_an_index(venv):
    """pip install --no-build-isolation ./python: the package alone, which
    then finds the library through VELTOSDK_LIBRARY (or the system loader)."""
    python, env = venv
    subprocess.run([str(python), "-m", "pip", "uninstall", "-y", "veltosdk"], env=env, capture_output=True)
    installed = subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation", "./python"],
                               env=env, cwd=ROOT, capture_output=True, text=True)
    assert installed.returncode == 0, installed.stdout + installed.stderr
    site = python.parent.parent
    probe = ("import veltosdk, veltosdk.capi as c; print(veltosdk.__file__); print(c._lib._name); "
             "print(veltosdk.simulated_models()[0])")
    library = ROOT / "build" / "libVeltoSDK.so.2"
    found = subprocess.run([str(python), "-c", probe], env=dict(env, VELTOSDK_LIBRARY=str(library)), cwd=site,
                           capture_output=True, text=True, check=True).stdout.splitlines()
    assert found[0].startswith(str(site)) and found[1] == str(library) and found[2] == "Halvo_1"
    assert not list((site / "lib").glob("python3*/site-packages/veltosdk/_lib"))  # no library inside
    # Without the variable and without an installed library, the import says
    # where it looked.
    missing = subprocess.run([str(python), "-c", "import veltosdk"], env=dict(env, LD_LIBRARY_PATH=""), cwd=site,
                             capture_output=True, text=True)
    if missing.returncode:  # (a machine with the library installed finds it)
        assert "VELTOSDK_LIBRARY" in missing.stderr and "the system loader" in missing.stderr
    # The build leaves nothing in the source tree that git would see.
    status = subprocess.run(["git", "status", "--porcelain", "--ignored=no", "python"], cwd=ROOT,
                            capture_output=True, text=True, check=True).stdout
    assert "build" not in status and "egg-info" not in status, status


def load_install_script():
    """tools/install_python.py as a module of its own, loaded anew."""
    import importlib.util
    spec = importlib.util.spec_from_file_location("install_python", INSTALL)
    script = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(script)
    return script


def test_the_install_script_builds_on_the_jobs_it_is_given(monkeypatch, tmp_path, capsys):
    """-j N reaches the library's build; without it every usable core; a
    count below 1 is refused."""
    script = load_install_script()
    commands = []
    monkeypatch.setattr(script.subprocess, "run", lambda command, **_: commands.append(command))
    monkeypatch.setattr(script, "BUILD", tmp_path)
    monkeypatch.setattr(script, "write_wheel", lambda library, out, platform: out / "veltosdk.whl")
    for argv, jobs in ((["-j", "3"], "3"), (["--jobs", "11"], "11"), ([], str(script.default_jobs()))):
        commands.clear()
        assert script.main(argv + ["--wheel", str(tmp_path)]) == 0
        build = [c for c in commands if "--build" in c]
        assert len(build) == 1 and build[0][build[0].index("-j") + 1] == jobs, commands
    for bad in ("0", "-2", "many"):
        with pytest.raises(SystemExit) as e:
            script.main(["-j", bad, "--wheel", str(tmp_path)])
        assert e.value.code == 2 and "not a number of jobs from 1" in capsys.readouterr().err


@pytest.mark.parametrize("lacking, said", [
    ("pip", "has no pip (needed to build the wheel"),
    ("setuptools", "has no setuptools (needed to build the wheel"),
    ("managed", "-m venv --system-site-packages ~/velto-env"),
])
def test_the_install_script_refuses_an_unfit_python_before_building(monkeypatch, tmp_path, lacking, said):
    """A Python that lacks a build tool, or the system's own Python that pip
    does not install into, is refused with what to do, before the library's
    build starts (it takes minutes)."""
    script = load_install_script()
    commands = []
    monkeypatch.setattr(script.subprocess, "run", lambda command, **_: commands.append(command))
    monkeypatch.setattr(script, "BUILD", tmp_path)
    monkeypatch.delenv("PIP_BREAK_SYSTEM_PACKAGES", raising=False)
    if lacking == "managed":
        (tmp_path / "EXTERNALLY-MANAGED").write_text("[externally-managed]\n")
        monkeypatch.setattr(script.sysconfig, "get_path", lambda name, *a, **k: str(tmp_path))
        monkeypatch.setattr(script.sys, "prefix", script.sys.base_prefix)
    else:
        real = script.importlib.util.find_spec
        monkeypatch.setattr(script.importlib.util, "find_spec", lambda name, *a: None if name == lacking else real(name, *a))
    with pytest.raises(SystemExit) as e:
        script.main([])
    assert said in str(e.value) and commands == [], (e.value, commands)
    if lacking == "managed":
        # Writing a wheel installs nothing: the system's Python serves.
        monkeypatch.setattr(script, "write_wheel", lambda library, out, platform: out / "veltosdk.whl")
        assert script.main(["--wheel", str(tmp_path)]) == 0 and any("--build" in c for c in commands)


def test_the_system_python_is_told_to_make_a_venv(tmp_path):
    """The README's command run by a distribution's own python3 outside a
    venv: refused at once with the venv commands, and pip is never asked."""
    system = "/usr/bin/python3"
    probe = "import sys, sysconfig, pathlib; print(int(sys.prefix == sys.base_prefix and " \
            "(pathlib.Path(sysconfig.get_path('stdlib')) / 'EXTERNALLY-MANAGED').is_file()))"
    if not os.path.exists(system) or subprocess.run([system, "-c", probe], capture_output=True,
                                                    text=True).stdout.strip() != "1":
        pytest.skip("no externally managed system Python here")
    library = tmp_path / "libVeltoSDK.so.2"
    library.write_bytes(b"not built")
    env = {k: v for k, v in os.environ.items()
           if k not in ("VIRTUAL_ENV", "PYTHONPATH", "PIP_BREAK_SYSTEM_PACKAGES")}
    result = subprocess.run([system, str(INSTALL), "--library", str(library)], capture_output=True, text=True,
                            env=env, cwd=tmp_path, timeout=60)
    assert result.returncode == 1, result
    assert "-m venv --system-site-packages ~/velto-env && . ~/velto-env/bin/activate" in result.stderr
    assert "Traceback" not in result.stderr and "externally-managed-environment" not in result.stderr, result.stderr
