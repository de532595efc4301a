// The header and job-step fillers the families share: one routine each,
// one row of limits per member.  The Nerro and Jekra members fill their own
// classes; the Dorvo and Brask members fill test-local classes of the same
// layouts with wide bounds, so only the member's row can refuse a value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "Sensor/Nerro/Nerro5Commands.h"
#include "support/ExceptionCode.h"

namespace nerro_shared_fillers {

using velto::test::CodeOf;
constexpr int kArg = VELTO_ERROR_INVALID_ARGUMENT;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;

// The layouts with bounds wider than any member's.
class Wide_STVS_2 : public InstrumentCommand {
public:
    Wide_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Send, 9000, 9)
};
class Wide_VALS_10 : public InstrumentCommand {
public:
    Wide_VALS_10() : InstrumentCommand("VALS", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(Send, 9000, 0, 9000, 3, 9)
};
class Wide_VALS_12 : public InstrumentCommand {
public:
    Wide_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, 9000)
};

// NerroDevice2 with traceability values 0 and 1 on both record kinds.
class TracedNerro2 : public NerroDevice2 {
public:
    using NerroDevice2::NerroDevice2;
    static std::int32_t Checked(std::int32_t v) {
        if (v != 0 && v != 1) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
        return v;
    }
    void ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll* r, std::int32_t* c) override {
        *c = Checked(r->traceability_attr);
    }
    void ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll* r, std::int32_t* c) override {
        *c = Checked(r->traceability_cal);
    }
    void ConvertTargetTraceabilityAttrToSdk(std::int32_t c, VeltoTargetPropertyAll* r) override {
        r->traceability_attr = Checked(c);
    }
    void ConvertTargetTraceabilityCalToSdk(std::int32_t c, VeltoTargetPropertyAll* r) override {
        r->traceability_cal = Checked(c);
    }
    void ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll* r, std::int32_t* c) override {
        *c = Checked(r->traceability_attr);
    }
    void ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll* r, std::int32_t* c) override {
        *c = Checked(r->traceability_cal);
    }
    void ConvertSampleTraceabilityAttrToSdk(std::int32_t c, VeltoSamplePropertyAll* r) override {
        r->traceability_attr = Checked(c);
    }
    void ConvertSampleTraceabilityCalToSdk(std::int32_t c, VeltoSamplePropertyAll* r) override {
        r->traceability_cal = Checked(c);
    }
};

class SharedFillers : public velto::test::OfflineDeviceTest<TracedNerro2> {
protected:
    static VeltoTargetPropertyAll Target() {
        VeltoTargetPropertyAll p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_scie = 2;
        for (int i = 0; i < 16; ++i) p.uuid[i] = static_cast<uint8_t>(0x30 + i);
        std::strcpy(p.name, "Blue");
        return p;
    }
    static VeltoSamplePropertyAll Sample() {
        VeltoSamplePropertyAll s{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(s.date, date, sizeof date);
        s.meas_scie = 2;
        s.relation_target = 5;
        s.step_num = -1;
        return s;
    }
    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 10;
        op.auto_ave_times = 10;
        op.manu_ave_times = 30;
        op.relation_target = 1000;
        std::strcpy(op.comment, "Measure");
        std::strcpy(op.data_name, "Step");
        return op;
    }
    static VeltoJobStepResult Result() {
        VeltoJobStepResult r{};
        r.ill1 = 1;
        return r;
    }
};

