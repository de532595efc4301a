// Jekra protocol 4 (also protocol 5 and the Brask and Tavik devices): the
// wireless LAN settings ("LANG" reads, "LANS" writes) and the wireless LAN
// diagnostics ("dset", "lans", "lang"), in the layouts the families share
// (Sensor/Layouts/WirelessLanLayout.h), with the Jekra field names.
// LANG/LANS 2 and 4 carry the pass key and are secret; LANG/LANS 3 carry
// the SSID alone and are not.
#pragma once

#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Jekra_4_LANG_0)
VELTO_WLAN_LANS_0(Jekra_4_LANS_0)
VELTO_WLAN_LANG_1(Jekra_4_LANG_1)
VELTO_WLAN_LANS_1(Jekra_4_LANS_1)
VELTO_WLAN_LANG_2(Jekra_4_LANG_2)
VELTO_WLAN_LANS_2(Jekra_4_LANS_2)
VELTO_WLAN_LANG_3(Jekra_4_LANG_3, 14)
VELTO_WLAN_LANS_3(Jekra_4_LANS_3, 14)
VELTO_WLAN_LANG_4(Jekra_4_LANG_4, SettingNum)
VELTO_WLAN_LANS_4(Jekra_4_LANS_4, SettingNum)
VELTO_WLAN_LANG_5(Jekra_4_LANG_5)
VELTO_WLAN_LANS_5(Jekra_4_LANS_5)
VELTO_WLAN_LANG_6(Jekra_4_LANG_6)
VELTO_WLAN_LANG_7(Jekra_4_LANG_7)
VELTO_WLAN_LANS_7(Jekra_4_LANS_7)

VELTO_WLAN_dset_18_NAMED(Jekra_4_dset_18, WlanTestValue)
VELTO_WLAN_lans_0(Jekra_4_lans_0)
VELTO_WLAN_lang_0(Jekra_4_lang_0, TestDataNum)
VELTO_WLAN_lans_2(Jekra_4_lans_2, Rssi)
VELTO_WLAN_lang_2(Jekra_4_lang_2)
VELTO_WLAN_lang_4(Jekra_4_lang_4, LogCount)
VELTO_WLAN_lang_5(Jekra_4_lang_5, LogNum, LogValue1, LogValue2, LogValue3, LogMemo1, LogValue4, LogMemo2)
