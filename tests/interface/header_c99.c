/*
 * The public header compiled as strict C99: every record size and every
 * field offset of the binary interface is checked at compile time, and the
 * layout as this C compiler sees it is handed to the C++ test, which
 * compares it with its own.
 */
#include <stddef.h>

#include "VeltoSDK.h"

#include "header_layout_table.h"
/* C99 has no _Static_assert: a negative array size stops the build. */
#define VELTO_C_ASSERT(name, cond) typedef char velto_c_assert_##name[(cond) ? 1 : -1]

#define CHECK_SIZE(rec, size) VELTO_C_ASSERT(size_##rec, sizeof(rec) == (size));
#define CHECK_OFFSET(rec, field, off) VELTO_C_ASSERT(off_##rec##_##field, offsetof(rec, field) == (off));
VELTO_HEADER_LAYOUT(CHECK_SIZE, CHECK_OFFSET)

/* The integers of the interface are 32 bits wide. */
VELTO_C_ASSERT(int_is_32_bits, sizeof(int) == 4);
VELTO_C_ASSERT(float_is_32_bits, sizeof(float) == 4);

typedef struct VeltoLayoutEntry {
    const char* record;
    const char* field; /* "" for the record's size */
    size_t value;
} VeltoLayoutEntry;

#define ENTRY_SIZE(rec, size) {#rec, "", sizeof(rec)},
#define ENTRY_OFFSET(rec, field, off) {#rec, #field, offsetof(rec, field)},
static const VeltoLayoutEntry c_layout[] = {VELTO_HEADER_LAYOUT(ENTRY_SIZE, ENTRY_OFFSET)};

const VeltoLayoutEntry* velto_header_c_layout(int* count);
int velto_header_c_check(void);

/* The layout of the records as compiled in C. */
const VeltoLayoutEntry* velto_header_c_layout(int* count) {
    *count = (int)(sizeof(c_layout) / sizeof(c_layout[0]));
    return c_layout;
}

/* Links this file into the test program; 0 when the codes read as C sees them. */
int velto_header_c_check(void) {
    return (VELTO_RET_OK == 0 && VELTO_RET_WARNING == 1 && VELTO_RET_TIMEOUT == 210 &&
            VELTO_CAPABILITY_RANGE == 2)
               ? 0
               : 1;
}