TEST_F(SharedFillers, TargetHeaderRowsAndChecks) {
    using F = std::function<void(VeltoTargetPropertyAll&)>;
    const auto none = [](VeltoTargetPropertyAll&) {};
    const struct {
        const char* what;
        F change;
        std::uint32_t number;
        std::function<void(const VeltoTargetPropertyAll&, std::uint32_t)> fill;
        int code;
    } rows[] = {
        // The checks every member makes, -9953 ones before any -9992.
        {"year 1999", [](auto& q) { q.date[0] = 1999; }, 1, nullptr, kUnsupported},
        {"year 2256", [](auto& q) { q.date[0] = 2256; }, 1, nullptr, kUnsupported},
        {"month 13", [](auto& q) { q.date[1] = 13; }, 1, nullptr, kArg},
        {"month 257", [](auto& q) { q.date[1] = 257; }, 1, nullptr, kArg},
        {"mode 3, scie 2", [](auto& q) { q.meas_mode = 3; }, 1, nullptr, kUnsupported},
        {"mode 3, attr 4", [](auto& q) { q.meas_mode = 3, q.meas_scie = 0, q.data_attr = 4; }, 1, nullptr, 0},
        {"mode 3, attr 1", [](auto& q) { q.meas_mode = 3, q.meas_scie = 0, q.data_attr = 1; }, 1, nullptr,
         kUnsupported},
        {"uv 7, scie 2", [](auto& q) { q.meas_uv = 7; }, 1, nullptr, kUnsupported},
        {"group 51", [](auto& q) { q.group_list[4] = 51; }, 1, nullptr, kArg},
        {"diagnosis 64", [](auto& q) { q.diagnosis = 64; }, 1, nullptr, kUnsupported},
        {"bad month, bad combination", [](auto& q) { q.date[1] = 13, q.meas_mode = 3; }, 1, nullptr, kUnsupported},
        {"target 0", none, 0, nullptr, kArg},
        {"V2 target 1000", none, 1000, nullptr, 0},
        {"V2 target 1001", none, 1001, nullptr, kArg},
        {"V3 target 1100", none, 1100,
         [&](const auto& q, auto n) { Nerro_3_STVS_2 c; NerroTargetPropertyAllToSTVS2V3(dev, c, n, q, true); }, 0},
        {"V3 target 1101", none, 1101,
         [&](const auto& q, auto n) { Nerro_3_STVS_2 c; NerroTargetPropertyAllToSTVS2V3(dev, c, n, q, true); }, kArg},
        // Measurement mode 2 passes the Nerro rows, not the others (L2 1).
        {"Jekra mode 2", [](auto& q) { q.meas_mode = 2; }, 1,
         [&](const auto& q, auto n) { Jekra_2_STVS_2 c; TargetPropertyAllToSTVS2V2(dev, c, n, q, true); }, kArg},
        {"Jekra V3 target 1100", none, 1100,
         [&](const auto& q, auto n) { Jekra_3_STVS_2 c; JekraTargetPropertyAllToSTVS2V3(dev, c, n, q, true); }, 0},
        // meas_uv 3 is code 2: above L3 of the first Jekra row.
        {"Jekra V1 uv 3", [](auto& q) { q.meas_uv = 3; }, 1,
         [&](const auto& q, auto n) { Jekra_1_STVS_2 c; TargetPropertyAllToSTVS2(dev, c, n, q, true); }, kArg},
        // Dorvo: input attribute code at most 2 (data_attr 2 is code 3, 1 is
        // code 2), target 1000.
        {"Dorvo attr 2", [](auto& q) { q.meas_scie = 0, q.data_attr = 2; }, 1,
         [&](const auto& q, auto n) { Wide_STVS_2 c; DorvoTargetPropertyAllToSTVS2V2(dev, c, n, q, true); }, kArg},
        {"Dorvo attr 1", [](auto& q) { q.meas_scie = 0, q.data_attr = 1; }, 1,
         [&](const auto& q, auto n) { Wide_STVS_2 c; DorvoTargetPropertyAllToSTVS2V2(dev, c, n, q, true); }, 0},
        {"V2 attr 2", [](auto& q) { q.meas_scie = 0, q.data_attr = 2; }, 1, nullptr, 0},
        {"Dorvo target 1001", none, 1001,
         [&](const auto& q, auto n) { Wide_STVS_2 c; DorvoTargetPropertyAllToSTVS2V2(dev, c, n, q, true); }, kArg},
    };
    for (const auto& row : rows) {
        auto q = Target();
        row.change(q);
        const auto fill = row.fill ? row.fill : [&](const VeltoTargetPropertyAll& r, std::uint32_t n) {
            Nerro_2_STVS_2 c;
            NerroTargetPropertyAllToSTVS2V2(dev, c, n, r, true);
        };
        EXPECT_EQ(CodeOf([&] { fill(q, row.number); }), row.code) << row.what;
    }
}

