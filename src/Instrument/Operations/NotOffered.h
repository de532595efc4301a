// Operations a device class does not offer, although a base class does (or
// switches them back off after a base class turned them on): one list of
// operation names, one a line,
//
//     #define BRASK1_NOT_OFFERED(X)  (each line but the last ends in "\")
//         X(PerformGlossCalibration)
//         X(ReadLatestDataEnv)
//         /* one name a line, above this one */
//
// and in the class body
//
//     VELTO_NOT_OFFERED(BRASK1_NOT_OFFERED)
//
// Each listed operation is overridden by the stub that throws
// VELTO_ERROR_NOT_SUPPORTED (-9956) whatever its arguments, null pointers
// included; the signature is the operation's own line of
// Instrument/DeviceOperations.def (by name, through the signature macros
// generated from that list).  A name that is not an operation does not
// compile.  The base classes' bodies stay reachable by qualified name
// (JekraDevice4::GetWireless).
#pragma once

#include "Errors/VeltoException.h"
#include "Instrument/DeviceOperationSignatures.h"
#include "Instrument/VeltoDevice.h"

#define VELTO_NOT_OFFERED(LIST) LIST(VELTO_NOT_OFFERED_STUB)

// One listed operation: its override that only throws.
#define VELTO_NOT_OFFERED_STUB(Name) VELTO_NOT_OFFERED_STUB_(Name, VELTO_OP_SIGNATURE_##Name)
#define VELTO_NOT_OFFERED_STUB_(Name, ...) VELTO_NOT_OFFERED_STUB_BODY(Name, __VA_ARGS__)
#define VELTO_NOT_OFFERED_STUB_BODY(Name, Ret, Params, Args) \
    Ret Name Params override {                               \
        IgnoreArguments Args;                                \
        ThrowNotSupported();                                 \
    }

// The names of a list as strings, for tables that walk it.
#define VELTO_NOT_OFFERED_NAME(Name) #Name,
