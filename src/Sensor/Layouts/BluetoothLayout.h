// The Bluetooth settings that several instrument families share with the
// same wire layout: the instrument's own PIN (variant 0), the printer's
// address and PIN (1, 2) and the scanner's address and PIN (3, 4); "BLTG"
// reads, "BLTS" writes.  Each command carries one raw byte string: a PIN of
// 8 bytes or an address of 12, all bytes 0 at construction.
//
// Each macro declares one whole command class named CLASS, so that a family
// declares its twin in one line:
//
//   VELTO_BLTG_1(Halvo_4_BLTG_1)
//
// The PIN classes (variants 0, 2 and 4) are secret: their byte dumps show
// titles only and their traces print "name=********".
#pragma once

#include "Sensor/InstrumentCommand.h"

#define VELTO_BLUETOOTH_CLASS_(CLASS, CODE, VARIANT, FIELD)                                    \
    class CLASS : public InstrumentCommand {                                                   \
    public:                                                                                    \
        CLASS() : InstrumentCommand(CODE, VARIANT) {}                                          \
        FIELD                                                                                  \
    };
#define VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, CODE, VARIANT, FIELD)                             \
    class CLASS : public InstrumentCommand {                                                   \
    public:                                                                                    \
        CLASS() : InstrumentCommand(CODE, VARIANT, Secret) {}                                  \
        FIELD                                                                                  \
    };

// ---- the fields (DIR is Send or Recv).
#define VELTO_BLUETOOTH_PIN_FIELD(DIR, NAME) S NAME = DIR##Bytes(#NAME, 8);
#define VELTO_BLUETOOTH_ADDRESS_FIELD(DIR, NAME) S NAME = DIR##Bytes(#NAME, 12);

// ---- the classes.
#define VELTO_BLTG_0(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTG", 0, VELTO_BLUETOOTH_PIN_FIELD(Recv, BluetoothPIN))
#define VELTO_BLTS_0(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTS", 0, VELTO_BLUETOOTH_PIN_FIELD(Send, BluetoothPIN))
#define VELTO_BLTG_1(CLASS) VELTO_BLUETOOTH_CLASS_(CLASS, "BLTG", 1, VELTO_BLUETOOTH_ADDRESS_FIELD(Recv, PrinterAddress))
#define VELTO_BLTS_1(CLASS) VELTO_BLUETOOTH_CLASS_(CLASS, "BLTS", 1, VELTO_BLUETOOTH_ADDRESS_FIELD(Send, PrinterAddress))
#define VELTO_BLTG_2(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTG", 2, VELTO_BLUETOOTH_PIN_FIELD(Recv, PrinterPIN))
#define VELTO_BLTS_2(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTS", 2, VELTO_BLUETOOTH_PIN_FIELD(Send, PrinterPIN))
#define VELTO_BLTG_3(CLASS) VELTO_BLUETOOTH_CLASS_(CLASS, "BLTG", 3, VELTO_BLUETOOTH_ADDRESS_FIELD(Recv, ScannerAddress))
#define VELTO_BLTS_3(CLASS) VELTO_BLUETOOTH_CLASS_(CLASS, "BLTS", 3, VELTO_BLUETOOTH_ADDRESS_FIELD(Send, ScannerAddress))
#define VELTO_BLTG_4(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTG", 4, VELTO_BLUETOOTH_PIN_FIELD(Recv, ScannerPIN))
#define VELTO_BLTS_4(CLASS) VELTO_BLUETOOTH_SECRET_CLASS_(CLASS, "BLTS", 4, VELTO_BLUETOOTH_PIN_FIELD(Send, ScannerPIN))
