#!/usr/bin/env python3
"""Times the Python package against the same work done without it:

- one cheap capi call against the same call from C (the extra cost a call);
- Instrument.measure() (with the spectrum and L*a*b* read from the
  Measurement) against the same cycle written by hand over capi (start,
  poll to the end, read spectrum and colour), on the simulated Halvo_1,
  Rilko_1 and Nerro_3; and against the same cycle in C; measure() alone
  against the library calls it makes, replayed;
- color_difference over a stack of 10,000 pairs against C's loop over
  VeltoSDK_CalculateEquation (the extra cost a pair);
- Instrument.finder_image() against the raw capi call into one record, on
  each simulated camera model (the target on Rilko_1, the others shown).
- color (L*a*b*) and color_difference (dE00) over 50,000 smooth spectra
  against the C array functions, the C loop of one call a spectrum, and
  colour-science's batch road on the same data (ASTM E308 weighting tables
  as one matrix product, XYZ_to_Lab, delta_E CIE 2000), D65 and 10 degrees,
  on one core.  colour-science is imported where installed, else from
  shared/third-party/colour-science beside the checkout (or beside one of
  its parent folders); where neither is there, that comparison is skipped
  and the table says so.

The C side is build/bench/python_baseline (built with the benchmarks:
tools/configure.sh -DVELTO_BUILD_BENCH=ON).  Every figure is the best of
several runs.  Prints a table with the targets; --check exits 1 when one is
missed.

    python3 bench/bench_python.py [--brief] [--check] [--build DIR]
"""
import argparse
import ctypes
import os
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

PAIRS = 10000
STACK = 50000
# The stack's targets: Python over colour-science's batch at least, Python
# over the C array function at most, the C loop over the C array function
# at least.
STACK_OVER_COLOUR_SCIENCE = 5.0
STACK_OVER_C_ARRAY = 1.2
LOOP_OVER_ARRAY = 1.5
# The targets: extra ns a capi call, measure() over the hand-written cycle,
# extra ns a colour-difference pair.
CALL_EXTRA_NS = 3000
MEASURE_RATIO = {"Halvo_1": 2.0, "Rilko_1": 1.5}
# The models measure() is timed on (Nerro_3 copies four data types at once,
# where the hand-written cycle reads one: no target against it).
MEASURE_PORTS = ("Halvo_1", "Rilko_1", "Nerro_3")
PAIR_EXTRA_NS = 3000
# measure() alone over the library calls it makes, replayed through ctypes
# (what the package adds beside them): no more than the package added when
# it learnt once which data types a model refuses (measured so, x1.85,
# x1.32 and x1.31 on an 8-core x86-64 machine; with every call's hold and
# connection checks, x1.81, x1.36 and x1.39 on a 15-core AMD EPYC).
OWN_CALLS_RATIO = {"Halvo_1": 1.9, "Rilko_1": 1.4, "Nerro_3": 1.4}
FINDER_RATIO = 1.3
FINDER_PORTS = ("Rilko_1", "Quibra_1", "Pavor_2", "Brask", "Ulvex", "Vardix")


def best_ns(functions, count, runs):
    """The best time of one call of each function (called count times a
    run).  The runs of the functions take turns, so that a busy spell of
    the machine meets them alike."""
    best = [float("inf")] * len(functions)
    for _ in range(runs):
        for i, function in enumerate(functions):
            t0 = time.perf_counter_ns()
            for _ in range(count):
                function()
            best[i] = min(best[i], (time.perf_counter_ns() - t0) / count)
    return best


def own_calls(call):
    """The library calls that call() makes, in order, as (function, args):
    every name of the package bound to a library function is wrapped for
    one call of it.  Replayed, they are what call() costs in the library
    (and in ctypes) alone."""
    bound = [(module, name, value) for module in [m for n, m in sys.modules.items() if n.startswith("veltosdk")]
             for name, value in list(vars(module).items()) if isinstance(value, ctypes._CFuncPtr)]
    made = []

    def wrap(function):
        def recorded(*args):
            made.append((function, args))
            return function(*args)
        return recorded

    for module, name, function in bound:
        setattr(module, name, wrap(function))
    try:
        call()
    finally:
        for module, name, function in bound:
            setattr(module, name, function)
    return made


