// velto/images.hpp: the finder camera's pictures and the finder-centre
// offset (part of velto/velto.hpp), and the view that reads them:
// Instrument::finder().
//
// velto::Image rows run top down (row 0 is the picture's top row), three
// bytes R, G, B a pixel; the C record VeltoFinderImage runs bottom up.
#ifndef VELTO_IMAGES_HPP
#define VELTO_IMAGES_HPP

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <VeltoSDK.h>

#include "connection.hpp"
#include "errors.hpp"
#include "tables.hpp"

#include "detail/calls.hpp"

namespace velto {

// An RGB picture: width x height pixels, row 0 at the top, three bytes
// (R, G, B) a pixel, rgb[(y * width + x) * 3].
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The finder-centre offset: the window of the camera frame that the finder
// image shows, moved x camera pixels to the right and y down.
struct Offset {
    int x = 0;
    int y = 0;
    friend bool operator==(const Offset& a, const Offset& b) noexcept { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Offset& a, const Offset& b) noexcept { return !(a == b); }
};

namespace detail {

// The detail of an image refused while the Instrument holds the finder
// camera off.
inline constexpr const char* kFinderOff =
    "the finder camera is off (this Instrument switched it off): switch it on with set_finder first";
// The detail of a measurement image asked for before a measurement kept one.
inline constexpr const char* kNoMeasurementImage =
    "no measurement started since the finder camera was switched on: the image is the frame kept when a "
    "measurement starts, so measure first";

// The offsets a product's finder centre takes (VeltoSDK_SetFinderCenterPosition),
// as a refusal words them: "-15 to 15 on Pavor" from the header's table; the
// header's whole sentence for a product the table does not name (a family
// built on another's classes, or an instrument that did not say its product).
inline std::string finder_center_range(std::string_view product) {
    for (const tables::ProductRange& row : tables::kFinderCenterRanges)
        if (product == row.product)
            return std::to_string(row.low) + " to " + std::to_string(row.high) + " on " + row.product;
    return tables::kFinderCenterRangeText;
}

}  // namespace detail

// The finder camera of the camera models (Rilko, Quibra, Pavor, Brask,
// Ulvex, Vardix), as Instrument::finder() hands it out: its switch, its
// images and its centre offset. A view of its Instrument: once that has
// ended, every member throws Error(errc::connection_error, "velto::Finder").
class Finder : private detail::View {
public:
    // The camera on or off; the images need it on. Until this is first
    // called the images switch it on themselves (as the Python package's
    // do); once it switched the camera off, they say it is off. Throws the
    // Error of VeltoSDK_SetFinderEnable.
    void set_enabled(bool on) {
        const std::shared_ptr<detail::Connection> connection = live();
        VELTO_HPP_CALL(VeltoSDK_SetFinderEnable, number_, on ? 1 : 0);
        if (connection) connection->finder.store(on ? detail::Connection::finder_on : detail::Connection::finder_off);
    }
    // A fresh finder image, row 0 at the top. Switches the finder camera on
    // first while set_enabled() was never called (online that takes
    // seconds). Throws the Error of VeltoSDK_GetFinderImage
    // (errc::not_supported on a model without a finder camera,
    // errc::camera_error while set_enabled(false) holds it off, its detail
    // saying so, or when the frame grab fails), or of the switch-on
    // (VeltoSDK_SetFinderEnable: errc::camera_error when the camera cannot
    // be started).
    [[nodiscard]] Image image() const { return image(VeltoSDK_GetFinderImage, "VeltoSDK_GetFinderImage"); }
    // The finder image of the frame kept when the last measurement started,
    // row 0 at the top; the finder camera switched on first, or said to be
    // off, as for image(). Throws the Error of VeltoSDK_GetMeasurementImage
    // (errc::no_data when no measurement started since the finder camera
    // was switched on).
    [[nodiscard]] Image measurement_image() const { return image(VeltoSDK_GetMeasurementImage, "VeltoSDK_GetMeasurementImage"); }

