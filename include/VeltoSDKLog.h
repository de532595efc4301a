/*
 * Velto SDK: the library's log, for C++ applications.
 *
 * The library writes its log lines through the functions below, and
 * exports them so that an application can write into the same log and
 * change its level and directory at run time. They are C++ functions (not
 * extern "C"): include this header from C++ and link the library as for
 * VeltoSDK.h.
 *
 * The log is one file per weekday, VeltoSDK_Mon.log to VeltoSDK_Sun.log, in
 * the directory the environment variable VeltoSDK_LOG names when the library
 * is loaded (unset or empty: no file is written until LogPathChange names a
 * directory). A weekday's file whose last write is six days old or more is
 * deleted before the next line goes to it. Each line is
 *
 *     <yyyy-mm-dd hh:mm:ss> [<tag>] <LEVEL> <message>
 *
 * ended by CR LF; at DEBUG the source file, line and function name
 * ("file:line <function> ") stand before the message. A line is written
 * when its level is at least the threshold: levels are 0 DEBUG, 1 INFO,
 * 2 NOTICE, 3 WARN, 4 ERROR and 5 FATAL, the threshold is read from
 * VeltoSDK_LOGLEVEL when the library is loaded (a name, its first letter or
 * the digit, in any case; WARN when unset or unknown). One lock guards the
 * settings and every write, so lines of different threads never mix and a
 * line has reached the file when the call returns. No call throws, and
 * none has an effect once the library is being unloaded.
 */
#ifndef VELTOSDKLOG_H
#define VELTOSDKLOG_H

#ifndef __cplusplus
#error "VeltoSDKLog.h declares C++ functions: include it from C++"
#endif

#include <cstdarg>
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

#if defined(__GNUC__) || defined(__clang__)
#define VELTO_LOG_PRINTF(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define VELTO_LOG_PRINTF(formatIndex, firstArgument)
#endif

/**
 * Writes one line with a printf-style message when level passes the
 * threshold; below it the call costs one comparison and formats nothing.
 *
 * @param tag       text between the brackets, e.g. "APP" (the library's own lines carry "SDK").
 * @param level     0 DEBUG to 5 FATAL; another number is written as the number.
 * @param file      source file shown at DEBUG (__FILE__).
 * @param line      source line shown at DEBUG (__LINE__).
 * @param function  function name shown at DEBUG.
 * @param format    printf format of the message; a format the C library rejects gives an
 *                  empty message.
 */
VELTO_LOG_API void LogPrint(const char* tag, int level, const char* file, int line, const char* function,
                            const char* format, ...) VELTO_LOG_PRINTF(6, 7);

/**
 * LogPrint with the message's arguments as a va_list, for an application's
 * own logging function that forwards its variable arguments. The arguments
 * are those of LogPrint; args is used once and not ended.
 */
VELTO_LOG_API void LogPrintV(const char* tag, int level, const char* file, int line, const char* function,
                             const char* format, va_list args);

/**
 * Writes a hexadecimal dump of size bytes when level passes the threshold:
 * the title, then rows of 16 bytes, each row on a line of its own that
 * starts with four blanks and the row's offset in eight hex digits. A null
 * data pointer or a size of 0 dumps no bytes: the title is followed by one
 * row line with the offset alone ("    00000000").
 *
 * @param title  first text of the message.
 * @param data   the bytes; only read.
 * @param size   number of bytes.
 */
VELTO_LOG_API void LogPrintData(const char* tag, int level, const char* file, int line, const char* function,
                                const char* title, void* data, std::uint64_t size);

/**
 * Writes count doubles when level passes the threshold: the title, CR LF,
 * then every value after four blanks in general notation with six
 * significant digits, all on one row. A null pointer or a count of 0 writes
 * the title and an empty row.
 *
 * @param values  the values; only read.
 * @param count   number of values.
 */
VELTO_LOG_API void LogPrintDataD(const char* tag, int level, const char* file, int line, const char* function,
                                 const char* title, double* values, std::uint64_t count);

/**
 * Whether a line of this level would be written: true when level is at
 * least the threshold, whether or not a directory is set; false once the
 * library is being unloaded. Ask it before building costly log text.
 */
VELTO_LOG_API bool LogCheckLevel(int level);

/**
 * Sets the threshold: lines below level are not written from now on, in
 * the whole process (the library's own lines too).
 *
 * @param level  0 DEBUG to 5 FATAL; any int is stored as it is. Above 5 the library's own
 *               lines (levels 0 to 5) are no longer written, but a line of that level or
 *               above still is (after LogLevelChange(6), LogPrint at 6 or 9 writes, with the
 *               number in place of a level name); a negative level passes every line.
 */
VELTO_LOG_API void LogLevelChange(int level);

/**
 * Sets the directory of the log files from the next line on. The text is
 * used as it is and the directory is not created or tested: a directory
 * that does not exist gets no file.
 *
 * @param directory  the directory ("/" is put between it and the file name unless it ends in
 *                   "/" or "\"); null or empty stops the file output.
 */
VELTO_LOG_API void LogPathChange(const char* directory);

/**
 * Stores the debug-window flag, which is kept for applications that set it;
 * no output depends on it.
 */
VELTO_LOG_API void LogDebugWindowChange(bool flag);

#endif /* VELTOSDKLOG_H */
