"""The examples of the package's docstrings, run on the simulator: each
module's examples pass, and the public calls each have their numpydoc
sections."""
import doctest
import importlib
import inspect
import os
import re
import subprocess
import sys

import numpy as np
import pytest

import veltosdk
from conftest import ROOT

MODULES = ["veltosdk", "veltosdk.codes", "veltosdk.difference", "veltosdk.enums", "veltosdk.errors",
           "veltosdk.instrument", "veltosdk.measurement", "veltosdk.ports", "veltosdk.settings",
           "veltosdk.finder", "veltosdk.targets"]


@pytest.mark.parametrize("name", MODULES)
def test_the_examples_of_each_module_run(name):
    module = importlib.import_module(name)
    finder = doctest.DocTestFinder(exclude_empty=True)
    tests = [t for t in finder.find(module, name) if t.examples]
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    # The examples print arrays in NumPy's default format: importing
    # colour-science (another test does) switches the process to its legacy
    # one, so the defaults are set around the run.
    with np.printoptions(legacy=False):
        for test in tests:
            runner.run(test)
    results = runner.summarize(verbose=False)
    assert results.failed == 0, f"{results.failed} of {results.attempted} examples of {name} failed (output above)"
    if name != "veltosdk":
        assert results.attempted > 0, f"{name} has no examples"


# The public calls a user meets first, with the numpydoc sections each has.
DOCUMENTED = {
    veltosdk.connect: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.Instrument.calibrate: ("Raises", "Examples"),
    veltosdk.Instrument.measure: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.Instrument.capabilities: ("Returns", "Examples"),
    veltosdk.Instrument.finder_image: ("Returns", "Raises", "Examples"),
    veltosdk.Measurement.spectrum: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.Measurement.color: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.Measurement.to_sd: ("Parameters", "Returns", "Raises"),
    veltosdk.color_difference: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.cielab_difference: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.check: ("Parameters", "Returns", "Raises", "Examples"),
    veltosdk.simulated_models: ("Returns", "Examples"),
    veltosdk.list_ports: ("Returns", "Examples"),
    veltosdk.InstrumentWarning: ("Attributes", "Examples"),
    veltosdk.Measurement: ("Attributes", "Examples"),
}


@pytest.mark.parametrize("call", list(DOCUMENTED), ids=lambda c: c.__qualname__)
def test_the_public_calls_have_their_numpydoc_sections(call):
    doc = inspect.getdoc(call)
    for section in DOCUMENTED[call]:
        assert f"\n{section}\n{'-' * len(section)}\n" in doc, f"{call.__qualname__}: no {section} section"


def _sections(doc):
    """The numpydoc section titles of a docstring: a word underlined by as
    many dashes."""
    lines = (doc or "").splitlines()
    return {title for title, rule in zip(lines, lines[1:]) if title.isalpha() and rule == "-" * len(title)}


INSTRUMENT_MEMBERS = sorted(name for name, member in vars(veltosdk.Instrument).items()
                            if not name.startswith("_") and (inspect.isfunction(member) or isinstance(member, property)))
# The properties that raise nothing, also once the Instrument is closed (how
# a program asks before it calls): no Raises section.
NEVER_RAISES = {"closed"}


@pytest.mark.parametrize("name", INSTRUMENT_MEMBERS)
def test_every_public_method_of_an_instrument_has_its_numpydoc_sections(name):
    """Parameters where it takes arguments, Returns where it returns a
    value, Raises for all (properties too): each calls the library, and a
    closed Instrument raises."""
    member = vars(veltosdk.Instrument)[name]
    wanted = set() if name in NEVER_RAISES else {"Raises"}
    if not isinstance(member, property):
        signature = inspect.signature(member)
        if len(signature.parameters) > 1:
            wanted.add("Parameters")
        if signature.return_annotation not in (None, "None", inspect.Signature.empty):
            wanted.add("Returns")
    missing = wanted - _sections(inspect.getdoc(member))
    assert not missing, f"Instrument.{name}: no {', '.join(sorted(missing))} section"


def test_the_properties_that_raise_nothing_raise_nothing_once_closed():
    instrument = veltosdk.connect("Halvo_1", offline=True)
    instrument.close()
    for name in NEVER_RAISES:
        getattr(instrument, name)
    with pytest.raises(veltosdk.VeltoConnectionError):
        instrument.warning


def test_the_sections_are_found_where_numpydoc_puts_them():
    assert len(INSTRUMENT_MEMBERS) >= 20 and {"save_target", "warning", "area"} <= set(INSTRUMENT_MEMBERS)
    assert _sections(inspect.getdoc(veltosdk.Instrument.measure)) >= {"Parameters", "Returns", "Raises", "Warns"}
    assert _sections(inspect.getdoc(veltosdk.Instrument.area)) >= {"Raises"}
    assert _sections("Returns\n-------\nint\nRaises\n---\n") == {"Returns"}


def test_the_python_manual_s_examples_run(tmp_path):
    """Every python block of the Python manual (docs/python.md, "From
    Python") runs as it stands (the first one's output is compared with the
    C example's in test_wheel)."""
    section = (ROOT / "docs" / "python.md").read_text().split("# From Python\n", 1)[1].split("\n# ", 1)[0]
    blocks = re.findall(r"```python\n(.*?)```", section, re.S)
    assert len(blocks) >= 2
    env = dict(os.environ, PYTHONPATH=str(ROOT / "python"))
    for block in blocks:
        result = subprocess.run([sys.executable, "-c", block], capture_output=True, text=True, env=env, cwd=tmp_path)
        assert result.returncode == 0, block + result.stderr
