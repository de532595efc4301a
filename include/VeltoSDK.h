/*
 * Velto SDK: the C interface through which applications drive Velto
 * colour-measurement instruments (and their simulators in offline mode).
 *
 * Every function returns one of the VELTO_RET_* codes. All functions but a
 * few take the instrument number (0 to 7) that VeltoSDK_Connect wrote as
 * their first argument. The records are part of the binary interface: the
 * application owns them and the library reads or fills them in place, so
 * their field order, widths and sizes are fixed (little-endian, natural
 * alignment; the two records that say so are packed to 4 bytes).
 *
 * Compiles as C99 and as C++.
 */
#ifndef VELTOSDK_H
#define VELTOSDK_H

#include <stdint.h>

#if defined(VELTO_BUILDING_LIBRARY) || defined(VELTO_SHARED_IMPORT)
#define VELTOSDK_API __attribute__((visibility("default")))
#else
#define VELTOSDK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Return codes of the exported functions (never negative).
 * ---------------------------------------------------------------------- */
enum VeltoReturnCode {
    VELTO_RET_OK = 0,                        /* success, no warning pending */
    VELTO_RET_WARNING = 1,                   /* success; read the warning with VeltoSDK_GetWarning */
    VELTO_RET_NO_DEVICE = 10,                /* no usable instrument on that port */
    VELTO_RET_BAD_PARAM = 25,                /* null pointer, value out of range or not allowed */
    VELTO_RET_NOT_SUPPORTED = 30,            /* operation or item not offered by this model */
    VELTO_RET_NO_DATA = 45,                  /* no data, or index past the end of a list */
    VELTO_RET_DATA_PROTECTED = 46,           /* stored data protected */
    VELTO_RET_INSTRUMENT_ERROR_50 = 50,
    VELTO_RET_CONNECTION_ERROR = 100,        /* no instrument at that number, no free slot, link failure */
    VELTO_RET_INSTRUMENT_ERROR_110 = 110,
    VELTO_RET_INSTRUMENT_ERROR_111 = 111,
    VELTO_RET_INSTRUMENT_ERROR_112 = 112,
    VELTO_RET_INSTRUMENT_ERROR_113 = 113,
    VELTO_RET_INSTRUMENT_ERROR_114 = 114,
    VELTO_RET_LAMP_INTENSITY_ERROR = 115,    /* a reference intensity is zero */
    VELTO_RET_CAMERA_ERROR = 116,            /* finder-camera failure */
    VELTO_RET_BUSY = 117,                    /* the trigger-polling or finder worker runs */
    VELTO_RET_MECHANISM_BUSY = 118,          /* a measurement-condition motor moves */
    VELTO_RET_DETECTION_FAILED = 119,        /* image-based detection found nothing */
    VELTO_RET_INSTRUMENT_ERROR_120 = 120,
    VELTO_RET_NOT_CALIBRATED = 130,          /* a zero, white, gloss or user calibration is missing */
    VELTO_RET_USER_CALIBRATION_NOT_SET = 131,
    VELTO_RET_INSTRUMENT_ERROR_140 = 140,
    VELTO_RET_CONDITION_CONFLICT = 170,      /* not allowed under the current measurement condition */
    VELTO_RET_CORNER_EXTRACTION_FAILED = 171,/* correction corners not found; UV adjustment not allowed */
    VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE = 172,
    VELTO_RET_INSTRUMENT_ERROR_173 = 173,
    VELTO_RET_INSTRUMENT_ERROR_174 = 174,
    VELTO_RET_POINTER_EXTRACTION_FAILED = 175,
    VELTO_RET_MODULE_STARTUP_FAILED = 176,
    VELTO_RET_INSTRUMENT_ERROR_180 = 180,
    VELTO_RET_MOTOR_TIMEOUT = 182,
    VELTO_RET_UNEXPECTED_VALUE = 190,        /* the instrument returned a value without an interface value */
    VELTO_RET_COLOR_CALCULATION_ERROR = 195,
    VELTO_RET_UV_ADJUST_FAILED = 196,
    VELTO_RET_DUPLICATED_TARGET = 198,
    VELTO_RET_ERROR = 200,                   /* general error */
    VELTO_RET_TIMEOUT = 210                  /* communication time-out */
};

