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

std::size_t ImagePixelCount(std::int32_t width, std::int32_t height) {
    // The product as a 64-bit number compared unsigned: a negative product
    // is huge and so converts the whole pixel area.
    const auto product = static_cast<std::uint64_t>(static_cast<std::int64_t>(width) * height);
    return static_cast<std::size_t>(std::min<std::uint64_t>(product, kImagePixels));
}

std::int32_t PixelToSdk(std::int32_t pixel) {
    const auto p = static_cast<std::uint32_t>(pixel);
    const auto r = static_cast<std::uint32_t>(((p >> 11) & 0x1F) * 255.0 / 31);
    const auto g = static_cast<std::uint32_t>(((p >> 5) & 0x3F) * 255.0 / 63);
    const auto b = static_cast<std::uint32_t>((p & 0x1F) * 255.0 / 31);
    return static_cast<std::int32_t>(r << 16 | g << 8 | b);
}

std::int32_t PixelToInstrument(std::int32_t pixel) {
    const auto p = static_cast<std::uint32_t>(pixel);
    const auto r = static_cast<std::uint32_t>(((p >> 16) & 0xFF) * 31.0 / 255);
    const auto g = static_cast<std::uint32_t>(((p >> 8) & 0xFF) * 63.0 / 255);
    const auto b = static_cast<std::uint32_t>((p & 0xFF) * 31.0 / 255);
    return static_cast<std::int32_t>(r << 11 | g << 5 | b);
}

namespace {
template <class Image, class Convert>
void ConvertPixels(const Image& from, Image& to, Convert convert) {
    to.width = from.width;
    to.height = from.height;
    std::memset(to.data, 0, sizeof to.data);
    const std::size_t count = ImagePixelCount(from.width, from.height);
    for (std::size_t i = 0; i < count; ++i) to.data[i] = convert(from.data[i]);
}
}  // namespace

void ConvertScreenImageToSdk(const VeltoScreenImage& instrumentForm, VeltoScreenImage& out) {
    ConvertPixels(instrumentForm, out, PixelToSdk);
}

void ConvertJobImageToInstrument(const VeltoJobImage& in, VeltoJobImage& instrumentForm) {
    ConvertPixels(in, instrumentForm, PixelToInstrument);
    std::memcpy(instrumentForm.name, in.name, sizeof in.name);
}

void ConvertJobImageToSdk(const VeltoJobImage& instrumentForm, VeltoJobImage& out) {
    ConvertPixels(instrumentForm, out, PixelToSdk);
    std::memcpy(out.name, instrumentForm.name, sizeof out.name);
}

}  // namespace velto::api::records
