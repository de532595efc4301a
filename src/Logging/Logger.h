// Process-wide logger. Every layer writes through these functions; they are
// also exported (as C++ symbols) so that an application can write into the
// same log and change its level and directory at run time.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && defined(VELTO_BUILDING_LIBRARY)
#define VELTO_LOG_API __declspec(dllexport)
#elif defined(_WIN32) && defined(VELTO_SHARED_IMPORT)
#define VELTO_LOG_API __declspec(dllimport)
#elif defined(VELTO_BUILDING_LIBRARY) || defined(VELTO_SHARED_IMPORT)
#define VELTO_LOG_API __attribute__((visibility("default")))
#else
#define VELTO_LOG_API
#endif

enum VeltoLogLevel : int {
    LOG_DEBUG = 0,
    LOG_INFO = 1,
    LOG_NOTICE = 2,
    LOG_WARN = 3,
    LOG_ERROR = 4,
    LOG_FATAL = 5,
};

VELTO_LOG_API void LogPrint(const char* tag, int level, const char* file, int line, const char* function,
                            const char* format, ...) __attribute__((format(printf, 6, 7)));
VELTO_LOG_API void LogPrintV(const char* tag, int level, const char* file, int line, const char* function,
                             const char* format, va_list args);
VELTO_LOG_API void LogPrintData(const char* tag, int level, const char* file, int line, const char* function,
                                const char* title, void* data, std::uint64_t size);
VELTO_LOG_API void LogPrintDataD(const char* tag, int level, const char* file, int line, const char* function,
                                 const char* title, double* values, std::uint64_t count);
VELTO_LOG_API bool LogCheckLevel(int level);
VELTO_LOG_API void LogLevelChange(int level);
VELTO_LOG_API void LogPathChange(const char* directory);
VELTO_LOG_API void LogDebugWindowChange(bool flag);

// Library-internal shorthands: tag "SDK", the caller's file and line, and
// the function name the log line shows at DEBUG.
#define VLOG(level, function, ...) LogPrint("SDK", (level), __FILE__, __LINE__, (function), __VA_ARGS__)
#define VLOG_DATA(level, function, title, data, size) \
    LogPrintData("SDK", (level), __FILE__, __LINE__, (function), (title), (void*)(data), (size))
#define VLOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), __FILE__, __LINE__, (function), (title), (double*)(values), (count))
