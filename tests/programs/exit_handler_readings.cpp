// An application in C++ that reads every simulated model in main (so that
// each model's code tables are built then) and again in an exit handler it
// registered first: the handler runs after every object main's calls built
// is destroyed, and each call that worked in main works there as well.
// Exit 0 when every step succeeded, else the number of the failed step
// (2 and above; 1 is the sanitizers' code).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "velto/velto.hpp"

namespace {

[[noreturn]] void Fail(int step, const std::string& what) {
    std::fprintf(stderr, "exit_handler_readings: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(step);
}

// One reading's calls, each by name; what each returned, or the error's
// text when it failed.
std::vector<std::string> Read(velto::Instrument& instrument) {
    std::vector<std::string> results;
    auto step = [&](const char* name, auto&& call) {
        try {
            call();
            results.push_back(std::string(name) + ": ok");
        } catch (const velto::Error& e) {
            results.push_back(std::string(name) + ": " + e.what());
        }
    };
    step("calibrate", [&] { instrument.calibrate(); });
    step("measure", [&] { (void)instrument.measure(); });
    step("area", [&] { (void)instrument.area(); });
    step("mode", [&] { (void)instrument.mode(); });
    step("specular", [&] { (void)instrument.specular(); });
    step("uv", [&] { (void)instrument.uv(); });
    step("uv_filter", [&] { (void)instrument.uv_filter(); });
    step("observer_and_illuminant", [&] { (void)instrument.observer_and_illuminant(); });
    step("color_space", [&] { (void)instrument.color_space(); });
    step("equation", [&] { (void)instrument.equation(); });
    step("capabilities", [&] { (void)instrument.capabilities(); });
    step("targets", [&] { (void)instrument.targets(); });
    step("target_tolerances", [&] { (void)instrument.target_tolerances(1); });
    step("samples", [&] { (void)instrument.samples(); });
    step("calibration_status", [&] { (void)instrument.calibration_status(); });
    return results;
}

// What main's reading of each model gave, in the order of
// simulated_models(); never destroyed, since the handler reads it after main.
std::vector<std::vector<std::string>>* g_inMain = nullptr;

// Connects the simulated model, reads it and disconnects (the library
// keeps 8 connections at once, fewer than the models).
std::vector<std::string> ReadModel(const std::string& model, int failedStep) {
    try {
        velto::Instrument instrument = velto::simulate(model);
        std::vector<std::string> results = Read(instrument);
        instrument.disconnect();
        return results;
    } catch (const velto::Error& e) {
        Fail(failedStep, model + ": " + e.what());
    }
}

void ReadAgain() {
    if (!g_inMain) return;
    const std::vector<std::string> models = velto::simulated_models();
    for (std::size_t m = 0; m < models.size(); ++m) {
        const std::vector<std::string> again = ReadModel(models[m], 11);
        const std::vector<std::string>& before = (*g_inMain)[m];
        for (std::size_t i = 0; i < again.size(); ++i)
            if (again[i] != before[i])
                Fail(10, models[m] + ": in main \"" + before[i] + "\", at exit \"" + again[i] + "\"");
    }
}

}  // namespace

int main() {
    if (std::atexit(ReadAgain) != 0) return 4;
    auto* inMain = new std::vector<std::vector<std::string>>;
    for (const std::string& model : velto::simulated_models()) inMain->push_back(ReadModel(model, 2));
    g_inMain = inMain;
    return 0;
}
