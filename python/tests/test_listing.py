"""What can be connected: the simulated models (the same list as the velto
tool's, each one connecting as its product) and the serial ports of a
machine."""
import subprocess

import pytest

import veltosdk
from conftest import ROOT
from veltosdk import ports

VELTO = ROOT / "build" / "velto"


def test_the_simulated_models_are_the_velto_tool_s_and_each_connects():
    assert VELTO.exists(), "tools/test.sh builds build/velto"
    listed = subprocess.run([str(VELTO), "list"], capture_output=True, text=True, check=True).stdout
    section = listed.split("simulated models:\n", 1)[1].split("serial ports", 1)[0]
    models = veltosdk.simulated_models()
    assert models == [line.strip() for line in section.splitlines() if line.strip()]
    assert len(models) == len(set(models)) and "Brask" in models and "Halvo_4" in models
    for model in models:
        with veltosdk.connect(model, offline=True) as instrument:
            product = model.split("_")[0]
            assert instrument.info.product == ("Rilko" if product == "Sultor" else product), model


def tty(root, name, device=True, uart=None):
    entry = root / "sys" / name
    entry.mkdir(parents=True)
    if device:
        (entry / "device").mkdir()
    if uart is not None:
        (entry / "type").write_text(f"{uart}\n")


@pytest.fixture
def machine(tmp_path):
    """A machine's /sys/class/tty and /dev: two 8250 ports, one with its UART
    found; a USB adapter; a virtual console; a tty whose node is gone."""
    tty(tmp_path, "ttyS0", uart=4)
    tty(tmp_path, "ttyS1", uart=0)
    tty(tmp_path, "ttyS2", uart=4)
    tty(tmp_path, "ttyUSB0")
    tty(tmp_path, "tty1", device=False)
    tty(tmp_path, "ttyACM0")
    (tmp_path / "dev").mkdir()
    for node in ("ttyS0", "ttyS1", "ttyS2", "ttyUSB0", "tty1"):
        (tmp_path / "dev" / node).touch()
    return tmp_path


@pytest.mark.parametrize("environ, expected", [
    ({}, [("ttyS0", "COM1"), ("ttyS2", "COM3"), ("ttyUSB0", None)]),
    # An environment variable names the device of a COM port: that port
    # reaches the adapter, and no longer ttyS2.
    ({"VeltoSDK_COM3": "{dev}/ttyUSB0"}, [("ttyS0", "COM1"), ("ttyS2", None), ("ttyUSB0", "COM3")]),
    ({"VeltoSDK_COMX": "{dev}/ttyUSB0", "VeltoSDK_COM7": ""}, [("ttyS0", "COM1"), ("ttyS2", "COM3"), ("ttyUSB0", None)]),
])
def test_the_serial_ports_present_with_the_names_connect_takes(machine, environ, expected):
    dev = machine / "dev"
    environ = {k: v.format(dev=dev) for k, v in environ.items()}
    found = ports._posix_ports(machine / "sys", dev, environ)
    assert found == [ports.SerialPort(str(dev / name), port) for name, port in expected]
    assert ports._posix_ports(machine / "nothing", dev, environ) == []


def test_this_machine_s_ports_are_devices():
    for port in veltosdk.list_ports():
        assert port.device.startswith("/dev/tty") and (port.port is None or port.port.startswith("COM"))
