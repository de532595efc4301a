/*
 * Velto SDK: the C interface through which applications drive Velto
 * colour-measurement instruments (and their simulators in offline mode).
 * This header is the reference: every function has its comment right above
 * its declaration.
 * A comment may serve a setter and its getter (or the forms of one datum):
 * its @param lines name the parameters of the first declaration below it,
 * its @arg lines those that only the others take.
 *
 * A session: VeltoSDK_Connect writes the instrument number (0 to 7) that
 * every instrument function takes first; then calibrate
 * (VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration, on a
 * model that measures gloss VeltoSDK_PerformGlossCalibration), measure
 * (VeltoSDK_PerformMeasurement, then VeltoSDK_PollingMeasurement until it
 * reports VELTO_MEASUREMENT_IDLE), read the result (VeltoSDK_ReadLatestData*),
 * and VeltoSDK_Disconnect. Offline, VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE)
 * before the connect makes the port name a simulated model ("Halvo_2").
 *
 * "Offered by" in a comment names the models that offer its function. It and
 * every other list of models in the comments read by one rule: a product
 * alone is every version of it, "Halvo 3+" version 3 and every later one,
 * "Wexo 2" or "Nerro 1-3" those versions alone, all older than the product's
 * newest: what holds for the newest version is written "N+", and holds for a
 * later version too.
 *
 * Every function returns one of the VELTO_RET_* codes. These apply to all of
 * them and are not repeated in the comments:
 *   VELTO_RET_OK (0)              success;
 *   VELTO_RET_WARNING (1)         success, an instrument warning is pending
 *                                 (read it with VeltoSDK_GetWarning);
 *   VELTO_RET_BAD_PARAM (25)      a null pointer, or a value out of range or not
 *                                 allowed (see "Refused calls" below);
 *   VELTO_RET_NOT_SUPPORTED (30)  the connected model does not offer the
 *                                 function, or not this value of an argument;
 *   VELTO_RET_CONNECTION_ERROR (100)  no instrument connected at that number,
 *                                 or the link failed;
 *   VELTO_RET_TIMEOUT (210)       the instrument did not answer in time.
 * A function the connected model does not offer returns 30 whatever its arguments, null
 * pointers included, but for a floating-point argument or input array value (one the model
 * reads) that is not finite (NaN or an infinity: 25, as the finite-input check below runs before
 * the model is asked) and where the record is checked first: the capability queries
 * (VeltoSDK_GetCapabilityOf...) and VeltoSDK_SetJobImage, VeltoSDK_GetJobImage and
 * VeltoSDK_GetScreenImage return 25 for a null record on every model (but Rilko, Quibra, Pavor,
 * Ulvex and Vardix refuse VeltoSDK_GetCapabilityOfFunction with 30 at once).
 * After a lost link the number stays connected (VeltoSDK_GetConnectionId still gives its id) and
 * its calls return these until the program disconnects and connects again:
 *   210  the instrument stopped answering: each exchange waits for its time-out (10 s unless the
 *        function's comment names another; 15 s on Wexo, where only the commands Wexo 3+ shares
 *        with the models of protocol version 4 take 10 s; docs/connecting.md tabulates every
 *        one), then the link reopens the connection and tries once more, so the call returns after
 *        twice the time-out of the exchange it met the silence at and about 2 s over TCP (22 s
 *        for most calls; VeltoSDK_PerformMeasurement up to 42 s, VeltoSDK_LoadLatestData 52 s),
 *        and up to 1 s more where the instrument fell silent between a reply and the answer to
 *        the question of who it is that the link asked after it (docs/connecting.md).
 *        Over TCP the first exchange on a reopened connection (the retry, or the next call's)
 *        first asks the instrument who it is (its product and serial number, "INIG" 0, with the
 *        exchange's time-out), so an instrument still silent then leaves that question
 *        unanswered in place of the retry;
 *   100  the link failed while the call waited: the TCP peer closed the connection or shut its
 *        sending side (the first call that meets it; the log says "connection closed by peer"), or
 *        reset it while the call waited, or the reopening after a time-out failed (an instrument
 *        gone from the network: about 11 s, the 10-s time-out and the 1-s check for a late reply,
 *        where the network refuses the reopening's connect; about 18 to 21 s where the host left
 *        its LAN segment and its address no longer answers ARP, as each of the connect's three
 *        attempts fails once ARP gives up; about 26 s where it drops the packets without an
 *        answer, as each of the connect's three attempts then waits 5 s), or reached another
 *        instrument (its address passed on: that instrument is asked who it is and sent nothing
 *        else), or, on either link, an answer to who is there showed another instrument
 *        (VeltoSDK_GetOtherInstrument names it), or the number was disconnected meanwhile
 *        (VeltoSDK_Disconnect ends a call in flight within 50 ms);
 *   10   (VELTO_RET_NO_DEVICE) the link could not send: every call after the one that met a
 *        close, a half-close, a reset, a failed reopening or another instrument returns 10 at
 *        once, and so does the first call after a reset that came between two calls.
 * A program that reconnects does so on 10, 100 and 210 from a number that still holds its
 * connection: it disconnects (which sends nothing to an instrument that did not answer its last
 * exchange, and returns within about 0.2 s) and connects again; a connect is not checked against
 * an earlier one, so it compares the serial number after the connect (VeltoSDK_GetInstrumentInfo)
 * and, where the port holds another instrument or none, finds its own by VeltoSDK_SearchWLANDevice
 * or VeltoSDK_SearchInstrument (docs/connecting.md, "A station that owns its instrument").
 * A comment names the codes particular to its function. Offline, a map value outside its
 * field's range is refused by the simulator's read with 25, so a getter's
 * VELTO_RET_UNEXPECTED_VALUE (190) for an instrument code without an interface value comes
 * offline only from a code within that range (VeltoSDK_GetUv after VeltoSDK_MeasureCount).
 *
 * Refused calls (25, or 30 for a function or value the model lacks) leave
 * the instrument's settings as they were. As a rule every check of an
 * argument runs before the first command is sent, so a refused call sends
 * nothing. The exceptions, where the instrument's state decides the
 * refusal or the model's operation reads first, and what they exchange
 * before they refuse (each function's comment says so too):
 *   - The camera models (Rilko, Sultor, Quibra, Pavor, Ulvex, Vardix) guard
 *     the condition setters with a busy check that reads the condition motor
 *     first: VeltoSDK_SetMeasurementType, VeltoSDK_SetMeasurementMode,
 *     VeltoSDK_SetSpecularComponent, VeltoSDK_SetUv and VeltoSDK_SetUvFilter
 *     (Ulvex also reads the measurement type) refuse a value after that
 *     read, and a model without the setter answers its 30 after it where the
 *     setter's comment says so; but Ulvex and Vardix refuse VeltoSDK_SetUv
 *     (and VeltoSDK_PerformGlossCalibration) with 30 at once, sending
 *     nothing.
 *     VeltoSDK_SetMeasurementArea reads the motor too and, for any area but
 *     10, then (not Pavor) reads whether mask detection is on and switches it
 *     off, and switches it back on when the model refuses the area; where the
 *     simulated map had no detection entry, it then holds 0, the value its
 *     absence reads as.
 *   - The same models run a ready check (the motor; Rilko, Sultor, Quibra,
 *     Ulvex and Vardix also whether mask detection is on) before the
 *     calibrations, VeltoSDK_PerformUvAdjust and VeltoSDK_CheckLampIntensity:
 *     a refused argument (null pointers included) comes after it, and so
 *     does the 30 of a model without the function where its comment says so
 *     (Quibra and Pavor refuse VeltoSDK_PerformGlossCalibration with 30 after
 *     it). A model without the function answers 30 right after the
 *     ready check's reads (the motor, then the mask detection): it does not
 *     run the function's own first steps, which on a model that has it read
 *     and write the instrument's area and read its calibration state
 *     (Quibra's gloss calibration and UV adjustment, Ulvex's and Vardix's
 *     UV adjustment and lamp check), so that the refused call writes
 *     nothing.
 *   - Data types that depend on a setting: VeltoSDK_ReadLatestDataSpec and
 *     VeltoSDK_ReadLatestDataColor read the trigger flag first on Wexo,
 *     and the measurement type first on Rilko, Sultor and Ulvex (as
 *     VeltoSDK_GetLatestDataSpec and VeltoSDK_GetLatestDataColor do there).
 *   - VeltoSDK_SetObserverAndIlluminant (all families that offer it but
 *     Jekra 5+) reads the observers of both display conditions first.
 *   - VeltoSDK_PerformUvAdjust reads the measurement mode first on Nerro 2+
 *     and Lodrix 2+, then refuses modes 2 and 3 (a refused condition comes
 *     before that read).
 *   - VeltoSDK_SetCustomIndex reads the fourteen positions first and refuses
 *     an index code the model cannot store when it would write them back.
 *   - VeltoSDK_GetMetrics on the camera models and VeltoSDK_SetMetrics on
 *     Rilko, Sultor, Ulvex and Vardix (for ids 101 to 500) and on Quibra
 *     (for ids 401 to 500) read the counters first, then refuse an id from
 *     1 to 500 that none of them holds (an id below 1 is refused before
 *     anything is sent).
 *   - On Rilko, Sultor and Pavor VeltoSDK_SetCoefForUvAdjust checks all its
 *     arguments first, then reads the UV setting and refuses one without
 *     coefficient sets; VeltoSDK_GetCoefForUvAdjust and
 *     VeltoSDK_ClearCoefForUvAdjust read the UV setting first (the clear also
 *     the measuring area), then refuse such a UV setting, an area or a
 *     geometry.
 * None of these reads changes a setting; nothing but the mask detection of
 * VeltoSDK_SetMeasurementArea is written before a refusal.
 *
 * The models differ in what they offer: each comment says which families
 * offer a function (Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Rilko, Quibra,
 * Pavor, Brask, Tavik, Ulvex, Vardix; "Halvo 2" is the Halvo of protocol
 * version 2), and the capability queries (VeltoSDK_GetCapabilityOf...) tell
 * at run time which values the connected model accepts.
 *
 * Buffers belong to the caller: the library reads or fills them during the
 * call and keeps no pointer. Spectra and colour values travel in arrays of
 * 39 doubles (or floats in the functions ending in 32); a function that
 * needs a larger or other buffer says so. The records are part of the
 * binary interface: their field order, widths and sizes are fixed
 * (little-endian, natural alignment; the two records that say so are packed
 * to 4 bytes).
 *
 * The input arrays of the instrument functions (a const double or const
 * float array of 39) hold 39 values, of which the models of 31 wavelengths
 * (Jekra, Dorvo, Brask, Tavik, Wexo) test and send elements 0 to 30 alone,
 * the others all 39. The target and sample cache setters
 * (VeltoSDK_SetTargetData, VeltoSDK_SetTargetData32,
 * VeltoSDK_SetTargetDataColor, VeltoSDK_SetTargetDataColor32,
 * VeltoSDK_SetSampleData, VeltoSDK_SetSampleData32) store all 39 values as
 * given on every model, and their getters return them: on the models of 31,
 * elements 31 to 38 are stored without a range test and never sent (a save
 * sends the first 31, a load reads zeros after them), and, as every value
 * stored, must be finite. The other arrays (the calibration data) are read
 * on the models of 31 in elements 0 to 30 alone, whether the model offers
 * the function or not: elements 31 to 38 are the caller's there, never
 * read, so never checked, stored or sent, and may hold anything.
 *
 * Floating-point input is finite: a NaN or an infinity as a scalar, among
 * the values of an input array the model reads (all 39 of a cache setter's)
 * or in a floating-point field of an input record (one the model does not
 * use too; of a VeltoUvAdjustGanz, the entries up to its count) is refused
 * with VELTO_RET_BAD_PARAM (25) before anything is sent or stored, on every
 * model; the colour functions refuse it with VELTO_RET_ERROR (200). The
 * range a comment gives the values of an input array holds for every value
 * the model sends. Readings are finite too: a read whose reply from the
 * instrument holds a floating-point value that is not finite returns
 * VELTO_RET_UNEXPECTED_VALUE (190), and one that needs an offline-map entry
 * that is not a finite number returns VELTO_RET_BAD_PARAM (25).
 *
 * Threads: any thread may call any function; no interleaving corrupts memory. Calls on one
 * instrument run one at a time (its camera or trigger worker takes turns between them), served in
 * the order they came; calls on different instruments run side by side. The host-side edit buffers
 * (target, sample, defaults, UV adjustment) are one per instrument: two threads editing at once mix
 * their edits. A disconnect during other threads' calls on the number ends the exchange in progress
 * within 50 ms (that call returns 100); those waiting behind it return 100.
 * Each call is served whole, but the steps of one task are calls of their own, and another thread's
 * calls on the instrument can land between them: a reading (start, poll, load, one read per data
 * type) whose start another thread's start follows returns that one's data or 45, and a target or
 * sample edited by two threads mixes. To keep such steps together, hold the instrument around them
 * with VeltoSDK_LockInstrument and VeltoSDK_UnlockInstrument; the other threads' calls then wait
 * their turn. A program that keeps an instrument number can check with VeltoSDK_GetConnectionId
 * that the connection there is still its own (a connect of the same port replaces it); to
 * disconnect it only while it is, it calls VeltoSDK_DisconnectConnection (or holds, compares,
 * disconnects and unlocks), never a check and then VeltoSDK_Disconnect: a replacing connect in
 * between would be disconnected instead.
 * A call waits for a hold as long as the hold lasts: no time-out bounds that wait (the time-out of
 * the clients' measure() bounds the measurement once it has the instrument) and nothing but the
 * unlock ends it, so a holder unlocks on every path. An instrument that stops answering is given
 * up within a bound by disconnecting it from another thread (VeltoSDK_Disconnect).
 * The lock order (docs/connecting.md): an instrument hold (VeltoSDK_LockInstrument, or a client
 * call holding the instrument) comes first, several in the order the program chooses; then each
 * call's turn on one instrument; the registry's own lock comes last, and the library never waits
 * while it holds it. A connect decides what it replaces and which number it takes in one step
 * of the registry, and waits for a call or hold of the connection it replaces with no lock of the
 * library held, so a connect or disconnect of one instrument never waits for a reading of
 * another. A program's own lock around VeltoSDK_SetOfflineMode and VeltoSDK_Connect
 * (velto::offline_mode_mutex()) must not be held by a thread that holds an instrument another
 * connect may replace: VeltoSDK_ConnectEx takes the mode with the connect and needs no such lock,
 * and the clients use it.
 * Process end: a call of another thread while the process ends (after main returned, in exit(),
 * an exit handler or a global's destructor) never corrupts memory; once the library has ended
 * its registry (its last step at the end of the process or at its unload) every call on a number
 * and every connect return 100. The end gives every connection up at once (the calls in flight
 * end within 50 ms), then closes them all at once, each on a thread of its own within one bound
 * of 2 s: an instrument that answers gets every closing command a disconnect sends it, however
 * slowly it answers within the 2 s and however many others are slow or silent, and one that has
 * fallen silent costs those 2 s, once for all, so the end takes at most about 2.1 s. Those
 * threads have ended when the end returns: none outlives an unload. Where no thread can start,
 * the end closes the connections one after another, each within its share of the 2 s (what is
 * left over those still to close: about 0.25 s each of eight, more once one closes quickly), so
 * a silent one costs its share and a slow one may get only its first closing command: on Windows,
 * where the DLL's end runs as it detaches (under the loader lock at FreeLibrary, with the other
 * threads gone at the process's end), and wherever the system refuses a thread. A connection
 * that the ending thread itself holds (exit() inside VeltoSDK_LockInstrument) is closed in that
 * thread, the same way. On Windows the end of the process also stops the program's other threads
 * (the library's workers among them) before the library's end, wherever they were: the end then
 * takes an instrument's locks only where they are free, waits for none, and leaves the
 * instruments and their cameras to the process's end; an instrument whose call or worker's tick
 * one of them had in flight stays that call's and gets no closing command.
 * fork() and signal handlers: no function may be called from a signal handler (exit() there runs
 * the library's end, which then waits for no lock the interrupted call held; a call made on top
 * of an interrupted call of its thread, by the handler or by the exit-time code its exit() runs,
 * a static's destructor or an atexit handler, returns 100 at once, doing nothing); after fork() in
 * a process with threads, the child may only connect anew (its copies of the parent's
 * connections are not usable: a hold or call of another thread of the parent stays taken).
 * Thread cancellation (pthread_cancel): every function holds it off until it returns, whole,
 * its locks and claims given back; the thread is then cancelled at its next cancellation point
 * outside the library (a connect of a silent peer still takes its 5.3 s first). On Windows
 * nothing cancels a thread.
 *
 * Compiles as C99 and as C++.
 */
#ifndef VELTOSDK_H
#define VELTOSDK_H

#include <stdint.h>

#if defined(_WIN32) && defined(VELTO_BUILDING_LIBRARY)
#define VELTOSDK_API __declspec(dllexport)
#elif defined(_WIN32) && defined(VELTO_SHARED_IMPORT)
#define VELTOSDK_API __declspec(dllimport)
#elif defined(VELTO_BUILDING_LIBRARY) || defined(VELTO_SHARED_IMPORT)
#define VELTOSDK_API __attribute__((visibility("default")))
#else
#define VELTOSDK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Return codes of the exported functions (never negative). A code's comment
 * is its message; after "hint:" it says what the clients add to the message
 * of every refusal with that code, and after "TCP hint:" and "serial hint:"
 * what they add instead to that of a connected instrument's call over TCP or
 * a serial line.
 * ---------------------------------------------------------------------- */
enum VeltoReturnCode {
    VELTO_RET_OK = 0,                        /* success, no warning pending */
    VELTO_RET_WARNING = 1,                   /* success; read the warning with VeltoSDK_GetWarning */
    VELTO_RET_NO_DEVICE = 10,                /* no usable instrument on that port, or its link is closed;
                                                hint: the instrument's link is closed (connection closed
                                                by peer or reset, or its serial line failed): disconnect,
                                                then connect again;
                                                TCP hint: the instrument's link is closed (its TCP
                                                connection closed by peer or reset): disconnect, then
                                                connect again;
                                                serial hint: the instrument's link is closed (its serial
                                                line failed: the cable or the adapter unplugged, or the
                                                instrument switched off): disconnect, then connect
                                                again */
    VELTO_RET_BAD_PARAM = 25,                /* null pointer, value out of range or not allowed */
    VELTO_RET_NOT_SUPPORTED = 30,            /* operation or item not offered by this model;
                                                hint: this model does not offer it */
    VELTO_RET_NO_DATA = 45,                  /* no data, or index past the end of a list */
    VELTO_RET_DATA_PROTECTED = 46,           /* stored data protected */
    VELTO_RET_INSTRUMENT_ERROR_50 = 50,      /* instrument error 50 */
    VELTO_RET_CONNECTION_ERROR = 100,        /* the link failed, or no connection: a link that broke or a
                                                port that did not open, no connection at that number, or
                                                all eight numbers in use;
                                                hint: the link to the instrument failed (a TCP connection
                                                closed, a network or a line that broke), or the number
                                                holds no connection: a number whose link failed stays
                                                connected until the program disconnects it, so disconnect,
                                                then connect again;
                                                TCP hint: the link to the instrument failed (its TCP
                                                connection closed, or the network broke): a number whose
                                                link failed stays connected until the program disconnects
                                                it, so disconnect, then connect again;
                                                serial hint: the link to the instrument failed (its serial
                                                line broke: the cable or the adapter unplugged, or the
                                                instrument switched off): a number whose link failed stays
                                                connected until the program disconnects it, so disconnect,
                                                then connect again */
    VELTO_RET_INSTRUMENT_ERROR_110 = 110,    /* instrument error 110 */
    VELTO_RET_INSTRUMENT_ERROR_111 = 111,    /* instrument error 111 */
    VELTO_RET_INSTRUMENT_ERROR_112 = 112,    /* instrument error 112 */
    VELTO_RET_INSTRUMENT_ERROR_113 = 113,    /* instrument error 113 */
    VELTO_RET_INSTRUMENT_ERROR_114 = 114,    /* instrument error 114 */
    VELTO_RET_LAMP_INTENSITY_ERROR = 115,    /* a reference intensity is zero */
    VELTO_RET_CAMERA_ERROR = 116,            /* finder-camera failure */
    VELTO_RET_BUSY = 117,                    /* the trigger-polling or finder worker runs */
    VELTO_RET_MECHANISM_BUSY = 118,          /* a measurement-condition motor moves */
    VELTO_RET_DETECTION_FAILED = 119,        /* image-based detection found nothing */
    VELTO_RET_INSTRUMENT_ERROR_120 = 120,    /* instrument error 120 */
    VELTO_RET_NOT_CALIBRATED = 130,          /* a zero, white, gloss or user calibration is missing;
                                                hint: a calibration is missing: call calibrate() */
    VELTO_RET_USER_CALIBRATION_NOT_SET = 131, /* user calibration not set */
    VELTO_RET_INSTRUMENT_ERROR_140 = 140,    /* instrument error 140 */
    VELTO_RET_CONDITION_CONFLICT = 170,      /* not allowed under the current measurement condition */
    VELTO_RET_CORNER_EXTRACTION_FAILED = 171,/* correction corners not found in the finder image
                                                (VeltoSDK_ExtractCorrectionCornerPosition), or the
                                                instrument's error reply of that kind */
    VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE = 172, /* UV adjustment: small difference */
    VELTO_RET_INSTRUMENT_ERROR_173 = 173,    /* instrument error 173 */
    VELTO_RET_INSTRUMENT_ERROR_174 = 174,    /* instrument error 174 */
    VELTO_RET_POINTER_EXTRACTION_FAILED = 175, /* pointer extraction failed */
    VELTO_RET_MODULE_STARTUP_FAILED = 176,   /* module start-up failed */
    VELTO_RET_INSTRUMENT_ERROR_180 = 180,    /* instrument error 180 */
    VELTO_RET_MOTOR_TIMEOUT = 182,           /* motor time-out */
    VELTO_RET_UNEXPECTED_VALUE = 190,        /* the instrument returned a value without an interface value */
    VELTO_RET_COLOR_CALCULATION_ERROR = 195, /* colour calculation error */
    VELTO_RET_UV_ADJUST_FAILED = 196,        /* UV adjustment failed */
    VELTO_RET_DUPLICATED_TARGET = 198,       /* duplicated target */
    VELTO_RET_ERROR = 200,                   /* general error */
    VELTO_RET_TIMEOUT = 210                  /* communication time-out; hint: the instrument did not answer
                                                in time: is it switched on and connected? */
};

/* ------------------------------------------------------------------------
 * Codes. All travel as int32 values; which of them one model accepts is
 * what its capability queries (VeltoSDK_GetCapabilityOf...) report.
 * ---------------------------------------------------------------------- */

/* Observer of a colour condition.
 *
 * The clients (velto.hpp, veltosdk, velto) take the codes of this section by
 * the names a value's comment lists after "names:" (the first is the one
 * they print), by its C name, or by the C name without its prefix, in any
 * case and ignoring everything but letters and digits ("led_b1" is LED-B1,
 * "CIE 1976" is dE76). An equation's comment gives the number of values it
 * writes after "terms:": the total alone (1) or the total and three terms (4);
 * after "factors:", the parametric factors it computes with when none are
 * given (CMC l:c; kL:kC:kH), as VeltoSDK_CalculateEquation's pParam lists them. */
typedef enum VeltoObserver {
    VELTO_OBSERVER_2_DEGREE = 0,   /* CIE 1931 2-degree standard observer; names: 2, CIE 1931 */
    VELTO_OBSERVER_10_DEGREE = 1   /* CIE 1964 10-degree standard observer; names: 10, CIE 1964 */
} VeltoObserver;

/* Illuminant of a colour condition. 0 in a second condition means none;
 * 14, 24 and 25 occur only in model lists and cannot be computed on the host. */
typedef enum VeltoIlluminant {
    VELTO_ILLUMINANT_NONE = 0,     /* no illuminant (a second condition only); names: none */
    VELTO_ILLUMINANT_A = 1,        /* names: A */
    VELTO_ILLUMINANT_C = 2,        /* names: C */
    VELTO_ILLUMINANT_D50 = 3,      /* names: D50 */
    VELTO_ILLUMINANT_D65 = 4,      /* names: D65 */
    VELTO_ILLUMINANT_ID50 = 5,     /* names: ID50 */
    VELTO_ILLUMINANT_ID65 = 6,     /* names: ID65 */
    VELTO_ILLUMINANT_F2 = 7,       /* names: F2 */
    VELTO_ILLUMINANT_F6 = 8,       /* names: F6 */
    VELTO_ILLUMINANT_F7 = 9,       /* names: F7 */
    VELTO_ILLUMINANT_F8 = 10,      /* names: F8 */
    VELTO_ILLUMINANT_F10 = 11,     /* names: F10 */
    VELTO_ILLUMINANT_F11 = 12,     /* names: F11 */
    VELTO_ILLUMINANT_F_LINE = 13,  /* a further fluorescent (line-spectrum) illuminant; names: F-line */
    VELTO_ILLUMINANT_LED_B1 = 15,  /* names: LED-B1 */
    VELTO_ILLUMINANT_LED_B2 = 16,  /* names: LED-B2 */
    VELTO_ILLUMINANT_LED_B3 = 17,  /* names: LED-B3 */
    VELTO_ILLUMINANT_LED_B4 = 18,  /* names: LED-B4 */
    VELTO_ILLUMINANT_LED_B5 = 19,  /* names: LED-B5 */
    VELTO_ILLUMINANT_LED_BH1 = 20, /* names: LED-BH1 */
    VELTO_ILLUMINANT_LED_RGB1 = 21,/* names: LED-RGB1 */
    VELTO_ILLUMINANT_LED_V1 = 22,  /* names: LED-V1 */
    VELTO_ILLUMINANT_LED_V2 = 23   /* names: LED-V2 */
} VeltoIlluminant;

/* Colour space; 5 occurs only in model lists. */
typedef enum VeltoColorSpace {
    VELTO_COLOR_SPACE_LAB = 0,       /* L*a*b*; names: Lab, L*a*b*, CIELAB */
    VELTO_COLOR_SPACE_LCH = 1,       /* L*C*h; names: LCh, L*C*h, CIELCh */
    VELTO_COLOR_SPACE_HUNTER_LAB = 2, /* Hunter L, a, b; names: HunterLab, Hunter Lab */
    VELTO_COLOR_SPACE_YXY = 3,       /* Y, x, y; names: Yxy */
    VELTO_COLOR_SPACE_XYZ = 4        /* X, Y, Z; names: XYZ */
} VeltoColorSpace;

/* Colour-difference equation; 5 and 6 occur only in model lists. */
typedef enum VeltoEquation {
    VELTO_EQUATION_DE_AB = 0,        /* delta E*ab; names: dE76, dE*ab, CIE 1976; terms: 1 */
    VELTO_EQUATION_CMC = 1,          /* CMC(l:c); names: CMC, CMC(l:c); terms: 4; factors: 1:1 */
    VELTO_EQUATION_DE94 = 2,         /* delta E*94; names: dE94, dE*94, CIE 1994; terms: 4; factors: 1:1:1 */
    VELTO_EQUATION_DE00 = 3,         /* delta E00; names: dE00, CIE 2000, CIEDE2000, dE2000; terms: 4; factors: 1:1:1 */
    VELTO_EQUATION_HUNTER_DE = 4,    /* delta E of Hunter Lab; names: dEHunter, Hunter dE; terms: 1 */
    VELTO_EQUATION_DIN99O = 7,       /* delta E of DIN99o; names: DIN99o, dE99o; terms: 1 */
    VELTO_EQUATION_FMC2 = 8,         /* FMC-2 (lightness, red-green, yellow-blue); names: FMC2, FMC-2; terms: 4 */
    VELTO_EQUATION_DE94_GM = 9       /* delta E*94 with geometric-mean chroma; names: dE94GM; terms: 4; factors: 2:1:1 */
} VeltoEquation;

/* Tolerance item identifiers: inId of the tolerance functions
 * (VeltoSDK_SetTolerance, VeltoSDK_SetToleranceForTarget) and the entries of
 * VeltoSelectedToleranceList. Which items a model has is what
 * VeltoSDK_GetCapabilityOfToleranceItem lists (per family there).
 *
 * Scale: the limits of a VeltoTolerance are integers in the instrument's own
 * unit for the item; the library passes them unchanged in both directions
 * and scales nothing (the simulators store them as given; their defaults
 * hold both limits off and lower value 0, upper value 1 on Halvo, Nerro
 * 1-2, Lodrix 1-2, Jekra 1-2, Wexo and Dorvo, but 0 for WIG and TintG on
 * Nerro 2 and Lodrix 2, and upper value 0 on Nerro 3+, Lodrix 3+, Jekra 3+,
 * Brask and Tavik). Each item takes one of two ranges, the same for both
 * limits:
 *   S  -2000 to 2000: a signed difference or index; the lower limit is a
 *      position on the item's scale, so {1, -5, 1, -10} is a valid record.
 *   P  0 to 2000: a colour difference, a magnitude. On Halvo and Wexo both
 *      limits take 0 to 2000. On Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik
 *      these items are bounded from above only: lower_enable and lower_value
 *      must be 0, except for FMC2 (-49), which takes both limits.
 * With both limits enabled, lower_value must lie below upper_value. */
typedef enum VeltoToleranceItem {
    VELTO_TOLERANCE_ITEM_DL = -1,                /* S  dL*, CIELAB lightness difference; names: dL* */
    VELTO_TOLERANCE_ITEM_DA = -2,                /* S  da*; names: da* */
    VELTO_TOLERANCE_ITEM_DB = -3,                /* S  db*; names: db* */
    VELTO_TOLERANCE_ITEM_DC = -4,                /* S  dC*, chroma difference; names: dC* */
    VELTO_TOLERANCE_ITEM_DH = -5,                /* S  dH*, hue difference; names: dH* */
    VELTO_TOLERANCE_ITEM_HUNTER_DL = -6,         /* S  Hunter dL; names: Hunter dL */
    VELTO_TOLERANCE_ITEM_HUNTER_DA = -7,         /* S  Hunter da; names: Hunter da */
    VELTO_TOLERANCE_ITEM_HUNTER_DB = -8,         /* S  Hunter db; names: Hunter db */
    VELTO_TOLERANCE_ITEM_DX = -9,                /* S  tristimulus dX; names: dX */
    VELTO_TOLERANCE_ITEM_DY = -10,               /* S  tristimulus dY; names: dY */
    VELTO_TOLERANCE_ITEM_DZ = -11,               /* S  tristimulus dZ; names: dZ */
    VELTO_TOLERANCE_ITEM_DX_CHROMATICITY = -12,  /* S  chromaticity dx; names: dx chromaticity */
    VELTO_TOLERANCE_ITEM_DY_CHROMATICITY = -13,  /* S  chromaticity dy; names: dy chromaticity */
    VELTO_TOLERANCE_ITEM_WI_E = -14,             /* S  whiteness index, the instrument's WIE formula; names: WIE */
    VELTO_TOLERANCE_ITEM_WI_C = -15,             /* S  whiteness index, the instrument's WIC formula; names: WIC */
    VELTO_TOLERANCE_ITEM_TINT = -16,             /* S  tint; names: Tint */
    VELTO_TOLERANCE_ITEM_YI_E = -17,             /* S  yellowness index, the instrument's YIE formula; names: YIE */
    VELTO_TOLERANCE_ITEM_YI_D = -18,             /* S  yellowness index, the instrument's YID formula; names: YID */
    VELTO_TOLERANCE_ITEM_ISO_BRIGHTNESS = -19,   /* S  ISO brightness; names: ISO brightness */
    VELTO_TOLERANCE_ITEM_GLOSS = -20,            /* S  gloss value (GU); Nerro: condition 0 only; names: gloss */
    VELTO_TOLERANCE_ITEM_MI = -21,               /* P  metamerism index; Nerro, Lodrix, Jekra, Dorvo,
                                                       Brask, Tavik: condition 0 only; names: MI */
    VELTO_TOLERANCE_ITEM_DE_AB = -22,            /* P  delta E*ab; names: dE*ab */
    VELTO_TOLERANCE_ITEM_DE_CMC = -23,           /* P  CMC colour difference; names: dE CMC */
    VELTO_TOLERANCE_ITEM_DE94 = -24,             /* P  delta E*94; names: dE*94 */
    VELTO_TOLERANCE_ITEM_DE00 = -25,             /* P  delta E00 (CIEDE2000); names: dE00 */
    VELTO_TOLERANCE_ITEM_HUNTER_DE = -26,        /* P  Hunter delta E; names: Hunter dE */
    VELTO_TOLERANCE_ITEM_EP = -27,               /* P  the instrument's item EP (Wexo); names: EP */
    VELTO_TOLERANCE_ITEM_EC = -28,               /* P  the instrument's item EC (Wexo); names: EC */
    VELTO_TOLERANCE_ITEM_FF = -29,               /* S  the instrument's item FF (Wexo); names: FF */
    VELTO_TOLERANCE_ITEM_DE99O = -30,            /* P  delta E of DIN99o; names: dE DIN99o */
    VELTO_TOLERANCE_ITEM_EC_AUDI = -31,          /* P  the instrument's item EC_AUDI (Wexo 2+); names: EC_AUDI */
    VELTO_TOLERANCE_ITEM_ECM_AUDI = -32,         /* P  the instrument's item ECM_AUDI (Wexo 2+); names: ECM_AUDI */
    VELTO_TOLERANCE_ITEM_ECMAX_AUDI = -33,       /* P  the instrument's item ECMAX_AUDI (Wexo 2+); names: ECMAX_AUDI */
    VELTO_TOLERANCE_ITEM_EP_AUDI = -34,          /* P  the instrument's item EP_AUDI (Wexo 2+); names: EP_AUDI */
    VELTO_TOLERANCE_ITEM_EPM_AUDI = -35,         /* P  the instrument's item EPM_AUDI (Wexo 2+); names: EPM_AUDI */
    VELTO_TOLERANCE_ITEM_EPMAX_AUDI = -36,       /* P  the instrument's item EPMAX_AUDI (Wexo 2+); names: EPMAX_AUDI */
    VELTO_TOLERANCE_ITEM_STRENGTH_XYZ = -37,     /* S  colour strength from X, Y and Z; names: strength XYZ */
    VELTO_TOLERANCE_ITEM_STRENGTH_X = -38,       /* S  colour strength from X; names: strength X */
    VELTO_TOLERANCE_ITEM_STRENGTH_Y = -39,       /* S  colour strength from Y; names: strength Y */
    VELTO_TOLERANCE_ITEM_STRENGTH_Z = -40,       /* S  colour strength from Z; names: strength Z */
    VELTO_TOLERANCE_ITEM_OPACITY = -41,          /* S  opacity; names: opacity */
    VELTO_TOLERANCE_ITEM_GREY_SCALE = -42,       /* S  grey-scale rating; names: grey scale */
    VELTO_TOLERANCE_ITEM_WI_GANZ = -43,          /* S  Ganz whiteness (WIG); names: WIG */
    VELTO_TOLERANCE_ITEM_TINT_GANZ = -44,        /* S  Ganz tint (TintG); names: TintG */
    VELTO_TOLERANCE_ITEM_KSE = -45,              /* S  the instrument's K/S item KSE; names: KSE */
    VELTO_TOLERANCE_ITEM_KSMAX = -46,            /* S  the instrument's K/S item KSMAX; names: KSMAX */
    VELTO_TOLERANCE_ITEM_KSAPP = -47,            /* S  the instrument's K/S item KSApp; names: KSApp */
    VELTO_TOLERANCE_ITEM_STAIN_TEST = -48,       /* S  stain-test rating; names: stain test */
    VELTO_TOLERANCE_ITEM_FMC2 = -49,             /* P  FMC-2 colour difference (both limits); names: FMC2 */
    VELTO_TOLERANCE_ITEM_DL_FMC2 = -50,          /* S  FMC-2 lightness difference; names: dL FMC2 */
    VELTO_TOLERANCE_ITEM_DCRG_FMC2 = -51,        /* S  FMC-2 red-green difference; names: dCrg FMC2 */
    VELTO_TOLERANCE_ITEM_DCYB_FMC2 = -52,        /* S  FMC-2 yellow-blue difference; names: dCyb FMC2 */
    VELTO_TOLERANCE_ITEM_8GU = -53,              /* S  the instrument's item 8GU (Brask, Tavik); names: 8GU */
    VELTO_TOLERANCE_ITEM_BLACKNESS = -54,        /* S  blackness (Brask, Tavik); names: blackness */
    VELTO_TOLERANCE_ITEM_JETNESS = -55,          /* S  jetness (Brask, Tavik); names: jetness */
    VELTO_TOLERANCE_ITEM_HUE_DEPENDENT_BLACKNESS = -56, /* S  hue-dependent blackness (Brask, Tavik); names: hue-dependent blackness */
    VELTO_TOLERANCE_ITEM_DE94_SPECIAL = -57      /* P  the second delta E*94 (Brask, Tavik); names: dE*94 special */
} VeltoToleranceItem;

/* Kind of data a read returns (0 to 18, per model and function): 0 the
 * gloss value (in element 0), 1 and 2 the two spectra of a reading, 17 the
 * sample temperature, 18 ambient temperature and humidity. */
typedef int32_t VeltoDataType;

/* The data types by what they hold (VeltoSDK_ReadLatestDataSpec lists the
 * types each model gives). 3 and 4 are the two spectra of measurement mode
 * 3, 5 and 6 the full-UV and UV-cut spectra of UV setting 7 (stored targets
 * and samples; latest data on Nerro 3+ and Lodrix 3+); 10 to 15 the SCI and
 * SCE spectra of the UV settings 0, 1 and 9 on Nerro and Lodrix (on Rilko and
 * Pavor the spectra the UV setting provides); 16 the spectrum of measurement
 * type 1 (Rilko, Ulvex); 7 to 9 have no reading of their own. On the
 * multi-angle model (the one whose VeltoSDK_GetCapabilityOfMeasAngle answers:
 * Wexo) every type 0 to 17 is a spectrum instead:
 * VELTO_DATA_ANGLES x light type (0 to 2) + angle index (0 to 5). */
typedef enum VeltoDataTypeCode {
    VELTO_DATA_GLOSS = 0,              /* the gloss value, in element 0; names: gloss */
    VELTO_DATA_SCI = 1,                /* spectrum, specular component included (the first spectrum; Halvo: its one spectrum); names: SCI */
    VELTO_DATA_SCE = 2,                /* spectrum, specular component excluded; names: SCE */
    VELTO_DATA_ALTERNATE_SCI = 3,      /* measurement mode 3 (alternate colour): the SCI spectrum; names: alternate SCI */
    VELTO_DATA_ALTERNATE_SCE = 4,      /* measurement mode 3 (alternate colour): the SCE spectrum; names: alternate SCE */
    VELTO_DATA_UV_FULL = 5,            /* UV setting 7: the full-UV spectrum (Nerro 3+, Lodrix 3+); names: UV 100% */
    VELTO_DATA_UV_CUT = 6,             /* UV setting 7: the UV-cut spectrum (Nerro 3+, Lodrix 3+); names: UV cut */
    VELTO_DATA_SCI_UV_FULL = 10,       /* UV setting 0 (full UV), SCI; names: UV 100% SCI */
    VELTO_DATA_SCE_UV_FULL = 11,       /* UV setting 0 (full UV), SCE; names: UV 100% SCE */
    VELTO_DATA_SCI_UV_CUT = 12,        /* UV setting 1 (UV cut), SCI; names: UV cut SCI */
    VELTO_DATA_SCE_UV_CUT = 13,        /* UV setting 1 (UV cut), SCE; names: UV cut SCE */
    VELTO_DATA_SCI_UV_ADJUSTED = 14,   /* UV setting 9 (UV adjusted), SCI; names: UV adjusted SCI */
    VELTO_DATA_SCE_UV_ADJUSTED = 15,   /* UV setting 9 (UV adjusted), SCE; names: UV adjusted SCE */
    VELTO_DATA_MEASUREMENT_TYPE_1 = 16, /* the spectrum of measurement type 1 (Rilko, Ulvex); names: measurement type 1 */
    VELTO_DATA_SAMPLE_TEMPERATURE = 17, /* the sample temperature (Ulvex, Vardix; Wexo: a spectrum) */
    VELTO_DATA_ENVIRONMENT = 18,       /* ambient temperature and humidity (VeltoSDK_GetLatestEnvData) */
    VELTO_DATA_MODE_3_SCI = VELTO_DATA_ALTERNATE_SCI,  /* the former names of 3 and 4 */
    VELTO_DATA_MODE_3_SCE = VELTO_DATA_ALTERNATE_SCE
} VeltoDataTypeCode;

/* The spectral grid. Spectra are reflectance in percent at
 * VELTO_WAVELENGTH_STEP nm from the instrument's first wavelength
 * (VeltoSDK_GetInstrumentInfo: 360 to 740 nm, 39 values; 400 to 700 nm,
 * 31 values, on Jekra, Dorvo, Brask, Tavik and Wexo); an array of spectral
 * values holds VELTO_SPECTRUM_VALUES doubles; the host colour engine
 * (VeltoSDK_CalculateColor, VeltoSDK_CalculateEquation) takes any range of
 * 10-nm steps within VELTO_WAVELENGTH_MIN to VELTO_WAVELENGTH_MAX nm. A
 * reading holds the data types 0 to VELTO_DATA_TYPES - 1. */
#define VELTO_WAVELENGTH_MIN 360
#define VELTO_WAVELENGTH_MAX 780
#define VELTO_WAVELENGTH_STEP 10
#define VELTO_SPECTRUM_VALUES 39
/* The instruments' two grids: 39 values from 360 nm, 31 from 400 nm. */
#define VELTO_GRID_39_START 360
#define VELTO_GRID_31_START 400
#define VELTO_DATA_TYPES 18
#define VELTO_DATA_ANGLES 6
/* Instrument numbers: 0 to VELTO_INSTRUMENTS - 1, one a connection. */
#define VELTO_INSTRUMENTS 8

/* The warning bits VeltoSDK_GetWarning reports (interface form): the 21
 * bits an instrument's warnings translate to. The names say what the bit
 * means where the library knows it: the calibration bits are those the
 * camera models (Rilko, Quibra, Pavor, Ulvex, Vardix) set themselves, the
 * environment bits those of the simulators' environment judgement. The
 * others pass on an instrument warning (its bit in the instrument's form in
 * the comment) without a meaning of the library's. */
typedef enum VeltoWarningBit {
    VELTO_WARNING_BIT_0 = 0x1,                       /* instrument warning (instrument bit 0x1) */
    VELTO_WARNING_CALIBRATION_INTERVAL = 0x2,        /* the calibration interval has run out: calibrate again */
    VELTO_WARNING_ANNUAL_CALIBRATION_DUE = 0x4,      /* the annual calibration falls due within a month */
    VELTO_WARNING_ANNUAL_CALIBRATION_EXPIRED = 0x8,  /* the annual calibration is overdue */
    VELTO_WARNING_BIT_4 = 0x10,                      /* instrument warning (instrument bit 0x100) */
    VELTO_WARNING_BIT_5 = 0x20,                      /* instrument warning (instrument bit 0x1000) */
    VELTO_WARNING_BIT_6 = 0x40,                      /* instrument warning (instrument bit 0x2000 or 0x8000) */
    VELTO_WARNING_BIT_7 = 0x80,                      /* instrument warning (instrument bit 0x4000) */
    VELTO_WARNING_BIT_8 = 0x100,                     /* instrument warning (instrument bit 0x400000) */
    VELTO_WARNING_BIT_9 = 0x200,                     /* instrument warning (instrument bit 0x800000) */
    VELTO_WARNING_BIT_10 = 0x400,                    /* instrument warning (instrument bit 0x1000000) */
    VELTO_WARNING_BIT_11 = 0x800,                    /* instrument warning (instrument bit 0x8000000) */
    VELTO_WARNING_BIT_12 = 0x1000,                   /* instrument warning (instrument bit 0x2000000) */
    VELTO_WARNING_BIT_13 = 0x2000,                   /* instrument warning (instrument bit 0x4000000) */
    VELTO_WARNING_BIT_14 = 0x4000,                   /* instrument warning (instrument bit 0x200000) */
    VELTO_WARNING_BIT_16 = 0x10000,                  /* instrument warning (instrument bit 0x400) */
    VELTO_WARNING_BIT_17 = 0x20000,                  /* instrument warning (instrument bit 0x800) */
    VELTO_WARNING_BIT_18 = 0x40000,                  /* instrument warning (instrument bit 0x100000) */
    VELTO_WARNING_TEMPERATURE = 0x80000,             /* the ambient temperature lies outside its limits */
    VELTO_WARNING_HUMIDITY = 0x100000,               /* the ambient humidity lies outside its limits */
    VELTO_WARNING_BIT_30 = 0x40000000                /* instrument warning (instrument bit 0x80000000) */
} VeltoWarningBit;

/* The products the simulator serves (offline mode). The value is the newest
 * protocol version with a class of its own: a simulated model is named
 * "<product>_<version>" for the versions 1 to the value ("Halvo_1",
 * "Halvo_2" and on), or the product alone where the value is 0 (one class serves
 * every version: "Brask"). Sultor is served by Rilko's classes and reports
 * the product Rilko. The library reads a name by its product before the
 * first "_" and the version from the digits right after it (none: 0). */
typedef enum VeltoSimulatedProduct {
    VELTO_SIMULATED_HALVO = 4,
    VELTO_SIMULATED_NERRO = 5,
    VELTO_SIMULATED_LODRIX = 5,
    VELTO_SIMULATED_JEKRA = 5,
    VELTO_SIMULATED_WEXO = 3,
    VELTO_SIMULATED_DORVO = 3,
    VELTO_SIMULATED_BRASK = 0,
    VELTO_SIMULATED_TAVIK = 0,
    VELTO_SIMULATED_RILKO = 2,
    VELTO_SIMULATED_SULTOR = 2,     /* served as Rilko */
    VELTO_SIMULATED_QUIBRA = 2,
    VELTO_SIMULATED_PAVOR = 2,
    VELTO_SIMULATED_ULVEX = 0,
    VELTO_SIMULATED_VARDIX = 0
} VeltoSimulatedProduct;

/* Why a connect returned VELTO_RET_CONNECTION_ERROR (100) without making a connection, as
 * VeltoSDK_GetConnectRefusal tells it; each comment is the cause in words, then after "|" what
 * to do, as the clients say it. */
typedef enum VeltoConnectRefusal {
    /* the last connect of the thread was not refused with 100 | none */
    VELTO_CONNECT_REFUSAL_NONE = 0,
    /* all 8 instrument numbers are in use | disconnect one first (an instrument holds its number
     * until it is disconnected or closed) */
    VELTO_CONNECT_REFUSAL_NUMBERS_IN_USE = 1,
    /* another thread's connect of that name waits for this thread's own hold of the connection it
     * replaces, or another thread's disconnect of that name waits for this thread's own hold of
     * the connection it ends | end this thread's hold of that instrument first
     * (VeltoSDK_UnlockInstrument, the end of a hold() scope), then connect; disconnecting does not
     * help */
    VELTO_CONNECT_REFUSAL_OWN_HOLD = 2,
    /* the library has ended: the process is ending or the library is being unloaded, and every
     * connect returns 100 from then on | connect before the end of the process, or after loading
     * the library again */
    VELTO_CONNECT_REFUSAL_LIBRARY_ENDED = 3,
    /* the port did not open | check the port's name, and that the instrument is connected there */
    VELTO_CONNECT_REFUSAL_PORT = 4,
    /* VeltoSDK_<name> names another device than <name> opens, the device of its line <line> (a
     * serial port's name with leading zeros, such as COM01, is its line's, COM1) | set
     * VeltoSDK_<line> to that device to connect it */
    VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE = 5,
    /* <name> reached another device by the time the connect opened it than as the connect began
     * (VeltoSDK_<line> or a link it names was re-pointed meanwhile): nothing was sent there |
     * connect again to reach the device <name> names now */
    VELTO_CONNECT_REFUSAL_ANOTHER_LINE = 6,
    /* <name>'s device <device> is open in another program (another process connected it through
     * this library, root's included, or a program holds the line exclusively): the line was left
     * as it was, nothing was sent there | end that program's connection of the line first, or
     * connect another port */
    VELTO_CONNECT_REFUSAL_LINE_IN_USE = 7,
    /* no network reaches the address of <name> (this computer has no address on that network, its
     * cable is out, or no route leads there) | check the network connection and the address */
    VELTO_CONNECT_REFUSAL_NO_NETWORK = 8
} VeltoConnectRefusal;

/* The simulator's output modes (VeltoSDK_SetOfflineOutputMode). */
typedef enum VeltoOfflineOutputMode {
    VELTO_OUTPUT_VARYING = 0,       /* a set of reference curves, another with each measurement (the start); names: varying */
    VELTO_OUTPUT_FIXED = 1          /* one fixed curve per data type: one sample measured again and again; names: fixed */
} VeltoOfflineOutputMode;

/* Calibration state written by VeltoSDK_GetCalibrationStatus (0 to 5), one
 * of the VELTO_CALIBRATION_STATUS_* values below. */
typedef int32_t VeltoCalibrationStatus;

/* The calibration states. After "calls:" a state's comment names the
 * calibrations that it asks for, in their order; a client's calibrate() runs
 * the zero and the white calibration, then those of each state it reads
 * that it has not run yet (gloss, user). The calibrations build on each other: zero, then
 * white (or, with the user calibration switched on, user), then gloss on the
 * models that measure gloss. Offline a zero calibration clears the white one;
 * on Halvo, Nerro and Rilko, in a measurement mode with gloss, a user
 * calibration clears the gloss one (state 2 again, after a calibrated 3), and so
 * does a white calibration in modes 0 and 2; and a measurement completes
 * only in CALIBRATED (on the camera models also
 * in EXPIRED); in any other state its poll returns VELTO_RET_NOT_CALIBRATED
 * (130). */
enum VeltoCalibrationStatusValue {
    /* The instrument's own "not calibrated" state, passed on as it reports
     * it: run the zero calibration, then the white one. The simulators never
     * report it. calls: VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration; names: not calibrated */
    VELTO_CALIBRATION_STATUS_NOT_CALIBRATED = 0,
    /* The white calibration is missing; run it (after the zero calibration
     * when that is missing or was just redone). A fresh simulated instrument
     * reports this state: the simulator counts the zero calibration as done
     * from the connect (VeltoSDK_GetZeroCalibrationDate reads the connect's
     * time on the connect's area), so after VeltoSDK_PerformWhiteCalibration alone it is
     * calibrated, and after VeltoSDK_PerformZeroCalibration it reports this
     * state again. calls: VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration; names: white calibration missing */
    VELTO_CALIBRATION_STATUS_WHITE_MISSING = 1,
    /* Zero and white are done, the gloss calibration is missing (Halvo,
     * Nerro, Rilko). calls: VeltoSDK_PerformGlossCalibration; names: gloss calibration missing */
    VELTO_CALIBRATION_STATUS_GLOSS_MISSING = 2,
    /* Every calibration the model needs is done: measure; names: calibrated */
    VELTO_CALIBRATION_STATUS_CALIBRATED = 3,
    /* Calibrated, but the calibration has expired. Rilko, Quibra, Pavor,
     * Ulvex and Vardix report it instead of CALIBRATED once the calibration
     * interval (VeltoSDK_SetCalibrationInterval) has passed since the last
     * white (or user) calibration, and raise a warning; measurements still
     * run (with VeltoSDK_SetEnableClearUsingCalibrationInterval on, Rilko 2+,
     * Quibra 2+, Pavor 2+, Ulvex and Vardix clear the expired calibration
     * instead). The other models pass on an instrument state of their own
     * here, which the simulators never report. Calibrate again.
     * calls: VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration; names: calibration interval expired */
    VELTO_CALIBRATION_STATUS_EXPIRED = 4,
    /* The user calibration is switched on (VeltoSDK_SetUserCalibrationEnable)
     * and missing. Reported where a switched-off user calibration would
     * report WHITE_MISSING. calls: VeltoSDK_PerformUserCalibration; names: user calibration missing */
    VELTO_CALIBRATION_STATUS_USER_MISSING = 5
};

/* Result of VeltoSDK_PollingMeasurement. */
typedef enum VeltoMeasurementStatus {
    VELTO_MEASUREMENT_IDLE = 0,      /* no measurement runs; the latest data can be read */
    VELTO_MEASUREMENT_RUNNING = 1
} VeltoMeasurementStatus;

/* Measurement area (0 to 4 by model); 10 makes a camera-equipped model
 * detect the fitted mask and set the area from it. */
typedef int32_t VeltoMeasurementArea;
typedef enum VeltoMeasurementAreaCode {
    VELTO_AREA_0 = 0,          /* names: area 0; option: 0 */
    VELTO_AREA_1 = 1,          /* names: area 1; option: 1 */
    VELTO_AREA_2 = 2,          /* names: area 2; option: 2 */
    VELTO_AREA_3 = 3,          /* names: area 3; option: 3 */
    VELTO_AREA_4 = 4,          /* names: area 4; option: 4 */
    VELTO_AREA_AUTOMATIC = 10  /* the fitted mask detected and the area set from it; names: automatic; option: auto */
} VeltoMeasurementAreaCode;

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
typedef enum VeltoMeasurementModeCode {
    VELTO_MODE_COLOR_AND_GLOSS = 0,     /* names: colour and gloss; option: color+gloss */
    VELTO_MODE_COLOR = 1,               /* names: colour; option: color */
    VELTO_MODE_GLOSS = 2,               /* names: gloss; option: gloss */
    VELTO_MODE_ALTERNATE_COLOR = 3,     /* the fourth mode, a second colour mode (Nerro, Lodrix, Jekra, Dorvo,
                                           Brask, Tavik; its spectra are data types 3 and 4); names: alternate colour */
    VELTO_MODE_3 = VELTO_MODE_ALTERNATE_COLOR  /* the former name of 3 */
} VeltoMeasurementModeCode;

/* Specular component. */
typedef enum VeltoSpecularComponent {
    VELTO_SPECULAR_SCI = 0,      /* specular component included; names: SCI */
    VELTO_SPECULAR_SCE = 1,      /* specular component excluded; names: SCE */
    VELTO_SPECULAR_SCI_SCE = 2   /* both; names: SCI+SCE */
} VeltoSpecularComponent;

/* UV setting: 0, 1, 7 to 12, 15, 16, translated by the model. */
typedef int32_t VeltoUvSetting;
typedef enum VeltoUvSettingCode {
    VELTO_UV_SETTING_FULL = 0,           /* UV 100 %; names: UV 100%; option: full */
    VELTO_UV_SETTING_CUT = 1,            /* UV cut; names: UV cut; option: cut */
    /* 7, 15, 8 and 16 each give both the UV-100 % and the UV-cut spectrum in
     * one measurement (Nerro 3+, Lodrix 3+: 7 alone); on Rilko and Pavor
     * under the fluorescence condition (the set of UV-adjustment
     * coefficients) 0, 1, 2 and 3 in this order. */
    VELTO_UV_SETTING_FULL_AND_CUT = 7,            /* condition 0; names: UV 100% and cut */
    VELTO_UV_SETTING_FULL_AND_CUT_INDEX_1 = 15,   /* condition 1; names: "UV 100% and cut, index 1" */
    VELTO_UV_SETTING_FULL_AND_CUT_INDEX_2 = 8,    /* condition 2; names: "UV 100% and cut, index 2" */
    VELTO_UV_SETTING_FULL_AND_CUT_INDEX_3 = 16,   /* condition 3; names: "UV 100% and cut, index 3" */
    /* 9 to 12 give the UV-adjusted spectrum as well (Nerro 2+, Lodrix 2+:
     * 9 alone); on Rilko and Pavor under the fluorescence condition 0 to 3. */
    VELTO_UV_SETTING_ADJUSTED = 9,                /* UV adjusted; condition 0; names: UV adjusted; option: adjusted */
    VELTO_UV_SETTING_ADJUSTED_INDEX_1 = 10,       /* condition 1; names: "UV adjusted, index 1" */
    VELTO_UV_SETTING_ADJUSTED_INDEX_2 = 11,       /* condition 2; names: "UV adjusted, index 2" */
    VELTO_UV_SETTING_ADJUSTED_INDEX_3 = 12,       /* condition 3; names: "UV adjusted, index 3" */
    /* The former names of 8, 15, 16 and 10 to 12. */
    VELTO_UV_SETTING_CUT_8 = VELTO_UV_SETTING_FULL_AND_CUT_INDEX_2,
    VELTO_UV_SETTING_CUT_15 = VELTO_UV_SETTING_FULL_AND_CUT_INDEX_1,
    VELTO_UV_SETTING_CUT_16 = VELTO_UV_SETTING_FULL_AND_CUT_INDEX_3,
    VELTO_UV_SETTING_ADJUSTED_10 = VELTO_UV_SETTING_ADJUSTED_INDEX_1,
    VELTO_UV_SETTING_ADJUSTED_11 = VELTO_UV_SETTING_ADJUSTED_INDEX_2,
    VELTO_UV_SETTING_ADJUSTED_12 = VELTO_UV_SETTING_ADJUSTED_INDEX_3
} VeltoUvSettingCode;

/* The UV filter of Ulvex and Vardix (VeltoSDK_SetUvFilter): 0 to 999, 999
 * no filter. */
typedef enum VeltoUvFilterCode {
    VELTO_UV_FILTER_NONE = 999   /* no UV filter; names: none */
} VeltoUvFilterCode;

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
    int32_t year;    /* four-digit year (VeltoSDK_GetOptionalDate: years after 2000) */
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

/* One tolerance item (16 bytes): its two limits in the instrument's unit,
 * unscaled; ranges per item at VeltoToleranceItem. */
typedef struct VeltoTolerance {
    int32_t upper_enable;    /* 1 the upper limit is in force, 0 not */
    int32_t upper_value;
    int32_t lower_enable;    /* 1 the lower limit is in force, 0 not */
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
 * name, "_" and a protocol version. At most 31 bytes and a NUL. */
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
    char InstrumentName[32];   /* NUL-padded; a 32-byte name has no NUL */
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
    char ProductCode[32];      /* up to 32 bytes, no NUL when full */
    char CustomCode[32];       /* up to 32 bytes, no NUL when full */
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
    char product_name[32];   /* at most 31 bytes and a NUL */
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
    int32_t meas_uv;          /* VeltoUvSetting, but UV adjusted is 3 (VeltoSDK_SetUv's 9) */
    int32_t warning_level;    /* 0 to 100: the instrument's warning level for this target,
                                 the counterpart of VeltoSDK_SetWarningLevel, which sets the
                                 instrument's own; stored with the target and read back by a
                                 load. The instrument applies it; the library only passes it on
                                 and judges no reading by it. */
    int32_t warning;          /* warning bits of the stored data */
    int32_t diagnosis;        /* diagnosis bits of the stored data */
    int32_t data_attr;        /* input attribute: what the target's data are (0 spectra,
                                 1 to 7 colour values, see VeltoSDK_SetTargetProperty) */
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
    int32_t relation_target;  /* the number of the target the sample relates to (it need not be
                                 stored); 0, no target, only where VeltoSDK_SetSampleProperty
                                 says */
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
    char name[32];            /* at most 20 bytes kept */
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
    char InstrumentName[32];  /* NUL-padded; no NUL when 32 bytes or more */
} VeltoWlanDeviceInfo;

/* One entry of the simulated instrument's state (400 bytes). */
typedef struct VeltoOfflineMapEntry {
    char Key[200];            /* NUL-terminated */
    char Value[200];          /* NUL-terminated */
} VeltoOfflineMapEntry;

/* The simulated model that an offline connect of a port name makes
 * (VeltoSDK_GetSimulatedModel, 76 bytes): for "Halvo_9", a version above the
 * newest, the newest Halvo model ("Halvo_" and VELTO_SIMULATED_HALVO), the
 * product "Halvo", version 9, model_version VELTO_SIMULATED_HALVO and exact 0. */
typedef struct VeltoSimulatedModel {
    char model[32];           /* its port name, or the product alone where one class serves every version */
    char product[32];         /* as the port name gives it ("Sultor", which reports the product Rilko) */
    int32_t version;          /* the protocol version read from the port name (none: 0) */
    int32_t model_version;    /* the version of the class that serves it; 0: one class serves every version */
    int32_t exact;            /* 1 when the port name says that model, 0 when it is read as another */
} VeltoSimulatedModel;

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
    char name[32];            /* at most 30 bytes kept */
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
    char formula[200];        /* no NUL when 200 bytes */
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
 * pixel (x, y) at y * width + x, 0x00RRGGBB; row 0 is the picture's lowest
 * row (rows run bottom up, as in a bottom-up bitmap). A perspective-corrected
 * image holds 0xFFFFFFFF where the correction reached no pixel of the camera's
 * picture, unless the outside of the area is darkened (see
 * VeltoSDK_GetFinderImageDependingOnParam, bits 0x8 and 0x2). */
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
    char text1[16];           /* 6 bytes written, no NUL: the rest keeps its bytes */
    char text2[64];           /* 11 bytes written, no NUL: the rest keeps its bytes */
} VeltoWlanLogMemo;

/* ------------------------------------------------------------------------
 * Connection and identity.
 * VeltoSDK_Connect writes the instrument number (0 to 7) that every other
 * instrument function takes first; VeltoSDK_Disconnect frees it.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_Connect opens a connection to one instrument (or, offline, to a new simulated
 * instrument) and writes the instrument number that every other instrument function takes. This is
 * the first call of every session: connect, calibrate (zero, then white), measure, poll, read. The
 * lowest free number of the eight (0 to 7) is taken (a replacing connect keeps the number of the
 * connection it replaces); a ninth connection is refused. The port name
 * (at most 31 bytes are read) selects the link:
 *   - "COM<n>" (n from 1): serial port at 115200 baud, 8 data bits, no parity, 1 stop bit;
 *     leading zeros name the same line ("COM01" and "COM001" are "COM1" and open its device;
 *     where a variable VeltoSDK_COM01 names another device than COM1's, the connect of
 *     "COM01" is refused, 100, the log naming the variable to set). A line is the device it
 *     opens: every name that reaches one device (VeltoSDK_COM<n> variables naming it through
 *     a symbolic link or another path) is one line, and a connect of one replaces a
 *     connection of another, so a line is never open in two connections;
 *   - "IP<address>": TCP port 48537 at the dotted IPv4 address or host name that follows
 *     the first two characters ("IP192.168.1.20"); every spelling of one address is one
 *     instrument ("IP2130706433", "IP127.1" and "IP::ffff:127.0.0.1" are "IP127.0.0.1");
 *   - offline (VeltoSDK_SetOfflineMode(any, VELTO_OFFLINE) first): "<product>_<version>",
 *     e.g. "Halvo_2". The product is the text before the first "_", compared exactly
 *     ("halvo_1" is unknown; "Sultor" is served as a Rilko). The version is the run of
 *     decimal digits after the "_" taken modulo 65536 ("Halvo_65537" is Halvo 1); no digits
 *     ("Halvo_x") or no "_" ("Halvo") read as version 0. A version without a class of its
 *     own (0, or above the newest, as "Halvo_9") gets the family's newest class.
 * Online the instrument reports its product and protocol version itself, which choose the
 * device class; its remote mode is switched on. A port name that reaches the line or the
 * instrument of a connected one (its name, or another of its names) replaces that connection,
 * and keeps its number (VeltoSDK_GetReplacingConnect names the port as this connect spelled it): in one step the connect takes the
 * connection off its number, which no other connect may take meanwhile (so a replacing connect is
 * never refused for want of a number, and a connect refused for want of one has ended nothing);
 * at once that number answers 100 and VeltoSDK_GetReplacingConnect names this connect. The
 * connection replaced ends as VeltoSDK_Disconnect ends it, without the shutdown a disconnect may
 * send, once the call running on it or a thread's hold of it (VeltoSDK_LockInstrument) has ended;
 * then the new connection is made at the same number. A connection that another thread
 * disconnected first is not replaced (nor any connect that took its number since): the connect
 * is a plain one then.
 * Connects of one name at the same moment, from any threads, run one after another in the order
 * they came: from the moment a connect takes its number, a later connect of the name its
 * connection answers to waits until it has ended, then replaces the connection it made (so they
 * leave one connection, and a serial line is opened by one connect at a time); the earlier
 * connects return 0, or 100 when the later one replaced their connection before their last
 * step. A connect of a line or instrument that a disconnect is closing waits until the disconnect
 * has sent or given up its closing commands. A connect that would wait for a connect or a
 * disconnect that itself waits for the calling thread's hold (VeltoSDK_LockInstrument) of the
 * connection it replaces or ends returns 100 at once.
 * A connect opens the line or instrument it identified as it began. A host name is resolved once
 * per connect, and the address it gave is the one the connection opens, checks and reopens: a
 * name served round-robin connects at the address its own resolution gave, and one that
 * resolves elsewhere while the connect waits changes nothing. A serial name that reaches another
 * device by the time it opens (VeltoSDK_COM<n> or a link it names re-pointed while the connect
 * waited) returns 100 (VELTO_CONNECT_REFUSAL_ANOTHER_LINE), having sent nothing there. A
 * replacing connect that makes no connection once it has taken the one it replaces off its
 * number (its port did not open or reached another device: 100; no instrument identified
 * itself: 10) has ended that connection all the same: its number is free (it answers 100, and
 * the next connect may take it), VeltoSDK_GetReplacingConnect names the refused connect for the
 * old id, and after a 100 VeltoSDK_GetConnectRefusal says why it made none.
 * Offline a connection answers to its product name alone, so "Halvo" replaces a connected
 * Halvo simulator of any version, while each "Halvo_1" takes a new number; with two
 * simulators of one product open ("Halvo_1" at 0 and "Halvo_2" at 1), "Halvo" replaces the
 * one at the lowest number (0) alone.
 * @param inPortInfo  the port name, a VeltoPortInfo record.
 * @param outInstrumentNo  receives the instrument number (0 to 7), or -1 after a failure
 *        (left unchanged when an argument is null).
 * @return VELTO_RET_WARNING (1) when the instrument reported a warning while connecting
 *         (read it with VeltoSDK_GetWarning); the connection is made.
 * @return VELTO_RET_BAD_PARAM (25) for a null argument.
 * @return VELTO_RET_CONNECTION_ERROR (100) when all eight numbers are in use, or the port
 *         does not open (a name that is neither "COM..." nor "I...", no such serial port,
 *         no TCP connection after three attempts), or another thread's connect replaced the
 *         new connection before this connect's last step (VeltoSDK_ConnectEx then writes its
 *         id, which VeltoSDK_GetReplacingConnect takes). VeltoSDK_GetConnectRefusal tells which
 *         cause refused a connect that made no connection.
 * @return VELTO_RET_NO_DEVICE (10) when the instrument does not identify itself, the
 *         product and version have no device class (offline: an unknown product), or the
 *         model's own connect fails. A TCP peer that accepts the connection but never answers
 *         gives 10 after about 5.3 s: the first two identification commands each time out
 *         twice, and the link reopens the TCP connection after every time-out, so such a peer
 *         sees five connections (one that answers the first and then stops: about 2.85 s; the
 *         first two: about 22 s, as the third waits 10 s). Those commands wait 200 ms and
 *         400 ms for their replies, so an instrument that answers slower than that cannot
 *         connect (10), although its later exchanges wait 10 s.
 * No call of another thread ends a connect in progress (its number is not the program's until it
 * returns): it returns by its own time-outs, about 5.3 s for a peer that does not answer (a
 * connect that replaces a connection whose instrument has gone silent first gives that
 * connection its closing commands, within the disconnect's 2-s bound: about 7.3 s), about
 * 22 s for one that stops after the first two identification commands (or at the model's own
 * connect) and about 15 s for a host gone from the network (three TCP attempts of 5 s). The
 * camera models (Rilko, Quibra, Pavor, Ulvex, Vardix) then check the power-on flag, the annual
 * calibration and the calibration interval, each check dropping a time-out: one that stops
 * answering after its own connect still connects (0), after about 66 s (3 x 22 s; 22 s when it
 * stops at the calibration interval's read). On a link that loses packets each lost reply costs
 * its exchange's time-out and the 1-s check for a late reply, and each lost reopening's attempt
 * 5 s: over a link that lost half the packets each way, connects took up to 43 s (up to 39 s
 * where they returned 10). Connects of one name run one after another, so N connects at once of
 * a peer that does not answer return one after another, the last after about N x 5.3 s.
 * A connect of a thread that holds an instrument (VeltoSDK_LockInstrument) and puts its new
 * connection at the number held (replacing the connection held, or after its own disconnect of
 * it) serves that thread's calls on the number at once, as any other thread's; the old hold
 * only waits for its unlock.
 */
VELTOSDK_API int VeltoSDK_Connect(const VeltoPortInfo* inPortInfo, int* outInstrumentNo);
/**
 * VeltoSDK_ConnectEx connects as VeltoSDK_Connect does, in the mode it is given rather than the
 * process's offline switch (which it neither reads nor changes), and writes the id of the
 * connection it made. It exists so that a program connects without a race against its other
 * threads: the number VeltoSDK_Connect writes may already hold another connection when the program
 * reads its id (a replacing connect of another thread can end this one and put its own there), and
 * a switch set for one connect may be changed by another thread's before it is read. With the id,
 * VeltoSDK_LockInstrument tells whether the connection held is still this one; a disconnect
 * checked that way never ends another thread's connection.
 * @param inPortInfo  the port name, a VeltoPortInfo record (as VeltoSDK_Connect reads it).
 * @param inOfflineMode  VELTO_ONLINE (a port) or VELTO_OFFLINE (a simulated model's name).
 * @param outInstrumentNo  receives the instrument number (0 to 7), or -1 after every failure that
 *        made no connection (a refused mode and a null inPortInfo included). A failure after the
 *        connection was made writes its number: the model's post-connect step failed (the
 *        connection stays there: disconnect it), or another thread's connect replaced it.
 * @param outConnectionId  receives the id of the connection made (as VeltoSDK_GetConnectionId
 *        gives it while the connection is there), 0 after a failure that made none; or NULL when
 *        not wanted.
 * @return VeltoSDK_Connect's codes; VELTO_RET_BAD_PARAM (25) also for a mode other than
 *         VELTO_ONLINE and VELTO_OFFLINE.
 */
VELTOSDK_API int VeltoSDK_ConnectEx(const VeltoPortInfo* inPortInfo, int32_t inOfflineMode, int* outInstrumentNo,
                                    int32_t* outConnectionId);
/**
 * VeltoSDK_Disconnect ends the connection of an instrument number and frees the number: the
 * instrument leaves remote mode, and the worker thread of a camera model or Tavik stops. On the
 * models with wake-on-communication (VeltoSDK_GetCapabilityOfWakeOnCommunication lists values) the
 * instrument is also switched off when its wake-on setting is 1 and VeltoSDK_SetShutdownEnable has
 * not set 0; failures of these commands are ignored (the number is freed).
 * It gives up a call within a bound: an exchange waiting on the instrument when it is called
 * (another thread's call, or the camera or trigger worker's) ends within 50 ms and that call
 * returns 100 (an answer that comes within its first 25 ms ends that exchange as answered: a call
 * of one exchange then returns 0 with its data). The closing commands (remote mode off and, where
 * set, the shutdown with the wake-on read before it; on the camera models the camera's own
 * command first) share one bound of 2 s from the first of them, whether the disconnect cut a call
 * short or found the instrument idle: each waits at most for what is left of it (a retry after a
 * reply of garbage too), a late reply to an exchange cut short is dropped, none is retried after a
 * time-out, and none is sent after one that goes unanswered (so a camera model that leaves the
 * camera's command unanswered is not sent remote mode off). So the disconnect returns within
 * about 2.1 s. An exchange cut short says nothing of the instrument, which may be answering late:
 * it gets the closing commands wherever the call was cut, in its first attempt, in the wait for a
 * late reply after a time-out, or in its retry; over TCP, after a reopening, only once the
 * instrument there has answered who it is (the first closing command asks it first, within the
 * bound, where the call was cut before that answer). Only an instrument whose last exchange ran
 * out its own time-out (a call that returned 210) or whose link failed (100 or 10 for a lost
 * link, a call cut while its link reopened after a time-out included) gets none of them: the
 * disconnect then returns within about 0.2 s (a second at most). A call that the disconnect ends
 * between two of its exchanges returns 100 as well; its instrument answered the last exchange and
 * gets the closing commands within the same bound. A thread that holds the instrument
 * (VeltoSDK_LockInstrument) is waited for: the disconnect returns once the holder unlocks and the
 * commands are sent or given up. From the disconnect's start the number counts as not connected,
 * so a second VeltoSDK_Disconnect of it meanwhile returns 100 at once and does not shorten the
 * first; until its end the line or instrument stays the disconnect's, so a connect of it (by any
 * of its names) waits, and one from the thread whose hold the disconnect waits for returns 100 at
 * once.
 * Other calls: Threads. To disconnect a number only while it holds the connection a program made,
 * use VeltoSDK_DisconnectConnection.
 * Time-outs: each closing command waits for its own time-out at most, within the 2-s bound: on the
 * models of protocol version 4 (Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+, Dorvo 3+, Brask,
 * Tavik) the remote-mode command's is 2 s; elsewhere the bound ends it first.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_CONNECTION_ERROR (100) for a number outside 0 to 7 or one not connected.
 */
VELTOSDK_API int VeltoSDK_Disconnect(int inInstrumentNo);
/**
 * VeltoSDK_DisconnectConnection disconnects an instrument number as VeltoSDK_Disconnect does, only
 * while the connection there is the one with that id (VeltoSDK_GetConnectionId): it compares under
 * a hold of the instrument, so no connect that replaces the connection between a check and a
 * disconnect (its port connected again, by any thread) is disconnected instead. First it gives up
 * the exchange in flight on that connection, which ends within 50 ms (that call returns 100); the
 * calls queued before it keep their turn and return 100 once they need the instrument online (a
 * simulated instrument serves them). So it gives up an instrument that has stopped answering
 * within the bound of VeltoSDK_Disconnect; it waits only for another thread's hold. It ends the
 * connection named whatever the calling thread holds at the number (a hold of a connection
 * that was there before included). The clients' close and destructor use it. It is the call
 * form of:
 *     int32_t id = 0;
 *     if (VeltoSDK_LockInstrument(no, &id) == VELTO_RET_OK) {
 *         if (id == mine) VeltoSDK_Disconnect(no);
 *         VeltoSDK_UnlockInstrument(no);
 *     }
 * which is race-free too but waits behind the call in flight (up to its time-outs).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inConnectionId  the id of the connection to end, from VeltoSDK_GetConnectionId or
 *        VeltoSDK_LockInstrument.
 * @return VELTO_RET_CONNECTION_ERROR (100) for a number outside 0 to 7, one not connected, or one
 *         that holds another connection (nothing is disconnected then).
 */
VELTOSDK_API int VeltoSDK_DisconnectConnection(int inInstrumentNo, int32_t inConnectionId);
/**
 * VeltoSDK_LockInstrument holds an instrument for the calling thread across several calls, so that
 * no other thread's call on it (nor its camera or trigger worker) runs between them: a reading
 * (VeltoSDK_PerformMeasurement, VeltoSDK_PollingMeasurement, VeltoSDK_LoadLatestData, then a read
 * per data type) or an edit of a target or sample buffer. Other threads' calls on the number wait
 * until VeltoSDK_UnlockInstrument, in the order they came. The holder may lock again (each lock
 * is matched by an unlock) and may hold several instruments; on Linux a thread that ends lets
 * its holds go, on Windows a thread must unlock what it holds before it ends.
 * While held, the thread's calls on the number run on the instrument it holds: when that one is
 * disconnected (by any thread, or replaced by a connect of its port), they return 100 until the
 * unlock, even if a later connect of another thread takes the number. A connect of the holding
 * thread itself that puts a connection at the number (one that replaces the connection held, or
 * one after the thread's own disconnect) ends that: from its return the thread's calls on the
 * number run on the new connection, its further locks hold that one, and its unlock still ends
 * the old hold first. A disconnect by another thread, or another
 * thread's connect that replaces the connection (VeltoSDK_Connect), ends the connection at
 * once: the holder's next call returns 100, and the calls waiting behind the hold return 100
 * once the holder unlocks (they wait for the unlock as before); the
 * number answers 100 to VeltoSDK_GetConnectionId, and after a replacing connect
 * VeltoSDK_GetReplacingConnect names it, so the holder can tell why and let go. The disconnect
 * or the replacing connect returns once the holder has unlocked (the connect makes its new
 * connection then). At the DEBUG log level each call that waits behind another thread's hold
 * logs once that it waits, naming the holding thread by its system thread id.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outConnectionId  receives the id of the connection held (as VeltoSDK_GetConnectionId
 *        gives it), or NULL when not wanted.
 * @return VELTO_RET_CONNECTION_ERROR (100) when no instrument is connected at the number, or it
 *         was disconnected while the thread waited; nothing is held then.
 */
VELTOSDK_API int VeltoSDK_LockInstrument(int inInstrumentNo, int32_t* outConnectionId);
/**
 * VeltoSDK_UnlockInstrument ends the calling thread's innermost hold of VeltoSDK_LockInstrument on
 * an instrument number; once every lock of the thread there is matched, the next waiting call runs.
 * It also ends a hold whose instrument was disconnected meanwhile.
 * @param inInstrumentNo  instrument number given to VeltoSDK_LockInstrument.
 * @return VELTO_RET_BAD_PARAM (25) when the calling thread holds nothing at that number (another
 *         thread's hold is never ended).
 */
VELTOSDK_API int VeltoSDK_UnlockInstrument(int inInstrumentNo);
/**
 * VeltoSDK_GetConnectionId reads the id of the connection at an instrument number: each
 * successful connect gives its connection a new id (1, 2, ... in the process), so that a program
 * that keeps a number can tell whether the connection there is still the one it made. After
 * 2^31 - 1 connects the ids start at 1 again, passing over the ids of the connections open
 * then: an id kept since its connection ended (a replaced Instrument's) may then name a newer
 * connection, which VeltoSDK_DisconnectConnection with it ends; a program lets go of the ids of
 * the connections it no longer has. It does not
 * wait for calls on the instrument. Read right after VeltoSDK_Connect it may already be another
 * thread's connection (a replacing connect may have come between): VeltoSDK_ConnectEx writes the
 * id of the connection it made.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outConnectionId  receives the id, or 0 when nothing is connected at the number.
 * @return VELTO_RET_BAD_PARAM (25) for a null outConnectionId.
 * @return VELTO_RET_CONNECTION_ERROR (100) when nothing is connected at the number (a number
 *         outside 0 to 7 too).
 */
VELTOSDK_API int VeltoSDK_GetConnectionId(int inInstrumentNo, int32_t* outConnectionId);
/**
 * VeltoSDK_GetReplacingConnect tells which connect replaced a connection: a connect whose port
 * name reaches the line or the instrument of a connected one ends that one first
 * (VeltoSDK_Connect: any name of the same serial device, or any spelling of the same address,
 * "IP127.1" for "IP127.0.0.1"; offline the name compared is the product name alone, so
 * "Halvo" replaces an open "Halvo_1", and of two open simulators of one product the one at
 * the lowest number). The replacement is kept from the moment the connect takes the
 * connection off its number, when VeltoSDK_GetConnectionId stops giving its id there; the
 * last 1024 replacements are kept.
 * @param inConnectionId  a connection id from VeltoSDK_GetConnectionId or VeltoSDK_LockInstrument.
 * @param outPortInfo  receives the port name as the replacing connect spelled it ("IP127.1",
 *        not the "IP127.0.0.1" of the connection it replaced).
 * @return VELTO_RET_BAD_PARAM (25) for a null outPortInfo.
 * @return VELTO_RET_NO_DATA (45) when no kept replacement ended that connection (it is open,
 *         was disconnected, or is not known).
 */
VELTOSDK_API int VeltoSDK_GetReplacingConnect(int32_t inConnectionId, VeltoPortInfo* outPortInfo);
/**
 * VeltoSDK_GetOtherInstrument tells which instrument answered a connection's link in place of
 * the connection's own. Whenever the link asks who is there (over TCP first on a reopened
 * connection, its address perhaps passed on; on a serial line and over TCP where a late or
 * copied reply asks it) and the answer shows another instrument, on either link, it records
 * that instrument and closes: an answer that names another serial number or product is
 * recorded as it is; after one that names another protocol version the link asks that
 * instrument its product and serial number once before it closes, and records that answer. The
 * call that met it returned 100 and every later call of the connection returns 10. A program
 * that gets 100 or 10 reads it with the id of its connection (VeltoSDK_GetConnectionId, or the
 * id VeltoSDK_ConnectEx wrote) before it disconnects, and then finds its own instrument again
 * (VeltoSDK_SearchWLANDevice, then VeltoSDK_Connect of its address; on a serial line
 * VeltoSDK_SearchInstrument of its ports); the C++ and Python clients name that instrument in
 * the error of such a call. It does not wait for any call or hold.
 * @param inConnectionId  a connection id from VeltoSDK_GetConnectionId or VeltoSDK_ConnectEx.
 * @param outInfo  receives a VeltoSearchInfo record: the serial number and the product name the
 *        other instrument answered with. Written only on success.
 * @return VELTO_RET_BAD_PARAM (25) for a null outInfo.
 * @return VELTO_RET_NO_DATA (45) when no other instrument answered that connection's link (its
 *         link is open, or failed otherwise), or no connected number holds that connection (it
 *         was disconnected, or is not known).
 */
VELTOSDK_API int VeltoSDK_GetOtherInstrument(int32_t inConnectionId, VeltoSearchInfo* outInfo);
/**
 * VeltoSDK_GetConnectRefusal tells why the calling thread's last VeltoSDK_Connect or
 * VeltoSDK_ConnectEx returned VELTO_RET_CONNECTION_ERROR (100) without making a connection, a
 * cause its return code and the registry do not tell apart: all eight numbers in use, a connect
 * that would wait for this thread's own hold, the library's end, a port that did not open, a
 * serial name that reached another device by the time the connect opened it, a serial line that
 * another program has open, a TCP address no network reaches (each attempt's connect found no
 * route there, on Linux and on Windows alike), or a serial port's name with leading zeros whose
 * own variable names another device than its line's (nothing is opened; the value's words name
 * the port <name>, its line <line> and that line's device <device>, which the clients fill in).
 * It reads what that connect left for its thread alone, so another thread's
 * connect meanwhile does not change it; a connect that made a connection, or failed otherwise, leaves
 * VELTO_CONNECT_REFUSAL_NONE. VeltoSDK_SearchInstrument leaves its own refusal so too (100: why the
 * port did not open; any other end: VELTO_CONNECT_REFUSAL_NONE). It does not wait for any call or
 * hold.
 * @param outRefusal  receives a VeltoConnectRefusal value.
 * @return VELTO_RET_BAD_PARAM (25) for a null outRefusal.
 */
VELTOSDK_API int VeltoSDK_GetConnectRefusal(int32_t* outRefusal);
/**
 * VeltoSDK_GetInstrumentInfo reads what the instrument reports about itself: its spectral grid,
 * serial number, firmware version and name (three exchanges; the record is written only after all
 * of them were answered). All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outInfo  receives a VeltoInstrumentInfo record: DataSize, the number of spectral
 *        values (39 for 360 to 740 nm; 31 for 400 to 700 nm on Jekra, Dorvo, Brask, Tavik
 *        and Wexo), WaveLengthStart, WaveLengthEnd and WaveLengthPitch in nm, SerialNo,
 *        VersionMajor, VersionMinor, VersionFree, and the 32-byte InstrumentName, NUL-padded
 *        (a name of 32 bytes has no NUL).
 * @return VELTO_RET_BAD_PARAM (25) for a null outInfo; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_GetInstrumentInfo(int inInstrumentNo, VeltoInstrumentInfo* outInfo);
/**
 * VeltoSDK_GetInstrumentInfoEx reads the information of VeltoSDK_GetInstrumentInfo and, in three
 * further exchanges, the instrument's variation code, product code and custom code. All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outProperty  receives a VeltoInstrumentInfoEx record. Its InstrumentName is cut to
 *        31 bytes and always NUL-terminated; ProductCode and CustomCode carry up to 32
 *        bytes, without a NUL when full.
 * @return VELTO_RET_BAD_PARAM (25) for a null outProperty; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_GetInstrumentInfoEx(
    int inInstrumentNo, VeltoInstrumentInfoEx* outProperty);
/**
 * VeltoSDK_GetSDKVersion writes the version of this library (2.70.1). Needs no instrument.
 * @param version  receives a VeltoVersion record: major, minor and free number.
 * @return VELTO_RET_BAD_PARAM (25) for a null version.
 */
VELTOSDK_API int VeltoSDK_GetSDKVersion(VeltoVersion* version);
/**
 * VeltoSDK_GetWarning reads the warning bits the instrument holds for the application. Any other
 * function that returns VELTO_RET_WARNING (1) has succeeded while this word was not 0; this
 * function itself returns 0 even then. The word is in interface form: each warning bit an
 * instrument reply carries is translated to one interface bit (some instrument bits are dropped).
 * Online every successful exchange replaces the word by the reply's warnings, so read it right
 * after the call that returned 1. Offline the word stays until VeltoSDK_SetWarning replaces it or
 * the simulator clears its bits (each simulated measurement sets or clears
 * VELTO_WARNING_HUMIDITY and VELTO_WARNING_TEMPERATURE by their limits). Reading does not clear
 * it. VeltoSDK_PerformMeasurement and VeltoSDK_PollingMeasurement never return 1 on the models
 * built on the Nerro line (all but Halvo and Wexo), even while a warning is pending.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param warning  receives the warning bits (0 when none); nothing is sent.
 * @return VELTO_RET_BAD_PARAM (25) for a null warning.
 */
VELTOSDK_API int VeltoSDK_GetWarning(int inInstrumentNo, int* warning);
/**
 * VeltoSDK_SearchInstrument identifies the instrument on a port without connecting it. Needs no
 * instrument number. For "COM<n>" or "IP<address>" it opens the port, asks the instrument for its
 * product name and serial number (the identification of VeltoSDK_Connect) and closes the port
 * again; when that port's line or instrument is connected already (by any of its names), it
 * answers what that connection's connect identified, in its turn as a call on it (after the call
 * in flight or a thread's hold), and sends nothing: the connection stays as it was, whatever its
 * instrument would answer. A search by the thread that holds that connection
 * (VeltoSDK_LockInstrument) once another thread's disconnect has given it up returns 100 at
 * once, as the holder's calls do. A search takes
 * its turn with the connects of its name: it waits for one in progress (or a disconnect sending
 * its closing commands) and looks again after it, and while it has the port open a connect of it
 * waits for the search.
 * A name that begins with a product name ("Halvo_2") is answered from the name alone, online or
 * offline, with serial number 99999999, and nothing is sent.
 * @param inPortInfo  the port name, a VeltoPortInfo record (as for VeltoSDK_Connect).
 * @param outInfo  receives a VeltoSearchInfo record: serial number and product name (at most
 *        31 bytes and a NUL). Written only on success.
 * @return VELTO_RET_BAD_PARAM (25) for a null argument.
 * @return VELTO_RET_CONNECTION_ERROR (100) when the port does not open, or another thread's
 *         connect of it waits for this thread's hold of the connection it replaces
 *         (VeltoSDK_GetConnectRefusal tells which, as after a connect).
 * @return VELTO_RET_NO_DEVICE (10) when no instrument answers on the port.
 */
VELTOSDK_API int VeltoSDK_SearchInstrument(
    const VeltoPortInfo* inPortInfo, VeltoSearchInfo* outInfo);

/* ------------------------------------------------------------------------
 * Measurement and latest data.
 * Spectral and colour arrays hold 39 doubles (312 bytes) owned by the caller.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_PerformMeasurement starts one measurement under the current measurement conditions. It
 * returns as soon as the instrument has accepted the start; call VeltoSDK_PollingMeasurement until
 * it reports VELTO_MEASUREMENT_IDLE, then read the result with the ReadLatestData functions or
 * with VeltoSDK_LoadLatestData and the GetLatestData functions. The instrument's trigger-data flag
 * is cleared first (not on Pavor; offline the simulator keeps it, see VeltoSDK_ClearTriggerData). Calibrate first (VeltoSDK_PerformZeroCalibration,
 * VeltoSDK_PerformWhiteCalibration); a missing calibration is reported by the poll. Camera models
 * (Rilko, Quibra, Pavor, Brask, Ulvex, Vardix) and Tavik check first that no condition motor moves
 * and no triggered measurement runs, and, with mask detection on (area 10), detect the fitted mask
 * and set the area. A refusal there starts nothing, yet this call returns 0: the next
 * VeltoSDK_PollingMeasurement returns the refusal once (VELTO_RET_MECHANISM_BUSY (118),
 * VELTO_RET_BUSY (117), VELTO_RET_DETECTION_FAILED (119)). So does a failed read of that check
 * on Rilko, Quibra, Pavor, Ulvex and Vardix (210, 100, 10 or 200): this call returns 0, nothing
 * is measured, and the next poll returns the code once; on Brask and Tavik this call returns
 * it itself. All models.
 * Time-outs: the start waits up to 20 s for the instrument's answer (Wexo 15 s, Pavor 10 s; the
 * other exchanges 10 s), so an instrument silent from the start costs this call about 42 s over
 * TCP, 40 s on a serial line (docs/connecting.md tabulates every time-out).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_WARNING (1) on Halvo and Wexo only (see VeltoSDK_GetWarning).
 */
VELTOSDK_API int VeltoSDK_PerformMeasurement(int32_t inInstrumentNo);
/**
 * VeltoSDK_PollingMeasurement asks the instrument whether the measurement started by
 * VeltoSDK_PerformMeasurement (or by the trigger) still runs. Call it until outStatus is
 * VELTO_MEASUREMENT_IDLE (0); then the latest data can be read. All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outStatus  receives a VeltoMeasurementStatus: 1 running, 0 idle.
 * @return VELTO_RET_NOT_CALIBRATED (130) when the measurement lacks a valid calibration
 *         (offline: whenever the simulated instrument is not fully calibrated).
 * @return VELTO_RET_MECHANISM_BUSY (118), VELTO_RET_BUSY (117) or VELTO_RET_DETECTION_FAILED
 *         (119), once, on a camera model or Tavik whose last VeltoSDK_PerformMeasurement was
 *         refused (nothing is sent then; the poll after it asks the instrument again); and
 *         on Rilko, Quibra, Pavor, Ulvex and Vardix the code of a failed read in that call's
 *         busy check (210, 100, 10 or 200), once, though that call returned 0.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for an instrument status other than 0 and 1.
 * @return VELTO_RET_BAD_PARAM (25) for a null outStatus; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_PollingMeasurement(int32_t inInstrumentNo, int32_t* outStatus);
/**
 * VeltoSDK_CancelMeasurement stops a running measurement. The call waits 50 ms before it sends the
 * stop, so that a measurement started just before is under way; from another thread it then
 * queues behind the call in progress on the same instrument. All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect (an unknown number returns
 *        100 at once, without the wait).
 */
VELTOSDK_API int VeltoSDK_CancelMeasurement(int32_t inInstrumentNo);
/**
 * VeltoSDK_ReadLatestDataSpec asks the instrument for one data type of its latest reading (each
 * call exchanges again; while VeltoSDK_IsTriggerData reports 1 the triggered measurement's data
 * are read). Values are reflectance in percent from the instrument's first wavelength
 * (VeltoSDK_GetInstrumentInfo) at 10-nm steps. outData must hold 39 doubles; the instrument's n
 * values go to elements 0 to n - 1 and the rest keep what they held; the gloss type writes element
 * 0 only. inDataType (VeltoDataType) by model; other values give 25:
 *   - Halvo: 0 gloss, 1 spectrum (39 values).
 *   - Nerro 1: 0 gloss, 1 SCI, 2 SCE (specular component included, excluded).
 *     Nerro 2: also 10 to 15. Nerro 3+: also 5 and 6.
 *   - Lodrix 1: 1, 2. Lodrix 2: also 10 to 15. Lodrix 3+: also 5 and 6.
 *   - Jekra, Dorvo, Brask, Tavik, Quibra, Vardix: 1 SCI, 2 SCE (31 values on
 *     Jekra, Dorvo, Brask and Tavik).
 *   - Rilko: 0 gloss, 1, 2, 10 to 15, and 16 (16 under measurement type 1 only, the
 *     others under type 0). Ulvex: 1, 2 (measurement type 0), 16 (type 1).
 *   - Pavor: 1, 10, 12, 14.
 *   - Wexo: 0 to 17 = 6 x light type (0 to 2) + angle index (0 to 5), 31 values each.
 * On Nerro and Lodrix the types 10/11, 12/13 and 14/15 are the SCI/SCE spectra of the UV
 * settings 0, 1 and 9, and 5/6 the full-UV and UV-cut spectra of UV setting 7; on Rilko and
 * Pavor 10 to 15 are the spectra the UV setting provides (12, 13 under a UV-cut setting, 14,
 * 15 under the settings 9 to 12). Which types a reading holds depends on the current UV
 * setting (VeltoSDK_SetUv) and, on Nerro and Lodrix, on the specular component; the others
 * give 45.
 * Time-outs: the trigger-data flag read first waits up to 25 s for its answer (Wexo 15 s; Pavor
 * reads no flag, 10 s an exchange), as for VeltoSDK_LoadLatestData.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data type, as listed above.
 * @param outData  receives the values; an array of 39 doubles.
 * @return VELTO_RET_NO_DATA (45) when the reading holds no such data: all n values received
 *         (or the gloss) below 2.2e-16 in magnitude (Rilko: a negative gloss), a type the UV
 *         setting does not provide, gloss in measurement mode 1 (colour only). Only the values
 *         received count: on Jekra, Dorvo, Brask and Tavik elements 31 to 38, which keep what
 *         the caller left, never make an all-zero spectrum count as data. outData may already
 *         be written.
 * @return VELTO_RET_BAD_PARAM (25) for a type the model lacks or a null outData. Nothing is
 *         sent first, except for a type: Wexo read the trigger flag and then refuse a type
 *         outside 0 to 17; Rilko and Ulvex read the measurement type and then refuse a
 *         type that the current measurement type does not provide (see the list above). A
 *         null outData is refused before anything is sent.
 */
VELTOSDK_API int VeltoSDK_ReadLatestDataSpec(
    int32_t inInstrumentNo, int32_t inDataType, double* outData);
/**
 * VeltoSDK_ReadLatestDataColor asks the instrument for one data type of its latest reading, as
 * VeltoSDK_ReadLatestDataSpec does, and computes its colour values on the host with the colour
 * engine of VeltoSDK_CalculateColor over the instrument's wavelength range. outData[0..2] receive
 * the three values of inColorCond->colorSpace: L*, a*, b* (0); L*, C*, h (1); Hunter L, a, b (2);
 * Y, x, y (3); X, Y, Z (4); the other elements keep what they held. For the gloss type (0;
 * Halvo, Nerro, Rilko) outData[0] receives the gloss value and no colour is computed (Wexo's
 * type 0 is a spectrum and gives colour values). Same models and data types as
 * VeltoSDK_ReadLatestDataSpec.
 * Time-outs: those of VeltoSDK_ReadLatestDataSpec (the trigger-data flag 25 s).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data type (see VeltoSDK_ReadLatestDataSpec).
 * @param inColorCond  a VeltoColorCond: obs 0 or 1 (VeltoObserver), illl 1 to 13 or 15 to 23
 *        (VeltoIlluminant), colorSpace 0 to 4 (VeltoColorSpace).
 * @param outData  receives the colour values; an array of 39 doubles.
 * @return VELTO_RET_BAD_PARAM (25) for a type the model lacks, a condition value outside the
 *         lists above, or a null pointer. A refused type is refused after the same read as
 *         in VeltoSDK_ReadLatestDataSpec (Wexo the trigger flag, Rilko and Ulvex the
 *         measurement type); null pointers and condition values before anything is sent.
 * @return VELTO_RET_NO_DATA (45) as for VeltoSDK_ReadLatestDataSpec (the spectrum's values
 *         all below 1.2e-7).
 * @return VELTO_RET_COLOR_CALCULATION_ERROR (195) when the colour engine fails.
 */
VELTOSDK_API int VeltoSDK_ReadLatestDataColor(
    int32_t inInstrumentNo, int32_t inDataType, const VeltoColorCond* inColorCond, double* outData);
/**
 * VeltoSDK_ReadLatestDataEnv asks the instrument for the environment values of its latest reading.
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  18 ambient temperature and humidity (Ulvex, Vardix); 17 the sample
 *        temperature (Ulvex; humidity is set to -200).
 * @param outData  receives a VeltoEnvData record: temperature in tenths of a degree,
 *        humidity in percent, -200 for a value the instrument does not have.
 * @return VELTO_RET_NO_DATA (45) when neither value is present (both fields hold -200).
 * @return VELTO_RET_BAD_PARAM (25) for another data type or a null outData; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_ReadLatestDataEnv(
    int32_t inInstrumentNo, int32_t inDataType, VeltoEnvData* outData);
/**
 * VeltoSDK_LoadLatestData reads every data type of the instrument's latest reading into a copy
 * kept by the library for this instrument number, in one or more exchanges. The GetLatestData
 * functions then read that copy any number of times without talking to the instrument, whereas
 * each ReadLatestData call asks the instrument again. Call it once after the poll reports idle;
 * each call replaces the whole copy. The data types it keeps depend on the model and, where the
 * instrument keeps spectra per UV setting or specular component, on the current UV setting and
 * specular component (see VeltoSDK_ReadLatestDataSpec); types the reading does not hold are kept
 * as zeros. All models.
 * Time-outs: the trigger-data flag read first waits up to 25 s for its answer (Wexo 15 s; Pavor
 * reads no flag, 10 s an exchange), so an instrument silent there costs this call about 52 s over
 * TCP, 50 s on a serial line.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_NO_DATA (45) when the instrument holds no reading (offline: before the
 *         first measurement); the copy then holds nothing or only zeros, so every
 *         GetLatestData call returns 45 (on Rilko, where a gloss of 0 is data, a load that
 *         fails keeps no gloss at all).
 * @return VELTO_RET_CONDITION_CONFLICT (170) on Nerro 3+ and Lodrix 3+ under UV setting 7
 *         with specular component 2 (SCI and SCE); no data are requested.
 */
VELTOSDK_API int VeltoSDK_LoadLatestData(int32_t inInstrumentNo);
/**
 * VeltoSDK_GetLatestDataSpec copies one data type from the copy VeltoSDK_LoadLatestData made; no
 * data are requested (Rilko and Ulvex read the measurement type, Rilko for gloss the mode;
 * Nerro 3+ and Lodrix 3+ read the specular component and UV setting for the types 5 and 6).
 * Unlike VeltoSDK_ReadLatestDataSpec it writes all 39 elements of outData when it finds the type
 * in the copy: the spectrum followed by zeros (31 values and eight zeros on Jekra, Dorvo, Brask,
 * Tavik and Wexo), or the gloss value followed by 38 zeros. The data types are those of
 * VeltoSDK_ReadLatestDataSpec. On Nerro 3+ and Lodrix 3+ the types 5 and 6 are taken from the
 * copy of type 10 or 11 (5) and 12 or 13 (6) by the current specular component, and need UV
 * setting 7.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data type (see VeltoSDK_ReadLatestDataSpec).
 * @param outData  receives the values; an array of 39 doubles.
 * @return VELTO_RET_NO_DATA (45) when the copy lacks the type (no VeltoSDK_LoadLatestData
 *         since the connect, or a failed one; Rilko: the gloss too) or holds only zeros for it
 *         (Rilko gloss: a negative value; 0 is returned as data). Where the copy lacks the type
 *         outData is left as it was, on every model (before the first load too); where it holds
 *         zeros for it, outData has received them.
 * @return VELTO_RET_BAD_PARAM (25) for a type the model lacks or a null outData; on Rilko
 *         and Ulvex a type the current measurement type does not provide is refused after
 *         the measurement type is read.
 */
VELTOSDK_API int VeltoSDK_GetLatestDataSpec(
    int32_t inInstrumentNo, int32_t inDataType, double* outData);
/**
 * VeltoSDK_GetLatestDataColor computes the colour values of one data type of the copy
 * VeltoSDK_LoadLatestData made, as VeltoSDK_ReadLatestDataColor does for a fresh reading; no data
 * are requested (conditions are read as for VeltoSDK_GetLatestDataSpec). The copied 39 values are
 * written to outData first and the three colour values then replace elements 0 to 2, so elements 3
 * to 38 hold the cached spectrum's values, unlike the Read form. For the gloss type (0; Halvo,
 * Nerro, Rilko) outData holds the gloss value followed by zeros.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data type (see VeltoSDK_ReadLatestDataSpec).
 * @param inColorCond  a VeltoColorCond, as for VeltoSDK_ReadLatestDataColor.
 * @param outData  receives the colour values; an array of 39 doubles.
 * @return VELTO_RET_NO_DATA (45) as for VeltoSDK_GetLatestDataSpec.
 * @return VELTO_RET_BAD_PARAM (25) for a type the model lacks, a condition value outside
 *         the accepted lists, or a null pointer; on Rilko and Ulvex a type the current
 *         measurement type does not provide is refused after the measurement type is read,
 *         a condition value before.
 * @return VELTO_RET_COLOR_CALCULATION_ERROR (195) when the colour engine fails.
 */
VELTOSDK_API int VeltoSDK_GetLatestDataColor(
    int32_t inInstrumentNo, int32_t inDataType, const VeltoColorCond* inColorCond, double* outData);
/**
 * VeltoSDK_GetLatestDataEnv copies the environment values of the copy VeltoSDK_LoadLatestData
 * made; nothing is sent but the measurement-type read of Ulvex.
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  18 ambient temperature and humidity (Ulvex, Vardix); 17 the sample
 *        temperature (Ulvex, under measurement type 0 only; humidity -200).
 * @param outData  receives a VeltoEnvData record (tenths of a degree, percent, -200 for a
 *        missing value).
 * @return VELTO_RET_NO_DATA (45) when the copy has no value for it.
 * @return VELTO_RET_BAD_PARAM (25) for another data type or a null outData.
 */
VELTOSDK_API int VeltoSDK_GetLatestDataEnv(
    int32_t inInstrumentNo, int32_t inDataType, VeltoEnvData* outData);
/**
 * VeltoSDK_SetTriggerMode switches the instrument's trigger mode, in which the instrument measures
 * when its own trigger is pressed; VeltoSDK_GetTriggerMode reads it. With the trigger on, poll
 * VeltoSDK_IsTriggerData, read the data when it reports 1, then reset the flag with
 * VeltoSDK_ClearTriggerData. On Rilko, Quibra, Ulvex and Vardix, and on Brask and Tavik,
 * the library's worker thread starts and polls the triggered measurement itself; while it runs the
 * setter returns VELTO_RET_BUSY (117). Tavik, Brask, Ulvex and Vardix start that worker for mode 1
 * and stop it for 0 (online Brask closes its USB finder camera meanwhile, its images then come from
 * the instrument's own camera; offline the finder keeps delivering images); Rilko and Quibra run it
 * from the connect.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and
 * Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inTrigger  VeltoTriggerMode: VELTO_TRIGGER_OFF (0) or VELTO_TRIGGER_ON (1).
 * @arg outTrigger  receives the trigger mode, 0 or 1.
 * @return VELTO_RET_BAD_PARAM (25) for inTrigger other than 0 and 1, before anything is sent
 *         (the camera models and Tavik also leave their worker, its state and the errors it
 *         stored as they were), or for a null outTrigger.
 * @return VELTO_RET_BUSY (117) from the setter on those models while the worker's triggered
 *         measurement runs, whatever inTrigger holds (that check comes before the mode's: 2 is
 *         busy then, not 25); nothing is sent.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for an instrument mode other than 0 and 1.
 */
VELTOSDK_API int VeltoSDK_SetTriggerMode(int32_t inInstrumentNo, int32_t inTrigger);
VELTOSDK_API int VeltoSDK_GetTriggerMode(int32_t inInstrumentNo, int32_t* outTrigger);
/**
 * VeltoSDK_ClearTriggerData resets the instrument's trigger-data flag (VeltoSDK_IsTriggerData
 * reports 0 afterwards), after the data of a triggered measurement were read.
 * VeltoSDK_PerformMeasurement clears it as well. Offline the simulator keeps the flag: the clear
 * (and a measurement's) returns 0 and VeltoSDK_IsTriggerData still reads the value of the map
 * entry "COM_3_DataStatus" (0 unless set).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and
 * Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ClearTriggerData(int32_t inInstrumentNo);
/**
 * VeltoSDK_IsTriggerData reads the instrument's trigger-data flag: 1 when it holds the data of a
 * measurement made on its own trigger. While the flag is 1, the ReadLatestData functions and
 * VeltoSDK_LoadLatestData read that measurement's data.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and
 * Vardix.
 * The read waits up to 25 s for the instrument's answer (Wexo 15 s).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outData  receives the flag, 0 or 1.
 * @return the return code of an error the library's trigger worker met (camera models,
 *         Tavik), once, instead of reading the flag.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for a flag other than 0 and 1.
 * @return VELTO_RET_BAD_PARAM (25) for a null outData.
 */
VELTOSDK_API int VeltoSDK_IsTriggerData(int32_t inInstrumentNo, int32_t* outData);

/* ------------------------------------------------------------------------
 * Calibration.
 * Calibration data arrays hold 39 doubles; user-calibration identifiers are
 * 16-byte character fields.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_GetCalibrationStatus reads which calibration the instrument still needs before it
 * measures. All models. Rilko 2+, Quibra 2+ and Pavor 2+ first check the calibration interval
 * (they read the interval and the calibration dates, and drop a failure of these reads other
 * than a failed link: an instrument error, and a time-out too, which costs that read its two
 * time-outs before the state is read; 100 and 10 end the call), then read the state.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCalStatus  receives a VeltoCalibrationStatus, one of the
 *        VELTO_CALIBRATION_STATUS_* values (each explained there): 0 not calibrated (the
 *        instrument's own state), 1 white calibration missing, 2 gloss calibration missing,
 *        3 calibrated, 4 expired (Rilko, Quibra, Pavor, Ulvex and Vardix: calibrated, but the
 *        calibration interval has run out), 5 user calibration missing (user calibration on,
 *        see VeltoSDK_SetUserCalibrationEnable). A fresh simulated instrument reports 1: the
 *        simulator counts the zero calibration as done from the connect.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for an instrument state without an interface value.
 * @return VELTO_RET_BAD_PARAM (25) for a null outCalStatus; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_GetCalibrationStatus(int32_t inInstrumentNo, int32_t* outCalStatus);
/**
 * VeltoSDK_PerformZeroCalibration runs the zero calibration with the zero-calibration standard in
 * place; the call returns when the instrument has finished. The first step after connecting,
 * before VeltoSDK_PerformWhiteCalibration. All models. The camera models (Rilko, Sultor, Quibra,
 * Pavor, Ulvex, Vardix) first check the conditions (the condition motor) and, with mask detection
 * on (area 10), detect the mask and set the area; they and Brask and Tavik (no condition motor,
 * no mask detection) refuse while a triggered measurement runs; a refusal sends no calibration.
 * Time-outs: the calibration command waits up to 10 s for the instrument's answer on Halvo, 20 s
 * on Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik, 30 s on Wexo, 50 s on Rilko, Quibra, Pavor,
 * Ulvex and Vardix (the same for every calibration), so an instrument silent there costs twice
 * that and about 2 s over TCP.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_MECHANISM_BUSY (118) on a camera model while a condition motor moves,
 *         VELTO_RET_BUSY (117) on those, Brask and Tavik while a triggered measurement runs,
 *         VELTO_RET_DETECTION_FAILED (119) when no mask is found.
 */
VELTOSDK_API int VeltoSDK_PerformZeroCalibration(int32_t inInstrumentNo);
/**
 * VeltoSDK_PerformWhiteCalibration runs the white calibration with the white calibration standard
 * in place, after the zero calibration; the call returns when the instrument has finished. All
 * models. The camera models refuse and detect as for VeltoSDK_PerformZeroCalibration.
 * Time-outs: those of VeltoSDK_PerformZeroCalibration.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_PerformWhiteCalibration(int32_t inInstrumentNo);
/**
 * VeltoSDK_PerformGlossCalibration runs the gloss calibration, which gloss readings (data type 0)
 * need; the call returns when the instrument has finished. Quibra and Pavor return their 30 after
 * the ready check of VeltoSDK_PerformZeroCalibration (they read the condition motor, Quibra also
 * whether mask detection is on); the other models that do not offer it send nothing. Rilko
 * refuses and detects as for VeltoSDK_PerformZeroCalibration.
 * Offered by Halvo, Nerro and Rilko.
 * Time-outs: those of VeltoSDK_PerformZeroCalibration.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_PerformGlossCalibration(int32_t inInstrumentNo);
/**
 * VeltoSDK_PerformUserCalibration runs the user calibration (the correction
 * VeltoSDK_SetUserCalibrationEnable switches on); the call returns when the instrument has
 * finished. The camera models
 * refuse and detect as for VeltoSDK_PerformZeroCalibration. Offline on Halvo, Nerro and Rilko, in
 * a measurement mode with gloss (not 1), it clears the gloss calibration:
 * VeltoSDK_GetCalibrationStatus reports 2 until VeltoSDK_PerformGlossCalibration runs again.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and Vardix.
 * Time-outs: those of VeltoSDK_PerformZeroCalibration.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_PerformUserCalibration(int32_t inInstrumentNo);
/**
 * VeltoSDK_SetWhiteCalibrationData stores the reference values of the white calibration standard
 * with their identifier; VeltoSDK_GetWhiteCalibrationData reads them back. The set form sends the
 * identifier, then the values; every check runs before the first is sent, so a refused call leaves
 * the instrument unchanged (a failure of the second exchange leaves the new identifier stored).
 * Offline, new white data make the simulator report the white calibration as missing. All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data set (measurement area and data set) by model: Halvo 0 or 1 (the
 *        area); Nerro, Lodrix, Brask 0 to 3 (data sets 0 and 1 of area 0, then of area 1);
 *        Jekra, Dorvo, Tavik 0 or 1 (the two data sets); Rilko, Ulvex 0 to 8; Quibra 0 to 5;
 *        Pavor 0 or 2; Vardix 2 or 3; Wexo 0 to 11 (6 x light type + angle index).
 * @param inCalId  the identifier: 0 to 9999999 (Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik:
 *        0 to 99999999).
 * @param inCalData  the reference reflectances in percent: 39 doubles, each 50 to 150 (Jekra,
 *        Dorvo, Brask, Tavik and Wexo read and send elements 0 to 30 alone).
 * @arg outCalId  receives the identifier.
 * @arg outCalData  receives the values; an array of 39 doubles (31 are written where the
 *        set form takes 31).
 * @return VELTO_RET_BAD_PARAM (25) for a data set the model lacks, an identifier or value out
 *         of range, or a null pointer; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetWhiteCalibrationData(
    int32_t inInstrumentNo, int32_t inDataType, int32_t inCalId, const double* inCalData);
VELTOSDK_API int VeltoSDK_GetWhiteCalibrationData(
    int32_t inInstrumentNo, int32_t inDataType, int32_t* outCalId, double* outCalData);
/**
 * VeltoSDK_SetGlossCalibrationData stores the reference value of the gloss calibration standard of
 * one area, and the identifier; VeltoSDK_GetGlossCalibrationData reads them back. The instrument
 * keeps one value an area but one identifier for both: the identifier set with either area
 * replaces the one set with the other, and the getter reads that one with each area's value.
 * The set form checks both values before it sends the identifier and then the value.
 * Offered by Halvo, Nerro and Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inArea  the gloss area, 0 or 1.
 * @param inCalId  the identifier: 0 to 9999999 (Nerro: 0 to 99999999), one for both areas.
 * @param inCalData  the reference gloss value, 0 to 200.
 * @arg outCalId  receives the identifier, the last one set with either area.
 * @arg outCalData  receives the reference value (one double).
 * @return VELTO_RET_BAD_PARAM (25) for another area, a value out of range or a null pointer;
 *         nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetGlossCalibrationData(
    int32_t inInstrumentNo, int32_t inArea, int32_t inCalId, double inCalData);
VELTOSDK_API int VeltoSDK_GetGlossCalibrationData(
    int32_t inInstrumentNo, int32_t inArea, int32_t* outCalId, double* outCalData);
/**
 * VeltoSDK_SetUserCalibrationData stores the reference values of the user calibration with their
 * identifier; VeltoSDK_GetUserCalibrationData reads them back. The set form checks everything
 * before it sends the identifier and then the values. Offline, new user data make the simulator
 * report the user calibration as missing (5 while it is switched on).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  the data set, as for VeltoSDK_SetWhiteCalibrationData.
 * @param inCalId  the identifier: a text of at most 8 bytes in a 16-byte field (at
 *        most 16 bytes are read).
 * @param inCalData  the reference values: 39 doubles, each 50 to 150 (Jekra, Brask and Tavik
 *        read and send elements 0 to 30 alone).
 * @arg outCalId  a 16-byte field; receives the identifier's 8 bytes, zero-padded, without
 *        a terminator of its own: bytes 8 to 15 are not written, so clear the field first.
 * @arg outCalData  receives the values; an array of 39 doubles. Jekra, Brask and Tavik write
 *        only elements 0 to 30 (their 31 values) and leave elements 31 to 38 as they were.
 * @return VELTO_RET_BAD_PARAM (25) for a data set the model lacks, an identifier longer than
 *         8 bytes, a value out of range or a null pointer; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetUserCalibrationData(
    int32_t inInstrumentNo, int32_t inDataType, const char* inCalId, const double* inCalData);
VELTOSDK_API int VeltoSDK_GetUserCalibrationData(
    int32_t inInstrumentNo, int32_t inDataType, char* outCalId, double* outCalData);
/**
 * VeltoSDK_SetUserCalibrationEnable switches the user calibration on or off;
 * VeltoSDK_GetUserCalibrationEnable reads the switch. While it is on, the instrument applies the
 * user calibration to its readings and VeltoSDK_GetCalibrationStatus reports 5 until
 * VeltoSDK_PerformUserCalibration has run (one run before the switch counts; offline until new
 * user data are stored).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCalEnable  1 on, 0 off.
 * @arg outCalEnable  receives 1 or 0.
 * @return VELTO_RET_BAD_PARAM (25) for a value VeltoSDK_GetCapabilityOfUserCalibration does not
 *         list (nothing is sent) or a null outCalEnable.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for an instrument value other than 0 and 1.
 */
VELTOSDK_API int VeltoSDK_SetUserCalibrationEnable(int32_t inInstrumentNo, int32_t inCalEnable);
VELTOSDK_API int VeltoSDK_GetUserCalibrationEnable(int32_t inInstrumentNo, int32_t* outCalEnable);
/**
 * VeltoSDK_GetZeroCalibrationDate reads the date of the last zero calibration. All models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  the calibration type the date is asked for, sent to the instrument as it is:
 *        0 or 1 on Halvo, Nerro and Rilko, 0 only on Quibra, Pavor, Ulvex and Vardix (0 is
 *        the type every model takes); ignored (not sent) by Lodrix, Jekra, Dorvo, Brask, Tavik
 *        and Wexo. Which calibration type 1 names is the instrument's: the simulator keeps one
 *        zero calibration per measurement area and answers both types with the current
 *        area's date. A fresh simulated instrument counts it done on every area but dates
 *        it on the connect's area alone, with the connect's time: on another area this
 *        returns VELTO_RET_NOT_CALIBRATED with an all-zero outDate until a zero calibration
 *        there, which dates the current area alone.
 * @param outDate  receives a VeltoDateTime with the four-digit year; the camera models Rilko,
 *        Quibra, Pavor, Ulvex and Vardix convert the instrument's UTC to local time.
 * @return VELTO_RET_NOT_CALIBRATED (130) when no zero calibration is stored. An instrument
 *         connected online then replies an invalid date, whose raw values outDate holds (the
 *         year not offset by 2000); the simulator refuses before any date and leaves outDate
 *         as it was, but where its map marks the calibration done without holding its date
 *         it replies zeros, which outDate then holds.
 * @return VELTO_RET_BAD_PARAM (25) for a type the model refuses or a null outDate; nothing is
 *         sent.
 */
VELTOSDK_API int VeltoSDK_GetZeroCalibrationDate(
    int32_t inInstrumentNo, int32_t inType, VeltoDateTime* outDate);
/**
 * VeltoSDK_GetWhiteCalibrationDate, VeltoSDK_GetGlossCalibrationDate and
 * VeltoSDK_GetUserCalibrationDate read the date of the last white, gloss or user calibration.
 * VeltoSDK_GetGlossCalibrationDate is offered by Halvo, Nerro and Rilko.
 * VeltoSDK_GetUserCalibrationDate is offered by Halvo, Nerro, Lodrix, Jekra, Brask, Tavik, Rilko,
 * Quibra, Pavor, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outDate  receives a VeltoDateTime with the four-digit year; the camera models Rilko,
 *        Quibra, Pavor, Ulvex and Vardix convert the instrument's UTC to local time.
 * @return VELTO_RET_NOT_CALIBRATED (130) when that calibration was never performed. An
 *         instrument connected online then replies an invalid date, whose raw values outDate
 *         holds (the year not offset by 2000); the simulator refuses before any date and
 *         leaves outDate as it was, but where its map marks the calibration done without
 *         holding its date it replies zeros, which outDate then holds.
 * @return VELTO_RET_BAD_PARAM (25) for a null outDate; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_GetWhiteCalibrationDate(int32_t inInstrumentNo, VeltoDateTime* outDate);
VELTOSDK_API int VeltoSDK_GetGlossCalibrationDate(int32_t inInstrumentNo, VeltoDateTime* outDate);
VELTOSDK_API int VeltoSDK_GetUserCalibrationDate(int32_t inInstrumentNo, VeltoDateTime* outDate);

/* ------------------------------------------------------------------------
 * Measurement conditions.
 * Setters take the interface code, getters write it.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetWavelengthCorrection switches the instrument's wavelength correction on or off;
 * VeltoSDK_GetWavelengthCorrection reads the switch. Offered by Rilko, Quibra, Brask, Tavik,
 * Ulvex and Vardix.
 * No capability query describes this setting.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on; another value returns 25 and nothing is sent.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter when the instrument reports another
 *         value (Rilko, Quibra, Ulvex, Vardix); Brask and Tavik return 25 in that case.
 */
VELTOSDK_API int VeltoSDK_SetWavelengthCorrection(int32_t inInstrumentNo, int32_t inEnable);
VELTOSDK_API int VeltoSDK_GetWavelengthCorrection(int32_t inInstrumentNo, int32_t* outEnable);
/**
 * VeltoSDK_SetMeasurementArea selects the measurement area (aperture); VeltoSDK_GetMeasurementArea
 * reads it. Codes (VeltoMeasurementArea, translated by the model; VeltoSDK_GetCapabilityOfMeasArea
 * lists them):
 *   Rilko, Ulvex: 0 to 3 and 10         Quibra: 0 to 2 and 10
 *   Pavor: 0 and 2                      Vardix: 1, 4 and 10
 *   Halvo, Nerro, Lodrix, Brask: 0 or 1, read only.
 * Area 10 switches the automatic area on: the fitted mask is detected (from the finder image on
 * Rilko and Quibra, which needs the finder opened by VeltoSDK_SetFinderEnable; by the instrument
 * on Ulvex and Vardix) and the area is set from it before each measurement and calibration; when
 * no mask is found these fail with VELTO_RET_DETECTION_FAILED (119), a measurement through
 * VeltoSDK_PollingMeasurement. Setting another area switches the automatic area off.
 * The setter waits for the condition motor (up to about 50 s).
 * VeltoSDK_SetMeasurementArea is offered by Rilko, Quibra, Pavor, Ulvex and Vardix.
 * VeltoSDK_GetMeasurementArea is offered by Halvo, Nerro, Lodrix, Brask, Rilko, Quibra, Pavor,
 * Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inArea  an area code of the model's list; another code returns 25. Nothing is sent
 *        first but on the camera models: they read the condition motor (busy check) and,
 *        for any area but 10, Rilko, Quibra, Ulvex and Vardix read whether mask detection
 *        is on and switch it off, then on again when it was on (offline an absent
 *        detection entry is written as 0, the value its absence reads as).
 * @arg outArea  receives the area code, 10 while the automatic area is on.
 * @return VELTO_RET_CAMERA_ERROR (116) for area 10 on Rilko and Quibra while no finder camera
 *         is open.
 * @return VELTO_RET_CONDITION_CONFLICT (170) on Rilko and Ulvex for an area other than 2 under
 *         measurement type 1; nothing is changed. The automatic area (10) is refused so on
 *         Rilko 1 only: Rilko 2+ and Ulvex switch it on under type 1 too.
 * @return VELTO_RET_MECHANISM_BUSY (118) while a condition motor moves, VELTO_RET_BUSY (117)
 *         while a triggered measurement runs; nothing is changed.
 * @return VELTO_RET_MOTOR_TIMEOUT (182) when the motor still moves after about 50 s (the new
 *         area has been sent).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for an instrument code without an
 *         area code.
 */
VELTOSDK_API int VeltoSDK_SetMeasurementArea(int32_t inInstrumentNo, int32_t inArea);
VELTOSDK_API int VeltoSDK_GetMeasurementArea(int32_t inInstrumentNo, int32_t* outArea);
/**
 * VeltoSDK_SetMeasurementType selects the measurement type and waits for the condition motor (up
 * to about 50 s); VeltoSDK_GetMeasurementType reads it. Offered by Rilko and Ulvex, types 0
 * and 1 (VeltoSDK_GetCapabilityOfMeasType).
 * Type 1 restricts the other conditions to area 2 and specular component 0, on Rilko also to
 * measurement mode 1 and UV setting 0, on Ulvex to UV filter 999 without sample temperature;
 * other values of those setters then return VELTO_RET_CONDITION_CONFLICT (170). Offline the
 * simulator switches to these values when type 1 is set.
 * Time-outs: the type's command waits up to 50 s for its answer, then each read of the motor 10 s.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  0 or 1; another value returns 25 after the busy check's read of the condition
 *        motor, and nothing else is sent. Quibra, Pavor and Vardix return their 30 after that
 *        read too, for any value.
 * @arg outType  receives 0 or 1.
 * @return VELTO_RET_CONDITION_CONFLICT (170) on Rilko for type 1 while the measurement mode is
 *         not 1; nothing is changed.
 * @return VELTO_RET_MECHANISM_BUSY (118) while a condition motor moves, VELTO_RET_BUSY (117)
 *         while a triggered measurement runs; nothing is changed. Quibra, Pavor and Vardix refuse
 *         VeltoSDK_SetMeasurementType with 30 after that busy check, and answer 118 or 117 while
 *         it refuses, so a call retried there on 118 ends in 30.
 * @return VELTO_RET_MOTOR_TIMEOUT (182) when the motor still moves after about 50 s.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for another instrument code.
 */
VELTOSDK_API int VeltoSDK_SetMeasurementType(int32_t inInstrumentNo, int32_t inType);
VELTOSDK_API int VeltoSDK_GetMeasurementType(int32_t inInstrumentNo, int32_t* outType);
/**
 * VeltoSDK_SetMeasurementAngle selects the angles a measurement of the multi-angle instrument
 * covers; VeltoSDK_GetMeasurementAngle reads them. Offered by Wexo;
 * VeltoSDK_GetCapabilityOfMeasAngle lists the six bits. Offline the simulator fills only the
 * selected angles.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inAngle  any combination of the VeltoMeasurementAngle bits 0x01 to 0x20; higher bits
 *        are ignored. No angle bit, or -1, returns 25 and nothing is sent.
 * @arg outAngle  receives the angle bits (1 to 63).
 */
VELTOSDK_API int VeltoSDK_SetMeasurementAngle(int32_t inInstrumentNo, int32_t inAngle);
VELTOSDK_API int VeltoSDK_GetMeasurementAngle(int32_t inInstrumentNo, int32_t* outAngle);
/**
 * VeltoSDK_SetTiltDetection switches the tilt detection of the multi-angle instrument on or
 * off; VeltoSDK_GetTiltDetection reads it. Offered by Wexo; VeltoSDK_GetCapabilityOfTiltDetection
 * lists 0 and 1.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDetection  0 off, 1 on; another value returns 25 and nothing is sent.
 * @arg outDetection  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for another instrument value.
 */
VELTOSDK_API int VeltoSDK_SetTiltDetection(int32_t inInstrumentNo, int32_t inDetection);
VELTOSDK_API int VeltoSDK_GetTiltDetection(int32_t inInstrumentNo, int32_t* outDetection);
/**
 * VeltoSDK_SetMeasurementMode selects the measurement mode; VeltoSDK_GetMeasurementMode reads it.
 * The model translates the code (VeltoMeasurementMode); VeltoSDK_GetCapabilityOfMeasMode lists
 * the accepted codes:
 *   Halvo: 0, 1, 2                    Nerro: 0 to 3 (sent as they are)
 *   Lodrix, Jekra, Dorvo, Brask, Tavik: 1 and 3 (instrument modes 0 and 1)
 *   Rilko: 0 colour and gloss, 1 colour only.
 * Offline, a mode that excludes SMC (VeltoSDK_SetCondSMC: Halvo and Nerro 2; Nerro, Lodrix,
 * Jekra, Brask and Tavik 3) also switches SMC off.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik and Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inMode  a code of the model's list; another code returns 25 and nothing is sent, except
 *        the busy check's read of the condition motor on Rilko, which comes first (as it does
 *        before the 30 of Quibra, Pavor, Ulvex and Vardix).
 * @arg outMode  receives the code.
 * @return VELTO_RET_CONDITION_CONFLICT (170) when the mode is not allowed with the other
 *         conditions: Nerro mode 3 in instrument mode 1 or under UV setting 7, Rilko mode 0
 *         under measurement type 1.
 * @return VELTO_RET_MECHANISM_BUSY (118) or VELTO_RET_BUSY (117) on the camera models while a
 *         condition motor moves or a triggered measurement runs; nothing is changed.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for an instrument code without a mode.
 */
VELTOSDK_API int VeltoSDK_SetMeasurementMode(int32_t inInstrumentNo, int32_t inMode);
VELTOSDK_API int VeltoSDK_GetMeasurementMode(int32_t inInstrumentNo, int32_t* outMode);
/**
 * VeltoSDK_SetSpecularComponent selects the specular component measured (VeltoSpecularComponent:
 * 0 SCI, 1 SCE, 2 both, sent as they are); VeltoSDK_GetSpecularComponent reads it. Offered by
 * Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and Vardix
 * (VeltoSDK_GetCapabilityOfSpecularComponent lists 0, 1, 2).
 * On Ulvex and Vardix the setter waits for the specular motor (up to 10 s).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inSpecularComponent  0, 1 or 2; another value returns 25 and nothing is sent, except
 *        the busy check's read of the condition motor on the camera models, which comes first
 *        (as it does before Pavor's 30).
 * @arg outSpecularComponent  receives 0, 1 or 2.
 * @return VELTO_RET_CONDITION_CONFLICT (170) for 1 or 2 under measurement type 1 (Rilko, Ulvex),
 *         and for 2 under UV setting 7 (Nerro 3+, Lodrix 3+).
 * @return VELTO_RET_MECHANISM_BUSY (118) or VELTO_RET_BUSY (117) on the camera models while a
 *         condition motor moves or a triggered measurement runs; nothing is changed.
 * @return VELTO_RET_MOTOR_TIMEOUT (182) on Ulvex and Vardix when the motor still moves after 10 s.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for another instrument code.
 */
VELTOSDK_API int VeltoSDK_SetSpecularComponent(int32_t inInstrumentNo, int32_t inSpecularComponent);
VELTOSDK_API int VeltoSDK_GetSpecularComponent(
    int32_t inInstrumentNo, int32_t* outSpecularComponent);
/**
 * VeltoSDK_SetUv selects the UV setting of the illumination; VeltoSDK_GetUv reads it. The model
 * translates the code (VeltoUvSetting); VeltoSDK_GetCapabilityOfUv lists the accepted codes:
 *   Nerro 1, Lodrix 1: 0 UV 100 %, 1 UV cut (sent as they are)
 *   Nerro 2, Lodrix 2: 0, 1 and 9 UV adjusted (instrument codes 0, 1, 2)
 *   Nerro 3+, Lodrix 3+: also 7, UV 100 % and UV cut in one measurement (code 3)
 *   Rilko, Pavor: 0 and the UV-adjusted settings 7, 8, 15, 16, 9, 10, 11, 12 (codes 0
 *   and 3 to 10); 1 is not offered.
 * Offered by Nerro, Lodrix, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inUv  a code of the model's list; another code returns 25 and nothing is sent, except
 *        the busy check's read of the condition motor on Rilko and Pavor, which comes first
 *        (as it does before Quibra's 30).
 * @arg outUv  receives the code.
 * @return VELTO_RET_CONDITION_CONFLICT (170) for a setting other than 0 under measurement type 1
 *         (Rilko), and on Nerro 3+ and Lodrix 3+ for 7 while the specular component is 2 or
 *         the measurement mode is 3 (offline the simulator refuses it so; Rilko takes 7 under
 *         any specular component).
 * @return VELTO_RET_MECHANISM_BUSY (118) or VELTO_RET_BUSY (117) on Rilko and Pavor while a
 *         condition motor moves or a triggered measurement runs; nothing is changed.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for an instrument code without a UV
 *         setting.
 */
VELTOSDK_API int VeltoSDK_SetUv(int32_t inInstrumentNo, int32_t inUv);
VELTOSDK_API int VeltoSDK_GetUv(int32_t inInstrumentNo, int32_t* outUv);
/**
 * VeltoSDK_SetUvFilter sets the UV filter and waits for the filter motor (up to 20 s);
 * VeltoSDK_GetUvFilter reads it. Offered by Ulvex and Vardix; VeltoSDK_GetCapabilityOfUvFilter
 * gives the range 0 to 999.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inUv  filter value 0 to 999, sent as it is; 999 is no UV filter. Another value returns
 *        25 after the busy check's read of the condition motor (Ulvex then also reads the
 *        measurement type), and nothing else is sent. Rilko, Quibra and Pavor return their 30
 *        after the motor read too.
 * @arg outUv  receives 0 to 999.
 * @return VELTO_RET_CONDITION_CONFLICT (170) on Ulvex for any value but 999 under measurement
 *         type 1 (tested before the range).
 * @return VELTO_RET_MECHANISM_BUSY (118) while a condition motor moves, VELTO_RET_BUSY (117)
 *         while a triggered measurement runs; nothing is changed.
 * @return VELTO_RET_MOTOR_TIMEOUT (182) when the motor still moves after 20 s (the value has
 *         been sent).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for an instrument value of 1000 or more.
 */
VELTOSDK_API int VeltoSDK_SetUvFilter(int32_t inInstrumentNo, int32_t inUv);
VELTOSDK_API int VeltoSDK_GetUvFilter(int32_t inInstrumentNo, int32_t* outUv);
/**
 * VeltoSDK_SetAutoAverageTimes sets the instrument's automatic averaging count (readings
 * averaged per measurement); VeltoSDK_GetAutoAverageTimes reads it. Offered by all models;
 * VeltoSDK_GetCapabilityOfAutoAverageTimes gives the range 1 to 10.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inTimes  1 to 10; another value returns 25 and nothing is sent.
 * @arg outTimes  receives the count the instrument holds.
 */
VELTOSDK_API int VeltoSDK_SetAutoAverageTimes(int32_t inInstrumentNo, int32_t inTimes);
VELTOSDK_API int VeltoSDK_GetAutoAverageTimes(int32_t inInstrumentNo, int32_t* outTimes);
/**
 * VeltoSDK_SetManualAverageTimes sets the instrument's manual averaging count;
 * VeltoSDK_GetManualAverageTimes reads it. VeltoSDK_GetCapabilityOfManuAverageTimes gives the
 * range: 1 to 30 on Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik,
 * 1 to 10 on Wexo.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inTimes  a count within the model's range; another value returns 25, nothing is sent.
 * @arg outTimes  receives the count the instrument holds.
 */
VELTOSDK_API int VeltoSDK_SetManualAverageTimes(int32_t inInstrumentNo, int32_t inTimes);
VELTOSDK_API int VeltoSDK_GetManualAverageTimes(int32_t inInstrumentNo, int32_t* outTimes);
/**
 * VeltoSDK_SetManualAverageSaveMode sets the save mode of manual averaging;
 * VeltoSDK_GetManualAverageSaveMode reads it. The instrument holds the inverted code (interface
 * 0 is its 1). Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik
 * (VeltoSDK_GetCapabilityOfManuAverageSaveMode lists 0, 1).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inMode  0 or 1; another value returns 25 and nothing is sent.
 * @arg outMode  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for another instrument value.
 */
VELTOSDK_API int VeltoSDK_SetManualAverageSaveMode(int32_t inInstrumentNo, int32_t inMode);
VELTOSDK_API int VeltoSDK_GetManualAverageSaveMode(int32_t inInstrumentNo, int32_t* outMode);
/**
 * VeltoSDK_SetCondSMC writes the SMC condition (switch, threshold, averaging count);
 * VeltoSDK_GetCondSMC reads it. Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask
 * and Tavik.
 * VeltoSDK_GetCapabilityOfSmcEnable lists 0, 1 and VeltoSDK_GetCapabilityOfSmcTimes gives 3 to
 * 10; VeltoSDK_GetCapabilityOfSmcThreshold returns 30 on every model.
 * All three values are checked before anything is sent; switch, threshold and count then go out
 * in this order, and a refusal ends the sequence.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCond  a VeltoSmcCond record read: enable 0 or 1, threshold 0.01 to 9.99 (sent in
 *        single precision), times 3 to 10; a null pointer or a value outside these returns 25.
 * @arg outCond  a VeltoSmcCond record written with the three values.
 * @return VELTO_RET_CONDITION_CONFLICT (170) when switching SMC on is refused: in instrument
 *         mode 1 and in measurement mode 2 (Halvo, Nerro) or 3 (Nerro, Lodrix, Jekra, Brask,
 *         Tavik); threshold and count are then not written.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for a switch value other than 0, 1.
 */
VELTOSDK_API int VeltoSDK_SetCondSMC(int32_t inInstrumentNo, const VeltoSmcCond* inCond);
VELTOSDK_API int VeltoSDK_GetCondSMC(int32_t inInstrumentNo, VeltoSmcCond* outCond);
/**
 * VeltoSDK_SetSampleTemperatureEnable switches the measurement of the sample temperature (data
 * type 17) on or off; VeltoSDK_GetSampleTemperatureEnable reads the switch. Offered by Ulvex.
 * No capability query describes it.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on; another value returns 25 and nothing is sent.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_CONDITION_CONFLICT (170) when switching on under measurement type 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the getter for another instrument value.
 */
VELTOSDK_API int VeltoSDK_SetSampleTemperatureEnable(int32_t inInstrumentNo, int32_t inEnable);
VELTOSDK_API int VeltoSDK_GetSampleTemperatureEnable(int32_t inInstrumentNo, int32_t* outEnable);
/**
 * VeltoSDK_SetDisplayType selects the instrument's display types, a set of single-bit flags;
 * VeltoSDK_GetDisplayType reads them. VeltoSDK_GetCapabilityOfDisplayType lists the bits:
 *   Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik: 1, 2, 4 ... 128
 *   Wexo 1: 1, 2, 16, 32, 128, 256, 512; Wexo 2+ also 1024 and 2048 (translated by the model).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDisplayType  at least one of the model's bits; no bit, or another bit, returns 25
 *        and nothing is sent.
 * @arg outDisplayType  receives the bits; instrument bits without an interface bit are dropped.
 */
VELTOSDK_API int VeltoSDK_SetDisplayType(int32_t inInstrumentNo, int32_t inDisplayType);
VELTOSDK_API int VeltoSDK_GetDisplayType(int32_t inInstrumentNo, int32_t* outDisplayType);

/* ------------------------------------------------------------------------
 * Offline mode.
 * Call VeltoSDK_SetOfflineMode(any, VELTO_OFFLINE) before VeltoSDK_Connect
 * with a port name of the form <product>_<protocol version>.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetOfflineMode switches offline mode for the whole process; it governs the instruments
 * connected after it, while connected ones keep their mode. In offline mode VeltoSDK_Connect takes
 * a port name "<product>_<version>" and builds a simulated instrument of that model and protocol
 * version, whose state is a key/value map (see VeltoSDK_GetOfflineMapEach). Needs no instrument;
 * always returns 0.
 * @param inInstrumentNo  not used (any value).
 * @param inOfflineMode  VELTO_OFFLINE (1) switches offline mode on; any other value switches
 *        it off.
 */
VELTOSDK_API int VeltoSDK_SetOfflineMode(int inInstrumentNo, int inOfflineMode);
/**
 * VeltoSDK_GetSimulatedModel tells which simulated model VeltoSDK_Connect makes offline of a port
 * name, without connecting anything, so that an application can say so before or after the
 * connect. The name is read as the connect reads it (at most 31 bytes): the product before
 * the first "_", compared exactly, and the version from the digits right after it modulo 65536
 * (none: 0); the model is the product's class of that version, else its newest ("Halvo_9",
 * "Halvo_x" and "Halvo" make the newest Halvo). The name says its model exactly when it is the model's
 * own name, or, where one class serves every version, the product alone or with a version
 * written in its plain form below 65536: digits without a leading zero and nothing after them
 * ("Brask_1", "Brask_0", "Brask_65535"; not "Brask_01" nor "Brask_70000", version 4464);
 * "Halvo_01", "Halvo_1x" and "Halvo_65537" make a Halvo 1 but do not say so. It reads no
 * instrument and works whether offline mode is on or not.
 * @param inPortInfo  the port name, a VeltoPortInfo record (as for VeltoSDK_Connect).
 * @param outModel  receives a VeltoSimulatedModel: the model's name and product, the version
 *        read, the version of the class that serves it and whether the name says that model;
 *        zero-filled when the name makes no simulated model.
 * @return VELTO_RET_BAD_PARAM (25) for a null argument.
 * @return VELTO_RET_NO_DEVICE (10) when the name makes no simulated model (an unknown product,
 *         "halvo_1" among them, or an empty name): an offline connect of it returns 10 as well.
 */
VELTOSDK_API int VeltoSDK_GetSimulatedModel(const VeltoPortInfo* inPortInfo, VeltoSimulatedModel* outModel);
/**
 * VeltoSDK_SetWarning replaces the warning word of a connected instrument, to simulate an
 * instrument warning. The bits are taken in the instrument's form and translated as the warnings
 * of instrument replies are, so VeltoSDK_GetWarning reports the translated bits (instrument bit
 * 0x2 reads as 0x100000; bits without an interface bit are dropped). While the word is not 0 the
 * instrument's functions return VELTO_RET_WARNING (1), this one included (not VeltoSDK_GetWarning;
 * see there for the measurement functions). Offline the word stays until the next
 * VeltoSDK_SetWarning (0 clears it) or the simulator clears its bits; on an instrument connected
 * online the next successful exchange replaces it. Nothing is sent.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param warning  the instrument warning bits; 0 for none.
 */
VELTOSDK_API int VeltoSDK_SetWarning(int inInstrumentNo, int warning);
/**
 * VeltoSDK_SetErrorCode makes the next command the simulated instrument answers fail once with an
 * injected error, to test an application's error handling; the command after it runs normally. It
 * has no effect on an instrument connected online (its commands never take the code). Nothing is
 * sent now; a later code replaces a pending one.
 * A network fault is tested with the codes of a lost link: -9986 an instrument that does not
 * answer (210), -9989 a link that failed (100), -9990 a link that could not send, as after a TCP
 * peer closed (10). The call that meets one returns at once (a real link takes its time-outs
 * first, for 210 about 22 s, up to 52 s by the exchange: docs/connecting.md), and the number
 * stays connected (VeltoSDK_GetConnectionId still
 * gives its id), as after a real lost link; but the simulated link is not lost: the next calls
 * answer normally, where after a real close, reset or failed reopening every later call returns
 * 10 until the program disconnects and connects again. So an offline test reaches what the
 * program does with the first failing call (its reconnect path); the 10 of the calls after it
 * comes only from a real link (a TCP peer that closes: docs/connecting.md).
 *
 * The code waits for the next exchange with the simulated instrument, whichever call or thread
 * makes it: calls that answer from the host (capability queries, the host-side caches, the
 * GetLatestData functions, refusals of an argument) leave it pending. The call whose exchange
 * takes it fails with the code's return code, unless it handles the failure itself: Rilko 2+,
 * Quibra 2+ and Pavor 2+ drop it in the calibration-interval check that opens
 * VeltoSDK_GetCalibrationStatus (which then returns 0 and the state), VeltoSDK_Disconnect
 * ignores it, and the worker thread of Rilko and Quibra (running from the connect) and of Brask,
 * Tavik, Ulvex and Vardix (in trigger mode 1) exchanges every 0.1 s and takes a code that waits
 * longer. So inject right before the call meant, on the same thread.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param code  one of the library's internal error codes (negative); the failing call returns
 *        the code paired with it:
 *          -9992, -9953, -9942: VELTO_RET_BAD_PARAM (25)
 *          -9994, -9993, -9956, -9954: VELTO_RET_NOT_SUPPORTED (30)
 *          -9991: VELTO_RET_NO_DATA (45); -9961: VELTO_RET_DATA_PROTECTED (46)
 *          -9997, -9990, -9958: VELTO_RET_NO_DEVICE (10)
 *          -9998, -9996, -9995, -9989: VELTO_RET_CONNECTION_ERROR (100)
 *          -9975, -9974, -9969, -9966: VELTO_RET_NOT_CALIBRATED (130) (no valid zero, white,
 *            gloss, user calibration); -9965: VELTO_RET_USER_CALIBRATION_NOT_SET (131)
 *          -9986: VELTO_RET_TIMEOUT (210)
 *          -9972, -9971: 50; -9978: 110; -9983: 111; -9982: 112; -9981: 113; -9973: 114;
 *            -9977, -9976, -9970, -9968: 120; -9962: 140; -9945: 173; -9944: 174;
 *            -9985, -9984: 180 (the VELTO_RET_INSTRUMENT_ERROR_* codes)
 *          -9967: 115; -9950: 116; -9947: 117; -9946: 118; -9941: 119; -9964: 170; -9963: 171;
 *            -9949: 172; -9940: 175; -9937: 176; -9938, -9980, -9979: 182; -9952, -9943: 190;
 *            -9951: 195; -9948: 196; -9960: 198 (the codes of those names)
 *          -9999, -9988, -9987, -9959, -9957, -9955: VELTO_RET_ERROR (200)
 *        Any other code (a return code such as 130 included) makes the call return
 *        VELTO_RET_ERROR (200). 0 removes a pending code.
 */
VELTOSDK_API int VeltoSDK_SetErrorCode(int inInstrumentNo, int code);
/**
 * VeltoSDK_GetOfflineMapCount reads the number of entries of the simulated instrument's map. Every
 * connected instrument has a map; one connected online has an empty one.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCount  receives the number of entries.
 * @return VELTO_RET_BAD_PARAM (25) for a null outCount.
 */
VELTOSDK_API int VeltoSDK_GetOfflineMapCount(int inInstrumentNo, int* outCount);
/**
 * VeltoSDK_BeginOfflineMap and VeltoSDK_GetOfflineMapEach enumerate the simulated instrument's map
 * in key order: VeltoSDK_BeginOfflineMap moves to the first entry, then each
 * VeltoSDK_GetOfflineMapEach copies the current entry and moves to the next. Keys name instrument
 * fields, e.g. "CDT_0_WhiteCalId". The position is a key, so entries the simulator adds or removes
 * meanwhile do not disturb it; VeltoSDK_SetOfflineMapEach rewinds it to the first entry.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @arg outEntry  receives a VeltoOfflineMapEntry: Key and Value as NUL-terminated texts,
 *        each cut to 199 bytes and zero-filled.
 * @return VELTO_RET_NO_DATA (45) from VeltoSDK_GetOfflineMapEach past the last entry, and
 *         before the first VeltoSDK_BeginOfflineMap (the position starts at the end).
 * @return VELTO_RET_BAD_PARAM (25) for a null outEntry.
 */
VELTOSDK_API int VeltoSDK_BeginOfflineMap(int inInstrumentNo);
VELTOSDK_API int VeltoSDK_GetOfflineMapEach(int inInstrumentNo, VeltoOfflineMapEntry* outEntry);
/**
 * VeltoSDK_SetOfflineMapEach stores one entry in the simulated instrument's map, adding the key
 * when it is new, so that an application can set up a simulated state (stored data, settings,
 * calibration status). The simulator reads the value when a later command needs it: text that is
 * no number where a number belongs, or a number out of the field's range, makes that command
 * return VELTO_RET_BAD_PARAM (25). The enumeration of VeltoSDK_GetOfflineMapEach starts again at
 * the first entry.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEntry  a VeltoOfflineMapEntry: Key and Value, each read up to its NUL or its 200th
 *        byte.
 * @return VELTO_RET_BAD_PARAM (25) for a null inEntry.
 */
VELTOSDK_API int VeltoSDK_SetOfflineMapEach(
    int inInstrumentNo, const VeltoOfflineMapEntry* inEntry);
/**
 * VeltoSDK_SetOfflineOutputMode chooses the measurement data the simulated instrument returns.
 * Both values are checked before either is stored. On an instrument connected online it
 * checks them the same way and then changes nothing: it returns 0 and sends nothing.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inOutputMode  0 (the start): spectra that change with each measurement, drawn from
 *        a set of reference curves; 1: a fixed curve per data type.
 * @param inVariation  1 multiplies the simulated values by a random factor of 0.95 to 1.05,
 *        drawn anew on every read of the latest data: two VeltoSDK_ReadLatestDataSpec (or
 *        ...Color) calls on one measurement give different values, while the copy
 *        VeltoSDK_LoadLatestData made stays as it was read (an application that wants one
 *        reading reads it once); 0 (the start) returns the values unchanged.
 * @return VELTO_RET_BAD_PARAM (25) for a value other than 0 and 1; nothing changes.
 */
VELTOSDK_API int VeltoSDK_SetOfflineOutputMode(
    int inInstrumentNo, unsigned int inOutputMode, unsigned int inVariation);

/* ------------------------------------------------------------------------
 * UV adjustment.
 * Profiles and measured spectra are 39 doubles, 360 to 740 nm in 10-nm steps.
 * inType: 0 SCI, 1 SCE, -1 the single geometry; inCond: VeltoUvAdjustCondition.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_ClearUvAdjustInfo empties the host-side store of the UV adjustment: the reference
 * profiles, the whiteness, tint and ISO-brightness targets, the Ganz sets and the measured spectra
 * of every geometry and measuring area. Nothing is sent; the coefficients the instrument keeps
 * stay (see VeltoSDK_ClearCoefForUvAdjust).
 *
 * A UV adjustment runs: clear; store the reference of the condition (profile, index target or
 * Ganz set); either VeltoSDK_PerformUvAdjust (the instrument measures the reference sample) or
 * VeltoSDK_SetDataForUvAdjust and VeltoSDK_PerformUvAdjustUsingData; the fitted coefficients go
 * to the instrument, where VeltoSDK_GetCoefForUvAdjust reads them.
 *
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ClearUvAdjustInfo(int inInstrumentNo);
/**
 * VeltoSDK_SetProfileForUvAdjust stores the reference profile of the profile condition
 * (VELTO_UV_ADJUST_PROFILE) in the host-side store, for every geometry of the model (SCI and SCE,
 * or the single geometry of Pavor); VeltoSDK_GetProfileForUvAdjust reads the profile of the first
 * geometry (SCI, or the single one). Nothing is sent to the instrument.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData   (Set) 39 doubles, reflectance in percent at 360 to 740 nm, each 0.01 to 200.
 * @arg outData  (Get) receives 39 doubles.
 * @return VELTO_RET_BAD_PARAM (25) for a null array or a value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when no profile is stored (output unchanged).
 */
VELTOSDK_API int VeltoSDK_SetProfileForUvAdjust(int inInstrumentNo, const double* inData);
VELTOSDK_API int VeltoSDK_GetProfileForUvAdjust(int inInstrumentNo, double* outData);
/**
 * VeltoSDK_SetWiForUvAdjust stores the CIE whiteness target of the conditions VELTO_UV_ADJUST_WI
 * and VELTO_UV_ADJUST_WI_TINT in the host-side store, for every geometry of the model;
 * VeltoSDK_GetWiForUvAdjust reads that of the first geometry (SCI, or Pavor's single one).
 * Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData   (Set) a VeltoUvAdjustIndex: value 40 to 250, tolerance 0.2 to 3.0.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a null record or a value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when no target is stored.
 */
VELTOSDK_API int VeltoSDK_SetWiForUvAdjust(int inInstrumentNo, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetWiForUvAdjust(int inInstrumentNo, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetTintForUvAdjust stores the CIE tint target of the conditions VELTO_UV_ADJUST_TINT
 * and VELTO_UV_ADJUST_WI_TINT in the host-side store, for every geometry of the model;
 * VeltoSDK_GetTintForUvAdjust reads that of the first geometry. Nothing is sent. Nerro and Lodrix
 * adjust to tint only together with whiteness.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData   (Set) a VeltoUvAdjustIndex: value -6 to 6, tolerance 0.05 to 0.3.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a null record or a value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when no target is stored.
 */
VELTOSDK_API int VeltoSDK_SetTintForUvAdjust(int inInstrumentNo, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetTintForUvAdjust(int inInstrumentNo, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetIsoBrightnessForUvAdjust stores the ISO-brightness (R457) target of the condition
 * VELTO_UV_ADJUST_ISO_BRIGHTNESS in the host-side store, for every geometry of the model;
 * VeltoSDK_GetIsoBrightnessForUvAdjust reads that of the first geometry. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData   (Set) a VeltoUvAdjustIndex: value 40 to 250, tolerance 0.5 to 3.0.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a null record or a value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when no target is stored.
 */
VELTOSDK_API int VeltoSDK_SetIsoBrightnessForUvAdjust(
    int inInstrumentNo, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetIsoBrightnessForUvAdjust(
    int inInstrumentNo, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetGanzForUvAdjust stores the Ganz set of the condition VELTO_UV_ADJUST_GANZ (a
 * whiteness and a tint target for each of four or five reference samples) in the host-side store,
 * for every geometry of the model; VeltoSDK_GetGanzForUvAdjust reads that of the first geometry.
 * Nothing is sent. The samples' spectra go in with VeltoSDK_SetDataForUvAdjust (numbers 0 to
 * count - 1).
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData   (Set) a VeltoUvAdjustGanz: count 4 or 5; of the first count entries each
 *                 whiteness 40 to 250 and each tint -6 to 6 (further entries are not read).
 * @arg outData  (Get) a VeltoUvAdjustGanz (84 bytes) that receives the set: count and all five
 *                 entries, of which those after count are no part of the set (they hold what an
 *                 earlier set of five stored there, or 0).
 * @return VELTO_RET_BAD_PARAM (25) for a null record, another count or a value out of range.
 * @return VELTO_RET_NO_DATA (45) from the Get form when no set is stored.
 */
VELTOSDK_API int VeltoSDK_SetGanzForUvAdjust(int inInstrumentNo, const VeltoUvAdjustGanz* inData);
VELTOSDK_API int VeltoSDK_GetGanzForUvAdjust(int inInstrumentNo, VeltoUvAdjustGanz* outData);
/**
 * VeltoSDK_SetEachProfileForUvAdjust stores the reference profile of one geometry in the
 * host-side store; VeltoSDK_GetEachProfileForUvAdjust reads it. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inData   (Set) 39 doubles, reflectance in percent at 360 to 740 nm, each 0.01 to 200.
 * @arg outData  (Get) receives 39 doubles.
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, a null array or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that geometry has no profile.
 */
VELTOSDK_API int VeltoSDK_SetEachProfileForUvAdjust(
    int inInstrumentNo, int inType, const double* inData);
VELTOSDK_API int VeltoSDK_GetEachProfileForUvAdjust(
    int inInstrumentNo, int inType, double* outData);
/**
 * VeltoSDK_SetEachWiForUvAdjust stores the whiteness target (conditions WI and WI and Tint) of one
 * geometry in the host-side store; VeltoSDK_GetEachWiForUvAdjust reads it. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inData   (Set) a VeltoUvAdjustIndex: value 40 to 250, tolerance 0.2 to 3.0.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, a null record or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that geometry has no target.
 */
VELTOSDK_API int VeltoSDK_SetEachWiForUvAdjust(
    int inInstrumentNo, int inType, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetEachWiForUvAdjust(
    int inInstrumentNo, int inType, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetEachTintForUvAdjust stores the tint target (conditions Tint and WI and Tint) of one
 * geometry in the host-side store; VeltoSDK_GetEachTintForUvAdjust reads it. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inData   (Set) a VeltoUvAdjustIndex: value -6 to 6, tolerance 0.05 to 0.3.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, a null record or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that geometry has no target.
 */
VELTOSDK_API int VeltoSDK_SetEachTintForUvAdjust(
    int inInstrumentNo, int inType, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetEachTintForUvAdjust(
    int inInstrumentNo, int inType, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetEachIsoBrightnessForUvAdjust stores the ISO-brightness target of one geometry in the
 * host-side store; VeltoSDK_GetEachIsoBrightnessForUvAdjust reads it. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inData   (Set) a VeltoUvAdjustIndex: value 40 to 250, tolerance 0.5 to 3.0.
 * @arg outData  (Get) a VeltoUvAdjustIndex that receives value and tolerance.
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, a null record or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that geometry has no target.
 */
VELTOSDK_API int VeltoSDK_SetEachIsoBrightnessForUvAdjust(
    int inInstrumentNo, int inType, const VeltoUvAdjustIndex* inData);
VELTOSDK_API int VeltoSDK_GetEachIsoBrightnessForUvAdjust(
    int inInstrumentNo, int inType, VeltoUvAdjustIndex* outData);
/**
 * VeltoSDK_SetEachGanzForUvAdjust stores the Ganz set of one geometry in the host-side store;
 * VeltoSDK_GetEachGanzForUvAdjust reads it. Nothing is sent.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inData   (Set) a VeltoUvAdjustGanz: count 4 or 5; of the first count entries each
 *                 whiteness 40 to 250 and each tint -6 to 6 (further entries are not read).
 * @arg outData  (Get) a VeltoUvAdjustGanz (84 bytes) that receives the set: count and all five
 *                 entries, of which those after count are no part of the set (they hold what an
 *                 earlier set of five stored there, or 0).
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, a null record, another
 *         count or a value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that geometry has no set.
 */
VELTOSDK_API int VeltoSDK_SetEachGanzForUvAdjust(
    int inInstrumentNo, int inType, const VeltoUvAdjustGanz* inData);
VELTOSDK_API int VeltoSDK_GetEachGanzForUvAdjust(
    int inInstrumentNo, int inType, VeltoUvAdjustGanz* outData);
/**
 * VeltoSDK_SetDataForUvAdjust stores one measured reference sample in the host-side store, its
 * UV-included ("full") and its UV-cut spectrum, under the geometry, the sample number and the
 * current measuring area (read from the instrument); VeltoSDK_GetDataForUvAdjust reads the pair
 * stored for the current area. VeltoSDK_PerformUvAdjustUsingData fits from sample 0 (the Ganz
 * condition from samples 0 to count - 1); VeltoSDK_PerformUvAdjust replaces sample 0 with its
 * own measurement. Pairs stored under another area are not seen after the area has changed.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inNum   sample number, 0 to 4.
 * @param inFull  Set: 39 doubles, reflectance in percent at 360 to 740 nm, each 0 to 300;
 *                Get: receives the 39 values.
 * @param inCut   the same for the UV-cut spectrum.
 * @return VELTO_RET_BAD_PARAM (25) for a geometry the model does not have, inNum outside 0 to 4,
 *         a null array or a value out of range; nothing is stored or written, and nothing is
 *         sent: these are refused before the measuring area is read.
 * @return VELTO_RET_NO_DATA (45) from the Get form when that sample is not stored for the area.
 */
VELTOSDK_API int VeltoSDK_SetDataForUvAdjust(
    int inInstrumentNo, int inType, int inNum, const double* inFull, const double* inCut);
VELTOSDK_API int VeltoSDK_GetDataForUvAdjust(
    int inInstrumentNo, int inType, int inNum, double* inFull, double* inCut);
/**
 * VeltoSDK_PerformUvAdjust has the instrument measure the reference sample now (a UV-included and
 * a UV-cut reading), fits the UV coefficients so that the sample meets the stored reference of
 * inCond, and writes them, with the condition and the current date, to the instrument as the set
 * of the current measuring area (Rilko, Pavor: of the current area and UV setting). The geometries
 * fitted are those the specular-component setting selects (SCI, SCE or both; Pavor its single
 * one); each needs its reference. The measured pair replaces stored sample 0 of the area, also
 * when the fit fails. Coefficients are limited to 2.5 (Nerro, Lodrix) or 2.0 (Rilko, Pavor).
 * VeltoSDK_GetCapabilityOfUvAdjustCond lists the conditions each model takes.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCond  VeltoUvAdjustCondition: 0 profile, 1 WI, 3 WI and Tint, 4 ISO brightness, and
 *                2 Tint on Rilko and Pavor; 5 (Ganz) only with VeltoSDK_PerformUvAdjustUsingData.
 * @return VELTO_RET_BAD_PARAM (25) for a condition the model refuses here, a measurement mode of 2
 *         or 3 (Nerro, Lodrix), or a UV setting other than 7 to 12, 15, 16 (Rilko, Pavor). Nerro
 *         and Lodrix refuse a condition before anything is sent and a mode after reading it;
 *         Rilko and Pavor refuse a condition after the ready check of
 *         VeltoSDK_PerformZeroCalibration; Quibra, Ulvex and Vardix, which do not offer the
 *         adjustment, return 30 after that check (the other models send nothing). Nothing is
 *         measured or written.
 * @return VELTO_RET_NO_DATA (45) when a fitted geometry lacks the reference, or (Nerro, Lodrix)
 *         a measured spectrum is all zero.
 * @return VELTO_RET_CONDITION_CONFLICT (170) on Rilko under measurement type 1 or mode 3.
 * @return VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE (172) when the sample's fluorescence is too weak,
 *         VELTO_RET_UV_ADJUST_FAILED (196) when no coefficients reach the target, VELTO_RET_ERROR
 *         (200) when the fit itself fails; no coefficient is written then.
 * @return VELTO_RET_MECHANISM_BUSY (118), VELTO_RET_BUSY (117) on Rilko and Pavor while a
 *         condition motor moves or a triggered measurement runs; nothing is measured.
 */
VELTOSDK_API int VeltoSDK_PerformUvAdjust(int inInstrumentNo, int inCond);
/**
 * VeltoSDK_PerformUvAdjustUsingData fits the UV coefficients from the spectra stored with
 * VeltoSDK_SetDataForUvAdjust for the current measuring area, instead of measuring, and writes
 * them to the instrument as VeltoSDK_PerformUvAdjust does: sample 0, or for the Ganz condition
 * samples 0 to count - 1 of the stored Ganz set, of each geometry the specular-component setting
 * selects (Pavor: its single geometry). The measurement mode is not consulted.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCond  VeltoUvAdjustCondition 0 to 5; 2 (Tint alone) is refused on Nerro and Lodrix.
 * @return VELTO_RET_BAD_PARAM (25) for a refused condition, or (Rilko, Pavor) a UV setting other
 *         than 7 to 12, 15, 16.
 * @return VELTO_RET_NO_DATA (45) when a fitted geometry lacks the reference or a needed sample,
 *         or its Ganz set does not hold 4 or 5 samples.
 * @return VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE (172), VELTO_RET_UV_ADJUST_FAILED (196),
 *         VELTO_RET_ERROR (200) as for VeltoSDK_PerformUvAdjust; nothing is written then.
 */
VELTOSDK_API int VeltoSDK_PerformUvAdjustUsingData(int inInstrumentNo, int inCond);
/**
 * VeltoSDK_ClearCoefForUvAdjust has the instrument clear its UV-coefficient set of the current
 * measuring area (Rilko, Pavor: of the current area and UV setting), so that no UV adjustment
 * applies there. The host-side references and spectra stay.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * Every area the models measure has a set: Nerro and Lodrix 0 and 1, Rilko 0 to 3, Pavor 0
 * and 2.
 * @return VELTO_RET_BAD_PARAM (25) on Rilko and Pavor when the UV setting is not 7 to 12, 15,
 *         16; the refusal comes after the current area and the UV setting are read, and nothing
 *         else is sent.
 */
VELTOSDK_API int VeltoSDK_ClearCoefForUvAdjust(int inInstrumentNo);
/**
 * VeltoSDK_SetCoefForUvAdjust writes a coefficient record of one measuring area and geometry,
 * with the condition it was made under, to the instrument; VeltoSDK_GetCoefForUvAdjust reads the
 * condition and the record. Rilko and Pavor address the set of the current UV setting (it must be
 * 7 to 12, 15 or 16). The record's date is local time; the instrument keeps it in UTC with a
 * two-digit year, so the setter refuses a date whose UTC year lies outside 2000 to 2099 (1999
 * would read back as 2099). Read back it is local time again, except on Lodrix, which returns
 * the UTC date.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inArea   measuring area: 0 or 1 (Nerro, Lodrix), 0 to 3 (Rilko), 0 or 2 (Pavor).
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inCond   (Set) the VeltoUvAdjustCondition 0 to 5; 2 is refused on Nerro and Lodrix.
 * @arg outCond  (Get) receives the condition of the stored set.
 * @param inCoef   Set: the VeltoUvAdjustCoef to write (coef -200 to 200, on Rilko and Pavor 0 to
 *                 200; corr -200 to 200; ganz, finite, is sent for condition 5 only). Get: a
 *                 VeltoUvAdjustCoef that receives coef, corr and date, and ganz for a Ganz set
 *                 only (otherwise ganz keeps what it held).
 * @return VELTO_RET_BAD_PARAM (25) for a null pointer, a refused area, geometry, condition or UV
 *         setting, a value out of range or a date that is none (month 13) or outside those
 *         years; a refused write writes nothing. The Set form checks every argument before
 *         anything is sent; on Rilko and Pavor it then reads the UV setting and refuses one
 *         outside 7 to 12, 15, 16. The Get form on Rilko and Pavor reads the UV setting first
 *         and refuses such a setting, an area or a geometry after that read (a null pointer
 *         before it).
 * @return VELTO_RET_NO_DATA (45) when the instrument holds no set there (Get).
 */
VELTOSDK_API int VeltoSDK_SetCoefForUvAdjust(
    int inInstrumentNo, int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef);
VELTOSDK_API int VeltoSDK_GetCoefForUvAdjust(
    int inInstrumentNo, int inArea, int inType, int* outCond, VeltoUvAdjustCoef* inCoef);
/**
 * As VeltoSDK_SetCoefForUvAdjust and VeltoSDK_GetCoefForUvAdjust, for the coefficient group that
 * inUv names instead of the current UV setting: VeltoSDK_SetEachCoefForUvAdjust writes one set,
 * VeltoSDK_GetEachCoefForUvAdjust reads its condition and record. Same dates, areas and ranges.
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inArea   measuring area: 0 or 1 (Nerro, Lodrix), 0 to 3 (Rilko), 0 or 2 (Pavor).
 * @param inType   geometry: 0 SCI or 1 SCE (Nerro, Lodrix, Rilko); -1 the single geometry (Pavor).
 * @param inUv     Rilko, Pavor: 1, 13, 2 or 14, the groups that the UV settings 7 and 9, 15 and
 *                 10, 8 and 11, 16 and 12 use; Nerro, Lodrix: 1 only.
 * @param inCond   (Set) the VeltoUvAdjustCondition 0 to 5; 2 is refused on Nerro and Lodrix.
 * @arg outCond  (Get) receives the condition of the stored set.
 * @param inCoef   (Set) the VeltoUvAdjustCoef to write.
 * @arg outCoef  (Get) a VeltoUvAdjustCoef that receives coef, corr, date (ganz for condition 5).
 * @return VELTO_RET_BAD_PARAM (25) for a null pointer or a refused value; nothing is sent.
 * @return VELTO_RET_NO_DATA (45) when the instrument holds no set there (Get).
 */
VELTOSDK_API int VeltoSDK_SetEachCoefForUvAdjust(
    int inInstrumentNo, int inArea, int inType, int inUv, int inCond,
    const VeltoUvAdjustCoef* inCoef);
VELTOSDK_API int VeltoSDK_GetEachCoefForUvAdjust(
    int inInstrumentNo, int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef);
/**
 * VeltoSDK_SetCondForUvAdjust sets the instrument's UV-adjustment condition, the condition whose
 * coefficients it works with; VeltoSDK_GetCondForUvAdjust reads it. Sent at once.
 * Offered by Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCond  Set: a VeltoUvAdjustCondition, 0 to 5. Get: an int that receives it.
 * @return VELTO_RET_BAD_PARAM (25) for a condition outside 0 to 5 (nothing sent), a null pointer,
 *         or an instrument code without a condition (Get).
 */
VELTOSDK_API int VeltoSDK_SetCondForUvAdjust(int inInstrumentNo, int inCond);
VELTOSDK_API int VeltoSDK_GetCondForUvAdjust(int inInstrumentNo, int* inCond);
/**
 * VeltoSDK_ClearEachCoefForUvAdjust has the instrument clear one UV-coefficient set, addressed
 * by measuring area, geometry, UV setting and condition. The simulated Rilko only
 * records the request (the "FLO_6_" keys, in instrument codes) and keeps every set.
 * Offered by Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inArea  measuring area 0 to 3.
 * @param inType  geometry: 0 SCI or 1 SCE.
 * @param inUv    one of the UV settings 7 to 12, 15, 16 (not the group numbers 1, 2, 13, 14 that
 *                VeltoSDK_SetEachCoefForUvAdjust takes).
 * @param inCond  VeltoUvAdjustCondition 0 to 5.
 * @return VELTO_RET_BAD_PARAM (25) for a value outside these (tested in argument order); nothing
 *         is sent.
 */
VELTOSDK_API int VeltoSDK_ClearEachCoefForUvAdjust(
    int inInstrumentNo, int inArea, int inType, int inUv, int inCond);

/* ------------------------------------------------------------------------
 * Colour calculation.
 * No instrument needed. Spectra hold (ep - sp) / 10 + 1 reflectance values in
 * percent; pOut receives three values (colour) or one or four (difference).
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_CalculateColor computes the colour values of a spectrum on the host; needs no
 * instrument and may run on any thread. The spectrum is reflectance in percent at 10-nm steps from
 * sp to ep; the engine's grid is 360 to 780 nm, and below sp and above ep it repeats the first and
 * the last value. For an instrument's reading use its range (VeltoSDK_GetInstrumentInfo: 360 to
 * 740 nm, 39 values; 400 to 700 nm, 31 values).
 * @param obs  VeltoObserver: 0 2-degree, 1 10-degree.
 * @param ill  VeltoIlluminant: 1 to 13 or 15 to 23 (0, 14, 24 and 25 cannot be computed).
 * @param color  VeltoColorSpace: 0 L*a*b*, 1 L*C*h, 2 Hunter Lab, 3 Yxy, 4 XYZ.
 * @param sp  first wavelength in nm: 360 to 780, a multiple of 10.
 * @param ep  last wavelength in nm: sp to 780, a multiple of 10.
 * @param pIn  (ep - sp) / 10 + 1 finite values; FLT_MAX in pIn[0] marks a spectrum without
 *        data.
 * @param pOut  receives three values in the order of the colour space (L*, a*, b*; L*, C*,
 *        h; Hunter L, a, b; Y, x, y; X, Y, Z); after a failure it is unchanged or holds
 *        FLT_MAX.
 * @return VELTO_RET_OK (0), or VELTO_RET_ERROR (200) for every failure: a code or range
 *         outside the lists above, a null pointer, FLT_MAX in pIn[0], a value that is not
 *         finite (NaN or an infinity), or a colour that cannot be computed (a spectrum of zeros
 *         in any space but XYZ). No other code.
 */
VELTOSDK_API int VeltoSDK_CalculateColor(
    int obs, int ill, int color, int sp, int ep, const double* pIn, double* pOut);
/**
 * VeltoSDK_CalculateEquation computes the colour difference of a sample against a standard (sample
 * minus standard) on the host; needs no instrument. Spectra, observers, illuminants and ranges as
 * for VeltoSDK_CalculateColor; both spectra share sp and ep.
 * @param obs  VeltoObserver: 0 or 1.
 * @param ill  VeltoIlluminant: 1 to 13 or 15 to 23.
 * @param equation  VeltoEquation: 0 dE*ab, 1 CMC(l:c), 2 dE*94, 3 dE00, 4 Hunter dE,
 *        7 DIN99o, 8 FMC-2, 9 dE*94 on the geometric-mean chroma (5 and 6 cannot be
 *        computed).
 * @param sp  first wavelength in nm: 360 to 780, a multiple of 10.
 * @param ep  last wavelength in nm: sp to 780, a multiple of 10.
 * @param pIn_T  the standard (target): (ep - sp) / 10 + 1 finite values.
 * @param pIn_S  the sample: as many finite values.
 * @param pParam  null for the defaults, or the parametric factors (as in a VeltoParametric):
 *        CMC l, c (defaults 1, 1; a third value is not read); dE*94 and dE00 kL, kC, kH
 *        (1, 1, 1); equation 9 kL, kC, kH (2, 1, 1). Each factor read must be a positive
 *        finite number. Ignored by 0, 4, 7 and 8.
 * @param pOut  receives one value (0, 4, 7: the total) or four (8: total, lightness,
 *        red-green, yellow-blue; 1, 2, 3, 9: the total and its three weighted terms, each the
 *        sample-minus-standard difference divided by its parametric factor and weighting
 *        function: CMC dL* / (l SL), dC* / (c SC), dH* / SH; dE*94 and equation 9
 *        dL* / kL, dC* / (kC SC), dH* / (kH SH); dE00 dL' / (kL SL), dC' / (kC SC),
 *        dH' / (kH SH)). The terms carry their sign (a lighter sample has a positive lightness
 *        term; equation 9's hue term is never negative). The total is the root of the sum of
 *        the terms' squares, for dE00 with the rotation term RT times the chroma and the hue
 *        term added.
 * @return VELTO_RET_OK (0), or VELTO_RET_ERROR (200) for every failure: a code or range
 *         outside the lists, a null spectrum or pOut, a factor that is not positive, FLT_MAX
 *         in the first value of a spectrum, a value of either spectrum that is not finite (NaN
 *         or an infinity), or a difference that cannot be computed (e.g. a standard of zeros).
 *         No other code.
 */
VELTOSDK_API int VeltoSDK_CalculateEquation(
    int obs, int ill, int equation, int sp, int ep, const double* pIn_T, const double* pIn_S,
    const double* pParam, double* pOut);
/**
 * VeltoSDK_CalculateColorArray computes the colour values of inCount spectra in one call, each row
 * the values VeltoSDK_CalculateColor gives for that spectrum; needs no instrument. Spectrum i
 * starts at pIn + i * inStride. The arguments shared by the rows are checked once; then each row
 * has its own outcome, so a row that fails does not stop the others. Runs on the calling thread
 * only (a stack may be split among the caller's threads: calls share no state).
 * @param obs  VeltoObserver: 0 2-degree, 1 10-degree.
 * @param ill  VeltoIlluminant: 1 to 13 or 15 to 23.
 * @param color  VeltoColorSpace: 0 L*a*b*, 1 L*C*h, 2 Hunter Lab, 3 Yxy, 4 XYZ.
 * @param sp  first wavelength in nm: 360 to 780, a multiple of 10.
 * @param ep  last wavelength in nm: sp to 780, a multiple of 10.
 * @param inCount  number of spectra (rows), 0 or more; 0 writes nothing and returns 0.
 * @param pIn  the spectra: (ep - sp) / 10 + 1 reflectance values in percent each.
 * @param inStride  values from the start of one spectrum to the start of the next: at least
 *        (ep - sp) / 10 + 1 (equal to it for spectra packed one after another), or 0 for the
 *        same spectrum in every row.
 * @param pOut  receives inCount rows of three values (row i at pOut + 3 * i), in the order of
 *        the colour space. A failed row holds FLT_MAX three times.
 * @param pStatus  null, or inCount values receiving each row's outcome: 0, or 200 for a row
 *        that fails as VeltoSDK_CalculateColor would (FLT_MAX in its first value, a colour
 *        that cannot be computed), a value that is not finite, or a result that is not finite.
 * @return VELTO_RET_OK (0) when every row was computed; VELTO_RET_ERROR (200) when at least one
 *         row failed (pStatus says which); VELTO_RET_BAD_PARAM (25), with nothing written, for
 *         a code or range outside the lists above, a negative count, a stride between 1 and
 *         the values a spectrum holds or negative, or a null pIn or pOut with inCount above 0.
 */
VELTOSDK_API int VeltoSDK_CalculateColorArray(
    int obs, int ill, int color, int sp, int ep, int32_t inCount, const double* pIn, int32_t inStride,
    double* pOut, int32_t* pStatus);
/**
 * VeltoSDK_CalculateEquationArray computes inCount colour differences in one call: row i is the
 * difference of sample i against standard i (sample minus standard), the values
 * VeltoSDK_CalculateEquation gives for that pair; needs no instrument. Standard i starts at
 * pIn_T + i * inStride_T, sample i at pIn_S + i * inStride_S. The arguments shared by the rows,
 * pParam included, are checked once; then each row has its own outcome. Runs on the calling
 * thread only.
 * @param obs  VeltoObserver: 0 or 1.
 * @param ill  VeltoIlluminant: 1 to 13 or 15 to 23.
 * @param equation  VeltoEquation: 0 dE*ab, 1 CMC(l:c), 2 dE*94, 3 dE00, 4 Hunter dE,
 *        7 DIN99o, 8 FMC-2, 9 dE*94 on the geometric-mean chroma.
 * @param sp  first wavelength in nm: 360 to 780, a multiple of 10.
 * @param ep  last wavelength in nm: sp to 780, a multiple of 10.
 * @param inCount  number of pairs (rows), 0 or more; 0 writes nothing and returns 0.
 * @param pIn_T  the standards: (ep - sp) / 10 + 1 values each.
 * @param inStride_T  values from one standard to the next: at least (ep - sp) / 10 + 1, or 0
 *        for one standard against every sample.
 * @param pIn_S  the samples: as many values each.
 * @param inStride_S  values from one sample to the next, as inStride_T (0: one sample against
 *        every standard).
 * @param pParam  null for the defaults, or the parametric factors as for
 *        VeltoSDK_CalculateEquation.
 * @param pOut  receives inCount rows of the equation's values (row i at pOut + n * i): n = 1 for
 *        0, 4 and 7 (the total), n = 4 for 1, 2, 3, 8 and 9 (the total and its three terms, as
 *        VeltoSDK_CalculateEquation writes them). A failed row holds FLT_MAX n times.
 * @param pStatus  null, or inCount values receiving each row's outcome: 0, or 200 for a pair
 *        that fails as VeltoSDK_CalculateEquation would (FLT_MAX in the first value of either
 *        spectrum, a difference that cannot be computed), a value that is not finite, or a
 *        result that is not finite.
 * @return VELTO_RET_OK (0) when every row was computed; VELTO_RET_ERROR (200) when at least one
 *         row failed (pStatus says which); VELTO_RET_BAD_PARAM (25), with nothing written, for
 *         a code or range outside the lists, a factor that is not a positive finite number, a
 *         negative count, a stride between 1 and the values a spectrum holds or negative, or a
 *         null spectrum or pOut with inCount above 0.
 */
VELTOSDK_API int VeltoSDK_CalculateEquationArray(
    int obs, int ill, int equation, int sp, int ep, int32_t inCount, const double* pIn_T,
    int32_t inStride_T, const double* pIn_S, int32_t inStride_S, const double* pParam, double* pOut,
    int32_t* pStatus);

/* ------------------------------------------------------------------------
 * Targets.
 * Data arrays hold 39 doubles, or 39 floats in the functions ending in 32.
 * Load, edit in the host-side cache, then save under a target number.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetActiveTarget makes stored target inNum the instrument's active target;
 * VeltoSDK_GetActiveTarget reads the active target's number. Both go to the instrument at once.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum   target number: 1 to 2500 (Halvo), 1 to 200 (Wexo), 1 to 1000 (Nerro, Lodrix,
 *                Jekra, Dorvo, Brask, Tavik), also on the models that store targets up to 2600
 *                or 1100.
 * @arg outNum  receives the number.
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range (nothing sent) or a null pointer.
 */
VELTOSDK_API int VeltoSDK_SetActiveTarget(int32_t inInstrumentNo, int32_t inNum);
VELTOSDK_API int VeltoSDK_GetActiveTarget(int32_t inInstrumentNo, int32_t* outNum);
/**
 * VeltoSDK_SetAutoTarget switches the instrument's automatic target selection and sets its
 * threshold; VeltoSDK_GetAutoTarget reads both. Both values are checked before the first of the
 * two commands goes out. VeltoSDK_GetCapabilityOfAutoTarget lists the switch's values,
 * VeltoSDK_GetCapabilityOfAutoTargetThreshold the threshold's range in hundredths (1 to 999).
 * The threshold travels as a float and is not
 * rounded to hundredths: 1.234 is sent, stored and read back as 1.234.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inAuto        0 off, 1 on.
 * @param inThreshold   the threshold, 0.01 to 9.99.
 * @arg outAuto       receives the switch.
 * @arg outThreshold  receives the threshold.
 * @return VELTO_RET_BAD_PARAM (25) for a value out of range (nothing sent) or a null pointer.
 */
VELTOSDK_API int VeltoSDK_SetAutoTarget(int32_t inInstrumentNo, int32_t inAuto, float inThreshold);
VELTOSDK_API int VeltoSDK_GetAutoTarget(
    int32_t inInstrumentNo, int32_t* outAuto, float* outThreshold);
/**
 * VeltoSDK_GetSavedTargetList reads from the instrument which target numbers hold a stored
 * target.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outList  a VeltoTargetList: size receives the count, data the numbers in ascending order
 *                 (entries from size on are unspecified).
 * @return VELTO_RET_BAD_PARAM (25) for a null record.
 */
VELTOSDK_API int VeltoSDK_GetSavedTargetList(int32_t inInstrumentNo, VeltoTargetList* outList);
/**
 * VeltoSDK_GetTargetListInFilter reads from the instrument the numbers of the stored targets that
 * pass its current target filter (VeltoSDK_SetTargetFilter). The instrument's list reaches
 * target 2500 on Halvo and 1000 on the others: stored targets above it are never listed.
 * Offline the simulated instrument applies the filter to the targets stored at the time of the
 * call, as VeltoSDK_SetTargetFilter says.
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outList  a VeltoTargetList: size receives the count, data the numbers in ascending order.
 * @return VELTO_RET_BAD_PARAM (25) for a null record.
 */
VELTOSDK_API int VeltoSDK_GetTargetListInFilter(int32_t inInstrumentNo, VeltoTargetList* outList);
/**
 * VeltoSDK_DeleteTargetData deletes stored target inNum on the instrument. The host-side target
 * cache is not touched.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  target number within the range VeltoSDK_GetCapabilityOfTarget reports: 1 to 2500
 *               (Halvo 1-2), 2600 (Halvo 3+), 1000 (Nerro 1-2, Lodrix 1-2, Jekra 1-2, Dorvo),
 *               1100 (Nerro 3+, Lodrix 3+, Jekra 3+, Brask, Tavik), 200 (Wexo).
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range; nothing is sent. Wexo also
 *         return 25 for a number in range under which no target is stored (as
 *         VeltoSDK_DeleteSampleData does); the other families return 0 for it, also while the
 *         targets are protected.
 * @return VELTO_RET_DATA_PROTECTED (46) when the instrument refuses: a target is stored under
 *         inNum and the targets are protected (VeltoSDK_SetTargetProtect).
 */
VELTOSDK_API int VeltoSDK_DeleteTargetData(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_DeleteAllTargetData deletes every stored target on the instrument. The host-side target
 * cache is not touched.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_DATA_PROTECTED (46) when the instrument refuses: its targets are protected
 *         (VeltoSDK_SetTargetProtect); nothing is deleted. The Wexo simulator plays firmware
 *         older than that check while its minor version ("INI_4_VerMinor") is 9 or below, as
 *         the simulated Wexo 1's "00" is: it deletes protected targets too and returns 0; the
 *         simulated Wexo 2+ ("10", "20") return 46.
 */
VELTOSDK_API int VeltoSDK_DeleteAllTargetData(int32_t inInstrumentNo);
/**
 * VeltoSDK_ClearTargetInfo starts a new target in the host-side target cache. It first reads the
 * instrument's defaults as VeltoSDK_LoadDefaultInfo does (tolerances, parametric factors, selected
 * items; unsaved edits of the cached defaults are lost), then empties the cached header and data
 * and gives the target those defaults as its tolerances, factors and selected items; Halvo 3+
 * keep the target's selected items as they were (their selection is held apart from the target
 * cache) until VeltoSDK_LoadTargetInfo or VeltoSDK_SetSelectedToleranceForTarget. Continue with
 * VeltoSDK_SetTargetProperty or VeltoSDK_SetTargetPropertyAll and the data functions, and store
 * with VeltoSDK_SaveTargetInfo.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return the code of a failed read of the defaults; the cache then keeps the target it held.
 */
VELTOSDK_API int VeltoSDK_ClearTargetInfo(int32_t inInstrumentNo);
/**
 * VeltoSDK_LoadTargetInfo reads stored target inNum from the instrument into the host-side target
 * cache: its header, its spectral or colour data (as the header's data_attr says), parametric
 * factors, tolerance table and, on the models with selected tolerance items, its selection. Then
 * read and change them with the Get and Set functions and store them with VeltoSDK_SaveTargetInfo.
 * After a failed load Halvo 2+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik have emptied
 * the cache; the other models keep what it held before the failing step.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  target number within the range VeltoSDK_GetCapabilityOfTarget reports.
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range.
 * @return VELTO_RET_NO_DATA (45) when nothing is stored under inNum.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) for a stored code without an interface value.
 */
VELTOSDK_API int VeltoSDK_LoadTargetInfo(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_SaveTargetInfo writes the cached target (header, data, parametric factors, tolerance
 * table and, on the models with selected tolerance items, the selection) to the instrument as
 * target inNum, which may differ from the number it was loaded from; a target stored under inNum
 * is replaced. Everything is checked before the first command, so a refused save leaves the
 * instrument unchanged. The header's data_attr selects what is sent: 0 the double spectra, 4 the
 * float ones, 1 to 3 the colour values, 5 to 7 the float colour values. Colour values are
 * checked against the display tables of the model's own version, the ones
 * VeltoSDK_SetTargetDataColor took them with (Nerro 5+, Lodrix 5+, Jekra 5+: illuminants up to 23).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  target number within the range VeltoSDK_GetCapabilityOfTarget reports.
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range, a cache without header (Wexo: 45),
 *         data, tolerance items or factors the header's conditions need but the cache lacks, or a
 *         value the instrument does not take; nothing is sent.
 * @return VELTO_RET_DATA_PROTECTED (46) when the instrument refuses: its targets are protected
 *         (VeltoSDK_SetTargetProtect 1) and inNum holds a stored target; Wexo refuses every save
 *         then, to a free number too, the other models store a target under a free number.
 */
VELTOSDK_API int VeltoSDK_SaveTargetInfo(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_SetTargetProperty stores a target header of the first form in the host-side target
 * cache; the identifier becomes a fixed placeholder and the traceability fields 0.
 * VeltoSDK_GetTargetProperty reads the cached header in this form. Nothing is sent; the header
 * goes to the instrument with VeltoSDK_SaveTargetInfo. Set the header before the data: it decides
 * which data types the data functions take.
 *
 * The Set form checks every field as the save would send it: name at most 30 bytes (Wexo 16),
 * warning_level 0 to 100, groups 0 to 50 (Wexo: any in this form, 0 to 50 in
 * VeltoSDK_SetTargetPropertyAll's), year 2000 to 2255, the model's measurement codes as a
 * sample header takes them (VeltoSDK_SetSampleProperty: UV adjusted is 3, and 9,
 * VeltoSDK_SetUv's code for it, is refused); data_attr 0 spectral, 1 to 3 colour (L*a*b*,
 * Hunter Lab, XYZ), 4 to 7 the same from the float functions; Wexo keep spectra only
 * and refuse 1 to 7 with 25. Lodrix, Jekra, Dorvo, Brask and Tavik have no gloss: meas_mode 0
 * and 2 are refused. A header of meas_mode 3 takes meas_scie 0 or 1 and spectral data_attr
 * only, although the condition setters take mode 3 with the specular component 2.
 * Read back, conditions a model does not keep are -1: meas_type, meas_angle, meas_scie, meas_uv
 * on Halvo, whose meas_ldirection reads 0 whatever the header held (Halvo keeps no light
 * direction; 0 is what a save gives the instrument); meas_type, meas_mode, meas_area, meas_scie,
 * meas_uv on Wexo, whose light types are
 * meas_ldirection (bits 0 to 2; Wexo 1 needs light type 2, Wexo 2+ refuse light type 1 alone)
 * and angles meas_angle (bits 0 to 5). On Wexo the groups of this form are not checked: the cache
 * keeps them and the Get form reads them back, but VeltoSDK_SaveTargetInfo writes five zero
 * groups for a header of this form; only VeltoSDK_SetTargetPropertyAll's groups are written.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inProperty   (Set) the VeltoTargetProperty to store.
 * @arg outProperty  (Get) a VeltoTargetProperty that receives the cached header.
 * @return VELTO_RET_BAD_PARAM (25) for a null record or a field the model refuses; the cache is
 *         unchanged.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no header.
 */
VELTOSDK_API int VeltoSDK_SetTargetProperty(
    int32_t inInstrumentNo, const VeltoTargetProperty* inProperty);
VELTOSDK_API int VeltoSDK_GetTargetProperty(
    int32_t inInstrumentNo, VeltoTargetProperty* outProperty);
/**
 * VeltoSDK_SetTargetData stores one data type of the target in the host-side target cache;
 * VeltoSDK_GetTargetData reads it. Nothing is sent. Which types are taken depends on the cached
 * header (set or load it first).
 * A header that changes later does not drop cached data: the Get form reads a type again once
 * the header allows it, and answers 45 for it meanwhile.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  a VeltoDataType the cached header allows. Halvo: 0 gloss (not under
 *                    meas_mode 1), 1 spectrum (not under meas_mode 2). Nerro, by meas_mode:
 *                    0 (gloss and colour) the gloss 0 and the spectra meas_scie names (0: 1 SCI,
 *                    1: 2 SCE, 2: 1 and 2); 1 (colour) those spectra alone; 2 (gloss) the gloss
 *                    0 alone; 3 the spectra 3 and 4 alone (a header of mode 3 takes meas_scie 0
 *                    or 1 only). Under meas_uv 7 (Nerro 3+ and Lodrix 3+ only; a header takes
 *                    it with meas_scie 0 or 1 and not in mode 3) the UV pair 5 and 6 takes the
 *                    place of the spectra 1 and 2 in modes 0 and 1, whatever meas_scie is.
 *                    Lodrix, Jekra, Dorvo, Brask, Tavik as Nerro without gloss (their headers
 *                    take meas_mode 1 and 3 only). Wexo 0 to 17, 6 times the light type plus
 *                    the angle, for the light types and angles the header holds.
 * @param inData   (Set) 39 doubles: reflectance in percent, each 0 to 300 (Brask and Tavik -10
 *                 to 250, Wexo 1: 0 to 1000, Wexo 2+: -100 to 1000), or the gloss value in
 *                 element 0 (Halvo 0 to 240, Nerro 0 to 400). Every model stores all 39 as
 *                 given and the getter returns them; Jekra, Dorvo, Brask, Tavik and Wexo test
 *                 the range of the first 31 alone and save those (elements 31 to 38 need only
 *                 be finite; a load reads zeros there). Wexo refuses a first 31 of zeros and
 *                 reads it back as no data.
 * @arg outData  (Get) receives 39 doubles.
 * @return VELTO_RET_BAD_PARAM (25) from the Set form for a null array, a type the header does
 *         not allow or a value out of range; nothing is stored. From the Get form only for a
 *         null array or a type the model never holds, one outside Halvo's 0 and 1, 0 to 4 on
 *         Nerro 1-2, Lodrix 1-2, Jekra, Dorvo, Brask and Tavik, 0 to 6 on Nerro 3+, 1 to 6 on
 *         Lodrix 3+ and 0 to 17 on Wexo.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no such data, when the
 *         cached header does not allow the type (data of it cached under an earlier header
 *         included), or on Wexo when the cached values are all zero; Wexo then has written those
 *         zeros to outData.
 */
VELTOSDK_API int VeltoSDK_SetTargetData(
    int32_t inInstrumentNo, int32_t inDataType, const double* inData);
VELTOSDK_API int VeltoSDK_GetTargetData(
    int32_t inInstrumentNo, int32_t inDataType, double* outData);
/**
 * VeltoSDK_SetTargetDataColor (39 doubles) and VeltoSDK_SetTargetDataColor32 (39 floats) store
 * colour values of the target for one of its two observer and illuminant conditions in the
 * host-side target cache: the first three values, in the colour space of inCond. The cached
 * header's data_attr becomes 1, 2 or 3 (32 form: 5, 6 or 7; on Lodrix 5+, Brask and Tavik 1 to 3
 * from both forms) for L*a*b*, Hunter Lab or XYZ, so a save (VeltoSDK_SaveTargetInfo) sends
 * colour values instead of spectra: the double form's while data_attr is 1 to 3, the float
 * form's while it is 5 to 7. On Lodrix 5+, Brask and Tavik a save after the 32 form alone
 * therefore finds no values to send and returns 25, until VeltoSDK_SetTargetProperty sets
 * data_attr 5 to 7. A save sends the values of both conditions, so a colour target whose values
 * of the form it sends were set for one condition only is refused by the save with 25: set both
 * (an illuminant of 0, none, for the second condition is enough). Data type 0 stores the gloss
 * value (element 0) instead: on Halvo 0 to 200 in both forms (VeltoSDK_SetTargetData takes up to
 * 240). Nothing is sent.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  0 gloss (Halvo, Nerro) or a colour data type the header allows, as for
 *                    VeltoSDK_SetTargetData; Halvo takes any type other than 0 as colour data,
 *                    but 1 not under meas_mode 2 (and the gloss 0 not under meas_mode 1).
 * @param inObsIll  0 the first, 1 the second observer and illuminant condition.
 * @param inCond    a VeltoColorCond: obs 0 or 1; illl 1 to 14 for the first condition, 0 (none)
 *                  to 14 for the second (Nerro 5+, Lodrix 5+, Jekra 5+: up to 23; Brask, Tavik:
 *                  up to 25; Halvo 1 first condition: 2 to 13 only, the illuminants its save
 *                  can send); colorSpace 0, 2 or 4.
 * @param inData    39 finite values, all stored as given (the getter returns them); the first
 *                  three are the colour values, which a save sends, -300 to 300, but -100 to
 *                  100 on Halvo 1 and in the 32 form on every Halvo (an XYZ white, Z about 109,
 *                  takes the double form there).
 * @return VELTO_RET_BAD_PARAM (25) for a null pointer, inObsIll other than 0 or 1, a type the
 *         header does not allow or a value the model refuses; nothing is stored.
 */
VELTOSDK_API int VeltoSDK_SetTargetDataColor(
    int32_t inInstrumentNo, int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
    const double* inData);
VELTOSDK_API int VeltoSDK_SetTargetDataColor32(
    int32_t inInstrumentNo, int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
    const float* inData);
/**
 * VeltoSDK_GetTargetDataColor (39 doubles) and VeltoSDK_GetTargetDataColor32 (39 floats) read the
 * cached colour values of one observer and illuminant condition with their VeltoColorCond, or for
 * data type 0 the gloss value. Nothing is sent. Each form reads what its own setter stored (the
 * other setter's values are not seen); a loaded colour target fills both precisions.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  0 gloss (Halvo, Nerro) or a colour data type as for VeltoSDK_SetTargetData:
 *                    Nerro 1-2 0 to 2; Nerro 3+ 0 to 6 in the double form, 0, 1, 2, 5 and 6
 *                    in the 32 form (3 and 4 refused with 25 there); Lodrix 1-2, Jekra, Dorvo,
 *                    Brask, Tavik 1 or 2; Lodrix 3+ 1 to 6 in both forms. The types 3 and 4,
 *                    which no colour target holds, answer 45 where they are taken. Halvo reads
 *                    the colour values for any type other than 0 (99 and -1 too).
 * @param inObsIll  0 the first, 1 the second observer and illuminant condition.
 * @param outCond   a VeltoColorCond that receives the condition (not written for gloss).
 * @param outData   receives 39 values; the first three are the colour values.
 * @return VELTO_RET_BAD_PARAM (25) for a null pointer, inObsIll other than 0 or 1, or (not on
 *         Halvo) an unknown type.
 * @return VELTO_RET_NO_DATA (45) when the cached target holds no colour values of that condition
 *         (a spectral target) or the header excludes the type.
 */
VELTOSDK_API int VeltoSDK_GetTargetDataColor(
    int32_t inInstrumentNo, int32_t inDataType, int32_t inObsIll, VeltoColorCond* outCond,
    double* outData);
VELTOSDK_API int VeltoSDK_GetTargetDataColor32(
    int32_t inInstrumentNo, int32_t inDataType, int32_t inObsIll, VeltoColorCond* outCond,
    float* outData);
/**
 * VeltoSDK_SetToleranceForTarget stores one tolerance item of the target in the host-side target
 * cache; VeltoSDK_GetToleranceForTarget reads it. Nothing is sent; the table goes to the
 * instrument with VeltoSDK_SaveTargetInfo. VeltoSDK_LoadTargetInfo or VeltoSDK_ClearTargetInfo
 * fills the table first.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType    the table's data type: 0 (Halvo), 0 or 1 (Nerro, Lodrix, Jekra, Dorvo, Brask,
 *                  Tavik; one table each), 0 to 17 as for VeltoSDK_SetTargetData (Wexo 2+;
 *                  Wexo 1: 12 to 17, one table per angle).
 * @param inObsIll  0 the first, 1 the second observer and illuminant condition.
 * @param inId      tolerance item identifier, one VeltoSDK_GetCapabilityOfToleranceItem lists
 *                  and the condition carries (negative numbers).
 * @param inTolerance   (Set) a VeltoTolerance: enables 0 or 1, both values within the item's
 *                      range, -2000 to 2000 or 0 to 2000 (the table at VeltoToleranceItem); on
 *                      Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik the 0 to 2000 items but FMC2
 *                      take an upper limit only (lower enable and value 0); with both limits
 *                      enabled lower_value below upper_value.
 * @arg outTolerance  (Get) a VeltoTolerance that receives the item.
 * @return VELTO_RET_BAD_PARAM (25) for a null record, a refused type, condition or item, or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no such item.
 */
VELTOSDK_API int VeltoSDK_SetToleranceForTarget(
    int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,
    const VeltoTolerance* inTolerance);
VELTOSDK_API int VeltoSDK_GetToleranceForTarget(
    int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,
    VeltoTolerance* outTolerance);
/**
 * VeltoSDK_SetSelectedToleranceForTarget stores the target's list of selected tolerance items in
 * the host-side target cache; VeltoSDK_GetSelectedToleranceForTarget reads it, non-zero
 * identifiers first in descending order (-1 before -3), zeros behind. Nothing is sent; the list
 * goes with VeltoSDK_SaveTargetInfo. A repeated identifier is kept in the cache as given, as for
 * VeltoSDK_SetSelectedTolerance.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inList   (Set) a VeltoSelectedToleranceList: 14 item identifiers that
 *                 VeltoSDK_GetCapabilityOfToleranceItem lists, 0 for an empty entry.
 * @arg outList  (Get) a VeltoSelectedToleranceList that receives the list (all zeros before
 *                 one was loaded or set).
 * @return VELTO_RET_BAD_PARAM (25) for a null record or an identifier the model does not know;
 *         nothing is stored.
 */
VELTOSDK_API int VeltoSDK_SetSelectedToleranceForTarget(
    int32_t inInstrumentNo, const VeltoSelectedToleranceList* inList);
VELTOSDK_API int VeltoSDK_GetSelectedToleranceForTarget(
    int32_t inInstrumentNo, VeltoSelectedToleranceList* outList);
/**
 * VeltoSDK_SetParametricForTarget stores the parametric factors of one colour-difference formula
 * of the target in the host-side target cache; VeltoSDK_GetParametricForTarget reads them.
 * Nothing is sent; they go with VeltoSDK_SaveTargetInfo. VeltoSDK_GetCapabilityOfParametric lists
 * the formulas.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  data type: 0 (Halvo), 0 or 1 (Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik), 0 to 17
 *                (Wexo 2+; Wexo 1: 12 to 17), where Wexo keeps one set per angle.
 * @param inId    formula: 0 CMC (factors 0 and 1 used), 1 DE94, 2 DE00; 3 the second DE94 set
 *                of Brask and Tavik.
 * @param inParametric   (Set) a VeltoParametric; each used factor 0.01 to 9.99 (Wexo to 30), a
 *                       factor the formula does not use any finite number (it is kept).
 * @arg outParametric  (Get) a VeltoParametric that receives the three factors.
 * @return VELTO_RET_BAD_PARAM (25) for a null record, a refused type or formula, a factor out
 *         of range or one that is not finite; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no such factors.
 */
VELTOSDK_API int VeltoSDK_SetParametricForTarget(
    int32_t inInstrumentNo, int32_t inType, int32_t inId, const VeltoParametric* inParametric);
VELTOSDK_API int VeltoSDK_GetParametricForTarget(
    int32_t inInstrumentNo, int32_t inType, int32_t inId, VeltoParametric* outParametric);
/**
 * VeltoSDK_SetTargetFilter sets the instrument's target filter, a filter mode and up to five
 * groups, which VeltoSDK_GetTargetListInFilter applies; VeltoSDK_GetTargetFilter reads it. Both
 * go to the instrument at once; VeltoSDK_GetCapabilityOfTargetFilter lists the modes. The
 * instrument decides what the modes mean; the
 * simulated instrument passes under mode 0 every stored target, under mode 1 a target that
 * holds at least one of the filter's groups (none when the filter has no group), under mode 2
 * a target that holds all of them (every target when it has none), judged on the targets'
 * group_list.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inIndex   filter mode 0, 1 or 2.
 * @param inGroup   a VeltoGroup: five group numbers 1 to 50, 0 for an empty entry, none twice.
 * @arg outIndex  receives the filter mode.
 * @arg outGroup  a VeltoGroup that receives the five groups.
 * @return VELTO_RET_BAD_PARAM (25) for a null pointer or a value out of range; nothing is sent.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports a mode outside 0 to 2.
 */
VELTOSDK_API int VeltoSDK_SetTargetFilter(
    int32_t inInstrumentNo, int32_t inIndex, const VeltoGroup* inGroup);
VELTOSDK_API int VeltoSDK_GetTargetFilter(
    int32_t inInstrumentNo, int32_t* outIndex, VeltoGroup* outGroup);
/**
 * VeltoSDK_SetTargetProtect switches the instrument's protection of its stored targets against
 * deletion and overwriting; VeltoSDK_GetTargetProtect reads it. Both go to the instrument at once.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inProtect   0 off, 1 on.
 * @arg outProtect  receives the switch.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing sent) or a null pointer.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another value.
 */
VELTOSDK_API int VeltoSDK_SetTargetProtect(int32_t inInstrumentNo, int32_t inProtect);
VELTOSDK_API int VeltoSDK_GetTargetProtect(int32_t inInstrumentNo, int32_t* outProtect);
/**
 * VeltoSDK_SetTargetPropertyAll stores a target header of the second form in the host-side target
 * cache, with the application's 16-byte identifier, which the save sends with the target;
 * VeltoSDK_GetTargetPropertyAll reads the cached header in this form. On Halvo 3+, Nerro 3+,
 * Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik a header stored by this function is saved with
 * the traceability fields the model's records keep, and a loaded target brings them back:
 * traceability_attr (0 or 1) and traceability_cal_table everywhere there, traceability_cal (0 or
 * 1) but on Dorvo, traceability_gcal_table on Halvo and Nerro (the others read -1),
 * traceability_uvcal_table on Nerro and Lodrix, traceability_diag_table on Brask and Tavik; the
 * fields not kept read 0, and elsewhere none is stored. Nothing is sent here. Checks
 * and fields read back as -1 as for VeltoSDK_SetTargetProperty, but for the groups: this form
 * takes groups 0 to 50 on every model, Wexo included (others: 25), and a Wexo save writes them.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inProperty   (Set) the VeltoTargetPropertyAll to store.
 * @arg outProperty  (Get) a VeltoTargetPropertyAll that receives the cached header.
 * @return VELTO_RET_BAD_PARAM (25) for a null record or a field the model refuses; the cache is
 *         unchanged.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no header.
 */
VELTOSDK_API int VeltoSDK_SetTargetPropertyAll(
    int32_t inInstrumentNo, const VeltoTargetPropertyAll* inProperty);
VELTOSDK_API int VeltoSDK_GetTargetPropertyAll(
    int32_t inInstrumentNo, VeltoTargetPropertyAll* outProperty);
/**
 * VeltoSDK_LoadTargetData reads only the header and the spectral or colour data of stored target
 * inNum into the host-side target cache, as the first part of VeltoSDK_LoadTargetInfo; the cached
 * factors, tolerances and selected items keep what they held.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  target number within the range VeltoSDK_GetCapabilityOfTarget reports.
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range.
 * @return VELTO_RET_NO_DATA (45) when nothing is stored under inNum (Halvo 2+ then empty the
 *         cache).
 */
VELTOSDK_API int VeltoSDK_LoadTargetData(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_CheckTargetDuplication asks the instrument whether a stored target already carries
 * the identifier inUuid, before a target with it is saved as number inNum. Nothing is stored or
 * changed.
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Wexo 2+, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum   the target number the identifier is meant for, within the model's range.
 * @param inUuid  16 bytes, the identifier (uuid of a VeltoTargetPropertyAll).
 * @return VELTO_RET_DUPLICATED_TARGET (198) when the instrument names a target that has it
 *         (the simulated instrument never does).
 * @return VELTO_RET_BAD_PARAM (25) for a number out of range or a null pointer; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_CheckTargetDuplication(
    int32_t inInstrumentNo, int32_t inNum, const uint8_t* inUuid);
/**
 * VeltoSDK_SetTargetData32 and VeltoSDK_GetTargetData32 are VeltoSDK_SetTargetData and
 * VeltoSDK_GetTargetData with 39 floats: the cache keeps a float copy beside the double one. A
 * save sends the float spectra when the header's data_attr is 4 (set it with the header); a load
 * fills both copies. Same data types, ranges and codes.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  a VeltoDataType the cached header allows, as for VeltoSDK_SetTargetData.
 * @param inData   (Set) 39 floats, all stored as given (the getter returns them); Jekra, Dorvo,
 *                 Brask and Tavik test and save the first 31 alone, as VeltoSDK_SetTargetData.
 * @arg outData  (Get) receives 39 floats.
 * @return VELTO_RET_BAD_PARAM (25) for a null array, a refused type or a value out of range.
 * @return VELTO_RET_NO_DATA (45) from the Get form when the cache holds no such float data.
 */
VELTOSDK_API int VeltoSDK_SetTargetData32(
    int32_t inInstrumentNo, int32_t inDataType, const float* inData);
VELTOSDK_API int VeltoSDK_GetTargetData32(
    int32_t inInstrumentNo, int32_t inDataType, float* outData);

/* ------------------------------------------------------------------------
 * Samples and groups.
 * Data arrays hold 39 doubles, or 39 floats in the functions ending in 32; the
 * multiple-name functions take an array of 50 VeltoGroupName records.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_GetSavedSampleCount reads how many samples (stored measurements) the instrument
 * holds. Sample numbers run 1-7500 on Halvo, 1-5100 on Nerro, Lodrix and Jekra, 1-1700 on
 * Dorvo, 1-5000 on Brask and Tavik and 1-800 on Wexo; VeltoSDK_GetCapabilityOfSample reports
 * the range of the connected model (VELTO_CAPABILITY_RANGE). Offline the simulator counts the
 * samples stored from number 1 up to the first gap, and answers 25 when its map's store size
 * ("VAL_1_SavedCountLimit") is not the model's own (7500, 5100, 1700, 5000 or 800 as above).
 * There is no list call for samples: the next free number after an unbroken run is the count
 * plus 1; to find every stored sample (a deletion leaves a gap, and offline the samples after a
 * gap are not counted), try VeltoSDK_LoadSampleInfo on each number of the range, which answers
 * VELTO_RET_NO_DATA (45) for an empty one (the Halvo simulator: 25), an exchange or more each.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik; the camera models
 * (Rilko, Quibra, Pavor, Ulvex, Vardix) keep no samples and answer 30 to every sample and group
 * function.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCount  receives the number of stored samples.
 */
VELTOSDK_API int VeltoSDK_GetSavedSampleCount(int32_t inInstrumentNo, int32_t* outCount);
/**
 * VeltoSDK_DeleteSampleData deletes stored sample inNum on the instrument. The host-side sample
 * cache (what VeltoSDK_LoadSampleInfo filled) is not touched.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  sample number, 1 to the model's last (see VeltoSDK_GetSavedSampleCount: 7500
 *               on Halvo, 5100 on Nerro, Lodrix and Jekra, 1700 on Dorvo, 5000 on Brask and
 *               Tavik, 800 on Wexo).
 * @return VELTO_RET_BAD_PARAM (25) for a number outside the model's range (nothing is sent);
 *         the offline simulator also answers 25 when no sample is stored under inNum.
 */
VELTOSDK_API int VeltoSDK_DeleteSampleData(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_DeleteAllSampleData deletes every sample stored on the instrument. The host-side
 * sample cache is not touched. Offline the simulator deletes the samples from number 1 up to
 * the first gap, the run VeltoSDK_GetSavedSampleCount counts; those after the gap stay.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_DeleteAllSampleData(int32_t inInstrumentNo);
/**
 * VeltoSDK_LoadSampleInfo, the load step of the load / edit / save cycle, reads stored sample
 * inNum (its header and all its data) from the instrument into the host-side sample cache,
 * replacing what the cache held; the cache changes only once every reply has arrived. Read the
 * cache with VeltoSDK_GetSampleProperty, VeltoSDK_GetSamplePropertyAll, VeltoSDK_GetSampleData
 * and VeltoSDK_GetSampleData32, edit it with the Set functions, write it back with
 * VeltoSDK_SaveSampleInfo. On Wexo this is VeltoSDK_LoadSampleInfoForWexo with mask 7.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  sample number (ranges in VeltoSDK_GetSavedSampleCount).
 * @return VELTO_RET_BAD_PARAM (25) for a number outside the model's range (nothing is sent).
 * @return VELTO_RET_NO_DATA (45) when no sample is stored under inNum (the Halvo simulator
 *         answers 25); the cache is then unchanged.
 */
VELTOSDK_API int VeltoSDK_LoadSampleInfo(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_GetSampleProperty reads the header held in the host-side sample cache in its first
 * form (the one VeltoSDK_LoadSampleInfo read or the application set); no exchange with the
 * instrument. Conditions the model's stored header does not keep read as -1: meas_type and
 * meas_angle (Halvo also meas_scie and meas_uv, Brask and Tavik meas_uv), with meas_ldirection
 * 0. On Wexo meas_type, meas_mode, meas_area, meas_scie and meas_uv read -1, meas_angle holds
 * the angle bits and meas_ldirection the mask of the light-type groups holding data.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outProperty  receives the header (a VeltoSampleProperty record).
 * @return VELTO_RET_NO_DATA (45) when the cache holds no header (nothing loaded or set).
 */
VELTOSDK_API int VeltoSDK_GetSampleProperty(
    int32_t inInstrumentNo, VeltoSampleProperty* outProperty);
/**
 * VeltoSDK_GetSampleData reads one kind of data of the sample held in the host-side cache as 39
 * doubles; no exchange with the instrument. Data kinds (VeltoDataType) by model:
 *   - Halvo: 0 gloss (in element 0), 1 the spectrum;
 *   - Nerro 1 and 2, Lodrix 1 and 2, Jekra, Dorvo, Brask, Tavik: 0 gloss (Nerro only; the
 *     others answer 45 for it), 1 and 2 the SCI and SCE spectra, 3 and 4 the two spectra of
 *     measurement mode 3;
 *   - Nerro 3+: 0 to 6, Lodrix 3+: 1 to 6 (5 and 6 the two spectra of UV setting 7);
 *   - Wexo: 0 to 17, 6 x light-type group (0-2) + angle (0-5), 31 values each.
 * Which of them a sample holds follows its header's measurement mode, specular component and
 * UV setting by the rule of a target's header (see VeltoSDK_SetTargetData: the gloss 0 not under
 * meas_mode 1, the spectra 1 and 2 not under modes 2 and 3, 3 and 4 under mode 3 alone, 5 and 6
 * in place of 1 and 2 under UV setting 7); Wexo by its angle bits and group mask.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  kind of data, as above.
 * @param outData  receives the values: at least 39 doubles (unused ones 0).
 * @return VELTO_RET_BAD_PARAM (25) for a kind the model does not know.
 * @return VELTO_RET_NO_DATA (45) when the cache holds no such data or the cached header
 *         excludes the kind (Wexo: also when all values are 0).
 */
VELTOSDK_API int VeltoSDK_GetSampleData(
    int32_t inInstrumentNo, int32_t inDataType, double* outData);
/**
 * VeltoSDK_SetActiveGroup writes the instrument's five active group numbers;
 * VeltoSDK_GetActiveGroup reads them. Each entry is 0 (empty) or a group number 1 to 50; a
 * non-zero number may appear only once.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik (not Wexo).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inGroup  the five group numbers to set (a VeltoGroup record).
 * @arg outGroup  receives the five active group numbers (a VeltoGroup record).
 * @return VELTO_RET_BAD_PARAM (25) for an entry outside 0 to 50 or a repeated group; nothing is
 *         sent.
 */
VELTOSDK_API int VeltoSDK_SetActiveGroup(int32_t inInstrumentNo, const VeltoGroup* inGroup);
VELTOSDK_API int VeltoSDK_GetActiveGroup(int32_t inInstrumentNo, VeltoGroup* outGroup);
/**
 * VeltoSDK_SetGroupName writes the name of one group on the instrument; VeltoSDK_GetGroupName
 * reads it. Names hold at most 30 bytes.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik (not Wexo).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inGroup  group number, 1 to 50.
 * @param inName  the name (a VeltoGroupName record), NUL-terminated within 31 bytes.
 * @arg outName  receives the name (a VeltoGroupName record): the getter writes its first 30
 *                 bytes and leaves bytes 30 and 31 as they were, so pass a zeroed record.
 * @return VELTO_RET_BAD_PARAM (25) for a group number outside 1 to 50 or a name longer than 30
 *         bytes; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetGroupName(
    int32_t inInstrumentNo, int32_t inGroup, const VeltoGroupName* inName);
VELTOSDK_API int VeltoSDK_GetGroupName(
    int32_t inInstrumentNo, int32_t inGroup, VeltoGroupName* outName);
/**
 * VeltoSDK_SetMultipleGroupName writes the names of all fifty groups;
 * VeltoSDK_GetMultipleGroupName reads them. Element k of the array is the name of group k + 1.
 * All fifty names are checked before the first is sent; Halvo 1 then sends them one by one, the
 * later models in five blocks of ten (a failure midway leaves the earlier names written). The
 * getter zeroes the whole array, then writes up to 30 bytes per name. Offline the simulators
 * after Halvo 1 keep the blocks apart from the names of VeltoSDK_SetGroupName ("DAT_8_" and
 * "DAT_3_" keys), so the two pairs do not see each other's names there.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik (not Wexo).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inName  array of 50 VeltoGroupName records (1,600 bytes), each at most 30 bytes.
 * @arg outName  receives the names: an array of at least 50 VeltoGroupName records.
 * @return VELTO_RET_BAD_PARAM (25) when any name is longer than 30 bytes; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetMultipleGroupName(
    int32_t inInstrumentNo, const VeltoGroupName* inName);
VELTOSDK_API int VeltoSDK_GetMultipleGroupName(int32_t inInstrumentNo, VeltoGroupName* outName);
/**
 * VeltoSDK_ClearSampleInfo empties the host-side sample cache: the header, the data of every
 * kind and the identifier given with VeltoSDK_SetSamplePropertyAll are forgotten (the getters
 * return 45; but Halvo 1 and 2 keep the header for VeltoSDK_SaveSampleInfo, see there). No
 * exchange with the instrument; the stored samples are not touched. Call it before composing a
 * new sample.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ClearSampleInfo(int32_t inInstrumentNo);
/**
 * VeltoSDK_SaveSampleInfo, the save step of the load / edit / save cycle, writes the header and
 * data held in the host-side sample cache to the instrument as sample inNum (an existing sample
 * there is overwritten). The header and all data are checked and converted before the first
 * command is sent, so a refused save sends nothing. A header with data_attr 4 saves the values
 * set with VeltoSDK_SetSampleData32, any other (and every Wexo header) the values set with
 * VeltoSDK_SetSampleData. The cache keeps its content afterwards.
 *
 * Storing a measurement as a sample, in this order: measure (VeltoSDK_PerformMeasurement, poll
 * until idle); VeltoSDK_LoadLatestData; VeltoSDK_ClearSampleInfo; VeltoSDK_SetSampleProperty
 * (or ...All) with the date, a name, the conditions of the measurement (read them with
 * VeltoSDK_GetMeasurementMode and the other condition getters, and write VeltoSDK_GetUv's 9, UV
 * adjusted, as 3; for the fields the model's header takes without a setting see
 * VeltoSDK_SetSampleProperty) and relation_target; for each
 * data kind the header allows (VeltoSDK_GetSampleData), VeltoSDK_GetLatestDataSpec of that type
 * and VeltoSDK_SetSampleData (under UV adjusted a reading holds its SCI and SCE spectra as the
 * types 14 and 15 and answers 45 for 1 and 2: store 14 and 15 as the kinds 1 and 2); then
 * VeltoSDK_SaveSampleInfo under a free number (after an unbroken run the count of
 * VeltoSDK_GetSavedSampleCount plus 1).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  sample number (ranges in VeltoSDK_GetSavedSampleCount).
 * @return VELTO_RET_BAD_PARAM (25) for a number outside the model's range, when the cache holds
 *         no header, or when data the header's conditions need is missing (Halvo 3+, Nerro,
 *         Lodrix, Jekra, Dorvo, Brask, Tavik; Halvo 1 and 2 save the header with the data the
 *         cache holds, none included). After VeltoSDK_ClearSampleInfo, Halvo 1 and 2 still save
 *         the header the cache held before it (25 only when none was ever set), with no data: a
 *         free number then reads zeros, a stored sample keeps its values under that header.
 * @return VELTO_RET_NO_DATA (45) on Wexo when one of the six spectra (one per angle) of a
 *         group in the header's group mask is missing: only a header with all six angle bits
 *         (meas_angle 63) can be saved.
 */
VELTOSDK_API int VeltoSDK_SaveSampleInfo(int32_t inInstrumentNo, int32_t inNum);
/**
 * VeltoSDK_SetSampleProperty checks a sample header in its first form as the instrument would
 * take it and, when it is valid, stores it in the host-side sample cache; nothing is sent
 * (VeltoSDK_SaveSampleInfo writes it). The short form carries no identifier and no job step:
 * the cache holds the placeholder identifier and step_num -1. The checks: date year 2000 to
 * 2255 and valid month, day and time; name at most 30 bytes (Wexo 16); the conditions in
 * the codes of the model's records, below (those of the measurement-condition functions, but
 * for UV adjusted: VeltoSDK_SetUv takes and VeltoSDK_GetUv reads 9, a record holds 3 and refuses
 * 9); data_attr 0 or 4 (4: the save sends the ...32 values; Wexo does not check it);
 * relation_target as below. On Wexo meas_angle holds the angle bits (1 to 63) and
 * meas_ldirection must be 7 (all three light-type groups).
 *
 * Conditions: the fields the model's header does not keep take any value and read back as -1
 * (meas_ldirection 0): meas_type, meas_angle and meas_ldirection, on Halvo also meas_scie and
 * meas_uv, on Brask and Tavik meas_uv (on Wexo all but meas_angle and meas_ldirection). The
 * header keeps meas_mode (the model's codes: Halvo 0 to 2, Nerro 0 to 3, the others 1 or 3;
 * mode 3 only with meas_scie 0 or 1, although the condition setters take it with 2),
 * meas_area (0 or 1 on every model, also on Jekra, Dorvo and Tavik, which have no area
 * setting: pass 0), meas_scie (0 to 2) and meas_uv (Nerro and Lodrix: 0 UV 100 %, 1 UV cut,
 * on 2+ also 3 UV adjusted, VeltoSDK_GetUv's 9, on 3+ also 7, not with meas_scie 2 or mode 3;
 * 0 or 1 on Jekra, 0, 1 or 3 on Dorvo, neither of which has a UV setting: pass 0); -1 is
 * refused there.
 *
 * relation_target: the number of a target (it need not be stored): 1 to 2500 on Halvo 1-2,
 * 1 to 1000 on Nerro 1-2, Lodrix 1-2, Jekra 1-2 and Dorvo, 1 to 200 on Wexo; 0 (no target) to
 * 2600 on Halvo 3+, 0 to 1100 on Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik. -1 is
 * refused everywhere, so on the first group a sample cannot be stored without a target.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inProperty  the header (a VeltoSampleProperty record).
 * @return VELTO_RET_BAD_PARAM (25) for a value the model does not accept; the cache is
 *         unchanged.
 */
VELTOSDK_API int VeltoSDK_SetSampleProperty(
    int32_t inInstrumentNo, const VeltoSampleProperty* inProperty);
/**
 * VeltoSDK_SetSampleData checks 39 doubles of one data kind as the instrument's data command
 * would take them and, when they are valid, stores them in the host-side sample cache; nothing
 * is sent. A save sends the values as single-precision floats. Set the header first: its
 * conditions decide which kinds are allowed (see VeltoSDK_GetSampleData). Ranges: spectra 0 to
 * 300 (Brask and Tavik -10 to 250, Wexo 1 0 to 1000, Wexo 2+ -100 to 1000), gloss 0 to 240
 * on Halvo and 0 to 400 on Nerro.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  kind of data (VeltoDataType), as in VeltoSDK_GetSampleData.
 * @param inData  the values: 39 doubles (gloss in element 0, the others then need only be
 *                finite), all stored as given (VeltoSDK_GetSampleData returns them); Jekra,
 *                Dorvo, Wexo, Brask and Tavik test and save the first 31 alone (elements 31 to
 *                38 need only be finite; a load reads zeros there).
 * @return VELTO_RET_BAD_PARAM (25) for an unknown kind, a kind the cached header excludes (or
 *         no header cached) or a value out of range; the cache is unchanged.
 */
VELTOSDK_API int VeltoSDK_SetSampleData(
    int32_t inInstrumentNo, int32_t inDataType, const double* inData);
/**
 * VeltoSDK_SetSamplePropertyAll checks a sample header in its second form and stores it in the
 * host-side sample cache (nothing is sent); VeltoSDK_GetSamplePropertyAll reads the cached
 * header in that form (no exchange). The second form adds the traceability fields, the job step
 * (step_num, job_name, job_id) and the sample's identifier (uuid): after the setter a save
 * sends the record's own identifier and, on the models whose records keep them, its
 * traceability and job fields. The checks are those of VeltoSDK_SetSampleProperty and, on the
 * fields the first form lacks, these. step_num: any negative value means no job step; else
 * 0 to 19 on Halvo 3+, Nerro, Lodrix, Jekra, Dorvo 1, Brask and Tavik (20 or more refused),
 * any value on the others. The traceability fields that the records of Halvo 3+, Nerro 3+,
 * Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik keep: traceability_attr 0 or 1;
 * traceability_cal 0 or 1 (Dorvo: any value); traceability_cal_table 0 or 1 (Jekra: at most
 * 1 here, a negative one refused by the save with 25); traceability_gcal_table -1 to 1 on
 * Halvo and Nerro; traceability_uvcal_table 0 to 15 on Nerro and Lodrix;
 * traceability_diag_table 0 to 1000 on Brask and Tavik. A field a model's records do not keep
 * takes any value. Halvo 1 and 2, Dorvo and Wexo keep no job step: the getter reports
 * step_num -1 with empty job_name and job_id there. Conditions not stored read as in
 * VeltoSDK_GetSampleProperty, but for meas_uv on Brask and Tavik: the getter hands it back as
 * cached (as the setter took it; -1 after a load), where VeltoSDK_GetSampleProperty reads -1.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inProperty  the header (a VeltoSamplePropertyAll record).
 * @arg outProperty  receives the cached header (a VeltoSamplePropertyAll record).
 * @return VELTO_RET_BAD_PARAM (25) when the setter refuses a value; the cache is unchanged.
 * @return VELTO_RET_NO_DATA (45) from the getter when the cache holds no header.
 */
VELTOSDK_API int VeltoSDK_SetSamplePropertyAll(
    int32_t inInstrumentNo, const VeltoSamplePropertyAll* inProperty);
VELTOSDK_API int VeltoSDK_GetSamplePropertyAll(
    int32_t inInstrumentNo, VeltoSamplePropertyAll* outProperty);
/**
 * Single-precision forms of VeltoSDK_SetSampleData and VeltoSDK_GetSampleData, with the same
 * data kinds, checks and return codes: VeltoSDK_SetSampleData32 checks and caches 39 floats,
 * VeltoSDK_GetSampleData32 reads 39 floats from the host-side sample cache. The float values
 * are a store of their own: a save sends them when the cached header's data_attr is 4. A load
 * fills both stores.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik (not Wexo).
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDataType  kind of data (VeltoDataType), as in VeltoSDK_GetSampleData.
 * @param inData  the values: 39 floats, all stored as given (the getter returns them); Jekra,
 *                Dorvo, Brask and Tavik test and save the first 31 alone.
 * @arg outData  receives the values: at least 39 floats.
 * @return VELTO_RET_BAD_PARAM (25) for an unknown kind or a refused value.
 * @return VELTO_RET_NO_DATA (45) from the getter when the kind is not held or is excluded.
 */
VELTOSDK_API int VeltoSDK_SetSampleData32(
    int32_t inInstrumentNo, int32_t inDataType, const float* inData);
VELTOSDK_API int VeltoSDK_GetSampleData32(
    int32_t inInstrumentNo, int32_t inDataType, float* outData);
/**
 * VeltoSDK_LoadSampleInfoForWexo, the Wexo form of VeltoSDK_LoadSampleInfo, reads stored sample
 * inNum's header and the spectra of the chosen light-type groups into the host-side sample
 * cache. The spectra of groups not chosen read as 0 (VeltoSDK_GetSampleData then answers 45);
 * the header's meas_ldirection becomes the mask of the groups that hold data.
 * Offered by Wexo.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  sample number, 1 to 800.
 * @param inLoadMask  groups to load, 1 to 7: bit 0 data kinds 0-5, bit 1 kinds 6-11, bit 2
 *                    kinds 12-17.
 * @return VELTO_RET_BAD_PARAM (25) for a mask outside 1 to 7 or a number outside 1 to 800
 *         (nothing is sent).
 * @return VELTO_RET_NO_DATA (45) when no sample is stored under inNum.
 */
VELTOSDK_API int VeltoSDK_LoadSampleInfoForWexo(
    int32_t inInstrumentNo, int32_t inNum, int32_t inLoadMask);

/* ------------------------------------------------------------------------
 * Default tolerances and parametric settings.
 * Load the defaults, edit them in the host-side cache, then save them.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_LoadDefaultInfo reads the instrument's defaults into the host-side cache: the default
 * parametric factors, the default tolerance tables of both observer and illuminant conditions and,
 * on the models with selected tolerance items, the default selection. Edit them with the Get and
 * Set functions of this section and write them back with VeltoSDK_SaveDefaultInfo;
 * VeltoSDK_ClearTargetInfo also reads them and starts a new target from them.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_LoadDefaultInfo(int32_t inInstrumentNo);
/**
 * VeltoSDK_SaveDefaultInfo writes the cached defaults (parametric factors, tolerance tables,
 * selection) to the instrument. Every value is checked before the first command, so a refused
 * save sends nothing. Factors and tables that were never loaded or set are not sent. On the
 * Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik models VeltoSDK_LoadDefaultInfo marks every
 * tolerance table to be sent and a save clears no mark: the save after a load sends every table,
 * changed or not, and so does every later save.
 * The selection (Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask, Tavik) is sent
 * whether it was loaded or set or not: without VeltoSDK_LoadDefaultInfo (or
 * VeltoSDK_ClearTargetInfo, which reads the defaults) or VeltoSDK_SetSelectedTolerance since the
 * connect, the save replaces the instrument's default selection by an empty one. Call
 * VeltoSDK_LoadDefaultInfo first.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_BAD_PARAM (25) for a cached value the instrument does not take or an
 *         incomplete table (Halvo 1: also when nothing is loaded).
 * @return VELTO_RET_NO_DATA (45) on Wexo when nothing is loaded.
 */
VELTOSDK_API int VeltoSDK_SaveDefaultInfo(int32_t inInstrumentNo);
/**
 * VeltoSDK_SetTolerance changes one default tolerance item in the host-side cache;
 * VeltoSDK_GetTolerance reads it. Nothing is sent: load with VeltoSDK_LoadDefaultInfo, save with
 * VeltoSDK_SaveDefaultInfo. Arguments as for VeltoSDK_SetToleranceForTarget.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType    the table's data type: 0 (Halvo), 0 or 1 (Nerro, Lodrix, Jekra, Dorvo, Brask,
 *                  Tavik), 0 to 17 (Wexo 2+; Wexo 1: 12 to 17).
 * @param inObsIll  0 the first, 1 the second observer and illuminant condition.
 * @param inId      tolerance item identifier, one VeltoSDK_GetCapabilityOfToleranceItem lists.
 * @param inTolerance   (Set) a VeltoTolerance: enables 0 or 1, both values within the item's
 *                      range, -2000 to 2000 or 0 to 2000 (the table at VeltoToleranceItem); on
 *                      Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik the 0 to 2000 items but FMC2
 *                      take an upper limit only (lower enable and value 0); with both limits
 *                      enabled lower_value below upper_value.
 * @arg outTolerance  (Get) a VeltoTolerance that receives the item.
 * @return VELTO_RET_BAD_PARAM (25) for a null record, a refused type, condition or item, or a
 *         value out of range; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form for an item that was neither loaded
 *         (VeltoSDK_LoadDefaultInfo) nor set since the connect: after a Set without a load
 *         the Get returns 0 and the values set.
 */
VELTOSDK_API int VeltoSDK_SetTolerance(
    int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,
    const VeltoTolerance* inTolerance);
VELTOSDK_API int VeltoSDK_GetTolerance(
    int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId,
    VeltoTolerance* outTolerance);
/**
 * VeltoSDK_SetSelectedTolerance changes the default list of selected tolerance items in the
 * host-side cache; VeltoSDK_GetSelectedTolerance reads it, non-zero identifiers first in
 * descending order, zeros behind. Nothing is sent: the list goes with VeltoSDK_SaveDefaultInfo.
 * An identifier may appear more than once: the cache keeps the list as given (the getter
 * returns every copy), while the instrument keeps a selection, so the save stores the item once
 * and a later VeltoSDK_LoadDefaultInfo reads it back once.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inList   (Set) a VeltoSelectedToleranceList: 14 item identifiers that
 *                 VeltoSDK_GetCapabilityOfToleranceItem lists, 0 for an empty entry.
 * @arg outList  (Get) a VeltoSelectedToleranceList that receives the list (all zeros before
 *                 one was loaded or set).
 * @return VELTO_RET_BAD_PARAM (25) for a null record or an identifier the model does not know;
 *         nothing is stored.
 */
VELTOSDK_API int VeltoSDK_SetSelectedTolerance(
    int32_t inInstrumentNo, const VeltoSelectedToleranceList* inList);
VELTOSDK_API int VeltoSDK_GetSelectedTolerance(
    int32_t inInstrumentNo, VeltoSelectedToleranceList* outList);
/**
 * VeltoSDK_SetParametric changes the default parametric factors of one colour-difference formula
 * in the host-side cache; VeltoSDK_GetParametric reads them. Nothing is sent: load with
 * VeltoSDK_LoadDefaultInfo, save with VeltoSDK_SaveDefaultInfo. Arguments as for
 * VeltoSDK_SetParametricForTarget.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  data type: 0 (Halvo), 0 or 1 (Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik), 0 to 17
 *                (Wexo 2+; Wexo 1: 12 to 17; one set per angle).
 * @param inId    formula: 0 CMC (factors 0 and 1 used), 1 DE94, 2 DE00; 3 on Brask and Tavik.
 * @param inParametric   (Set) a VeltoParametric; each used factor 0.01 to 9.99 (Wexo to 30), a
 *                       factor the formula does not use any finite number (it is kept).
 * @arg outParametric  (Get) a VeltoParametric that receives the three factors.
 * @return VELTO_RET_BAD_PARAM (25) for a null record, a refused type or formula, a factor out
 *         of range or one that is not finite; nothing is stored.
 * @return VELTO_RET_NO_DATA (45) from the Get form for a formula whose factors were neither
 *         loaded (VeltoSDK_LoadDefaultInfo) nor set since the connect: after a Set without a
 *         load the Get returns 0 and the factors set.
 */
VELTOSDK_API int VeltoSDK_SetParametric(
    int32_t inInstrumentNo, int32_t inType, int32_t inId, const VeltoParametric* inParametric);
VELTOSDK_API int VeltoSDK_GetParametric(
    int32_t inInstrumentNo, int32_t inType, int32_t inId, VeltoParametric* outParametric);
/**
 * VeltoSDK_SetWarningLevel sets the instrument's warning level; VeltoSDK_GetWarningLevel reads
 * it. Both go to the instrument at once, not through the cache (a target's own level is the
 * warning_level of its header); VeltoSDK_GetCapabilityOfWarningLevel gives the range.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inLevel   the level, 0 to 100.
 * @arg outLevel  receives the level.
 * @return VELTO_RET_BAD_PARAM (25) for a level out of range (nothing sent) or a null pointer.
 */
VELTOSDK_API int VeltoSDK_SetWarningLevel(int32_t inInstrumentNo, int32_t inLevel);
VELTOSDK_API int VeltoSDK_GetWarningLevel(int32_t inInstrumentNo, int32_t* outLevel);

/* ------------------------------------------------------------------------
 * Instrument settings.
 * Values and their accepted ranges are the model's (see the capability queries).
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetInstrumentMode sets the instrument mode (VeltoInstrumentMode, 0 or 1);
 * VeltoSDK_GetInstrumentMode reads it. VeltoSDK_GetCapabilityOfInstrumentMode lists the values.
 * The instrument may refuse mode 1 under the current measurement conditions, and in mode 1 it
 * switches the SMC condition off and refuses to switch it on.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inMode  instrument mode, 0 or 1.
 * @arg outMode  receives the instrument mode.
 * @return VELTO_RET_BAD_PARAM (25) for a mode other than 0 or 1 (nothing is sent).
 * @return VELTO_RET_CONDITION_CONFLICT (170) when the instrument refuses mode 1.
 */
VELTOSDK_API int VeltoSDK_SetInstrumentMode(int inInstrumentNo, int inMode);
VELTOSDK_API int VeltoSDK_GetInstrumentMode(int inInstrumentNo, int* outMode);
/**
 * VeltoSDK_SetUserType sets the instrument's user type (VeltoUserType, 0 or 1);
 * VeltoSDK_GetUserType reads it. VeltoSDK_GetCapabilityOfUserType lists the values.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  user type, 0 or 1.
 * @arg outType  receives the user type.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetUserType(int inInstrumentNo, int inType);
VELTOSDK_API int VeltoSDK_GetUserType(int inInstrumentNo, int* outType);
/**
 * VeltoSDK_SetAdminPassword sets the instrument's administrator password;
 * VeltoSDK_GetAdminPassword reads it. The password is up to 8 decimal digits; the instrument
 * keeps 8 digit values, a shorter password padded with 0. Only the first 8 bytes of the record
 * are read or written, and the digits are never written to the log (the entry line shows the
 * record's address only).
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPass  the password (a VeltoPassword record): digits "0" to "9", ended by a NUL when
 *                shorter than 8.
 * @arg outPass  receives the password: exactly the first 8 bytes are written, one digit
 *                 character per stored value (an 8-digit password has no NUL in them).
 * @return VELTO_RET_BAD_PARAM (25) when a character before the NUL (within 8) is not a digit;
 *         nothing is sent.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument holds a value above 9; the
 *         record is then unchanged.
 */
VELTOSDK_API int VeltoSDK_SetAdminPassword(int inInstrumentNo, const VeltoPassword* inPass);
VELTOSDK_API int VeltoSDK_GetAdminPassword(int inInstrumentNo, VeltoPassword* outPass);
/**
 * VeltoSDK_SetAutoPrint switches the instrument's automatic printing of results off (0) or on
 * (1); VeltoSDK_GetAutoPrint reads the switch. VeltoSDK_GetCapabilityOfAutoPrint lists the
 * values.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPrint  0 off, 1 on.
 * @arg outPrint  receives the switch.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetAutoPrint(int inInstrumentNo, int inPrint);
VELTOSDK_API int VeltoSDK_GetAutoPrint(int inInstrumentNo, int* outPrint);
/**
 * VeltoSDK_SetBrightness sets the brightness level of the instrument's screen;
 * VeltoSDK_GetBrightness reads it. Levels 0 to 4 (VeltoSDK_GetCapabilityOfBrightness reports
 * the range).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inBrightness  brightness level, 0 to 4.
 * @arg outBrightness  receives the brightness level.
 * @return VELTO_RET_BAD_PARAM (25) for a level outside 0 to 4 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetBrightness(int inInstrumentNo, int inBrightness);
VELTOSDK_API int VeltoSDK_GetBrightness(int inInstrumentNo, int* outBrightness);
/**
 * VeltoSDK_SetScreenDirection sets the orientation of the instrument's screen (0 or 1);
 * VeltoSDK_GetScreenDirection reads it. VeltoSDK_GetCapabilityOfScreenDirection lists the
 * values.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inScreenDirection  screen orientation, 0 or 1.
 * @arg outScreenDirection  receives the screen orientation.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetScreenDirection(int inInstrumentNo, int inScreenDirection);
VELTOSDK_API int VeltoSDK_GetScreenDirection(int inInstrumentNo, int* outScreenDirection);
/**
 * VeltoSDK_SetSound switches the instrument's sound off (0) or on (1); VeltoSDK_GetSound reads
 * the switch. VeltoSDK_GetCapabilityOfSound lists the values.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inSound  0 off, 1 on.
 * @arg outSound  receives the switch.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetSound(int inInstrumentNo, int inSound);
VELTOSDK_API int VeltoSDK_GetSound(int inInstrumentNo, int* outSound);
/**
 * VeltoSDK_SetCalibrationInterval sets the interval, in hours, after which a new calibration is
 * due; VeltoSDK_GetCalibrationInterval reads it. The interval is 1 to 24
 * (VeltoSDK_GetCapabilityOfCalibrationInterval reports the range). On Rilko, Quibra, Pavor,
 * Ulvex and Vardix the library watches it: once the interval has passed since the last white
 * (or user) calibration (Rilko in measurement mode 0: or the gloss calibration, whichever is
 * older) a warning is raised and VeltoSDK_GetCalibrationStatus reports 4. A stored interval of 0
 * watches nothing; the simulated Rilko 2+, Sultor 2+, Quibra 2+, Pavor 2+, Ulvex and Vardix start
 * with 24, every other simulated model (Rilko 1, Sultor 1, Quibra 1 and Pavor 1 too) with 0.
 * Offered by all models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInterval  calibration interval, 1 to 24.
 * @arg outInterval  receives the calibration interval.
 * @return VELTO_RET_BAD_PARAM (25) for an interval outside 1 to 24, 0 included (nothing is
 *         sent).
 */
VELTOSDK_API int VeltoSDK_SetCalibrationInterval(int inInstrumentNo, int inInterval);
VELTOSDK_API int VeltoSDK_GetCalibrationInterval(int inInstrumentNo, int* outInterval);
/**
 * VeltoSDK_SetAnnualCalibration switches the instrument's annual-calibration reminder off (0)
 * or on (1); VeltoSDK_GetAnnualCalibration reads the switch.
 * VeltoSDK_GetCapabilityOfAnnualCalibration lists the values; the date and interval of the
 * reminder are set with VeltoSDK_SetAnnualCalibrationDate and
 * VeltoSDK_SetAnnualCalibrationInterval.
 * Offered by all models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCal  0 off, 1 on.
 * @arg outCal  receives the switch.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetAnnualCalibration(int inInstrumentNo, int inCal);
VELTOSDK_API int VeltoSDK_GetAnnualCalibration(int inInstrumentNo, int* outCal);
/**
 * VeltoSDK_SetZeroCalibrationSkip sets whether the instrument lets the zero calibration be
 * skipped (0 no, 1 yes); VeltoSDK_GetZeroCalibrationSkip reads it.
 * VeltoSDK_GetCapabilityOfZeroCalibrationSkip lists the values.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inSkip  0 or 1.
 * @arg outSkip  receives the setting.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetZeroCalibrationSkip(int inInstrumentNo, int inSkip);
VELTOSDK_API int VeltoSDK_GetZeroCalibrationSkip(int inInstrumentNo, int* outSkip);
/**
 * VeltoSDK_SetDateTime sets the instrument's clock. The day is not checked against the length
 * of the month.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDate  the date and time (a VeltoDateTime record): year 2000 to 2255, month 1 to 12,
 *                day 1 to 31, hour 0 to 23, minute and second 0 to 59.
 * @return VELTO_RET_BAD_PARAM (25) for a value outside these ranges; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetDateTime(int inInstrumentNo, const VeltoDateTime* inDate);
/**
 * VeltoSDK_SetDateFormat sets how the instrument displays dates (codes 0 to 2, their meaning
 * the instrument's); VeltoSDK_GetDateFormat reads it. VeltoSDK_GetCapabilityOfDateFormat lists
 * the codes.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inFormat  date format code, 0 to 2.
 * @arg outFormat  receives the date format code.
 * @return VELTO_RET_BAD_PARAM (25) for another code (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetDateFormat(int inInstrumentNo, int inFormat);
VELTOSDK_API int VeltoSDK_GetDateFormat(int inInstrumentNo, int* outFormat);
/**
 * VeltoSDK_SetLanguage sets the language of the instrument's display (codes 0 to 10, their
 * meaning the instrument's); VeltoSDK_GetLanguage reads it. VeltoSDK_GetCapabilityOfLanguage
 * lists the codes.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inLanguage  language code, 0 to 10.
 * @arg outLanguage  receives the language code.
 * @return VELTO_RET_BAD_PARAM (25) for another code (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetLanguage(int inInstrumentNo, int inLanguage);
VELTOSDK_API int VeltoSDK_GetLanguage(int inInstrumentNo, int* outLanguage);
/**
 * VeltoSDK_SetPowerSaving sets the time after which the instrument switches itself off (0 to
 * 60, in the instrument's unit: the library sends the number as it is and reads it back so);
 * VeltoSDK_GetPowerSaving reads it. VeltoSDK_GetCapabilityOfPowerSaving reports the range.
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Dorvo, Wexo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPowerSaving  power-off time, 0 to 60.
 * @arg outPowerSaving  receives the power-off time.
 * @return VELTO_RET_BAD_PARAM (25) for a value outside 0 to 60 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetPowerSaving(int inInstrumentNo, int inPowerSaving);
VELTOSDK_API int VeltoSDK_GetPowerSaving(int inInstrumentNo, int* outPowerSaving);
/**
 * VeltoSDK_ResetSetting returns the instrument's settings to their factory defaults; the data
 * stored in the instrument stays. Rilko, Quibra, Pavor, Ulvex and Vardix have no settings-only
 * reset: there it does what VeltoSDK_ResetSettingAndData does and erases the stored data too.
 * The instrument is given up to 60 seconds to answer. The host-side target and sample caches
 * are not touched. Offline the simulator resets as VeltoSDK_ResetSettingAndData does there.
 * Offered by all models but Wexo.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ResetSetting(int inInstrumentNo);
/**
 * VeltoSDK_ResetSettingAndData returns the instrument's settings to their factory defaults and
 * erases the data stored in the instrument (such as its targets and samples). The instrument is
 * given up to 60 seconds to answer. The host-side target and sample caches are not touched.
 * Offline the simulator resets only its calibration states (the zero calibration done, with a
 * new date; the white, user and gloss calibrations not done), the trigger mode and the
 * user-calibration switch (both 0, or the value a family built on another's model declares in
 * its product comment's "; defaults") and its simulated geometry and measurement mode: the
 * conditions the getters report (the specular component, the calibration interval and the
 * other settings) and the stored records stay, and until a condition is set again a reading
 * holds what the reset geometry measures (on Nerro 1 SCI and SCE, while the getter still
 * reports the specular component set before).
 * Offered by all models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ResetSettingAndData(int inInstrumentNo);
/**
 * VeltoSDK_SetWakeOnCommunication sets whether communication wakes the instrument from power
 * saving (0 off, 1 on); VeltoSDK_GetWakeOnCommunication reads it.
 * VeltoSDK_GetCapabilityOfWakeOnCommunication lists the values. While it is on (and
 * VeltoSDK_SetShutdownEnable allows it) VeltoSDK_Disconnect also switches the instrument off.
 * Offered by Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Dorvo 3+, Wexo 3+, Brask and
 * Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on.
 * @arg outEnable  receives the setting.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another code.
 */
VELTOSDK_API int VeltoSDK_SetWakeOnCommunication(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetWakeOnCommunication(int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_SetShutdownEnable sets a flag kept by the library (no command is sent): whether
 * VeltoSDK_Disconnect may switch the instrument off; VeltoSDK_GetShutdownEnable reads it. The
 * flag starts at 1 on each connect; the disconnect sends its shutdown order only while the flag
 * is 1 and the instrument's wake-on-communication setting is on
 * (VeltoSDK_SetWakeOnCommunication). Connecting a port that is already connected clears the
 * flag of the old connection first, so that reconnect does not switch the instrument off.
 * Offered by Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Dorvo 3+, Wexo 3+, Brask and
 * Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 never switch off, 1 switch off when allowed.
 * @arg outEnable  receives the flag.
 * @return VELTO_RET_BAD_PARAM (25) for another value; the flag is unchanged.
 */
VELTOSDK_API int VeltoSDK_SetShutdownEnable(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetShutdownEnable(int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_SetVariationCode writes the instrument's variation code, the value
 * VeltoSDK_GetInstrumentInfoEx reports as VariationCode. Offline the simulator accepts the code
 * but does not keep it.
 * Offered by all models but Wexo.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inVariationCode  variation code, 0 to 999.
 * @return VELTO_RET_BAD_PARAM (25) for a code outside 0 to 999 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetVariationCode(int inInstrumentNo, int inVariationCode);
/**
 * VeltoSDK_GetOptionalDate reads one of three dates the instrument keeps: types 0 and 1 two
 * further stored dates (their meaning is the instrument's), type 2 the annual-calibration date
 * (the date VeltoSDK_GetAnnualCalibrationDate reads). The year is written as the instrument
 * holds it, a count of years after 2000 (19 for 2019), unlike the other date functions, which
 * write the four-digit year; the other fields are as in VeltoDateTime.
 * Offered by all models.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  which date, 0 to 2.
 * @param outDate  receives the date (a VeltoDateTime record).
 * @return VELTO_RET_BAD_PARAM (25) for a type outside 0 to 2 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_GetOptionalDate(int inInstrumentNo, int inType, VeltoDateTime* outDate);
/**
 * VeltoSDK_SetOutputMinus sets whether the instrument outputs negative values (0 no, 1 yes);
 * VeltoSDK_GetOutputMinus reads it. No capability query lists the values.
 * Offered by Rilko, Quibra, Brask, Tavik, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 or 1.
 * @arg outEnable  receives the setting.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetOutputMinus(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetOutputMinus(int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_DiagnoseLightSource is meant to run a diagnosis of the light source and report its
 * ratio. No model offers it: every connected instrument answers VELTO_RET_NOT_SUPPORTED (30)
 * and outRatio is not written. The lamp checks are VeltoSDK_CheckLampIntensity and its
 * variants.
 * Offered by no model.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outRatio  would receive the diagnosis ratio.
 */
VELTOSDK_API int VeltoSDK_DiagnoseLightSource(int inInstrumentNo, int* outRatio);

/* ------------------------------------------------------------------------
 * Jobs.
 * Job identifiers are 16 bytes.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_ClearJobInfo deletes job inJobNum on the instrument. A job is a sequence of guided
 * steps the instrument keeps (header, up to 20 steps, up to 10 images, an identifier); the
 * instrument holds jobs 0 to 4.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @return VELTO_RET_BAD_PARAM (25) for a job number outside 0 to 4 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_ClearJobInfo(int inInstrumentNo, int inJobNum);
/**
 * VeltoSDK_SetJobInfo writes the header of job inJobNum: its name, number of steps and whether
 * it starts again after its last step; VeltoSDK_GetJobInfo reads it. Write the steps with
 * VeltoSDK_SetJobStepForOperation and VeltoSDK_SetJobStepForResult.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inInfo  the header (a VeltoJobInfo record): step_count 1 to 20, step_loop 0 or 1, name
 *                at most 20 bytes, NUL-terminated.
 * @arg outInfo  receives the header (a VeltoJobInfo record); only the first 20 bytes of name
 *                 are written, so pass a zeroed record.
 * @return VELTO_RET_BAD_PARAM (25) for a number, count, loop value or name out of range;
 *         nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetJobInfo(int inInstrumentNo, int inJobNum, const VeltoJobInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetJobInfo(int inInstrumentNo, int inJobNum, VeltoJobInfo* outInfo);
/**
 * VeltoSDK_GetJobStepType reads the kind of step inStepNum of job inJobNum: 0 a step for
 * operation (a measurement, VeltoSDK_GetJobStepForOperation), 1 a step for result (a result
 * display, VeltoSDK_GetJobStepForResult). Writing a step sets its kind.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inStepNum  step number, 0 to 19.
 * @param outType  receives the kind, 0 or 1.
 * @return VELTO_RET_BAD_PARAM (25) for a job or step number out of range (nothing is sent).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another kind.
 */
VELTOSDK_API int VeltoSDK_GetJobStepType(
    int inInstrumentNo, int inJobNum, int inStepNum, int* outType);
/**
 * VeltoSDK_SetJobStepForOperation writes step inStepNum of job inJobNum as a step for
 * operation: a measurement under the given conditions, with a comment, an image and the buttons
 * the operator may press; VeltoSDK_GetJobStepForOperation reads such a step. The setter checks
 * the whole record before it sends the step and then its button flags. Record fields:
 * image_num 0 to 9, 10 for none; auto_ave_times 1 to 10; manu_ave_times 1 to 30;
 * relation_target the target shown (Halvo 3+: 0 to 2600; Nerro, Lodrix and Jekra 1 and 2:
 * 1 to 1000; later versions, Brask and Tavik: 0 to 1100); the four enable_ flags 0 or 1;
 * data_name at most 30 and comment at most 100 bytes (the getter writes the first 30 and
 * 100 bytes and leaves the rest of both arrays as it was). The measurement conditions a
 * model's steps keep, each read back as written; a condition not listed is taken in any value,
 * not sent, and read back as -1, except as said:
 *   Halvo 3+: meas_mode 0 to 2 and meas_area 0 or 1.
 *   Nerro: meas_mode 0 to 2, meas_area 0 or 1, meas_scie 0 to 2, meas_uv 0 (UV 100 %) or
 *     1 (UV cut), on Nerro 2+ also 3 (UV adjusted, where VeltoSDK_SetUv takes 9), on Nerro 3+
 *     also 7 (not with meas_scie 2).
 *   Lodrix: as Nerro, but meas_mode is not kept and reads 1.
 *   Jekra, Tavik: meas_scie 0 to 2; meas_mode reads 1. Jekra 1 and 2 leave the record's
 *     meas_uv as it was.
 *   Brask: meas_scie 0 to 2 and meas_area 0 or 1; meas_mode reads 1.
 * meas_ldirection is never kept and reads 0.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inStepNum  step number, 0 to 19.
 * @param inOperation  the step (a VeltoJobStepOperation record).
 * @arg outOperation  receives the step (a VeltoJobStepOperation record).
 * @return VELTO_RET_BAD_PARAM (25) for a number or field value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetJobStepForOperation(
    int inInstrumentNo, int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation);
VELTOSDK_API int VeltoSDK_GetJobStepForOperation(
    int inInstrumentNo, int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation);
/**
 * VeltoSDK_SetJobStepForResult writes step inStepNum of job inJobNum as a step for result: a
 * display of results under two display conditions, with the buttons the operator may press;
 * VeltoSDK_GetJobStepForResult reads such a step. The setter checks the whole record before it
 * sends the step and then its button flags. Record fields: obs1 and obs2 (VeltoObserver) and
 * ill1 and ill2 (VeltoIlluminant) as VeltoSDK_SetObserverAndIlluminant takes them for
 * conditions 0 and 1; index[7] the colour indices shown, in the codes of
 * VeltoSDK_SetCustomIndex; meas_scie the specular component (VeltoSpecularComponent; Halvo 3+
 * keep none, ignore it and read -1); the four enable_ flags 0 or 1.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inStepNum  step number, 0 to 19.
 * @param inResult  the step (a VeltoJobStepResult record).
 * @arg outResult  receives the step (a VeltoJobStepResult record).
 * @return VELTO_RET_BAD_PARAM (25) for a number or field value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetJobStepForResult(
    int inInstrumentNo, int inJobNum, int inStepNum, const VeltoJobStepResult* inResult);
VELTOSDK_API int VeltoSDK_GetJobStepForResult(
    int inInstrumentNo, int inJobNum, int inStepNum, VeltoJobStepResult* outResult);
/**
 * VeltoSDK_SetJobImage writes image inImageNum of job inJobNum, shown at the job's steps
 * (VeltoJobStepOperation image_num); VeltoSDK_GetJobImage reads it. An image is exactly 240 x
 * 128 pixels of 0x00RRGGBB; the instrument keeps them as 16-bit colour (5 bits red, 6 green, 5
 * blue), so a read returns each channel c as trunc(trunc(c * n / 255) * 255 / n), n 31 for red
 * and blue and 63 for green (0xFFFFFF stays, 0x081C08 reads 0x001800). The setter sends the
 * image row by row: a failure midway leaves the earlier rows written.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inImageNum  image number, 0 to 9.
 * @param inImage  the image (a VeltoJobImage record, 614,440 bytes): width 240, height 128,
 *                 name at most 20 bytes.
 * @arg outImage  receives the image (a VeltoJobImage record), written whole only after the
 *                  read succeeded.
 * @return VELTO_RET_BAD_PARAM (25) for a null record (at once, before the instrument number is
 *         looked up), another width or height, a name over 20 bytes or a number out of
 *         range; the setter then sends nothing.
 */
VELTOSDK_API int VeltoSDK_SetJobImage(
    int inInstrumentNo, int inJobNum, int inImageNum, const VeltoJobImage* inImage);
VELTOSDK_API int VeltoSDK_GetJobImage(
    int inInstrumentNo, int inJobNum, int inImageNum, VeltoJobImage* outImage);
/**
 * VeltoSDK_SetJobId writes the 16-byte identifier of job inJobNum (an identifier of the job's
 * file); VeltoSDK_GetJobId reads it. The identifier is not written to the log.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inJobNum  job number, 0 to 4.
 * @param inId  the identifier: 16 bytes, all sent.
 * @arg outId  receives the identifier: a buffer of at least 16 bytes.
 * @return VELTO_RET_BAD_PARAM (25) for a job number outside 0 to 4 (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetJobId(int inInstrumentNo, int inJobNum, const unsigned char* inId);
VELTOSDK_API int VeltoSDK_GetJobId(int inInstrumentNo, int inJobNum, unsigned char* outId);

/* ------------------------------------------------------------------------
 * Display conditions.
 * inNum of the observer functions: 0 first, 1 second display condition.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetObserverAndIlluminant sets the observer and illuminant of one of the instrument's
 * two display conditions, leaving the other condition as it is;
 * VeltoSDK_GetObserverAndIlluminant reads them. Observers are 0 and 1 on every model. The first
 * condition always has an illuminant; the second also takes 0, no second condition.
 * VeltoSDK_GetCapabilityOfObserver and VeltoSDK_GetCapabilityOfIlluminant (with the same inNum)
 * list the codes; the illuminants are:
 *   - Halvo, Nerro 1-4, Lodrix 1-4, Jekra 1-4: 1 to 14;
 *   - Nerro 5+, Lodrix 5+, Jekra 5+: 1 to 23; Brask and Tavik: 1 to 25;
 *   - Dorvo: 1 to 13; Wexo 1: 1 to 4 and 7 to 13; Wexo 2+: 1 to 4 and 7 to 14.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  display condition: 0 the first, 1 the second.
 * @param inObs  observer, VeltoObserver (0 or 1).
 * @param inIll  illuminant, VeltoIlluminant, as listed above.
 * @arg outObs  receives the observer.
 * @arg outIll  receives the illuminant.
 * @return VELTO_RET_BAD_PARAM (25) for inNum other than 0 or 1 (nothing is sent) or a code the
 *         model does not accept: every model but Jekra 5+ reads the observers of both display
 *         conditions first and then refuses it; nothing is written.
 */
VELTOSDK_API int VeltoSDK_SetObserverAndIlluminant(
    int inInstrumentNo, int inNum, int inObs, int inIll);
VELTOSDK_API int VeltoSDK_GetObserverAndIlluminant(
    int inInstrumentNo, int inNum, int* outObs, int* outIll);
/**
 * VeltoSDK_SetUserIlluminant writes the instrument's user-defined illuminant;
 * VeltoSDK_GetUserIlluminant reads it. Its 85 spectral values travel unchanged, in the order
 * the instrument stores them, each 0 to 10000. Halvo 3+, Nerro 2+, Lodrix 2+, Jekra 2+,
 * Brask and Tavik also keep its name: at most 10 bytes, an empty name stored as "User";
 * the getter writes the first 10 bytes of the name and leaves the other 6 as they were. The
 * other models neither read nor write the name. On Brask and Tavik this is user illuminant 0 of
 * VeltoSDK_SetUserIlluminantMulti. Offline the simulator keeps each value as map text with six
 * decimals (as it keeps every double), so a value reads back rounded to 6 decimals there.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inIllData  the illuminant (a VeltoUserIlluminant record).
 * @arg outIllData  receives the illuminant (a VeltoUserIlluminant record).
 * @return VELTO_RET_BAD_PARAM (25) for a value outside 0 to 10000 or, on the models that keep
 *         the name, a name over 10 bytes; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetUserIlluminant(
    int inInstrumentNo, const VeltoUserIlluminant* inIllData);
VELTOSDK_API int VeltoSDK_GetUserIlluminant(int inInstrumentNo, VeltoUserIlluminant* outIllData);
/**
 * VeltoSDK_SetUserIlluminantMulti writes user illuminant inNum of a model that keeps three;
 * VeltoSDK_GetUserIlluminantMulti reads it. Values, name and their rules are those of
 * VeltoSDK_SetUserIlluminant, which is user illuminant 0.
 * Offered by Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  user illuminant, 0 to 2.
 * @param inIllData  the illuminant (a VeltoUserIlluminant record).
 * @arg outIllData  receives the illuminant (a VeltoUserIlluminant record); bytes 10 to 15 of
 *                    name are left as they were.
 * @return VELTO_RET_BAD_PARAM (25) for inNum outside 0 to 2, a value outside 0 to 10000 or a
 *         name over 10 bytes; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetUserIlluminantMulti(
    int inInstrumentNo, int inNum, const VeltoUserIlluminant* inIllData);
VELTOSDK_API int VeltoSDK_GetUserIlluminantMulti(
    int inInstrumentNo, int inNum, VeltoUserIlluminant* outIllData);
/**
 * VeltoSDK_SetColorSpace sets the colour space in which the instrument displays colour values;
 * VeltoSDK_GetColorSpace reads it. VeltoSDK_GetCapabilityOfColorSpace lists the codes
 * (VeltoColorSpace): Halvo, Nerro, Lodrix, Jekra, Brask and Tavik 0 to 5; Dorvo 0, 1, 3, 4, 5;
 * Wexo 0 and 1.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inColorSpace  colour space code, as listed above.
 * @arg outColorSpace  receives the colour space code.
 * @return VELTO_RET_BAD_PARAM (25) for a code the model does not accept (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetColorSpace(int inInstrumentNo, int inColorSpace);
VELTOSDK_API int VeltoSDK_GetColorSpace(int inInstrumentNo, int* outColorSpace);
/**
 * VeltoSDK_SetEquation sets the colour-difference equation the instrument displays;
 * VeltoSDK_GetEquation reads it. VeltoSDK_GetCapabilityOfEquation lists the codes
 * (VeltoEquation):
 *   - Halvo 1: 0 to 4; Halvo 2+, Nerro 1 and 2, Lodrix 1 and 2, Jekra 1 and 2: 0 to 4, 7;
 *   - Nerro 3+, Lodrix 3+, Jekra 3+: 0 to 4, 7, 8; Brask, Tavik: 0 to 4, 7 to 9;
 *   - Dorvo: 0 to 3; Wexo 1: 0 to 3, 5, 6; Wexo 2+: 0 to 3, 5 to 7.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Wexo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEquation  equation code, as listed above.
 * @arg outEquation  receives the equation code.
 * @return VELTO_RET_BAD_PARAM (25) for a code the model does not accept (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetEquation(int inInstrumentNo, int inEquation);
VELTOSDK_API int VeltoSDK_GetEquation(int inInstrumentNo, int* outEquation);
/**
 * VeltoSDK_SetCustomIndex puts a colour index into one of the instrument's 14 custom-index
 * positions (the indices it displays); VeltoSDK_GetCustomIndex reads one position.
 * VeltoSDK_GetCapabilityOfCustomIndex lists the index codes the model accepts (from -47 to 35
 * depending on the model, with gaps).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inCustomNum  custom-index position, 0 to 13.
 * @param inCustomIndex  index code, one of the capability list.
 * @arg outCustomIndex  receives the index code of the position.
 * @return VELTO_RET_BAD_PARAM (25) for a position outside 0 to 13 (nothing is sent) or a code
 *         the model does not accept: the fourteen positions are read first, and the code is
 *         refused when they would be written back; nothing is written.
 */
VELTOSDK_API int VeltoSDK_SetCustomIndex(int inInstrumentNo, int inCustomNum, int inCustomIndex);
VELTOSDK_API int VeltoSDK_GetCustomIndex(int inInstrumentNo, int inCustomNum, int* outCustomIndex);
/**
 * VeltoSDK_SetDirection sets the light-display direction of the multi-angle instrument (0 or
 * 1); VeltoSDK_GetDirection reads it. VeltoSDK_GetCapabilityOfDirection lists the values.
 * Offered by Wexo 2+.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDirection  direction, 0 or 1.
 * @arg outDirection  receives the direction.
 * @return VELTO_RET_BAD_PARAM (25) for another value (nothing is sent).
 */
VELTOSDK_API int VeltoSDK_SetDirection(int inInstrumentNo, int inDirection);
VELTOSDK_API int VeltoSDK_GetDirection(int inInstrumentNo, int* outDirection);
/**
 * VeltoSDK_SetUserEquation writes user colour-difference formula inNum;
 * VeltoSDK_GetUserEquation reads it. The formula and class texts take up to 200 bytes each and
 * may fill their fields without a NUL; the getter writes all 200 bytes of each. Halvo 3+,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik also keep index_name and
 * class_name, at most 10 bytes each; their getter writes the first 10 bytes of each and
 * leaves the other 6 as they were. The other models ignore both names.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  user formula, 0 to 2.
 * @param inEquation  the formula (a VeltoUserEquation record).
 * @arg outEquation  receives the formula (a VeltoUserEquation record).
 * @return VELTO_RET_BAD_PARAM (25) for inNum outside 0 to 2 or, on the models that keep the
 *         names, a name over 10 bytes; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetUserEquation(
    int inInstrumentNo, int inNum, const VeltoUserEquation* inEquation);
VELTOSDK_API int VeltoSDK_GetUserEquation(
    int inInstrumentNo, int inNum, VeltoUserEquation* outEquation);

/* ------------------------------------------------------------------------
 * Maintenance, counters and diagnosis.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetSupportMemo stores one of the twenty service memos the instrument keeps (date, place
 * and text); VeltoSDK_GetSupportMemo reads one back. All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  memo number, 1 to 20.
 * @param inMemo  Set: the VeltoSupportMemo to store. date is "20YYMMDD" (8 bytes, no NUL
 *                needed), of which the instrument keeps the last six; place may hold at most 2
 *                and memo at most 50 bytes before their first NUL (longer text: 25).
 *                Get: the VeltoSupportMemo to fill (written, despite its name).
 *
 * The Get writes date as "20" and the six stored characters, or with a NUL first byte when the
 * stored date is blank, then the first 2 bytes of place and the first 50 of memo; the other
 * bytes keep what the caller left there, so zero the record first to get NUL-ended text.
 */
VELTOSDK_API int VeltoSDK_SetSupportMemo(
    int inInstrumentNo, int inNum, const VeltoSupportMemo* inMemo);
VELTOSDK_API int VeltoSDK_GetSupportMemo(int inInstrumentNo, int inNum, VeltoSupportMemo* inMemo);
/**
 * VeltoSDK_SetDiagnosisDate writes the date of the instrument's last diagnosis, keeping its three
 * results (VeltoSDK_GetDiagnosisInfo) and replacing its identifier by the placeholder "uuid" and
 * twelve blanks; VeltoSDK_GetDiagnosisDate reads the date. All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDate  the date: year 2000 to 2255, month 1 to 12, day 1 to 31 (not checked against
 *                the month), hour 0 to 23, minute and second 0 to 59.
 * @arg outDate  receives the stored date, the year with four digits.
 */
VELTOSDK_API int VeltoSDK_SetDiagnosisDate(int inInstrumentNo, const VeltoDateTime* inDate);
VELTOSDK_API int VeltoSDK_GetDiagnosisDate(int inInstrumentNo, VeltoDateTime* outDate);
/**
 * VeltoSDK_GetDiagnosisInfo reads one result of the instrument's last diagnosis;
 * VeltoSDK_SetDiagnosisInfo changes one: it reads the diagnosis record and writes it back with
 * that result replaced (date, other results and identifier as read). All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inId  the result: 0 repeatability, 1 reproducibility, 2 light source.
 * @param inInfo  the result value: 1 to 3 on Halvo 1 and Wexo 1, 0 to 3 on all other models.
 * @arg outInfo  receives the result value, in the same range.
 * @return VELTO_RET_BAD_PARAM (25) from the Set also when the record read cannot be written
 *         back: a record never written has no valid date, or one of its three results (the
 *         one replaced too) holds a code without an interface value; nothing is written then.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get when the result asked for holds a code
 *         without an interface value. Offline, while any result of the map holds one, the Get
 *         and the Set of every result answer 25 (the simulator refuses the record it reads).
 */
VELTOSDK_API int VeltoSDK_SetDiagnosisInfo(int inInstrumentNo, int inId, int inInfo);
VELTOSDK_API int VeltoSDK_GetDiagnosisInfo(int inInstrumentNo, int inId, int* outInfo);
/**
 * VeltoSDK_GetFlashCount reads how often the colour lamps have flashed. Rilko has three lamps,
 * Quibra one (outCount2 and outCount3 receive 0).
 *
 * Offered by Rilko and Quibra.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCount1  receives the flash count of lamp 1.
 * @param outCount2  receives the flash count of lamp 2.
 * @param outCount3  receives the flash count of lamp 3.
 */
VELTOSDK_API int VeltoSDK_GetFlashCount(
    int inInstrumentNo, int* outCount1, int* outCount2, int* outCount3);
/**
 * VeltoSDK_CheckLampIntensity checks the colour lamps against the reference counts the instrument
 * stores for the check's area (the detected mask on a model that detects it, else the measurement
 * area): it switches to SCI (Rilko also to measurement type 0), flashes each lamp once and reports
 * per lamp the smallest ratio of fresh to reference count over three channels, times 1000 and
 * rounded down (1000: as bright as the reference). The conditions it changed are put back on
 * every way out (see VeltoSDK_CheckLampIntensityForColor), and the ratios are written only once
 * they are back. Rilko has three lamps, Quibra one (outRatio2 and outRatio3 receive -1).
 * The camera models' ready check runs first (it reads the condition motor and, on all but
 * Pavor, whether mask detection is on; see VeltoSDK_PerformZeroCalibration): its refusals,
 * then a null pointer (25), come after those reads; Pavor, Ulvex and Vardix return their 30 after
 * them too.
 *
 * Offered by Rilko and Quibra.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outRatio1  receives the ratio of lamp 1 (times 1000).
 * @param outRatio2  receives the ratio of lamp 2 (times 1000), or -1.
 * @param outRatio3  receives the ratio of lamp 3 (times 1000), or -1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when a stored reference count is 0 or the area has no
 *         lamp-check code; no condition has been changed then.
 * @return VELTO_RET_MECHANISM_BUSY (118) while a condition motor or the mask moves: from the
 *         ready check before anything is sent, or, with mask detection on or off, from the
 *         first condition change after the reference reads (the check's own error; the
 *         conditions are put back).
 * @return VELTO_RET_BUSY (117) while a measurement started by the trigger runs.
 */
VELTOSDK_API int VeltoSDK_CheckLampIntensity(
    int inInstrumentNo, int* outRatio1, int* outRatio2, int* outRatio3);
/**
 * VeltoSDK_CheckLampIntensityForColor checks the colour lamps: the reference counts the instrument
 * stores are compared with three fresh flashes. Each ratio is the smallest, over a few channels,
 * of the mean fresh count divided by the reference count (1.0: as bright as the reference).
 * Conditions changed for the check are put back on every way out (success, the check's own
 * error, a refusal, a time-out, an error status): each is written back even when another one's
 * write fails, a failed write is tried once more, a moving condition motor is waited for first
 * (up to about 50 s, then written past), and the ratios are written only once they are back.
 * The call returns its own first error; without one, the error of a condition that could not
 * be put back. When the link fails while they are put back (VELTO_RET_TIMEOUT and the other
 * communication errors) that error is returned whatever the check's own was: the conditions
 * may then be as the check set them, and are to be set again. All models; the ratios are:
 *   Halvo, Brask, Tavik, Quibra, Ulvex, Vardix: the lamp in outRatio1, 0 in the two others;
 *   Jekra, Dorvo: the lamp in outRatio2, 0 in outRatio1 and outRatio3;
 *   Nerro, Lodrix: outRatio1 under UV setting 0, outRatio2 under UV setting 1, outRatio3 0;
 *   Wexo: lamps 1 and 2 in outRatio1 and outRatio2, outRatio3 0;
 *   Rilko: lamps 1 to 3; Pavor: UV codes 0 to 2, in outRatio1 to outRatio3.
 * The check measures, so the errors of a measurement come back: a freshly simulated Nerro or
 * Lodrix answers VELTO_RET_NOT_CALIBRATED (130) from its check measurement (after the
 * conditions are put back), where every other model's simulation runs uncalibrated.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outRatio1  receives the first ratio.
 * @param outRatio2  receives the second ratio.
 * @param outRatio3  receives the third ratio.
 * @return VELTO_RET_LAMP_INTENSITY_ERROR (115) when a reference or fresh count is 0.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the measurement area has no lamp-check code.
 * @return VELTO_RET_MECHANISM_BUSY (118) on Rilko, Quibra, Ulvex and Vardix while the
 *         condition motor moves: with mask detection on from the detected mask before anything
 *         is changed, with detection on or off from the first condition change after the
 *         reference reads (cget_9); the conditions are put back. Pavor, whose check only
 *         selects its UV codes, measures on.
 *         VELTO_RET_MOTOR_TIMEOUT (182) when a change's motor wait runs out.
 *         VELTO_RET_DETECTION_FAILED (119) on Rilko and Quibra when they detect no mask.
 */
VELTOSDK_API int VeltoSDK_CheckLampIntensityForColor(
    int inInstrumentNo, float* outRatio1, float* outRatio2, float* outRatio3);
/**
 * VeltoSDK_CheckLampIntensityForGloss checks the gloss lamp: three gloss flashes are compared with
 * the gloss reference count the instrument stores for the measurement area (Rilko with mask
 * detection on: the detected mask's area). The ratio is the mean flash count divided by the
 * reference (Halvo: also times 0.5).
 *
 * Offered by Halvo, Nerro and Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outRatio  receives the ratio.
 * @return VELTO_RET_LAMP_INTENSITY_ERROR (115) when the reference or a flash count is 0.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the measurement area has no lamp-check code.
 * @return VELTO_RET_MECHANISM_BUSY (118) on Rilko with mask detection on while the mask moves;
 *         VELTO_RET_DETECTION_FAILED (119) when it then detects no mask (with detection off the
 *         motor is not read: the check runs on the measurement area).
 */
VELTOSDK_API int VeltoSDK_CheckLampIntensityForGloss(int inInstrumentNo, float* outRatio);
/**
 * VeltoSDK_GetMetrics reads one of the instrument's usage counters; VeltoSDK_SetMetrics overwrites
 * it. Counters kept in a group are read and written back as a group with the one counter changed.
 * All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inId  the counter: 1 power-ons; 101 to 123 measurements (101 all, 105 triggered, the
 *              others per area, specular component or UV); 201 to 209 uses of moving parts;
 *              301 to 306 lamp flashes; 401 to 412 key presses; a function code of 1000 and
 *              above the uses of that instrument function. Any id a model does not keep gives
 *              25 (when, see the return codes). The ids below 1000 by model:
 *                Halvo: 1, 101, 103-105, 201, 202, 301, 305, 401-410
 *                Nerro 1: 1, 101, 103-105, 107, 110, 111, 201, 202, 204, 301, 302, 305, 401-410;
 *                  Nerro 2+: also 112, 120-122
 *                Lodrix 1: 1, 101, 103-105, 110, 111, 201, 202, 204, 301, 302, 401-410;
 *                  Lodrix 2+: also 112, 120-122
 *                Jekra 1: 1, 101, 103, 105, 110, 111, 202, 204, 302, 401-410; Jekra 2+, Dorvo:
 *                  also 112
 *                Brask: 1, 101, 103-105, 110-112, 201, 204, 206, 301, 306, 401-410, 412;
 *                  Tavik: the same without 104, 201 and 412
 *                Wexo: 1, 101, 105, 203, 301, 401-411
 *                Rilko: 1, 101-108, 110-112, 120-123, 201, 202, 204, 205, 301-303, 305,
 *                  306, 401, 402
 *                Quibra: 1, 101-105, 110-112, 120, 201, 202, 204, 301, 306, 401, 402
 *                Pavor: 1, 101-103, 120-123, 201, 202, 301-303, 401
 *                Ulvex: 1, 101-106, 108, 110-112, 120-122, 201, 202, 204, 207, 301, 306, 401,
 *                  402
 *                Vardix: 1, 101, 104, 105, 109-112, 120-122, 201, 202, 204, 207-209, 301, 306,
 *                  401, 402
 *              The function codes: on the models with VeltoSDK_GetCapabilityOfFunction every
 *              code it lists but 1079 and 1206; Halvo 1 and 2 the codes of Halvo 3 without 1110,
 *              1213, 1214, 1216, 1310, 1311, 1504, 1521, 1557 and 1558 (Halvo 1 also without
 *              1555); Rilko 1000, 1010, 1020, 1030, 1070-1078, 1100-1102, 1104, 1106, 1109, 1115,
 *              1551; Quibra 1000, 1010, 1030, 1070-1074, 1077, 1078, 1100-1102, 1115, 1551; Pavor
 *              1000, 1010, 1030, 1070-1074, 1077, 1078, 1100, 1102, 1106, 1551; Ulvex 1000, 1010,
 *              1030, 1070-1074, 1077, 1078, 1100-1102, 1106, 1109, 1116, 1551; Vardix those of
 *              Ulvex without 1109; Wexo none.
 * @param inValue  the new count, 0 to 2147483647.
 * @arg outValue  receives the count.
 * @return VELTO_RET_BAD_PARAM (25) for an id the model does not keep or a negative count,
 *         before anything is sent; except on the camera models, which read the counter group
 *         of an id from 1 to 500 (by hundreds) first and refuse an id the group lacks after that
 *         read: VeltoSDK_GetMetrics on Rilko, Quibra, Pavor, Ulvex and Vardix always,
 *         VeltoSDK_SetMetrics on Rilko, Ulvex and Vardix for 101 to 500 and on Quibra for 401 to
 *         500; nothing is written. An id below 1 or above 500 that is no function code is
 *         refused before anything is sent on every model.
 */
VELTOSDK_API int VeltoSDK_SetMetrics(int inInstrumentNo, int inId, int inValue);
VELTOSDK_API int VeltoSDK_GetMetrics(int inInstrumentNo, int inId, int* outValue);
/**
 * VeltoSDK_SetOperationMode switches between remote operation, in which the host drives the
 * instrument (as after VeltoSDK_Connect), and local operation from the instrument's own keys.
 * Going local turns a screen direction of 1 to 0, and going remote again turns it back; a
 * failure of that read or change is dropped (the wired models read the direction before they
 * send the mode, the wireless ones after).
 *
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inMode  1 remote, 0 local; Halvo 1-3, Nerro 1-3, Lodrix 1-3, Jekra 1-3, Dorvo 1-2 and
 *                Wexo 1-2 refuse any other value with 25, while the wireless models (Halvo 4+,
 *                Nerro 4+, Lodrix 4+, Jekra 4+, Dorvo 3+, Wexo 3+, Brask, Tavik) take every
 *                value but 1 as local.
 */
VELTOSDK_API int VeltoSDK_SetOperationMode(int inInstrumentNo, int inMode);
/**
 * VeltoSDK_PressKey presses one of the instrument's keys from the host, as if the user pressed it.
 * Offline it changes nothing.
 *
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and
 * Vardix.
 * The key press waits up to 40 s for the instrument's answer.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inKey  the key: 0 power, 1 measure, 2 menu, 3 escape, 4 up, 5 down, 6 left, 7 right,
 *               8 enter, 9 ST, 10 second measure key; Brask also 11 (its extra key).
 */
VELTOSDK_API int VeltoSDK_PressKey(int inInstrumentNo, int inKey);
/**
 * VeltoSDK_GetScreenImage captures the instrument's display, reading it row by row. The library
 * converts the instrument's 16-bit pixels to 0x00RRGGBB; entries after width x height are 0.
 * Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik give 240 x 320 pixels, Wexo 320 x 480.
 *
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outImage  a VeltoScreenImage to fill (width, height, data row after row).
 * @return VELTO_RET_BAD_PARAM (25) for a null outImage before anything else, even when no
 *         instrument is connected at that number.
 */
VELTOSDK_API int VeltoSDK_GetScreenImage(int inInstrumentNo, VeltoScreenImage* outImage);
/**
 * VeltoSDK_SetFunctionEnable switches one of the instrument's functions on or off;
 * VeltoSDK_GetFunctionEnable reads the switch. Halvo 3 and later, Nerro, Lodrix, Jekra, Dorvo,
 * Brask and Tavik.
 *
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inId  function code, 0 to 32767, sent as given (VeltoSDK_GetCapabilityOfFunction
 *              lists the codes of the model).
 * @param inEnable  0 off, 1 on.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_BAD_PARAM (25) for a code outside 0 to 32767 or another inEnable (nothing
 *         is sent).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another value.
 */
VELTOSDK_API int VeltoSDK_SetFunctionEnable(int inInstrumentNo, int inId, int inEnable);
VELTOSDK_API int VeltoSDK_GetFunctionEnable(int inInstrumentNo, int inId, int* outEnable);
/**
 * VeltoSDK_SetAnnualCalibrationDate writes the start of the annual-calibration period;
 * VeltoSDK_GetAnnualCalibrationDate reads it. With the annual calibration switched on
 * (VeltoSDK_SetAnnualCalibration), the period ends after VeltoSDK_SetAnnualCalibrationInterval
 * months. All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inDate  the date: year 2000 to 2255, month 1 to 12, day 1 to 31 (not checked against
 *                the month), hour 0 to 23, minute and second 0 to 59.
 * @arg outDate  receives the stored date, the year with four digits.
 */
VELTOSDK_API int VeltoSDK_SetAnnualCalibrationDate(int inInstrumentNo, const VeltoDateTime* inDate);
VELTOSDK_API int VeltoSDK_GetAnnualCalibrationDate(int inInstrumentNo, VeltoDateTime* outDate);
/**
 * VeltoSDK_SetAnnualCalibrationInterval sets the length of the annual-calibration period;
 * VeltoSDK_GetAnnualCalibrationInterval reads it. All models.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInterval  months, 1 to 36.
 * @arg outInterval  receives the months.
 */
VELTOSDK_API int VeltoSDK_SetAnnualCalibrationInterval(int inInstrumentNo, int inInterval);
VELTOSDK_API int VeltoSDK_GetAnnualCalibrationInterval(int inInstrumentNo, int* outInterval);
/**
 * VeltoSDK_SetEnableClearUsingCalibrationInterval sets whether the instrument clears its white and
 * gloss calibration once the calibration interval (VeltoSDK_SetCalibrationInterval) has run out;
 * VeltoSDK_GetEnableClearUsingCalibrationInterval reads the switch. Both then check the
 * calibration-interval warning again, so either may return VELTO_RET_WARNING (1).
 *
 * Offered by Rilko 2+, Quibra 2+, Pavor 2+, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another value.
 */
VELTOSDK_API int VeltoSDK_SetEnableClearUsingCalibrationInterval(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetEnableClearUsingCalibrationInterval(
    int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_GetEnvironmentalDataForZeroCal, VeltoSDK_GetEnvironmentalDataForWhiteCal and
 * VeltoSDK_GetEnvironmentalDataForUserCal read the ambient temperature and humidity the instrument
 * recorded at its last zero, white or user calibration.
 *
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outData  a VeltoEnvData to fill: temperature in tenths of a degree, humidity in
 *                 percent (each rounded), -200 for a value not recorded.
 * @return VELTO_RET_NO_DATA (45) when neither value was recorded (outData holds -200 twice).
 */
VELTOSDK_API int VeltoSDK_GetEnvironmentalDataForZeroCal(int inInstrumentNo, VeltoEnvData* outData);
VELTOSDK_API int VeltoSDK_GetEnvironmentalDataForWhiteCal(
    int inInstrumentNo, VeltoEnvData* outData);
VELTOSDK_API int VeltoSDK_GetEnvironmentalDataForUserCal(int inInstrumentNo, VeltoEnvData* outData);
/**
 * VeltoSDK_SetWarningForTemperature switches the instrument's warning for an ambient temperature
 * outside the range of VeltoSDK_SetWarningRangeForTemperature on or off;
 * VeltoSDK_GetWarningForTemperature reads the switch.
 *
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another value.
 */
VELTOSDK_API int VeltoSDK_SetWarningForTemperature(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetWarningForTemperature(int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_SetWarningRangeForTemperature sets the ambient-temperature range outside which the
 * instrument warns; VeltoSDK_GetWarningRangeForTemperature reads it.
 *
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inLower  lower limit, whole degrees, 13 to 33, below inUpper.
 * @param inUpper  upper limit, whole degrees, 13 to 33.
 * @arg outLower  receives the lower limit, rounded to whole degrees (halves away from zero).
 * @arg outUpper  receives the upper limit, rounded to whole degrees (halves away from zero).
 */
VELTOSDK_API int VeltoSDK_SetWarningRangeForTemperature(
    int inInstrumentNo, int inLower, int inUpper);
VELTOSDK_API int VeltoSDK_GetWarningRangeForTemperature(
    int inInstrumentNo, int* outLower, int* outUpper);
/**
 * VeltoSDK_SetWarningForHumidity switches the instrument's warning for an ambient humidity outside
 * the range of VeltoSDK_SetWarningRangeForHumidity on or off; VeltoSDK_GetWarningForHumidity reads
 * the switch.
 *
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  0 off, 1 on.
 * @arg outEnable  receives 0 or 1.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument reports another value.
 */
VELTOSDK_API int VeltoSDK_SetWarningForHumidity(int inInstrumentNo, int inEnable);
VELTOSDK_API int VeltoSDK_GetWarningForHumidity(int inInstrumentNo, int* outEnable);
/**
 * VeltoSDK_SetWarningRangeForHumidity sets the relative-humidity range outside which the
 * instrument warns; VeltoSDK_GetWarningRangeForHumidity reads it.
 *
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inLower  lower limit, percent, 0 to 80, below inUpper.
 * @param inUpper  upper limit, percent, 0 to 80.
 * @arg outLower  receives the lower limit in percent.
 * @arg outUpper  receives the upper limit in percent.
 */
VELTOSDK_API int VeltoSDK_SetWarningRangeForHumidity(int inInstrumentNo, int inLower, int inUpper);
VELTOSDK_API int VeltoSDK_GetWarningRangeForHumidity(
    int inInstrumentNo, int* outLower, int* outUpper);
/**
 * VeltoSDK_MeasureCount flashes once and returns the raw counts of the sample and the reference
 * channel, a service reading.
 *
 * Offered by Rilko and Quibra.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param uvc  Rilko: the lamp to flash, 0 to 2, selected as the UV condition, which stays in
 *             force afterwards: after 1 or 2, whose instrument codes no UV setting has,
 *             VeltoSDK_GetUv returns VELTO_RET_UNEXPECTED_VALUE (190) until VeltoSDK_SetUv sets
 *             one again. Quibra: not used (any value).
 * @param scie  the flash's specular-component flag, 0 or 1.
 * @param outUpper  a VeltoMeasureCount: sample and refere receive up to 40 counts each; entries
 *                  the instrument does not send keep what the caller left there. The simulated
 *                  instrument sends 40 of each, the sample counts all 0.
 */
VELTOSDK_API int VeltoSDK_MeasureCount(
    int inInstrumentNo, int uvc, int scie, VeltoMeasureCount* outUpper);
/**
 * VeltoSDK_ClearErrorLog clears the instrument's error log (see VeltoSDK_GetErrorLog). Halvo 2 and
 * later, Nerro, Lodrix, Jekra, Dorvo, Rilko, Quibra, Pavor, Brask, Tavik, Ulvex and Vardix (not
 * Halvo 1, not Wexo).
 *
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and
 * Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 */
VELTOSDK_API int VeltoSDK_ClearErrorLog(int inInstrumentNo);
/**
 * VeltoSDK_GetErrorLog reads the instrument's error log, five pages of 100 entries; outLog is
 * written only after all pages were read. The simulated instrument keeps no log: offline
 * current_num is 0 and the list 500 zeros. Offered where VeltoSDK_ClearErrorLog is.
 * On an empty log every page answers alike: each read whose answer the link last had for another
 * page, or before a write, asks the instrument who it is and goes twice more beside the question
 * (the first call 4 questions and 12 exchanges more than its 6; after a write 6 and 18; read
 * again with no write between, none; docs/connecting.md tabulates the link's costs).
 *
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and
 * Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outLog  a VeltoErrorLog to fill: current_num is the instrument's index of its latest
 *                entry, list the 500 error numbers in the instrument's order.
 */
VELTOSDK_API int VeltoSDK_GetErrorLog(int inInstrumentNo, VeltoErrorLog* outLog);

/* ------------------------------------------------------------------------
 * Traceability.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_GetTraceabilityForMeasurement reports which traceability records the latest measurement
 * rests on. The record is zeroed; then for each kind the measurement names, its en...Cal flag is
 * set to 1 and its VeltoTraceabilityProp is read as the kind's Get...Prop function does: the white
 * or the user calibration (one of them always), and where the model keeps them the gloss
 * calibration (Halvo, Nerro, Rilko), the UV adjustment (Nerro, Lodrix, Rilko, Pavor) and the
 * wavelength diagnosis (Brask, Tavik, Rilko, Quibra, Ulvex, Vardix). A gloss record number -1 and
 * a UV-adjustment or diagnosis record number 0 count as none; on a model that keeps no such
 * records (Quibra: gloss and UV adjustment) a number the measurement names counts as none too,
 * and the flag stays 0. Dorvo keeps no user-calibration records: a measurement on the
 * user calibration leaves the result all zero. Halvo 3 and later, Nerro 3+, Lodrix 3+,
 * Jekra 3+, Dorvo 2+, Brask, Tavik and all camera models.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask, Tavik, Rilko, Quibra, Pavor,
 * Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outTraceability  a VeltoTraceability to fill.
 * @return VELTO_RET_NO_DATA (45) when a named record holds nothing; the kinds read before stay
 *         filled, and the failing kind's flag stays 1 beside its all-zero record.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) when the instrument names neither calibration.
 */
VELTOSDK_API int VeltoSDK_GetTraceabilityForMeasurement(
    int inInstrumentNo, VeltoTraceability* outTraceability);
/**
 * VeltoSDK_SetTraceabilityForWhiteCal selects which of the instrument's two white-calibration
 * records is in use; VeltoSDK_GetTraceabilityForWhiteCal reads the selection. Halvo 3 and later,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 or 1.
 * @arg outNum  receives the record number as the instrument reports it.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForWhiteCal(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForWhiteCal(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForWhiteCalProp stores the date and identifier of a white-calibration
 * record; VeltoSDK_GetTraceabilityForWhiteCalProp reads them. Records 0 and 1 on Halvo 3 and
 * later, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik; record 0 only on Rilko,
 * Quibra, Pavor, Ulvex and Vardix.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask, Tavik, Rilko, Quibra, Pavor,
 * Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number.
 * @param inProp  the VeltoTraceabilityProp to store: date with year 2000 to 2255, a day the
 *                month has (29 February in leap years), hour 0 to 23, minute and second 0 to
 *                59; uuid, 16 bytes stored as given.
 * @arg outProp  receives the record's date (the year with four digits) and uuid.
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing (its date is all
 *         zero); outProp is left as it was.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForWhiteCalProp(
    int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp);
VELTOSDK_API int VeltoSDK_GetTraceabilityForWhiteCalProp(
    int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp);
/**
 * VeltoSDK_CheckTraceabilityWhiteCal sends the instrument the check command of type inType naming
 * white-calibration record inNum, as VeltoSDK_CheckTraceabilityUserCal does for the user
 * calibration: nothing comes back or is kept. Offline the number is recorded under
 * "CDT_14_WhiteCalTable" (type 0) or "CDT_15_WhiteCalTable" (type 1). Halvo 3 and later, Nerro 3+,
 * Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  check type, 0 or 1; another type returns 25 and nothing is sent.
 * @param inNum  record number, 0 or 1; another number returns 25 and nothing is sent.
 */
VELTOSDK_API int VeltoSDK_CheckTraceabilityWhiteCal(int inInstrumentNo, int inType, int inNum);
/**
 * VeltoSDK_SetTraceabilityForGlossCal selects which of the instrument's two gloss-calibration
 * records is in use; VeltoSDK_GetTraceabilityForGlossCal reads the selection. Halvo 3 and later,
 * Nerro 3+.
 *
 * Offered by Halvo 3+ and Nerro 3+.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 or 1.
 * @arg outNum  receives the record number as the instrument reports it.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForGlossCal(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForGlossCal(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForGlossCalProp stores the date and identifier of a gloss-calibration
 * record; VeltoSDK_GetTraceabilityForGlossCalProp reads them. Records 0 and 1 on Halvo 3 and later
 * and Nerro 3+; record 0 only on Rilko.
 *
 * Offered by Halvo 3+, Nerro 3+ and Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number.
 * @param inProp  the VeltoTraceabilityProp to store, checked as by
 *                VeltoSDK_SetTraceabilityForWhiteCalProp.
 * @arg outProp  receives the record's date (the year with four digits) and uuid.
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing; outProp is left as
 *         it was.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForGlossCalProp(
    int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp);
VELTOSDK_API int VeltoSDK_GetTraceabilityForGlossCalProp(
    int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp);
/**
 * VeltoSDK_CheckTraceabilityGlossCal sends the instrument the check command of type inType naming
 * gloss-calibration record inNum, as VeltoSDK_CheckTraceabilityUserCal does for the user
 * calibration: nothing comes back or is kept. Offline the number is recorded under
 * "CDT_24_GlossCalTable" (type 0) or "CDT_25_GlossCalTable" (type 1). Halvo 3 and later, Nerro 3+.
 *
 * Offered by Halvo 3+ and Nerro 3+.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  check type, 0 or 1; another type returns 25 and nothing is sent.
 * @param inNum  record number, 0 or 1; another number returns 25 and nothing is sent.
 */
VELTOSDK_API int VeltoSDK_CheckTraceabilityGlossCal(int inInstrumentNo, int inType, int inNum);
/**
 * VeltoSDK_SetTraceabilityForUserCal selects which of the instrument's two user-calibration
 * records is in use; VeltoSDK_GetTraceabilityForUserCal reads the selection. Halvo 3 and later,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 or 1.
 * @arg outNum  receives the record number as the instrument reports it.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForUserCal(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForUserCal(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForUserCalProp stores the date and identifier of a user-calibration
 * record; VeltoSDK_GetTraceabilityForUserCalProp reads them. Records 0 and 1 on Halvo 3 and later,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik; record 0 only on Rilko, Quibra, Pavor, Ulvex
 * and Vardix.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and
 * Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number.
 * @param inProp  the VeltoTraceabilityProp to store, checked as by
 *                VeltoSDK_SetTraceabilityForWhiteCalProp.
 * @arg outProp  receives the record's date (the year with four digits) and uuid.
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing; outProp is left as
 *         it was.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForUserCalProp(
    int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp);
VELTOSDK_API int VeltoSDK_GetTraceabilityForUserCalProp(
    int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp);
/**
 * VeltoSDK_CheckTraceabilityUserCal sends the instrument the check command of type inType (0 or 1,
 * one command each) naming user-calibration record inNum. The reply carries nothing: the call
 * returns 0 once the instrument accepted the command, and the library neither reads nor keeps
 * any outcome (what the instrument checks is its own affair). Offline the simulated instrument
 * records the number ("UDT_14_UserCalTable" for type 0, "UDT_15_UserCalTable" for type 1) and
 * checks nothing. Halvo 3 and later, Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik.
 *
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  check type, 0 or 1; another type returns 25 and nothing is sent.
 * @param inNum  record number, 0 or 1; another number returns 25 and nothing is sent.
 */
VELTOSDK_API int VeltoSDK_CheckTraceabilityUserCal(int inInstrumentNo, int inType, int inNum);
/**
 * VeltoSDK_SetTraceabilityForUvAdjust selects which UV-adjustment record is in use;
 * VeltoSDK_GetTraceabilityForUvAdjust reads the selection. The Set: Nerro 3+ and Lodrix 3+
 * (records 0 to 15); the Get also Rilko (records 0 to 96) and Pavor (0 to 48).
 *
 * VeltoSDK_SetTraceabilityForUvAdjust is offered by Nerro 3+ and Lodrix 3+.
 * VeltoSDK_GetTraceabilityForUvAdjust is offered by Nerro 3+, Lodrix 3+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 15.
 * @arg outNum  receives the record number as the instrument reports it.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForUvAdjust(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForUvAdjust(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForUvAdjustProp stores a UV-adjustment record (date, identifier and its
 * VeltoUvAdjustTraceability data); VeltoSDK_GetTraceabilityForUvAdjustProp reads one.
 *   Nerro 3+, Lodrix 3+: records 0 to 15; area 0 or 1 and uvcond (a VeltoUvAdjustCondition)
 *   travel, and for VELTO_UV_ADJUST_GANZ also sci and sce (each value within +-99999999.9);
 *   for other conditions the Get leaves sci and sce as they were.
 *   Rilko (records 0 to 96), Pavor (0 to 48): the Set stores date and identifier only
 *   (inUvAdjust must be given but is not sent: the record number implies area and condition);
 *   the Get fills area and uvcond and leaves sci and sce as they were. Record n (1 and up)
 *   holds the area of (n - 1) / 24 and the condition of (n - 1) % 6, and record 0 reads as
 *   record 1: on Rilko records 1-24 area 2, 25-48 area 3, 49-72 area 0 and 73-96 area 1, on
 *   Pavor 1-24 area 2 and 25-48 area 0; uvcond 0, 2, 1, 3, 4, 5 for (n - 1) % 6 of 0 to 5 (as
 *   the simulator answers; the instrument reports its own).
 *   Every model refuses (25) an inUvAdjust whose sci or sce holds a value that is not finite,
 *   whether the values travel or not.
 *
 * Offered by Nerro 3+, Lodrix 3+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number.
 * @param inProp  date and uuid, checked as by VeltoSDK_SetTraceabilityForWhiteCalProp.
 * @param inUvAdjust  the record's data, as above.
 * @arg outProp  receives the record's date (the year with four digits) and uuid.
 * @arg outUvAdjust  receives the record's data, as above.
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing; both records are
 *         left as they were.
 * @return VELTO_RET_BAD_PARAM (25) from the Get also when the instrument reports an area or a
 *         condition without an interface value (outProp may be filled then).
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForUvAdjustProp(
    int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp,
    const VeltoUvAdjustTraceability* inUvAdjust);
VELTOSDK_API int VeltoSDK_GetTraceabilityForUvAdjustProp(
    int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp,
    VeltoUvAdjustTraceability* outUvAdjust);
/**
 * VeltoSDK_CheckTraceabilityUvAdjust sends the instrument the check command of type inType naming
 * UV-adjustment record inNum, as VeltoSDK_CheckTraceabilityUserCal does for the user
 * calibration: nothing comes back or is kept. Offline the number is recorded under
 * "FLO_15_UvCalTable" (type 0) or "FLO_16_UvCalTable" (type 1).
 *
 * Offered by Nerro 3+ and Lodrix 3+.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inType  check type, 0 or 1; another type returns 25 and nothing is sent.
 * @param inNum  record number, 0 to 15; another number returns 25 and nothing is sent.
 */
VELTOSDK_API int VeltoSDK_CheckTraceabilityUvAdjust(int inInstrumentNo, int inType, int inNum);
/**
 * VeltoSDK_SetTraceabilityForDiagnosis selects which wavelength-diagnosis record is in use;
 * VeltoSDK_GetTraceabilityForDiagnosis reads the selection.
 *
 * Offered by Brask, Tavik, Rilko, Quibra, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 1000 (the records themselves are numbered from 1).
 * @arg outNum  receives the record number.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForDiagnosis(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForDiagnosis(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForDiagnosisProp stores a wavelength-diagnosis record (date, identifier
 * and its VeltoWaveDiagnosis data); VeltoSDK_GetTraceabilityForDiagnosisProp reads one. Brask,
 * Tavik, Rilko and Quibra keep correction (0 or 1), shift (-10 to 10) and temperature
 * (-256 to 256); their Get leaves the other three fields as they were. Ulvex and Vardix keep all
 * six: also area (Ulvex 0 to 3, Vardix 1 only), correction_ref (0 or 1) and shift_ref (-10 to 10),
 * and take years up to 2100 only. Every model refuses (25) a shift, temperature or shift_ref that
 * is not finite, one it does not keep too.
 *
 * Offered by Brask, Tavik, Rilko, Quibra, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 1 to 1000.
 * @param inProp  date and uuid, checked as by VeltoSDK_SetTraceabilityForWhiteCalProp.
 * @param inWaveDiag  the record's data, as above.
 * @arg outProp  receives the record's date (the year with four digits) and uuid.
 * @arg outWaveDiag  receives the record's data, as above.
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing; both records are
 *         left as they were.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get on Ulvex and Vardix when the instrument
 *         reports an area or correction flag without an interface value; the other models
 *         return VELTO_RET_BAD_PARAM (25) for such a correction flag.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForDiagnosisProp(
    int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp,
    const VeltoWaveDiagnosis* inWaveDiag);
VELTOSDK_API int VeltoSDK_GetTraceabilityForDiagnosisProp(
    int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp, VeltoWaveDiagnosis* outWaveDiag);
/**
 * VeltoSDK_SetTraceabilityForZeroCalCount selects which zero-calibration count record is in use;
 * VeltoSDK_GetTraceabilityForZeroCalCount reads the selection.
 *
 * Offered by Brask, Tavik, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 1000.
 * @arg outNum  receives the record number.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForZeroCalCount(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForZeroCalCount(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForZeroCalCountProp stores a zero-calibration count record, the raw
 * counts of a zero calibration; VeltoSDK_GetTraceabilityForZeroCalCountProp reads one. Fields of
 * the VeltoCalCountProp that a model does not keep are not sent, and its Get leaves them as they
 * were:
 *   Brask, Tavik: date and the first 32 values of sample and refere;
 *   Ulvex, Vardix: the first 38 values of the four lists, type (Ulvex 0 or 1, Vardix 0), area
 *   (Ulvex 0 to 3, Vardix 1), target_mask (Ulvex 0 to 3, Vardix 1 or 4; -1 none), uvfilter
 *   (0 to 999), temperature and humidity (-256 to 256); years up to 2100 only.
 * Every model refuses (25) a temperature or humidity that is not finite, one it does not keep
 * too.
 *
 * Offered by Brask, Tavik, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 1000.
 * @param inProp  the record to store: date checked as by
 *                VeltoSDK_SetTraceabilityForWhiteCalProp, counts not negative.
 * @arg outProp  receives the record (the year with four digits).
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get on Ulvex and Vardix when the instrument
 *         reports a type, area or mask without an interface value.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForZeroCalCountProp(
    int inInstrumentNo, int inNum, const VeltoCalCountProp* inProp);
VELTOSDK_API int VeltoSDK_GetTraceabilityForZeroCalCountProp(
    int inInstrumentNo, int inNum, VeltoCalCountProp* outProp);
/**
 * VeltoSDK_SetTraceabilityForWhiteCalCount selects which white-calibration count record is in use;
 * VeltoSDK_GetTraceabilityForWhiteCalCount reads the selection.
 *
 * Offered by Brask, Tavik, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 1000.
 * @arg outNum  receives the record number.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForWhiteCalCount(int inInstrumentNo, int inNum);
VELTOSDK_API int VeltoSDK_GetTraceabilityForWhiteCalCount(int inInstrumentNo, int* outNum);
/**
 * VeltoSDK_SetTraceabilityForWhiteCalCountProp stores a white-calibration count record, the raw
 * counts of a white calibration; VeltoSDK_GetTraceabilityForWhiteCalCountProp reads one. The
 * fields each model keeps and the checks are those of VeltoSDK_SetTraceabilityForZeroCalCountProp.
 *
 * Offered by Brask, Tavik, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  record number, 0 to 1000.
 * @param inProp  the VeltoCalCountProp to store.
 * @arg outProp  receives the record (the year with four digits).
 * @return VELTO_RET_NO_DATA (45) from the Get when the record holds nothing.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get on Ulvex and Vardix when the instrument
 *         reports a type, area or mask without an interface value.
 */
VELTOSDK_API int VeltoSDK_SetTraceabilityForWhiteCalCountProp(
    int inInstrumentNo, int inNum, const VeltoCalCountProp* inProp);
VELTOSDK_API int VeltoSDK_GetTraceabilityForWhiteCalCountProp(
    int inInstrumentNo, int inNum, VeltoCalCountProp* outProp);

/* ------------------------------------------------------------------------
 * Capability queries.
 * No instrument exchange: the answer comes from the device's capability list.
 * ---------------------------------------------------------------------- */
/**
 * The capability queries, this one and the 46 declared after it, tell which values one setting
 * of the connected model accepts. None exchanges anything with the instrument: the answer comes
 * from the capability list the device class fills when it connects, so it is the same online
 * and offline. Each writes one VeltoCapability record:
 *   cap_type  VeltoCapabilityType, fixed per query: VELTO_CAPABILITY_LIST (0) list holds every
 *             accepted code; VELTO_CAPABILITY_FLAGS (1) every accepted single bit, combinable;
 *             VELTO_CAPABILITY_RANGE (2) list[0] lowest and list[1] highest accepted number;
 *   cap_size  meaningful entries of list (0 to 100); the entries after them carry no meaning;
 *   list      the values, in the model's order.
 * A null outCapability returns 25 on every model, those without the setting too; a model
 * without the setting returns VELTO_RET_NOT_SUPPORTED (30) and leaves the record untouched.
 * VeltoSDK_GetCapabilityOfUvAdjustCond (kind 0) lists the VeltoUvAdjustCondition codes of the
 * UV adjustment (VeltoSDK_PerformUvAdjust, VeltoSDK_SetCondForUvAdjust and the coefficient
 * functions):
 *   Nerro 2+, Lodrix 2+: 0, 1, 3, 4, 5 (2 is absent; VeltoSDK_PerformUvAdjust refuses 5,
 *   which only VeltoSDK_PerformUvAdjustUsingData takes)
 *   Rilko, Pavor: 0 to 5
 * Offered by Nerro 2+, Lodrix 2+, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written.
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfUvAdjustCond(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfMeasArea writes the area codes (kind 0, list) of
 * VeltoSDK_SetMeasurementArea, from the capability list without an instrument exchange. Rilko,
 * Ulvex: 0 to 3, 10; Quibra: 0 to 2, 10; Pavor: 0, 2; Vardix: 1, 4, 10 (10 the automatic
 * area). Halvo, Nerro, Lodrix and Brask refuse VeltoSDK_SetMeasurementArea with 30 but list 0, 1,
 * the areas VeltoSDK_GetMeasurementArea reports.
 * Offered by Halvo, Nerro, Lodrix, Brask, Rilko, Quibra, Pavor, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfMeasArea(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfMeasType writes the measurement types (kind 0, list) of
 * VeltoSDK_SetMeasurementType, from the capability list without an instrument exchange: 0, 1 on
 * Rilko and Ulvex.
 * Offered by Rilko and Ulvex.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfMeasType(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfMeasAngle writes the measuring-angle bits (kind 1, flags) of
 * VeltoSDK_SetMeasurementAngle, from the capability list without an instrument exchange: 1, 2, 4,
 * 8, 16, 32 on Wexo (any combination is accepted).
 * Offered by Wexo.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfMeasAngle(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfTiltDetection writes the values (kind 0, list) of
 * VeltoSDK_SetTiltDetection, from the capability list without an instrument exchange: 0 off, 1 on,
 * on Wexo.
 * Offered by Wexo.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfTiltDetection(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfMeasMode writes the measurement modes (kind 0, list) of
 * VeltoSDK_SetMeasurementMode, from the capability list without an instrument exchange. Halvo:
 * 0, 1, 2; Nerro: 0 to 3; Lodrix, Jekra, Dorvo, Brask, Tavik: 1, 3; Rilko: 0, 1.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik and Rilko.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfMeasMode(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSpecularComponent writes the specular components (kind 0, list) of
 * VeltoSDK_SetSpecularComponent, from the capability list without an instrument exchange: 0 SCI, 1
 * SCE, 2 both on Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and Vardix.
 * Offered by Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSpecularComponent(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfUv writes the UV settings (kind 0, list; VeltoUvSetting) of
 * VeltoSDK_SetUv, from the capability list without an instrument exchange. Nerro 1, Lodrix 1: 0, 1;
 * Nerro 2, Lodrix 2: 0, 1, 9; Nerro 3+, Lodrix 3+: 0, 1, 7, 9; Rilko, Pavor: 0, 7, 8, 15,
 * 16, 9, 10, 11, 12.
 * Offered by Nerro, Lodrix, Rilko and Pavor.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfUv(int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfUvFilter writes the range (kind 2: list[0] 0, list[1] 999) of
 * VeltoSDK_SetUvFilter, from the capability list without an instrument exchange, on Ulvex and
 * Vardix.
 * Offered by Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfUvFilter(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfAutoAverageTimes writes the range (kind 2: 1 to 10) of
 * VeltoSDK_SetAutoAverageTimes, from the capability list without an instrument exchange. Every
 * model offers it.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfAutoAverageTimes(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfManuAverageTimes writes the range (kind 2) of
 * VeltoSDK_SetManualAverageTimes, from the capability list without an instrument exchange: 1 to 30
 * on Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik, 1 to 10 on Wexo.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfManuAverageTimes(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfManuAverageSaveMode writes the save modes (kind 0, list: 0, 1) of
 * VeltoSDK_SetManualAverageSaveMode, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfManuAverageSaveMode(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSmcEnable writes the values (kind 0, list: 0 off, 1 on) of the enable
 * field of VeltoSDK_SetCondSMC, from the capability list without an instrument exchange, on Halvo 3+,
 * Nerro, Lodrix, Jekra, Brask and Tavik.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSmcEnable(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSmcThreshold would describe the threshold field of VeltoSDK_SetCondSMC
 * (kind 0), but no model has an entry for it: the query returns VELTO_RET_NOT_SUPPORTED (30)
 * on every model, also where VeltoSDK_SetCondSMC accepts a threshold of 0.01 to 9.99. No
 * instrument exchange.
 * Offered by no model.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record; never written.
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSmcThreshold(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSmcTimes writes the range (kind 2: 3 to 10) of the times field of
 * VeltoSDK_SetCondSMC, from the capability list without an instrument exchange, on Halvo 3+,
 * Nerro, Lodrix, Jekra, Brask and Tavik.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSmcTimes(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfDisplayType writes the display-type bits (kind 1, flags) of
 * VeltoSDK_SetDisplayType, from the capability list without an instrument exchange: 1, 2, 4 ... 128
 * on Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik; 1, 2, 16, 32, 128, 256, 512 on Wexo 1,
 * plus 1024 and 2048 on Wexo 2+.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfDisplayType(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfObserver writes the observers (kind 0, list; VeltoObserver 0 and 1) that
 * VeltoSDK_SetObserverAndIlluminant accepts for display condition inNum, from the capability list
 * without an instrument exchange: 0, 1 for both.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  display condition: 0 first, 1 second; another value returns 25 on every model,
 *        also on those that return 30 for 0 and 1.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfObserver(
    int32_t inInstrumentNo, int32_t inNum, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfIlluminant writes the illuminants (kind 0, list; VeltoIlluminant) that
 * VeltoSDK_SetObserverAndIlluminant accepts for display condition inNum, from the capability
 * list without an instrument exchange.
 * Condition 0 lists (condition 1 lists 0, none, in front of the same):
 *   Halvo, Nerro 1-4, Lodrix 1-4, Jekra 1-4: 1 to 14         Nerro 5+, Lodrix 5+, Jekra 5+: 1 to 23
 *   Wexo 1: 1 to 4, 7 to 13; Wexo 2+: 1 to 4, 7 to 14        Dorvo: 1 to 13
 *   Brask, Tavik: 1 to 25
 * 14, 24 and 25 cannot be computed by the host colour engine.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  display condition: 0 first, 1 second; another value returns 25 on every model,
 *        also on those that return 30 for 0 and 1.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfIlluminant(
    int32_t inInstrumentNo, int32_t inNum, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfColorSpace writes the colour spaces (kind 0, list; VeltoColorSpace) of
 * VeltoSDK_SetColorSpace, from the capability list without an instrument exchange: 0 to 5 on Halvo,
 * Nerro, Lodrix, Jekra, Brask and Tavik; 0, 1 on Wexo; 0, 1, 3, 4, 5 on Dorvo. 5 exists only on the
 * instrument (the host colour engine refuses it).
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfColorSpace(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfEquation writes the colour-difference equations (kind 0, list;
 * VeltoEquation) of VeltoSDK_SetEquation, from the capability list without an instrument exchange.
 * Halvo 1: 0 to 4; Halvo 2+, Nerro 1-2, Lodrix 1-2, Jekra 1-2: 0 to 4, 7; Nerro 3+, Lodrix 3+,
 * Jekra 3+: 0 to 4, 7, 8; Brask, Tavik: 0 to 4, 7, 8, 9; Wexo 1: 0 to 3, 5, 6 (Wexo 2+ also 7);
 * Dorvo: 0 to 3. 5 and 6 exist only on the instrument.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfEquation(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfCustomIndex writes the index codes (kind 0, list) that
 * VeltoSDK_SetCustomIndex takes as inCustomIndex, from the capability list without an instrument
 * exchange: non-negative codes, then negative ones. Halvo 1: 0 to 29, -1 to -26 (56 codes); Halvo 2+:
 * also -27 (57); Nerro 1: 0 to 29, -1 to -32 (62); Nerro 2: 66; Nerro 3+: 74; Lodrix 1,
 * Jekra 1-2: 61; Lodrix 2: 65; Lodrix 3+: 73; Jekra 3+: 69; Dorvo: 39; Brask, Tavik: 77.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfCustomIndex(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfDirection writes the light-display directions (kind 0, list: 0, 1) of
 * VeltoSDK_SetDirection, from the capability list without an instrument exchange, on Wexo 2+.
 * Offered by Wexo 2+.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfDirection(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSample writes the range (kind 2) of the stored-sample numbers
 * (VeltoSDK_LoadSampleInfo and the other sample functions), from the capability list without an
 * instrument exchange. Halvo: 1 to 7500; Nerro, Lodrix, Jekra: 1 to 5100; Brask, Tavik: 1 to 5000;
 * Dorvo: 1 to 1700; Wexo: 1 to 800.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSample(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfTarget writes the range (kind 2) of the stored-target numbers
 * (VeltoSDK_LoadTargetInfo, VeltoSDK_SaveTargetInfo, VeltoSDK_DeleteTargetData), from the
 * capability list without an instrument exchange. Halvo 1-2: 1 to 2500; Halvo 3+: 1 to 2600; Nerro
 * 1-2, Lodrix 1-2, Jekra 1-2, Dorvo: 1 to 1000; Nerro 3+, Lodrix 3+, Jekra 3+, Brask, Tavik: 1
 * to 1100; Wexo: 1 to 200. VeltoSDK_SetActiveTarget still stops at 2500 on Halvo 3+ and at
 * 1000 on the models listed with 1100.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfTarget(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfAutoTarget writes the values (kind 0, list: 0 off, 1 on) of inAuto of
 * VeltoSDK_SetAutoTarget, from the capability list without an instrument exchange, on Halvo 3+,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfAutoTarget(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfAutoTargetThreshold writes the range (kind 2: 1 to 999) of the
 * automatic-target threshold in hundredths: it stands for the inThreshold 0.01 to 9.99 of
 * VeltoSDK_SetAutoTarget. From the capability list, without an instrument exchange, on Halvo 3+,
 * Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * Offered by Halvo 3+, Nerro 3+, Lodrix 3+, Jekra 3+, Dorvo 2+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfAutoTargetThreshold(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfTargetFilter writes the filter modes (kind 0, list: 0, 1, 2) of inIndex
 * of VeltoSDK_SetTargetFilter, from the capability list without an instrument exchange, on Halvo,
 * Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfTargetFilter(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfTargetProtect writes the values (kind 0, list: 0 off, 1 protected) of
 * VeltoSDK_SetTargetProtect, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfTargetProtect(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfToleranceItem writes the tolerance item identifiers (kind 0, list;
 * VeltoToleranceItem, negative numbers) of the tolerance functions (inId of VeltoSDK_SetTolerance,
 * entries of VeltoSelectedToleranceList), from the capability list without an instrument
 * exchange. By model (13 to 45 items):
 *   Halvo 1: -1 to -26; Halvo 2+: also -30 (DE99O)
 *   Nerro 1: -1 to -26, -30, -37 to -42; Nerro 2: also -43, -44; Nerro 3+: also -45 to -52
 *   Lodrix 1, Jekra 1-2: -1 to -19, -21 to -26, -30, -37 to -42 (no gloss, -20);
 *   Lodrix 2: also -43, -44; Lodrix 3+: also -43 to -52; Jekra 3+: also -45 to -52
 *   Brask, Tavik: those of Jekra 3+ and -53 to -57
 *   Dorvo: -1 to -5, -9 to -14, -18, -21 to -25, -41
 *   Wexo 1: -1 to -5, -21 to -25, -27 to -29; Wexo 2+: also -30 to -36
 * The second observer and illuminant condition has the same items but MI (-21) and gloss (-20)
 * on Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfToleranceItem(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfParametric writes the parametric formulas (kind 0, list) of inId of
 * VeltoSDK_SetParametric and VeltoSDK_SetParametricForTarget, from the capability list without an
 * instrument exchange: 0 CMC, 1 delta E*94, 2 delta E00 (Halvo); Brask and Tavik also 3.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfParametric(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfWarningLevel writes the range (kind 2: 0 to 100) of
 * VeltoSDK_SetWarningLevel, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfWarningLevel(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfInstrumentMode writes the instrument modes (kind 0, list;
 * VeltoInstrumentMode 0, 1) of VeltoSDK_SetInstrumentMode, from the capability list without an
 * instrument exchange, on Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfInstrumentMode(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfUserType writes the user types (kind 0, list; VeltoUserType 0, 1) of
 * VeltoSDK_SetUserType, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfUserType(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfAutoPrint writes the values (kind 0, list: 0 off, 1 on) of
 * VeltoSDK_SetAutoPrint, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfAutoPrint(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfBrightness writes the range (kind 2: 0 to 4) of the screen brightness of
 * VeltoSDK_SetBrightness, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfBrightness(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfScreenDirection writes the screen directions (kind 0, list: 0, 1) of
 * VeltoSDK_SetScreenDirection, from the capability list without an instrument exchange, on Halvo 3+,
 * Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfScreenDirection(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfSound writes the values (kind 0, list: 0 off, 1 on) of VeltoSDK_SetSound,
 * from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfSound(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfCalibrationInterval writes the range (kind 2: 1 to 24 hours) of
 * VeltoSDK_SetCalibrationInterval, from the capability list without an instrument exchange. Every
 * model offers it.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfCalibrationInterval(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfUserCalibration writes the values (kind 0, list: 0 off, 1 on) of
 * VeltoSDK_SetUserCalibrationEnable, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Brask, Tavik, Rilko, Quibra, Pavor, Ulvex and Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfUserCalibration(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfAnnualCalibration writes the values (kind 0, list: 0 off, 1 on) of the
 * annual-calibration reminder of VeltoSDK_SetAnnualCalibration, from the capability list without an
 * instrument exchange. Every model offers it.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfAnnualCalibration(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfZeroCalibrationSkip writes the values (kind 0, list: 0, 1) of
 * VeltoSDK_SetZeroCalibrationSkip, from the capability list without an instrument exchange, on
 * Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfZeroCalibrationSkip(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfDateFormat writes the date formats (kind 0, list: 0, 1, 2) of
 * VeltoSDK_SetDateFormat, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfDateFormat(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfLanguage writes the display languages (kind 0, list: 0 to 10) of
 * VeltoSDK_SetLanguage, from the capability list without an instrument exchange.
 * Offered by Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfLanguage(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfPowerSaving writes the range (kind 2: 0 to 60, in the instrument's unit,
 * the number VeltoSDK_SetPowerSaving takes and sends as it is) of the automatic power-off time,
 * from the capability list without an instrument exchange, on Halvo 2+, Nerro, Lodrix, Jekra, Wexo 2+, Dorvo, Brask and Tavik.
 * Offered by Halvo 2+, Nerro, Lodrix, Jekra, Wexo 2+, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfPowerSaving(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfFunction writes the function codes (kind 0, list; 1000 to 1559) that
 * VeltoSDK_SetFunctionEnable can switch, from the capability list without an instrument exchange,
 * on Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik (66 to 81 codes by version; 1559 only
 * on Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Dorvo 3+, Brask, Tavik). VeltoSDK_SetFunctionEnable
 * itself does not consult the list.
 * Offered by Halvo 3+, Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfFunction(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfWakeOnCommunication writes the values (kind 0, list: 0 off, 1 on) of
 * VeltoSDK_SetWakeOnCommunication, from the capability list without an instrument exchange, on
 * Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+, Dorvo 3+, Brask and Tavik.
 * Offered by Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+, Dorvo 3+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfWakeOnCommunication(
    int32_t inInstrumentNo, VeltoCapability* outCapability);
/**
 * VeltoSDK_GetCapabilityOfWireless writes the wireless modes (kind 0, list: 0 to 6) of
 * VeltoSDK_SetWireless, from the capability list without an instrument exchange, on Halvo 4+,
 * Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+ and Dorvo 3+. Brask and Tavik refuse VeltoSDK_SetWireless
 * and VeltoSDK_GetWireless with 30 but report the same list.
 * Offered by Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+, Dorvo 3+, Brask and Tavik.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outCapability  VeltoCapability record written (see VeltoSDK_GetCapabilityOfUvAdjustCond).
 */
VELTOSDK_API int VeltoSDK_GetCapabilityOfWireless(
    int32_t inInstrumentNo, VeltoCapability* outCapability);

/* ------------------------------------------------------------------------
 * Camera and finder.
 * Camera identifiers: at most 20 bytes when set; the getters write 32 bytes.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetFinderEnable switches the finder camera on (1) or off (0); the finder images, the
 * corner extraction and the pointer adjustment need it on. On (nothing is done while it runs):
 * the library reads the camera settings the instrument stores (exposure, gain, white balance,
 * finder centre, correction corners, marking start positions, pointer centre, as the model has
 * them), starts the USB camera named by the two camera identifiers (VeltoSDK_SetCameraId,
 * VeltoSDK_SetCameraIdEx), switches the instrument's finder power on and lets the camera warm up
 * (online 100 frames are discarded, so the call takes seconds; up to three tries). Off: the
 * finder power goes off and the camera is released; on Rilko and Quibra this also switches the
 * instrument's mask detection off (the automatic area 10 ends). No thread is started here: the
 * Rilko and Quibra worker, running since the connect, follows the fitted mask in the finder image
 * every 0.5 s while the camera runs (they also open the camera at connect while mask detection
 * is on). Brask starts its USB camera after 600 ms; online while its trigger mode is 1 or its
 * wireless LAN is on it only powers its own camera, which then gives the images. Offered by
 * Rilko, Quibra, Pavor, Brask, Ulvex and Vardix (the models with a finder camera).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  1 on, 0 off; another value returns 25 and nothing is sent.
 * @return VELTO_RET_CAMERA_ERROR (116) when the camera cannot be started; it stays closed.
 * @return VELTO_RET_NOT_SUPPORTED (30) also when the instrument holds neither camera identifier.
 * @return VELTO_RET_BUSY (117) while a measurement started by the trigger runs; nothing changes.
 */
VELTOSDK_API int VeltoSDK_SetFinderEnable(int32_t inInstrumentNo, int32_t inEnable);
/**
 * VeltoSDK_GetFinderImage takes a fresh frame from the running finder camera and writes the
 * finder image: the part of the frame the finder shows, shifted by the finder centre
 * (VeltoSDK_SetFinderCenterPosition), perspective-corrected while correction corners are held
 * (Rilko, Quibra, Ulvex, Vardix; Pavor and Brask images are never corrected), the outside of the
 * current measurement area darkened to 0x011111 and the area's dashed marker ring drawn. What
 * VeltoSDK_GetFinderImageDependingOnParam gives for 0xF. Images are 480 x 480 pixels, on Brask
 * 240 x 240. Ulvex darkens by the current area or by the target mask the instrument reports
 * (VeltoSDK_GetDetectedMask), whichever ranks higher in the order 2, 3, 0, 1 (a mask of -1
 * leaves it to the area): 1 gives a 63 x 41 window with the outside black, every other code the
 * circle of that area. The marker follows the area alone: a dashed rectangle for area 1, else the
 * area's ring. A fresh simulated Ulvex reports mask 2, so every area shows area 2's circle.
 * Vardix blackens everything outside that window for every area, draws no marker and
 * draws the pointer mark while it is switched on (VeltoSDK_SetPointerEnable). Brask online while
 * its trigger mode is 1 or its wireless LAN is on: the instrument's own camera picture, centred
 * in the 240 x 240 image, with the area mask and marker. Offered by Rilko, Quibra, Pavor, Brask,
 * Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outImage  a whole VeltoFinderImage record (1,228,808 bytes), its data cleared first:
 *                  receives width, height and the pixels (0x00RRGGBB) row by row, pixel
 *                  (x, y) at data[y * width + x], row 0 the picture's lowest row.
 * @return VELTO_RET_CAMERA_ERROR (116) while the finder is off (VeltoSDK_SetFinderEnable) or
 *         when the frame grab fails; on the Brask instrument camera while its power is off.
 */
VELTOSDK_API int VeltoSDK_GetFinderImage(int32_t inInstrumentNo, VeltoFinderImage* outImage);
/**
 * VeltoSDK_GetMeasurementImage writes the finder image of the frame the camera kept when the last
 * measurement started (VeltoSDK_PerformMeasurement or a trigger press), processed as
 * VeltoSDK_GetFinderImage processes a fresh frame (same size, shift, correction and overlays).
 * Brask online while its trigger mode is 1 or its wireless LAN is on: the instrument's own
 * picture of the last measurement. Offered by Rilko, Quibra, Pavor, Brask, Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outImage  a whole VeltoFinderImage record (1,228,808 bytes), written as by
 *                  VeltoSDK_GetFinderImage.
 * @return VELTO_RET_NO_DATA (45) when no measurement has started since the finder camera was
 *         switched on.
 * @return VELTO_RET_CAMERA_ERROR (116) while the finder is off.
 */
VELTOSDK_API int VeltoSDK_GetMeasurementImage(int32_t inInstrumentNo, VeltoFinderImage* outImage);
/**
 * VeltoSDK_GetDetectedMask reads the measurement area of the mask fitted to the instrument, as
 * the automatic area (VeltoSDK_SetMeasurementArea with 10) detects it:
 *   Rilko, Quibra: -1 while the instrument's mask detection is off or no mask was recognised,
 *     -99 while the condition motor moves, else the area the library's worker last recognised
 *     in the finder image (it looks every 0.5 s while the finder camera runs);
 *   Ulvex: the target mask the instrument reports, 0 to 3, or -1 for none;
 *   Vardix: the instrument's target mask, 1 or 4, or -1 for none.
 * Offered by Rilko, Quibra, Ulvex and Vardix; Pavor and Brask detect no mask.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outArea  receives the area code (VeltoMeasurementArea), -1 or -99.
 * @return VELTO_RET_CAMERA_ERROR (116) on Rilko and Quibra after the mask detection failed to
 *         grab a frame three times in a row, until a grab succeeds again.
 */
VELTOSDK_API int VeltoSDK_GetDetectedMask(int32_t inInstrumentNo, int32_t* outArea);
/**
 * VeltoSDK_SetPointerEnable switches the two lights of the Vardix pointer: its light spot and its
 * frame mark. While the frame mark is on (inFrameEnable 1), the finder images
 * (VeltoSDK_GetFinderImage, VeltoSDK_GetMeasurementImage, VeltoSDK_GetFinderImageDependingOnParam)
 * carry the pointer mark, a dashed white and black 25 x 13 frame around the pointer centre
 * (VeltoSDK_SetPointerCenterPosition); bit 0x20 of VeltoSDK_GetFinderImageDependingOnParam
 * draws it with the frame mark off too. No mark is drawn for a centre with x below 12 or y below
 * 6 (the frame would begin outside the image); a frame reaching past the right or bottom edge is
 * cut off there. The mark is drawn before the outside of the 63 x 41
 * measurement window is blackened (the finder and measurement images, bit 0x2), so in those
 * images it shows only inside the window: a centre outside it, such as (100, 50), leaves no
 * mark there, only in the images without bit 0x2 (0x20, 0x0).
 *
 * Offered by Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inEnable  the light spot: 1 on, 0 off.
 * @param inFrameEnable  the frame mark: 1 on, 0 off. Both 1 at once is refused.
 * @return VELTO_RET_BAD_PARAM (25) for a value other than 0 and 1, or both 1; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetPointerEnable(
    int32_t inInstrumentNo, int32_t inEnable, int32_t inFrameEnable);
/**
 * VeltoSDK_SetCameraId stores in the instrument the identifier of the USB hub through which the
 * library finds the finder camera; VeltoSDK_GetCameraId reads it. With the camera's own
 * identifier (VeltoSDK_SetCameraIdEx) it selects the camera; both are read from the instrument at
 * every camera start (VeltoSDK_SetFinderEnable). Offered by Rilko, Quibra, Pavor, Brask, Ulvex and
 * Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inId  the identifier, NUL-terminated, at most 20 bytes; the instrument receives it
 *              zero-padded to 20 bytes.
 * @arg outId  a buffer of at least 32 bytes: receives the 20 stored bytes and zeros up to 32
 *               (NUL-terminated; an empty identifier reads as "").
 * @return VELTO_RET_BAD_PARAM (25) for a null inId or outId, or an identifier longer than 20
 *         bytes (it is not cut: nothing is sent and the stored identifier stays).
 */
VELTOSDK_API int VeltoSDK_SetCameraId(int32_t inInstrumentNo, const char* inId);
VELTOSDK_API int VeltoSDK_GetCameraId(int32_t inInstrumentNo, char* outId);
/**
 * VeltoSDK_SetCameraIdEx stores in the instrument the finder camera's own identifier, the second
 * of the two that select the camera (VeltoSDK_SetCameraId names its USB hub);
 * VeltoSDK_GetCameraIdEx reads it. Read from the instrument at every camera start. Offered by
 * Rilko, Quibra, Brask, Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inId  the identifier, NUL-terminated, at most 20 bytes; the instrument receives it
 *              zero-padded to 20 bytes.
 * @arg outId  a buffer of at least 32 bytes: receives the 20 stored bytes and zeros up to 32.
 * @return VELTO_RET_BAD_PARAM (25) for a null inId or outId, or an identifier longer than 20
 *         bytes (it is not cut: nothing is sent and the stored identifier stays).
 */
VELTOSDK_API int VeltoSDK_SetCameraIdEx(int32_t inInstrumentNo, const char* inId);
VELTOSDK_API int VeltoSDK_GetCameraIdEx(int32_t inInstrumentNo, char* outId);
/**
 * VeltoSDK_SetFinderCenterPosition stores in the instrument the finder-centre offset: the window
 * of the camera frame that the finder image shows moves by inPosX camera pixels to the right and
 * inPosY down. The library reads the offset back at once, so the next finder image follows it.
 * VeltoSDK_GetFinderCenterPosition reads the stored offset. Offered by Rilko, Quibra, Pavor,
 * Brask, Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPosX  horizontal offset in pixels: -50 to 50 on Rilko, Quibra, Ulvex and Vardix,
 *                -15 to 15 on Pavor, -100 to 100 on Brask.
 * @param inPosY  vertical offset in pixels, the same range.
 * @arg outPosX  receives the horizontal offset.
 * @arg outPosY  receives the vertical offset.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for a value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetFinderCenterPosition(
    int32_t inInstrumentNo, int32_t inPosX, int32_t inPosY);
VELTOSDK_API int VeltoSDK_GetFinderCenterPosition(
    int32_t inInstrumentNo, int32_t* outPosX, int32_t* outPosY);
/**
 * VeltoSDK_SetMarkingStartPosition stores in the instrument the marking start positions: for each
 * measurement area, the point of the finder image (column, row; pixels of the 480 x 480 image)
 * where the marking of that area's mask begins, which the mask detection of the automatic area
 * looks for; 0 in either coordinate means the area has no marking. VeltoSDK_GetMarkingStartPosition
 * reads them. Entry k of both records belongs to area k: entries 0 to 3 on Rilko, Ulvex and
 * Vardix, 0 to 2 on Quibra and Pavor; the other entries are not sent, and the Get leaves them as
 * they were. Rilko and Quibra read the positions when the finder camera starts, so a change takes
 * effect at the next camera start. Offered by Rilko, Quibra, Pavor, Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPosX  Set: a VeltoGroup record with the X coordinates, each used entry 0 to 500 (on
 *                its whole value). Get: the VeltoGroup record that receives them (written,
 *                despite its name).
 * @param inPosY  the same for the Y coordinates.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for an entry out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetMarkingStartPosition(
    int32_t inInstrumentNo, const VeltoGroup* inPosX, const VeltoGroup* inPosY);
VELTOSDK_API int VeltoSDK_GetMarkingStartPosition(
    int32_t inInstrumentNo, VeltoGroup* inPosX, VeltoGroup* inPosY);
/**
 * VeltoSDK_SetCorrectionCornerPosition stores in the instrument the four correction corners: the
 * corners of the correction target as the camera sees it, in pixels of the 480 x 480 finder
 * image; the perspective correction maps them onto a square in the middle of the image.
 * VeltoSDK_GetCorrectionCornerPosition reads them; VeltoSDK_ExtractCorrectionCornerPosition finds
 * and stores them from the camera image. Entries 0 to 3 of both records are the corners top left,
 * top right, bottom left, bottom right; entry 4 is not sent and the Get leaves it as it was.
 * The coordinates are those of the VeltoFinderImage record: x its column, y its row, y = 0 its
 * row 0 (the picture's lowest row); "top" names the two corners of the smaller y (the simulated
 * Rilko, Quibra, Ulvex and Vardix start with top left (100, 100)). Corners read off the picture
 * the way it is shown, top row on top,
 * turn the corrected image upside down.
 * Rilko, Quibra, Ulvex and Vardix read the corners when the finder camera starts and correct
 * their finder images with them (a change by the Set takes effect at the next camera start);
 * Pavor stores them but does not correct its images. Offered by Rilko, Quibra, Pavor, Ulvex and
 * Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPosX  Set: a VeltoGroup record with the X coordinates, entries 0 to 3 each 0 to 500.
 *                Get: the VeltoGroup record that receives them (written, despite its name).
 * @param inPosY  the same for the Y coordinates.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for an entry out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetCorrectionCornerPosition(
    int32_t inInstrumentNo, const VeltoGroup* inPosX, const VeltoGroup* inPosY);
VELTOSDK_API int VeltoSDK_GetCorrectionCornerPosition(
    int32_t inInstrumentNo, VeltoGroup* inPosX, VeltoGroup* inPosY);
/**
 * VeltoSDK_ExtractCorrectionCornerPosition finds the four corners of the correction target (a
 * dark four-sided target around the image centre on a bright surround, placed in view) in a
 * fresh, unshifted and uncorrected frame of the running finder camera, and stores them in the
 * instrument as VeltoSDK_SetCorrectionCornerPosition does (entry 4 is 0). Rilko, Quibra, Ulvex
 * and Vardix correct their finder images with the new corners at once; Pavor stores them only.
 * Offered by Rilko, Quibra, Pavor, Ulvex and Vardix; Brask (which grabs the frame first, and has
 * no corners to store) returns 116 while its finder is off, else 30.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_CAMERA_ERROR (116) while the finder is off or when the frame grab fails.
 * @return VELTO_RET_CORNER_EXTRACTION_FAILED (171) when the four corners are not found; nothing
 *         is stored. Rilko, Quibra, Ulvex and Vardix go on correcting their finder images, with
 *         the corners the instrument holds now; Pavor's images stay uncorrected.
 */
VELTOSDK_API int VeltoSDK_ExtractCorrectionCornerPosition(int32_t inInstrumentNo);
/**
 * VeltoSDK_GetFinderImageDependingOnParam writes a finder image chosen and processed by the bits
 * of inParam; the first of these rules that matches decides:
 *   0x1000 or 0x2000: no new image and no camera needed: the overlays of bits 0x2 and 0x4 for
 *     the current measurement area are drawn into the image passed in (with either bit, an image
 *     of width or height 0 first gets the finder size; with neither it is left as it is);
 *   0x10000: the plain 480 x 480 finder crop of a fresh frame with a red point mark at each
 *     marking start position (Rilko and Quibra, as read at the camera start);
 *   0x20000: the same with the marks at the correction corners the instrument holds (Brask: 30);
 *   0x40000: the pointer view (480 x 480): a frame taken at exposure 0 after 300 ms, shifted
 *     and perspective-corrected, the pixels of the last pointer search in blue, the corners of
 *     the pointer frame found and a mark at the pointer centre in red, then bit 0x20;
 *   (Brask: 0x10000 and 0x40000 give a 480 x 480 record whose picture fills its first 240 rows
 *     and columns, the rest black;)
 *   otherwise a fresh frame processed by the bits: 0x1 shift by the finder centre, 0x2 darken
 *     outside the current area, 0x4 the area marker, 0x8 the perspective correction (while
 *     corners are held; Rilko, Quibra, Ulvex and Vardix leave the pixels it does not reach
 *     0xFFFFFFFF, about 113,000 with the simulator's corners, unless 0x2 darkens them), 0x10
 *     the whole camera frame instead of the finder crop (at most
 *     640 x 480 pixels; 480 wide, 640 high on Rilko, Quibra, Pavor, Ulvex, Vardix), 0x20 the
 *     Vardix pointer mark. 0x8 with 0x10 while corners are held gives by model: Rilko and
 *     Quibra the corrected 480 x 480 finder image, Ulvex and Vardix the corrected 480 x 640
 *     frame, Pavor the uncorrected 480 x 640 frame, Brask the uncorrected 640 x 480 frame.
 * VeltoSDK_GetFinderImage gives what 0xF gives. Offered by Rilko, Quibra, Pavor, Brask, Ulvex and
 * Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inParam  the bits above.
 * @param outImage  a whole VeltoFinderImage record (1,228,808 bytes): written as by
 *                  VeltoSDK_GetFinderImage; read and drawn into for 0x1000 and 0x2000.
 * @return VELTO_RET_CAMERA_ERROR (116), but for 0x1000 and 0x2000, while the finder is off or
 *         when the frame grab fails.
 */
VELTOSDK_API int VeltoSDK_GetFinderImageDependingOnParam(
    int32_t inInstrumentNo, int32_t inParam, VeltoFinderImage* outImage);
/**
 * VeltoSDK_SetCameraExposureTime stores the finder camera's exposure time in the instrument and
 * applies it to the running camera at once; the camera also gets it at every start.
 * VeltoSDK_GetCameraExposureTime reads the stored value. Offered by Rilko 2+, Quibra 2+, Pavor 2+,
 * Brask, Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inTime  the exposure time in the instrument's unit, 0 to 540.
 * @arg outTime  receives the exposure time.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for a value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetCameraExposureTime(int32_t inInstrumentNo, int32_t inTime);
VELTOSDK_API int VeltoSDK_GetCameraExposureTime(int32_t inInstrumentNo, int32_t* outTime);
/**
 * VeltoSDK_SetCameraGain stores the finder camera's gain in the instrument and applies it to the
 * running camera at once; VeltoSDK_GetCameraGain reads the stored value, which the camera also
 * gets at every start.
 *
 * Offered by Brask.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inGain  the gain in the instrument's unit, 0 to 319.
 * @arg outGain  receives the gain.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for a value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetCameraGain(int32_t inInstrumentNo, int32_t inGain);
VELTOSDK_API int VeltoSDK_GetCameraGain(int32_t inInstrumentNo, int32_t* outGain);
/**
 * VeltoSDK_SetPointerCenterPosition stores in the instrument where the Vardix pointer points, in
 * pixels of the 480 x 480 finder image, and moves the pointer mark the finder images carry
 * (VeltoSDK_SetPointerEnable) there; VeltoSDK_GetPointerCenterPosition reads the stored position.
 * VeltoSDK_AdjustPointerCenterPosition finds and stores it from the camera image.
 *
 * Offered by Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inPosX  column, 0 to 479.
 * @param inPosY  row, 0 to 479.
 * @arg outPosX  receives the column.
 * @arg outPosY  receives the row.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for a value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetPointerCenterPosition(
    int32_t inInstrumentNo, int32_t inPosX, int32_t inPosY);
VELTOSDK_API int VeltoSDK_GetPointerCenterPosition(
    int32_t inInstrumentNo, int32_t* outPosX, int32_t* outPosY);
/**
 * VeltoSDK_AdjustPointerCenterPosition finds the Vardix pointer in the camera image and stores its
 * centre as VeltoSDK_SetPointerCenterPosition does: the running camera takes the adjustment
 * exposure the instrument holds (and waits 300 ms), the pointer's light spot is switched on and
 * its frame mark off, the pointer frame is searched in a shifted and corrected finder image, then
 * the spot, the mark and the camera's exposure are put back, on every way out (as the lamp
 * checks put their conditions back, VeltoSDK_CheckLampIntensityForColor).
 *
 * Offered by Vardix.
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @return VELTO_RET_CAMERA_ERROR (116) while the finder is off (VeltoSDK_SetFinderEnable).
 * @return VELTO_RET_POINTER_EXTRACTION_FAILED (175) when no pointer frame is found; nothing is
 *         stored, the exposure, the spot and the mark are put back. An instrument error puts
 *         them back as well.
 */
VELTOSDK_API int VeltoSDK_AdjustPointerCenterPosition(int32_t inInstrumentNo);
/**
 * VeltoSDK_SetCameraWhiteBalance stores the finder camera's white balance in the instrument and
 * applies it to the running camera at once; VeltoSDK_GetCameraWhiteBalance reads the stored value,
 * which the camera also gets at every start. Offered by Ulvex and Vardix.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inParam  the white balance in the instrument's unit, 0 to 32767.
 * @arg outParam  receives the white balance.
 * @return VELTO_RET_BAD_PARAM (25) from the Set for a value out of range; nothing is sent.
 */
VELTOSDK_API int VeltoSDK_SetCameraWhiteBalance(int32_t inInstrumentNo, int32_t inParam);
VELTOSDK_API int VeltoSDK_GetCameraWhiteBalance(int32_t inInstrumentNo, int32_t* outParam);

/* ------------------------------------------------------------------------
 * Wireless LAN and Bluetooth.
 * The first four functions need no instrument.
 * ---------------------------------------------------------------------- */
/**
 * VeltoSDK_SetWLANBroadcast sets the IPv4 address to which VeltoSDK_SearchWLANDevice sends its
 * request; VeltoSDK_GetWLANBroadcast reads it. Host only: no instrument is needed or involved.
 * The address is one for the process, kept until the library is unloaded; it starts as
 * 255.255.255.255.
 *
 * @param inIP  a VeltoIpAddress, first octet first, each 0 to 255; otherwise 25 is returned and
 *              the stored address is kept.
 * @arg outIP  receives the stored address.
 */
VELTOSDK_API int VeltoSDK_SetWLANBroadcast(const VeltoIpAddress* inIP);
VELTOSDK_API int VeltoSDK_GetWLANBroadcast(VeltoIpAddress* outIP);
/**
 * VeltoSDK_SearchWLANDevice looks for wireless instruments on the local network, on the host
 * without an instrument: it forgets the replies of the previous search, sends one UDP datagram
 * ("BRCS0") to the broadcast address (VeltoSDK_SetWLANBroadcast) on port 48537 and collects the
 * text replies until none has come for 3 seconds, so the call blocks for at least 3 seconds. A
 * reply is kept only when the address it names is the one it came from. Then read each found
 * instrument with VeltoSDK_GetWLANDevice and connect to it with the port name "IP" followed by
 * its address (VeltoSDK_Connect).
 *
 * @param outCount  receives the number of replies kept; not written on a failure.
 * @return VELTO_RET_BAD_PARAM (25) for a null outCount; the previous replies stay.
 * @return VELTO_RET_CONNECTION_ERROR (100) when the socket cannot be opened, or sending or
 *         receiving fails; the replies received until then are kept.
 */
VELTOSDK_API int VeltoSDK_SearchWLANDevice(int32_t* outCount);
/**
 * VeltoSDK_GetWLANDevice reads one reply of the last VeltoSDK_SearchWLANDevice (the text
 * "a.b.c.d,name,serial") into a VeltoWlanDeviceInfo. Host only: no instrument is involved; the
 * reply is parsed anew at each call.
 *
 * @param inNum  the reply, 0 to the count of the search minus 1.
 * @param outInfo  receives IpAddress (first octet first), SerialNo and InstrumentName (the name,
 *                 NUL-padded; a name of 32 bytes or more fills the field without a NUL).
 * @return VELTO_RET_BAD_PARAM (25) for a null outInfo or a negative inNum.
 * @return VELTO_RET_NO_DATA (45) when inNum is not below the number of replies (also before any
 *         search), or the reply is not of that form; fields before the fault may be written.
 */
VELTOSDK_API int VeltoSDK_GetWLANDevice(int32_t inNum, VeltoWlanDeviceInfo* outInfo);
/**
 * VeltoSDK_SetWireless sets the mode of the instrument's wireless LAN module; VeltoSDK_GetWireless
 * reads it. Modes 0 to 6 (VeltoSDK_GetCapabilityOfWireless lists them): 0 the wireless LAN off,
 * 1 to 6 the module's modes as the instrument defines them. The setter waits up to 35 s for the
 * instrument to answer the change. Offered by Halvo 4+, Nerro 4+, Lodrix 4+, Jekra 4+, Wexo 3+
 * and Dorvo 3+; Brask and Tavik (which offer the other wireless functions) and the other models
 * return 30.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inMode  the mode, 0 to 6; another value returns 25 and nothing is sent.
 * @arg outMode  receives the mode.
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get when the instrument reports a mode
 *         outside 0 to 6.
 */
VELTOSDK_API int VeltoSDK_SetWireless(int32_t inInstrumentNo, int32_t inMode);
VELTOSDK_API int VeltoSDK_GetWireless(int32_t inInstrumentNo, int32_t* outMode);
/**
 * VeltoSDK_SetWLANPort sets the TCP port number of the instrument's wireless LAN module;
 * VeltoSDK_GetWLANPort reads it. Offered by the wireless models Halvo 4+, Nerro 4+, Lodrix 4+,
 * Jekra 4+, Wexo 3+, Dorvo 3+, Brask and Tavik.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  the port, 1024 to 49151; another value returns 25 and nothing is sent.
 * @arg outNum  receives the port.
 */
VELTOSDK_API int VeltoSDK_SetWLANPort(int32_t inInstrumentNo, int32_t inNum);
VELTOSDK_API int VeltoSDK_GetWLANPort(int32_t inInstrumentNo, int32_t* outNum);
/**
 * VeltoSDK_SetWLANInfoForAdHoc writes the instrument's ad-hoc network settings: its own address,
 * the subnet mask, the security type and the pass key; VeltoSDK_GetWLANInfoForAdHoc reads them,
 * the pass key included. The pass key is a secret: it travels only between the caller's record
 * and the instrument, and no log line shows it (the log shows the addresses and the security
 * type). Offered by the wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInfo  a VeltoWlanAdHocInfo: IpAddress and SubnetMask four parts of 0 to 255 each,
 *                first part first; SecurityType 0 or 1; PassKey 8 to 63 bytes before its
 *                NUL, each 0x20 to 0x7E but not the double quote or the comma. A value breaking
 *                these rules returns 25 and nothing is sent.
 * @arg outInfo  receives the settings; PassKey receives 63 bytes, its last byte is not written
 *                 (zero the record first to get a NUL-ended key).
 * @return VELTO_RET_BAD_PARAM (25) from the Get when the instrument reports a security type
 *         other than 0 and 1.
 */
VELTOSDK_API int VeltoSDK_SetWLANInfoForAdHoc(
    int32_t inInstrumentNo, const VeltoWlanAdHocInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetWLANInfoForAdHoc(int32_t inInstrumentNo, VeltoWlanAdHocInfo* outInfo);
/**
 * VeltoSDK_SetWLANInfoPlusForAdHoc writes the further ad-hoc settings of the instrument's wireless
 * LAN: radio channel, beacon interval, DTIM period, high-throughput function and network name
 * (SSID); VeltoSDK_GetWLANInfoPlusForAdHoc reads them. Offered by the wireless models (see
 * VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInfo  a VeltoWlanAdHocPlusInfo: OperationCh 0 to 14 (Wexo 3+: 0 to 11); BeaconInterval
 *                100 to 1000 in steps of 100; DtimPeriod 1 to 255; HighThroughputFunction 0 off,
 *                1 on; Ssid 1 to 32 bytes before its NUL, each 0x20 to 0x7E but not the
 *                double quote or the comma. A value breaking these rules returns 25 and nothing
 *                is sent.
 * @arg outInfo  receives the settings; Ssid receives 32 bytes, its last byte is not written.
 * @return VELTO_RET_BAD_PARAM (25) from the Get when the instrument reports a high-throughput
 *         function other than 0 and 1.
 */
VELTOSDK_API int VeltoSDK_SetWLANInfoPlusForAdHoc(
    int32_t inInstrumentNo, const VeltoWlanAdHocPlusInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetWLANInfoPlusForAdHoc(
    int32_t inInstrumentNo, VeltoWlanAdHocPlusInfo* outInfo);
/**
 * VeltoSDK_SetWLANInfoForInfrastructure writes one of the instrument's four infrastructure
 * profiles (the networks it joins through an access point); VeltoSDK_GetWLANInfoForInfrastructure
 * reads one, the pass key included. The pass key is a secret: it travels only between the
 * caller's record and the instrument, and no log line shows it (the log shows the other fields).
 * Offered by the wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  the profile, 1 to 4; another value returns 25 and nothing is sent.
 * @param inInfo  a VeltoWlanInfraInfo: DHCP 1 the address from DHCP, 0 the fixed address;
 *                SecurityType 0 to 2; IpAddress, SubnetMask, DefaultGateway four parts of 0 to
 *                255 each; Ssid 1 to 32 and PassKey 8 to 63 bytes before their NUL, each
 *                0x20 to 0x7E but not the double quote or the comma. A value breaking these
 *                rules returns 25 and nothing is sent.
 * @arg outInfo  receives the profile; Ssid receives 32 and PassKey 63 bytes, the last byte of
 *                 each is not written (zero the record first).
 * @return VELTO_RET_UNEXPECTED_VALUE (190) from the Get for a reported DHCP value other than 0
 *         and 1; VELTO_RET_BAD_PARAM (25) for a reported security type other than 0 to 2.
 */
VELTOSDK_API int VeltoSDK_SetWLANInfoForInfrastructure(
    int32_t inInstrumentNo, int32_t inNum, const VeltoWlanInfraInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetWLANInfoForInfrastructure(
    int32_t inInstrumentNo, int32_t inNum, VeltoWlanInfraInfo* outInfo);
/**
 * VeltoSDK_SetWLANPowerControl writes the transmit settings of the instrument's wireless module
 * (two commands: the wireless LAN power and rate, then the Bluetooth power, all four values
 * checked before the first goes); VeltoSDK_GetWLANPowerControl reads them. Offered by the wireless
 * models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inParam  Set: a VeltoWlanPowerControl: group[0] the 2.4 GHz power level 0 to 2,
 *                 group[1] the 5 GHz power level 0 to 2, group[2] the transmission rate code 0
 *                 to 20, group[3] the Bluetooth power level 1 to 14; a value out of range returns
 *                 25 and nothing is sent. Get: the record that receives them (written, despite
 *                 its name).
 */
VELTOSDK_API int VeltoSDK_SetWLANPowerControl(
    int32_t inInstrumentNo, const VeltoWlanPowerControl* inParam);
VELTOSDK_API int VeltoSDK_GetWLANPowerControl(
    int32_t inInstrumentNo, VeltoWlanPowerControl* inParam);
/**
 * VeltoSDK_GetWirelessVersion reads the firmware version of the instrument's wireless module.
 * Offered by the wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param version  receives the version in a VeltoVersion record (major, minor, free).
 */
VELTOSDK_API int VeltoSDK_GetWirelessVersion(int32_t inInstrumentNo, VeltoVersion* version);
/**
 * VeltoSDK_SendWLANTestData sends test data to the instrument's wireless module, for checking the
 * wireless link: by inData->mode, 0 sends the low bytes of data[0] to data[1023] as a 1024-byte
 * block, 1 sends value as the test value (Wexo 3+ has none: nothing is sent), any other mode sends
 * nothing and succeeds. Offline nothing is stored. Offered by the wireless models (see
 * VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inData  a VeltoWlanTestData record (614,408 bytes): mode, value (mode 1: -1000 to 1000,
 *                else 25 and nothing is sent; not checked on Wexo 3+) and data (mode 0: the first
 *                1024 entries).
 */
VELTOSDK_API int VeltoSDK_SendWLANTestData(int32_t inInstrumentNo, const VeltoWlanTestData* inData);
/**
 * VeltoSDK_RecvWLANTestData fetches a 1024-byte test-data block from the instrument's wireless
 * module, for checking the wireless link. Offline the block reads as zeros. Offered by the
 * wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param outData  a VeltoWlanTestData record (614,408 bytes): its mode (0 to 255, else 25 and
 *                 nothing is sent) selects the block; data[0] to data[1023] receive its bytes,
 *                 0 to 255 each; nothing else of the record is written.
 */
VELTOSDK_API int VeltoSDK_RecvWLANTestData(int32_t inInstrumentNo, VeltoWlanTestData* outData);
/**
 * VeltoSDK_SetWLANRssi sends the signal-strength request (it has no argument) to the instrument's
 * wireless module; VeltoSDK_GetWLANRssi reads the received signal strength (RSSI) the module
 * reports, a signed value in the instrument's unit (offline 0). Offered by the wireless models
 * (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @arg outRssi  receives the signal strength.
 */
VELTOSDK_API int VeltoSDK_SetWLANRssi(int32_t inInstrumentNo);
VELTOSDK_API int VeltoSDK_GetWLANRssi(int32_t inInstrumentNo, int32_t* outRssi);
/**
 * VeltoSDK_GetWLANLog reads the log of the instrument's wireless module: its number of entries, or
 * one of its (up to ten) entries. The meaning of an entry's values lies with the instrument.
 * Offered by the wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inNum  -1 for the number of entries, 0 to 9 for an entry; another value returns 25.
 * @param outLog  a VeltoWlanLog: for -1 value[0] receives the number of entries; for an entry
 *                value[1] to value[4] receive its four values. The other values are not written.
 * @param outMemo  a VeltoWlanLogMemo for an entry (may be null for -1): text1 receives the
 *                 entry's 6-byte block and text2 its 11-byte block, without a NUL; the rest of
 *                 the record keeps its values (zero it first).
 */
VELTOSDK_API int VeltoSDK_GetWLANLog(
    int32_t inInstrumentNo, int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo);
/**
 * VeltoSDK_SetBluetoothForInstrument writes the instrument's own Bluetooth PIN;
 * VeltoSDK_GetBluetoothForInstrument reads it. The PIN is a secret: it travels only between the
 * caller's record and the instrument, and no log line shows it. Offered by the wireless models
 * (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInfo  a VeltoBluetoothInfo: pin 4 to 8 decimal digits before its NUL (else 25 and
 *                nothing is sent); addr is not used.
 * @arg outInfo  pin[0] to pin[7] receive the PIN (zeros after a shorter one); the other bytes,
 *                 addr included, are not written (zero the record first).
 */
VELTOSDK_API int VeltoSDK_SetBluetoothForInstrument(
    int32_t inInstrumentNo, const VeltoBluetoothInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetBluetoothForInstrument(
    int32_t inInstrumentNo, VeltoBluetoothInfo* outInfo);
/**
 * VeltoSDK_SetBluetoothForPrinter writes the Bluetooth address and PIN of the printer the
 * instrument pairs with (two commands, both values checked before the first goes);
 * VeltoSDK_GetBluetoothForPrinter reads them. The PIN is a secret: it travels only between the
 * caller's record and the instrument, and no log line shows it (the log shows the address).
 * Offered by the wireless models (see VeltoSDK_SetWLANPort).
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInfo  a VeltoBluetoothInfo: addr exactly 12 hexadecimal digits before its NUL (sent
 *                in upper case); pin 4 to 8 decimal digits before its NUL. A value breaking
 *                these rules returns 25 and nothing is sent.
 * @arg outInfo  addr[0] to addr[11] receive the address and pin[0] to pin[7] the PIN (zeros
 *                 after a shorter one); addr[12] and pin[8] to pin[10] are not written.
 */
VELTOSDK_API int VeltoSDK_SetBluetoothForPrinter(
    int32_t inInstrumentNo, const VeltoBluetoothInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetBluetoothForPrinter(
    int32_t inInstrumentNo, VeltoBluetoothInfo* outInfo);
/**
 * VeltoSDK_SetBluetoothForScanner writes the Bluetooth address and PIN of the scanner the
 * instrument pairs with; VeltoSDK_GetBluetoothForScanner reads them; both as the printer's
 * functions (VeltoSDK_SetBluetoothForPrinter), the PIN never logged. Offered by Halvo 4+, Nerro
 * 4+, Lodrix 4+, Jekra 4+, Dorvo 3+, Brask and Tavik.
 *
 * @param inInstrumentNo  instrument number from VeltoSDK_Connect.
 * @param inInfo  a VeltoBluetoothInfo: addr exactly 12 hexadecimal digits and pin 4 to 8
 *                decimal digits, each before its NUL; otherwise 25 and nothing is sent.
 * @arg outInfo  addr[0] to addr[11] and pin[0] to pin[7] receive the address and the PIN;
 *                 addr[12] and pin[8] to pin[10] are not written.
 */
VELTOSDK_API int VeltoSDK_SetBluetoothForScanner(
    int32_t inInstrumentNo, const VeltoBluetoothInfo* inInfo);
VELTOSDK_API int VeltoSDK_GetBluetoothForScanner(
    int32_t inInstrumentNo, VeltoBluetoothInfo* outInfo);

#ifdef __cplusplus
}
#endif

#endif /* VELTOSDK_H */
