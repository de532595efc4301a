"""Whatever runs at any Python statement of a call leaves nothing that no
object owns, the call gives what happened, and no write of it reaches a
connection that replaced its own.  One sweep, through sys.settrace
(threading.settrace in a worker thread): for every k, at the k-th function
entry, and separately at the k-th line, of every Python frame the call runs
(the package's, the standard library's), either a KeyboardInterrupt is
raised there, or a handler runs there (as a signal.signal handler may,
between any two statements of the main thread) that closes the Instrument,
measures on it, connects its bare product name (which replaces it) through
the package or through capi, or sets one of its conditions.  The calls are
every public member of the Instrument, its views and its Measurements, on
paths that succeed and paths that fail (an empty slot, a number out of
range, an injected failure, no calibration), on a fresh connection and on a
warmed one (measured before: the package knows which data types the model
refuses), on a model of every family; and connect(), close(), the with
block's end, the finalizer and hold().  Afterwards:

- what came out is the call's own outcome, the interrupt, the closed
  Instrument's error or the error that names the replacing connect, and an
  interrupt is never swallowed (neither lost by a call that returns nor
  printed as "Exception ignored"), but in the finalizer of a dropped
  Instrument, which Python runs so, and whose connection the package's next
  connect then ends;
- a value returned is the one the call returns untouched, read field by
  field (a Measurement: every data type, its gloss, colour, conditions,
  warning bits and time, so that one returned is whole); under the handler
  that changes a condition a Measurement holds the data types that a
  reading under the conditions it names holds; the Measurement measured
  before the call is whole still, or says that the connect which replaced
  its connection took what it had not copied;
- the connection that replaced the call's holds what a fresh connect of
  its name holds (calibration status, stored targets and samples,
  conditions, warning bits, the offline map's entry, the finder camera, a
  failure injected), and the call's own connection, where the call returned
  beside a handler that left it there, holds what the untouched call left;
- no connection is left that no open Instrument owns, no hold of the
  calling thread, no Instrument whose calls or close() another thread
  cannot make within 2 s, and a fresh connect gets number 0."""
import concurrent.futures
import ctypes
import faulthandler
import gc
import multiprocessing
import os
import pickle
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


def _with_end(instrument):
    with instrument:
        return instrument.calibration_status()


def _drop(opened):
    """Drops the only reference of the Instrument: its finalizer runs."""
    opened.pop()
    return None


# The members swept, each called on what a Point opened: its Instrument
# (p.i) and the Measurement of its latest reading (p.m); and the calls that
# make or end an Instrument.  The setters set a code that some models take
# and others refuse; the writes leave what the state read afterwards shows
# (target 2, sample 1, the map's entry "swept", warning bit 0x4, a time-out
# injected); the members named "..., failing" fail on purpose.
MEMBERS = {
    "warning": lambda p: p.i.warning,
    "calibrate": lambda p: p.i.calibrate(),
    "calibrate, failing": lambda p: p.i.calibrate(),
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
    "repr": lambda p: repr(p.i).split(",")[0],
    "hold": lambda p: _hold(p.i),
    "measure": lambda p: p.i.measure(),
    "measure, failing": lambda p: p.i.measure(),
    "measure, not calibrated": lambda p: p.i.measure(),
    "targets": lambda p: p.i.targets(),
    "read_target, empty": lambda p: p.i.read_target(1),
    "read_target": lambda p: p.i.read_target(3),
    "save_target": lambda p: p.i.save_target(2, "swept", _spectrum()),
    "save_target, failing": lambda p: p.i.save_target(100000, "swept", _spectrum()),
    "delete_target, empty": lambda p: p.i.delete_target(2),
    "delete_target": lambda p: p.i.delete_target(3),
    "samples": lambda p: p.i.samples(),
    "read_sample, empty": lambda p: p.i.read_sample(2),
    "read_sample": lambda p: p.i.read_sample(1),
    "save_sample": lambda p: p.i.save_sample(1, "swept", _spectrum()),
    "delete_sample, failing": lambda p: p.i.delete_sample(2),
    "set_finder": lambda p: p.i.set_finder(True),
    "finder_image": lambda p: p.i.finder_image(),
    "measurement_image": lambda p: p.i.measurement_image(),
    "simulator map": lambda p: p.i.simulator().map(),
    "simulator get": lambda p: p.i.simulator().get("swept"),
    "simulator set": lambda p: p.i.simulator().set("swept", "1"),
    "simulator set_warning": lambda p: p.i.simulator().set_warning(0x4),
    "simulator fail_next": lambda p: p.i.simulator().fail_next(-9986),
    "Measurement data_types": lambda p: p.m.data_types,
    "Measurement spectrum": lambda p: p.m.spectrum(2).shape,
    "Measurement gloss": lambda p: p.m.gloss is None,
    "Measurement color": lambda p: p.m.color("Lab", data_type=2).shape,
    "Measurement pickle": lambda p: pickle.loads(pickle.dumps(p.m)).data_types,
    "Measurement repr": lambda p: repr(p.m),
    "close": lambda p: p.i.close(),
    "with block's end": lambda p: _with_end(p.i),
    "finalizer": lambda p: _drop(p.opened),
    "connect": lambda p: veltosdk.connect(p.model, offline=True),
    "connect with its output mode": lambda p: veltosdk.connect(p.model, offline=True, output="fixed"),
    "connect replacing another": lambda p: veltosdk.connect(_product(p.model), offline=True),
    "connect, failing": lambda p: veltosdk.connect("Zorbo_1", offline=True),
}


