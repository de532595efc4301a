// FinderImaging: the adjustment views of the finder image (marking start
// positions, correction corners, pointer frame).
#include <algorithm>
#include <cstring>

#include "Instrument/CameraSupport/FinderImaging.h"
#include "Instrument/VeltoDevice.h"
#include "Platform/Clock.h"

namespace {

constexpr std::uint32_t kMarkRed = 0x00FF0000;
constexpr std::uint32_t kMarkBlue = 0x000000FF;

// Drops points outside the buffer, so callers may pass marks on or beyond an edge; unchecked, x =
// 480 would land in column 0 of the next row.
void PutPixel(FinderBuffer& buffer, std::int64_t x, std::int64_t y, std::uint32_t colour) {
    if (x >= 0 && x < kFinderSide && y >= 0 && y < kFinderSide) buffer[y * kFinderSide + x] = colour;
}

// The work buffer as the caller's 480 x 480 image.
void CopyOut(const FinderBuffer& buffer, VeltoFinderImage& image) {
    image.width = kFinderSide;
    image.height = kFinderSide;
    // Rows are packed 480 pixels apart, so only the first 921,600 bytes of the record are
    // replaced; the remainder of its pixel area keeps its old content.
    std::memcpy(PixelsOf(image), buffer.data(), sizeof(FinderBuffer));
}

}  // namespace

void FinderImaging::DrawPointMark(ImagePoint at, std::uint32_t colour, FinderBuffer& buffer) {
    // Widened before the neighbours are formed, so adding or subtracting 1 cannot overflow at the
    // 32-bit limits. The centre pixel itself keeps its picture content.
    const std::int64_t x = at.x;
    const std::int64_t y = at.y;
    PutPixel(buffer, x, y + 1, colour);
    PutPixel(buffer, x, y - 1, colour);
    PutPixel(buffer, x + 1, y, colour);
    PutPixel(buffer, x - 1, y, colour);
}

void FinderImaging::MarkedCropView(const std::vector<ImagePoint>& marks, VeltoFinderImage& image) {
    auto work = NewFinderBuffer();
    work->fill(0);
    {
        // The mutex covers only the camera access and the frame copy; the marks go into the local
        // buffer after release. A failed capture throws before the caller's image is touched.
        const std::lock_guard<FifoMutex> lock(cameraMutex_);
        const std::shared_ptr<QorCamera> camera = hooks_.FinderCamera();
        if (!camera) ThrowCamera();
        CameraFrame frame;
        if (!camera->CaptureFrame(frame)) ThrowCamera();
        CopyFrameToFinderBuffer(frame, *work);
    }
    for (const ImagePoint& mark : marks) DrawPointMark(mark, kMarkRed, *work);
    CopyOut(*work, image);
}

void FinderImaging::PointerView(std::uint32_t flags, std::int32_t exposure, std::int32_t settleMs,
                                VeltoFinderImage& image) {
    // Starts zeroed: if the correction writes nothing, its size stays 0 x 0, the copy loops below
    // do nothing and the background stays black.
    auto corrected = std::make_unique<VeltoFinderImage>();
    auto work = NewFinderBuffer();
    work->fill(0);
    {
        // Held from the exposure switch to its restore: a frame at exposure 0
        // must not reach the worker's mask detection.
        const std::lock_guard<FifoMutex> lock(cameraMutex_);
        const std::shared_ptr<QorCamera> camera = hooks_.FinderCamera();
        if (!camera) ThrowCamera();
        camera->SetExposure(0);
        velto::SleepMs(settleMs);
        CameraFrame frame;
        // The result is kept until the exposure has been given back; throwing here at once would
        // leave the camera at exposure 0.
        const bool captured = camera->CaptureFrame(frame);
        camera->SetExposure(static_cast<std::uint32_t>(exposure));
        if (!captured) ThrowCamera();
        // The caller's image serves as the intermediate for the shifted crop that the correction
        // reads; CopyOut later overwrites it with the finished view.
        CopyFrameToImage(frame, image, kFinderShiftByCentre);
        hooks_.CorrectFinderImage(image, *corrected);
    }
    const FinderPixels source(*corrected);
    for (std::int32_t y = 0; y < std::min(source.Height(), kFinderSide); ++y) {
        for (std::int32_t x = 0; x < std::min(source.Width(), kFinderSide); ++x) {
            (*work)[y * kFinderSide + x] = source.At(x, y);
        }
    }
    for (const ImagePoint& p : pointerPoints_) PutPixel(*work, p.x, p.y, kMarkBlue);

    const PointerFrame& f = pointerFrame_;
    // A zero in any field counts as no frame found, and no corners are drawn.
    if (f.horizontalRun != 0 && f.verticalRun != 0 && f.horizontalEnd != 0 && f.verticalEnd != 0) {
        // The run ends are inclusive, hence the + 1: a run of 25 ending at column 240 starts at
        // column 216.
        const std::int32_t left = f.horizontalEnd - f.horizontalRun + 1;
        const std::int32_t top = f.verticalEnd - f.verticalRun + 1;
        const std::int32_t right = f.horizontalEnd;
        const std::int32_t bottom = f.verticalEnd;
        // Stricter than PutPixel: row and column 0 are refused too, and one refused edge
        // suppresses all four corners.
        auto inside = [](std::int32_t v) { return v > 0 && v < kFinderSide; };
        if (inside(left) && inside(right) && inside(top) && inside(bottom)) {
            PutPixel(*work, left, top, kMarkRed);
            PutPixel(*work, right, top, kMarkRed);
            PutPixel(*work, left, bottom, kMarkRed);
            PutPixel(*work, right, bottom, kMarkRed);
        }
    }
    // At 1, the mark's left and upper pixels still fall on column and row 0. There is no upper
    // limit here; PutPixel drops whatever lies beyond the far edges.
    markPosition_.x = std::max(markPosition_.x, 1);
    markPosition_.y = std::max(markPosition_.y, 1);
    DrawPointMark(markPosition_, kMarkRed, *work);
    CopyOut(*work, image);
    // Draws on the image record rather than the work buffer, so it has to follow CopyOut, which
    // would erase it.
    DrawPointerOverlay(flags, image);
}
