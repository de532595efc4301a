"""The library's log from Python, as docs/python.md says: the environment set
before the import switches it on, set after it changes nothing."""
import os
import subprocess
import sys

import pytest

from conftest import ROOT

SCRIPT = """
import os
{before}
import veltosdk
{after}
with veltosdk.connect("Halvo_1", offline=True) as instrument:
    instrument.calibrate()
"""


@pytest.mark.parametrize("when", ["before", "after"])
def test_the_log_is_switched_on_before_the_import(tmp_path, when):
    logs = tmp_path / "logs"
    logs.mkdir()
    setting = f"os.environ['VeltoSDK_LOG'] = {str(logs)!r}; os.environ['VeltoSDK_LOGLEVEL'] = 'DEBUG'"
    script = SCRIPT.format(before=setting if when == "before" else "", after=setting if when == "after" else "")
    env = {k: v for k, v in os.environ.items() if not k.startswith("VeltoSDK_")}
    env["PYTHONPATH"] = str(ROOT / "python")
    subprocess.run([sys.executable, "-c", script], check=True, env=env, cwd=tmp_path)
    files = list(logs.iterdir())
    if when == "after":
        assert files == []
    else:
        assert len(files) == 1 and files[0].name.startswith("VeltoSDK_")
        text = files[0].read_text()
        assert "[VeltoSDK_ConnectEx]" in text and "[VeltoSDK_PerformWhiteCalibration]" in text
