// The Jekra protocol-3 offline work of the tolerance-table, factor,
// selection and index-number commands: one line per group in
// JEKRA3_OFFLINE_WORK_TOLERANCES (the forms of JEKRA3_OFFLINE_WORK), the
// named handlers' bodies in Jekra3OfflineTolerances.cpp.
#pragma once

#define JEKRA3_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) /* one line per group, above this one */