/* ------------------------------------------------------------------------
 * Codes. All travel as int32 values; which of them one model accepts is
 * what its capability queries (VeltoSDK_GetCapabilityOf...) report.
 * ---------------------------------------------------------------------- */

/* Observer of a colour condition. */
typedef enum VeltoObserver {
    VELTO_OBSERVER_2_DEGREE = 0,   /* CIE 1931 2-degree standard observer */
    VELTO_OBSERVER_10_DEGREE = 1   /* CIE 1964 10-degree standard observer */
} VeltoObserver;

/* Illuminant of a colour condition. 0 in a second condition means none;
 * 14, 24 and 25 occur only in model lists and cannot be computed on the host. */
typedef enum VeltoIlluminant {
    VELTO_ILLUMINANT_NONE = 0,
    VELTO_ILLUMINANT_A = 1,
    VELTO_ILLUMINANT_C = 2,
    VELTO_ILLUMINANT_D50 = 3,
    VELTO_ILLUMINANT_D65 = 4,
    VELTO_ILLUMINANT_ID50 = 5,
    VELTO_ILLUMINANT_ID65 = 6,
    VELTO_ILLUMINANT_F2 = 7,
    VELTO_ILLUMINANT_F6 = 8,
    VELTO_ILLUMINANT_F7 = 9,
    VELTO_ILLUMINANT_F8 = 10,
    VELTO_ILLUMINANT_F10 = 11,
    VELTO_ILLUMINANT_F11 = 12,
    VELTO_ILLUMINANT_F_LINE = 13,  /* a further fluorescent (line-spectrum) illuminant */
    VELTO_ILLUMINANT_LED_B1 = 15,
    VELTO_ILLUMINANT_LED_B2 = 16,
    VELTO_ILLUMINANT_LED_B3 = 17,
    VELTO_ILLUMINANT_LED_B4 = 18,
    VELTO_ILLUMINANT_LED_B5 = 19,
    VELTO_ILLUMINANT_LED_BH1 = 20,
    VELTO_ILLUMINANT_LED_RGB1 = 21,
    VELTO_ILLUMINANT_LED_V1 = 22,
    VELTO_ILLUMINANT_LED_V2 = 23
} VeltoIlluminant;

/* Colour space; 5 occurs only in model lists. */
typedef enum VeltoColorSpace {
    VELTO_COLOR_SPACE_LAB = 0,       /* L*a*b* */
    VELTO_COLOR_SPACE_LCH = 1,       /* L*C*h */
    VELTO_COLOR_SPACE_HUNTER_LAB = 2,
    VELTO_COLOR_SPACE_YXY = 3,
    VELTO_COLOR_SPACE_XYZ = 4
} VeltoColorSpace;

/* Colour-difference equation; 5 and 6 occur only in model lists. */
typedef enum VeltoEquation {
    VELTO_EQUATION_DE_AB = 0,        /* delta E*ab */
    VELTO_EQUATION_CMC = 1,          /* CMC(l:c) */
    VELTO_EQUATION_DE94 = 2,         /* delta E*94 */
    VELTO_EQUATION_DE00 = 3,         /* delta E00 */
    VELTO_EQUATION_HUNTER_DE = 4,    /* delta E of Hunter Lab */
    VELTO_EQUATION_DIN99O = 7,       /* delta E of DIN99o */
    VELTO_EQUATION_FMC2 = 8,         /* FMC-2 */
    VELTO_EQUATION_DE94_GM = 9       /* delta E*94 with geometric-mean chroma */
} VeltoEquation;

/* Kind of data a read returns (0 to 18, per model and function): 0 the
 * gloss value (in element 0), 1 and 2 the two spectra of a reading, 17 the
 * sample temperature, 18 ambient temperature and humidity. */
typedef int32_t VeltoDataType;

/* Calibration state written by VeltoSDK_GetCalibrationStatus (0 to 5):
 * 1 white calibration missing, 2 gloss calibration missing, 3 calibrated,
 * 5 user calibration missing. */
typedef int32_t VeltoCalibrationStatus;

