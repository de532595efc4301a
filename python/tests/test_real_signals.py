"""Real signals at seeded random moments of a run of measure() calls (also
inside hold() blocks), as a program's SIGALRM handler meets them: the
handler sets the specular component through the Instrument, or raises
KeyboardInterrupt.  Every reading returned holds the data types that a
reading under the conditions it names holds, and every interrupt raised
comes out of the run: none is lost inside the package, none printed as
"Exception ignored" (the collector runs often meanwhile, so its callbacks
and the objects it ends run inside the calls too).  A watchdog ends a run
that hangs, with every thread's stack."""
import faulthandler
import gc
import random
import signal
import sys

import pytest

import veltosdk
from veltosdk import Specular

# Readings, the seed, and the bound of the whole run (seconds; it takes
# about one on a loaded machine).
READINGS = 1500
SEED = 208
WATCHDOG = 120


@pytest.mark.skipif(not hasattr(signal, "setitimer"), reason="no interval timer on this platform")
def test_a_handlers_setter_or_interrupt_keeps_every_reading_true_and_every_interrupt():
    rng = random.Random(SEED)
    with veltosdk.connect("Nerro_3", offline=True) as nerro:
        types = {}
        for specular in (Specular.SCE, Specular.SCI_SCE):
            nerro.specular = specular
            nerro.calibrate()
            types[specular] = nerro.measure().data_types
        assert types[Specular.SCE] != types[Specular.SCI_SCE]
        raised = caught = during = 0
        inside = False
        printed = []
        untrue = []

        def handler(signum, frame):
            nonlocal raised, during
            during += inside
            if rng.random() < 0.3:
                raised += 1
                raise KeyboardInterrupt
            nerro.specular = rng.choice((Specular.SCE, Specular.SCI_SCE))

        hook, thresholds = sys.unraisablehook, gc.get_threshold()
        previous = signal.signal(signal.SIGALRM, handler)
        sys.unraisablehook = lambda u: printed.append(f"{u.exc_type.__name__} in {u.object!r}")
        gc.set_threshold(20)
        faulthandler.dump_traceback_later(WATCHDOG, exit=True)
        try:
            for k in range(READINGS):
                try:
                    signal.setitimer(signal.ITIMER_REAL, rng.uniform(1e-6, 60e-6))
                    inside = True
                    if k % 3:
                        m = nerro.measure()
                    else:
                        with nerro.hold():
                            m = nerro.measure()
                    inside = False
                    signal.setitimer(signal.ITIMER_REAL, 0)
                    if m.data_types != types[m.conditions.specular]:
                        untrue.append(f"reading {k}: the data types {m.data_types} under {m.conditions.specular!r}")
                except KeyboardInterrupt:
                    inside = False
                    caught += 1
        finally:
            signal.setitimer(signal.ITIMER_REAL, 0)
            signal.signal(signal.SIGALRM, previous)
            sys.unraisablehook = hook
            gc.set_threshold(*thresholds)
            faulthandler.cancel_dump_traceback_later()
    assert not printed, printed[:5]
    assert not untrue, untrue[:5]
    assert caught == raised, f"{raised} interrupts raised, {caught} came out"
    # (The run met the calls: most signals came while a call ran.)
    assert during > READINGS // 4, f"{during} of {READINGS} signals came during a call"
