/*
 * Translates between the library's negative exception codes and the return codes of the exported
 * functions, and builds the exception texts from the same rows. Each lookup is a linear scan of
 * one fixed table that ends at the first match, with a fallback when no row fits. The error
 * constructor looks up text and return code once, while GetReturnCode scans again on each call.
 */
#include "Errors/ReturnCodeTable.h"

#include "Errors/VeltoException.h"

#include <cstdio>

// Row order matters to the reverse lookup only, because each exception code occurs once but return
// codes repeat. Moving a row above another with the same return code changes what that return code
// maps back to: 182 now yields -9938, since that row precedes -9980 and -9979.
const ReturnCodeRow ReturnCodeTable[62] = {
    {-9999, 200, "unknown error"},
    {-9998, 100, "link failure"},
    {-9997, 10, "port open failure"},
    {-9996, 100, "link failure"},
    {-9995, 100, "link failure"},
    {-9994, 30, "not supported"},
    {-9993, 30, "not supported"},
    {-9992, 25, "invalid argument"},
    {-9991, 45, "no data"},
    {-9990, 10, "packet encoding failure"},
    {-9989, 100, "port read or reopen failure"},
    {-9988, 200, "checksum mismatch"},
    {-9987, 200, "bad reply data"},
    {-9985, 180, "instrument error ER1 bit 0"},
    {-9984, 180, "instrument error ER1 bit 1"},
    {-9938, 182, "instrument error ER1 bit 13"},
    {-9983, 111, "instrument error ER1 bit 14"},
    {-9982, 112, "instrument error ER1 bit 17"},
    {-9981, 113, "instrument error ER1 bit 18"},
    {-9980, 182, "measurement-condition motor time-out"},
    {-9979, 182, "specular-component motor time-out"},
    {-9978, 110, "instrument error ER1 bit 29"},
    {-9977, 120, "instrument error ER2 bit 0"},
    {-9976, 120, "instrument error ER2 bit 1"},
    {-9975, 130, "no valid zero calibration"},
    {-9974, 130, "no valid white calibration"},
    {-9973, 114, "instrument error ER2 bit 4"},
    {-9972, 50, "instrument error ER2 bit 6"},
    {-9971, 50, "instrument error ER2 bit 7"},
    {-9970, 120, "instrument error ER2 bit 10"},
    {-9969, 130, "no valid gloss calibration"},
    {-9968, 120, "instrument error ER2 bit 12"},
    {-9967, 115, "lamp intensity"},
    {-9966, 130, "no valid user calibration"},
    {-9965, 131, "user calibration not set"},
    {-9964, 170, "condition conflict"},
    {-9963, 171, "corner extraction failure"},
    {-9962, 140, "instrument error ER2 bit 18"},
    {-9961, 46, "data protected"},
    {-9960, 198, "duplicated target"},
    {-9959, 200, "instrument error ER2 bit 24"},
    {-9958, 10, "instrument error ER2 bit 25"},
    {-9957, 200, "instrument error ER2 bit 26"},
    {-9956, 30, "not supported"},
    {-9955, 200, "instrument error ER2 bit 29"},
    {-9954, 30, "instrument error ER2 bit 30"},
    {-9953, 25, "unsupported value"},
    {-9952, 190, "unexpected value"},
    {-9951, 195, "colour calculation failure"},
    {-9950, 116, "camera failure"},
    {-9949, 172, "UV adjustment: difference too small"},
    {-9945, 173, "instrument error ER3 bit 3"},
    {-9948, 196, "UV adjustment failed"},
    {-9947, 117, "busy"},
    {-9946, 118, "mechanism busy"},
    {-9941, 119, "detection failed"},
    {-9944, 174, "instrument error ER3 bit 4"},
    {-9943, 190, "instrument error ER3 bit 5"},
    {-9942, 25, "instrument error ER3 bit 6"},
    {-9940, 175, "pointer extraction failure"},
    {-9937, 176, "module start-up failure"},
    {-9986, 210, "time-out"},
};

int ReturnCodeFromExceptionCode(std::int32_t code) noexcept {
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        if (row.exceptionCode == code) return row.returnCode;
    }
    // Zero has no row either, so a success status passed in here would come back as 200.
    return 200;
}

const char* ExceptionCodeText(std::int32_t code) noexcept {
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        if (row.exceptionCode == code) return row.text;
    }
    // Null lets the caller tell a missing row from the -9999 row, whose text is "unknown error".
    return nullptr;
}

// Not a true inverse: -9995 maps to 100, but 100 maps back to -9998, the first row with that
// value.
int ExceptionCodeFromReturnCode(int returnCode) noexcept {
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        if (row.returnCode == returnCode) return row.exceptionCode;
    }
    return VELTO_ERROR_UNKNOWN;
}

// Warning bits held in code_ go through the same lookup, so a word such as 0x00002040 matches no
// row and gives 200.
int VeltoException::GetReturnCode() const noexcept { return ReturnCodeFromExceptionCode(code_); }

// Formats into the fixed member buffer, so nothing is allocated and the constructor can be
// noexcept; snprintf cuts a text that is too long and still terminates it.
VeltoException::VeltoException(std::int32_t code, const char* type) noexcept : code_(code) {
    const char* text = ExceptionCodeText(code);
    // A null pointer must not reach %s, hence the substitute text: code 5 gives "VeltoException
    // 200: unknown code (5)".
    std::snprintf(what_, sizeof what_, "%s %d: %s (%d)", type, ReturnCodeFromExceptionCode(code),
                  text != nullptr ? text : "unknown code", static_cast<int>(code));
}

// The unnamed tag only selects this overload, which skips the table because the bits are no
// exception code.
VeltoException::VeltoException(std::int32_t bits, const char* type, WarningBits) noexcept : code_(bits) {
    std::snprintf(what_, sizeof what_, "%s: warning bits 0x%08X", type, static_cast<unsigned>(bits));
}