/* Result of VeltoSDK_PollingMeasurement. */
typedef enum VeltoMeasurementStatus {
    VELTO_MEASUREMENT_IDLE = 0,      /* no measurement runs; the latest data can be read */
    VELTO_MEASUREMENT_RUNNING = 1
} VeltoMeasurementStatus;

/* Measurement area (0 to 4 by model); 10 makes a camera-equipped model
 * detect the fitted mask and set the area from it. */
typedef int32_t VeltoMeasurementArea;

/* Measurement type: 0, 1 and model values. */
typedef int32_t VeltoMeasurementType;

/* Measuring angles of the multi-angle family: one bit per angle. */
typedef enum VeltoMeasurementAngle {
    VELTO_MEASUREMENT_ANGLE_1 = 0x01,
    VELTO_MEASUREMENT_ANGLE_2 = 0x02,
    VELTO_MEASUREMENT_ANGLE_3 = 0x04,
    VELTO_MEASUREMENT_ANGLE_4 = 0x08,
    VELTO_MEASUREMENT_ANGLE_5 = 0x10,
    VELTO_MEASUREMENT_ANGLE_6 = 0x20
} VeltoMeasurementAngle;

/* Measurement mode: 0 to 3, translated by the model. */
typedef int32_t VeltoMeasurementMode;

/* Specular component. */
typedef enum VeltoSpecularComponent {
    VELTO_SPECULAR_SCI = 0,
    VELTO_SPECULAR_SCE = 1,
    VELTO_SPECULAR_SCI_SCE = 2
} VeltoSpecularComponent;

/* UV setting: 0, 1, 7 to 12, 15, 16, translated by the model. */
typedef int32_t VeltoUvSetting;

/* Condition of a UV adjustment. */
typedef enum VeltoUvAdjustCondition {
    VELTO_UV_ADJUST_PROFILE = 0,         /* reference profile */
    VELTO_UV_ADJUST_WI = 1,              /* whiteness */
    VELTO_UV_ADJUST_TINT = 2,
    VELTO_UV_ADJUST_WI_TINT = 3,
    VELTO_UV_ADJUST_ISO_BRIGHTNESS = 4,
    VELTO_UV_ADJUST_GANZ = 5
} VeltoUvAdjustCondition;

typedef enum VeltoTriggerMode {
    VELTO_TRIGGER_OFF = 0,
    VELTO_TRIGGER_ON = 1
} VeltoTriggerMode;

/* User type: 0 or 1. */
typedef int32_t VeltoUserType;

/* Instrument mode: 0 or 1. */
typedef int32_t VeltoInstrumentMode;

/* Offline switch: 1 offline, any other value online. */
typedef enum VeltoOfflineMode {
    VELTO_ONLINE = 0,
    VELTO_OFFLINE = 1
} VeltoOfflineMode;

/* Kind of a capability description (cap_type of VeltoCapability). */
typedef enum VeltoCapabilityType {
    VELTO_CAPABILITY_LIST = 0,   /* list holds every accepted code */
    VELTO_CAPABILITY_FLAGS = 1,  /* list holds every accepted single-bit value */
    VELTO_CAPABILITY_RANGE = 2   /* list[0] lowest, list[1] highest accepted number */
} VeltoCapabilityType;

/* ------------------------------------------------------------------------
 * Shared records.
 * ---------------------------------------------------------------------- */

/* A date and time (24 bytes). The property and traceability records embed
 * the same six values as int32_t date[6]: year, month, day, hour, minute,
 * second. */
typedef struct VeltoDateTime {
    int32_t year;    /* four-digit year */
    int32_t month;   /* 1 to 12 */
    int32_t day;
    int32_t hour;    /* 0 to 23 */
    int32_t minute;
    int32_t second;
} VeltoDateTime;

/* Observing condition of colour values (12 bytes). */
typedef struct VeltoColorCond {
    int32_t obs;         /* VeltoObserver */
    int32_t illl;        /* VeltoIlluminant */
    int32_t colorSpace;  /* VeltoColorSpace */
} VeltoColorCond;

