"""Orders of connects, holds, closes and measurements from several threads
that must never deadlock or lose a connection: two threads connecting one
simulated product by name, connects refused at the eight-number limit
while another thread holds or replaces, a close run by the collector inside
the Instrument's own measure(), the interpreter's exit with a daemon thread
measuring, and a seeded storm of every kind of call.  Each scenario runs in
a Python process of its own with a bound: a deadlock there fails the test
(it cannot be joined here), and the output says where it stood."""
import os
import pathlib
import signal
import subprocess
import sys
import textwrap

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
# A bound no scenario comes near on a loaded machine unless it deadlocks.
BOUND = 60


def run_scenario(body: str, *args: str) -> subprocess.CompletedProcess:
    """Runs the script (veltosdk imported, capi and threading too) in a
    process of its own; fails the test when it does not end within the
    bound, with what it printed so far."""
    script = "import sys, threading, time, ctypes, random, gc\nimport veltosdk\nfrom veltosdk import capi\n" + \
        textwrap.dedent(body)
    env = dict(os.environ)
    env["PYTHONPATH"] = str(ROOT / "python")
    try:
        return subprocess.run([sys.executable, "-c", script, *args], capture_output=True, text=True, env=env,
                              timeout=BOUND, check=False)
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or "")
        pytest.fail(f"still running after {BOUND} s (deadlocked); it printed:\n{out[-2000:]}")


def test_two_threads_connecting_one_product_by_name_never_deadlock():
    # Thread A connects "Halvo_1" and at once "Halvo" (which replaces it),
    # thread B connects "Halvo" meanwhile.
    run = run_scenario("""
        import warnings
        warnings.simplefilter("ignore", veltosdk.SimulatedNameWarning)
        stop = False
        failures = []
        end = time.monotonic() + 4

        def a():
            global stop
            for i in range(2000):
                if time.monotonic() > end:
                    break
                try:
                    first = veltosdk.connect("Halvo_1", offline=True)
                    second = veltosdk.connect("Halvo", offline=True)
                    first.close()
                    second.close()
                except veltosdk.VeltoConnectionError as e:
                    if "was replaced by a connect of" not in str(e):
                        failures.append(str(e))
                print("round", i + 1, flush=True)
            stop = True

        def b():
            while not stop:
                try:
                    veltosdk.connect("Halvo", offline=True).close()
                except veltosdk.VeltoConnectionError as e:
                    if "was replaced by a connect of" not in str(e):
                        failures.append(str(e))

        threads = [threading.Thread(target=a), threading.Thread(target=b)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        print("failures", len(failures), failures[:3])
    """)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "failures 0 " in run.stdout, run.stdout[-2000:]


@pytest.mark.parametrize("other", ("holder", "replacing"))
def test_connects_refused_at_the_limit_never_wait_for_a_holder_or_a_replacing_connect(other):
    # Every number taken; thread R's connects are refused while thread H
    # holds one instrument and connects (refused as well), or replaces the
    # Halvo again and again by its product name (which keeps its number).
    run = run_scenario("""
        import warnings
        warnings.simplefilter("ignore", veltosdk.SimulatedNameWarning)
        other = sys.argv[1]
        seven = [veltosdk.connect("Nerro_1", offline=True) for _ in range(7)]
        halvo = [veltosdk.connect("Halvo_1", offline=True)]
        number = halvo[0].number
        stop = False
        wrong = []
        end = time.monotonic() + 3

        def refused(model):
            try:
                veltosdk.connect(model, offline=True).close()
                wrong.append("admitted " + model)
            except veltosdk.VeltoConnectionError as e:
                if "instrument numbers are in use" not in str(e):
                    wrong.append(str(e))

        def h():
            global stop
            rounds = 0
            while time.monotonic() < end and rounds < 1000:
                rounds += 1
                if other == "holder":
                    assert capi.VeltoSDK_LockInstrument(number, None) == 0
                    try:
                        refused("Pavor_1")
                    finally:
                        capi.VeltoSDK_UnlockInstrument(number)
                else:
                    new = veltosdk.connect("Halvo", offline=True)
                    if new.number != number:
                        wrong.append(f"the replacing connect took {new.number}, not {number}")
                    halvo[0] = new
                print("round", rounds, flush=True)
            stop = True

        def r():
            while not stop:
                refused("Halvo_2")

        threads = [threading.Thread(target=h), threading.Thread(target=r)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        print("wrong", len(wrong), wrong[:3])
    """, other)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "wrong 0 " in run.stdout, run.stdout[-2000:]


