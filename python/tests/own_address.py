"""Loopback addresses of this process's own, for tests whose listeners take
the instruments' port (which a port name "IP<address>" always reaches).

Every address 127.<own>.<net>.<host> belongs to this process while it runs:
another run of the tests beside this one never listens there, so a listener
there is never refused for a port another process holds, and nothing
listens at one this process does not listen at itself.  <own> is picked on
the first call, the way the C++ tests pick theirs (tests/support/OwnAddress.h):
from an octet drawn from the process id and a random seed, the first whose
claim the system grants, a listener at 127.<own>.255.254 and the
instruments' port held until the process ends; a claim refused (another
process holds that octet) moves on to the next.  Octets 0 and 119 are never
picked: tests of other checkouts listen at fixed addresses there.
"""
import atexit
import os
import random
import socket

INSTRUMENT_PORT = 48537
_claim = None  # the listener that holds this process's octet
_octet = None


def _claim_octet(octet):
    sock = socket.socket()
    try:
        # No address reuse: a listener of another process refuses the bind.
        sock.bind((f"127.{octet}.255.254", INSTRUMENT_PORT))
        sock.listen(1)
    except OSError:
        sock.close()
        return None
    # Closed as the process ends, not left to the interpreter's last
    # collection (which warns of an unclosed socket).
    atexit.register(sock.close)
    return sock


def own_octet():
    """The second octet of this process's own loopback addresses."""
    global _claim, _octet
    if _octet is None:
        start = random.Random((os.getpid() << 32) ^ random.SystemRandom().getrandbits(32)).randrange(256)
        candidates = [o for o in ((start + k) % 256 for k in range(256)) if o not in (0, 119, 255)]
        for octet in candidates:
            _claim = _claim_octet(octet)
            if _claim is not None:
                _octet = octet
                break
        else:
            # Nothing granted: the drawn octet, unclaimed; the listeners then
            # say themselves why they cannot be set up.
            _octet = candidates[0]
    return _octet


def own_address(net, host):
    """"127.<own>.<net>.<host>": one of this process's own loopback addresses."""
    return f"127.{own_octet()}.{net}.{host}"