    // The finder-centre offset (the models without one throw
    // Error(errc::not_supported)); the next finder image follows a new one.
    // Each coordinate takes the model's range (VeltoSDK_SetFinderCenterPosition,
    // tables::kFinderCenterRanges), else Error(errc::bad_param).
    // The offset now; throws the Error of VeltoSDK_GetFinderCenterPosition.
    [[nodiscard]] Offset center() const {
        Offset offset;
        VELTO_HPP_CALL(VeltoSDK_GetFinderCenterPosition, number_, &offset.x, &offset.y);
        return offset;
    }
    // Moves the window; throws the Error of VeltoSDK_SetFinderCenterPosition
    // (errc::bad_param naming the model's range).
    void set_center(Offset offset) {
        static constexpr const char* name = "VeltoSDK_SetFinderCenterPosition";
        const int ret = velto_hpp_scope(name).result(VeltoSDK_SetFinderCenterPosition(number_, offset.x, offset.y), name);
        if (ret == VELTO_RET_BAD_PARAM) {
            VeltoInstrumentInfo info{};
            std::string product;
            if (velto_hpp_scope("VeltoSDK_GetInstrumentInfo").peek(VeltoSDK_GetInstrumentInfo(number_, &info)) <=
                VELTO_RET_WARNING)
                product = detail::field_text(info.InstrumentName, sizeof info.InstrumentName);
            detail::fail(ret, name,
                         "offset (" + std::to_string(offset.x) + ", " + std::to_string(offset.y) +
                             "): each coordinate takes " + detail::finder_center_range(product));
        }
        detail::check(ret, name);
    }

private:
    friend class Instrument;
    Finder(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : View(number, connection, "velto::Finder") {}

    Image image(int (*function)(std::int32_t, VeltoFinderImage*), const char* name) const {
        using C = detail::Connection;
        const std::shared_ptr<C> connection = live();
        if (connection && connection->finder.load() == C::finder_untouched) {
            const int on = velto_hpp_scope("VeltoSDK_SetFinderEnable")
                               .result(VeltoSDK_SetFinderEnable(number_, 1), "VeltoSDK_SetFinderEnable");
            // (A model without a finder camera: the image's own refusal says so.)
            if (on != VELTO_RET_NOT_SUPPORTED) {
                detail::check(on, "VeltoSDK_SetFinderEnable");
                connection->finder.store(C::finder_on);
            }
        }
        // (Not value-initialised: the C function clears the pixels first.)
        std::unique_ptr<VeltoFinderImage> record(new VeltoFinderImage);
        const int ret = velto_hpp_scope(name).result(function(number_, record.get()), name);
        if (ret == VELTO_RET_CAMERA_ERROR && connection && connection->finder.load() == C::finder_off)
            detail::fail(ret, name, detail::kFinderOff);
        if (ret == VELTO_RET_NO_DATA && function == VeltoSDK_GetMeasurementImage)
            detail::fail(ret, name, detail::kNoMeasurementImage);
        detail::check(ret, name);
        const int w = record->width;
        const int h = record->height;
        if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > static_cast<long long>(std::size(record->data)))
            detail::fail(VELTO_RET_UNEXPECTED_VALUE, name);
        Image out;
        out.width = w;
        out.height = h;
        out.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
        std::uint8_t* dst = out.rgb.data();
        for (int y = 0; y < h; ++y) {
            // Row 0 of the record is the picture's lowest.
            const std::int32_t* row = record->data + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
            for (int x = 0; x < w; ++x) {
                const auto pixel = static_cast<std::uint32_t>(row[x]);
                *dst++ = static_cast<std::uint8_t>(pixel >> 16);
                *dst++ = static_cast<std::uint8_t>(pixel >> 8);
                *dst++ = static_cast<std::uint8_t>(pixel);
            }
        }
        return out;
    }
};

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_IMAGES_HPP