def test_a_close_by_the_collector_inside_the_instruments_own_measure_does_not_wait_for_itself():
    # A __del__ of an object in a reference cycle closes the Instrument; the
    # collector runs it inside that Instrument's measure(), in the same
    # thread.
    run = run_scenario("""
        instrument = veltosdk.connect("Halvo_1", offline=True)
        instrument.calibrate()
        number = instrument.number

        class Owner:
            def __init__(self):
                self.me = self  # a cycle: only the collector frees it

            def __del__(self):
                instrument.close()

        real = capi.VeltoSDK_PollingMeasurement
        ran = []

        def polling(no, status):
            if not ran:
                ran.append(True)
                Owner()
                gc.collect()  # the __del__ runs here, inside measure()
            return real(no, status)

        veltosdk.instrument._poll = polling
        try:
            instrument.measure()
            print("measured")
        except veltosdk.VeltoConnectionError as e:
            print("raised:", e)
        print("closed", instrument.closed, "free", capi.VeltoSDK_GetConnectionId(number, ctypes.c_int32()))
    """)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "raised:" in run.stdout and "is closed" in run.stdout, run.stdout
    assert "closed True free 100" in run.stdout, run.stdout


@pytest.mark.parametrize("run", range(5))
def test_the_interpreter_exits_with_a_daemon_thread_measuring(run):
    # The exit's close waits for the calls in flight as it began, not for
    # a moment when the thread is out of calls: a thread calling without
    # pause is never seen so (before, one exit in ten waited for good).
    run = run_scenario("""
        instrument = veltosdk.connect("Halvo_1", offline=True)
        instrument.calibrate()
        started = threading.Event()

        def measure():
            while True:
                try:
                    instrument.measure()
                except veltosdk.VeltoError:
                    pass
                started.set()

        threading.Thread(target=measure, daemon=True).start()
        started.wait()
        print("exiting", flush=True)
    """)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "exiting" in run.stdout


def storm_seed(run=0):
    """A storm's seed: VELTO_STORM_SEED where set (to repeat a run), else
    drawn; ``run`` apart for each run of a parametrized storm."""
    return int(os.environ.get("VELTO_STORM_SEED") or int.from_bytes(os.urandom(4), "little")) + run


def test_storm_of_connects_holds_measurements_and_closes_never_blocks_or_loses_a_connection():
    # Threads each doing a seeded random mix of connects (by model, by
    # product name: replacing, at the limit), holds, measurements, warning
    # reads and closes.  A connection found gone that its own thread did not
    # close must name the connect that replaced it (while the library still
    # keeps that replacement).
    seed = storm_seed()
    run = run_scenario("""
        import warnings
        warnings.simplefilter("ignore", veltosdk.SimulatedNameWarning)
        warnings.simplefilter("ignore", veltosdk.InstrumentWarning)
        seed = int(sys.argv[1])
        print("seed", seed, flush=True)
        MODELS = ("Halvo_1", "Halvo_2", "Nerro_1", "Pavor_1")
        PRODUCTS = ("Halvo", "Nerro")
        end = time.monotonic() + 4
        lost = []
        replacings = [0]
        steps = [0]

        def worker(k):
            rnd = random.Random(seed + k)
            mine = []  # (Instrument, replacings before it)
            while time.monotonic() < end:
                steps[0] += 1
                op = rnd.randrange(9)
                before = replacings[0]
                try:
                    if op < 3 or not mine:
                        by_product = op == 0
                        name = rnd.choice(PRODUCTS) if by_product else rnd.choice(MODELS)
                        try:
                            mine.append((veltosdk.connect(name, offline=True), before))
                        finally:
                            if by_product:
                                replacings[0] += 1
                        if len(mine) > 2:
                            mine.pop(0)[0].close()
                        continue
                    instrument, before = mine[rnd.randrange(len(mine))]
                    if op == 3:
                        instrument.calibrate()
                    elif op == 4:
                        instrument.measure()
                    elif op == 5:
                        instrument.warning
                    elif op == 6:
                        no = instrument.number
                        if capi.VeltoSDK_LockInstrument(no, None) == 0:
                            try:
                                capi.VeltoSDK_GetWarning(no, ctypes.c_int())
                            finally:
                                capi.VeltoSDK_UnlockInstrument(no)
                    elif op == 7:
                        capi.VeltoSDK_GetWarning(rnd.randrange(8), ctypes.c_int())
                    else:
                        mine.remove((instrument, before))
                        instrument.close()
                except veltosdk.VeltoConnectionError as e:
                    text = str(e)
                    if not any(s in text for s in ("was replaced by a connect of", "instrument numbers are in use",
                                                   "is closed")) and replacings[0] - before < 48:
                        lost.append(text)
                except veltosdk.VeltoError:
                    pass
            for instrument, _ in mine:
                instrument.close()

        threads = [threading.Thread(target=worker, args=(k,)) for k in range(6)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        print("steps", steps[0], "lost", len(lost), lost[:3])
    """, str(seed))
    assert run.returncode == 0, f"seed {seed}: " + run.stderr[-2000:]
    assert " lost 0 " in run.stdout, f"seed {seed} (VELTO_STORM_SEED repeats it): " + run.stdout[-2000:]


