"""close() of an idle instrument that has gone silent: the project's
scripted instrument (build/fake_instrument, a Halvo on a loopback address at
the instruments' port, with the production time-outs), connected, then
silenced with no call in flight.  close() sends remote mode off once and
returns with the closing commands' bound of 2 s that docs/connecting.md
states for giving an instrument up (about 2.1 s), not after the command's
own time-outs (22 s); so does the context manager's exit."""
import time

import pytest

import veltosdk
from own_address import own_address
from test_silent_instrument import FAKE, FakeInstrument

# The closing commands' bound (2 s) and what a loaded machine may add; far
# below the remote-mode command's 10-s time-out.
CLOSING = 2.0
CLOSING_AT_MOST = 3.5


def _silenced(fake):
    """Silences the instrument; how many requests it had received then (its
    "silenced" comes after the request lines of all of them)."""
    fake.silent()
    with fake.arrived:
        assert fake.arrived.wait_for(lambda: "silenced" in fake.said, 5.0), "the instrument never took 'silent'"
        return len(fake.requests)


@pytest.mark.parametrize("how", ["close", "with"])
def test_closing_an_idle_silent_instrument_takes_the_closing_bound(how):
    if not FAKE.is_file():
        pytest.skip("tools/test.sh builds build/fake_instrument")
    fake = FakeInstrument(own_address(5, 70 if how == "close" else 71))
    instrument = None
    try:
        instrument = veltosdk.connect(fake.port)
        before = _silenced(fake)  # (the connect's commands all recorded)
        start = time.monotonic()
        if how == "close":
            instrument.close()
        else:
            instrument.__exit__(None, None, None)
        took = time.monotonic() - start
        assert CLOSING - 0.1 <= took < CLOSING_AT_MOST, f"{took:.2f} s"
        assert instrument.closed
        assert fake.wait_for("COMS", 1, after=before), f"remote mode off was not sent: {fake.requests[before:]}"
        assert [r[:2] for r in fake.requests[before:]] == [["COMS", "1"]], fake.requests[before:]
    finally:
        if instrument is not None:
            instrument.close()
        fake.close()
