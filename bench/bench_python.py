#!/usr/bin/env python3
"""Times the Python package against the same work done without it:

- one cheap capi call against the same call from C (the extra cost a call);
- Instrument.measure() (with the spectrum and L*a*b* read from the
  Measurement) against the same cycle written by hand over capi (start,
  poll to the end, read spectrum and colour), on the simulated Halvo_1 and
  Rilko_1; the C cycle beside them;
- color_difference over a stack of 10,000 pairs against C's loop over
  VeltoSDK_CalculateEquation (the extra cost a pair);
- Instrument.finder_image() against the raw capi call into one record, on
  each simulated camera model (the target on Rilko_1, the others shown).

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
# The targets: extra ns a capi call, measure() over the hand-written cycle,
# extra ns a colour-difference pair.
CALL_EXTRA_NS = 3000
MEASURE_RATIO = {"Halvo_1": 2.0, "Rilko_1": 1.5}
PAIR_EXTRA_NS = 3000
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


def spectra(np):
    """The pairs of python_baseline.c."""
    k = np.arange(PAIRS)[:, None]
    nm = 360.0 + 10.0 * np.arange(39)[None, :]
    d = (nm - (400.0 + k % 300)) / 50.0
    samples = 20.0 + 30.0 * np.exp(-d * d)
    return samples, 0.95 * samples + 1.0


def main(argv=None):
    ap = argparse.ArgumentParser(description="Times the veltosdk package against the same calls from C.")
    ap.add_argument("--brief", action="store_true", help="a short run (CI)")
    ap.add_argument("--check", action="store_true", help="exit 1 when a figure misses its target")
    ap.add_argument("--build", type=pathlib.Path, default=ROOT / "build",
                    help="the build tree with the library and bench/python_baseline (default: %(default)s)")
    args = ap.parse_args(argv)
    os.environ.setdefault("VELTOSDK_LIBRARY", str(args.build / "libVeltoSDK.so.2"))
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
    for port, ratio in MEASURE_RATIO.items():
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
            rows.append((f"measure() on {port} vs by hand over capi", layer, hand, f"x{layer / hand:.2f}",
                         f"<= x{ratio}", layer <= ratio * hand))
            rows.append((f"  (the cycle in C on {port})", c[f"cycle_{port}"], None, "", "", True))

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

    print(f"{'':44} {'Python':>10} {'reference':>10}  figure            target")
    for what, py, ref, figure, target, met in rows:
        ref_text = f"{ref / 1000:8.2f} us" if ref is not None else ""
        mark = "" if not target else ("  met" if met else "  MISSED")
        print(f"{what:44} {py / 1000:8.2f} us {ref_text:>10}  {figure:16}  {target}{mark}")
    missed = [r[0] for r in rows if not r[5]]
    if args.check and missed:
        print("missed: " + "; ".join(missed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