# What a Point does before its call, by member: the stored records a read
# or a delete finds, the failure a failing call meets.
SETUP = {
    "read_target": lambda i: i.save_target(3, "kept", i.measure()),
    "delete_target": lambda i: i.save_target(3, "kept", i.measure()),
    "read_sample": lambda i: i.save_sample(1, "kept", i.measure()),
    "calibrate, failing": lambda i: i.simulator().fail_next(-9986),
    "measure, failing": lambda i: i.simulator().fail_next(-9986),
}
UNCALIBRATED = {"measure, not calibrated"}
# The members whose outcome a measurement in between changes: those that
# meet or leave a failure injected (the measuring handler would take it
# first), the measurement image (it keeps one), the warning bits (its read
# clears them).
NOT_MEASURED_BETWEEN = {"calibrate, failing", "measure, failing", "simulator fail_next", "measurement_image",
                        "simulator set_warning"}

# The members whose sweep runs on several models, or on models that have
# what they need: a reading on every family, a lazy copy of its data on
# those that copy types lazily, the stored records.
ON_MODELS = {"measure": ["Halvo_1", "Nerro_3", "Wexo_3", "Rilko_2", "Ulvex"],
             "Measurement spectrum": ["Wexo_3", "Vardix"], "read_target": ["Nerro_3"], "delete_target": ["Halvo_1"],
             "read_sample": ["Nerro_3"], "save_sample": ["Lodrix_5"], "calibrate, failing": ["Nerro_3"],
             "measure, failing": ["Halvo_1"]}

# The condition that the handler "condition" changes during a measure(),
# by model: (setting, its value before the call, the handler's value), each
# value giving the reading other data types.
CONDITIONS = {"Halvo_1": ("mode", 0, 1), "Nerro_3": ("specular", 2, 1), "Rilko_2": ("specular", 2, 1),
              "Ulvex": ("specular", 2, 1)}

# The members whose writes the finder camera's state shows (the state read
# afterwards reads it for these alone: an image costs a millisecond; the
# offline map's entry for the simulator's members alone).
FINDER_MEMBERS = {"set_finder", "finder_image", "measurement_image"}
# The members that change the instrument or what its connection holds: a
# setting, a calibration, a stored record or the cached one, the finder
# camera, the offline map or its place, the warning word, an injected
# failure, the output mode.  Each meets both connecting handlers.
WRITES = {"calibrate", "calibrate, failing", "area =", "mode =", "specular =", "uv =", "uv_filter =", "read_target",
          "save_target", "save_target, failing", "delete_target", "save_sample", "read_sample",
          "delete_sample, failing", "set_finder", "finder_image", "measurement_image", "simulator map",
          "simulator set", "simulator set_warning", "simulator fail_next", "connect with its output mode"}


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


