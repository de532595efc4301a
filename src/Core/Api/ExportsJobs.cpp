// Jobs: header, steps, images and identifier of a job kept in the instrument.
// The image functions refuse a null record themselves and hand the device a
// copy in the instrument's 16-bit colour.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

EXPORT_SET_INT(ClearJobInfo, inJobNum)
VELTO_EXPORT(SetJobInfo, (int inInstrumentNo, int inJobNum, const VeltoJobInfo* inInfo), (inJobNum, inInfo),
             VELTO_NO_OUT)
VELTO_EXPORT(GetJobInfo, (int inInstrumentNo, int inJobNum, VeltoJobInfo* outInfo), (inJobNum, outInfo),
             VELTO_OUT("   outInfo.step_count=%d, outInfo.step_loop=%d, outInfo.name=%.*s", Rec(outInfo).step_count,
                       Rec(outInfo).step_loop, 32, Rec(outInfo).name))
VELTO_EXPORT(GetJobStepType, (int inInstrumentNo, int inJobNum, int inStepNum, int* outType),
             (inJobNum, inStepNum, outType), VELTO_OUT("   outType=%d", Val(outType)))
VELTO_EXPORT(SetJobStepForOperation,
             (int inInstrumentNo, int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation),
             (inJobNum, inStepNum, inOperation),
             VELTO_OUT_WITH(JobOperationText(o.Text("   "), "inOperation.", Rec(inOperation))))
VELTO_EXPORT(GetJobStepForOperation,
             (int inInstrumentNo, int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation),
             (inJobNum, inStepNum, outOperation),
             VELTO_OUT_WITH(JobOperationText(o.Text("   "), "outOperation.", Rec(outOperation))))
VELTO_EXPORT(SetJobStepForResult, (int inInstrumentNo, int inJobNum, int inStepNum, const VeltoJobStepResult* inResult),
             (inJobNum, inStepNum, inResult),
             VELTO_OUT_WITH(JobResultText(o.Text("   "), "inResult.", Rec(inResult))))
VELTO_EXPORT(GetJobStepForResult, (int inInstrumentNo, int inJobNum, int inStepNum, VeltoJobStepResult* outResult),
             (inJobNum, inStepNum, outResult),
             VELTO_OUT_WITH(JobResultText(o.Text("   "), "outResult.", Rec(outResult))))
VELTO_EXPORT_RECORD(SetJobImage, (int inInstrumentNo, int inJobNum, int inImageNum, const VeltoJobImage* inImage),
                    VELTO_AUTO_ENTRY(inInstrumentNo, inJobNum, inImageNum, inImage), inImage,
                    VELTO_BODY(auto image = ZeroedRecord<VeltoJobImage>();
                               ConvertJobImageToInstrument(*inImage, *image);
                               d.SetJobImage(inJobNum, inImageNum, image.get());),
                    VELTO_OUT_WITH(ImageText(o.Text("   "), "inImage.", *inImage)
                                       .Text(", inImage.name=")
                                       .Field(inImage->name, 32)))
VELTO_EXPORT_RECORD(GetJobImage, (int inInstrumentNo, int inJobNum, int inImageNum, VeltoJobImage* outImage),
                    VELTO_AUTO_ENTRY(inInstrumentNo, inJobNum, inImageNum, outImage), outImage,
                    VELTO_BODY(auto image = ZeroedRecord<VeltoJobImage>();
                               d.GetJobImage(inJobNum, inImageNum, image.get());
                               ConvertJobImageToSdk(*image, *outImage);),
                    VELTO_OUT_WITH(ImageText(o.Text("   "), "outImage.", *outImage)
                                       .Text(", outImage.name=")
                                       .Field(outImage->name, 32)))
// The identifier is not logged.
VELTO_EXPORT(SetJobId, (int inInstrumentNo, int inJobNum, const unsigned char* inId), (inJobNum, inId), VELTO_NO_OUT)
VELTO_EXPORT(GetJobId, (int inInstrumentNo, int inJobNum, unsigned char* outId), (inJobNum, outId), VELTO_NO_OUT)
