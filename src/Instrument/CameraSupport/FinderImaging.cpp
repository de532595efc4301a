/*
 * Turns a camera frame into the finder image: the cropped and shifted region is copied, corrected
 * if asked, and then overlaid with the pointer mark, the area mask and the area ring.
 * GrabFinderImage runs this chain under the camera mutex, and the pointer extraction scans its
 * result. Geometry, radii, centre offset and correction corners are state loaded beforehand;
 * SetGeometry has to come before ReadFinderCenter and ReadCorrectionCorners, which check or cap
 * their values against the image size. Device-dependent answers come through the hooks.
 */
#include "Instrument/CameraSupport/FinderImaging.h"

#include "Instrument/CameraSupport/PointerExtraction.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr std::int32_t kBytesPerPixel = 4;

// Writes pixels into a picture of `rows` rows `pitch` pixels apart; pixels
// outside it are skipped.
class Canvas {
public:
    Canvas(VeltoFinderImage& image, std::int32_t pitch, std::int32_t rows)
        : pixels_(PixelsOf(image)), pitch_(std::max(pitch, 0)), rows_(std::max(rows, 0)) {
        // Keeps y * pitch + x inside the record's pixel area even when the geometry is larger than
        // the record. A pitch of 0 skips the division, and Put then rejects every x.
        if (pitch_ > 0) rows_ = std::min(rows_, kImageRecordPixels / pitch_);
    }
    std::int32_t Pitch() const { return pitch_; }
    std::int32_t Rows() const { return rows_; }
    // The coordinates are 64-bit so that a centre plus a large radius is tested for range before
    // it could overflow.
    void Put(std::int64_t x, std::int64_t y, std::uint32_t colour) {
        if (x >= 0 && x < pitch_ && y >= 0 && y < rows_) pixels_[y * pitch_ + x] = colour;
    }

private:
    std::uint32_t* pixels_;
    std::int32_t pitch_;
    std::int32_t rows_;
};

// Copies `rows` rows of the region from the frame into pixels of `pitch`
// pixels a row (capacity pixels in all).  A row is cut to the destination
// row; a row whose bytes lie outside the frame stays black.
void CopyRegionRows(const CameraFrame& frame, const CopyRegion& region, std::int32_t rows, std::uint32_t* pixels,
                    std::int32_t pitch, std::int64_t capacity) {
    // Counted in pixels: the shorter of the region's row and the room left in the destination row
    // after its start column.
    const std::int64_t count = std::min<std::int64_t>(region.rowLength / kBytesPerPixel, pitch - region.destinationColumn);
    if (count <= 0 || region.destinationColumn < 0) return;
    const auto bytes = static_cast<std::size_t>(count) * kBytesPerPixel;
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::int64_t from =
            static_cast<std::int64_t>(region.sourceFirstRow + i) * region.sourcePitch + region.sourceColumnOffset;
        const std::int64_t to = static_cast<std::int64_t>(region.destinationRow + i) * pitch + region.destinationColumn;
        // The destination offset grows with the row, so once a row passes the capacity the later
        // ones would too.
        if (to < 0 || to + count > capacity) break;
        if (from < 0 || static_cast<std::uint64_t>(from) + bytes > frame.pixels.size()) continue;
        std::memcpy(pixels + to, frame.pixels.data() + from, bytes);
    }
}

}  // namespace

FinderImaging::FinderImaging(FinderImagingHooks& hooks)
    : hooks_(hooks), correctedImage_(std::make_unique<VeltoFinderImage>()) {
    correction_.SetPixelSize(kBytesPerPixel);
}

void FinderImaging::SetGeometry(const ImageGeometry& geometry) {
    geometry_ = geometry;
    // Mask and ring are centred here. The finder centre offset moves the copied pixels instead, so
    // this point stays put when the offset changes.
    centre_ = {geometry.imageWidth / 2, geometry.imageHeight / 2};
}