/* One tolerance item (16 bytes). */
typedef struct VeltoTolerance {
    int32_t upper_enable;
    int32_t upper_value;
    int32_t lower_enable;
    int32_t lower_value;
} VeltoTolerance;

/* Environment values (8 bytes); -200 marks a missing value. */
typedef struct VeltoEnvData {
    int32_t temperature;  /* tenths of a degree */
    int32_t humidity;     /* relative humidity, percent */
} VeltoEnvData;

/* Library or wireless-module version (12 bytes). */
typedef struct VeltoVersion {
    int32_t major;
    int32_t minor;
    int32_t free;
} VeltoVersion;

/* Port to connect or search: "COM<n>", "IP<address>", or offline a product
 * name, "_" and a protocol version. At most 31 characters and a NUL. */
typedef struct VeltoPortInfo {
    char port_name[32];
} VeltoPortInfo;

/* What the instrument reports about itself (64 bytes). */
typedef struct VeltoInstrumentInfo {
    int32_t DataSize;          /* number of spectral values */
    int32_t WaveLengthStart;   /* nm */
    int32_t WaveLengthEnd;     /* nm */
    int32_t WaveLengthPitch;   /* nm */
    int32_t SerialNo;
    int32_t VersionMajor;
    int32_t VersionMinor;
    int32_t VersionFree;
    char InstrumentName[32];   /* NUL-padded; a 32-character name has no NUL */
} VeltoInstrumentInfo;

/* VeltoInstrumentInfo plus variation, product and custom code (132 bytes). */
typedef struct VeltoInstrumentInfoEx {
    int32_t DataSize;
    int32_t WaveLengthStart;
    int32_t WaveLengthEnd;
    int32_t WaveLengthPitch;
    int32_t SerialNo;
    int32_t VersionMajor;
    int32_t VersionMinor;
    int32_t VersionFree;
    int32_t VariationCode;
    char InstrumentName[32];
    char ProductCode[32];      /* up to 32 characters, no NUL when full */
    char CustomCode[32];       /* up to 32 characters, no NUL when full */
} VeltoInstrumentInfoEx;

/* Five group numbers (20 bytes), 0 for an empty entry. Also carries the X
 * or the Y coordinates of four camera points (entries 0 to 3). */
typedef struct VeltoGroup {
    int32_t group[5];
} VeltoGroup;

/* Date and identifier of one calibration or adjustment (40 bytes). */
typedef struct VeltoTraceabilityProp {
    int32_t date[6];     /* year, month, day, hour, minute, second */
    uint8_t uuid[16];
} VeltoTraceabilityProp;

/* An instrument found by VeltoSDK_SearchInstrument (36 bytes). */
typedef struct VeltoSearchInfo {
    int32_t serial_number;   /* 99999999 for an offline product name */
    char product_name[32];   /* at most 31 characters and a NUL */
} VeltoSearchInfo;

/* A stored target's header, first form (152 bytes). */
typedef struct VeltoTargetProperty {
    int32_t date[6];          /* when the target was stored */
    int32_t group_list[5];    /* group numbers, 0 for an empty entry */
    int32_t meas_type;        /* VeltoMeasurementType */
    int32_t meas_mode;        /* VeltoMeasurementMode */
    int32_t meas_area;        /* VeltoMeasurementArea */
    int32_t meas_angle;       /* VeltoMeasurementAngle bits */
    int32_t meas_ldirection;  /* direction condition */
    int32_t meas_scie;        /* VeltoSpecularComponent */
    int32_t meas_uv;          /* VeltoUvSetting */
    int32_t warning_level;    /* the target's own warning level */
    int32_t warning;          /* warning bits of the stored data */
    int32_t diagnosis;        /* diagnosis bits of the stored data */
    int32_t data_attr;        /* input attribute */
    char name[64];            /* NUL-terminated when shorter than 64 bytes */
} VeltoTargetProperty;

