/*
 * The C side of bench/bench_python.py: the same calls as the Python
 * benchmark makes, from C through the shared library as an application
 * makes them.  Prints one line a case, "<case> <nanoseconds>": the best of
 * several runs, per call, per cycle, per pair or per spectrum of a stack
 * (the array functions over the whole stack in one call, and the
 * one-item functions in a loop over it).
 *   python_baseline [--brief]   (--brief: a short run, for CI)
 */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "VeltoSDK.h"

#define PAIRS 10000
#define VALUES 39

static double now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

/* The spectra of the colour-difference case; bench_python.py makes the same. */
static double samples[PAIRS][VALUES], standards[PAIRS][VALUES];

static void make_spectra(void)
{
    for (int k = 0; k < PAIRS; ++k) {
        for (int i = 0; i < VALUES; ++i) {
            double d = (360.0 + 10.0 * i - (400.0 + k % 300)) / 50.0;
            samples[k][i] = 20.0 + 30.0 * exp(-d * d);
            standards[k][i] = 0.95 * samples[k][i] + 1.0;
        }
    }
}

/* The stack of the colour cases: smooth curves (a base level and one broad
 * band, of every hue) and slightly changed samples; bench_python.py makes
 * the same. */
#define STACK 50000
static double *stack_standards, *stack_samples, *stack_out;
static int32_t* stack_status;

static int make_stack(void)
{
    stack_standards = malloc(sizeof(double) * STACK * VALUES);
    stack_samples = malloc(sizeof(double) * STACK * VALUES);
    stack_out = malloc(sizeof(double) * STACK * 4);
    stack_status = malloc(sizeof(int32_t) * STACK);
    if (!stack_standards || !stack_samples || !stack_out || !stack_status)
        return 0;
    for (int k = 0; k < STACK; ++k) {
        double base = 5.0 + (k * 37 % 600) / 10.0, centre = 380.0 + (k * 7919 % 3600) / 10.0;
        double width = 30.0 + k % 90, peak = 10.0 + k * 13 % 50;
        for (int i = 0; i < VALUES; ++i) {
            double d = (360.0 + 10.0 * i - centre) / width;
            double v = base + peak * exp(-d * d);
            stack_standards[k * VALUES + i] = v;
            stack_samples[k * VALUES + i] = 0.97 * v + 0.5 + 0.02 * i;
        }
    }
    return 1;
}

/* One pass over the stack: L*a*b* (de00 0) or dE00 (de00 1), by the array
 * function (array 1) or a call a spectrum; 0 when a row fails. */
static int stack_pass(int de00, int array)
{
    const int obs = VELTO_OBSERVER_10_DEGREE, ill = VELTO_ILLUMINANT_D65;
    if (array && !de00)
        return VeltoSDK_CalculateColorArray(obs, ill, VELTO_COLOR_SPACE_LAB, 360, 740, STACK, stack_standards,
                                            VALUES, stack_out, stack_status) == 0;
    if (array)
        return VeltoSDK_CalculateEquationArray(obs, ill, VELTO_EQUATION_DE00, 360, 740, STACK, stack_standards,
                                               VALUES, stack_samples, VALUES, NULL, stack_out, stack_status) == 0;
    for (int k = 0; k < STACK; ++k) {
        int ret = de00 ? VeltoSDK_CalculateEquation(obs, ill, VELTO_EQUATION_DE00, 360, 740,
                                                    stack_standards + k * VALUES, stack_samples + k * VALUES, NULL,
                                                    stack_out + 4 * k)
                       : VeltoSDK_CalculateColor(obs, ill, VELTO_COLOR_SPACE_LAB, 360, 740,
                                                 stack_standards + k * VALUES, stack_out + 3 * k);
        if (ret != 0)
            return 0;
    }
    return 1;
}

static int connect_calibrated(const char* port)
{
    VeltoPortInfo info;
    int no = -1;
    int32_t status = 0;
    memset(&info, 0, sizeof info);
    strncpy(info.port_name, port, sizeof info.port_name - 1);
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    if (VeltoSDK_Connect(&info, &no) > 1)
        return -1;
    VeltoSDK_PerformZeroCalibration(no);
    VeltoSDK_PerformWhiteCalibration(no);
    VeltoSDK_GetCalibrationStatus(no, &status);
    if (status == 2)
        VeltoSDK_PerformGlossCalibration(no);
    return no;
}

