"""What can be connected: the simulated models and the serial ports present."""
import os
import pathlib
import sys
from typing import List, Mapping, NamedTuple, Optional

from . import tables


def simulated_models() -> List[str]:
    """The port names of every simulated model, in the header's order.

    "<product>_<version>" for each protocol version with a class of its own,
    the product alone where one class serves every version ("Brask").  Each
    is a port of ``connect(port, offline=True)``.

    Returns
    -------
    list of str

    Examples
    --------
    >>> import veltosdk
    >>> models = veltosdk.simulated_models()
    >>> models[:3], "Brask" in models, "Brask_1" in models
    (['Halvo_1', 'Halvo_2', 'Halvo_3'], True, False)
    """
    return list(tables.SIMULATED_MODELS)


class SerialPort(NamedTuple):
    """A serial port of this machine (``list_ports()``)."""

    device: str
    """The device: "/dev/ttyUSB0" (Windows: "COM3")."""
    port: Optional[str]
    """The name ``connect()`` takes for it ("COM1"), None when no COM name
    reaches the device: the library opens COM<n> as /dev/ttyS<n-1>, or as
    the device the environment variable VeltoSDK_COM<n> names."""


def _com_name(device: str, environ: Mapping[str, str]) -> Optional[str]:
    for variable, mapped in environ.items():
        if mapped == device and variable.startswith("VeltoSDK_COM") and variable[12:].isdigit():
            return variable[9:]
    name = os.path.basename(device)
    if name.startswith("ttyS") and name[4:].isdigit():
        com = f"COM{int(name[4:]) + 1}"
        if not environ.get(f"VeltoSDK_{com}"):
            return com
    return None


def _posix_ports(tty: pathlib.Path, dev: pathlib.Path, environ: Mapping[str, str]) -> List[SerialPort]:
    """Every tty of ``tty`` (sysfs) with a device behind it and a node in
    ``dev``; of the 8250 ports (ttyS) only those whose UART type the kernel
    found (type 0 is no hardware)."""
    ports = []
    try:
        entries = sorted(tty.iterdir())
    except OSError:
        return []
    for entry in entries:
        name = entry.name
        if not (entry / "device").exists():
            continue
        if name.startswith("ttyS"):
            try:
                if int((entry / "type").read_text().split()[0]) == 0:
                    continue
            except (OSError, ValueError, IndexError):
                continue
        node = dev / name
        if node.exists():
            ports.append(SerialPort(str(node), _com_name(str(node), environ)))
    return ports


def _windows_ports() -> List[SerialPort]:
    """The COM names the system knows a device for."""
    import ctypes

    query = ctypes.windll.kernel32.QueryDosDeviceW  # type: ignore[attr-defined]
    target = ctypes.create_unicode_buffer(512)
    return [SerialPort(f"COM{n}", f"COM{n}") for n in range(1, 257) if query(f"COM{n}", target, 512)]


def list_ports() -> List[SerialPort]:
    """The serial ports present on this machine, as the velto tool lists
    them.

    Returns
    -------
    list of SerialPort
        Each with its device and the port name ``connect()`` takes for it
        (None when no COM name reaches the device: set VeltoSDK_COM<n> to
        the device to give it one).

    Examples
    --------
    >>> import veltosdk
    >>> all(p.device.startswith(("/dev/", "COM")) for p in veltosdk.list_ports())
    True
    """
    if sys.platform.startswith("win"):
        return _windows_ports()
    return _posix_ports(pathlib.Path("/sys/class/tty"), pathlib.Path("/dev"), os.environ)
