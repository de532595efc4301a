// The UV-adjustment commands of the Lodrix protocol-2 offline work table.
#pragma once

#define LODRIX2_OFFLINE_WORK_UV_ADJUST(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    /* one line per group of commands, above this one */
