// Halvo protocol 1: custom and user index definitions, instrument settings
// (brightness, clock, formats, sound, language, key events, variation code,
// resets) and maintenance counters.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// ---- custom index and user index.  Setters: SetParam0_M26To29 ..
// SetParam13_M26To29 (custom codes), SetParam0_0To2 (UserIndexNo); the two
// 200-byte texts through SetText.

// The fourteen custom codes, each bounded LO..HI (the protocol versions
// differ in the lowest code).
#define HALVO1_CUSTOM_INDEX_FIELDS(DIR, LO, HI)                        \
    P<int16_t> Custom1 = DIR<int16_t>("Custom1", Sim(LO, HI));         \
    P<int16_t> Custom2 = DIR<int16_t>("Custom2", Sim(LO, HI));         \
    P<int16_t> Custom3 = DIR<int16_t>("Custom3", Sim(LO, HI));         \
    P<int16_t> Custom4 = DIR<int16_t>("Custom4", Sim(LO, HI));         \
    P<int16_t> Custom5 = DIR<int16_t>("Custom5", Sim(LO, HI));         \
    P<int16_t> Custom6 = DIR<int16_t>("Custom6", Sim(LO, HI));         \
    P<int16_t> Custom7 = DIR<int16_t>("Custom7", Sim(LO, HI));         \
    P<int16_t> Custom8 = DIR<int16_t>("Custom8", Sim(LO, HI));         \
    P<int16_t> Custom9 = DIR<int16_t>("Custom9", Sim(LO, HI));         \
    P<int16_t> Custom10 = DIR<int16_t>("Custom10", Sim(LO, HI));       \
    P<int16_t> Custom11 = DIR<int16_t>("Custom11", Sim(LO, HI));       \
    P<int16_t> Custom12 = DIR<int16_t>("Custom12", Sim(LO, HI));       \
    P<int16_t> Custom13 = DIR<int16_t>("Custom13", Sim(LO, HI));       \
    P<int16_t> Custom14 = DIR<int16_t>("Custom14", Sim(LO, HI));

class Halvo_1_CDPG_0 : public InstrumentCommand {
public:
    Halvo_1_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    HALVO1_CUSTOM_INDEX_FIELDS(Recv, -26, 29)
};

class Halvo_1_CDPS_0 : public InstrumentCommand {
public:
    Halvo_1_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    HALVO1_CUSTOM_INDEX_FIELDS(Send, -26, 29)
};

class Halvo_1_UIXG_0 : public InstrumentCommand {
public:
    Halvo_1_UIXG_0() : InstrumentCommand("UIXG", 0) {}
    P<uint16_t> UserIndexNo = Send<uint16_t>("UserIndexNo", Sim(0, 2));
    S UserIndex = RecvBytes("UserIndex", 200);
    S UserClass = RecvBytes("UserClass", 200);
};

class Halvo_1_UIXS_0 : public InstrumentCommand {
public:
    Halvo_1_UIXS_0() : InstrumentCommand("UIXS", 0) {}
    P<uint16_t> UserIndexNo = Send<uint16_t>("UserIndexNo", Sim(0, 2));
    S UserIndex = SendBytes("UserIndex", 200);
    S UserClass = SendBytes("UserClass", 200);
};

// ---- instrument settings.  Setters: SetParam0_0To4 (brightness),
// SetParam1_1To12 .. SetParam5_0To59 (clock; Year directly), SetParam0_0To2
// (date format), SetParam0_0To1 (auto print, sound, user type),
// SetParam0_0To10 (language), SetParam0_0To999 (variation code).  The key
// events are written directly with 0 or 1.

class Halvo_1_DEVG_2 : public InstrumentCommand {
public:
    Halvo_1_DEVG_2() : InstrumentCommand("DEVG", 2) {}
    P<uint16_t> ScreenBrightness = Recv<uint16_t>("ScreenBrightness", Sim(0, 4));
};