TEST_F(SharedFillers, TargetHeaderFieldsAndTraceability) {
    auto q = Target();
    q.date[0] = 2000;
    q.group_list[0] = 50;
    q.warning = 0x140;  // its low byte, unchecked
    q.traceability_attr = 1;
    Nerro_3_STVS_80 with;
    NerroTargetPropertyAllToSTVS80(dev, with, 1100, q, true);
    EXPECT_EQ(with.Year->value, 0);
    EXPECT_EQ(with.GroupNo->values[0], 50);
    EXPECT_EQ(with.DataInfo->value, 0x40);
    EXPECT_EQ(with.Uuid->values[15], 0x3F);
    EXPECT_EQ(with.TraceabilityAttr->value, 1);

    // Flag clear: the placeholder, and the traceability values not looked at.
    q.traceability_attr = 5;
    q.traceability_cal = 7;
    Nerro_3_STVS_80 without;
    NerroTargetPropertyAllToSTVS80(dev, without, 1, q, false);
    EXPECT_EQ(without.Uuid->values, MakeDefaultUuidVector());
    EXPECT_EQ(without.TraceabilityAttr->value, 0);
    Jekra_3_STVS_80 jekra;
    EXPECT_EQ(CodeOf([&] { JekraTargetPropertyAllToSTVS80(dev, jekra, 1, q, true); }), kUnsupported);
    EXPECT_EQ(jekra.TargetNo->value, 0) << "nothing written before the converter checks";
}

TEST_F(SharedFillers, TargetHeaderReaders) {
    Nerro_3_STVG_80 empty;
    VeltoTargetPropertyAll r{};
    EXPECT_EQ(CodeOf([&] { dev.STVG80ToTargetPropertyAll(empty, r); }), VELTO_ERROR_NO_DATA);

    Nerro_3_STVG_80 reply;
    reply.Month->value = 1;
    reply.Date->value = 2;
    reply.GroupNo->values = {1, 2, 3, 4, 5};
    reply.MeasCondUV->value = 2;
    reply.TraceabilityAttr->value = 1;
    reply.TraceabilityGcalTable->value = -1;
    std::strcpy(r.name + 40, "kept");
    dev.STVG80ToTargetPropertyAll(reply, r);
    EXPECT_EQ(r.date[0], 2000);
    EXPECT_EQ(r.group_list[4], 5);
    EXPECT_EQ(r.meas_uv, 3);
    EXPECT_EQ(r.meas_angle, -1);
    EXPECT_EQ(r.traceability_attr, 1);
    EXPECT_EQ(r.traceability_gcal_table, -1);
    EXPECT_STREQ(r.name + 40, "kept");
    reply.TraceabilityCal->value = 2;
    EXPECT_EQ(CodeOf([&] { dev.STVG80ToTargetPropertyAll(reply, r); }), kUnsupported);

    std::int32_t groups[5] = {9, 9, 9, 9, 9};
    UCharVectorToIntArray5({1, 2, 3}, groups);
    EXPECT_EQ(std::vector<int>(groups, groups + 5), (std::vector<int>{1, 2, 3, 9, 9}));
    UCharVectorToIntArray5({7, 6, 5, 4, 3, 2, 1}, groups);
    EXPECT_EQ(std::vector<int>(groups, groups + 5), (std::vector<int>{7, 6, 5, 4, 3}));
}

