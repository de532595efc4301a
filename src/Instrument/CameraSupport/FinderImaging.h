// The finder-image work of a camera-equipped device, one object per device:
// the image fetch from the finder camera, the copy of a frame into the
// finder image (crop and finder-centre offset), the perspective correction,
// the overlays (darkening outside the measurement area, the dashed area
// ring, the pointer mark), the reading of the finder centre and of the
// correction corners, and the pointer-frame extraction.
//
// What differs per device class reaches it through FinderImagingHooks,
// which the camera template implements on its own object: the camera, the
// instrument's current measurement area, the model's readers, and the
// operations a specialisation replaces (area mask, area marker, correction,
// the pointer records).
//
// The camera mutex lives here: the fetch holds it from the grab to the last
// overlay, the area query included, and the template takes the same mutex
// for its other camera users (connect, disconnect, measurement start, mask
// detection).  The correction's corners change only under it too, as the
// fetch corrects with them.  It is not recursive; hooks called during a
// fetch must not take it.  It serves its waiters first come, first served
// (FifoMutex): a live preview that fetches image after image, each holding
// the mutex for a whole grab, copy, correction and overlays, cannot hold
// another thread's call off; that call waits at most for the calls queued
// before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Base/FifoMutex.h"
#include "Errors/VeltoException.h"
#include "Instrument/CameraSupport/FinderMarks.h"
#include "Instrument/CameraSupport/FinderPixels.h"
#include "Platform/Camera/CameraFrame.h"
#include "Platform/Camera/QorCamera.h"
#include "Platform/Camera/QorImageCorrection.h"
#include "VeltoSDK.h"

// Flags of GrabFinderImage.
enum FinderImageFlag : std::uint32_t {
    kFinderShiftByCentre = 0x01,    // shift the picture by the finder-centre offset
    kFinderMaskOutside = 0x02,      // darken outside the current measurement area
    kFinderAreaMarker = 0x04,       // the current area's marker ring
    kFinderCorrect = 0x08,          // perspective correction, while the corners are valid
    kFinderRawSize = 0x10,          // the whole frame instead of the crop
    kFinderPointerMark = 0x20,      // the pointer mark even when the pointer-mark flag is clear
};

// Sources of GrabFinderImage.
enum FinderImageSource : std::int32_t {
    kFinderCurrentFrame = 0,      // a fresh frame from the camera
    kFinderMeasurementFrame = 1,  // the frame kept at the last measurement start
};

// The size of the camera frame the model delivers, where the finder image
// is cut from it, and the finder image's size.
struct ImageGeometry {
    std::int32_t rawWidth = 0;
    std::int32_t rawHeight = 0;
    std::int32_t cropX = 0;
    std::int32_t cropY = 0;
    std::int32_t imageWidth = kFinderSide;
    std::int32_t imageHeight = kFinderSide;
};

// Which bytes of a frame go where: rows of rowLength bytes from
// (sourceFirstRow + i) * sourcePitch + sourceColumnOffset to image row
// destinationRow + i, column destinationColumn; rowsLost rows stay black.
struct CopyRegion {
    std::int32_t sourcePitch = 0;
    std::int32_t destinationColumn = 0;
    std::int32_t sourceColumnOffset = 0;
    std::int32_t rowLength = 0;
    std::int32_t rowsLost = 0;
    std::int32_t destinationRow = 0;
    std::int32_t sourceFirstRow = 0;
    bool operator==(const CopyRegion&) const = default;
};

class FinderImagingHooks {
public:
    virtual ~FinderImagingHooks() = default;

    // The device's camera; empty while the finder is off.  Read with the
    // camera mutex held.
    virtual std::shared_ptr<QorCamera> FinderCamera() = 0;
    // The instrument's current measurement area (an instrument query;
    // errors propagate).
    virtual std::int32_t CurrentMeasurementArea() = 0;
    // The overlays and the correction of the device class.
    virtual void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) = 0;
    virtual void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) = 0;
    virtual bool CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) = 0;
    // The pointer records; false where the model has no pointer.
    virtual bool GetPointerMarkParams(RectangleMarkParams& params) = 0;
    virtual bool GetPointerDetectParams(PointerDetectParams& params) = 0;
    // The model's readers and the pointer-centre writer.
    virtual void ReadFinderCenterPosition(std::int32_t& x, std::int32_t& y) = 0;
    virtual void ReadCorrectionCornerPosition(std::int32_t (&x)[5], std::int32_t (&y)[5]) = 0;
    virtual void SetPointerCenterPosition(std::int32_t x, std::int32_t y) = 0;
};

class FinderImaging {
public:
    explicit FinderImaging(FinderImagingHooks& hooks);
    FinderImaging(const FinderImaging&) = delete;
    FinderImaging& operator=(const FinderImaging&) = delete;

    FifoMutex& CameraMutex() { return cameraMutex_; }

    // The geometry; the image centre becomes (image width / 2, image height / 2).
    void SetGeometry(const ImageGeometry& geometry);
    const ImageGeometry& Geometry() const { return geometry_; }
    ImagePoint Centre() const { return centre_; }

    ImagePoint FinderCenterOffset() const { return finderCenterOffset_; }
    bool CorrectionValid() const { return correctionValid_; }
    QorImageCorrection& Correction() { return correction_; }
    const QorImageCorrection& Correction() const { return correction_; }