class Halvo_1_DEVS_2 : public InstrumentCommand {
public:
    Halvo_1_DEVS_2() : InstrumentCommand("DEVS", 2) {}
    P<uint16_t> ScreenBrightness = Send<uint16_t>("ScreenBrightness", Sim(0, 4));
};

class Halvo_1_DEVS_3 : public InstrumentCommand {
public:
    Halvo_1_DEVS_3() : InstrumentCommand("DEVS", 3) {}
    VELTO_DATE_FIELDS(Send)
};

class Halvo_1_DEVG_4 : public InstrumentCommand {
public:
    Halvo_1_DEVG_4() : InstrumentCommand("DEVG", 4) {}
    P<uint16_t> DateFormat = Recv<uint16_t>("DateFormat", Sim(0, 2));
};

class Halvo_1_DEVS_4 : public InstrumentCommand {
public:
    Halvo_1_DEVS_4() : InstrumentCommand("DEVS", 4) {}
    P<uint16_t> DateFormat = Send<uint16_t>("DateFormat", Sim(0, 2));
};

class Halvo_1_DEVG_5 : public InstrumentCommand {
public:
    Halvo_1_DEVG_5() : InstrumentCommand("DEVG", 5) {}
    P<uint16_t> AutoPrint = Recv<uint16_t>("AutoPrint", Sim(0, 1));
};

class Halvo_1_DEVS_5 : public InstrumentCommand {
public:
    Halvo_1_DEVS_5() : InstrumentCommand("DEVS", 5) {}
    P<uint16_t> AutoPrint = Send<uint16_t>("AutoPrint", Sim(0, 1));
};

class Halvo_1_DEVG_10 : public InstrumentCommand {
public:
    Halvo_1_DEVG_10() : InstrumentCommand("DEVG", 10) {}
    P<uint16_t> Sound = Recv<uint16_t>("Sound", Sim(0, 1));
};

class Halvo_1_DEVS_10 : public InstrumentCommand {
public:
    Halvo_1_DEVS_10() : InstrumentCommand("DEVS", 10) {}
    P<uint16_t> Sound = Send<uint16_t>("Sound", Sim(0, 1));
};

class Halvo_1_DEVG_12 : public InstrumentCommand {
public:
    Halvo_1_DEVG_12() : InstrumentCommand("DEVG", 12) {}
    P<uint16_t> UserType = Recv<uint16_t>("UserType", Sim(0, 1));
};

class Halvo_1_DEVS_12 : public InstrumentCommand {
public:
    Halvo_1_DEVS_12() : InstrumentCommand("DEVS", 12) {}
    P<uint16_t> UserType = Send<uint16_t>("UserType", Sim(0, 1));
};

class Halvo_1_ETCG_1 : public InstrumentCommand {
public:
    Halvo_1_ETCG_1() : InstrumentCommand("ETCG", 1) {}
    P<uint16_t> Language = Recv<uint16_t>("Language", Sim(0, 10));
};

class Halvo_1_ETCS_1 : public InstrumentCommand {
public:
    Halvo_1_ETCS_1() : InstrumentCommand("ETCS", 1) {}
    P<uint16_t> Language = Send<uint16_t>("Language", Sim(0, 10));
};

// One remote key event: exactly one field is 1.
class Halvo_1_dset_7 : public InstrumentCommand {
public:
    Halvo_1_dset_7() : InstrumentCommand("dset", 7) {}
    P<uint8_t> keyEventST = Send<uint8_t>("keyEventST", Sim(0, 1));
    P<uint8_t> keyEventEsc = Send<uint8_t>("keyEventEsc", Sim(0, 1));
    P<uint8_t> keyEventMenu = Send<uint8_t>("keyEventMenu", Sim(0, 1));
    P<uint8_t> keyEventEnter = Send<uint8_t>("keyEventEnter", Sim(0, 1));
    P<uint8_t> keyEventUp = Send<uint8_t>("keyEventUp", Sim(0, 1));
    P<uint8_t> keyEventLeft = Send<uint8_t>("keyEventLeft", Sim(0, 1));
    P<uint8_t> keyEventRight = Send<uint8_t>("keyEventRight", Sim(0, 1));
    P<uint8_t> keyEventDown = Send<uint8_t>("keyEventDown", Sim(0, 1));
    P<uint8_t> keyEventMesA = Send<uint8_t>("keyEventMesA", Sim(0, 1));
    P<uint8_t> keyEventMesB = Send<uint8_t>("keyEventMesB", Sim(0, 1));
    P<uint8_t> keyEventPower = Send<uint8_t>("keyEventPower", Sim(0, 1));
};

