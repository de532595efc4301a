// The lists of the protocol-4 operations (disconnect, wake on communication,
// operation mode, shutdown switch) and of the wireless LAN and Bluetooth
// operations, with the macros that declare them in a device class and bind
// them to the shared bodies of Instrument/Protocols/Protocol4Operations.h and
// Instrument/Wireless/WirelessOperations.h.  Macros only, so that a class body can
// use them:
//
//   class NerroDevice4 : public NerroDevice3 {
//   public:
//       VELTO_PROTOCOL4_DEVICE_MEMBERS(NerroDevice4)
//   };
//
// and in the class's source files:
//
//   VELTO_PROTOCOL4_DEVICE_DEFINITIONS(NerroDevice4, NerroDevice3, Nerro_4_, kNerroDevice4Unit, 90,
//                                      BuildOfflineMap_NerroDevice4)
//   VELTO_WIRELESS_DEVICE_DEFINITIONS(NerroDevice4, Nerro_4_)
//
// A family whose instrument lacks a group (no scanner, no test value)
// declares and binds the groups it has one by one:
//   VELTO_WIRELESS_LAN_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, WexoDevice3)
#pragma once

// (operation, parameters, arguments) of each operation, by group.
#define VELTO_PROTOCOL4_OPERATIONS(X, CLASS)                     \
    X(CLASS, Disconnect, (), ())                                 \
    X(CLASS, SetWakeOnCommunication, (int inEnable), (inEnable)) \
    X(CLASS, GetWakeOnCommunication, (int* outEnable), (outEnable)) \
    X(CLASS, SetOperationMode, (int inMode), (inMode))           \
    X(CLASS, SetShutdownEnable, (int inEnable), (inEnable))      \
    X(CLASS, GetShutdownEnable, (int* outEnable), (outEnable))

#define VELTO_WIRELESS_LAN_OPERATIONS(X, CLASS)                                                                      \
    X(CLASS, SetWireless, (int32_t inMode), (inMode))                                                                \
    X(CLASS, GetWireless, (int32_t* outMode), (outMode))                                                             \
    X(CLASS, SetWLANPort, (int32_t inNum), (inNum))                                                                  \
    X(CLASS, GetWLANPort, (int32_t* outNum), (outNum))                                                               \
    X(CLASS, SetWLANInfoForAdHoc, (const VeltoWlanAdHocInfo* inInfo), (inInfo))                                     \
    X(CLASS, GetWLANInfoForAdHoc, (VeltoWlanAdHocInfo* outInfo), (outInfo))                                         \
    X(CLASS, SetWLANInfoPlusForAdHoc, (const VeltoWlanAdHocPlusInfo* inInfo), (inInfo))                             \
    X(CLASS, GetWLANInfoPlusForAdHoc, (VeltoWlanAdHocPlusInfo* outInfo), (outInfo))                                 \
    X(CLASS, SetWLANInfoForInfrastructure, (int32_t inNum, const VeltoWlanInfraInfo* inInfo), (inNum, inInfo))      \
    X(CLASS, GetWLANInfoForInfrastructure, (int32_t inNum, VeltoWlanInfraInfo* outInfo), (inNum, outInfo))          \
    X(CLASS, SetWLANPowerControl, (const VeltoWlanPowerControl* inParam), (inParam))                                 \
    X(CLASS, GetWLANPowerControl, (VeltoWlanPowerControl* outParam), (outParam))                                     \
    X(CLASS, GetWirelessVersion, (VeltoVersion* version), (version))                                                 \
    /* mode 0 sends the test data, mode 1 the test value, other modes nothing */                             \
    X(CLASS, SendWLANTestData, (const VeltoWlanTestData* inData), (inData))                                          \
    /* reads the test data into the first 1024 entries of outData->data */                                   \
    X(CLASS, RecvWLANTestData, (VeltoWlanTestData* outData), (outData))                                              \
    X(CLASS, SetWLANRssi, (), ())                                                                                    \
    X(CLASS, GetWLANRssi, (int32_t* outRssi), (outRssi))                                                             \
    X(CLASS, GetWLANLog, (int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo), (inNum, outLog, outMemo))

// The Bluetooth settings of the instrument and its printer.
#define VELTO_BLUETOOTH_PRINTER_OPERATIONS(X, CLASS)                                      \
    X(CLASS, SetBluetoothForInstrument, (const VeltoBluetoothInfo* inInfo), (inInfo))     \
    X(CLASS, GetBluetoothForInstrument, (VeltoBluetoothInfo* outInfo), (outInfo))         \
    X(CLASS, SetBluetoothForPrinter, (const VeltoBluetoothInfo* inInfo), (inInfo))        \
    X(CLASS, GetBluetoothForPrinter, (VeltoBluetoothInfo* outInfo), (outInfo))

#define VELTO_BLUETOOTH_SCANNER_OPERATIONS(X, CLASS)                                   \
    X(CLASS, SetBluetoothForScanner, (const VeltoBluetoothInfo* inInfo), (inInfo))     \
    X(CLASS, GetBluetoothForScanner, (VeltoBluetoothInfo* outInfo), (outInfo))

