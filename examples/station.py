"""A station that owns one instrument by its serial number: a reading for
each line on its standard input, printed as "reading <port> <first
spectral value>", from that instrument alone, wherever it is.  While it
waits for its instrument it says so once on its standard error, a line a
state: "station: not found ...", "station: refused <port> ...",
"station: failed <port> after the connect ...", "station: reconnecting
..." and, after each connect, "station: calibrating <port> ...", as the
zero and white calibrations run.

    python3 station.py SERIAL PORT BROADCAST [COM...]

PORT is where the instrument was last seen ("IP192.168.1.20"), BROADCAST
the network's broadcast address for the discovery ("192.168.1.255"), the
COM names the serial ports to search where the network does not find it.
"""
import sys
import time

import veltosdk

said = [None]  # the last state said; a reading clears it


def say(line):
    """Says the state the station waits in, once: the same line is not said
    again."""
    if line != said[0]:
        said[0] = line
        print("station:", line, file=sys.stderr, flush=True)


def cause(e):
    """What an error says of its cause (its whole message where it names
    none)."""
    return e.detail or str(e)


def find(serial, broadcast, serial_ports):
    """The port of the instrument of that serial number: the network's
    answers to a discovery, then a search of each serial port; None where
    none has it (every failure is "not found yet"), the serial numbers that
    did answer said."""
    try:
        answers = []
        for found in veltosdk.discover(broadcast):
            if found.serial_number == serial:
                return found.port
            answers.append(f"{found.serial_number} at {found.port}")
        why = f"not among the discovery's answers ({', '.join(answers) or 'none came'})"
    except veltosdk.VeltoError as e:  # no network, or no route to the broadcast address
        why = cause(e)
    for port in serial_ports:
        try:
            found = veltosdk.search(port)
            if found.serial_number == serial:
                return port
            why += f"; {port} holds serial number {found.serial_number}"
        except veltosdk.VeltoError as e:  # nothing there, the line held by another program, no such port
            why += f"; {port}: {cause(e)}"
    say(f"not found (serial number {serial}): {why}; looking again")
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
                    say(f"calibrating {port}: zero, then white (the white reference at the port)")
                    instrument.calibrate()
                    return instrument, port
                say(f"refused {port}: another instrument there (serial number {found})")
            except veltosdk.VeltoError as e:  # the link failed meanwhile, or a calibration: what failed, and why
                say(f"failed {port} after the connect: {e}")
            instrument.close()  # another instrument at that port, a lost link or a failed calibration
        port = None  # find it again


def main(serial, port, broadcast, serial_ports):
    instrument, port = connect_own(serial, port, broadcast, serial_ports)
    try:
        for _ in sys.stdin:  # a sample to read
            while True:
                try:
                    measurement = instrument.measure()
                    break
                except veltosdk.VeltoError as e:  # every code a reading can fail with: 10, 100, 210 and the others
                    say(f"reconnecting: the reading failed with {e.code}: {cause(e)}")
                    instrument.close()  # sends nothing after a lost link
                    # The discovery first: where is it now?
                    instrument, port = connect_own(serial, None, broadcast, serial_ports)
            said[0] = None
            print("reading", port, f"{measurement.spectrum()[0]:.1f}", flush=True)
    finally:
        instrument.close()


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:])