CopyRegion FinderImaging::ComputeCopyRegion(std::int32_t frameWidth, std::uint32_t flags) const {
    const std::int32_t cx = geometry_.cropX;
    const std::int32_t cy = geometry_.cropY;
    const bool shifted = (flags & kFinderShiftByCentre) != 0;
    const std::int32_t dx = shifted ? finderCenterOffset_.x : 0;
    const std::int32_t dy = shifted ? finderCenterOffset_.y : 0;
    const bool raw = (flags & kFinderRawSize) != 0;

    CopyRegion r;
    r.sourcePitch = kBytesPerPixel * frameWidth;
    // A vertical shift costs its full size in rows, whatever cropY is. With dy = 10 the last 10
    // image rows stay unfilled, with dy = -10 the first 10.
    r.rowsLost = std::abs(dy);
    r.sourceFirstRow = dy;
    r.destinationRow = 0;
    r.sourceColumnOffset = kBytesPerPixel * dx;
    r.destinationColumn = 0;
    // The part of the horizontal shift that the crop margin cannot absorb. With cropX 80, a 640
    // pixel frame and a 480 pixel image, dx = 100 gives e = 20 and a row of 460 pixels; dx = 30
    // gives e = -50 and the full 480.
    const std::int32_t e = std::abs(dx) - cx;
    if (raw) {
        r.rowLength = kBytesPerPixel * (frameWidth - std::abs(dx));
    } else {
        r.rowLength = kBytesPerPixel * (e > 0 ? geometry_.imageWidth - e : geometry_.imageWidth);
    }
    if (dx < 0) {
        r.destinationColumn = -dx;
        r.sourceColumnOffset = 0;
    }
    if (dy < 0) {
        r.destinationRow = -dy;
        r.sourceFirstRow = 0;
    }
    if (raw) return r;
    // In the same example dx = -30 is absorbed by the margin: the source starts at column 50 and
    // the row fills the image. For dx = -100 the source starts at column 0 and the 460 pixels land
    // from column 20 on.
    if (dx < 0 && e <= 0) {
        r.sourceColumnOffset = kBytesPerPixel * (cx + dx);
        r.destinationColumn = 0;
    } else if (dx < 0) {
        r.destinationColumn = e;
    } else {
        // With dx = 100 the source starts at column 180, and 180 + 460 ends exactly at the frame's
        // edge, 640.
        r.sourceColumnOffset = kBytesPerPixel * (dx + cx);
    }
    r.sourceFirstRow += cy;
    return r;
}

void FinderImaging::CopyFrameToImage(const CameraFrame& frame, VeltoFinderImage& image, std::uint32_t flags) const {
    // Cleared first because the copy skips the rows and columns that a shift uncovers.
    std::memset(image.data, 0, sizeof(image.data));
    const CopyRegion region = ComputeCopyRegion(frame.width, flags);
    if (flags & kFinderRawSize) {
        // The frame's own size, as far as the record's pixel area holds it.
        image.width = std::max(frame.width, 0);
        image.height = std::max(frame.height, 0);
        if (image.width > 0) image.height = std::min(image.height, kImageRecordPixels / image.width);
    } else {
        image.width = geometry_.imageWidth;
        image.height = geometry_.imageHeight;
    }
    const std::int32_t rows = image.height - region.rowsLost;
    if (rows <= 0) return;
    CopyRegionRows(frame, region, rows, PixelsOf(image), image.width, kImageRecordPixels);
}

void FinderImaging::CopyFrameToFinderBuffer(const CameraFrame& frame, FinderBuffer& buffer) const {
    const CopyRegion region = ComputeCopyRegion(frame.width, 0);
    // Flags of 0 mean the cropped region without the centre shift. Nothing is cleared here, so
    // pixels the copy does not reach keep what the buffer held.
    CopyRegionRows(frame, region, std::min(geometry_.imageHeight, kFinderSide), buffer.data(), kFinderSide,
                   kFinderPixels);
}

void FinderImaging::MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) {
    const std::int64_t r = areaRadii_[area];
    // A radius of 0 or one larger than the image's width or height leaves the image unmasked.
    if (r <= 0 || r > geometry_.imageWidth || r > geometry_.imageHeight) return;
    const FinderPixels view(image);
    std::uint32_t* pixels = PixelsOf(image);
    for (std::int32_t i = 0; i < view.Height(); ++i) {
        const std::int64_t di = i - centre_.y;
        for (std::int32_t j = 0; j < view.Width(); ++j) {
            const std::int64_t dj = j - centre_.x;
            // Comparing squares avoids a root, and a pixel exactly on the radius is kept: for r =
            // 5, the offset (3, 4) gives 25 > 25, which is false.
            if (di * di + dj * dj > r * r) pixels[i * view.Width() + j] = kOutsideAreaColour;
        }
    }
}