class Halvo_1_inss_3 : public InstrumentCommand {
public:
    Halvo_1_inss_3() : InstrumentCommand("inss", 3) {}
    P<uint32_t> VariationCode = Send<uint32_t>("VariationCode", Sim(0, 999));
};

// Resets the settings and the stored data; no fields.
class Halvo_1_RSTS_0 : public InstrumentCommand {
public:
    Halvo_1_RSTS_0() : InstrumentCommand("RSTS", 0) {}
};

// Resets the settings; no fields.
class Halvo_1_RSTS_1 : public InstrumentCommand {
public:
    Halvo_1_RSTS_1() : InstrumentCommand("RSTS", 1) {}
};

// ---- maintenance counters.  Setters: SetParam<k>_0To2147483647 for every
// counter, FuncID and FuncTimes; SetParam0_0To32767 (FuncNum); the date
// setters SetParam1_1To12 .. SetParam5_0To59 (Year directly); SetParam6_0To2,
// SetParam7_0To2, SetParam8_0To2 (diagnosis results); Uuid through SetText.

#define HALVO1_COUNTER(DIR, NAME) P<uint32_t> NAME = DIR<uint32_t>(#NAME, Sim(0, 2147483647));

#define HALVO1_KEY_COUNTERS(DIR)                                                          \
    HALVO1_COUNTER(DIR, KeyTimesForPower) HALVO1_COUNTER(DIR, KeyTimesForMeas)            \
    HALVO1_COUNTER(DIR, KeyTimesForMenu) HALVO1_COUNTER(DIR, KeyTimesForEsc)              \
    HALVO1_COUNTER(DIR, KeyTimesForSave) HALVO1_COUNTER(DIR, KeyTimesForInfo)             \
    HALVO1_COUNTER(DIR, KeyTimesForColor) HALVO1_COUNTER(DIR, KeyTimesForBackLight)       \
    HALVO1_COUNTER(DIR, KeyTimesForUp) HALVO1_COUNTER(DIR, KeyTimesForDown)               \
    HALVO1_COUNTER(DIR, KeyTimesForLeft) HALVO1_COUNTER(DIR, KeyTimesForRight)            \
    HALVO1_COUNTER(DIR, KeyTimesForEnter) HALVO1_COUNTER(DIR, KeyTimesForMeasSurface)     \
    HALVO1_COUNTER(DIR, KeyTimesForST)

// Date of the last diagnosis and its three result codes, each 0..HI.
#define HALVO_DIAGNOSIS_RESULT_FIELDS(DIR, HI)                                     \
    VELTO_DATE_FIELDS(DIR)                                                         \
    P<uint8_t> Repeatability = DIR<uint8_t>("Repeatability", Sim(0, HI));          \
    P<uint8_t> Reproducibility = DIR<uint8_t>("Reproducibility", Sim(0, HI));      \
    P<uint8_t> LightSource = DIR<uint8_t>("LightSource", Sim(0, HI));

// The diagnosis record: date, results and the record's identifier as text.
#define HALVO1_DIAGNOSIS_FIELDS(DIR)      \
    HALVO_DIAGNOSIS_RESULT_FIELDS(DIR, 2) \
    S Uuid = DIR##Bytes("Uuid", 16);

// Stored date of kind 1.
class Halvo_1_MTRG_2 : public InstrumentCommand {
public:
    Halvo_1_MTRG_2() : InstrumentCommand("MTRG", 2) {}
    VELTO_DATE_FIELDS(Recv)
};

