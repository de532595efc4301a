// The six one-byte date fields that many instrument commands carry, in wire
// order: Year (counted from 2000), Month, Date, Hour, Minute, Second.
// Expands inside a command class; DIR is Send or Recv.
#pragma once

#define VELTO_DATE_FIELDS(DIR) VELTO_DATE_FIELDS_YEAR_TO(DIR, 255)

// The same fields for lines that bound the year by YEAR_HI (years after
// 2000 up to 2100: 100).
#define VELTO_DATE_FIELDS_YEAR_TO(DIR, YEAR_HI)                             \
    P<std::uint8_t> Year = DIR<std::uint8_t>("Year", Sim(0, YEAR_HI));      \
    P<std::uint8_t> Month = DIR<std::uint8_t>("Month", Sim(1, 12));         \
    P<std::uint8_t> Date = DIR<std::uint8_t>("Date", Sim(1, 31));           \
    P<std::uint8_t> Hour = DIR<std::uint8_t>("Hour", Sim(0, 23));           \
    P<std::uint8_t> Minute = DIR<std::uint8_t>("Minute", Sim(0, 59));       \
    P<std::uint8_t> Second = DIR<std::uint8_t>("Second", Sim(0, 59));
