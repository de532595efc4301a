// The models and products the tests go through, read from the product table
// that tools/gen_capi.py generates from the header (velto/tables.hpp), so
// that a product added there reaches every test that runs over all models.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "velto/tables.hpp"

namespace velto::test {

// Every simulated model as "<product>_<version>": each protocol version
// with a class of its own, version 1 where one class serves every version
// ("Brask_1").
inline const std::vector<std::string>& AllSimulatedModels() {
    static const std::vector<std::string> models = [] {
        std::vector<std::string> names;
        for (const auto& p : velto::tables::kSimulatedProducts)
            for (int v = 1; v <= (p.newest == 0 ? 1 : p.newest); ++v)
                names.push_back(std::string(p.product) + "_" + std::to_string(v));
        return names;
    }();
    return models;
}

// The model a port name of the product connects when its version has no
// class of its own ("Halvo", "Halvo_9"): the newest ("Halvo_4"), or the
// product's name where one class serves every version ("Brask").
inline std::string NewestModel(const std::string& product) {
    for (const auto& p : velto::tables::kSimulatedProducts)
        if (product == p.product) return p.newest == 0 ? product : product + "_" + std::to_string(p.newest);
    return {};
}

// Whether a list of words names a model ("Halvo_4", "Brask_1"): a word is a
// product ("Rilko": every version), a model ("Rilko_2"), or a model and "+"
// ("Halvo_3+": version 3 and every later one), the rule of the header's
// model lists, so that a list takes a later version in. Sultor is served by
// the Rilko classes and is named as a Rilko.
inline bool ListNames(std::string_view list, std::string_view model) {
    const std::size_t cut = model.find('_');
    std::string product(model.substr(0, cut));
    if (product == "Sultor") product = "Rilko";
    const int version = cut == std::string_view::npos ? 0 : std::atoi(std::string(model.substr(cut + 1)).c_str());
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        std::string word(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        if (word.rfind("Sultor", 0) == 0) word = "Rilko" + word.substr(6);
        const std::size_t at = word.find('_');
        if (word.substr(0, at) != product) continue;
        if (at == std::string::npos) return true;
        const bool later = word.back() == '+';
        const int named = std::atoi(word.c_str() + at + 1);
        if (version == named || (later && version > named)) return true;
    }
    return false;
}

// The product names of the device-class table, each family's, whether its
// classes are built into this library or not (Rilko and Sultor name the
// same classes).
inline const std::vector<std::string>& DeviceClassProducts() {
    static const std::vector<std::string> products = [] {
        std::vector<std::string> names;
        for (const auto& p : velto::tables::kSimulatedProducts) names.emplace_back(p.product);
        return names;
    }();
    return products;
}

}  // namespace velto::test