# The handlers: measure() meets each, a member that writes both connecting
# ones and one other in turn, the other members one in turn (not the
# measuring handler where a measurement in between changes the outcome).
HANDLERS = ("close", "measure", "connect", "capi connect")


def _handlers(member, model, turn):
    if member == "measure":
        return HANDLERS + (("condition",) if model in CONDITIONS else ())
    kinds = HANDLERS if member not in NOT_MEASURED_BETWEEN else ("close", "connect", "capi connect")
    if member in WRITES:
        others = [k for k in kinds if "connect" not in k]
        return ("connect", "capi connect", others[turn % len(others)])
    return (kinds[turn % len(kinds)],)


# Each row swept at every entry, and at every line, with a raise and with
# its handlers; of a call with more than three times this many events of a
# kind, this many first and last (where the holds and counts are taken and
# ended) and at most this many spread evenly between.
ENDS = 12
# The sweeps run in processes of their own, each with its library and its
# eight numbers, this many at once (a camera model's close waits for its
# worker's 100-ms tick: its sweeps wait far more than they compute).
PROCESSES = min(8, os.cpu_count() or 1)
# A sweep still running after this long has met a wait with no end (a
# hold of a thread that is gone): its process prints every thread's stack
# and ends, and the sweeps it had left fail with the broken pool.
SWEEP_BOUND = 120


def _interrupt():
    raise KeyboardInterrupt


# The exceptions Python could only print while a point ran ("Exception
# ignored"): sys.unraisablehook's, in the sweep's process.
_unraisable = []


def _record_unraisable(u):
    _unraisable.append(f"{u.exc_type.__name__} in {u.object!r}"[:200])


class Point:
    """One call of a row, swept at one event (at 0: counted alone) with one
    action: what it opened, what came out, what the calling thread holds
    after, and what a handler connected."""

    def __init__(self, member, model, warmed, action=None):
        self.model = model
        self.member = member
        instrument = veltosdk.connect(model, offline=True)
        self.condition = CONDITIONS.get(model) if action == "condition" else None
        if self.condition is not None:
            setattr(instrument, self.condition[0], self.condition[1])
        if member not in UNCALIBRATED:
            instrument.calibrate()
        # (A fresh connection's first reading teaches the package which
        # types the model refuses; a warmed one measured before.)
        measured = member not in UNCALIBRATED and (warmed or member.startswith("Measurement"))
        m = instrument.measure() if measured else None
        if measured and warmed:
            m = instrument.measure()
        if member in SETUP:
            _quietly(lambda: SETUP[member](instrument))
        self.opened = [instrument]
        # (The handler finds the Instrument as a program's does: nothing
        # here keeps one that the call drops.)
        self.first = weakref.ref(instrument)
        self.m = m
        self.call = MEMBERS[member]
        self.came = self.made = None
        self.held = []
        # What a handler connected: an Instrument, or (number, id) through capi.
        self.by_handler = None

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
                elif action == "condition" and first is not None:
                    setattr(first, self.condition[0], self.condition[2])
                elif action == "connect":
                    self.by_handler = veltosdk.connect(_product(self.model), offline=True)
                    opened.append(self.by_handler)
                elif action == "capi connect":
                    no, cid = ctypes.c_int(-1), ctypes.c_int32(0)
                    record = capi.VeltoPortInfo(_product(self.model).encode())
                    if capi.VeltoSDK_ConnectEx(record, capi.VELTO_OFFLINE, no, cid) <= capi.VELTO_RET_WARNING:
                        self.by_handler = (no.value, cid.value)
            except veltosdk.VeltoError:
                pass
        return act

    def run(self, sweep, worker):
        def body():
            try:
                self.made = sweep.run(lambda: self.call(self))
            except BaseException as e:  # noqa: B902 (what came out is the finding)
                # (Kept as text: the exception's frames, which hold what
                # the call took, go as a program's handler lets them go.)
                self.came = (type(e), str(e), "".join(traceback.format_exception(e)[-3:]))
                del e
            if isinstance(self.made, veltosdk.Instrument):
                self.opened.append(self.made)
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

    def replacing(self):
        """The number and id of the connection the handler's connect made,
        or None."""
        made = self.by_handler
        if isinstance(made, veltosdk.Instrument):
            return made._conn.number, made._conn.id
        return made


