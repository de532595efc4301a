// The product names of the device-class table, each family's, whether its
// classes are built into this library or not (Rilko and Sultor name the
// same classes).
#pragma once

namespace velto::test {

inline constexpr const char* kDeviceClassProducts[] = {"Halvo", "Wexo",   "Nerro",  "Lodrix", "Jekra",
                                                       "Dorvo", "Pavor",  "Rilko",  "Sultor", "Quibra",
                                                       "Brask", "Tavik",  "Ulvex",  "Vardix"};

}  // namespace velto::test