class Halvo_1_MTRG_3 : public InstrumentCommand {
public:
    Halvo_1_MTRG_3() : InstrumentCommand("MTRG", 3) {}
    HALVO1_COUNTER(Recv, PowerOnTimes)
};

class Halvo_1_MTRS_3 : public InstrumentCommand {
public:
    Halvo_1_MTRS_3() : InstrumentCommand("MTRS", 3) {}
    HALVO1_COUNTER(Send, PowerOnTimes)
};

class Halvo_1_MTRG_4 : public InstrumentCommand {
public:
    Halvo_1_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    HALVO1_COUNTER(Recv, MeasTimes)
    HALVO1_COUNTER(Recv, MeasTimesForTrigger)
    HALVO1_COUNTER(Recv, MeasTimesForMAV)
    HALVO1_COUNTER(Recv, MeasTimesForSAV)
};

class Halvo_1_MTRS_4 : public InstrumentCommand {
public:
    Halvo_1_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    HALVO1_COUNTER(Send, MeasTimes)
    HALVO1_COUNTER(Send, MeasTimesForTrigger)
    HALVO1_COUNTER(Send, MeasTimesForMAV)
    HALVO1_COUNTER(Send, MeasTimesForSAV)
};

class Halvo_1_MTRG_5 : public InstrumentCommand {
public:
    Halvo_1_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    HALVO1_COUNTER(Recv, TimesForArea)
    HALVO1_COUNTER(Recv, TimesForFinder)
};

class Halvo_1_MTRS_5 : public InstrumentCommand {
public:
    Halvo_1_MTRS_5() : InstrumentCommand("MTRS", 5) {}
    HALVO1_COUNTER(Send, TimesForArea)
    HALVO1_COUNTER(Send, TimesForFinder)
};

class Halvo_1_MTRG_6 : public InstrumentCommand {
public:
    Halvo_1_MTRG_6() : InstrumentCommand("MTRG", 6) {}
    HALVO1_COUNTER(Recv, FlashTimesForColor)
    HALVO1_COUNTER(Recv, FlashTimesForGloss)
};

class Halvo_1_MTRS_6 : public InstrumentCommand {
public:
    Halvo_1_MTRS_6() : InstrumentCommand("MTRS", 6) {}
    HALVO1_COUNTER(Send, FlashTimesForColor)
    HALVO1_COUNTER(Send, FlashTimesForGloss)
};

class Halvo_1_MTRG_7 : public InstrumentCommand {
public:
    Halvo_1_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Recv, FuncID)
    HALVO1_COUNTER(Recv, FuncTimes)
};

class Halvo_1_MTRS_7 : public InstrumentCommand {
public:
    Halvo_1_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Send, FuncTimes)
};

class Halvo_1_MTRG_8 : public InstrumentCommand {
public:
    Halvo_1_MTRG_8() : InstrumentCommand("MTRG", 8) {}
    HALVO1_KEY_COUNTERS(Recv)
};

class Halvo_1_MTRS_8 : public InstrumentCommand {
public:
    Halvo_1_MTRS_8() : InstrumentCommand("MTRS", 8) {}
    HALVO1_KEY_COUNTERS(Send)
};

// Stored date of kind 0.
class Halvo_1_MTRG_9 : public InstrumentCommand {
public:
    Halvo_1_MTRG_9() : InstrumentCommand("MTRG", 9) {}
    VELTO_DATE_FIELDS(Recv)
};

class Halvo_1_MTRG_10 : public InstrumentCommand {
public:
    Halvo_1_MTRG_10() : InstrumentCommand("MTRG", 10) {}
    HALVO1_DIAGNOSIS_FIELDS(Recv)
};

class Halvo_1_MTRS_10 : public InstrumentCommand {
public:
    Halvo_1_MTRS_10() : InstrumentCommand("MTRS", 10) {}
    HALVO1_DIAGNOSIS_FIELDS(Send)
};