def _outcome(value, conditions=True):
    """What a call gave, to compare with its untouched run, read field by
    field: a Measurement by the data types it holds (each read: a lazy copy
    is made now), its gloss, colour, conditions (unless ``conditions`` is
    false), warning bits and time, and a stored record's name and number
    too; an Image by its shape, frame and time."""
    if isinstance(value, veltosdk.Measurement):
        types = value.data_types
        row = [type(value).__name__, types, [value.spectrum(t).shape for t in types], value.gloss is None,
               value.color().shape if 1 in types else None, int(value.warning)]
        if isinstance(value, (veltosdk.Target, veltosdk.Sample)):
            row += [value.number, value.name]
        else:
            row += [value.conditions if conditions else None, value.time is not None]
        return tuple(row)
    if isinstance(value, veltosdk.Image):
        return "Image", value.shape, value.dtype.name, isinstance(value.frame, int), value.timestamp is not None
    if isinstance(value, veltosdk.Instrument):
        return "Instrument", value.info.product, value.closed
    if isinstance(value, dict):  # (the offline map: its clock's entries move)
        return sorted(value)
    return value


def _quietly(call):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return call()


_CONDITION_GETTERS = ("VeltoSDK_GetMeasurementArea", "VeltoSDK_GetMeasurementMode", "VeltoSDK_GetSpecularComponent",
                      "VeltoSDK_GetUv", "VeltoSDK_GetUvFilter")


def state(no, member):
    """What the connection at number ``no`` holds, as capi reads it, one
    (what, code, value) a row: a failure injected there shows as the first
    row's 210."""
    value = ctypes.c_int32(0)
    rows = [("calibration status", capi.VeltoSDK_GetCalibrationStatus(no, value), value.value)]
    listed = capi.VeltoTargetList()
    ret = capi.VeltoSDK_GetSavedTargetList(no, listed)
    rows.append(("targets", ret, tuple(listed.data[:max(0, min(listed.size, 100))]) if ret <= 1 else None))
    ret = capi.VeltoSDK_GetSavedSampleCount(no, value)
    rows.append(("samples", ret, value.value if ret <= 1 else None))
    for getter in _CONDITION_GETTERS:
        ret = getattr(capi, getter)(no, value)
        rows.append((getter, ret, value.value if ret <= 1 else None))
    bits = ctypes.c_int(0)
    rows.append(("warning", capi.VeltoSDK_GetWarning(no, bits), bits.value))
    if member.startswith("simulator"):
        swept = None
        if capi.VeltoSDK_BeginOfflineMap(no) == 0:
            entry = capi.VeltoOfflineMapEntry()
            while capi.VeltoSDK_GetOfflineMapEach(no, entry) <= 1:
                swept = entry.Value if entry.Key == b"swept" else swept
        rows.append(("map entry", 0, swept))
    if member in FINDER_MEMBERS:
        rows.append(("finder image", capi.VeltoSDK_GetFinderImage(no, capi.VeltoFinderImage()), None))
    return tuple(rows)


_FRESH = {}


def _fresh_state(model, member):
    """The state of a fresh connect of the model's product name."""
    key = (_product(model), member.startswith("simulator"), member in FINDER_MEMBERS)
    if key not in _FRESH:
        with _quietly(lambda: veltosdk.connect(_product(model), offline=True)) as i:
            _FRESH[key] = state(i.number, member)
    return _FRESH[key]


_TYPES = {}


def _types_under(model, setting, value):
    """The data types of an untouched reading under ``setting`` = value."""
    if (model, setting, value) not in _TYPES:
        with veltosdk.connect(model, offline=True) as i:
            setattr(i, setting, value)
            i.calibrate()
            _TYPES[model, setting, value] = _quietly(i.measure).data_types
    return _TYPES[model, setting, value]


