/* A station that owns one instrument by its serial number: a reading for
 * each line on its standard input, printed as "reading <port> <first
 * spectral value>", from that instrument alone, wherever it is.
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

/* The port of the instrument of that serial number into port: the network's
 * answers to a discovery, then a search of each serial port; 0 where none
 * has it. */
static int find(const Owned* own, VeltoPortInfo* port)
{
    int32_t count = 0, i;
    VeltoSDK_SetWLANBroadcast(&own->broadcast);
    if (VeltoSDK_SearchWLANDevice(&count) > VELTO_RET_WARNING)
        count = 0; /* the socket did not open: the serial ports only */
    for (i = 0; i < count; ++i) {
        VeltoWlanDeviceInfo found;
        if (VeltoSDK_GetWLANDevice(i, &found) == VELTO_RET_OK && found.SerialNo == own->serial) {
            snprintf(port->port_name, sizeof port->port_name, "IP%d.%d.%d.%d", (int)found.IpAddress[0],
                     (int)found.IpAddress[1], (int)found.IpAddress[2], (int)found.IpAddress[3]);
            return 1;
        }
    }
    for (i = 0; i < own->n_serial; ++i) {
        VeltoPortInfo candidate = {{0}};
        VeltoSearchInfo found;
        snprintf(candidate.port_name, sizeof candidate.port_name, "%s", own->serial_ports[i]);
        if (VeltoSDK_SearchInstrument(&candidate, &found) == VELTO_RET_OK && found.serial_number == own->serial) {
            *port = candidate;
            return 1;
        }
    }
    return 0;
}

/* Connects and calibrates the instrument of that serial number and returns
 * its number: a connect that reaches another instrument, or none, finds it
 * again and connects there (port then names where). */
static int connect_own(const Owned* own, VeltoPortInfo* port, int known)
{
    for (;;) {
        int no = -1;
        if (known && VeltoSDK_Connect(port, &no) <= VELTO_RET_WARNING) {
            VeltoInstrumentInfo info;
            if (VeltoSDK_GetInstrumentInfo(no, &info) <= VELTO_RET_WARNING && info.SerialNo == own->serial &&
                VeltoSDK_PerformZeroCalibration(no) <= VELTO_RET_WARNING &&
                VeltoSDK_PerformWhiteCalibration(no) <= VELTO_RET_WARNING)
                return no;
            VeltoSDK_Disconnect(no); /* another instrument at that port, or a lost link */
        }
        known = find(own, port);
        if (!known) { /* not on the network yet: look again in a second */
#ifdef _WIN32
            Sleep(1000);
#else
            struct timespec second = {1, 0};
            nanosleep(&second, NULL);
#endif
        }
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
        while (measure(no, spectrum) > VELTO_RET_WARNING) {
            VeltoSDK_Disconnect(no); /* sends nothing after a lost link */
            no = connect_own(&own, &port, 1);
        }
        printf("reading %s %.1f\n", port.port_name, spectrum[0]);
        fflush(stdout);
    }
    VeltoSDK_Disconnect(no);
    return 0;
}
