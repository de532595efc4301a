"""What docs/python.md says of a station started in the background of a
non-interactive shell: it starts with SIGINT ignored, so a SIGINT changes
nothing, and with the page's handler a SIGTERM (or a SIGINT) raises
KeyboardInterrupt in the main thread, whose except block closes the
instrument."""
import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest

from conftest import ROOT

BOUND = 30

STATION = textwrap.dedent("""
    import signal, sys, threading, time
    import veltosdk

    print("SIGINT ignored" if signal.getsignal(signal.SIGINT) == signal.SIG_IGN else "SIGINT handled", flush=True)
    if sys.argv[1] == "handler":
        def stop(signum, frame):
            raise KeyboardInterrupt  # the main thread's `except KeyboardInterrupt` closes the instruments

        signal.signal(signal.SIGTERM, stop)
        signal.signal(signal.SIGINT, signal.default_int_handler)  # Ctrl-C and kill -INT again
    instrument = veltosdk.connect("Halvo_1", offline=True)
    instrument.calibrate()
    done = threading.Event()

    def station():
        while not done.is_set():
            instrument.measure()

    threading.Thread(target=station, daemon=True).start()
    try:
        # Said from inside the try: a signal that comes as soon as the test
        # reads the line (while print is still returning) is handled there.
        print("measuring", flush=True)
        while True:
            time.sleep(0.05)
    except KeyboardInterrupt:
        done.set()
        instrument.close()
        print("closed", flush=True)
""")


def start_in_background(tmp_path, mode):
    """The station as `python3 station.py MODE &` in a non-interactive
    shell; returns the shell's process and the station's pid file."""
    (tmp_path / mode).mkdir()
    script = tmp_path / mode / "station.py"
    script.write_text(STATION)
    out = tmp_path / mode / "out.txt"
    pid = tmp_path / mode / "pid"
    env = dict(os.environ, PYTHONPATH=str(ROOT / "python"))
    shell = subprocess.Popen(["sh", "-c", f'"{sys.executable}" "{script}" {mode} > "{out}" 2>&1 & echo $! > "{pid}"; wait'],
                             env=env)
    return shell, pid, out


def wait_for(path, text):
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        if path.exists() and text in path.read_text():
            return path.read_text()
        time.sleep(0.05)
    pytest.fail(f"no '{text}' within {BOUND} s: {path.read_text() if path.exists() else ''}")


@pytest.mark.parametrize("stop_with", [signal.SIGTERM, signal.SIGINT], ids=["SIGTERM", "SIGINT"])
def test_a_background_station_ignores_sigint_and_stops_by_the_pages_handler(tmp_path, stop_with):
    shell, pid_file, out = start_in_background(tmp_path, "plain")
    try:
        wait_for(out, "measuring")
        pid = int(wait_for(pid_file, "\n"))  # (the shell writes it in its own time)
        assert "SIGINT ignored" in out.read_text()
        os.kill(pid, signal.SIGINT)
        time.sleep(0.5)
        assert shell.poll() is None and "closed" not in out.read_text(), "a SIGINT stopped it"
    finally:
        os.kill(int(pid_file.read_text()), signal.SIGKILL)
        shell.wait(BOUND)
    shell, pid_file, out = start_in_background(tmp_path, "handler")
    try:
        wait_for(out, "measuring")
        os.kill(int(wait_for(pid_file, "\n")), stop_with)
        assert shell.wait(BOUND) == 0
        assert "closed" in wait_for(out, "closed")
    finally:
        if shell.poll() is None:
            os.kill(int(pid_file.read_text()), signal.SIGKILL)
