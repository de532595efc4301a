// Nerro protocol 4: the wireless LAN settings ("LANG" reads, "LANS" writes)
// and the wireless LAN diagnostics ("dset", "lans", "lang"), in the layouts
// the families share (Sensor/Layouts/WirelessLanLayout.h), with the Nerro
// field names.  LANG/LANS 2 and 4 carry the pass key and are secret.
#pragma once

#include "Sensor/Layouts/WirelessLanLayout.h"

VELTO_WLAN_LANG_0(Nerro_4_LANG_0)
VELTO_WLAN_LANS_0(Nerro_4_LANS_0)
VELTO_WLAN_LANG_1(Nerro_4_LANG_1)
VELTO_WLAN_LANS_1(Nerro_4_LANS_1)
VELTO_WLAN_LANG_2(Nerro_4_LANG_2)
VELTO_WLAN_LANS_2(Nerro_4_LANS_2)
VELTO_WLAN_LANG_3(Nerro_4_LANG_3, 14)
VELTO_WLAN_LANS_3(Nerro_4_LANS_3, 14)
VELTO_WLAN_LANG_4(Nerro_4_LANG_4, InfraNo)
VELTO_WLAN_LANS_4(Nerro_4_LANS_4, InfraNo)
VELTO_WLAN_LANG_5(Nerro_4_LANG_5)
VELTO_WLAN_LANS_5(Nerro_4_LANS_5)
VELTO_WLAN_LANG_6(Nerro_4_LANG_6)
VELTO_WLAN_LANG_7(Nerro_4_LANG_7)
VELTO_WLAN_LANS_7(Nerro_4_LANS_7)

VELTO_WLAN_dset_18(Nerro_4_dset_18)
VELTO_WLAN_lans_0(Nerro_4_lans_0)
VELTO_WLAN_lang_0(Nerro_4_lang_0, TestDataNo)
VELTO_WLAN_lans_2(Nerro_4_lans_2, Rssi)
VELTO_WLAN_lang_2(Nerro_4_lang_2)
VELTO_WLAN_lang_4(Nerro_4_lang_4, LogHeader)
VELTO_WLAN_lang_5(Nerro_4_lang_5, LogNo, LogValue1, LogValue2, LogValue3, LogMemo1, LogValue4, LogMemo2)
