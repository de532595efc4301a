"""What can be connected: the simulated models and the serial ports present."""
import ctypes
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


class Found(NamedTuple):
    """An instrument found without connecting it (``search()``,
    ``discover()``).  A station compares ``serial_number`` with the one it
    owns (and, once connected, with ``info.serial_number``)."""

    port: str
    """The port name ``connect()`` takes for it ("COM3", "IP192.168.1.20")."""
    serial_number: int
    """Its serial number."""
    product: str
    """Its product ("Halvo"; for ``discover()`` the name it answers with)."""


def search(port: str) -> Found:
    """Identifies the instrument on a port without connecting it
    (VeltoSDK_SearchInstrument).

    Where the port is connected already, the identification runs on that
    connection, which stays (a connection whose link reached another
    instrument still answers its own instrument's identification: close it
    before searching its port).

    Parameters
    ----------
    port : str
        "COM<n>" or "IP<address>", as ``connect()`` takes it.

    Returns
    -------
    Found
        The port, the instrument's serial number and product.

    Raises
    ------
    VeltoConnectionError
        The port does not open (a search of a host gone from the network
        waits for the three connect attempts first); its detail says why as
        a connect's would: no such port, a line another program holds, no
        TCP connection.
    NoDeviceError
        No instrument answers on the port.
    ValueError
        A port name longer than 31 characters or not ASCII.

    Examples
    --------
    >>> import veltosdk
    >>> veltosdk.search("Halvo_2")  # a product's name is answered from the name alone
    Found(port='Halvo_2', serial_number=99999999, product='Halvo')
    """
    from . import capi
    from ._calls import _ascii, _text
    from .errors import error
    from .instrument import connect_failure

    info = capi.VeltoSearchInfo()
    ret = capi.VeltoSDK_SearchInstrument(capi.VeltoPortInfo(_ascii(port, "port name", 31)), info)
    if ret > 1:
        refusal = ctypes.c_int32(capi.VELTO_CONNECT_REFUSAL_NONE)
        if ret == capi.VELTO_RET_CONNECTION_ERROR:
            capi.VeltoSDK_GetConnectRefusal(refusal)
        raise error(ret, "VeltoSDK_SearchInstrument", connect_failure(ret, port, False, refusal.value, search=True))
    return Found(port, info.serial_number, _text(info.product_name))


def discovery_failure() -> str:
    """What a failed discovery means (VeltoSDK_SearchWLANDevice returned
    100), as velto.hpp says it: its request did not go out to the broadcast
    address, with the system's reason where the package finds one, or its
    socket did not open; never a connection's advice, as a discovery has
    none."""
    from . import capi
    from .instrument import _route_reason

    at = capi.VeltoIpAddress()
    capi.VeltoSDK_GetWLANBroadcast(at)
    address = ".".join(str(at.octet[k]) for k in range(4))
    return (f"the discovery's request to {address} could not be sent{_route_reason(address)}: no network reaches "
            "that broadcast address (this computer has no address on that network, its cable is out, or no route "
            "leads there), or the discovery's socket did not open (the library's log says which): check the "
            "network connection and the broadcast address, then discover again")


def discover(broadcast: Optional[str] = None) -> List[Found]:
    """Finds the instruments on the network that answer a UDP broadcast
    (VeltoSDK_SearchWLANDevice, then VeltoSDK_GetWLANDevice for each reply).

    Blocks for at least 3 s: it collects replies until none came for 3 s.

    Parameters
    ----------
    broadcast : str, optional
        The address the request goes to ("192.168.1.255"), kept for the
        process from then on (VeltoSDK_SetWLANBroadcast); without it, the
        process's address (255.255.255.255 at the start).

    Returns
    -------
    list of Found
        Each instrument that answered: its port "IP<a.b.c.d>", serial
        number and name.

    Raises
    ------
    VeltoConnectionError
        The socket does not open, or the request cannot be sent (no network
        reaches the broadcast address: its detail says so).
    ValueError
        ``broadcast`` is not four numbers 0 to 255.
    """
    from . import capi
    from ._calls import _text
    from .errors import check, error

    if broadcast is not None:
        parts = broadcast.split(".") if isinstance(broadcast, str) else []
        if len(parts) != 4 or not all(p.isdigit() and p.isascii() and len(p) <= 3 and int(p) <= 255 for p in parts):
            raise ValueError(f"broadcast {broadcast!r}: not an IPv4 address")
        check(capi.VeltoSDK_SetWLANBroadcast(capi.VeltoIpAddress((ctypes.c_int32 * 4)(*map(int, parts)))),
              "VeltoSDK_SetWLANBroadcast")
    count = ctypes.c_int32(0)
    ret = capi.VeltoSDK_SearchWLANDevice(count)
    if ret == capi.VELTO_RET_CONNECTION_ERROR:
        raise error(ret, "VeltoSDK_SearchWLANDevice", discovery_failure())
    check(ret, "VeltoSDK_SearchWLANDevice")
    found = []
    for i in range(count.value):
        reply = capi.VeltoWlanDeviceInfo()
        # (A reply not of the form "a.b.c.d,name,serial" is left out.)
        if capi.VeltoSDK_GetWLANDevice(i, reply) != 0:
            continue
        port = "IP" + ".".join(str(reply.IpAddress[k]) for k in range(4))
        found.append(Found(port, reply.SerialNo, _text(bytes(reply.InstrumentName).split(b"\0")[0])))
    return found