def spectra(np):
    """The pairs of python_baseline.c."""
    k = np.arange(PAIRS)[:, None]
    nm = 360.0 + 10.0 * np.arange(39)[None, :]
    d = (nm - (400.0 + k % 300)) / 50.0
    samples = 20.0 + 30.0 * np.exp(-d * d)
    return samples, 0.95 * samples + 1.0


def stack(np):
    """The stack of python_baseline.c: smooth curves of every hue, and
    slightly changed samples."""
    k = np.arange(STACK)[:, None]
    i = np.arange(39)[None, :]
    base, centre = 5.0 + (k * 37 % 600) / 10.0, 380.0 + (k * 7919 % 3600) / 10.0
    width, peak = 30.0 + k % 90, 10.0 + k * 13 % 50
    d = (360.0 + 10.0 * i - centre) / width
    standards = base + peak * np.exp(-d * d)
    return standards, 0.97 * standards + 0.5 + 0.02 * i


def import_colour_science():
    """colour-science where installed, else from shared/third-party beside
    the checkout or one of its parents: (module, None), or (None, why not)."""
    try:
        import colour
        return colour, None
    except ImportError:
        pass
    for folder in [ROOT.parent, *ROOT.parent.parents]:
        path = folder / "shared" / "third-party" / "colour-science"
        if (path / "colour" / "__init__.py").is_file():
            sys.path.insert(0, str(path))
            try:
                import warnings
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    import colour
                return colour, None
            except ImportError as e:
                return None, f"colour-science at {path} does not import ({e})"
    return None, "colour-science is not installed, nor in shared/third-party beside the checkout"


def colour_science_road(colour, np):
    """colour-science's batch road, D65 and 10 degrees, over 39 values from
    360 nm: the L*a*b* of a stack and the dE00 of two stacks."""
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        cmfs = colour.MSDS_CMFS["CIE 1964 10 Degree Standard Observer"].copy().align(
            colour.SpectralShape(360, 780, 1))
        illuminant = colour.SDS_ILLUMINANTS["D65"].copy().align(cmfs.shape)
        tables = colour.colorimetry.tristimulus_weighting_factors_ASTME2022(
            cmfs, illuminant, colour.SpectralShape(360, 780, 10))
        weights = colour.colorimetry.adjust_tristimulus_weighting_factors_ASTME308(
            tables, colour.SpectralShape(360, 780, 10), colour.SpectralShape(360, 740, 10))
    # Reflectance in percent to X, Y, Z on 0..1, XYZ_to_Lab's domain.
    weights = weights / 10000.0
    white = colour.CCS_ILLUMINANTS["CIE 1964 10 Degree Standard Observer"]["D65"]

    def lab(spectra):
        return colour.XYZ_to_Lab(spectra @ weights, white)

    def de00(samples, standards):
        return colour.delta_E(lab(standards), lab(samples), method="CIE 2000")

    return lab, de00


