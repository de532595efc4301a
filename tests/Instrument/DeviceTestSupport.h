// Helpers shared by the device tests.
#pragma once

#include "support/ExceptionCode.h"
