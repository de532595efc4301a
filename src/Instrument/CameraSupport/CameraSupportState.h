// What the camera support of a device keeps beside the model class, the
// same for every model: the worker's constants and counters, the errors
// kept for a later call, the camera settings given to a starting camera,
// the parameters of the mask detection, and the buffers allocated once.
// The values are the ones the camera support starts with.
//
// The stored errors and the last detected area are written by one thread
// and read by the other, so they are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Instrument/CameraSupport/FinderPixels.h"
#include "Instrument/CameraSupport/MaskDetection.h"
#include "VeltoSDK.h"

struct CameraSupportState {
    // The worker: a tick every 100 ms, the mask following on every fifth.
    static constexpr std::int32_t kWorkerPeriodMs = 100;
    static constexpr std::int32_t kFollowInterval = 5;
    // A camera start tries three times in all.
    static constexpr std::int32_t kCameraStartRetries = 2;
    // Frames the live camera grabs and discards when it starts.
    static constexpr std::uint16_t kWarmUpFrames = 100;
    // Steps of the mask following and grabs of the mask detection before
    // they act.
    static constexpr std::int32_t kMismatchesBeforeChange = 3;
    static constexpr std::int32_t kGrabFailuresBeforeError = 3;
    // The pointer view's wait after the exposure switch.
    static constexpr std::int32_t kExposureSettleMs = 300;
    static constexpr std::int32_t kFrameRate = 30;

    // Kept for a later call: the refusal of a measurement start (thrown once
    // by the poll) and the camera error of the mask detection (thrown by the
    // detected-mask query until a good grab).
    std::atomic<std::int32_t> measurementError{0};
    std::atomic<std::int32_t> cameraError{0};
    // The area the worker's mask following found last, -1 none.
    std::atomic<std::int32_t> lastDetectedArea{-1};

    // Where the fitted mask is learned: 0 nowhere, 1 from the instrument,
    // 2 from the finder image (the model's answer, read at connect).
    std::int32_t detectionMode = 0;
    EdgeScanParams edgeScan;
    MarkingStartPositions markingStart;
    MarkingBand band;

    // Given to a live camera when it starts (gain and white balance only
    // when valid).
    std::int32_t defaultExposureTime = 0;
    std::int32_t exposureTime = 0;
    std::int32_t defaultGain = 150;
    std::int32_t gain = 150;
    bool gainValid = false;
    std::int32_t defaultWhiteBalance = 0;
    std::int32_t whiteBalance = 0;
    bool whiteBalanceValid = false;

    // The worker's counters (the mismatch count is the worker's alone; the
    // grab failures are counted under the camera mutex).
    std::int32_t tickCount = 0;
    std::int32_t mismatchCount = 0;
    std::int32_t grabFailureCount = 0;

    // Priority of each measurement-area code (read by the specialisations
    // that choose among several areas).
    const std::unordered_map<std::int32_t, std::uint8_t> areaPriority{{-99, 0}, {10, 0}, {-1, 0}, {4, 1},
                                                                      {1, 2},   {0, 3},  {3, 4},  {2, 5}};

    // The destination of the warm-up grabs and the mask detection's buffer.
    std::unique_ptr<VeltoFinderImage> warmUpImage = std::make_unique<VeltoFinderImage>();
    std::unique_ptr<FinderBuffer> finderBuffer = NewFinderBuffer();
};
