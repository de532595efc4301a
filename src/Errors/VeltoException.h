// The library's exceptions. Every failure inside the library travels as a
// VeltoException carrying one negative exception code; the exported
// functions turn the code into a return code through ReturnCodeTable.
#pragma once

#include <cstdint>
#include <exception>

enum VeltoErrorCode : std::int32_t {
    VELTO_ERROR_UNKNOWN = -9999,
    VELTO_ERROR_PORT_OPEN = -9997,
    VELTO_ERROR_INVALID_ARGUMENT = -9992,
    VELTO_ERROR_NO_DATA = -9991,
    VELTO_ERROR_PACKET_ENCODE = -9990,
    VELTO_ERROR_PORT_IO = -9989,
    VELTO_ERROR_CHECKSUM = -9988,
    VELTO_ERROR_RECEIVE_DATA = -9987,
    VELTO_ERROR_TIMEOUT = -9986,
    VELTO_ERROR_ER1_BIT00 = -9985,
    VELTO_ERROR_ER1_BIT01 = -9984,
    VELTO_ERROR_ER1_BIT14 = -9983,
    VELTO_ERROR_ER1_BIT17 = -9982,
    VELTO_ERROR_ER1_BIT18 = -9981,
    VELTO_ERROR_MOTOR_TIMEOUT = -9980,
    VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT = -9979,
    VELTO_ERROR_ER1_BIT29 = -9978,
    VELTO_ERROR_ER2_BIT00 = -9977,
    VELTO_ERROR_ER2_BIT01 = -9976,
    VELTO_ERROR_NO_ZERO_CALIBRATION = -9975,
    VELTO_ERROR_NO_WHITE_CALIBRATION = -9974,
    VELTO_ERROR_ER2_BIT04 = -9973,
    VELTO_ERROR_ER2_BIT06 = -9972,
    VELTO_ERROR_ER2_BIT07 = -9971,
    VELTO_ERROR_ER2_BIT10 = -9970,
    VELTO_ERROR_NO_GLOSS_CALIBRATION = -9969,
    VELTO_ERROR_ER2_BIT12 = -9968,
    VELTO_ERROR_LAMP_INTENSITY = -9967,
    VELTO_ERROR_NO_USER_CALIBRATION = -9966,
    VELTO_ERROR_USER_CALIBRATION_NOT_SET = -9965,
    VELTO_ERROR_CONDITION_CONFLICT = -9964,
    VELTO_ERROR_CORNER_EXTRACTION = -9963,
    VELTO_ERROR_ER2_BIT18 = -9962,
    VELTO_ERROR_DATA_PROTECTED = -9961,
    VELTO_ERROR_DUPLICATED_TARGET = -9960,
    VELTO_ERROR_ER2_BIT24 = -9959,
    VELTO_ERROR_ER2_BIT25 = -9958,
    VELTO_ERROR_ER2_BIT26 = -9957,
    VELTO_ERROR_NOT_SUPPORTED = -9956,
    VELTO_ERROR_ER2_BIT29 = -9955,
    VELTO_ERROR_ER2_BIT30 = -9954,
    VELTO_ERROR_UNSUPPORTED_VALUE = -9953,
    VELTO_ERROR_UNEXPECTED_VALUE = -9952,
    VELTO_ERROR_COLOR_CALCULATION = -9951,
    VELTO_ERROR_CAMERA = -9950,
    VELTO_ERROR_UV_ADJUST_SMALL_DIFFERENCE = -9949,
    VELTO_ERROR_UV_ADJUST_FAILED = -9948,
    VELTO_ERROR_BUSY = -9947,
    VELTO_ERROR_MECHANISM_BUSY = -9946,
    VELTO_ERROR_ER3_BIT03 = -9945,
    VELTO_ERROR_ER3_BIT04 = -9944,
    VELTO_ERROR_ER3_BIT05 = -9943,
    VELTO_ERROR_ER3_BIT06 = -9942,
    VELTO_ERROR_DETECTION_FAILED = -9941,
    VELTO_ERROR_POINTER_EXTRACTION = -9940,
    VELTO_ERROR_ER1_BIT13 = -9938,
    VELTO_ERROR_MODULE_STARTUP = -9937,
};

// what() names the class, the return code, what went wrong and the code,
// e.g. "VeltoErrorException 210: time-out (-9986)"; for warning bits
// "VeltoWarningException: warning bits 0x00002040".  The text is made when
// the exception is made and travels with its copies.
class VeltoException : public std::exception {
public:
    explicit VeltoException(std::int32_t code) noexcept : VeltoException(code, "VeltoException") {}
    VeltoException(const VeltoException&) noexcept = default;
    VeltoException& operator=(const VeltoException&) noexcept = default;
    ~VeltoException() override = default;

    std::int32_t GetCode() const noexcept { return code_; }
    // Return code of the exported functions for this exception's code.
    int GetReturnCode() const noexcept;
    const char* what() const noexcept override { return what_; }

protected:
    // `type`: the class name what() starts with.
    VeltoException(std::int32_t code, const char* type) noexcept;
    struct WarningBits {};
    VeltoException(std::int32_t bits, const char* type, WarningBits) noexcept;

private:
    std::int32_t code_;
    char what_[96];
};

// An error reported by the instrument or by the link.
class VeltoErrorException : public VeltoException {
public:
    explicit VeltoErrorException(std::int32_t code) noexcept : VeltoException(code, "VeltoErrorException") {}
};

// Warning bits of a reply, in the instrument's form (not a negative code).
class VeltoWarningException : public VeltoException {
public:
    explicit VeltoWarningException(std::int32_t bits) noexcept
        : VeltoException(bits, "VeltoWarningException", WarningBits{}) {}
};

// A command field or offline-map value outside its range; always -9992.
class VeltoSensorCommandArgumentException : public VeltoException {
public:
    VeltoSensorCommandArgumentException() noexcept
        : VeltoException(VELTO_ERROR_INVALID_ARGUMENT, "VeltoSensorCommandArgumentException") {}
};

// Forward lookup exception code -> return code (200 when absent).
int ReturnCodeFromExceptionCode(std::int32_t code) noexcept;
// What an exception code stands for ("time-out"); null when the table has
// no row for it.
const char* ExceptionCodeText(std::int32_t code) noexcept;
// Reverse lookup return code -> exception code (-9999 when absent).
int ExceptionCodeFromReturnCode(int returnCode) noexcept;

[[noreturn]] inline void ThrowNotSupported() { throw VeltoException(VELTO_ERROR_NOT_SUPPORTED); }
