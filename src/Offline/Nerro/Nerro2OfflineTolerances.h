// The tolerance commands of the Nerro protocol-2 offline work table.
#pragma once

#define NERRO2_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    /* one line per group of commands, above this one */
