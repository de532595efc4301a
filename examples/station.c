/* A station that owns one instrument by its serial number: a reading for
 * each line on its standard input, printed as "reading <port> <first
 * spectral value>", from that instrument alone, wherever it is. While it
 * waits for its instrument it says so once on its standard error, a line a
 * state: "station: not found ...", "station: refused <port> ...",
 * "station: failed <port> after the connect ...", "station: reconnecting
 * ..." and, after each connect, "station: calibrating <port> ...", as the
 * zero and white calibrations run (the library's log, VeltoSDK_LOG, says
 * the cause of each code).
 *
 *   station SERIAL PORT BROADCAST [COM...]
 *
 * PORT is where the instrument was last seen ("IP192.168.1.20"), BROADCAST
 * the network's broadcast address for the discovery ("192.168.1.255"), the
 * COM names the serial ports to search where the network does not find it. */
#ifndef _WIN32
#define _POSIX_C_SOURCE 200809L /* nanosleep */
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "VeltoSDK.h"

typedef struct Owned {
    int32_t serial;
    VeltoIpAddress broadcast;
    char** serial_ports; /* n_serial COM names */
    int n_serial;
} Owned;

static char said[512]; /* the last state said; a reading clears it */

/* Says the state the station waits in, once: the same line is not said again. */
static void say(const char* line)
{
    if (strcmp(line, said) == 0)
        return;
    snprintf(said, sizeof said, "%s", line);
    fprintf(stderr, "station: %s\n", line);
}

/* The port of the instrument of that serial number into port: the network's
 * answers to a discovery, then a search of each serial port; 0 where none
 * has it (every failure is "not found yet"), the serial numbers that did
 * answer said. */
static int find(const Owned* own, VeltoPortInfo* port)
{
    char line[512], answers[256] = "";
    size_t at;
    int32_t count = 0, i;
    int ret;
    VeltoSDK_SetWLANBroadcast(&own->broadcast);
    ret = VeltoSDK_SearchWLANDevice(&count);
    if (ret > VELTO_RET_WARNING)
        count = 0; /* no network, or no route to the broadcast address: the serial ports only */
    for (i = 0; i < count; ++i) {
        VeltoWlanDeviceInfo found;
        VeltoPortInfo at_port = {{0}};
        if (VeltoSDK_GetWLANDevice(i, &found) != VELTO_RET_OK)
            continue;
        snprintf(at_port.port_name, sizeof at_port.port_name, "IP%d.%d.%d.%d", (int)found.IpAddress[0],
                 (int)found.IpAddress[1], (int)found.IpAddress[2], (int)found.IpAddress[3]);
        if (found.SerialNo == own->serial) {
            *port = at_port;
            return 1;
        }
        at = strlen(answers);
        snprintf(answers + at, sizeof answers - at, "%s%ld at %s", at == 0 ? ": " : ", ", (long)found.SerialNo,
                 at_port.port_name);
    }
    snprintf(line, sizeof line, "not found (serial number %ld): the discovery returned %d with %ld answers%s",
             (long)own->serial, ret, (long)count, answers);
    for (i = 0; i < own->n_serial; ++i) {
        VeltoPortInfo candidate = {{0}};
        VeltoSearchInfo found;
        snprintf(candidate.port_name, sizeof candidate.port_name, "%s", own->serial_ports[i]);
        ret = VeltoSDK_SearchInstrument(&candidate, &found);
        if (ret == VELTO_RET_OK && found.serial_number == own->serial) {
            *port = candidate;
            return 1;
        }
        at = strlen(line);
        if (ret == VELTO_RET_OK)
            snprintf(line + at, sizeof line - at, "; %s holds serial number %ld", candidate.port_name,
                     (long)found.serial_number);
        else /* nothing there, the line held by another program, no such port */
            snprintf(line + at, sizeof line - at, "; the search of %s returned %d", candidate.port_name, ret);
    }
    at = strlen(line);
    snprintf(line + at, sizeof line - at, "; looking again");
    say(line);
    return 0;
}

/* Says what failed after a connect: the step, its code, and for 10, 100 and
 * 210 that the link to the instrument failed there. */
