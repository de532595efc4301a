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

// The product whose classes serve a product's models, as the table names
// it: "Rilko" for "Sultor" (served as Rilko), the product itself otherwise.
inline std::string ServedProduct(std::string_view product) {
    for (const auto& p : velto::tables::kSimulatedProducts)
        if (product == p.product && p.served_as != nullptr) return p.served_as;
    return std::string(product);
}

// The families whose classes derive from another family's model, each with
// that model, as the product table says (its product comment in the header,
// "built on Wexo_3"): a list of models that does not name such a family names
// its models where it names the model they are built on (ListNames), so that
// a family built on existing classes is named in no list. A family that
// differs from its base is named in the lists where it does ("Wexo_2+
// -Zorvo": not Zorvo). Tavik, built on Brask, has a code and a product of
// its own and is named in every list, as it differs from Brask in many.
struct BuiltOn {
    const char* product;
    const char* base;  // the model ("Wexo_3") whose class its classes derive from
};
inline const std::vector<BuiltOn>& BuiltOnRows() {
    static const std::vector<BuiltOn> rows = [] {
        std::vector<BuiltOn> built;
        for (const auto& p : velto::tables::kSimulatedProducts)
            if (p.built_on != nullptr) built.push_back({p.product, p.built_on});
        return built;
    }();
    return rows;
}

// The model whose classes serve a model: the base of a family built on
// another's model ("Wexo_3" for a "Zorvo_1"), the model itself otherwise.
inline std::string BaseModel(const std::string& model) {
    const std::string product = model.substr(0, model.find('_'));
    for (const BuiltOn& b : BuiltOnRows())
        if (product == b.product) return b.base;
    return model;
}

// Whether a list of words names a model ("Halvo_4", "Brask_1"): a word is a
// product ("Rilko": every version), a model ("Rilko_2"), or a model and "+"
// ("Halvo_3+": version 3 and every later one), the rule of the header's
// model lists, so that a list takes a later version in; a word after "-"
// ("-Rilko_2") names what the list leaves out. A product served by
// another's classes (Sultor) is named as that product; one built on
// another's model (BuiltOnRows) that the list does not name at all is named as
// that model.
inline bool ListNames(std::string_view list, std::string_view model) {
    const std::size_t cut = model.find('_');
    const std::string product = ServedProduct(model.substr(0, cut));
    const int version = cut == std::string_view::npos ? 0 : std::atoi(std::string(model.substr(cut + 1)).c_str());
    bool named = false, mentioned = false;
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        std::string word(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const bool leftOut = !word.empty() && word[0] == '-';
        if (leftOut) word.erase(0, 1);
        const std::size_t at = word.find('_');
        if (ServedProduct(word.substr(0, at)) != product) continue;
        mentioned = true;
        const bool later = word.back() == '+';
        const int given = at == std::string::npos ? 0 : std::atoi(word.c_str() + at + 1);
        if (given == 0 || version == given || (later && version > given)) {
            if (leftOut) return false;
            named = true;
        }
    }
    if (mentioned) return named;
    for (const BuiltOn& b : BuiltOnRows())
        if (product == b.product) return ListNames(list, b.base);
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
