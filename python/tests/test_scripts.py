"""The scripts that take "-j N" (tools/script_options.sh): each reads "-j N" and
"-jN", refuses a count that is no positive number and an argument it does
not know, before it builds or runs anything."""
import subprocess
import sys

import pytest

from conftest import ROOT

SCRIPTS = ["tools/test.sh", "tools/record_wire_trace.sh", "tools/test_windows.sh"]


@pytest.mark.parametrize("script", SCRIPTS)
@pytest.mark.parametrize("arguments, says", [
    (["-j", "0"], "-j needs a number"),
    (["-jx"], "-j needs a number"),
    (["-j"], "-j needs a number"),
    (["-j", "2", "--nonsense"], "unknown argument: --nonsense"),
    (["-j3", "--nonsense"], "unknown argument: --nonsense"),
])
def test_a_refused_argument_stops_the_script_before_it_starts(script, arguments, says):
    run = subprocess.run([str(ROOT / script), *arguments], capture_output=True, text=True, timeout=60,
                         cwd=ROOT)
    assert run.returncode == 2, (run.stdout, run.stderr)
    assert f"{script}: {says}" in run.stderr
    assert "Usage: " + script + " [-j N]" in run.stderr


@pytest.mark.parametrize("script", SCRIPTS)
def test_the_help_names_the_option(script):
    run = subprocess.run([str(ROOT / script), "--help"], capture_output=True, text=True, timeout=60)
    assert run.returncode == 0
    assert "-j N" in run.stdout and "the number of cores" in run.stdout


@pytest.mark.parametrize("script", ["tools/test.sh", "tools/record_wire_trace.sh"])
def test_a_script_without_arguments_for_others_refuses_a_double_dash(script):
    # (tools/test_windows.sh hands what follows "--" to ctest.)
    run = subprocess.run([str(ROOT / script), "-j", "2", "--", "-R", "x"], capture_output=True, text=True,
                         timeout=60, cwd=ROOT)
    assert run.returncode == 2 and f"{script}: unknown argument: --" in run.stderr, (run.stdout, run.stderr)


# docs/build-and-test.md: every script under tools/ answers --help with its
# usage, but the helper the -j scripts source, which is no script to run.
SOURCED_HELPER = "tools/script_options.sh"


def tools_scripts():
    return sorted(str(p.relative_to(ROOT)) for p in (ROOT / "tools").iterdir() if p.suffix in (".sh", ".py"))


def test_the_page_names_the_sourced_helper_apart():
    page = " ".join((ROOT / "docs" / "build-and-test.md").read_text().split())
    assert "Every script under `tools/` answers `--help` but `" + SOURCED_HELPER + "`" in page
    for script in SCRIPTS:
        assert '. "$(dirname "$0")/script_options.sh"' in (ROOT / script).read_text(), f"{script} does not source it"
    assert SOURCED_HELPER in tools_scripts()


@pytest.mark.parametrize("script", [s for s in tools_scripts() if s != SOURCED_HELPER])
def test_every_other_script_under_tools_answers_help(script):
    path = ROOT / script
    command = [sys.executable, str(path)] if path.suffix == ".py" else [str(path)]
    run = subprocess.run([*command, "--help"], capture_output=True, text=True, timeout=60, cwd=ROOT)
    assert run.returncode == 0, (run.stdout, run.stderr)
    assert "usage" in (run.stdout + run.stderr).lower()
