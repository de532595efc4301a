// The logger's fixed-clock capture under its older name, for the tests that
// still include this header; new tests include "support/LogCapture.h".
#pragma once

#include "support/LogCapture.h"

namespace velto::testing {

using velto::test::AtUnixSeconds;
using velto::test::kMonday080910;
using LogCapture = velto::test::MondayLogCapture;

}  // namespace velto::testing
