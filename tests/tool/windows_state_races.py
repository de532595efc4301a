#!/usr/bin/env python3
"""velto.exe under wine against a --state that changes under the run.

Between velto's checks of the state folder and its uses of it, a seeded
thread flips what the --state path names: a link re-pointed between folder
A and folder B, or (where this machine lets the test bind folders: as root)
a mount point with B bound over A every other flip. Whatever folder a run
opened, it asks about, erases and refuses outputs by that folder alone:

  --reset (on a pseudo-terminal or not, with --yes or not; on a terminal
  the answer is seeded): A (a calibrated state) is erased only with --yes
  or after a yes, B (an empty folder) is reset without a question, a
  refusal leaves both as they were;
  -o over a hard link to A's state, --force (A and B calibrated): refused
  with both states byte for byte, or, the run's folder being B, the
  readings written and the counters saved in B.

Each run's outcome must be one of those; the states are read byte for byte
after each. A fixed number of runs, four fixtures at a time, each run
bounded in time.

Under wine two steps go by a path whatever call velto makes: the rename of
a save's temporary over the state (wine's server renames by the folder's
path) and the removal of a file at its close (the lock). So on a flipping
mount point, whose path leads to the other folder at that moment, a save
can fail ("cannot be replaced": the temporary is in the opened folder
alone, the rename finds none in the other one), which the run reports by
what it lost, every state byte for byte; a rename that wine made can be
reported failed too (it reads the new name back by the path, which leads
to the other folder by then: "Not enough memory"), so an erasure that was
allowed (--yes, or a yes) ends with status 2; and the run's lock or
temporary can stay behind (the next run's sweep removes the temporary).
Those outcomes are allowed there, and counted apart.

  windows_state_races.py EMULATOR VELTO_EXE [RUNS_PER_FIXTURE [CASE]]

(RUNS_PER_FIXTURE: 8 unless given; CASE: only the cases whose "kind, name"
holds that text.)
"""
import ctypes
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

EMULATOR, VELTO = sys.argv[1], sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 8
ONLY = sys.argv[4] if len(sys.argv) > 4 else ""
WORKERS = 4
RUN_LIMIT = 60  # seconds a run may take before it counts as hung

libc = ctypes.CDLL(None, use_errno=True)
MS_BIND, MS_PRIVATE, MNT_DETACH = 4096, 1 << 18, 2


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


RESTARTS = [0]


