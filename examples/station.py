"""A station that owns one instrument by its serial number: a reading for
each line on its standard input, printed as "reading <port> <first
spectral value>", from that instrument alone, wherever it is.  While it
waits for its instrument it says so on its standard error, each line once
while it waits: "station: not found ...", "station: refused <port> ...",
"station: failed <port> after the connect ...", "station: reconnecting
..." and, after each connect, "station: calibrating <port> ...", as the
zero and white calibrations run.

    python3 station.py SERIAL PORT [BROADCAST] [COM...]

PORT is where the instrument was last seen ("IP192.168.1.20", "COM20"),
BROADCAST the network's broadcast address for the discovery
("192.168.1.255"; without it no discovery, the serial ports alone), the
COM names the serial ports to search where the network does not find it.
On a serial line each reading is followed by a read of the serial number
(read_info()): a reading is printed only once that read confirmed it, so
one that another instrument answered (one put on the line meanwhile) or
whose read failed is not; the station says which serial number answered
and looks for its own.  Wrong arguments: the usage, and the exit code 2.
"""
import sys
import time

import veltosdk

said = set()  # the lines said since the station last found its instrument (a reading, and its connect, clear them)


def say(line):
    """Says a line of the state the station waits in, once while it waits:
    a line said since it last found its instrument is not said again, so a
    wait whose cause comes and goes (a bridge restarted while its far side
    is gone: its path not there, then there and silent, and again) says
    each cause once."""
    if line not in said:
        said.add(line)
        print("station:", line, file=sys.stderr, flush=True)


def cause(e):
    """What an error says of its cause (its whole message where it names
    none)."""
    return e.detail or str(e)


def find(serial, broadcast, serial_ports):
    """The port of the instrument of that serial number: the network's
    answers to a discovery (where a broadcast address was given), then a
    search of each serial port; None where none has it (every failure is
    "not found yet"), the serial numbers that did answer said."""
    why = []
    if broadcast is not None:
        try:
            answers = []
            for found in veltosdk.discover(broadcast):
                if found.serial_number == serial:
                    return found.port
                answers.append(f"{found.serial_number} at {found.port}")
            why.append(f"not among the discovery's answers ({', '.join(answers) or 'none came'})")
        except veltosdk.VeltoError as e:  # no network, or no route to the broadcast address
            why.append(cause(e))
    for port in serial_ports:
        try:
            found = veltosdk.search(port)
            if found.serial_number == serial:
                return port
            why.append(f"{port} holds serial number {found.serial_number}")
        except veltosdk.VeltoError as e:  # nothing there, the line held by another program, no such port
            why.append(f"{port}: {cause(e)}")
    say(f"not found (serial number {serial}): {'; '.join(why)}; looking again")
    return None


def connect_own(serial, port, broadcast, serial_ports):
    """The instrument of that serial number, connected and calibrated, and
    its port: without a port, or where the connect fails or reaches another
    instrument, it finds the instrument again."""
    while True:
        if port is None:
            port = find(serial, broadcast, serial_ports)
        if port is None:
            time.sleep(1.0)  # not found yet: look again in a second
            continue
        try:
            instrument = veltosdk.connect(port)
        except veltosdk.VeltoError as e:
            instrument = None  # the port did not open, or nothing answered there
            say(f"refused {port}: {cause(e)}")
        if instrument is not None:
            try:
                found = instrument.info.serial_number
                if found == serial:
                    said.clear()  # found: the wait ends
                    say(f"calibrating {port}: zero, then white (the white reference at the port)")
                    instrument.calibrate()
                    return instrument, port
                say(f"refused {port}: another instrument there (serial number {found})")
            except veltosdk.VeltoError as e:  # the link failed meanwhile, or a calibration: what failed, and why
                say(f"failed {port} after the connect: {e}")
            instrument.close()  # another instrument at that port, a lost link or a failed calibration
        port = None  # find it again


def answered(instrument, port):
    """The serial number of the instrument that answered a reading on a
    serial line, read after it; None over TCP, where the library asks who
    answers at each reopening of the connection."""
    return instrument.read_info().serial_number if port.startswith("COM") else None


USAGE = """usage: station.py SERIAL PORT [BROADCAST] [COM...]
  SERIAL     the instrument's serial number (41000101)
  PORT       where it was last seen (IP192.168.1.20, COM20)
  BROADCAST  the network's broadcast address for a discovery (192.168.1.255);
             without it, the serial ports alone
  COM...     the serial ports to search (COM20)
A broadcast address, a serial port or both: where to look again."""


def is_address(text):
    """Whether text is an IPv4 address of four numbers of 0 to 255."""
    parts = text.split(".")
    return len(parts) == 4 and all(p.isascii() and p.isdigit() and int(p) < 256 for p in parts)


def arguments(args):
    """The serial number, port, broadcast address (None: no discovery) and
    serial ports the arguments give; None for wrong arguments."""
    # (A broadcast address or a serial port: where to look again.)
    if len(args) < 3 or not (args[0].isascii() and args[0].isdigit()) or int(args[0]) <= 0:
        return None
    if not args[1].startswith(("IP", "COM")):
        return None
    broadcast = args[2] if len(args) > 2 and not args[2].startswith("COM") else None
    serial_ports = args[3:] if broadcast is not None else args[2:]
    if (broadcast is not None and not is_address(broadcast)) or not all(p.startswith("COM") for p in serial_ports):
        return None
    return int(args[0]), args[1], broadcast, serial_ports


def main(serial, port, broadcast, serial_ports):
    instrument, port = connect_own(serial, port, broadcast, serial_ports)
    try:
        for _ in sys.stdin:  # a sample to read
            measurement = None  # set once the reading is confirmed as this station's
            while measurement is None:
                try:
                    reading = instrument.measure()
                    by = answered(instrument, port)  # raises where it fails
                    if by is None or by == serial:
                        measurement = reading
                        continue
                    # The reading is not this station's.
                    lost = f"another instrument answered the reading on {port} (serial number {by})"
                except veltosdk.VeltoError as e:  # every code a reading can fail with: 10, 100, 210 and the others
                    lost = f"the reading failed with {e.code}: {cause(e)}"
                say(f"reconnecting: {lost}")
                instrument.close()  # sends nothing after a lost link
                # The discovery first: where is it now?
                instrument, port = connect_own(serial, None, broadcast, serial_ports)
            said.clear()
            print("reading", port, f"{measurement.spectrum()[0]:.1f}", flush=True)
    finally:
        instrument.close()


if __name__ == "__main__":
    given = arguments(sys.argv[1:])
    if given is None:
        print(USAGE, file=sys.stderr)
        sys.exit(2)
    main(*given)