void FinderImaging::DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) {
    const std::int32_t r = markerRadii_[area];
    if (r <= 0 || r > geometry_.imageWidth || r > geometry_.imageHeight) return;
    const std::int32_t thickness = area == 2 ? ringThicknessArea2_ : ringThickness_;
    DrawDashedRing({centre_.x, centre_.y, ringDashLength_, thickness}, r, image);
}

void FinderImaging::DrawDashedRing(const RingParams& ring, std::int32_t radius, VeltoFinderImage& image) const {
    // A midpoint circle at radius + thickness, eight-fold symmetric; the
    // colour switches every dash-length steps, dark first.
    const std::int64_t r0 = static_cast<std::int64_t>(radius) + ring.thickness;
    if (r0 < 0) return;
    Canvas canvas(image, geometry_.imageWidth, geometry_.imageHeight);
    const std::int64_t cx = ring.centreX;
    const std::int64_t cy = ring.centreY;
    const std::int64_t inner = static_cast<std::int64_t>(radius) * radius;
    std::int64_t x = r0;
    std::int64_t y = 0;
    std::int64_t d = 3 - 2 * r0;
    std::int32_t step = 0;
    std::uint32_t colour = kRingDark;
    // One octant is walked, from the axis to the diagonal where y passes x; the eight Put calls
    // mirror it into the full circle, so the dashes are mirrored as well.
    while (x >= y) {
        if (!(x * x + y * y < inner)) {
            // Fills the thickness inwards from the outer circle. With radius 100 and thickness 3
            // the walk starts at x = 103 and draws 103, 102 and 101, so the ring lies just outside
            // the radius.
            for (std::int64_t k = x; k > x - ring.thickness; --k) {
                canvas.Put(cx + y, cy + k, colour);
                canvas.Put(cx + y, cy - k, colour);
                canvas.Put(cx - y, cy + k, colour);
                canvas.Put(cx - y, cy - k, colour);
                canvas.Put(cx + k, cy + y, colour);
                canvas.Put(cx + k, cy - y, colour);
                canvas.Put(cx - k, cy + y, colour);
                canvas.Put(cx - k, cy - y, colour);
            }
        }
        if (d >= 0) {
            // The error term uses x and y as they were for the point just drawn, so it is updated
            // before either of them moves.
            d += 4 * (y - x) + 10;
            --x;
        } else {
            d += 4 * y + 6;
        }
        ++y;
        if (step + 1 >= ring.dashLength) {
            colour = colour == kRingDark ? kRingWhite : kRingDark;
            step = 0;
        } else {
            ++step;
        }
    }
}

void FinderImaging::DrawRectangleMark(const RectangleMarkParams& mark, VeltoFinderImage& image) const {
    const std::int64_t left = static_cast<std::int64_t>(mark.x) - mark.xOffset;
    const std::int64_t top = static_cast<std::int64_t>(mark.y) - mark.yOffset;
    // A mark that starts left of or above the image is dropped whole, while one that runs past the
    // right or bottom edge is clipped.
    if (left < 0 || top < 0 || mark.width == 0 || mark.height == 0) return;
    Canvas canvas(image, geometry_.imageWidth, geometry_.imageHeight);
    const std::int64_t right = left + mark.width - 1;
    const std::int64_t bottom = top + mark.height - 1;

    // A dashed line takes each colour for dashLength + 1 positions; the
    // count carries on from the horizontal into the vertical lines, while
    // the colour starts again at the first.  Positions past the image are
    // not visited, so the colour of a position is computed from its place.
    const std::uint64_t period = static_cast<std::uint64_t>(mark.dashLength) + 1;
    auto colourAt = [&](std::uint64_t carried, std::int64_t position) {
        if (!mark.dashed) return mark.colour;
        return ((carried + static_cast<std::uint64_t>(position)) / period) % 2 == 0 ? mark.colour : mark.secondColour;
    };
    // Put would reject the outside positions anyway; this bound keeps a very wide mark from
    // looping over them. A mark starting beyond the right edge gives 0.
    const std::int64_t across = std::min<std::int64_t>(mark.width, std::max<std::int64_t>(canvas.Pitch() - left, 0));
    for (std::int64_t i = 0; i < across; ++i) {
        const std::uint32_t colour = colourAt(0, i);
        canvas.Put(left + i, top, colour);
        canvas.Put(left + i, bottom, colour);
    }
    // With dashLength 4 and width 12 the period is 5 and 2 positions carry over, so the vertical
    // lines change colour at j = 3 instead of j = 5.
    const std::uint64_t carried = mark.width % period;
    const std::int64_t down = std::min<std::int64_t>(mark.height, std::max<std::int64_t>(canvas.Rows() - top, 0));
    for (std::int64_t j = 0; j < down; ++j) {
        const std::uint32_t colour = colourAt(carried, j);
        canvas.Put(left, top + j, colour);
        canvas.Put(right, top + j, colour);
    }
}