TEST_F(SharedFillers, SampleHeaderRowsAndChecks) {
    using F = std::function<void(VeltoSamplePropertyAll&)>;
    const auto none = [](VeltoSamplePropertyAll&) {};
    const auto v2 = [&](const VeltoSamplePropertyAll& s, int n) {
        Nerro_2_VALS_10 c;
        NerroSamplePropertyAllToVALS10V2(dev, c, n, s, true);
    };
    const auto v3 = [&](const VeltoSamplePropertyAll& s, int n) {
        Nerro_3_VALS_10 c;
        NerroSamplePropertyAllToVALS10V3(dev, c, n, s, true);
    };
    const auto dorvo = [&](const VeltoSamplePropertyAll& s, int n) {
        Wide_VALS_10 c;
        DorvoSamplePropertyAllToVALS10(dev, c, n, s, true);
    };
    const auto jekra = [&](const VeltoSamplePropertyAll& s, int n) {
        Jekra_3_VALS_10 c;
        JekraSamplePropertyAllToVALS10V3(dev, c, n, s, true);
    };
    const struct {
        const char* what;
        F change;
        int number;
        std::function<void(const VeltoSamplePropertyAll&, int)> fill;
        int code;
    } rows[] = {
        {"attr 4", [](auto& s) { s.data_attr = 4; }, 1, v2, 0},
        {"attr 1", [](auto& s) { s.data_attr = 1; }, 1, v2, kUnsupported},
        {"attr 2", [](auto& s) { s.data_attr = 2; }, 1, v3, kUnsupported},
        {"attr 5", [](auto& s) { s.data_attr = 5; }, 1, dorvo, kUnsupported},
        {"mode 3, scie 2", [](auto& s) { s.meas_mode = 3; }, 1, v2, kUnsupported},
        {"uv 7, scie 2", [](auto& s) { s.meas_uv = 7; }, 1, v3, kUnsupported},
        {"warning 64", [](auto& s) { s.warning = 64; }, 1, v2, kUnsupported},
        {"sample 0", none, 0, v2, kArg},
        {"sample 5100", none, 5100, v2, 0},
        {"sample 5101", none, 5101, v3, kArg},
        {"Dorvo sample 1700", none, 1700, dorvo, 0},
        {"Dorvo sample 1701", none, 1701, dorvo, kArg},
        {"relation 0 on V2", [](auto& s) { s.relation_target = 0; }, 1, v2, kArg},
        {"relation 0 on V3", [](auto& s) { s.relation_target = 0; }, 1, v3, 0},
        {"relation 1001 on V2", [](auto& s) { s.relation_target = 1001; }, 1, v2, kArg},
        {"relation 1100 on Jekra V3", [](auto& s) { s.relation_target = 1100; }, 1, jekra, 0},
        {"relation 1101 on V3", [](auto& s) { s.relation_target = 1101; }, 1, v3, kArg},
        {"relation 65537", [](auto& s) { s.relation_target = 65537; }, 1, v3, kArg},
        {"Jekra mode 2", [](auto& s) { s.meas_mode = 2; }, 1, jekra, kArg},
        {"Dorvo uv 3", [](auto& s) { s.meas_uv = 3; }, 1, dorvo, 0},
    };
    for (const auto& row : rows) {
        auto s = Sample();
        row.change(s);
        EXPECT_EQ(CodeOf([&] { row.fill(s, row.number); }), row.code) << row.what;
    }
}