/* Start, poll to the end, read the spectrum and its L*a*b*. */
static int cycle(int no)
{
    static const VeltoColorCond cond = {VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    double spectrum[VALUES], lab[VALUES];
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    if (VeltoSDK_PerformMeasurement(no) > 1)
        return 0;
    while (status != VELTO_MEASUREMENT_IDLE)
        if (VeltoSDK_PollingMeasurement(no, &status) > 1)
            return 0;
    return VeltoSDK_ReadLatestDataSpec(no, 1, spectrum) <= 1 &&
           VeltoSDK_ReadLatestDataColor(no, 1, &cond, lab) <= 1;
}

int main(int argc, char** argv)
{
    const int brief = argc > 1 && strcmp(argv[1], "--brief") == 0;
    const int runs = brief ? 2 : 7;
    const int calls = brief ? 20000 : 500000, cycles = brief ? 200 : 5000, pair_runs = brief ? 1 : 5;
    const char* ports[] = {"Halvo_1", "Rilko_1", "Nerro_3"};
    const int port_count = (int)(sizeof ports / sizeof ports[0]);
    VeltoVersion version;
    double best;
    make_spectra();

    best = 1e300;
    for (int r = 0; r < runs; ++r) {
        double t0 = now_ns();
        for (int i = 0; i < calls; ++i)
            VeltoSDK_GetSDKVersion(&version);
        double t = (now_ns() - t0) / calls;
        best = t < best ? t : best;
    }
    printf("call_GetSDKVersion %.1f\n", best);

    for (int p = 0; p < port_count; ++p) {
        int no = connect_calibrated(ports[p]);
        int warning = 0;
        if (no < 0) {
            fprintf(stderr, "python_baseline: %s does not connect\n", ports[p]);
            return 1;
        }
        if (p == 0) {
            best = 1e300;
            for (int r = 0; r < runs; ++r) {
                double t0 = now_ns();
                for (int i = 0; i < calls; ++i)
                    VeltoSDK_GetWarning(no, &warning);
                double t = (now_ns() - t0) / calls;
                best = t < best ? t : best;
            }
            printf("call_GetWarning %.1f\n", best);
        }
        best = 1e300;
        for (int r = 0; r < runs; ++r) {
            double t0 = now_ns();
            for (int i = 0; i < cycles; ++i)
                if (!cycle(no)) {
                    fprintf(stderr, "python_baseline: a cycle on %s failed\n", ports[p]);
                    return 1;
                }
            double t = (now_ns() - t0) / cycles;
            best = t < best ? t : best;
        }
        printf("cycle_%s %.1f\n", ports[p], best);
        VeltoSDK_Disconnect(no);
    }

    best = 1e300;
    for (int r = 0; r < pair_runs; ++r) {
        double out[4];
        double t0 = now_ns();
        for (int k = 0; k < PAIRS; ++k)
            if (VeltoSDK_CalculateEquation(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_EQUATION_DE00, 360,
                                           740, standards[k], samples[k], NULL, out) != 0) {
                fprintf(stderr, "python_baseline: pair %d failed\n", k);
                return 1;
            }
        double t = (now_ns() - t0) / PAIRS;
        best = t < best ? t : best;
    }
    printf("pair_CalculateEquation %.1f\n", best);

    if (!make_stack()) {
        fprintf(stderr, "python_baseline: no memory for the stack\n");
        return 1;
    }
    {
        static const char* names[2][2] = {{"stack_lab_loop", "stack_lab_array"}, {"stack_de00_loop", "stack_de00_array"}};
        const int stack_runs = brief ? 3 : 10;
        for (int de00 = 0; de00 < 2; ++de00)
            for (int array = 0; array < 2; ++array) {
                best = 1e300;
                for (int r = 0; r < stack_runs; ++r) {
                    double t0 = now_ns();
                    if (!stack_pass(de00, array)) {
                        fprintf(stderr, "python_baseline: a row of %s failed\n", names[de00][array]);
                        return 1;
                    }
                    double t = (now_ns() - t0) / STACK;
                    best = t < best ? t : best;
                }
                printf("%s %.2f\n", names[de00][array], best);
            }
    }
    return 0;
}
