// velto/codes.hpp: the codes of the C interface as enums (part of
// velto/velto.hpp): observers, illuminants, colour spaces, equations, the
// measurement conditions, calibration states, data types, warning bits and
// tolerance items. velto/names.hpp gives their names.
#ifndef VELTO_CODES_HPP
#define VELTO_CODES_HPP

#include <cstdint>

#include <VeltoSDK.h>

namespace velto {

// ----------------------------------------------------------------- codes
// Each enumerator has the value of the C code; a value without an
// enumerator (a code only some models list) is still held, as
// static_cast<Illuminant>(14).

enum class Observer : std::int32_t {
    two_degree = VELTO_OBSERVER_2_DEGREE,  // CIE 1931 2-degree standard observer
    ten_degree = VELTO_OBSERVER_10_DEGREE  // CIE 1964 10-degree standard observer
};

// 14, 24 and 25 occur only in model lists: the host colour engine cannot
// compute them.
enum class Illuminant : std::int32_t {
    none = VELTO_ILLUMINANT_NONE,  // only in a second display condition
    a = VELTO_ILLUMINANT_A,
    c = VELTO_ILLUMINANT_C,
    d50 = VELTO_ILLUMINANT_D50,
    d65 = VELTO_ILLUMINANT_D65,
    id50 = VELTO_ILLUMINANT_ID50,
    id65 = VELTO_ILLUMINANT_ID65,
    f2 = VELTO_ILLUMINANT_F2,
    f6 = VELTO_ILLUMINANT_F6,
    f7 = VELTO_ILLUMINANT_F7,
    f8 = VELTO_ILLUMINANT_F8,
    f10 = VELTO_ILLUMINANT_F10,
    f11 = VELTO_ILLUMINANT_F11,
    f_line = VELTO_ILLUMINANT_F_LINE,  // a further fluorescent (line-spectrum) illuminant
    led_b1 = VELTO_ILLUMINANT_LED_B1,
    led_b2 = VELTO_ILLUMINANT_LED_B2,
    led_b3 = VELTO_ILLUMINANT_LED_B3,
    led_b4 = VELTO_ILLUMINANT_LED_B4,
    led_b5 = VELTO_ILLUMINANT_LED_B5,
    led_bh1 = VELTO_ILLUMINANT_LED_BH1,
    led_rgb1 = VELTO_ILLUMINANT_LED_RGB1,
    led_v1 = VELTO_ILLUMINANT_LED_V1,
    led_v2 = VELTO_ILLUMINANT_LED_V2
};

// 5 occurs only in model lists (the instrument's own display).
enum class ColorSpace : std::int32_t {
    lab = VELTO_COLOR_SPACE_LAB,                // L*, a*, b*
    lch = VELTO_COLOR_SPACE_LCH,                // L*, C*, h
    hunter_lab = VELTO_COLOR_SPACE_HUNTER_LAB,  // Hunter L, a, b
    yxy = VELTO_COLOR_SPACE_YXY,                // Y, x, y
    xyz = VELTO_COLOR_SPACE_XYZ                 // X, Y, Z
};

// 5 and 6 occur only in model lists (the instrument's own display).
enum class Equation : std::int32_t {
    de_ab = VELTO_EQUATION_DE_AB,          // delta E*ab (CIE 1976)
    cmc = VELTO_EQUATION_CMC,              // CMC(l:c)
    de94 = VELTO_EQUATION_DE94,            // delta E*94
    de00 = VELTO_EQUATION_DE00,            // delta E00
    hunter_de = VELTO_EQUATION_HUNTER_DE,  // delta E of Hunter Lab
    din99o = VELTO_EQUATION_DIN99O,        // delta E of DIN99o
    fmc2 = VELTO_EQUATION_FMC2,            // FMC-2
    de94_gm = VELTO_EQUATION_DE94_GM       // delta E*94 on the geometric-mean chroma
};

// The measurement area (aperture), codes 0 to 4 by model
// (Capabilities::areas); automatic makes a camera model detect the fitted
// mask and set the area from it.
// (The codes 0 to 4 are the model's apertures in its own order, their sizes
// the model's: they have no common name across the models.)
enum class Area : std::int32_t { area_0 = 0, area_1 = 1, area_2 = 2, area_3 = 3, area_4 = 4, automatic = 10 };

// The measurement mode, translated by the model (Capabilities::modes).
enum class Mode : std::int32_t {
    color_and_gloss = 0,
    color = 1,
    gloss = 2,
    // The second colour-only mode of Nerro, Lodrix, Jekra, Dorvo, Brask and
    // Tavik (the instrument's own); its stored targets and samples hold
    // DataType::alternate_sci and alternate_sce.
    alternate_color = 3
};

enum class Specular : std::int32_t {
    sci = VELTO_SPECULAR_SCI,  // specular component included
    sce = VELTO_SPECULAR_SCE,  // specular component excluded
    sci_and_sce = VELTO_SPECULAR_SCI_SCE
};

// The UV setting of the illumination, translated by the model
// (Capabilities::uv).
// On Rilko and Pavor the UV-adjusted settings come in two groups of four,
// each with its own UV-adjustment coefficients (the condition index 0 to 3):
// the full_and_cut group gives the UV 100 % and UV-cut spectra, the adjusted
// group the UV-adjusted one as well.
enum class Uv : std::int32_t {
    full = 0,  // UV 100 %
    cut = 1,   // UV cut
    // UV 100 % and UV cut in one measurement (Nerro 3-5, Lodrix 3-5;
    // Rilko, Pavor: index 0), then Rilko's and Pavor's indexes 1 to 3.
    full_and_cut = 7,
    full_and_cut_index_1 = 15,
    full_and_cut_index_2 = 8,
    full_and_cut_index_3 = 16,
    // UV adjusted (Nerro 2-5, Lodrix 2-5; Rilko, Pavor: index 0), then
    // Rilko's and Pavor's indexes 1 to 3.
    adjusted = 9,
    adjusted_index_1 = 10,
    adjusted_index_2 = 11,
    adjusted_index_3 = 12
};

// The UV filter of Ulvex and Vardix: 0 to 999 (UvFilter{400}); none is no
// filter.
enum class UvFilter : std::int32_t { none = 999 };

// What VeltoSDK_GetCalibrationStatus reports.
enum class CalibrationStatus : std::int32_t {
    not_calibrated = 0,  // the instrument's own "not calibrated": zero, then white calibration
    white_missing = 1,   // white calibration missing
    gloss_missing = 2,  // gloss calibration missing
    calibrated = 3,
    interval_expired = 4,  // calibrated, but the calibration interval has run out (camera models)
    user_missing = 5       // user calibration missing (user calibration on)
};

// The calibrations, in the order calibrate() runs them.
enum class Calibration { zero, white, gloss, user };

// What a simulated instrument returns as its readings.
enum class OutputMode : unsigned {
    varying = VELTO_OUTPUT_VARYING,  // spectra that change with each measurement, drawn from reference curves
    fixed = VELTO_OUTPUT_FIXED       // a fixed curve per data type: one sample measured again and again
};

// A data type: which values of a reading, a target or a sample a list
// holds (VeltoDataType, the inDataType of the C functions), by model:
//   Halvo: gloss, sci (its one spectrum);
//   Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex,
//   Vardix: sci, sce (Nerro, Rilko: gloss; Nerro 2-5, Lodrix 2-5, Rilko: the
//   UV types 10 to 15; Nerro 3-5, Lodrix 3-5: uv_full, uv_cut; Rilko, Ulvex:
//   measurement_type_1);
//   Pavor: sci, uv_full_sci, uv_cut_sci, uv_adjusted_sci.
// The multi-angle model (Wexo) numbers its spectra 6 x light type (0 to 2)
// + angle (0 to 5) instead, 0 to 17: multi_angle(light, angle) gives them
// (the names, and to_string, are the other models' meanings of the codes).
enum class DataType : std::int32_t {
    gloss = VELTO_DATA_GLOSS,                      // the gloss value (element 0)
    sci = VELTO_DATA_SCI,                          // the first spectrum: specular component included
    sce = VELTO_DATA_SCE,                          // specular component excluded
    alternate_sci = VELTO_DATA_MODE_3_SCI,         // targets and samples of Mode::alternate_color
    alternate_sce = VELTO_DATA_MODE_3_SCE,
    uv_full = VELTO_DATA_UV_FULL,                  // Uv::full_and_cut: the UV 100 % spectrum (Nerro 3-5, Lodrix 3-5)
    uv_cut = VELTO_DATA_UV_CUT,                    // Uv::full_and_cut: the UV-cut spectrum
    uv_full_sci = VELTO_DATA_SCI_UV_FULL,          // UV 100 %: the SCI and SCE spectra
    uv_full_sce = VELTO_DATA_SCE_UV_FULL,
    uv_cut_sci = VELTO_DATA_SCI_UV_CUT,            // UV cut
    uv_cut_sce = VELTO_DATA_SCE_UV_CUT,
    uv_adjusted_sci = VELTO_DATA_SCI_UV_ADJUSTED,  // UV adjusted
    uv_adjusted_sce = VELTO_DATA_SCE_UV_ADJUSTED,
    measurement_type_1 = VELTO_DATA_MEASUREMENT_TYPE_1,  // the spectrum of measurement type 1 (Rilko, Ulvex)
};

// The data type of the multi-angle model's spectrum of a light type (0 to
// 2) and an angle (0 to 5).
[[nodiscard]] constexpr DataType multi_angle(int light, int angle) noexcept {
    return static_cast<DataType>(6 * light + angle);
}

// The named bits of the warning word (VeltoSDK_GetWarning,
// Instrument::warning(), Measurement::warning()), each an instrument warning
// bit as the library translates it. Where the library knows a bit's meaning
// it is named by it; the others by their position. to_string gives a bit's
// C name ("VELTO_WARNING_HUMIDITY"), warning_bits() and describe_warnings()
// its meaning as VeltoSDK.h states it.
enum class WarningBit : std::uint32_t {
    bit_0 = VELTO_WARNING_BIT_0,
    // Rilko, Quibra, Pavor, Ulvex, Vardix: calibrate again
    calibration_interval_expired = VELTO_WARNING_CALIBRATION_INTERVAL,
    annual_calibration_due = VELTO_WARNING_ANNUAL_CALIBRATION_DUE,          // Rilko: within the last month of its interval
    annual_calibration_expired = VELTO_WARNING_ANNUAL_CALIBRATION_EXPIRED,  // Rilko: its interval has run out
    bit_4 = VELTO_WARNING_BIT_4,
    bit_5 = VELTO_WARNING_BIT_5,
    bit_6 = VELTO_WARNING_BIT_6,
    bit_7 = VELTO_WARNING_BIT_7,
    bit_8 = VELTO_WARNING_BIT_8,
    bit_9 = VELTO_WARNING_BIT_9,
    bit_10 = VELTO_WARNING_BIT_10,
    bit_11 = VELTO_WARNING_BIT_11,
    bit_12 = VELTO_WARNING_BIT_12,
    bit_13 = VELTO_WARNING_BIT_13,
    bit_14 = VELTO_WARNING_BIT_14,
    bit_16 = VELTO_WARNING_BIT_16,
    bit_17 = VELTO_WARNING_BIT_17,
    bit_18 = VELTO_WARNING_BIT_18,
    temperature_out_of_range = VELTO_WARNING_TEMPERATURE,  // the environment temperature lies outside its limits
    humidity_out_of_range = VELTO_WARNING_HUMIDITY,        // the environment humidity lies outside its limits
    bit_30 = VELTO_WARNING_BIT_30,
};

// A tolerance item of the targets' and the defaults' tolerance tables
// (VeltoToleranceItem; Capabilities::tolerance_items lists the model's).
// The limits of a signed item (a difference or an index) are positions on
// its scale; those of a colour difference (de_ab to de94_special, fmc2) are
// magnitudes.
enum class ToleranceItem : std::int32_t {
    dl = VELTO_TOLERANCE_ITEM_DL,  // dL*, CIELAB lightness difference
    da = VELTO_TOLERANCE_ITEM_DA,
    db = VELTO_TOLERANCE_ITEM_DB,
    dc = VELTO_TOLERANCE_ITEM_DC,  // dC*, chroma difference
    dh = VELTO_TOLERANCE_ITEM_DH,  // dH*, hue difference
    hunter_dl = VELTO_TOLERANCE_ITEM_HUNTER_DL,
    hunter_da = VELTO_TOLERANCE_ITEM_HUNTER_DA,
    hunter_db = VELTO_TOLERANCE_ITEM_HUNTER_DB,
    dx = VELTO_TOLERANCE_ITEM_DX,  // tristimulus dX, dY, dZ
    dy = VELTO_TOLERANCE_ITEM_DY,
    dz = VELTO_TOLERANCE_ITEM_DZ,
    dx_chromaticity = VELTO_TOLERANCE_ITEM_DX_CHROMATICITY,  // chromaticity dx, dy
    dy_chromaticity = VELTO_TOLERANCE_ITEM_DY_CHROMATICITY,
    wi_e = VELTO_TOLERANCE_ITEM_WI_E,  // whiteness index, the instrument's WIE formula
    wi_c = VELTO_TOLERANCE_ITEM_WI_C,  // whiteness index, the instrument's WIC formula
    tint = VELTO_TOLERANCE_ITEM_TINT,
    yi_e = VELTO_TOLERANCE_ITEM_YI_E,  // yellowness index, the instrument's YIE formula
    yi_d = VELTO_TOLERANCE_ITEM_YI_D,  // yellowness index, the instrument's YID formula
    iso_brightness = VELTO_TOLERANCE_ITEM_ISO_BRIGHTNESS,
    gloss = VELTO_TOLERANCE_ITEM_GLOSS,  // gloss value (GU)
    mi = VELTO_TOLERANCE_ITEM_MI,        // metamerism index
    de_ab = VELTO_TOLERANCE_ITEM_DE_AB,
    de_cmc = VELTO_TOLERANCE_ITEM_DE_CMC,
    de94 = VELTO_TOLERANCE_ITEM_DE94,
    de00 = VELTO_TOLERANCE_ITEM_DE00,
    hunter_de = VELTO_TOLERANCE_ITEM_HUNTER_DE,
    ep = VELTO_TOLERANCE_ITEM_EP,  // the instrument's items EP, EC and FF (Wexo)
    ec = VELTO_TOLERANCE_ITEM_EC,
    ff = VELTO_TOLERANCE_ITEM_FF,
    de99o = VELTO_TOLERANCE_ITEM_DE99O,  // delta E of DIN99o
    ec_audi = VELTO_TOLERANCE_ITEM_EC_AUDI,  // the instrument's AUDI items (Wexo 2-3)
    ecm_audi = VELTO_TOLERANCE_ITEM_ECM_AUDI,
    ecmax_audi = VELTO_TOLERANCE_ITEM_ECMAX_AUDI,
    ep_audi = VELTO_TOLERANCE_ITEM_EP_AUDI,
    epm_audi = VELTO_TOLERANCE_ITEM_EPM_AUDI,
    epmax_audi = VELTO_TOLERANCE_ITEM_EPMAX_AUDI,
    strength_xyz = VELTO_TOLERANCE_ITEM_STRENGTH_XYZ,  // colour strength from X, Y and Z, then from each alone
    strength_x = VELTO_TOLERANCE_ITEM_STRENGTH_X,
    strength_y = VELTO_TOLERANCE_ITEM_STRENGTH_Y,
    strength_z = VELTO_TOLERANCE_ITEM_STRENGTH_Z,
    opacity = VELTO_TOLERANCE_ITEM_OPACITY,
    grey_scale = VELTO_TOLERANCE_ITEM_GREY_SCALE,  // grey-scale rating
    wi_ganz = VELTO_TOLERANCE_ITEM_WI_GANZ,        // Ganz whiteness and tint
    tint_ganz = VELTO_TOLERANCE_ITEM_TINT_GANZ,
    kse = VELTO_TOLERANCE_ITEM_KSE,  // the instrument's K/S items
    ksmax = VELTO_TOLERANCE_ITEM_KSMAX,
    ksapp = VELTO_TOLERANCE_ITEM_KSAPP,
    stain_test = VELTO_TOLERANCE_ITEM_STAIN_TEST,  // stain-test rating
    fmc2 = VELTO_TOLERANCE_ITEM_FMC2,              // FMC-2: the difference, both limits; its terms
    dl_fmc2 = VELTO_TOLERANCE_ITEM_DL_FMC2,
    dcrg_fmc2 = VELTO_TOLERANCE_ITEM_DCRG_FMC2,
    dcyb_fmc2 = VELTO_TOLERANCE_ITEM_DCYB_FMC2,
    gu8 = VELTO_TOLERANCE_ITEM_8GU,  // the instrument's item 8GU (Brask, Tavik)
    blackness = VELTO_TOLERANCE_ITEM_BLACKNESS,
    jetness = VELTO_TOLERANCE_ITEM_JETNESS,
    hue_dependent_blackness = VELTO_TOLERANCE_ITEM_HUE_DEPENDENT_BLACKNESS,
    de94_special = VELTO_TOLERANCE_ITEM_DE94_SPECIAL,  // the second delta E*94 (Brask, Tavik)
};

}  // namespace velto

#endif  // VELTO_CODES_HPP
