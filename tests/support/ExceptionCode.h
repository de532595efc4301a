// The code of the exception a call throws, for tests that compare codes.
#pragma once

#include <functional>

#include "Errors/VeltoException.h"

namespace velto::test {

// The code of the VeltoException that f throws; 0 when it returns.
inline int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

}  // namespace velto::test
