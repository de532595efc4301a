// NerroDevice targets: the value converters and maps as tables, the target
// cache against its data-type rule, and the header and reference-data
// transfers, offline and against a scripted Nerro over loopback TCP.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Operations/CodeTables.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// Builds a complete property record from the three values that decide how a target is stored. The
// rest is fixed, so tests can compare it after a transfer: warning level 40 and the name "Red".
// Fields not set here, meas_type among them, stay zero through the value initialisation.
VeltoTargetPropertyAll Header(int mode, int scie, int attr) {
    VeltoTargetPropertyAll h{};
    const int date[6] = {2024, 5, 6, 7, 8, 9};
    std::memcpy(h.date, date, sizeof date);
    h.meas_mode = mode;
    h.meas_scie = scie;
    h.data_attr = attr;
    h.warning_level = 40;
    std::strcpy(h.name, "Red");
    return h;
}

// A ramp of 39 values whose element i is base + i, so a reading tells both its array and its
// place: Values(2.0) holds 40.0 at index 38.
std::vector<double> Values(double base) {
    std::vector<double> v(39);
    for (int i = 0; i < 39; ++i) v[i] = base + i;
    return v;
}

// ------------------------------------------------------------- converters
using ConverterTest = velto::test::OfflineNerroTest;

// The direction decides the error code. An SDK value without an instrument code gives
// UNSUPPORTED_VALUE, and an instrument code without an SDK value gives UNEXPECTED_VALUE.
TEST_F(ConverterTest, TablesTranslateBothWaysAndRefuseWhatTheyLack) {
    VeltoTargetPropertyAll t{};
    std::uint8_t code = 99;
    // The attribute mapping is not one to one: 5 is sent as code 2, and code 2 reads back as 1. A
    // value that went through the instrument need not equal the one that was set.
    t.data_attr = 5;
    dev.ConvertTargetInputAttrToInstrument(&t, &code);
    EXPECT_EQ(code, 2);
    dev.ConvertTargetInputAttrToSdk(code, &t);
    EXPECT_EQ(t.data_attr, 1);
    dev.ConvertTargetInputAttrToSdk(1, &t);
    EXPECT_EQ(t.data_attr, 3);
    // A refused lookup must not touch the output. The 77 placed beforehand has to survive the
    // exception.
    for (int attr : {8, -1}) {
        t.data_attr = attr;
        code = 77;
        EXPECT_EQ(CodeOf([&] { dev.ConvertTargetInputAttrToInstrument(&t, &code); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(code, 77);
    }
    // The same rule in the other direction: mode code 4 is refused and the 2 already in the record
    // stays.
    t.meas_mode = 2;
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetMeasCondModeToSdk(4, &t); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(t.meas_mode, 2);
    VeltoSamplePropertyAll s{};
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondModeToSdk(4, &s); }), VELTO_ERROR_UNEXPECTED_VALUE);
    s.meas_mode = 4;
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleMeasCondModeToInstrument(&s, &code); }), VELTO_ERROR_UNSUPPORTED_VALUE);

    // Only the low six bits reach the warning field: 0xC5 is 1100 0101, and its low six bits 00
    // 0101 give 5.
    dev.ConvertTargetDataInfoToSdk(0xC5, &t);
    EXPECT_EQ(t.warning, 5);
    // 63 fills all six bits and is the largest value accepted. 64 would need a seventh bit and is
    // refused below, as is -1, for the warning and the diagnosis alike.
    t.warning = 63;
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetDataInfoToInstrument(&t, &code); }), 0);
    for (int bad : {64, -1}) {
        t.warning = bad;
        t.diagnosis = bad;
        EXPECT_EQ(CodeOf([&] { dev.ConvertTargetDataInfoToInstrument(&t, &code); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(CodeOf([&] { dev.ConvertTargetDiagnosisInfoToInstrument(&t, &code); }),
                  VELTO_ERROR_UNSUPPORTED_VALUE);
    }
    std::int32_t trace = 0;
    // Zero is no valid traceability value in either direction. The traceability fields of t and s
    // are still zero from their initialisation, so the two conversions to the instrument are
    // refused as well.
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityAttrToSdk(0, &t); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityCalToSdk(0, &s); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.ConvertTargetTraceabilityCalToInstrument(&t, &trace); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.ConvertSampleTraceabilityAttrToInstrument(&s, &trace); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

// Negative items travel as two's complement in sixteen bits: -32 becomes 65536 - 32 = 65504, which
// is 0xFFE0. Reading a code back has to restore the sign.
TEST_F(ConverterTest, JobResultItemsTravelAsSixteenBitCodes) {
    VeltoJobStepResult r{};
    std::uint16_t code = 0;
    const struct {
        std::int32_t value;
        std::uint16_t code;
    } rows[] = {{29, 29}, {0, 0}, {-1, 0xFFFF}, {-32, 0xFFE0}};
    for (const auto& row : rows) {
        r.index[3] = row.value;
        dev.ConvertJobResultItemToInstrument(3, &code, &r);
        EXPECT_EQ(code, row.code) << row.value;
        // Overwrites the slot with a value outside the table, so the check after the reverse
        // conversion cannot pass on what the first conversion left there.
        r.index[3] = 1234;
        dev.ConvertJobResultItemToSdk(3, row.code, &r);
        EXPECT_EQ(r.index[3], row.value);
    }
    // One step outside each end of the accepted range: -33 lies below -32 on the way out, and code
    // 30 lies above 29 on the way in.
    r.index[0] = -33;
    EXPECT_EQ(CodeOf([&] { dev.ConvertJobResultItemToInstrument(0, &code, &r); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.ConvertJobResultItemToSdk(0, 30, &r); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

TEST(NerroValueMaps, NamedMapsAreDirectionsOfFewTables) {
    std::uint16_t code = 0;
    // FindCode reports a missing entry by returning false, while ToInstrument and ToInterface
    // throw for one.
    EXPECT_FALSE(DispCondIll1ToInstrumentMap().FindCode(0, &code));
    // The two illuminant tables differ by an offset. The first starts at 1 and sends ill - 1, so
    // 23 goes out as 22; the second also accepts 0 and sends the number unchanged. Using one in
    // place of the other would shift each illuminant by one.
    for (int ill = 1; ill <= 23; ++ill) EXPECT_EQ(DispCondIll1ToInstrumentMap().ToInstrument(ill), ill - 1);
    for (int ill = 0; ill <= 23; ++ill) EXPECT_EQ(DispCondIll2ToInstrumentMap().ToInstrument(ill), ill);
    EXPECT_EQ(CodeOf([] { DispCondIll2ToInstrumentMap().ToInstrument(24); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(JobDispCondIll1ToSdkMap().ToInterface(22), 23);
    EXPECT_EQ(CodeOf([] { TargetDispCondIll1ToSdkMap().ToInterface(23); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // Compares addresses, not contents: both names return the same table object, so an edit made
    // for one name also changes the other.
    EXPECT_EQ(&DispCondIll1ToInstrumentMap(), &TargetDispCondIll1ToSdkMap());
    EXPECT_EQ(ColorSpaceToInstrumentMap().ToInstrument(4), 3);
    for (int space : {1, 3}) EXPECT_EQ(CodeOf([&] { ColorSpaceToInstrumentMap().ToInstrument(space); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(MeasAreaToInstrumentMap().ToInstrument(1), 1);
    EXPECT_EQ(CodeOf([] { MeasAreaToInstrumentMap().ToInterface(2); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

// The bitmap is read from the highest bit of each byte. Bit 0x80 of byte 0 is target 1, and bit
// 0x01 of byte 1 is 1 * 8 + 8 = 16. The last bit of byte 124 is 124 * 8 + 8 = 1000, the highest
// number that 125 bytes can hold.
TEST(NerroTargetList, BitmapGivesAscendingTargetNumbers) {
    std::vector<std::uint8_t> bits(125, 0);
    bits[0] = 0x80;
    bits[1] = 0x01;
    VeltoTargetList list{};
    TargetBitmapToList(bits, list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 16);
    std::vector<std::uint8_t> last(125, 0);
    last[124] = 0x01;
    // Uses the list that still holds two entries. The size must drop to 1, so a conversion
    // replaces the earlier content and does not append to it.
    TargetBitmapToList(last, list);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 1000);
}

// ------------------------------------------------------------- offline transfers
using NerroTargetsOffline = velto::test::OfflineNerroTest;

TEST_F(NerroTargetsOffline, SpectralTargetRoundTripsThroughTheMap) {
    const auto h = Header(0, 2, 0);
    dev.SetTargetPropertyAll(&h);
    const auto gloss = Values(50.0), ref1 = Values(1.0), ref2 = Values(2.0);
    dev.SetTargetData(0, gloss.data());
    dev.SetTargetData(1, ref1.data());
    dev.SetTargetData(2, ref2.data());
    dev.SaveTargetHeader(12);
    // A map key is the field name followed directly by the target number: InputAttr with 12, and
    // below it Ref1 with 12, which reads as Ref112.
    EXPECT_EQ(Key("STV_2_InputAttr12"), "0");
    EXPECT_EQ(Key("STV_8_WarningLevel12"), "40");
    EXPECT_TRUE(Has("STV_100_Ref112"));

    // Empties the cache first, so the values read below can only come from the map.
    dev.ClearTargetInfo();
    dev.LoadTargetPropData(12);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.date[0], 2024);
    EXPECT_EQ(back.warning_level, 40);
    // The record was saved with meas_type 0, yet a load yields -1: this field does not survive the
    // round trip.
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_STREQ(back.name, "Red");
    EXPECT_EQ(std::memcmp(back.uuid, h.uuid, 16), 0);
    double out[39] = {};
    dev.GetTargetData(2, out);
    EXPECT_FLOAT_EQ(out[38], 40.0f);
    dev.GetTargetData(0, out);
    EXPECT_FLOAT_EQ(out[0], 50.0f);
    // Gloss is a single value. out[1] still held 3.0 from the type 2 read above, so the getter
    // must write zeros behind the first element and not leave the buffer alone.
    EXPECT_EQ(out[1], 0.0);
    float out32[39] = {};
    dev.GetTargetData32(1, out32);  // the load fills both stores
    EXPECT_FLOAT_EQ(out32[0], 1.0f);
}

// Only data type 1 is supplied, which is not enough for mode 1 with meas_scie 2. The save has to
// find this out before its first write, or the map would keep a header without its reference data.
TEST_F(NerroTargetsOffline, IncompleteTargetIsRefusedBeforeTheHeaderGoesOut) {
    const auto h = Header(1, 2, 0);
    dev.SetTargetPropertyAll(&h);
    const auto ref1 = Values(1.0);
    dev.SetTargetData(1, ref1.data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(3); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Checks a field from the first header part and one from the closing STV_8 part, so neither
    // end of the save sequence has been written.
    EXPECT_FALSE(Has("STV_2_InputAttr3"));
    EXPECT_FALSE(Has("STV_8_WarningLevel3"));
}

TEST_F(NerroTargetsOffline, ColourTargetLoadsItsConditionsBack) {
    const auto h = Header(0, 0, 0);
    dev.SetTargetPropertyAll(&h);
    // The second condition uses illuminant 0, which has a code in the second illuminant table but
    // not in the first.
    const VeltoColorCond first{1, 14, 2}, second{0, 0, 2};
    const auto lab = Values(-10.0), gloss = Values(90.0);
    dev.SetTargetDataColor(1, 0, &first, lab.data());
    dev.SetTargetDataColor(1, 1, &second, lab.data());
    dev.SetTargetDataColor(0, 0, &first, gloss.data());
    dev.SaveTargetHeader(7);
    // The key is DispCondIll1, target 7 and the suffix -0. Its value is 13 because the first
    // illuminant table sends 14 - 1.
    EXPECT_EQ(Key("STV_4_DispCondIll17-0"), "13");
    EXPECT_FALSE(Has("STV_4_DispCondIll17-1"));  // component 2 is not used

    dev.ClearTargetInfo();
    dev.LoadTargetPropData(7);
    VeltoTargetPropertyAll back{};
    dev.GetTargetPropertyAll(&back);
    // The header was set with data_attr 0 and comes back as 2, so callers cannot expect a colour
    // target to return the attribute they stored.
    EXPECT_EQ(back.data_attr, 2);
    VeltoColorCond cond{};
    double out[39] = {};
    dev.GetTargetDataColor(1, 0, &cond, out);
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.illl, 14);
    EXPECT_EQ(cond.colorSpace, 2);
    // A colour value has three elements: Values(-10.0) gives -8 at index 2, and what follows is
    // zero although 39 values were passed in.
    EXPECT_FLOAT_EQ(out[2], -8.0f);
    EXPECT_EQ(out[3], 0.0);
    dev.GetTargetDataColor(0, 0, &cond, out);
    EXPECT_FLOAT_EQ(out[0], 90.0f);
}

TEST_F(NerroTargetsOffline, DeleteEraseOnlyThatTargetsHeaderAndHonoursProtection) {
    // Target 11 is here because its key begins with the whole key of target 1; erasing by prefix
    // would remove both. STV_100_Ref11 is Ref1 of target 1 and is meant to stay, since a delete
    // removes the header fields only.
    Key("STV_2_InputAttr1") = "0";
    Key("STV_2_DataName1") = "one";
    Key("STV_2_InputAttr11") = "0";
    Key("STV_100_Ref11") = "1";
    Key("DAT_2_DataProtect") = "1";
    EXPECT_EQ(CodeOf([&] { dev.DeleteTargetData(1); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_TRUE(Has("STV_2_InputAttr1"));
    Key("DAT_2_DataProtect") = "0";
    dev.DeleteTargetData(1);
    EXPECT_FALSE(Has("STV_2_InputAttr1"));
    EXPECT_FALSE(Has("STV_2_DataName1"));
    EXPECT_TRUE(Has("STV_2_InputAttr11"));
    EXPECT_TRUE(Has("STV_100_Ref11"));
    // 65537 is 65536 + 1 and would turn into target 1 if it were cut to sixteen bits. It must be
    // refused at its full width.
    EXPECT_EQ(CodeOf([&] { dev.DeleteTargetData(65537); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Has("STV_2_InputAttr11"));
}

TEST_F(NerroTargetsOffline, DataTypeRuleServesTargetsAndSamplesAlike) {
    // Nothing has been loaded or set yet, and with an unfilled cache the rule accepts no type.
    EXPECT_FALSE(dev.IsTargetDataTypeValid(0));
    EXPECT_FALSE(dev.IsSampleDataTypeValid(3));
    VeltoSamplePropertyAll sample{};
    sample.meas_mode = 3;
    dev.SampleProperty = sample;  // the sample cache as a load leaves it
    // The rule looks at this flag as well as at the record. With it set, mode 3 admits types 3 and
    // 4 but not 1.
    dev.SamplePropertyFilled = true;
    EXPECT_TRUE(dev.IsSampleDataTypeValid(3));
    EXPECT_TRUE(dev.IsSampleDataTypeValid(4));
    EXPECT_FALSE(dev.IsSampleDataTypeValid(1));
    dev.TargetProperty = Header(7, 0, 0);  // a mode without a row (as a load may hold): every type
    dev.TargetPropertyFilled = true;
    for (std::uint32_t type : {0u, 3u, 4u}) EXPECT_TRUE(dev.IsTargetDataTypeValid(type));
}

// The limit of 400 is inclusive. nextafter gives the smallest float above it, which must already
// be refused, so the comparison may not round or allow a tolerance.
TEST_F(NerroTargetsOffline, FloatGlossIsTestedOnTheFloat) {
    const auto h = Header(2, 0, 0);
    dev.SetTargetPropertyAll(&h);
    std::vector<float> g(39, 0.0f);
    g[0] = 400.0f;
    dev.SetTargetData32(0, g.data());
    g[0] = std::nextafter(400.0f, 500.0f);
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData32(0, g.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    g[0] = -0.5f;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetData32(0, g.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    float out[39] = {};
    dev.GetTargetData32(0, out);
    // Neither refused call replaced the stored 400.
    EXPECT_EQ(out[0], 400.0f);
    // The float setter fills the float store only, so the double getter finds nothing. A load
    // behaves differently and fills both.
    double wide[39] = {};
    EXPECT_EQ(CodeOf([&] { dev.GetTargetData(0, wide); }), VELTO_ERROR_NO_DATA);
}

TEST_F(NerroTargetsOffline, FilteredListComesFromItsOwnKey) {
    VeltoTargetList list{};
    // Without the key the result is an empty list and not an error.
    dev.GetTargetListInFilter(&list);
    EXPECT_EQ(list.size, 0);
    std::string filter = "1";  // 0x01: target 8
    for (int i = 1; i < 125; ++i) filter += "@0";
    Key("STV_105_IsTarget") = filter;
    dev.GetTargetListInFilter(&list);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 8);
    // The text must hold 125 fields separated by @. Two fields are refused rather than padded with
    // zeros.
    Key("STV_105_IsTarget") = "1@0";
    EXPECT_EQ(CodeOf([&] { dev.GetTargetListInFilter(&list); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------------- online transfers
class OnlineNerroTargets : public velto::test::ScriptedNerroTest<> {
protected:
    // On 127.0.142.<id>: this file's own net.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(142, id));
        // The replies to the connect sequence have to be scripted before ConnectNerro runs. The
        // empty STVS replies after it acknowledge the header, colour, warning level and spectral
        // saves.
        ScriptNerroConnect();
        for (int v : {2, 4, 8, 100}) fake_->OnCommand("STVS", v, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
};

TEST_F(OnlineNerroTargets, SpectralSaveSendsHeaderDataThenWarningLevel) {
    Start(1);
    const auto h = Header(0, 1, 0);
    nerro_->SetTargetPropertyAll(&h);
    const auto gloss = Values(10.0), ref2 = Values(3.0);
    nerro_->SetTargetData(0, gloss.data());
    nerro_->SetTargetData(2, ref2.data());
    // Drops the commands of the connect sequence from the record, so SentCodes lists only what the
    // save sends.
    MarkSent();
    nerro_->SaveTargetHeader(5);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // Two bytes of target number, two spectra of 39 four-byte floats and one gloss float: 2 + 312
    // + 4 = 318 bytes. The size is the same when a component is unused.
    ASSERT_EQ(sent[1].second.size(), 2u + 39 * 4 * 2 + 4);
    float first = -1.0f;
    std::memcpy(&first, sent[1].second.data() + 2, 4);
    EXPECT_EQ(first, 0.0f);  // Ref1 of a component the target does not use: zeros

    const auto lacking = Header(1, 2, 0);
    nerro_->SetTargetPropertyAll(&lacking);
    // Takes away data type 2, so that the new header, which needs it, describes an incomplete
    // target. The save must refuse before it sends STVS_2.
    nerro_->NerroCache.SpectralData.erase(2);
    const auto ref1 = Values(1.0);
    nerro_->SetTargetData(1, ref1.data());
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetHeader(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineNerroTargets, GlossColourTargetSendsBothComponentsUnderFixedCodes) {
    Start(2);
    auto h = Header(2, 2, 1);
    nerro_->SetTargetPropertyAll(&h);
    const auto gloss = Values(77.0);
    const VeltoColorCond cond{0, 1, 0};
    // Only data type 0 with one condition is supplied, yet the save sends an STVS_4 for each of
    // the two components.
    nerro_->SetTargetDataColor(0, 0, &cond, gloss.data());
    MarkSent();
    nerro_->SaveTargetHeader(9);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_4", "STVS_4", "STVS_8"}));
    const auto sent = Sent();
    for (std::size_t i : {1u, 2u}) {
        const auto& f = sent[i].second;
        // Target number 2, data type 2, four two-byte condition codes 8, six colour floats 24,
        // gloss 4: 40 bytes in all. The gloss therefore starts at offset 36.
        ASSERT_EQ(f.size(), 2u + 2 + 8 + 24 + 4);
        EXPECT_EQ(f[2], i - 1) << "DataType";
        // Low bytes of the four condition codes. They do not follow cond: its illuminant 1 would
        // be sent as 0 by the first illuminant table, and no 0 appears among 1, 4, 1, 12.
        const std::uint8_t codes[] = {f[4], f[6], f[8], f[10]};
        EXPECT_EQ(std::vector<int>(codes, codes + 4), (std::vector<int>{1, 4, 1, 12}));
        float g = 0;
        std::memcpy(&g, f.data() + 36, 4);
        EXPECT_EQ(g, 77.0f);
    }
}

TEST_F(OnlineNerroTargets, ListDuplicatesAndEmptyHeader) {
    Start(3);
    fake_->OnCommand("STVG", 1, Fields().U16(2).U16(1000));
    std::vector<std::uint8_t> bits(125, 0);
    bits[0] = 0x80;
    bits[1] = 0x01;
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    VeltoTargetList list{};
    nerro_->GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[1], 16);

    // A target number in the reply to STVS_104 means that the identifier is already taken, and the
    // call reports it as an error. The number passed in is also checked: 1001 lies above the
    // highest target, 1000.
    fake_->OnCommand("STVS", 104, Fields().U16(7));
    const std::uint8_t uuid[16] = {1, 2, 3};
    EXPECT_EQ(CodeOf([&] { nerro_->CheckTargetDuplication(4, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    EXPECT_EQ(CodeOf([&] { nerro_->CheckTargetDuplication(1001, uuid); }), VELTO_ERROR_INVALID_ARGUMENT);

    // A header of zero bytes only, in the field order of the reply: 6 + 35 + 5 + 16 + 3 = 65
    // bytes. The instrument answers normally here, so the load itself must recognise the empty
    // record.
    Fields empty;
    for (int i = 0; i < 6; ++i) empty.U8(0);
    empty.Bytes(std::vector<std::uint8_t>(30 + 5, 0));
    for (int i = 0; i < 5; ++i) empty.U8(0);
    empty.Bytes(std::vector<std::uint8_t>(16, 0)).U8(0).U8(0).U8(0);
    fake_->OnCommand("STVG", 2, empty);
    fake_->OnCommand("STVG", 8, Fields().U16(0));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetInfo(3); }), VELTO_ERROR_NO_DATA);
    // Both header parts are read before the target is judged empty, and no reference data is
    // requested after that.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_2", "STVG_8"}));
    EXPECT_EQ(CodeOf([&] { nerro_->GetTargetProperty(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