def velto(*args):
    """A run without a terminal: status, standard error. (A process that
    ended with neither velto's status there nor a word is a start of wine
    that failed under load: run once more, and counted.)"""
    for attempt in (1, 2):
        try:
            done = subprocess.run([EMULATOR, VELTO, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=RUN_LIMIT)
        except subprocess.TimeoutExpired:
            return -1, "hung"
        if done.returncode in (0, 2) or done.stdout or done.stderr or attempt == 2:
            return done.returncode, done.stderr.decode(errors="replace")
        RESTARTS[0] += 1


ESCAPES = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


def on_terminal(args, answer):
    """A run on a pseudo-terminal that answers velto's question: status,
    whether it asked, what it wrote (wine's console codes and blanks left
    out)."""
    master, slave = os.openpty()
    # (Raw, as wine's console sets the terminal itself: a return typed
    # before it has done so still reaches velto as Enter.)
    tty.setraw(slave)
    process = subprocess.Popen([EMULATOR, VELTO, *args], stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True, close_fds=True)
    os.close(slave)
    out, asked = b"", False
    deadline = time.monotonic() + RUN_LIMIT
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                break
            if not data:
                break
            out += data
            if not asked and b"[y/N]" in ESCAPES.sub(b"", out):
                asked = True
                os.write(master, answer + b"\r")
        elif process.poll() is not None:
            break
    os.close(master)
    try:
        status = process.wait(timeout=max(1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        status = -1
    said = re.sub(rb"\s", b"", ESCAPES.sub(b"", out)).decode(errors="replace")
    return status, asked, said


class Flipper:
    """Flips what `path` names between a and b until stopped, at seeded
    random moments (0 to 2 ms apart)."""

    def __init__(self, kind, path, a, b, seed):
        self.kind, self.path, self.a, self.b = kind, path, a, b
        self.unable = ""
        self.random = random.Random(seed)
        self.stop = threading.Event()
        self.over = False
        if kind == "link":
            os.symlink(a, path)
        else:
            os.makedirs(path, exist_ok=True)
            if libc.mount(a.encode(), path.encode(), None, MS_BIND, None) != 0:
                self.unable = "cannot bind a folder: " + os.strerror(ctypes.get_errno())
                return
            libc.mount(None, path.encode(), None, MS_PRIVATE, None)
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def flip(self):
        if self.kind == "link":
            self.over = not self.over
            fresh = self.path + ".new"
            os.symlink(self.b if self.over else self.a, fresh)
            os.replace(fresh, self.path)
        elif self.over:
            if libc.umount2(self.path.encode(), MNT_DETACH) == 0:
                self.over = False
        elif libc.mount(self.b.encode(), self.path.encode(), None, MS_BIND, None) == 0:
            self.over = True

    def run(self):
        while not self.stop.is_set():
            self.flip()
            time.sleep(self.random.uniform(0, 0.002))

    def close(self):
        if self.unable:
            return
        self.stop.set()
        self.thread.join()
        if self.kind == "link":
            os.unlink(self.path)
        else:
            while libc.umount2(self.path.encode(), MNT_DETACH) == 0:
                pass


def hold_only(folder, state):
    """The folder made to hold exactly one state file (none for None)."""
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    if state is not None:
        with open(os.path.join(folder, "Halvo_1.state"), "wb") as f:
            f.write(state)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


LEFTOVER = re.compile(r"^Halvo_1\.state\.(lock|new-[1-9][0-9]*)$")


def names(folder, kind):
    """The names in a folder; on a mount point without the run's lock and
    temporary (wine removes them by a path)."""
    return sorted(n for n in os.listdir(folder) if not (kind == "mount" and LEFTOVER.match(n)))


def only_state(folder, kind):
    return names(folder, kind) == ["Halvo_1.state"]


def fresh(state):
    return state is not None and state.startswith(b"velto state 1\nvelto reset ")


def reset_run(fixture, flipper, case, rng):
    """One --reset run: its outcome, or "FAULTY (...)" with what was seen."""
    a, b, calibrated = fixture["a"], fixture["b"], fixture["calibrated"]
    hold_only(a, calibrated)
    hold_only(b, None)
    args = ["--state", windows_path(flipper.path), "--reset", "info", "Halvo_1"] + (["--yes"] if case["yes"] else [])
    yes = rng.random() < 0.5
    if case["terminal"]:
        status, asked, said = on_terminal(args, b"y" if yes else b"n")
    else:
        (status, said), asked = velto(*args), False
    kind = flipper.kind
    a_now = read(os.path.join(a, "Halvo_1.state"))
    a_kept = a_now == calibrated and only_state(a, kind)
    a_reset = fresh(a_now) and only_state(a, kind)
    b_empty = not names(b, kind)
    b_reset = only_state(b, kind) and fresh(read(os.path.join(b, "Halvo_1.state")))
    refusal = "nothingerased" if case["terminal"] else "give --yes as well to erase them"
    if (status == 2 and a_kept and b_empty and not case["yes"] and refusal in said and
            (asked and not yes if case["terminal"] else True)):
        return "refused", ""
    if status == 0 and a_kept and b_reset and not asked:
        return "B reset", ""
    if status == 0 and a_reset and b_empty and (not asked if case["yes"] else asked and yes):
        return "A reset", ""
    if kind == "mount" and status == 2 and a_kept and b_empty and "cannotbereplaced" in said.replace(" ", ""):
        return "not reset, wine's rename by path met the other folder", ""
    if (kind == "mount" and status == 2 and a_reset and b_empty and "cannotbereplaced" in said.replace(" ", "") and
            (case["yes"] or (asked and yes))):
        return "A reset as allowed, wine's rename reported failed after it renamed", ""
    label = ("FAULTY (A erased without a yes)" if a_reset and not case["yes"] and not (asked and yes)
            else "FAULTY (asked of one folder, another reset)" if a_reset or b_reset else "FAULTY")
    seen = "status %d, %s%s; A %s, B %s: %s" % (
        status, "asked" if asked else "not asked", (", answered y" if yes else ", answered n") if asked else "",
        "kept" if a_kept else "reset" if a_reset else "CHANGED", "empty" if b_empty else "reset" if b_reset else "CHANGED",
        said.strip()[-300:])
    return label, seen


def output_run(fixture, flipper, case, rng):
    """One -o run over a hard link to A's state: its outcome."""
    a, b, out = fixture["a"], fixture["b"], fixture["out"]
    a_state, b_state = fixture["a_state"], fixture["b_state"]
    hold_only(a, a_state)
    hold_only(b, b_state)
    if os.path.exists(out):
        os.remove(out)
    os.link(os.path.join(a, "Halvo_1.state"), out)
    status, said = velto("--state", windows_path(flipper.path), "measure", "Halvo_1", "-o", windows_path(out), "--force")
    a_file = os.path.join(a, "Halvo_1.state")
    linked = os.path.exists(a_file) and os.path.exists(out) and os.stat(a_file).st_ino == os.stat(out).st_ino
    kind = flipper.kind
    a_now, b_now = read(a_file), read(os.path.join(b, "Halvo_1.state"))
    a_kept = a_now == a_state and only_state(a, kind)
    b_kept = b_now == b_state and only_state(b, kind)
    readings = linked and a_now.startswith(b"CGATS.17") and b"END_DATA" in a_now and only_state(a, kind)
    if status == 2 and linked and a_kept and b_kept and "another file" in said:
        return "refused", ""
    if (status == 0 and readings and b_now != b_state and b_now.startswith(b"velto state 1\n") and
            "not kept" not in said and only_state(b, kind)):
        return "written, the run's state in B", ""
    if (kind == "mount" and status == 0 and readings and b_kept and "cannot be replaced" in said and
            "what this run changed in the state of Halvo_1 is not kept: its changes" in said):
        return "written, B's counters lost to wine's rename by path", ""
    label = ("FAULTY (A's state overwritten)" if a_now is not None and a_now.startswith(b"CGATS") and b_kept
            else "FAULTY (refused once the run had begun)" if status == 2 else "FAULTY")
    seen = "status %d; A %s, B %s%s: %s" % (
        status, "kept" if a_kept else "OVERWRITTEN" if a_now and a_now.startswith(b"CGATS") else "CHANGED",
        "kept" if b_kept else "changed", "" if linked else ", the link broken", said.strip()[-300:])
    return label, seen


CASES = [
    {"name": "--reset, no terminal", "run": reset_run, "terminal": False, "yes": False},
    {"name": "--reset, no terminal, --yes", "run": reset_run, "terminal": False, "yes": True},
    {"name": "--reset, a terminal", "run": reset_run, "terminal": True, "yes": False},
    {"name": "--reset, a terminal, --yes", "run": reset_run, "terminal": True, "yes": True},
    {"name": "-o over a hard link to A's state, --force", "run": output_run, "terminal": False, "yes": False},
]


def main():
    work = tempfile.mkdtemp(prefix="velto_races_")
    flippers = []
    faults = 0
    try:
        # The states the fixtures hold: A calibrated; for the outputs B
        # calibrated too, and measured once (a state of its own).
        seed_a, seed_b = os.path.join(work, "seedA"), os.path.join(work, "seedB")
        for args in (["--state", windows_path(seed_a), "calibrate", "Halvo_1"],
                     ["--state", windows_path(seed_b), "calibrate", "Halvo_1"],
                     ["--state", windows_path(seed_b), "measure", "Halvo_1", "-o", windows_path(work + "/b.cgats")]):
            status, said = velto(*args)
            if status != 0:
                print("windows_state_races.py: velto.exe %s failed (%d): %s" % (" ".join(args), status, said))
                return 1
        calibrated = read(seed_a + "/Halvo_1.state")
        b_state = read(seed_b + "/Halvo_1.state")
        seed = 211
        for kind in ("link", "mount"):
            for case in CASES:
                seed += 1
                if ONLY not in "%s, %s" % (kind, case["name"]):
                    continue
                fixtures = []
                for w in range(WORKERS):
                    base = os.path.join(work, "%s%d" % (kind, w))
                    os.makedirs(base, exist_ok=True)
                    fixture = {"a": base + "/A", "b": base + "/B", "out": base + "/out.cgats", "calibrated": calibrated,
                               "a_state": calibrated, "b_state": b_state}
                    hold_only(fixture["a"], calibrated)
                    hold_only(fixture["b"], None)
                    flipper = Flipper(kind, base + "/S", fixture["a"], fixture["b"], seed * 10 + w)
                    flippers.append(flipper)
                    fixtures.append((fixture, flipper, random.Random(seed * 100 + w)))
                if fixtures[0][1].unable:
                    print("%s, %s: not run, %s" % (kind, case["name"], fixtures[0][1].unable))
                    for _, flipper, _ in fixtures:
                        flipper.close()
                        flippers.remove(flipper)
                    continue
                tally, lock = {}, threading.Lock()
                seen_faults = []

                def worker(fixture, flipper, rng):
                    for _ in range(RUNS):
                        outcome, seen = case["run"](fixture, flipper, case, rng)
                        with lock:
                            tally[outcome] = tally.get(outcome, 0) + 1
                            if seen:
                                seen_faults.append(seen)

                threads = [threading.Thread(target=worker, args=f) for f in fixtures]
                for t in threads:
                    t.start()
                for t in threads:
                    t.join()
                for _, flipper, _ in fixtures:
                    flipper.close()
                    flippers.remove(flipper)
                for seen in seen_faults:
                    print("  fault: " + seen)
                faults += len(seen_faults)
                print("a flipping %s, %s: %d runs: %s" % (
                    "link" if kind == "link" else "mount point", case["name"], RUNS * WORKERS,
                    ", ".join("%d %s" % (n, o) for o, n in sorted(tally.items()))))
    finally:
        for flipper in flippers:
            flipper.close()
        shutil.rmtree(work, ignore_errors=True)
    if RESTARTS[0]:
        print("windows_state_races.py: %d runs started again (wine did not start them)" % RESTARTS[0])
    if faults:
        print("windows_state_races.py: %d runs ended in a way the rule forbids" % faults)
        return 1
    print("windows_state_races.py: every run asked about, erased and refused by the folder it opened")
    return 0


if __name__ == "__main__":
    sys.exit(main())
