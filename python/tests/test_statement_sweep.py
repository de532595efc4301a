"""Whatever runs at any Python statement of a call leaves nothing that no
object owns, and a call whose connection another connect replaced reaches
nothing of the new one.  One sweep, through sys.settrace (threading.settrace
in a worker thread): for every k, at the k-th function entry, and separately
at the k-th line, of every Python frame the call runs (the package's, the
standard library's), either a KeyboardInterrupt is raised there, or a
handler runs there (as a signal.signal handler may, between any two
statements of the main thread) that closes the Instrument, measures on it,
or connects its bare product name (which replaces it).  The calls are every
public member of the Instrument, its views and its Measurements, on a fresh
connection and on a warmed one (measured before: the package knows which
data types the model refuses), on a model of every family; and connect(),
close(), the finalizer and hold().  Afterwards no connection is left that no
open Instrument owns, no hold of the calling thread, no Instrument whose
calls or close() another thread cannot make within 2 s, and a fresh connect
gets number 0; what came out is the call's own outcome, the interrupt, the
closed Instrument's error or the error that names the replacing connect,
and a value returned is the one the call returns untouched."""
import concurrent.futures
import ctypes
import faulthandler
import gc
import multiprocessing
import os
import sys
import threading
import traceback
import warnings
import weakref

import pytest

import veltosdk
from veltosdk import capi

_connection_id = capi.VeltoSDK_GetConnectionId
_unlock = capi.VeltoSDK_UnlockInstrument


def connected():
    """The ids of the connections at the numbers, as the library has them."""
    ids = {}
    for n in range(capi.VELTO_INSTRUMENTS):
        cid = ctypes.c_int32(0)
        if _connection_id(n, cid) == 0:
            ids[n] = cid.value
    return ids


class Sweep:
    """A trace function that acts once, at the k-th event of its kind
    ("call": a function entry, "line": a line) of the frames run while it
    is set; ``act`` raises, or runs a handler (the trace function runs
    untraced, as a signal handler runs between two statements).  With
    ``at`` 0 it counts the events alone."""

    def __init__(self, kind, at, act=None):
        self.kind, self.at, self.act = kind, at, act
        self.seen = 0
        self.where = None

    def __call__(self, frame, event, arg):
        if self.at and self.seen >= self.at:
            return None
        if event == self.kind:
            self.seen += 1
            if self.seen == self.at:
                self.where = f"{frame.f_code.co_name} ({frame.f_code.co_filename.rsplit('/', 1)[-1]}:" \
                             f"{frame.f_lineno})"
                self.act()
        return self if self.kind == "line" else None

    def run(self, call):
        sys.settrace(self)
        try:
            return call()
        finally:
            sys.settrace(None)


# A model of every family, each with the product name that a connect of it
# alone replaces the model's connection with.
MODELS = ["Halvo_1", "Nerro_3", "Lodrix_5", "Jekra_5", "Wexo_3", "Dorvo_3", "Brask", "Tavik", "Rilko_2",
          "Quibra_2", "Pavor_2", "Ulvex", "Vardix"]


def _product(model):
    return model.split("_")[0]


def _spectrum():
    return veltosdk.Measurement.from_spectrum([50.0] * 39, 360)


def _hold(instrument):
    with instrument.hold():
        return instrument.calibration_status()


def _drop(opened):
    """Drops the only reference of the Instrument: its finalizer runs."""
    opened.pop()
    return None