TEST_F(SharedFillers, SampleHeaderJobLinkTraceabilityAndReader) {
    auto s = Sample();
    s.step_num = 3;
    std::strcpy(s.job_name, "A job name longer than twenty");
    s.job_id[0] = 9;
    s.traceability_attr = 1;
    Nerro_3_VALS_15 full;
    NerroSamplePropertyAllToVALS15(dev, full, 7, s, true);
    EXPECT_EQ(full.StepNum->value, 3);
    EXPECT_EQ(full.JobName->bytes, CharArrayToVector20(s.job_name));
    EXPECT_EQ(full.JobID->values[0], 9);
    EXPECT_EQ(full.TraceabilityAttr->value, 1);

    for (int step : {20, 65536}) {  // the full value, never its low 16 bits
        s.step_num = step;
        Jekra_3_VALS_15 refused;
        EXPECT_EQ(CodeOf([&] { JekraSamplePropertyAllToVALS15(dev, refused, 7, s, true); }), kArg) << step;
    }
    s.step_num = -1;
    s.traceability_cal = 3;  // not looked at with the flag clear
    Nerro_3_VALS_15 unlinked;
    NerroSamplePropertyAllToVALS15(dev, unlinked, 7, s, false);
    EXPECT_EQ(unlinked.StepNum->value, 0);
    EXPECT_EQ(unlinked.JobName->bytes, std::vector<std::uint8_t>(20, 0));
    EXPECT_EQ(unlinked.SampleNo->value, 7);
    EXPECT_EQ(unlinked.Uuid->values, MakeDefaultUuidVector());

    // The reader: an all-zero date is read as it comes.
    Nerro_3_VALG_15 reply;
    reply.StepNum->value = 4;
    reply.LinkTargetNo->value = 1100;
    reply.MeasCondUV->value = 2;
    reply.TraceabilityCal->value = 1;
    VeltoSamplePropertyAll back{};
    dev.VALG15ToSamplePropertyAll(reply, &back);
    EXPECT_EQ(back.date[0], 2000);
    EXPECT_EQ(back.date[1], 0);
    EXPECT_EQ(back.step_num, 4);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.meas_uv, 3);
    EXPECT_EQ(back.meas_ldirection, 0);
    EXPECT_EQ(back.traceability_cal, 1);
}

TEST_F(SharedFillers, BraskJobLinkStopsAtSample5000) {
    auto s = Sample();
    Wide_VALS_12 untouched;
    BraskSamplePropertyAllToVALS12(untouched, 0, s);  // no link: nothing checked or written
    EXPECT_EQ(untouched.SampleNo->value, 0);
    s.step_num = 2;
    Wide_VALS_12 last;
    BraskSamplePropertyAllToVALS12(last, 5000, s);
    EXPECT_EQ(last.SampleNo->value, 5000);
    EXPECT_EQ(last.StepNum->value, 2);
    Wide_VALS_12 beyond;
    EXPECT_EQ(CodeOf([&] { BraskSamplePropertyAllToVALS12(beyond, 5001, s); }), kArg);
}

TEST_F(SharedFillers, OperationStepRows) {
    using F = std::function<void(VeltoJobStepOperation&)>;
    const auto none = [](VeltoJobStepOperation&) {};
    const auto v2 = [&](const VeltoJobStepOperation& op, int job, int step) {
        Nerro_2_JOBS_2 c;
        NerroJobStepOperationToJOBS2V2(dev, c, job, step, op);
    };
    const auto v3 = [&](const VeltoJobStepOperation& op, int job, int step) {
        Nerro_3_JOBS_2 c;
        NerroJobStepOperationToJOBS2V3(dev, c, job, step, op);
    };
    const struct {
        const char* what;
        F change;
        int job, step;
        std::function<void(const VeltoJobStepOperation&, int, int)> fill;
        int code;
    } rows[] = {
        {"limits accepted", none, 4, 19, v2, 0},
        {"comment 100", [](auto& o) { std::memset(o.comment, 'c', 100); }, 0, 0, v2, 0},
        {"comment 101 before a bad mode", [](auto& o) { std::memset(o.comment, 'c', 101), o.meas_mode = 3; }, 0, 0,
         v2, kArg},
        {"name 31 first", [](auto& o) { std::memset(o.data_name, 'd', 31), o.meas_mode = 3; }, 0, 0, v2, kArg},
        {"mode 3", [](auto& o) { o.meas_mode = 3; }, 0, 0, v2, kUnsupported},
        {"uv 2", [](auto& o) { o.meas_uv = 2; }, 0, 0, v2, kUnsupported},
        {"image 11", [](auto& o) { o.image_num = 11; }, 0, 0, v2, kArg},
        {"auto 0", [](auto& o) { o.auto_ave_times = 0; }, 0, 0, v2, kArg},
        {"auto 11", [](auto& o) { o.auto_ave_times = 11; }, 0, 0, v2, kArg},
        {"manual 0", [](auto& o) { o.manu_ave_times = 0; }, 0, 0, v2, kArg},
        {"manual 31", [](auto& o) { o.manu_ave_times = 31; }, 0, 0, v2, kArg},
        {"target 0 on V2", [](auto& o) { o.relation_target = 0; }, 0, 0, v2, kArg},
        {"target 0 on V3", [](auto& o) { o.relation_target = 0; }, 0, 0, v3, 0},
        {"target 1001 on V2", [](auto& o) { o.relation_target = 1001; }, 0, 0, v2, kArg},
        {"target 1100 on V3", [](auto& o) { o.relation_target = 1100; }, 0, 0, v3, 0},
        {"target 1101 on V3", [](auto& o) { o.relation_target = 1101; }, 0, 0, v3, kArg},
        {"job 5", none, 5, 0, v2, kArg},
        {"job 65540", none, 65540, 0, v2, kArg},
        {"step 20", none, 0, 20, v2, kArg},
        {"job 5, bad area", [](auto& o) { o.meas_area = 2; }, 5, 0, v2, kUnsupported},
    };
    for (const auto& row : rows) {
        auto op = Operation();
        row.change(op);
        EXPECT_EQ(CodeOf([&] { row.fill(op, row.job, row.step); }), row.code) << row.what;
    }

    // Texts go in up to their terminator; meas_uv 3 is code 2.
    auto op = Operation();
    op.meas_uv = 3;
    op.comment[20] = 'x';
    Nerro_2_JOBS_2 c;
    NerroJobStepOperationToJOBS2V2(dev, c, 1, 2, op);
    EXPECT_EQ(c.Comment->bytes, CharArrayToVector100("Measure"));
    EXPECT_EQ(c.DataName->bytes, CharArrayToVector30("Step"));
    EXPECT_EQ(c.MeasCondUV->value, 2);
    EXPECT_EQ(c.DispCondTargetNo->value, 1000);
}