static void say_failed(const VeltoPortInfo* port, const char* step, int ret)
{
    char line[160];
    const int lost = ret == VELTO_RET_NO_DEVICE || ret == VELTO_RET_CONNECTION_ERROR || ret == VELTO_RET_TIMEOUT;
    snprintf(line, sizeof line, "failed %s after the connect: %s returned %d%s", port->port_name, step, ret,
             lost ? " (the link to it failed)" : "");
    say(line);
}

/* Connects and calibrates the instrument of that serial number and returns
 * its number: without a port (known 0), or where the connect fails or
 * reaches another instrument, it finds the instrument again (port then names
 * where). */
static int connect_own(const Owned* own, VeltoPortInfo* port, int known)
{
    for (;;) {
        char line[160];
        int no = -1, ret;
        VeltoInstrumentInfo info;
        if (!known && !find(own, port)) { /* not found yet: look again in a second */
#ifdef _WIN32
            Sleep(1000);
#else
            struct timespec second = {1, 0};
            nanosleep(&second, NULL);
#endif
            continue;
        }
        known = 0; /* where this connect fails: find it again */
        ret = VeltoSDK_Connect(port, &no);
        if (ret > VELTO_RET_WARNING) { /* the port did not open, or nothing answered there */
            snprintf(line, sizeof line, "refused %s: the connect returned %d", port->port_name, ret);
            say(line);
            continue;
        }
        ret = VeltoSDK_GetInstrumentInfo(no, &info);
        if (ret > VELTO_RET_WARNING)
            say_failed(port, "the read of its serial number", ret);
        else if (info.SerialNo != own->serial) {
            snprintf(line, sizeof line, "refused %s: another instrument there (serial number %ld)", port->port_name,
                     (long)info.SerialNo);
            say(line);
        } else {
            snprintf(line, sizeof line, "calibrating %s: zero, then white (the white reference at the port)",
                     port->port_name);
            say(line);
            if ((ret = VeltoSDK_PerformZeroCalibration(no)) > VELTO_RET_WARNING)
                say_failed(port, "the zero calibration", ret);
            else if ((ret = VeltoSDK_PerformWhiteCalibration(no)) > VELTO_RET_WARNING)
                say_failed(port, "the white calibration", ret);
            else
                return no;
        }
        VeltoSDK_Disconnect(no); /* another instrument at that port, a lost link or a failed calibration */
    }
}

/* One reading; its code (above 1: every code a reading can fail with). */
static int measure(int no, double* spectrum)
{
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    int ret = VeltoSDK_PerformMeasurement(no);
    while (ret <= VELTO_RET_WARNING && status != VELTO_MEASUREMENT_IDLE)
        ret = VeltoSDK_PollingMeasurement(no, &status);
    return ret <= VELTO_RET_WARNING ? VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum) : ret;
}

int main(int argc, char** argv)
{
    Owned own;
    VeltoPortInfo port = {{0}};
    char sample[256];
    int no;
    if (argc < 4)
        return 2;
    own.serial = (int32_t)strtol(argv[1], NULL, 10);
    if (sscanf(argv[3], "%d.%d.%d.%d", &own.broadcast.octet[0], &own.broadcast.octet[1], &own.broadcast.octet[2],
               &own.broadcast.octet[3]) != 4)
        return 2;
    own.serial_ports = argv + 4;
    own.n_serial = argc - 4;
    snprintf(port.port_name, sizeof port.port_name, "%s", argv[2]);
    no = connect_own(&own, &port, 1);
    while (fgets(sample, sizeof sample, stdin) != NULL) { /* a sample to read */
        double spectrum[39];
        int ret;
        while ((ret = measure(no, spectrum)) > VELTO_RET_WARNING) {
            char line[96];
            snprintf(line, sizeof line, "reconnecting: the reading failed with %d", ret);
            say(line);
            VeltoSDK_Disconnect(no);           /* sends nothing after a lost link */
            no = connect_own(&own, &port, 0); /* the discovery first: where is it now? */
        }
        said[0] = '\0';
        printf("reading %s %.1f\n", port.port_name, spectrum[0]);
        fflush(stdout);
    }
    VeltoSDK_Disconnect(no);
    return 0;
}
