#include "Core/Api/ExportsRecords.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace velto::api::records {

OutLine& UvAdjustText(OutLine& o, const VeltoUvAdjustTraceability& uv) {
    static constexpr const char* kLabels[7] = {"P", "Q", "C", "m", "n", "k", "dWdS"};
    o.Format("area=%d, uvcond=%d, sci ", uv.area, uv.uvcond);
    for (int i = 0; i < 7; ++i) o.Format(i == 0 ? "%s:%lf" : " %s:%lf", kLabels[i], uv.sci[i]);
    o.Text(", sce ");
    for (int i = 0; i < 7; ++i) o.Format(i == 0 ? "%s:%lf" : " %s:%lf", kLabels[i], uv.sce[i]);
    return o.Text(", ");
}

OutLine& CalCountText(OutLine& o, const VeltoCalCountProp& prop) {
    DateText(o.Text("date "), prop.date);
    o.Format(", type=%d, area=%d, sample ", prop.type, prop.area);
    o.Ints(prop.sample, 39).Text(", refere ").Ints(prop.refere, 39);
    return o.Format(", temperature=%f, humidity=%f, uvfilter=%d, target_mask=%d", static_cast<double>(prop.temperature),
                    static_cast<double>(prop.humidity), prop.uvfilter, prop.target_mask);
}

OutLine& JobOperationText(OutLine& o, const char* prefix, const VeltoJobStepOperation& step) {
    static constexpr const char* kNames[] = {"image_num",      "meas_type",      "meas_mode",       "meas_area",
                                             "meas_angle",     "meas_ldirection", "meas_scie",      "meas_uv",
                                             "auto_ave_times", "manu_ave_times", "relation_target", "enable_meas",
                                             "enable_prev",    "enable_next",    "enable_end"};
    const std::int32_t values[] = {step.image_num,      step.meas_type,      step.meas_mode,       step.meas_area,
                                   step.meas_angle,     step.meas_ldirection, step.meas_scie,      step.meas_uv,
                                   step.auto_ave_times, step.manu_ave_times, step.relation_target, step.enable_meas,
                                   step.enable_prev,    step.enable_next,    step.enable_end};
    static_assert(std::size(kNames) == std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i)
        o.Text(i == 0 ? "" : ", ").Text(prefix).Text(kNames[i]).Format("=%d", values[i]);
    return o.Text(", ").Text(prefix).Text("comment=").Field(step.comment, sizeof step.comment);
}

OutLine& JobResultText(OutLine& o, const char* prefix, const VeltoJobStepResult& step) {
    o.Text(prefix).Format("meas_scie=%d, ", step.meas_scie);
    o.Text(prefix).Format("obs1=%d, ", step.obs1).Text(prefix).Format("obs2=%d, ", step.obs2);
    o.Text(prefix).Format("ill1=%d, ", step.ill1).Text(prefix).Format("ill2=%d, ", step.ill2);
    o.Text(prefix).Text("index=").Ints(step.index, 7);
    o.Text(", ").Text(prefix).Format("enable_meas=%d, ", step.enable_meas);
    o.Text(prefix).Format("enable_prev=%d, ", step.enable_prev);
    o.Text(prefix).Format("enable_next=%d, ", step.enable_next);
    return o.Text(prefix).Format("enable_end=%d", step.enable_end);
}

}  // namespace velto::api::records