TEST_F(SharedFillers, ResultStepRows) {
    using Fill = std::function<void(const VeltoJobStepResult&)>;
    // One class of the layout with codes wider than any member's, so each
    // member's own row does the refusing.
    class Wide_JOBS_3 : public InstrumentCommand {
    public:
        Wide_JOBS_3() : InstrumentCommand("JOBS", 3) {}
        VELTO_JOB_RESULT_FIELDS(Send, -100, 100)
    };
    const auto member = [&](auto filler) -> Fill {
        return [&, filler](const VeltoJobStepResult& r) {
            Wide_JOBS_3 c;
            filler(dev, c, 0, 0, r);
        };
    };
    const Fill v2 =
        member([](auto& d, auto& c, int j, int s, const auto& r) { NerroJobStepResultToJOBS3V2(d, c, j, s, r); });
    const Fill v3 =
        member([](auto& d, auto& c, int j, int s, const auto& r) { NerroJobStepResultToJOBS3V3(d, c, j, s, r); });
    const Fill lodrix1 =
        member([](auto& d, auto& c, int j, int s, const auto& r) { LodrixJobStepResultToJOBS3(d, c, j, s, r); });
    const Fill jekra3 =
        member([](auto& d, auto& c, int j, int s, const auto& r) { JekraJobStepResultToJOBS3V3(d, c, j, s, r); });
    const struct {
        const char* what;
        int index0;
        Fill fill;
        int code;
    } rows[] = {
        {"V2 -34", -34, v2, 0},
        {"V2 32 is code 31", 32, v2, 0},
        {"V2 30 has no code", 30, v2, kUnsupported},
        {"V2 -35", -35, v2, kUnsupported},
        // The device's table gives -34; a member whose range stops above refuses it.
        {"Lodrix V1 -34", -34, lodrix1, kArg},
        {"Lodrix V1 29", 29, lodrix1, 0},
        {"Lodrix V1 31 is code 30", 31, lodrix1, kArg},
        {"Jekra V3 32 is code 31", 32, jekra3, kArg},
        {"V3 -34", -34, v3, 0},
    };
    for (const auto& row : rows) {
        auto r = Result();
        r.index[0] = row.index0;
        EXPECT_EQ(CodeOf([&] { row.fill(r); }), row.code) << row.what;
    }

    auto r = Result();
    r.ill1 = 14;
    r.index[6] = 31;
    Nerro_2_JOBS_3 c;
    NerroJobStepResultToJOBS3V2(dev, c, 4, 19, r);
    EXPECT_EQ(c.DispCondIll1->value, 13);
    EXPECT_EQ(c.Custom7->value, 30);
    r.ill1 = 0;
    EXPECT_EQ(CodeOf([&] { NerroJobStepResultToJOBS3V2(dev, c, 0, 0, r); }), kUnsupported);
    r.ill1 = 1;
    EXPECT_EQ(CodeOf([&] { NerroJobStepResultToJOBS3V2(dev, c, 0, 20, r); }), kArg);
    r.obs2 = 2;
    EXPECT_EQ(CodeOf([&] { NerroJobStepResultToJOBS3V2(dev, c, 5, 0, r); }), kUnsupported);
}