/* A stored target's header, second form (192 bytes). */
typedef struct VeltoTargetPropertyAll {
    int32_t date[6];
    int32_t group_list[5];
    int32_t meas_type;
    int32_t meas_mode;
    int32_t meas_area;
    int32_t meas_angle;
    int32_t meas_ldirection;
    int32_t meas_scie;
    int32_t meas_uv;
    int32_t warning_level;
    int32_t warning;
    int32_t diagnosis;
    int32_t data_attr;
    int32_t traceability_attr;
    int32_t traceability_cal;
    int32_t traceability_cal_table;
    int32_t traceability_gcal_table;
    int32_t traceability_uvcal_table;
    int32_t traceability_diag_table;
    uint8_t uuid[16];         /* the target's identifier */
    char name[64];
} VeltoTargetPropertyAll;

/* Selected tolerance items (56 bytes): negative item identifiers, 0 empty. */
typedef struct VeltoSelectedToleranceList {
    int32_t id[14];
} VeltoSelectedToleranceList;

/* Parametric factors of one colour-difference formula (24 bytes). */
typedef struct VeltoParametric {
    double factor[3];
} VeltoParametric;

/* A stored sample's header, first form (132 bytes). */
typedef struct VeltoSampleProperty {
    int32_t date[6];          /* when the sample was measured */
    int32_t meas_type;
    int32_t meas_mode;
    int32_t meas_area;
    int32_t meas_angle;       /* angle condition (VeltoMeasurementAngle bits) */
    int32_t meas_ldirection;  /* direction condition */
    int32_t meas_scie;
    int32_t meas_uv;
    int32_t warning;
    int32_t diagnosis;
    int32_t data_attr;
    int32_t relation_target;  /* the target the sample relates to */
    char name[64];
} VeltoSampleProperty;

/* A stored sample's header, second form (224 bytes). */
typedef struct VeltoSamplePropertyAll {
    int32_t date[6];
    int32_t meas_type;
    int32_t meas_mode;
    int32_t meas_area;
    int32_t meas_angle;
    int32_t meas_ldirection;
    int32_t meas_scie;
    int32_t meas_uv;
    int32_t warning;
    int32_t diagnosis;
    int32_t data_attr;
    int32_t relation_target;
    int32_t traceability_attr;
    int32_t traceability_cal;
    int32_t traceability_cal_table;
    int32_t traceability_gcal_table;
    int32_t traceability_uvcal_table;
    int32_t traceability_diag_table;
    int32_t step_num;         /* job step the sample was measured in, -1 none */
    char job_name[32];
    char job_id[16];
    uint8_t uuid[16];         /* the sample's identifier */
    char name[64];
} VeltoSamplePropertyAll;

/* A measuring step of a job (252 bytes). */
typedef struct VeltoJobStepOperation {
    int32_t image_num;
    int32_t meas_type;
    int32_t meas_mode;
    int32_t meas_area;
    int32_t meas_angle;
    int32_t meas_ldirection;
    int32_t meas_scie;
    int32_t meas_uv;
    int32_t auto_ave_times;
    int32_t manu_ave_times;
    int32_t relation_target;
    int32_t enable_meas;
    int32_t enable_prev;
    int32_t enable_next;
    int32_t enable_end;
    char data_name[64];
    char comment[128];
} VeltoJobStepOperation;

/* An image shown at job steps (614,440 bytes): 240 x 128 pixels of
 * 0x00RRGGBB on the families that keep job images. */
typedef struct VeltoJobImage {
    int32_t width;
    int32_t height;
    int32_t data[153600];
    char name[32];            /* at most 20 characters kept */
} VeltoJobImage;

/* A capture of the instrument's display (614,408 bytes). */
typedef struct VeltoScreenImage {
    int32_t width;
    int32_t height;
    int32_t data[153600];     /* 0x00RRGGBB, row after row */
} VeltoScreenImage;

/* What one setting of the connected model accepts (408 bytes). */
typedef struct VeltoCapability {
    int32_t cap_type;         /* VeltoCapabilityType */
    int32_t cap_size;         /* meaningful entries of list (0 to 100) */
    int32_t list[100];
} VeltoCapability;

/* A wireless instrument found by VeltoSDK_SearchWLANDevice (52 bytes). */
typedef struct VeltoWlanDeviceInfo {
    int32_t IpAddress[4];     /* first octet first */
    int32_t SerialNo;
    char InstrumentName[32];  /* NUL-padded; no NUL when 32 characters or more */
} VeltoWlanDeviceInfo;