void FinderImaging::DrawAreaOverlays(std::uint32_t flags, VeltoFinderImage& image) {
    if (!(flags & (kFinderMaskOutside | kFinderAreaMarker))) return;
    if (image.width == 0 || image.height == 0) {
        image.width = geometry_.imageWidth;
        image.height = geometry_.imageHeight;
    }
    const std::int32_t area = hooks_.CurrentMeasurementArea();
    // Both calls go through the hooks, not straight to the methods above. The mask comes before
    // the ring so that it cannot cover it.
    if (flags & kFinderMaskOutside) hooks_.MaskOutsideArea(area, image);
    if (flags & kFinderAreaMarker) hooks_.DrawAreaMarker(area, image);
}

void FinderImaging::DrawPointerOverlay(std::uint32_t flags, VeltoFinderImage& image) {
    // The member turns the mark on for every grab, the flag for a single call.
    if (!pointerMark_ && !(flags & kFinderPointerMark)) return;
    if (image.width == 0 || image.height == 0) {
        image.width = geometry_.imageWidth;
        image.height = geometry_.imageHeight;
    }
    RectangleMarkParams mark;
    if (hooks_.GetPointerMarkParams(mark)) DrawRectangleMark(mark, image);
}

void FinderImaging::GrabFinderImage(std::int32_t source, std::uint32_t flags, VeltoFinderImage& image) {
    // Held to the end, since the frame buffer, the correction and the corrected image are shared
    // members. The hooks called below therefore run with this mutex held.
    const std::lock_guard<FifoMutex> lock(cameraMutex_);
    // The camera member changes only under this mutex, so it is read here.
    const std::shared_ptr<QorCamera> camera = hooks_.FinderCamera();
    if (!camera) ThrowCamera();
    CameraFrame& frame = grabbed_;
    if (source == kFinderMeasurementFrame) {
        // A missing measurement frame is reported as no data, whereas a failed live capture is a
        // camera error.
        if (!camera->GetFrame(frame)) throw VeltoException(VELTO_ERROR_NO_DATA);
    } else if (!camera->CaptureFrame(frame)) {
        ThrowCamera();
    }
    if (frame.pixels.empty()) ThrowCamera();
    CopyFrameToImage(frame, image, flags);
    if (correctionValid_ && (flags & kFinderCorrect)) {
        // The correction writes to a second image, and the whole record is then copied back over
        // the caller's.
        hooks_.CorrectFinderImage(image, *correctedImage_);
        std::memcpy(&image, correctedImage_.get(), sizeof(VeltoFinderImage));
    }
    // Overlays follow the correction so that it does not distort them. The area mask comes after
    // the pointer mark and covers the parts of it outside the area.
    DrawPointerOverlay(flags, image);
    DrawAreaOverlays(flags, image);
}

