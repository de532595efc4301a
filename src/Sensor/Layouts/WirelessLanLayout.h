// The wireless LAN commands that several instrument families share with the
// same wire layout: the settings ("LANG" reads, "LANS" writes: link enable,
// TCP port, ad-hoc settings, extended ad-hoc settings, the four
// infrastructure settings, transmission power and rate, the module version,
// the Bluetooth power level) and the lower-case diagnostics ("dset" 18 and
// "lans" 0 send test data, "lang" 0 reads it back, "lans" 2 / "lang" 2 the
// signal strength, "lang" 4 and 5 the module's log).  "lang" and "LANG" are
// different code words.
//
// Each macro declares one whole command class named CLASS, so that a family
// declares its twin in one line:
//
//   VELTO_WLAN_LANG_4(Halvo_4_LANG_4, SettingNo)
//
// Where the families name a field differently, the name is a parameter.  The
// classes carrying a pass key (variants 2 and 4 of "LANG" and "LANS"; variant
// 4 holds the SSID in one record with it) are secret: their byte dumps show
// titles only and their traces print "name=********" for every field.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (an address list takes exactly 4 values of 0 to 255), the
// pass key (at most 63 bytes), the SSID (at most 32) and the test data (at
// most 1024) through SetText.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_WLAN_CLASS_(CLASS, CODE, VARIANT, ...)                                           \
    class CLASS : public InstrumentCommand {                                                   \
    public:                                                                                    \
        CLASS() : InstrumentCommand(CODE, VARIANT) {}                                          \
        __VA_ARGS__                                                                            \
    };
#define VELTO_WLAN_SECRET_CLASS_(CLASS, CODE, VARIANT, ...)                                    \
    class CLASS : public InstrumentCommand {                                                   \
    public:                                                                                    \
        CLASS() : InstrumentCommand(CODE, VARIANT, Secret) {}                                  \
        __VA_ARGS__                                                                            \
    };

// ---- field lists of the settings (DIR is Send or Recv).

#define VELTO_WLAN_ENABLE_FIELDS(DIR)                                                          \
    P<std::uint8_t> LanEnable = DIR<std::uint8_t>("LanEnable", Sim(0, 6));

#define VELTO_WLAN_PORT_FIELDS(DIR)                                                            \
    P<std::int32_t> LanPort = DIR<std::int32_t>("LanPort", Sim(1024, 49151));

#define VELTO_WLAN_ADDRESS_FIELD(DIR, NAME)                                                    \
    A<std::uint16_t> NAME = DIR##Array<std::uint16_t>(#NAME, 4, Sim(0, 255));

#define VELTO_WLAN_ADHOC_FIELDS(DIR)                                                           \
    VELTO_WLAN_ADDRESS_FIELD(DIR, IpAddress)                                                   \
    VELTO_WLAN_ADDRESS_FIELD(DIR, SubnetMask)                                                  \
    P<std::uint8_t> SecurityTypeA = DIR<std::uint8_t>("SecurityTypeA", Sim(0, 1));             \
    S Passkey = DIR##Bytes("Passkey", 63);

// CHANNEL_MAX: the highest control channel of the family (14, or 11).
#define VELTO_WLAN_ADHOC_PLUS_FIELDS(DIR, CHANNEL_MAX)                                         \
    P<std::uint8_t> ControlChannel = DIR<std::uint8_t>("ControlChannel", Sim(0, CHANNEL_MAX)); \
    P<std::uint16_t> BeaconInterval = DIR<std::uint16_t>("BeaconInterval", Sim(100, 1000));    \
    P<std::uint16_t> DTIMperiod = DIR<std::uint16_t>("DTIMperiod", Sim(1, 255));               \
    S Ssid = DIR##Bytes("Ssid", 32);                                                           \
    P<std::uint16_t> HighThroughputFunction = DIR<std::uint16_t>("HighThroughputFunction", Sim(0, 255));

