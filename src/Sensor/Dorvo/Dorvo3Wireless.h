// Dorvo protocol 3: the wireless LAN settings ("LANG" reads, "LANS" writes)
// and the wireless LAN diagnostics ("dset", "lans", "lang"), in the layouts
// the families share (Sensor/Layouts/WirelessLanLayout.h), with the Dorvo
// field names.  LANG/LANS 2 and 4 carry the pass key and are secret;
// LANG/LANS 3 carry the SSID alone and are not.
#pragma once

#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Dorvo_3_LANG_0)
VELTO_WLAN_LANS_0(Dorvo_3_LANS_0)
VELTO_WLAN_LANG_1(Dorvo_3_LANG_1)
VELTO_WLAN_LANS_1(Dorvo_3_LANS_1)
VELTO_WLAN_LANG_2(Dorvo_3_LANG_2)
VELTO_WLAN_LANS_2(Dorvo_3_LANS_2)
VELTO_WLAN_LANG_3(Dorvo_3_LANG_3, 14)
VELTO_WLAN_LANS_3(Dorvo_3_LANS_3, 14)
VELTO_WLAN_LANG_4(Dorvo_3_LANG_4, SettingNo)
VELTO_WLAN_LANS_4(Dorvo_3_LANS_4, SettingNo)
VELTO_WLAN_LANG_5(Dorvo_3_LANG_5)
VELTO_WLAN_LANS_5(Dorvo_3_LANS_5)
VELTO_WLAN_LANG_6(Dorvo_3_LANG_6)
VELTO_WLAN_LANG_7(Dorvo_3_LANG_7)
VELTO_WLAN_LANS_7(Dorvo_3_LANS_7)

VELTO_WLAN_dset_18(Dorvo_3_dset_18)
VELTO_WLAN_lans_0(Dorvo_3_lans_0)
VELTO_WLAN_lang_0(Dorvo_3_lang_0, TestRequest)
VELTO_WLAN_lans_2(Dorvo_3_lans_2, Rssi)
VELTO_WLAN_lang_2(Dorvo_3_lang_2)
VELTO_WLAN_lang_4(Dorvo_3_lang_4, LogHead)
VELTO_WLAN_lang_5(Dorvo_3_lang_5, LogNo, LogValue1, LogValue2, LogValue3, LogMemo1, LogValue4, LogMemo2)
