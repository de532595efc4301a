"""A station that owns one instrument by its serial number: a reading for
each line on its standard input, printed as "reading <port> <first
spectral value>", from that instrument alone, wherever it is.

    python3 station.py SERIAL PORT BROADCAST [COM...]

PORT is where the instrument was last seen ("IP192.168.1.20"), BROADCAST
the network's broadcast address for the discovery ("192.168.1.255"), the
COM names the serial ports to search where the network does not find it.
"""
import sys
import time

import veltosdk


def find(serial, broadcast, serial_ports):
    """The port of the instrument of that serial number: the network's
    answers to a discovery, then a search of each serial port; None where
    none has it."""
    for found in veltosdk.discover(broadcast):
        if found.serial_number == serial:
            return found.port
    for port in serial_ports:
        try:
            if veltosdk.search(port).serial_number == serial:
                return port
        except veltosdk.VeltoError:
            pass  # nothing there, or the port does not open
    return None


def connect_own(serial, port, broadcast, serial_ports):
    """The instrument of that serial number, connected and calibrated, and
    its port: a connect that reaches another instrument, or none, finds it
    again and connects there."""
    while True:
        if port is not None:
            try:
                instrument = veltosdk.connect(port)
            except veltosdk.VeltoError:
                instrument = None  # the port did not open, or nothing answered there
            if instrument is not None:
                try:
                    if instrument.info.serial_number == serial:
                        instrument.calibrate()
                        return instrument, port
                except veltosdk.VeltoError:
                    pass  # the link failed meanwhile
                instrument.close()  # another instrument at that port, or a lost link
        port = find(serial, broadcast, serial_ports)
        if port is None:
            time.sleep(1.0)  # not on the network yet: look again


def main(serial, port, broadcast, serial_ports):
    instrument, port = connect_own(serial, port, broadcast, serial_ports)
    try:
        for _ in sys.stdin:  # a sample to read
            while True:
                try:
                    measurement = instrument.measure()
                    break
                except veltosdk.VeltoError:  # every code a reading can fail with: 10, 100, 210 and the others
                    instrument.close()       # sends nothing after a lost link
                    instrument, port = connect_own(serial, port, broadcast, serial_ports)
            print("reading", port, f"{measurement.spectrum()[0]:.1f}", flush=True)
    finally:
        instrument.close()


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:])
