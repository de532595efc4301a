#include "Core/Api/ApiFrame.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace velto::api {

OutLine::OutLine(const char* name) : name_(name) {
    buffer_[0] = 0;
    Text("[");
    Text(name);
    Text("]");
}

void OutLine::Append(const char* text, std::size_t length) {
    const std::size_t room = sizeof buffer_ - 1 - length_;
    if (length > room) length = room;
    std::memcpy(buffer_ + length_, text, length);
    length_ += length;
    buffer_[length_] = 0;
}

OutLine& OutLine::Text(const char* text) {
    if (text != nullptr) Append(text, std::strlen(text));
    return *this;
}

OutLine& OutLine::Format(const char* format, ...) {
    char item[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(item, sizeof item, format, args);
    va_end(args);
    if (n > 0) Append(item, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof item - 1));
    return *this;
}

OutLine& OutLine::Int(long long value) { return Format("%lld", value); }
OutLine& OutLine::Double(double value) { return Format("%lf", value); }

OutLine& OutLine::Ints(const std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i) Format(i == 0 ? "%d" : ",%d", values[i]);
    return *this;
}

OutLine& OutLine::Doubles(const double* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i) Format(i == 0 ? "%lf" : ",%lf", values[i]);
    return *this;
}

OutLine& OutLine::Floats(const float* values, std::size_t count) {
    for (std::size_t i = 0; values != nullptr && i < count; ++i)
        Format(i == 0 ? "%lf" : ",%lf", static_cast<double>(values[i]));
    return *this;
}

OutLine& OutLine::Field(const char* field, std::size_t size) {
    if (field != nullptr) Append(field, ::strnlen(field, size));
    return *this;
}

void LogOutLine(const OutLine& line, int sourceLine) {
    LogPrint("SDK", LOG_INFO, kApiFile, sourceLine, line.Name(), "%s", line.c_str());
}

int Exit(const FrameSpec& spec, int line, int code, bool fiveBlanks) noexcept {
    if (LogCheckLevel(LOG_INFO))
        LogPrint("SDK", LOG_INFO, kApiFile, line, spec.name, fiveBlanks ? "[%s]     ret=%d" : "[%s]   ret=%d",
                 spec.name, code);
    return code;
}

int CurrentExceptionCode() noexcept {
    try {
        throw;
    } catch (const VeltoException& e) {
        return ReturnCodeFromExceptionCode(e.GetCode());
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

}  // namespace velto::api
