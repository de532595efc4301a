// Wexo protocol 3: the wireless LAN settings ("LANG" reads, "LANS" writes),
// the wireless module's services ("lans", "lang") in the layouts the
// families share (Sensor/Layouts/WirelessLanLayout.h; control channels 0 to
// 11), and the Bluetooth settings of the instrument and of its printer
// ("BLTG" reads, "BLTS" writes: the instrument's PIN, the printer's address,
// the printer's PIN; Sensor/Layouts/BluetoothLayout.h).  LANG/LANS 2 and 4
// carry the pass key and BLTG/BLTS 0 and 2 a PIN: they are secret, so dumps
// show titles only and traces print "name=********".  The classes check
// nothing; the device checks a value before it sets a field.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/BluetoothLayout.h"
#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Wexo_3_LANG_0)
VELTO_WLAN_LANS_0(Wexo_3_LANS_0)
VELTO_WLAN_LANG_1(Wexo_3_LANG_1)
VELTO_WLAN_LANS_1(Wexo_3_LANS_1)
VELTO_WLAN_LANG_2(Wexo_3_LANG_2)
VELTO_WLAN_LANS_2(Wexo_3_LANS_2)
VELTO_WLAN_LANG_3(Wexo_3_LANG_3, 11)
VELTO_WLAN_LANS_3(Wexo_3_LANS_3, 11)
VELTO_WLAN_LANG_4(Wexo_3_LANG_4, SettingNo)
VELTO_WLAN_LANS_4(Wexo_3_LANS_4, SettingNo)
VELTO_WLAN_LANG_5(Wexo_3_LANG_5)
VELTO_WLAN_LANS_5(Wexo_3_LANS_5)
VELTO_WLAN_LANG_6(Wexo_3_LANG_6)
VELTO_WLAN_LANG_7(Wexo_3_LANG_7)
VELTO_WLAN_LANS_7(Wexo_3_LANS_7)

VELTO_WLAN_lans_0(Wexo_3_lans_0)
VELTO_WLAN_lang_0(Wexo_3_lang_0, TestDataNo)
VELTO_WLAN_lans_2(Wexo_3_lans_2, Rssi)
VELTO_WLAN_lang_2(Wexo_3_lang_2)
VELTO_WLAN_lang_4(Wexo_3_lang_4, LogCount)
VELTO_WLAN_lang_5(Wexo_3_lang_5, LogNo, LogItem1, LogItem2, LogItem3, LogMemo1, LogItem4, LogMemo2)

VELTO_BLTG_0(Wexo_3_BLTG_0)
VELTO_BLTS_0(Wexo_3_BLTS_0)
VELTO_BLTG_1(Wexo_3_BLTG_1)
VELTO_BLTS_1(Wexo_3_BLTS_1)
VELTO_BLTG_2(Wexo_3_BLTG_2)
VELTO_BLTS_2(Wexo_3_BLTS_2)