def stack_rows(np, c, runs):
    """The stack's rows of the table: Python, the C array functions, the C
    loop, colour-science."""
    import veltosdk
    standards, samples = stack(np)
    rows = []
    py_lab = best_ns([lambda: veltosdk.color(standards)], 1, runs)[0] / STACK
    py_de = best_ns([lambda: veltosdk.color_difference(samples, standards)], 1, runs)[0] / STACK
    for what, py, key in (("color, 50,000 spectra, L*a*b*", py_lab, "lab"),
                          ("color_difference, 50,000 pairs, dE00", py_de, "de00")):
        array, loop = c[f"stack_{key}_array"], c[f"stack_{key}_loop"]
        rows.append((f"{what}, vs the C array function", py, array, f"x{py / array:.2f}",
                     f"<= x{STACK_OVER_C_ARRAY}", py <= STACK_OVER_C_ARRAY * array))
        rows.append((f"  (C loop vs the C array function)", loop, array, f"x{loop / array:.2f}",
                     f">= x{LOOP_OVER_ARRAY}", loop >= LOOP_OVER_ARRAY * array))
    colour, why = import_colour_science()
    if colour is None:
        rows.append((f"colour-science: skipped, {why}", None, None, "", "", True))
        return rows
    lab, de00 = colour_science_road(colour, np)
    cs_lab = best_ns([lambda: lab(standards)], 1, runs)[0] / STACK
    cs_de = best_ns([lambda: de00(samples, standards)], 1, runs)[0] / STACK
    for what, py, cs in (("color (L*a*b*) vs colour-science", py_lab, cs_lab),
                         ("color_difference (dE00) vs colour-science", py_de, cs_de)):
        rows.append((what, py, cs, f"x{cs / py:.1f} faster", f">= x{STACK_OVER_COLOUR_SCIENCE}",
                     cs >= STACK_OVER_COLOUR_SCIENCE * py))
    # How far the two roads' tables and conventions lie apart (for the eye).
    gap = float(np.abs(veltosdk.color(standards) - lab(standards)).max())
    rows.append((f"  (largest L*a*b* gap between the roads: {gap:.3f})", None, None, "", "", True))
    return rows