# The members swept, each called on what a Point opened: its Instrument
# (p.i) and the Measurement of its latest reading (p.m); and the calls that
# make or end an Instrument.  The setters set a code that some models take
# and others refuse; read_target and read_sample read an empty slot.
MEMBERS = {
    "warning": lambda p: p.i.warning,
    "calibrate": lambda p: p.i.calibrate(),
    "calibration_status": lambda p: p.i.calibration_status(),
    "capabilities": lambda p: p.i.capabilities(),
    "conditions": lambda p: p.i.conditions,
    "area": lambda p: p.i.area,
    "area =": lambda p: setattr(p.i, "area", 1),
    "mode": lambda p: p.i.mode,
    "mode =": lambda p: setattr(p.i, "mode", 1),
    "specular": lambda p: p.i.specular,
    "specular =": lambda p: setattr(p.i, "specular", 1),
    "uv": lambda p: p.i.uv,
    "uv =": lambda p: setattr(p.i, "uv", 1),
    "uv_filter": lambda p: p.i.uv_filter,
    "uv_filter =": lambda p: setattr(p.i, "uv_filter", 1),
    "number": lambda p: p.i.number,
    "closed": lambda p: p.i.closed,
    "hold": lambda p: _hold(p.i),
    "measure": lambda p: p.i.measure(),
    "targets": lambda p: p.i.targets(),
    "read_target": lambda p: p.i.read_target(1),
    "save_target": lambda p: p.i.save_target(2, "swept", _spectrum()),
    "delete_target": lambda p: p.i.delete_target(2),
    "samples": lambda p: p.i.samples(),
    "read_sample": lambda p: p.i.read_sample(1),
    "save_sample": lambda p: p.i.save_sample(2, "swept", _spectrum()),
    "delete_sample": lambda p: p.i.delete_sample(2),
    "set_finder": lambda p: p.i.set_finder(True),
    "finder_image": lambda p: p.i.finder_image(),
    "measurement_image": lambda p: p.i.measurement_image(),
    "simulator map": lambda p: p.i.simulator().map(),
    "simulator set": lambda p: p.i.simulator().set("swept", "1"),
    "simulator set_warning": lambda p: p.i.simulator().set_warning(0),
    "simulator fail_next": lambda p: p.i.simulator().fail_next(0),
    "Measurement data_types": lambda p: p.m.data_types,
    "Measurement spectrum": lambda p: p.m.spectrum(2).shape,
    "Measurement gloss": lambda p: p.m.gloss is None,
    "Measurement color": lambda p: p.m.color("Lab", data_type=2).shape,
    "close": lambda p: p.i.close(),
    "finalizer": lambda p: _drop(p.opened),
    "connect": lambda p: veltosdk.connect(p.model, offline=True),
    "connect with its output mode": lambda p: veltosdk.connect(p.model, offline=True, output="fixed"),
    "connect replacing another": lambda p: veltosdk.connect(_product(p.model), offline=True),
}


# The members whose sweep runs on several models: a reading on every
# family, a lazy copy of its data on those that copy types lazily.
ON_MODELS = {"measure": ["Halvo_1", "Wexo_3", "Rilko_2", "Ulvex"], "Measurement spectrum": ["Wexo_3", "Vardix"]}