void FinderImaging::ExtractPointerFramePositionProcess() {
    auto image = std::make_unique<VeltoFinderImage>();
    // The mask and ring flags are left out, as those overlays would replace pixels that the scan
    // has to read.
    GrabFinderImage(kFinderCurrentFrame, kFinderShiftByCentre | kFinderCorrect, *image);

    // The image's rows into a 480 x 480 buffer.
    auto buffer = NewFinderBuffer();
    // At least 1, because the next line divides by it.
    const std::int32_t pitch = std::max(geometry_.imageWidth, 1);
    const std::int32_t rows = std::min({geometry_.imageHeight, kFinderSide, kImageRecordPixels / pitch});
    const std::int32_t columns = std::min(geometry_.imageWidth, kFinderSide);
    for (std::int32_t y = 0; y < rows && columns > 0; ++y) {
        // Copied row by row because the strides differ: the image's rows are imageWidth pixels
        // apart, the buffer's kFinderSide.
        std::memcpy(buffer->data() + y * kFinderSide, PixelsOf(*image) + y * pitch,
                    static_cast<std::size_t>(columns) * kBytesPerPixel);
    }
    const FinderPixels pixels(*buffer);

    const std::uint8_t reference = PointerReferenceLevel(pixels);
    LogPrint("SDK", LOG_INFO, "Instrument/QorCameraSupportDevice", __LINE__,
             "QorCameraSupportDevice<class VardixDevice>::ExtractPointerFramePositionProcess", "Pointer G:%d\n",
             static_cast<int>(reference));
    PointerDetectParams params;
    // A reference level of 0 ends the extraction before the hook is asked for its parameters.
    if (reference == 0 || !hooks_.GetPointerDetectParams(params)) {
        throw VeltoException(VELTO_ERROR_POINTER_EXTRACTION);
    }
    pointerPoints_.clear();
    pointerFrame_ = {};
    const PointerScan scan = ScanPointerFrame(pixels, reference, params, pointerPoints_);
    // Stored before the bounds check, so a scan that is out of bounds leaves its points and frame
    // behind but does not set a new pointer centre.
    pointerFrame_ = scan.frame;
    if (!scan.withinBounds) throw VeltoException(VELTO_ERROR_POINTER_EXTRACTION);
    hooks_.SetPointerCenterPosition(scan.centreX, scan.centreY);
}

void FinderImaging::ReadFinderCenter() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    hooks_.ReadFinderCenterPosition(x, y);
    const std::int32_t w = geometry_.imageWidth;
    const std::int32_t h = geometry_.imageHeight;
    // For an image width of 480, x may run from -479 to 479. One coordinate out of range resets
    // both, and a geometry of 0 rejects any offset.
    if (!(x > -w && x < w && y > -h && y < h)) {
        x = 0;
        y = 0;
    }
    finderCenterOffset_ = {x, y};
}

void FinderImaging::ReadCorrectionCorners(bool correct) {
    std::int32_t x[5] = {};
    std::int32_t y[5] = {};
    hooks_.ReadCorrectionCornerPosition(x, y);
    std::vector<ImagePoint> corners;
    for (int k = 0; k < 4; ++k) {
        // Caps the upper side only; the first four of the five array entries are used.
        corners.push_back({std::min(x[k], geometry_.imageWidth), std::min(y[k], geometry_.imageHeight)});
    }
    const std::lock_guard<FifoMutex> lock(cameraMutex_);
    // The corners are handed over even when correct is false. Rejected corners leave
    // correctionValid_ as it was, so an earlier true survives.
    if (correction_.SetCorners(corners) && correct) correctionValid_ = true;
}

bool FinderImaging::ExtractCorrectionCorners(const VeltoFinderImage& image, std::vector<ImagePoint>& found) {
    const std::lock_guard<FifoMutex> lock(cameraMutex_);
    // The corners are read back only after a successful extraction; otherwise found is not
    // touched.
    return correction_.ExtractCorners(image) && correction_.GetCorners(found);
}

void FinderImaging::RethrowUnlessNotSupported(const VeltoException& e) {
    if (e.GetCode() == VELTO_ERROR_NOT_SUPPORTED) return;
    // Inside the handler the exception itself goes on, with its own type.
    if (std::current_exception()) throw;
    // Outside a handler a bare throw would terminate the program, so a copy is thrown, with the
    // static type VeltoException.
    throw e;
}