// One of the four infrastructure settings; SETTING, the setting number, is
// sent by the reading class as well, and its reply does not echo it.
#define VELTO_WLAN_INFRA_FIELDS(DIR, SETTING)                                                  \
    P<std::uint8_t> SETTING = Send<std::uint8_t>(#SETTING, Sim(1, 4));                         \
    P<std::uint8_t> DHCP = DIR<std::uint8_t>("DHCP", Sim(0, 1));                               \
    P<std::uint8_t> SecurityTypeI = DIR<std::uint8_t>("SecurityTypeI", Sim(0, 2));             \
    VELTO_WLAN_ADDRESS_FIELD(DIR, IpAddress)                                                   \
    VELTO_WLAN_ADDRESS_FIELD(DIR, SubnetMask)                                                  \
    VELTO_WLAN_ADDRESS_FIELD(DIR, DefaultGateway)                                              \
    S Ssid = DIR##Bytes("Ssid", 32);                                                           \
    S Passkey = DIR##Bytes("Passkey", 63);

#define VELTO_WLAN_POWER_FIELDS(DIR)                                                           \
    P<std::uint8_t> PowerLevel2GHz = DIR<std::uint8_t>("PowerLevel2GHz", Sim(0, 2));           \
    P<std::uint8_t> PowerLevel5GHz = DIR<std::uint8_t>("PowerLevel5GHz", Sim(0, 2));           \
    P<std::uint8_t> TransRate = DIR<std::uint8_t>("TransRate", Sim(0, 20));

#define VELTO_WLAN_BLUETOOTH_POWER_FIELDS(DIR)                                                 \
    P<std::uint8_t> BluetoothPowerLevel = DIR<std::uint8_t>("BluetoothPowerLevel", Sim(1, 14));

// ---- the settings classes.

#define VELTO_WLAN_LANG_0(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANG", 0, VELTO_WLAN_ENABLE_FIELDS(Recv))
#define VELTO_WLAN_LANS_0(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANS", 0, VELTO_WLAN_ENABLE_FIELDS(Send))
#define VELTO_WLAN_LANG_1(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANG", 1, VELTO_WLAN_PORT_FIELDS(Recv))
#define VELTO_WLAN_LANS_1(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANS", 1, VELTO_WLAN_PORT_FIELDS(Send))
#define VELTO_WLAN_LANG_2(CLASS) VELTO_WLAN_SECRET_CLASS_(CLASS, "LANG", 2, VELTO_WLAN_ADHOC_FIELDS(Recv))
#define VELTO_WLAN_LANS_2(CLASS) VELTO_WLAN_SECRET_CLASS_(CLASS, "LANS", 2, VELTO_WLAN_ADHOC_FIELDS(Send))
#define VELTO_WLAN_LANG_3(CLASS, CHANNEL_MAX) \
    VELTO_WLAN_CLASS_(CLASS, "LANG", 3, VELTO_WLAN_ADHOC_PLUS_FIELDS(Recv, CHANNEL_MAX))
#define VELTO_WLAN_LANS_3(CLASS, CHANNEL_MAX) \
    VELTO_WLAN_CLASS_(CLASS, "LANS", 3, VELTO_WLAN_ADHOC_PLUS_FIELDS(Send, CHANNEL_MAX))
#define VELTO_WLAN_LANG_4(CLASS, SETTING) \
    VELTO_WLAN_SECRET_CLASS_(CLASS, "LANG", 4, VELTO_WLAN_INFRA_FIELDS(Recv, SETTING))
#define VELTO_WLAN_LANS_4(CLASS, SETTING) \
    VELTO_WLAN_SECRET_CLASS_(CLASS, "LANS", 4, VELTO_WLAN_INFRA_FIELDS(Send, SETTING))
#define VELTO_WLAN_LANG_5(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANG", 5, VELTO_WLAN_POWER_FIELDS(Recv))
#define VELTO_WLAN_LANS_5(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANS", 5, VELTO_WLAN_POWER_FIELDS(Send))
// The wireless module's version; read only (there is no "LANS" 6).
#define VELTO_WLAN_LANG_6(CLASS)                                                               \
    VELTO_WLAN_CLASS_(CLASS, "LANG", 6,                                                        \
        P<std::uint16_t> DeviceVerMajor = Recv<std::uint16_t>("DeviceVerMajor");               \
        P<std::uint16_t> DeviceVerMinor = Recv<std::uint16_t>("DeviceVerMinor");               \
        P<std::uint16_t> DeviceVerFree = Recv<std::uint16_t>("DeviceVerFree");)
#define VELTO_WLAN_LANG_7(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANG", 7, VELTO_WLAN_BLUETOOTH_POWER_FIELDS(Recv))
#define VELTO_WLAN_LANS_7(CLASS) VELTO_WLAN_CLASS_(CLASS, "LANS", 7, VELTO_WLAN_BLUETOOTH_POWER_FIELDS(Send))

// ---- the diagnostic classes (no offline keys).

#define VELTO_WLAN_dset_18(CLASS) VELTO_WLAN_dset_18_NAMED(CLASS, TestValue)
// NAME: the test value's field name in the family.
#define VELTO_WLAN_dset_18_NAMED(CLASS, NAME) \
    VELTO_WLAN_CLASS_(CLASS, "dset", 18, P<std::int16_t> NAME = Send<std::int16_t>(#NAME, Sim(-1000, 1000));)
// 1024 bytes of test data, raw (any byte value, no terminator).
#define VELTO_WLAN_lans_0(CLASS) VELTO_WLAN_CLASS_(CLASS, "lans", 0, S TestData = SendBytes("TestData", 1024);)
// NUMBER selects the test data the instrument returns.
#define VELTO_WLAN_lang_0(CLASS, NUMBER)                                                       \
    VELTO_WLAN_CLASS_(CLASS, "lang", 0,                                                        \
        P<std::uint16_t> NUMBER = Send<std::uint16_t>(#NUMBER, Sim(0, 255));                   \
        S TestData = RecvBytes("TestData", 1024);)
// FIELD is never set: the request always carries 0.
#define VELTO_WLAN_lans_2(CLASS, FIELD) \
    VELTO_WLAN_CLASS_(CLASS, "lans", 2, P<std::int16_t> FIELD = Send<std::int16_t>(#FIELD);)
#define VELTO_WLAN_lang_2(CLASS) VELTO_WLAN_CLASS_(CLASS, "lang", 2, P<std::int16_t> Rssi = Recv<std::int16_t>("Rssi");)
// COUNT: the number of entries of the module's log.
#define VELTO_WLAN_lang_4(CLASS, COUNT) \
    VELTO_WLAN_CLASS_(CLASS, "lang", 4, P<std::uint8_t> COUNT = Recv<std::uint8_t>(#COUNT);)
// One entry (NUMBER 0 to 9) of the module's log.
#define VELTO_WLAN_lang_5(CLASS, NUMBER, VALUE1, VALUE2, VALUE3, BLOCK1, VALUE4, BLOCK2)      \
    VELTO_WLAN_CLASS_(CLASS, "lang", 5,                                                        \
        P<std::uint8_t> NUMBER = Send<std::uint8_t>(#NUMBER, Sim(0, 9));                       \
        P<std::uint16_t> VALUE1 = Recv<std::uint16_t>(#VALUE1);                                \
        P<std::uint8_t> VALUE2 = Recv<std::uint8_t>(#VALUE2);                                  \
        P<std::uint8_t> VALUE3 = Recv<std::uint8_t>(#VALUE3);                                  \
        A<std::uint8_t> BLOCK1 = RecvArray<std::uint8_t>(#BLOCK1, 6);                          \
        P<std::uint8_t> VALUE4 = Recv<std::uint8_t>(#VALUE4);                                  \
        A<std::uint8_t> BLOCK2 = RecvArray<std::uint8_t>(#BLOCK2, 11);)