/* One entry of the simulated instrument's state (400 bytes). */
typedef struct VeltoOfflineMapEntry {
    char Key[200];            /* NUL-terminated */
    char Value[200];          /* NUL-terminated */
} VeltoOfflineMapEntry;

/* ------------------------------------------------------------------------
 * Records of single function families.
 * ---------------------------------------------------------------------- */

#pragma pack(push, 4)
/* SMC condition (16 bytes, packed: threshold follows enable directly). */
typedef struct VeltoSmcCond {
    int32_t enable;           /* 1 on, 0 off */
    double threshold;         /* 0.01 to 9.99 */
    int32_t times;            /* SMC averaging count, 3 to 10 */
} VeltoSmcCond;

/* Ganz set of a UV adjustment (84 bytes, packed: the doubles start at 4). */
typedef struct VeltoUvAdjustGanz {
    int32_t count;            /* reference samples, 4 or 5 */
    double whiteness[5];
    double tint[5];
} VeltoUvAdjustGanz;
#pragma pack(pop)

/* Whiteness, tint or ISO-brightness target of a UV adjustment (16 bytes). */
typedef struct VeltoUvAdjustIndex {
    double value;
    double tolerance;
} VeltoUvAdjustIndex;

/* UV coefficients of one measurement area and geometry (704 bytes). */
typedef struct VeltoUvAdjustCoef {
    double coef[39];          /* per wavelength, 360 to 740 nm */
    double corr[39];          /* correction per wavelength */
    double ganz[7];           /* P, Q, C, m, n, k, dWdS */
    VeltoDateTime date;       /* when the coefficients were made */
} VeltoUvAdjustCoef;

/* Numbers of stored targets (10,404 bytes). */
typedef struct VeltoTargetList {
    int32_t size;             /* valid entries of data */
    int32_t data[2600];       /* ascending */
} VeltoTargetList;

/* One group's name (32 bytes). */
typedef struct VeltoGroupName {
    char name[32];            /* at most 30 characters kept */
} VeltoGroupName;

/* Administrator password: up to 8 decimal digits, NUL-ended when shorter.
 * The library reads and writes only the first 8 bytes. */
typedef struct VeltoPassword {
    char password[16];
} VeltoPassword;

/* A job's header (40 bytes). */
typedef struct VeltoJobInfo {
    int32_t step_count;
    int32_t step_loop;
    char name[32];
} VeltoJobInfo;

/* A result step of a job (64 bytes). */
typedef struct VeltoJobStepResult {
    int32_t meas_scie;
    int32_t obs1;
    int32_t obs2;
    int32_t ill1;
    int32_t ill2;
    int32_t index[7];
    int32_t enable_meas;
    int32_t enable_prev;
    int32_t enable_next;
    int32_t enable_end;
} VeltoJobStepResult;

/* One user illuminant (696 bytes). */
typedef struct VeltoUserIlluminant {
    double data[85];
    char name[16];
} VeltoUserIlluminant;

/* One user colour-difference formula (432 bytes). */
typedef struct VeltoUserEquation {
    char formula[200];        /* no NUL when 200 characters */
    char user_class[200];
    char index_name[16];
    char class_name[16];
} VeltoUserEquation;

/* A support memo (80 bytes); fields need not be NUL-terminated. */
typedef struct VeltoSupportMemo {
    char date[8];
    char place[8];
    char memo[64];
} VeltoSupportMemo;

/* The instrument's error log (2,004 bytes). */
typedef struct VeltoErrorLog {
    int32_t current_num;
    int32_t list[500];
} VeltoErrorLog;

/* Raw counts of VeltoSDK_MeasureCount (320 bytes). */
typedef struct VeltoMeasureCount {
    int32_t sample[40];
    int32_t refere[40];
} VeltoMeasureCount;

/* What the latest measurement rests on (220 bytes). */
typedef struct VeltoTraceability {
    int32_t enWhiteCal;
    int32_t enGlossCal;
    int32_t enUserCal;
    int32_t enUvAdjustCal;
    int32_t enWaveDiagCal;
    VeltoTraceabilityProp white;
    VeltoTraceabilityProp gloss;
    VeltoTraceabilityProp user;
    VeltoTraceabilityProp uvadjust;
    VeltoTraceabilityProp wave;
} VeltoTraceability;

