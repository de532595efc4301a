// What a camera-equipped (or trigger-equipped) model class tells the camera
// support that wraps it: its trigger commands, its mask commands, the facts
// of its finder camera (image geometry, orientation, radius tables) and the
// hooks the camera support calls around connect and disconnect.  The model
// class carries it as its second base; the camera support asks it on its own
// object, so every answer is fixed per model class.
//
// The twenty operations in slot order.  The camera support relies on
// ResetTriggerRequest never throwing: it is also called on the worker's
// error path.
#pragma once

#include <cstdint>
#include <unordered_map>

class ICameraSupportDevice {
public:
    // Measurement-area code -> radius in pixels of the finder image.
    using RadiusTable = std::unordered_map<int, int>;

    // 1: the instrument has a trigger; the worker polls it every tick.
    virtual bool IsTriggerSupported() = 0;
    // 2: clears the instrument's trigger request; never throws.
    virtual void ResetTriggerRequest() = 0;
    // 3: the instrument's trigger was pressed.
    virtual bool IsTriggerRequested() = 0;
    // 4: where the fitted mask is learned: 0 nowhere, 1 from the instrument,
    // 2 from the finder image.
    virtual int GetMaskDetectionMode() = 0;
    // 5: the instrument's detect-mask setting is on.
    virtual bool GetDetectMask() = 0;
    // 6: the fitted mask the instrument reports, -1 none.
    virtual void GetTargetMask(int* outMask) = 0;
    // 7: switches the detect-mask setting (0 or 1).
    virtual void SetDetectMask(int inEnable) = 0;
    // 8 to 10: the parameters of the mask detection's edge scan.
    virtual void GetEdgeScanLength(std::uint16_t* outLength) = 0;
    virtual void GetEdgeRunLimits(std::uint16_t* outMinimum, std::uint16_t* outMaximum) = 0;
    virtual void GetEdgeInsets(std::int16_t* outAscending, std::int16_t* outDescending) = 0;
    // 11: the outside of the area can be masked.
    virtual bool IsAreaMaskSupported() = 0;
    // 12: adds the model's area-circle radii to the table.
    virtual void FillAreaRadiusTable(RadiusTable& table) = 0;
    // 13: the area marker can be drawn.
    virtual bool IsAreaMarkerSupported() = 0;
    // 14: adds the model's area-marker radii to the table.
    virtual void FillMarkerRadiusTable(RadiusTable& table) = 0;
    // 15: the finder image's correction corners are read at camera start.
    virtual bool IsCorrectionSupported() = 0;
    // 16: called by the camera support's disconnect after the worker has
    // stopped and the camera is released, before the model's disconnect.
    virtual void BeforeDisconnect() = 0;
    // 17: the measurement-condition motor is moving.
    virtual bool IsMotorBusy() = 0;
    // 18: the orientation given to the camera: 1 quarter turn, 2 half turn.
    virtual int GetCameraOrientation() = 0;
    // 19: raw frame width and height, the crop offsets x and y, the finder
    // image's width and height; true when the model gives them.
    virtual bool GetImageGeometry(int* outRawWidth, int* outRawHeight, int* outCropX, int* outCropY,
                                  int* outWidth, int* outHeight) = 0;
    // 20: the exposure used while the pointer centre is adjusted.
    virtual void GetExposureTimeForAdjustment(int* outExposure) = 0;

protected:
    // Never deleted through this interface: the device registry owns the
    // device through its device base.
    ~ICameraSupportDevice() = default;
};

// Declares a model class's answers to the twenty operations (in its body).
#define VELTO_CAMERA_SUPPORT_OVERRIDES                                                                   \
    bool IsTriggerSupported() override;                                                                  \
    void ResetTriggerRequest() override;                                                                 \
    bool IsTriggerRequested() override;                                                                  \
    int GetMaskDetectionMode() override;                                                                 \
    bool GetDetectMask() override;                                                                       \
    void GetTargetMask(int* outMask) override;                                                           \
    void SetDetectMask(int inEnable) override;                                                           \
    void GetEdgeScanLength(std::uint16_t* outLength) override;                                           \
    void GetEdgeRunLimits(std::uint16_t* outMinimum, std::uint16_t* outMaximum) override;                \
    void GetEdgeInsets(std::int16_t* outAscending, std::int16_t* outDescending) override;                \
    bool IsAreaMaskSupported() override;                                                                 \
    void FillAreaRadiusTable(RadiusTable& table) override;                                               \
    bool IsAreaMarkerSupported() override;                                                               \
    void FillMarkerRadiusTable(RadiusTable& table) override;                                             \
    bool IsCorrectionSupported() override;                                                               \
    void BeforeDisconnect() override;                                                                    \
    bool IsMotorBusy() override;                                                                         \
    int GetCameraOrientation() override;                                                                 \
    bool GetImageGeometry(int* outRawWidth, int* outRawHeight, int* outCropX, int* outCropY, int* outWidth, \
                          int* outHeight) override;                                                      \
    void GetExposureTimeForAdjustment(int* outExposure) override;
