// The lists of the protocol-4 operations (disconnect, wake on communication,
// operation mode, shutdown switch) and of the wireless LAN and Bluetooth
// operations, with the macros that declare them in a device class and bind
// them to the shared bodies of Instrument/Protocol4Operations.h and
// Instrument/WirelessOperations.h.  Macros only, so that a class body can
// use them:
//
//   class NerroDevice4 : public NerroDevice3 {
//       VELTO_PROTOCOL4_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION)
//       VELTO_WIRELESS_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION)
//   private:
//       struct Protocol4;
//       struct Wireless;
//   };
//
// and in the class's source files:
//
//   VELTO_PROTOCOL4_BINDING(NerroDevice4, Nerro_4_, kNerroDevice4Unit)
//   #define NERRO4_PROTOCOL4(...) VELTO_DEFINE_PROTOCOL4_OPERATION(NerroDevice4, __VA_ARGS__)
//   VELTO_PROTOCOL4_OPERATIONS(NERRO4_PROTOCOL4)
//
// A family whose instrument lacks a group (no scanner, no test value)
// declares and binds only the groups it has.
#pragma once

// (operation, parameters, arguments) of each operation, by group.
#define VELTO_PROTOCOL4_OPERATIONS(X)                     \
    X(Disconnect, (), ())                                 \
    X(SetWakeOnCommunication, (int inEnable), (inEnable)) \
    X(GetWakeOnCommunication, (int* outEnable), (outEnable)) \
    X(SetOperationMode, (int inMode), (inMode))           \
    X(SetShutdownEnable, (int inEnable), (inEnable))      \
    X(GetShutdownEnable, (int* outEnable), (outEnable))

#define VELTO_WIRELESS_LAN_OPERATIONS(X)                                                                      \
    X(SetWireless, (int32_t inMode), (inMode))                                                                \
    X(GetWireless, (int32_t* outMode), (outMode))                                                             \
    X(SetWLANPort, (int32_t inNum), (inNum))                                                                  \
    X(GetWLANPort, (int32_t* outNum), (outNum))                                                               \
    X(SetWLANInfoForAdHoc, (const VeltoWlanAdHocInfo* inInfo), (inInfo))                                     \
    X(GetWLANInfoForAdHoc, (VeltoWlanAdHocInfo* outInfo), (outInfo))                                         \
    X(SetWLANInfoPlusForAdHoc, (const VeltoWlanAdHocPlusInfo* inInfo), (inInfo))                             \
    X(GetWLANInfoPlusForAdHoc, (VeltoWlanAdHocPlusInfo* outInfo), (outInfo))                                 \
    X(SetWLANInfoForInfrastructure, (int32_t inNum, const VeltoWlanInfraInfo* inInfo), (inNum, inInfo))      \
    X(GetWLANInfoForInfrastructure, (int32_t inNum, VeltoWlanInfraInfo* outInfo), (inNum, outInfo))          \
    X(SetWLANPowerControl, (const VeltoWlanPowerControl* inParam), (inParam))                                 \
    X(GetWLANPowerControl, (VeltoWlanPowerControl* outParam), (outParam))                                     \
    X(GetWirelessVersion, (VeltoVersion* version), (version))                                                 \
    /* mode 0 sends the test data, mode 1 the test value, other modes nothing */                             \
    X(SendWLANTestData, (const VeltoWlanTestData* inData), (inData))                                          \
    /* reads the test data into the first 1024 entries of outData->data */                                   \
    X(RecvWLANTestData, (VeltoWlanTestData* outData), (outData))                                              \
    X(SetWLANRssi, (), ())                                                                                    \
    X(GetWLANRssi, (int32_t* outRssi), (outRssi))                                                             \
    X(GetWLANLog, (int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo), (inNum, outLog, outMemo))

// The Bluetooth settings of the instrument and its printer.
#define VELTO_BLUETOOTH_PRINTER_OPERATIONS(X)                                      \
    X(SetBluetoothForInstrument, (const VeltoBluetoothInfo* inInfo), (inInfo))     \
    X(GetBluetoothForInstrument, (VeltoBluetoothInfo* outInfo), (outInfo))         \
    X(SetBluetoothForPrinter, (const VeltoBluetoothInfo* inInfo), (inInfo))        \
    X(GetBluetoothForPrinter, (VeltoBluetoothInfo* outInfo), (outInfo))

#define VELTO_BLUETOOTH_SCANNER_OPERATIONS(X)                                   \
    X(SetBluetoothForScanner, (const VeltoBluetoothInfo* inInfo), (inInfo))     \
    X(GetBluetoothForScanner, (VeltoBluetoothInfo* outInfo), (outInfo))

// Every wireless group.
#define VELTO_WIRELESS_OPERATIONS(X)      \
    VELTO_WIRELESS_LAN_OPERATIONS(X)      \
    VELTO_BLUETOOTH_PRINTER_OPERATIONS(X) \
    VELTO_BLUETOOTH_SCANNER_OPERATIONS(X)

// In a class body: the override of one listed operation.
#define VELTO_DECLARE_DEVICE_OPERATION(Name, Params, Args) void Name Params override;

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