def left_behind(opened, held, spared=()):
    """What no object owns, as the library tells: a connection that no open
    Instrument has (but the ``spared`` ids), a hold of the calling thread
    (its unlock succeeded), an open Instrument whose calls another thread
    cannot make within 2 s."""
    owned = {i._conn.id for i in opened if not i.closed} | set(spared)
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


def _events(member, model, warmed, kind, action):
    """How many events of the kind the row's call runs, untouched (set up
    as the action's points are), what it gives, and what its connection
    holds after it."""
    point = Point(member, model, warmed, action)
    sweep = Sweep(kind, 0)
    _quietly(lambda: point.run(sweep, False))
    outcome = point.came[0] if point.came else _quietly(lambda: _outcome(point.made))
    first = point.first()
    after = state(first._conn.number, member) if first is not None and not first.closed else None
    _close_all(point.opened)
    return sweep.seen, outcome, after


def _close_all(opened):
    for i in opened:
        i.close()
    for n in connected():  # (so that the next point starts anew)
        capi.VeltoSDK_Disconnect(n)


def _sweep_row(member, model, warmed, worker, kind, action):
    """The failures of one row's sweep of every event of a kind (sampled
    past ENDS events at each end), each (the point, what was found), with
    the number of points swept."""
    faulthandler.dump_traceback_later(SWEEP_BOUND, exit=True)
    sys.unraisablehook = _record_unraisable
    # (The warnings of every thread's calls: the warning bit 0x4 is set on purpose.)
    warnings.simplefilter("ignore")
    try:
        return _sweep_points(member, model, warmed, worker, kind, action)
    finally:
        faulthandler.cancel_dump_traceback_later()


# What may come out of a call whose connection was replaced: the error that
# names the replacing connect.
_REPLACED = "replaced by a connect of"


def _check_point(point, sweep, action, untouched, untouched_state):
    """The findings of one point (the call has run), as text."""
    member, model = point.member, point.model
    first = point.first()
    replacing = point.replacing()
    ids = connected()
    replaced = first is not None and first._conn.id not in ids.values() and replacing is not None
    found = []
    swallowed = [u for u in _unraisable if member != "finalizer" or not u.startswith("KeyboardInterrupt")]
    found += [f"Python could only print {u}" for u in swallowed]
    if point.came is not None:
        raised, text, where = point.came
        allowed = raised is untouched or \
            (action == "raise" and raised is KeyboardInterrupt) or \
            (action == "close" and raised is veltosdk.VeltoConnectionError and "is closed" in text) or \
            (replaced and raised is veltosdk.VeltoConnectionError and _REPLACED in text)
        if not allowed:
            found.append(f"{raised.__name__} came out: {where}")
    elif action == "raise" and sweep.where is not None and member != "finalizer":
        found.append("the interrupt was swallowed: the call returned")
    elif sweep.where is not None and member not in ("close", "closed"):
        condition = point.condition is not None and isinstance(point.made, veltosdk.Measurement)
        try:
            got = _quietly(lambda: _outcome(point.made, conditions=not condition))
        except veltosdk.VeltoError as e:
            got = f"{type(e).__name__} on reading it: {e}"
        if condition and isinstance(got, tuple):
            # The data types a reading under the conditions it names holds;
            # what does not follow them, as untouched.
            setting = point.condition[0]
            named = getattr(point.made.conditions, setting)
            expected = _types_under(model, setting, int(named)) if named is not None else None
            if point.made.data_types != expected:
                found.append(f"holds the data types {point.made.data_types} and says {setting} {named!r}, whose "
                             f"readings hold {expected}")
            got, untouched = got[:1] + got[5:6] + got[7:], untouched[:1] + untouched[5:6] + untouched[7:]
        if got != untouched:
            found.append(f"gave {got!r}, untouched {untouched!r}")
    if point.m is not None and point.m is not point.made and member != "Measurement pickle":
        # The earlier Measurement: whole still, or its lost types named by
        # the connect that took them.
        try:
            _quietly(lambda: _outcome(point.m))
        except veltosdk.VeltoError as e:
            if _REPLACED not in str(e):
                found.append(f"the earlier Measurement: {type(e).__name__}: {e}")
    if action == "close" and sweep.where is not None and first is not None and not first.closed:
        found.append("the handler's close left the Instrument open")
    if replacing is not None and ids.get(replacing[0]) == replacing[1]:
        # The replacing connection got none of the call's C calls: it holds
        # what a fresh connect holds.
        now = state(replacing[0], member)
        if now != _fresh_state(model, member):
            found.append(f"the replacing connection holds {now}, a fresh one {_fresh_state(model, member)}")
    if point.came is None and action in ("measure", "condition") and first is not None and not first.closed and \
            untouched_state is not None:
        # The call returned on its own connection: that holds what the
        # untouched call left (the conditions aside, which the handler set).
        now = state(first._conn.number, member)
        skip = _CONDITION_GETTERS if action == "condition" else ()
        if [r for r in now if r[0] not in skip] != [r for r in untouched_state if r[0] not in skip]:
            found.append(f"its connection holds {now}, after the untouched call {untouched_state}")
    return found


