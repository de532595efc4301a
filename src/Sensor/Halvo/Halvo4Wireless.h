// Halvo protocol 4: the wireless LAN settings ("LANG" reads, "LANS" writes)
// and the wireless LAN diagnostics ("dset", "lans", "lang"), in the layouts
// the families share (Sensor/Layouts/WirelessLanLayout.h).  LANG/LANS 2 and
// 4 carry the pass key and are secret; "LANG" 8 belongs to the connect
// sequence (HalvoIdentityCommands.h).
#pragma once

#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Halvo_4_LANG_0)
VELTO_WLAN_LANS_0(Halvo_4_LANS_0)
VELTO_WLAN_LANG_1(Halvo_4_LANG_1)
VELTO_WLAN_LANS_1(Halvo_4_LANS_1)
VELTO_WLAN_LANG_2(Halvo_4_LANG_2)
VELTO_WLAN_LANS_2(Halvo_4_LANS_2)
VELTO_WLAN_LANG_3(Halvo_4_LANG_3, 14)
VELTO_WLAN_LANS_3(Halvo_4_LANS_3, 14)
VELTO_WLAN_LANG_4(Halvo_4_LANG_4, SettingNo)
VELTO_WLAN_LANS_4(Halvo_4_LANS_4, SettingNo)
VELTO_WLAN_LANG_5(Halvo_4_LANG_5)
VELTO_WLAN_LANS_5(Halvo_4_LANS_5)
VELTO_WLAN_LANG_6(Halvo_4_LANG_6)
VELTO_WLAN_LANG_7(Halvo_4_LANG_7)
VELTO_WLAN_LANS_7(Halvo_4_LANS_7)

VELTO_WLAN_dset_18(Halvo_4_dset_18)
VELTO_WLAN_lans_0(Halvo_4_lans_0)
VELTO_WLAN_lang_0(Halvo_4_lang_0, TestDataParam)
VELTO_WLAN_lans_2(Halvo_4_lans_2, RssiParam)
VELTO_WLAN_lang_2(Halvo_4_lang_2)
VELTO_WLAN_lang_4(Halvo_4_lang_4, LogCount)
VELTO_WLAN_lang_5(Halvo_4_lang_5, LogNo, LogValue, LogByte1, LogByte2, LogBlock6, LogByte3, LogBlock11)
