// The Jekra protocol-3 offline work of the target header and data, sample,
// custom-index and job-step commands: one line per group in
// JEKRA3_OFFLINE_WORK_RECORDS (the forms of JEKRA3_OFFLINE_WORK), the
// named handlers' bodies in Jekra3OfflineRecords.cpp.
#pragma once

#define JEKRA3_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN) /* one line per group, above this one */