// Every wireless group.
#define VELTO_WIRELESS_OPERATIONS(X, CLASS)      \
    VELTO_WIRELESS_LAN_OPERATIONS(X, CLASS)      \
    VELTO_BLUETOOTH_PRINTER_OPERATIONS(X, CLASS) \
    VELTO_BLUETOOTH_SCANNER_OPERATIONS(X, CLASS)

// In a class body: the override of one listed operation.
#define VELTO_DECLARE_DEVICE_OPERATION(Class, Name, Params, Args) void Name Params override;

// A parameter or argument list after the device's (nothing for an empty one).
#define VELTO_AFTER_DEVICE_(...) __VA_OPT__(, ) __VA_ARGS__

// In the class's source file: the override calls the shared body over the
// class's binding type (Class::Protocol4 or Class::Wireless).
#define VELTO_DEFINE_PROTOCOL4_OPERATION(Class, Name, Params, Args) \
    void Class::Name Params { protocol4::Name<Protocol4>(*this VELTO_AFTER_DEVICE_ Args); }
#define VELTO_DEFINE_WIRELESS_OPERATION(Class, Name, Params, Args) \
    void Class::Name Params { wireless::Name<Wireless>(*this VELTO_AFTER_DEVICE_ Args); }

// The binding type of the protocol-4 bodies for a class whose commands carry
// PREFIX and whose send path is the untraced one of its family.
#define VELTO_PROTOCOL4_BINDING(Class, PREFIX, Unit)                           \
    struct Class::Protocol4 {                                                  \
        using Device = Class;                                                  \
        using COMS_1 = PREFIX##COMS_1;                                         \
        using COMS_5 = PREFIX##COMS_5;                                         \
        using DEVG_23 = PREFIX##DEVG_23;                                       \
        using DEVS_23 = PREFIX##DEVS_23;                                       \
        using DEVS_25 = PREFIX##DEVS_25;                                       \
        static constexpr const char* kUnit = Unit;                             \
        static constexpr const char* kDisconnect = #Class "::Disconnect";      \
        template <class Command>                                               \
        static void Send(Class& device, Command& command, int timeoutMs) {     \
            device.PerformUntraced(command, timeoutMs);                        \
        }                                                                      \
    };

// The binding type of the wireless bodies; the arguments after the class
// are the command groups the family has, e.g.
//   VELTO_WIRELESS_BINDING(WexoDevice3, VELTO_WIRELESS_LAN_COMMANDS(Wexo_3_)
//                                       VELTO_BLUETOOTH_PRINTER_COMMANDS(Wexo_3_))
#define VELTO_WIRELESS_BINDING(Class, ...)                                     \
    struct Class::Wireless {                                                   \
        using Device = Class;                                                  \
        __VA_ARGS__                                                            \
        template <class Command>                                               \
        static void Send(Class& device, Command& command, int timeoutMs) {     \
            device.PerformUntraced(command, timeoutMs);                        \
        }                                                                      \
    };

// The members of a protocol-4 device class whose instrument has every
// wireless group: its constructor, the operations above, its version's
// default map, the function-code lookup with the wireless module's code, and
// the two binding types.
#define VELTO_PROTOCOL4_DEVICE_MEMBERS(CLASS)                                              \
    CLASS(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);        \
    VELTO_PROTOCOL4_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, CLASS)                      \
    VELTO_WIRELESS_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, CLASS)                       \
    void BuildOfflineMap() override;                                                       \
    bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) override;       \
                                                                                           \
private:                                                                                   \
    struct Protocol4;                                                                      \
    struct Wireless;                                                                       \
                                                                                           \
public:

// Their definitions (the class's commands carry PREFIX; FUNC_ID is the
// device's function number of the wireless module's code, every other code
// goes to BASE; BUILDER makes the version's default map), and the wireless
// operations' definitions, kept in a source file of their own.
#define VELTO_PROTOCOL4_DEVICE_DEFINITIONS(CLASS, BASE, PREFIX, UNIT, FUNC_ID, BUILDER)                       \
    VELTO_PROTOCOL4_BINDING(CLASS, PREFIX, UNIT)                                                              \
    CLASS::CLASS(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)                    \
        : BASE(instrumentNo, info, std::move(link)) {}                                                        \
    VELTO_PROTOCOL4_OPERATIONS(VELTO_DEFINE_PROTOCOL4_OPERATION, CLASS)                                       \
    void CLASS::BuildOfflineMap() { BUILDER(Simulator, OfflineMap); }                                         \
    bool CLASS::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {                           \
        return protocol4::ConvertWirelessFunctionCode(inCode, FUNC_ID, outFuncId) ||                          \
               BASE::ConvertFunctionCodeToFuncId(inCode, outFuncId);                                          \
    }
#define VELTO_WIRELESS_DEVICE_DEFINITIONS(CLASS, PREFIX)          \
    VELTO_WIRELESS_BINDING(CLASS, VELTO_WIRELESS_COMMANDS(PREFIX)) \
    VELTO_WIRELESS_OPERATIONS(VELTO_DEFINE_WIRELESS_OPERATION, CLASS)