@pytest.mark.skipif(not hasattr(signal, "setitimer"), reason="no interval timer signal on this system")
def test_a_signal_handler_that_closes_the_instrument_ends_the_measurements_of_every_thread():
    # What docs/connecting.md says of Python: a signal.signal handler runs
    # in the main thread between bytecodes, where close() is safe, also
    # while the main thread is inside that Instrument's measure().  The
    # timer starts once both threads have measured: the signal comes while
    # both are in their loops of measure() calls.
    run = run_scenario("""
        import signal
        instrument = veltosdk.connect("Halvo_1", offline=True)
        instrument.calibrate()
        ended = []
        worker_measured = threading.Event()
        armed = []

        def measure(who):
            try:
                while True:
                    instrument.measure()
                    if who == "worker":
                        worker_measured.set()
                    elif worker_measured.is_set() and not armed:
                        armed.append(True)
                        signal.setitimer(signal.ITIMER_REAL, 0.2)
            except veltosdk.VeltoConnectionError as e:
                ended.append((who, "is closed" in str(e)))

        signal.signal(signal.SIGALRM, lambda *_: instrument.close())
        worker = threading.Thread(target=measure, args=("worker",))
        worker.start()
        measure("main")
        worker.join()
        print("ended", sorted(ended))
    """)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "ended [('main', True), ('worker', True)]" in run.stdout, run.stdout


CAUGHT_INTERRUPTS = """
    import os, signal
    seed = int(sys.argv[1])
    rnd = random.Random(seed)
    instrument = veltosdk.connect("Halvo_1", offline=True)
    instrument.calibrate()
    stop = threading.Event()

    def interrupter():
        while not stop.is_set():
            time.sleep(rnd.uniform(0, 0.002))
            os.kill(os.getpid(), signal.SIGINT)

    # One KeyboardInterrupt at most in each try body, wherever it lands
    # (inside measure(), the with block's exit, a release in a finally).
    armed = [False]

    def interrupt(*_):
        if armed[0]:
            armed[0] = False
            raise KeyboardInterrupt

    signal.signal(signal.SIGINT, interrupt)
    caught = 0
    sender = threading.Thread(target=interrupter, daemon=True)
    sender.start()
    while caught < int(sys.argv[2]):
        try:
            armed[0] = True
            if caught % 2:
                with instrument.hold():
                    instrument.measure()
            else:
                instrument.measure()
            armed[0] = False
        except KeyboardInterrupt:
            caught += 1
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    stop.set()
    sender.join()
    # The hold ended however the scope was left: another thread measures.
    other = threading.Thread(target=instrument.measure, daemon=True)
    other.start()
    other.join(10)
    print("caught", caught, "leaked", int(other.is_alive()), flush=True)
    if not other.is_alive():
        instrument.close()
    os._exit(0)
"""