    // Area code -> radius in pixels; an area not in a table reads as 0.
    std::unordered_map<std::int32_t, std::int32_t>& AreaRadii() { return areaRadii_; }
    std::unordered_map<std::int32_t, std::int32_t>& MarkerRadii() { return markerRadii_; }

    bool PointerMarkShown() const { return pointerMark_; }
    void ShowPointerMark(bool shown) { pointerMark_ = shown; }
    ImagePoint MarkPosition() const { return markPosition_; }
    void SetMarkPosition(ImagePoint position) { markPosition_ = position; }
    const std::vector<ImagePoint>& PointerPoints() const { return pointerPoints_; }
    const PointerFrame& FoundPointerFrame() const { return pointerFrame_; }

    // The image fetch: a fresh frame (kFinderCurrentFrame) or the frame kept
    // at the last measurement start, copied in with the flags, corrected,
    // then the pointer mark and the area overlays; all under the camera
    // mutex.  -9950 without a camera, for a failed grab or an empty frame;
    // -9991 when no measurement frame is kept.
    void GrabFinderImage(std::int32_t source, std::uint32_t flags, VeltoFinderImage& image);

    // The adjustment views, each on a fresh frame taken under the camera
    // mutex (-9950 without a camera or for a failed capture), each leaving a
    // 480 x 480 image.  The plain crop with a red point mark at each mark:
    void MarkedCropView(const std::vector<ImagePoint>& marks, VeltoFinderImage& image);
    // The pointer view: the frame taken at exposure 0 after the settle time
    // (the exposure given back before the mutex is released, whether or not
    // the capture worked), shifted by the finder centre and corrected; the
    // pointer points in blue, the corners of the pointer frame in red, a
    // red point mark at the mark position (coordinates below 1 become 1 and
    // are kept), then the pointer overlay of the flags.
    void PointerView(std::uint32_t flags, std::int32_t exposure, std::int32_t settleMs, VeltoFinderImage& image);
    // A point mark: the four pixels around (x, y), those inside the 480 x 480 image.
    static void DrawPointMark(ImagePoint at, std::uint32_t colour, FinderBuffer& buffer);

    // Finds the pointer frame in a fresh finder image (centre offset and
    // correction applied) and hands its centre to the device.  -9940 for a
    // dark reference, a model without a pointer, or runs out of bounds; the
    // bright pixels and runs found stay for the debug view.
    void ExtractPointerFramePositionProcess();

    // The frame copies.
    CopyRegion ComputeCopyRegion(std::int32_t frameWidth, std::uint32_t flags) const;
    // Clears the image's whole pixel area, sets its size (the frame's with
    // kFinderRawSize, else the geometry's) and copies the region in.
    void CopyFrameToImage(const CameraFrame& frame, VeltoFinderImage& image, std::uint32_t flags) const;
    // The plain crop (flags 0) into the finder buffer.
    void CopyFrameToFinderBuffer(const CameraFrame& frame, FinderBuffer& buffer) const;

    // The overlays.  Pixels that would fall outside the image are skipped.
    void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image);
    void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image);
    void DrawDashedRing(const RingParams& ring, std::int32_t radius, VeltoFinderImage& image) const;
    void DrawRectangleMark(const RectangleMarkParams& mark, VeltoFinderImage& image) const;
    void DrawAreaOverlays(std::uint32_t flags, VeltoFinderImage& image);
    void DrawPointerOverlay(std::uint32_t flags, VeltoFinderImage& image);

    // The finder-centre offset from the model (both 0 when either lies
    // outside the image's extent), and the correction corners (clipped to
    // the image size) into the correction.  With `correct`, corners the
    // correction accepts make it valid, so that finder images are corrected
    // from then on (nothing makes it invalid again); a model that does not
    // correct its images reads them with false and its images stay as the
    // camera sees them.
    void ReadFinderCenter();
    void ReadCorrectionCorners(bool correct = true);
    // Searches the correction corners in a 480 x 480 image; true when four
    // were found, which are then appended to `found`.
    bool ExtractCorrectionCorners(const VeltoFinderImage& image, std::vector<ImagePoint>& found);

    // Used from the handler that caught e: returns for -9956, rethrows e
    // for any other code.
    static void RethrowUnlessNotSupported(const VeltoException& e);

private:
    FinderImagingHooks& hooks_;
    FifoMutex cameraMutex_;
    ImageGeometry geometry_;
    ImagePoint centre_{kFinderSide / 2, kFinderSide / 2};
    ImagePoint finderCenterOffset_;
    bool correctionValid_ = false;
    QorImageCorrection correction_;
    std::unique_ptr<VeltoFinderImage> correctedImage_;  // 1,228,808 bytes, zeroed
    CameraFrame grabbed_;  // the frame of the image being grabbed (under cameraMutex_)
    std::unordered_map<std::int32_t, std::int32_t> areaRadii_;
    std::unordered_map<std::int32_t, std::int32_t> markerRadii_;
    std::int32_t ringThicknessArea2_ = 1;
    std::int32_t ringThickness_ = 1;
    std::int32_t ringDashLength_ = 3;
    bool pointerMark_ = false;
    ImagePoint markPosition_;
    std::vector<ImagePoint> pointerPoints_;
    PointerFrame pointerFrame_;
};
