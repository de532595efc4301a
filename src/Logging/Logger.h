// Process-wide logger. Every layer writes through these functions; they are
// also exported (as C++ symbols) so that an application can write into the
// same log and change its level and directory at run time.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

enum VeltoLogLevel : int {
    LOG_DEBUG = 0,
    LOG_INFO = 1,
    LOG_NOTICE = 2,
    LOG_WARN = 3,
    LOG_ERROR = 4,
    LOG_FATAL = 5,
};

// The exported functions, as applications see them.
#include "VeltoSDKLog.h"

// Library-internal shorthands: tag "SDK", the caller's file and line, and
// the function name the log line shows at DEBUG.
#define VLOG(level, function, ...) LogPrint("SDK", (level), __FILE__, __LINE__, (function), __VA_ARGS__)
#define VLOG_DATA(level, function, title, data, size) \
    LogPrintData("SDK", (level), __FILE__, __LINE__, (function), (title), (void*)(data), (size))
#define VLOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), __FILE__, __LINE__, (function), (title), (double*)(values), (count))