/* Data of a UV-adjustment traceability record (120 bytes). */
typedef struct VeltoUvAdjustTraceability {
    int32_t area;
    int32_t uvcond;           /* VeltoUvAdjustCondition */
    double sci[7];            /* P, Q, C, m, n, k, dWdS */
    double sce[7];
} VeltoUvAdjustTraceability;

/* Data of a wavelength-diagnosis traceability record (24 bytes). */
typedef struct VeltoWaveDiagnosis {
    int32_t correction;
    float shift;
    float temperature;
    int32_t area;
    int32_t correction_ref;
    float shift_ref;
} VeltoWaveDiagnosis;

/* A zero- or white-calibration count record (672 bytes). */
typedef struct VeltoCalCountProp {
    int32_t date[6];
    int32_t type;
    int32_t area;
    int32_t sample[39];
    int32_t refere[39];
    int32_t sample_sce[39];
    int32_t refere_sce[39];
    float temperature;
    float humidity;
    int32_t uvfilter;
    int32_t target_mask;
} VeltoCalCountProp;

/* A finder-camera image (1,228,808 bytes): room for 640 x 480 pixels,
 * pixel (x, y) at y * width + x, 0x00RRGGBB. */
typedef struct VeltoFinderImage {
    int32_t width;
    int32_t height;
    int32_t data[307200];
} VeltoFinderImage;

/* An IPv4 address (16 bytes), first octet first. */
typedef struct VeltoIpAddress {
    int32_t octet[4];
} VeltoIpAddress;

/* Ad-hoc wireless settings (100 bytes). */
typedef struct VeltoWlanAdHocInfo {
    int32_t IpAddress[4];
    int32_t SubnetMask[4];
    int32_t SecurityType;
    char PassKey[64];         /* secret */
} VeltoWlanAdHocInfo;

/* Further ad-hoc wireless settings (52 bytes). */
typedef struct VeltoWlanAdHocPlusInfo {
    int32_t OperationCh;
    int32_t BeaconInterval;
    int32_t DtimPeriod;
    int32_t HighThroughputFunction;
    char Ssid[33];
} VeltoWlanAdHocPlusInfo;

/* One infrastructure profile (156 bytes). */
typedef struct VeltoWlanInfraInfo {
    int32_t DHCP;
    int32_t SecurityType;
    int32_t IpAddress[4];
    int32_t SubnetMask[4];
    int32_t DefaultGateway[4];
    char Ssid[33];
    char PassKey[64];         /* secret */
} VeltoWlanInfraInfo;

/* Transmit power (16 bytes): 2.4 GHz level, 5 GHz level, rate code,
 * Bluetooth level. */
typedef struct VeltoWlanPowerControl {
    int32_t group[4];
} VeltoWlanPowerControl;

/* A Bluetooth partner (24 bytes). */
typedef struct VeltoBluetoothInfo {
    char addr[13];            /* 12 hexadecimal digits and a NUL */
    char pin[11];             /* secret: 4 to 8 digits and a NUL */
} VeltoBluetoothInfo;

/* Wireless test data (614,408 bytes). */
typedef struct VeltoWlanTestData {
    int32_t mode;
    int32_t value;
    int32_t data[153600];     /* one byte value in each */
} VeltoWlanTestData;

/* Wireless module log values (20 bytes). */
typedef struct VeltoWlanLog {
    int32_t value[5];
} VeltoWlanLog;

/* Wireless module log texts (80 bytes). */
typedef struct VeltoWlanLogMemo {
    char text1[16];           /* at most 8 characters used */
    char text2[64];
} VeltoWlanLogMemo;

/* ------------------------------------------------------------------------
 * Connection and identity.
 * ---------------------------------------------------------------------- */
VELTOSDK_API int VeltoSDK_GetSDKVersion(VeltoVersion* version);

#ifdef __cplusplus
}
#endif

#endif /* VELTOSDK_H */
