// A watch on the exchanges, for the tests: a function called with every
// command a device sends, on the sending thread, just before it goes to the
// instrument (the connect sequence's commands included) or to the simulator.
// None is set in production, where the cost is one atomic load a command.
// The wire-trace test records with it what each call sends, offline as
// online, and the reply its scripted instrument gives each command from
// the command's own reply fields.
#pragma once

#include "Sensor/InstrumentCommand.h"

using ExchangeWatch = void (*)(const InstrumentCommand& command);

// nullptr: no watch.
void SetExchangeWatch(ExchangeWatch watch) noexcept;
void WatchExchange(const InstrumentCommand& command);
