// The models and products the tests go through, read from the product table
// that tools/gen_capi.py generates from the header (velto/tables.hpp), so
// that a product added there reaches every test that runs over all models.
#pragma once

#include <string>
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