@pytest.mark.parametrize("run", range(4))
def test_a_caught_interrupt_inside_a_measurement_or_a_hold_never_leaks_the_hold(run):
    # A KeyboardInterrupt that the program catches may come between the
    # library's lock and the package's record of it, or cut the release
    # short: the hold still ends with the measure() or the with block.
    seed = storm_seed(run)
    result = run_scenario(CAUGHT_INTERRUPTS, str(seed), "200")
    assert result.returncode == 0, f"seed {seed}: " + result.stderr[-2000:]
    assert " leaked 0" in result.stdout, f"seed {seed} (VELTO_STORM_SEED repeats it): " + result.stdout[-2000:]


CTRL_C_STORM = """
    import os, signal
    seed, seconds = int(sys.argv[1]), float(sys.argv[2])
    rnd = random.Random(seed)
    instrument = veltosdk.connect("Halvo_1", offline=True)
    instrument.calibrate()
    stop = threading.Event()

    def interrupter():
        # SIGINT every 0.3 to 3 ms.
        while not stop.is_set():
            time.sleep(rnd.uniform(0.0003, 0.003))
            os.kill(os.getpid(), signal.SIGINT)

    calls = [0]

    def other():
        # Another thread's calls on the instrument meanwhile: each waits for
        # the main thread's hold, and must get it.
        while not stop.is_set():
            try:
                instrument.calibration_status()
                calls[0] += 1
            except veltosdk.VeltoError:
                pass

    # Raised wherever the main thread is from the start of a try body to
    # its last statement: in the hold, the block, its end and the package's
    # handling of an earlier one, as often as the signals come; never in
    # this loop's own lines (whose escape would end the script).
    armed = [False]

    def interrupt(*_):
        if armed[0]:
            raise KeyboardInterrupt

    signal.signal(signal.SIGINT, interrupt)
    threads = [threading.Thread(target=interrupter, daemon=True), threading.Thread(target=other, daemon=True)]
    for t in threads:
        t.start()
    caught, end = 0, time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            armed[0] = True
            with instrument.hold():
                instrument.calibration_status()
            armed[0] = False
        except KeyboardInterrupt:
            armed[0] = False
            caught += 1
    stop.set()
    threads[0].join()
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    threads[1].join(10)
    # Nothing held: another thread's call gets the instrument.
    probe = threading.Thread(target=instrument.calibration_status, daemon=True)
    probe.start()
    probe.join(10)
    leaked = int(threads[1].is_alive() or probe.is_alive())
    print("caught", caught, "calls", calls[0], "leaked", leaked, flush=True)
    if not leaked:
        instrument.close()
    os._exit(0)
"""


@pytest.mark.parametrize("run", range(3))
def test_a_storm_of_caught_ctrl_c_in_a_hold_loop_never_leaks_the_hold(run):
    # Ctrl-C after Ctrl-C, caught each time, while the main thread takes
    # `with instrument.hold():` in a loop and another thread calls on the
    # same instrument: every hold ends, so the other thread's calls go on.
    seed = storm_seed(run)
    result = run_scenario(CTRL_C_STORM, str(seed), "2")
    assert result.returncode == 0, f"seed {seed}: " + result.stderr[-2000:]
    assert " leaked 0" in result.stdout, f"seed {seed} (VELTO_STORM_SEED repeats it): " + result.stdout[-2000:]
    caught = int(result.stdout.split("caught ")[1].split()[0])
    assert caught > 100, f"seed {seed}: only {caught} interrupts came: " + result.stdout


def test_simultaneous_connects_of_one_name_leave_one_connection():
    # Eight threads connect "Halvo" at once, round after round: the connects
    # run one after another, each replacing the one before, so one
    # connection is left; each raised only the error that names the
    # replacing connect.
    run = run_scenario("""
        twins = 0
        for round in range(30):
            start = threading.Barrier(8)
            made, failed = [], []

            def connect():
                start.wait()
                try:
                    made.append(veltosdk.connect("Halvo", offline=True))
                except veltosdk.VeltoConnectionError as e:
                    if "was replaced by a connect of" not in str(e):
                        failed.append(str(e))

            threads = [threading.Thread(target=connect) for _ in range(8)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            there = sum(capi.VeltoSDK_GetConnectionId(n, ctypes.c_int32()) == 0 for n in range(capi.VELTO_INSTRUMENTS))
            twins += there - 1
            assert not failed, failed
            for i in made:
                i.close()
        print("twins", twins)
    """)
    assert run.returncode == 0, run.stderr[-2000:]
    assert "twins 0" in run.stdout, run.stdout