def _members_rows():
    """(member, model, warmed, worker, turn) for each member: the models of
    ON_MODELS, else one model of a rotation (so that every family meets
    members of every kind), fresh and warmed, the main thread and a worker
    each in turn."""
    rows = []
    for n, member in enumerate(MEMBERS):
        for j, model in enumerate(ON_MODELS.get(member, [MODELS[n % len(MODELS)]])):
            rows.append((member, model, bool((n + j) % 2), bool((n // 2 + j) % 2), n + j))
    return rows


HANDLERS = ("close", "measure", "connect")
# Each row swept at every entry, and at every line, with a raise and with
# one of the handlers in turn (measure() with each); of a call with more
# than three times this many events of a kind, this many first and last
# (where the holds and counts are taken and ended) and at most this many
# spread evenly between.
ENDS = 12
# The sweeps run in processes of their own, each with its library and its
# eight numbers, this many at once (a camera model's close waits for its
# worker's 100-ms tick: its sweeps wait far more than they compute).
PROCESSES = min(4, os.cpu_count() or 1)
# A sweep still running after this long has met a wait with no end (a
# hold of a thread that is gone): its process prints every thread's stack
# and ends, and the sweeps it had left fail with the broken pool.
SWEEP_BOUND = 120


def _interrupt():
    raise KeyboardInterrupt


class Point:
    """One call of a row, swept at one event (at 0: counted alone): what
    it opened, what came out, and what the calling thread holds after."""

    def __init__(self, member, model, warmed):
        self.model = model
        instrument = veltosdk.connect(model, offline=True)
        instrument.calibrate()
        # (A fresh connection's first reading teaches the package which
        # types the model refuses; a warmed one measured before.)
        m = instrument.measure() if warmed or member.startswith("Measurement") else None
        if warmed:
            m = instrument.measure()
        self.opened = [instrument]
        # (The handler finds the Instrument as a program's does: nothing
        # here keeps one that the call drops.)
        self.first = weakref.ref(instrument)
        self.m = m
        self.call = MEMBERS[member]
        self.came = self.made = None
        self.held = []

    @property
    def i(self):
        return self.opened[0]

    def handler(self, action):
        """What runs at the point: a raise, or a handler as a program's
        signal handler runs it (its own errors are its own)."""
        opened = self.opened
        if action == "raise":
            return _interrupt

        def act():
            first = self.first()
            try:
                if action == "close" and first is not None:
                    first.close()
                elif action == "measure" and first is not None:
                    first.measure()
                elif action == "connect":
                    opened.append(veltosdk.connect(_product(self.model), offline=True))
            except veltosdk.VeltoError:
                pass
        return act

    def run(self, sweep, worker):
        def body():
            try:
                self.made = sweep.run(lambda: self.call(self))
                if isinstance(self.made, veltosdk.Instrument):
                    self.opened.append(self.made)
                    self.made = "an Instrument"
            except BaseException as e:  # noqa: B902 (what came out is the finding)
                # (Kept as text: the exception's frames, which hold what
                # the call took, go as a program's handler lets them go.)
                self.came = (type(e), str(e), "".join(traceback.format_exception(e)[-3:]))
                del e
            gc.collect(0)  # (a collection: what a program's next allocations run)
            self.held = [n for n in range(capi.VELTO_INSTRUMENTS) if _unlock(n) == 0]
        if worker:
            thread = threading.Thread(target=body, daemon=True)
            thread.start()
            thread.join(30)
            if thread.is_alive():
                self.came = (RuntimeError, "the worker's call did not end", "")
        else:
            body()


def _outcome(value):
    """What a call gave, to compare with its untouched run: a Measurement
    by the data types it holds (readable, every one)."""
    if isinstance(value, veltosdk.Measurement):
        return ("Measurement", value.data_types, [value.spectrum(t).shape for t in value.data_types])
    if isinstance(value, (veltosdk.Image, veltosdk.Instrument)):
        return type(value).__name__
    if isinstance(value, dict):  # (the offline map: its clock's entries move)
        return sorted(value)
    return value


def _quietly(call):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return call()


def left_behind(opened, held):
    """What no object owns, as the library tells: a connection that no open
    Instrument has, a hold of the calling thread (its unlock succeeded), an
    open Instrument whose calls another thread cannot make within 2 s."""
    owned = {i._conn.id for i in opened if not i.closed}
    found = [f"number {n}: connection {cid}, which no open Instrument owns" for n, cid in connected().items()
             if cid not in owned]
    found += [f"number {n}: a hold of the calling thread" for n in held]

    def call(instrument):
        try:
            instrument.calibration_status()
        except veltosdk.VeltoError:  # (closing, or a failure left to inject: no wait)
            pass

    for i in opened:
        if not i.closed:
            other = threading.Thread(target=call, args=(i,), daemon=True)
            other.start()
            other.join(2)
            if other.is_alive():
                found.append(f"{i!r}: another thread's call waits for good")
    return found


def _events(member, model, warmed, kind):
    """How many events of the kind the row's call runs, untouched, and what
    it gives."""
    _fresh_status(model)
    point = Point(member, model, warmed)
    sweep = Sweep(kind, 0)
    _quietly(lambda: point.run(sweep, False))
    outcome = point.came[0] if point.came else _quietly(lambda: _outcome(point.made))
    _close_all(point.opened)
    return sweep.seen, outcome


def _close_all(opened):
    for i in opened:
        i.close()
    for n in connected():  # (so that the next point starts anew)
        capi.VeltoSDK_Disconnect(n)


def _sweep_row(member, model, warmed, worker, kind, action):
    """The failures of one row's sweep of every event of a kind (sampled
    past ENDS events at each end), with the number of points swept."""
    faulthandler.dump_traceback_later(SWEEP_BOUND, exit=True)
    try:
        return _sweep_points(member, model, warmed, worker, kind, action)
    finally:
        faulthandler.cancel_dump_traceback_later()


def _sweep_points(member, model, warmed, worker, kind, action):
    total, untouched = _events(member, model, warmed, kind)
    between = range(ENDS + 1, total - ENDS + 1)
    step = max(1, -(-len(between) // ENDS))
    points = sorted({*range(1, min(ENDS, total) + 1), *between[step // 2::step], *range(max(1, total - ENDS + 1), total + 1)})
    failures = []
    for k in points:
        point = Point(member, model, warmed)
        sweep = Sweep(kind, k, point.handler(action))
        _quietly(lambda: point.run(sweep, worker))
        first = point.first()
        at = f"{member} on {model} ({'warmed' if warmed else 'fresh'}, {'worker' if worker else 'main'}): " \
             f"{action} at {kind} {k} ({sweep.where})"
        replaced = first is not None and first._conn.id not in connected().values() and any(
            i._conn.port == _product(model) for i in point.opened[1:])
        if point.came is not None:
            raised, text, where = point.came
            allowed = raised is untouched or \
                (action == "raise" and raised is KeyboardInterrupt) or \
                (action == "close" and raised is veltosdk.VeltoConnectionError and "is closed" in text) or \
                (replaced and raised is veltosdk.VeltoConnectionError and (
                    "replaced by a connect" in text or "this reading's data is gone" in text))
            if not allowed:
                failures.append(f"{at}: {raised.__name__} came out: {where}")
        elif sweep.where is not None and member not in ("close", "closed"):
            try:
                got = _quietly(lambda: _outcome(point.made))
            except veltosdk.VeltoConnectionError as e:
                got = e if not replaced and action != "close" else untouched
            if got != untouched:
                failures.append(f"{at}: gave {got!r}, untouched {untouched!r}")
        if action == "close" and sweep.where is not None and first is not None and not first.closed:
            failures.append(f"{at}: the handler's close left the Instrument open")
        if replaced and action == "connect":
            # The replacing connection got none of the call's C calls: it
            # is as a fresh connect leaves it.
            status = _quietly(point.opened[-1].calibration_status)
            if status != _fresh_status(model):
                failures.append(f"{at}: the replacing connection's calibration status is {status!r}")
        left = left_behind(point.opened, point.held)
        failures += [f"{at}: {f}" for f in left]
        if any("waits for good" in f for f in left):
            break  # (the next points would meet the thread that waits, 2 s each)
        # Closed from another thread, whose close waits for the calls still
        # counted in flight: none is, once the call has ended.
        opened = point.opened
        closer = threading.Thread(target=lambda: [i.close() for i in opened], daemon=True)
        closer.start()
        closer.join(2)
        if closer.is_alive():
            failures.append(f"{at}: another thread's close waits for a call that ended")
            break
        del point, opened, first
        fresh = veltosdk.connect("Halvo_1", offline=True)
        if fresh.number != 0 or len(connected()) != 1:
            failures.append(f"{at}: a fresh connect got number {fresh.number} beside "
                            f"{len(connected()) - 1} other connections")
        fresh.close()
        _close_all([])
        if sweep.where is None:
            break
    return failures, len(points)


_FRESH = {}


def _fresh_status(model):
    if model not in _FRESH:
        with veltosdk.connect(_product(model), offline=True) as i:
            _FRESH[model] = i.calibration_status()
    return _FRESH[model]


ROWS = _members_rows()


def _sweeps(member):
    """The sweeps of a member's rows: (model, warmed, worker, kind, action)."""
    found = []
    for row_member, model, warmed, worker, turn in ROWS:
        if row_member == member:
            handlers = HANDLERS if member == "measure" else HANDLERS[turn % 3:turn % 3 + 1]
            found += [(model, warmed, worker, kind, action) for kind in ("call", "line")
                      for action in ("raise",) + handlers]
    return found


@pytest.fixture(scope="module")
def begun(request):
    """The sweeps of every member the session runs, begun at once in a pool
    of processes (spawned: each loads the package and the library anew),
    by member."""
    members = [item.callspec.params["member"] for item in request.session.items
               if getattr(item, "originalname", None) == "test_an_interrupt_or_a_handler_at_any_statement_leaves_nothing"]
    with concurrent.futures.ProcessPoolExecutor(PROCESSES, mp_context=multiprocessing.get_context("spawn")) as pool:
        yield {member: [pool.submit(_sweep_row, member, *sweep) for sweep in _sweeps(member)]
               for member in dict.fromkeys(members)}


@pytest.mark.parametrize("member", MEMBERS)
def test_an_interrupt_or_a_handler_at_any_statement_leaves_nothing(member, begun):
    failures = []
    swept = 0
    for sweep in begun[member]:
        found, points = sweep.result(timeout=SWEEP_BOUND * len(begun[member]))
        failures += found
        swept += points
    assert swept > 3, f"{member}: {swept} points"
    where = {f.split(" (", 1)[0] + f.split(")", 1)[1].split(":", 1)[0] for f in failures}
    assert not failures, f"{member}: at {len(where)} of {swept} points:\n" + "\n".join(failures[:20])
