// Lodrix protocol 4: the wireless LAN settings ("LANG" reads, "LANS" writes)
// and the wireless LAN diagnostics ("dset", "lans", "lang"), in the layouts
// the families share (Sensor/Layouts/WirelessLanLayout.h), with the Lodrix
// field names.  LANG/LANS 2 and 4 carry the pass key and are secret.
#pragma once

#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Lodrix_4_LANG_0)
VELTO_WLAN_LANS_0(Lodrix_4_LANS_0)
VELTO_WLAN_LANG_1(Lodrix_4_LANG_1)
VELTO_WLAN_LANS_1(Lodrix_4_LANS_1)
VELTO_WLAN_LANG_2(Lodrix_4_LANG_2)
VELTO_WLAN_LANS_2(Lodrix_4_LANS_2)
VELTO_WLAN_LANG_3(Lodrix_4_LANG_3, 14)
VELTO_WLAN_LANS_3(Lodrix_4_LANS_3, 14)
VELTO_WLAN_LANG_4(Lodrix_4_LANG_4, SettingNo)
VELTO_WLAN_LANS_4(Lodrix_4_LANS_4, SettingNo)
VELTO_WLAN_LANG_5(Lodrix_4_LANG_5)
VELTO_WLAN_LANS_5(Lodrix_4_LANS_5)
VELTO_WLAN_LANG_6(Lodrix_4_LANG_6)
VELTO_WLAN_LANG_7(Lodrix_4_LANG_7)
VELTO_WLAN_LANS_7(Lodrix_4_LANS_7)

VELTO_WLAN_dset_18(Lodrix_4_dset_18)
VELTO_WLAN_lans_0(Lodrix_4_lans_0)
VELTO_WLAN_lang_0(Lodrix_4_lang_0, Request)
VELTO_WLAN_lans_2(Lodrix_4_lans_2, Rssi)
VELTO_WLAN_lang_2(Lodrix_4_lang_2)
VELTO_WLAN_lang_4(Lodrix_4_lang_4, LogValue0)
VELTO_WLAN_lang_5(Lodrix_4_lang_5, LogNo, LogValue1, LogValue2, LogValue3, MemoBytes1, LogValue4, MemoBytes2)
