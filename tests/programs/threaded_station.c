/* A C station that reads two simulated instruments on two threads of its
 * own (POSIX threads) and prints each reading's L*a*b* from the main
 * thread once both have joined. tools/test_windows.sh builds it by the C
 * command of docs/windows.md and runs it from a folder that holds it and
 * VeltoSDK.dll alone: a program that uses threads imports mingw-w64's
 * thread DLL unless it is linked as the page says. */
#include <pthread.h>
#include <stdio.h>
#include <time.h>

#include "VeltoSDK.h"

struct reading {
    const char* model;
    const char* failed; /* the call that failed, or NULL */
    int ret;
    double lab[39];
};

/* 0 is success, 1 success with a pending instrument warning. */
static int check(struct reading* r, const char* call, int ret)
{
    if (ret > 1) {
        r->failed = call;
        r->ret = ret;
    }
    return ret <= 1;
}

/* Calibrates, measures, polls until idle (a pause between polls) and reads
 * the colour values of the reading. */
static void* measure(void* arg)
{
    struct reading* r = arg;
    VeltoPortInfo port = {{0}};
    VeltoColorCond cond = {VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    const struct timespec pause = {0, 10 * 1000 * 1000};
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    int polls = 0;
    int no = -1;

    snprintf(port.port_name, sizeof port.port_name, "%s", r->model);
    if (!check(r, "VeltoSDK_Connect", VeltoSDK_Connect(&port, &no)))
        return NULL;
    if (check(r, "VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration(no)) &&
        check(r, "VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration(no)) &&
        check(r, "VeltoSDK_PerformMeasurement", VeltoSDK_PerformMeasurement(no))) {
        while (check(r, "VeltoSDK_PollingMeasurement", VeltoSDK_PollingMeasurement(no, &status)) &&
               status != VELTO_MEASUREMENT_IDLE && ++polls < 3000)
            nanosleep(&pause, NULL);
        if (r->failed == NULL && status != VELTO_MEASUREMENT_IDLE)
            r->failed = "VeltoSDK_PollingMeasurement (still running after 3000 polls)";
        if (r->failed == NULL)
            check(r, "VeltoSDK_ReadLatestDataColor", VeltoSDK_ReadLatestDataColor(no, 1, &cond, r->lab));
    }
    VeltoSDK_Disconnect(no);
    return NULL;
}

int main(void)
{
    struct reading readings[2] = {{"Lodrix_1", NULL, 0, {0}}, {"Lodrix_2", NULL, 0, {0}}};
    pthread_t threads[2];
    int started[2] = {0, 0};
    int ok = 1;
    int i;

    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE); /* the simulator instead of hardware */
    for (i = 0; i < 2; ++i)
        started[i] = pthread_create(&threads[i], NULL, measure, &readings[i]) == 0;
    for (i = 0; i < 2; ++i) {
        if (!started[i]) {
            fprintf(stderr, "%s: pthread_create failed\n", readings[i].model);
            ok = 0;
            continue;
        }
        pthread_join(threads[i], NULL);
        if (readings[i].failed != NULL) {
            fprintf(stderr, "%s: %s: %d\n", readings[i].model, readings[i].failed, readings[i].ret);
            ok = 0;
        } else {
            printf("L* = %.2f  a* = %.2f  b* = %.2f\n", readings[i].lab[0], readings[i].lab[1], readings[i].lab[2]);
        }
    }
    return ok ? 0 : 1;
}
