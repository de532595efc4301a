// Finder camera: switching it, images, the detected mask, camera
// identifiers, finder centre, marking and correction points, exposure,
// gain, white balance and the pointer light.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

// Defines the exported camera and pointer calls, with local macros for the shapes that repeat. The
// macros paste text, so OUT_IMAGE works only in a function whose record parameter is called
// outImage, and POINTS supplies inPosX and inPosY itself. The point getters keep those parameter
// names too, which is why OutPrefix passes the label separately: GetMarkingStartPosition prints
// "outPosX.group=" followed by five integers. NO_CONST expands to nothing and fills the Const slot
// for getters, whose records must stay writable. SET_CAMERA_ID writes its entry line by hand so
// that the identifier goes through Text, and both identifier setters share it.
#define OUT_IMAGE VELTO_OUT_WITH(ImageText(o.Text("   "), "outImage.", Rec(outImage)))
// An identifier is an application text: printed as such ("(null)" for none).
#define SET_CAMERA_ID(Name)                                                                    \
    VELTO_EXPORT_FULL(Name, (int32_t inInstrumentNo, const char* inId), ::velto::api::FRAME_NONE, \
                      VELTO_ENTRY(" inInstrumentNo=%d, inId=%s", inInstrumentNo, ::velto::api::Text(inId)), \
                      VELTO_CALL(Name, (inId)), VELTO_NO_OUT)
// Points travel as an X and a Y record; the out line shows the X record.
#define POINTS(Name, Const, OutPrefix)                                                                        \
    VELTO_EXPORT(Name, (int32_t inInstrumentNo, Const VeltoGroup* inPosX, Const VeltoGroup* inPosY), (inPosX, inPosY), \
                 VELTO_OUT_WITH(o.Text("   " OutPrefix ".group=").Ints(Rec(inPosX).group, 5)))
#define NO_CONST

// Calls that carry one integer need just the function name and the parameter name, as here and for
// exposure time, gain and white balance. SetPointerEnable takes two integers, so it spells out its
// parameter and argument lists; both lists must keep inEnable before inFrameEnable, since two
// int32_t values could be swapped without a compile error.
EXPORT_SET_INT(SetFinderEnable, inEnable)
VELTO_EXPORT(GetFinderImage, (int32_t inInstrumentNo, VeltoFinderImage* outImage), (outImage), OUT_IMAGE)
VELTO_EXPORT(GetMeasurementImage, (int32_t inInstrumentNo, VeltoFinderImage* outImage), (outImage), OUT_IMAGE)
EXPORT_GET_INT(GetDetectedMask, outArea)
VELTO_EXPORT(SetPointerEnable, (int32_t inInstrumentNo, int32_t inEnable, int32_t inFrameEnable),
             (inEnable, inFrameEnable), VELTO_NO_OUT)
SET_CAMERA_ID(SetCameraId)
VELTO_EXPORT(GetCameraId, (int32_t inInstrumentNo, char* outId), (outId), VELTO_NO_OUT)
SET_CAMERA_ID(SetCameraIdEx)
VELTO_EXPORT(GetCameraIdEx, (int32_t inInstrumentNo, char* outId), (outId), VELTO_NO_OUT)
VELTO_EXPORT(SetFinderCenterPosition, (int32_t inInstrumentNo, int32_t inPosX, int32_t inPosY), (inPosX, inPosY),
             VELTO_NO_OUT)
VELTO_EXPORT(GetFinderCenterPosition, (int32_t inInstrumentNo, int32_t* outPosX, int32_t* outPosY),
             (outPosX, outPosY), VELTO_NO_OUT)
POINTS(SetMarkingStartPosition, const, "inPosX")
POINTS(GetMarkingStartPosition, NO_CONST, "outPosX")
POINTS(SetCorrectionCornerPosition, const, "inPosX")
POINTS(GetCorrectionCornerPosition, NO_CONST, "outPosX")
VELTO_EXPORT(ExtractCorrectionCornerPosition, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(GetFinderImageDependingOnParam, (int32_t inInstrumentNo, int32_t inParam, VeltoFinderImage* outImage),
             (inParam, outImage), OUT_IMAGE)
EXPORT_SET_INT(SetCameraExposureTime, inTime)
EXPORT_GET_INT(GetCameraExposureTime, outTime)
EXPORT_SET_INT(SetCameraGain, inGain)
EXPORT_GET_INT(GetCameraGain, outGain)
VELTO_EXPORT(SetPointerCenterPosition, (int32_t inInstrumentNo, int32_t inPosX, int32_t inPosY), (inPosX, inPosY),
             VELTO_NO_OUT)
VELTO_EXPORT(GetPointerCenterPosition, (int32_t inInstrumentNo, int32_t* outPosX, int32_t* outPosY),
             (outPosX, outPosY), VELTO_NO_OUT)
VELTO_EXPORT(AdjustPointerCenterPosition, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_SET_INT(SetCameraWhiteBalance, inParam)
EXPORT_GET_INT(GetCameraWhiteBalance, outParam)
