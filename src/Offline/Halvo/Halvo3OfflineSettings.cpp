#include "Offline/Halvo/Halvo3OfflineSettings.h"

bool OfflineModeIs(const OfflineMap& map, std::string_view key, std::uint16_t value) {
    const std::string* text = FindOfflineValue(map, key);
    return text != nullptr && StringToUShortOr0(*text) == value;
}

void Offline_OCNG_13_Halvo3(const OfflineMap& map, Halvo_3_OCNG_13& c) { RespondFromOfflineMap(map, c); }

void Offline_UIXG_1_Halvo3(const OfflineMap& map, Halvo_3_UIXG_1& c) { Offline_UIXG_1(map, c); }