def _sweep_points(member, model, warmed, worker, kind, action):
    total, untouched, untouched_state = _events(member, model, warmed, kind, action)
    between = range(ENDS + 1, total - ENDS + 1)
    step = max(1, -(-len(between) // ENDS))
    points = sorted({*range(1, min(ENDS, total) + 1), *between[step // 2::step], *range(max(1, total - ENDS + 1), total + 1)})
    failures = []
    for k in points:
        _unraisable.clear()
        point = Point(member, model, warmed, action)
        sweep = Sweep(kind, k, point.handler(action))
        _quietly(lambda: point.run(sweep, worker))
        at = f"{member} on {model} ({'warmed' if warmed else 'fresh'}, {'worker' if worker else 'main'}): " \
             f"{action} at {kind} {k} ({sweep.where})"
        found = _check_point(point, sweep, action, untouched, untouched_state)
        # A finalizer that the interrupt cut short leaves its connection
        # open (Python prints the interrupt): the next connect ends it.
        cut = member == "finalizer" and any(u.startswith("KeyboardInterrupt") for u in _unraisable)
        replacing = point.replacing()
        spared = [replacing[1]] if replacing is not None and not isinstance(point.by_handler, veltosdk.Instrument) \
            else []
        left = left_behind(point.opened, point.held, spared)
        found += [f for f in left if not (cut and "which no open Instrument owns" in f)]
        failures += [(at, f) for f in found]
        if any("waits for good" in f for f in left):
            break  # (the next points would meet the thread that waits, 2 s each)
        if spared:
            capi.VeltoSDK_DisconnectConnection(*replacing)
        # Closed from another thread, whose close waits for the calls still
        # counted in flight: none is, once the call has ended.
        opened = point.opened
        closer = threading.Thread(target=lambda: [i.close() for i in opened], daemon=True)
        closer.start()
        closer.join(2)
        if closer.is_alive():
            failures.append((at, "another thread's close waits for a call that ended"))
            break
        del point, opened
        fresh = veltosdk.connect("Halvo_1", offline=True)
        if fresh.number != 0 or len(connected()) != 1:
            failures.append((at, f"a fresh connect got number {fresh.number} beside {len(connected()) - 1} other "
                                 "connections"))
        fresh.close()
        _close_all([])
        if sweep.where is None:
            break
    return failures, len(points)


ROWS = _members_rows()


def _sweeps(member):
    """The sweeps of a member's rows: (model, warmed, worker, kind, action)."""
    found = []
    for row_member, model, warmed, worker, turn in ROWS:
        if row_member == member:
            found += [(model, warmed, worker, kind, action) for kind in ("call", "line")
                      for action in ("raise",) + _handlers(member, model, turn)]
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
    points = {at for at, _ in failures}
    assert not failures, f"{member}: at {len(points)} of {swept} points:\n" + "\n".join(
        f"{at}: {found}" for at, found in failures[:20])