def main(argv=None):
    ap = argparse.ArgumentParser(description="Times the veltosdk package against the same calls from C.")
    ap.add_argument("--brief", action="store_true", help="a short run (CI)")
    ap.add_argument("--check", action="store_true", help="exit 1 when a figure misses its target")
    ap.add_argument("--build", type=pathlib.Path, default=ROOT / "build",
                    help="the build tree with the library and bench/python_baseline (default: %(default)s)")
    args = ap.parse_args(argv)
    os.environ.setdefault("VELTOSDK_LIBRARY", str(args.build / "libVeltoSDK.so.2"))
    # One core for everything timed, NumPy's matrix products included (the
    # C side inherits the affinity).
    for threads in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
        os.environ[threads] = "1"
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    sys.path.insert(0, str(ROOT / "python"))
    import numpy as np
    import veltosdk
    from veltosdk import capi

    baseline = args.build / "bench" / "python_baseline"
    c = {}
    for line in subprocess.run([str(baseline)] + (["--brief"] if args.brief else []), check=True,
                               capture_output=True, text=True).stdout.splitlines():
        name, value = line.split()
        c[name] = float(value)

    runs = 3 if args.brief else 15
    calls, cycles = (20000, 100) if args.brief else (100000, 1000)
    rows = []  # (what, Python ns, reference ns, figure, target text, met)

    version = capi.VeltoVersion()
    f = capi.VeltoSDK_GetSDKVersion
    py, = best_ns([lambda: f(version)], calls, runs)
    rows.append(("capi.VeltoSDK_GetSDKVersion vs C", py, c["call_GetSDKVersion"],
                 f"+{py - c['call_GetSDKVersion']:.0f} ns", f"<= +{CALL_EXTRA_NS} ns",
                 py - c["call_GetSDKVersion"] <= CALL_EXTRA_NS))

    cond = capi.VeltoColorCond(capi.VELTO_OBSERVER_10_DEGREE, capi.VELTO_ILLUMINANT_D65, capi.VELTO_COLOR_SPACE_LAB)
    for port in MEASURE_PORTS:
        with veltosdk.connect(port, offline=True) as instrument:
            instrument.calibrate()
            no = instrument.number
            if port == "Halvo_1":
                warning = ctypes.c_int()
                g = capi.VeltoSDK_GetWarning
                py, = best_ns([lambda: g(no, warning)], calls, runs)
                rows.append(("capi.VeltoSDK_GetWarning vs C", py, c["call_GetWarning"],
                             f"+{py - c['call_GetWarning']:.0f} ns", f"<= +{CALL_EXTRA_NS} ns",
                             py - c["call_GetWarning"] <= CALL_EXTRA_NS))

            status = ctypes.c_int32()
            spectrum = (ctypes.c_double * 39)()
            lab = (ctypes.c_double * 39)()

            def by_hand():
                # The cycle over capi, as an application writes it.
                if capi.VeltoSDK_PerformMeasurement(no) > 1:
                    raise RuntimeError("start")
                status.value = capi.VELTO_MEASUREMENT_RUNNING
                while status.value != capi.VELTO_MEASUREMENT_IDLE:
                    if capi.VeltoSDK_PollingMeasurement(no, status) > 1:
                        raise RuntimeError("poll")
                if capi.VeltoSDK_ReadLatestDataSpec(no, 1, spectrum) > 1 or \
                        capi.VeltoSDK_ReadLatestDataColor(no, 1, cond, lab) > 1:
                    raise RuntimeError("read")
                return np.array(spectrum[:39]), np.array(lab[:3])

            def pythonic():
                m = instrument.measure()
                return m.spectrum(), m.color()

            pythonic()  # the first measurement also learns the model's data types
            hand, layer = best_ns([by_hand, pythonic], cycles, runs)
            ratio = MEASURE_RATIO.get(port)
            rows.append((f"measure() on {port} vs by hand over capi", layer, hand, f"x{layer / hand:.2f}",
                         f"<= x{ratio}" if ratio else "", ratio is None or layer <= ratio * hand))
            calls_made = own_calls(instrument.measure)

            def replay():
                for function, args in calls_made:
                    function(*args)

            alone, own = best_ns([replay, instrument.measure], cycles, runs)
            rows.append((f"measure() on {port} vs its own {len(calls_made)} library calls", own, alone,
                         f"x{own / alone:.2f}", f"<= x{OWN_CALLS_RATIO[port]}" if port in OWN_CALLS_RATIO else "",
                         port not in OWN_CALLS_RATIO or own <= OWN_CALLS_RATIO[port] * alone))
            cycle = c[f"cycle_{port}"]
            rows.append((f"  (measure() on {port} vs the cycle in C)", layer, cycle, f"x{layer / cycle:.2f}", "",
                         True))

    samples, standards = spectra(np)
    py = best_ns([lambda: veltosdk.color_difference(samples, standards)], 1, 2 if args.brief else 5)[0] / PAIRS
    rows.append(("color_difference, 10,000 pairs, vs C's loop", py, c["pair_CalculateEquation"],
                 f"+{py - c['pair_CalculateEquation']:.0f} ns a pair", f"<= +{PAIR_EXTRA_NS} ns",
                 py - c["pair_CalculateEquation"] <= PAIR_EXTRA_NS))

    f = capi.VeltoSDK_GetFinderImage
    for port in FINDER_PORTS:
        with veltosdk.connect(port, offline=True) as instrument:
            instrument.finder_image()  # the camera on
            no, record = instrument.number, capi.VeltoFinderImage()
            raw, py = best_ns([lambda: f(no, record), instrument.finder_image], 10 if args.brief else 30, runs)
        target = port == FINDER_PORTS[0]
        rows.append((f"finder_image() on {port} vs capi" if target else f"  (finder_image() on {port})", py, raw,
                     f"x{py / raw:.2f}", f"<= x{FINDER_RATIO}" if target else "",
                     py <= FINDER_RATIO * raw or not target))

    rows += stack_rows(np, c, 2 if args.brief else 7)

    print(f"{'':52} {'Python':>10} {'reference':>10}  figure            target")
    for what, py, ref, figure, target, met in rows:
        py_text = f"{py / 1000:8.3f} us" if py is not None else ""
        ref_text = f"{ref / 1000:8.3f} us" if ref is not None else ""
        mark = "" if not target else ("  met" if met else "  MISSED")
        print(f"{what:52} {py_text:>10} {ref_text:>10}  {figure:16}  {target}{mark}")
    missed = [r[0] for r in rows if not r[5]]
    if args.check and missed:
        print("missed: " + "; ".join(missed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