// The protocol-5 row: illuminants 1..23 and 0..23 on the wire as 0..22 and
// 0..23, the items stored through the command's own setters; the reader
// takes the same tables back.
TEST_F(SharedFillers, ProtocolFiveResultStep) {
    auto r = Result();
    r.meas_scie = 2;
    r.obs1 = 1;
    r.ill1 = 23;
    r.ill2 = 23;
    r.index[0] = -34;
    r.index[6] = 31;
    Nerro_5_JOBS_3 c;
    NerroJobStepResultToJOBS3V5(dev, c, 4, 19, r);
    EXPECT_EQ(c.JobNum->value, 4);
    EXPECT_EQ(c.StepNum->value, 19);
    EXPECT_EQ(c.MeasCondGeometry->value, 2);
    EXPECT_EQ(c.DispCondObs1->value, 1);
    EXPECT_EQ(c.DispCondIll1->value, 22);
    EXPECT_EQ(c.DispCondIll2->value, 23);
    EXPECT_EQ(c.Custom1->value, -34);
    EXPECT_EQ(c.Custom7->value, 30);

    Nerro_5_JOBG_3 reply;
    reply.MeasCondGeometry->value = 2;
    reply.DispCondObs2->value = 1;
    reply.DispCondIll1->value = 22;
    reply.DispCondIll2->value = 23;
    reply.Custom1->value = -34;
    reply.Custom7->value = 30;
    VeltoJobStepResult back{};
    dev.JOBG3ToJobStepResultV5(reply, back);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.obs2, 1);
    EXPECT_EQ(back.ill1, 23);
    EXPECT_EQ(back.ill2, 23);
    EXPECT_EQ(back.index[0], -34);
    EXPECT_EQ(back.index[6], 31);
    reply.DispCondIll1->value = 23;
    EXPECT_EQ(CodeOf([&] { dev.JOBG3ToJobStepResultV5(reply, back); }), VELTO_ERROR_UNEXPECTED_VALUE);

    const struct {
        const char* what;
        void (*change)(VeltoJobStepResult&);
        int job;
        int code;
    } refused[] = {
        {"ill1 24", [](VeltoJobStepResult& x) { x.ill1 = 24; }, 0, kUnsupported},
        {"ill1 0", [](VeltoJobStepResult& x) { x.ill1 = 0; }, 0, kUnsupported},
        {"ill2 24", [](VeltoJobStepResult& x) { x.ill2 = 24; }, 0, kUnsupported},
        {"job 5", [](VeltoJobStepResult&) {}, 5, kArg},
        {"item without a code", [](VeltoJobStepResult& x) { x.index[3] = 30; }, 0, kUnsupported},
    };
    for (const auto& row : refused) {
        auto x = r;
        row.change(x);
        Nerro_5_JOBS_3 fresh;
        EXPECT_EQ(CodeOf([&] { NerroJobStepResultToJOBS3V5(dev, fresh, row.job, 0, x); }), row.code) << row.what;
    }
}

}  // namespace nerro_shared_fillers
