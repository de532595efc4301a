// The views an Instrument hands out (settings(), stored_targets(),
// stored_samples(), finder()): each member answers as the Instrument's short
// form of it does, result and error alike, case by case on one simulated
// instrument; a view sees its connection wherever the Instrument moved, and
// refuses every call once the Instrument has ended.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// What a call gave, as text: its result, or its error (code, function and
// detail; the refused argument's message).
using Call = std::function<std::string(velto::Instrument&)>;
// Results and errors both become text, so one string comparison covers either. An exception of
// another type is not caught here and fails the test that made the call.
std::string Outcome(const Call& call, velto::Instrument& instrument) {
    try {
        return call(instrument);
    } catch (const velto::Error& e) {
        // The number and the message both count: two forms that fail with the same code but name
        // different functions give different outcomes. The leading word is also what the last test
        // looks for.
        return "error " + std::to_string(e.code().value()) + ": " + e.what();
    } catch (const std::invalid_argument& e) {
        // The separate prefix keeps a refused argument apart from a velto::Error, even if their
        // messages were alike.
        return std::string("invalid: ") + e.what();
    }
}

// Each number is followed by a space: 1 and 2 give "1 2 ", and an empty list gives an empty text.
std::string Text(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += std::to_string(n) + " ";
    return text;
}
// A target without a measurement shows as "colour". One numbered 5, named "standard", with one
// data type and no colours gives "5 standard 1 types 0". The curve's values are left out, as each
// form measures a reading of its own.
std::string Text(const velto::Target& t) {
    return std::to_string(t.number) + " " + t.name + " " +
           (t.measurement ? std::to_string(t.measurement->types().size()) + " types" : "colour") + " " +
           std::to_string(t.colors.size());
}
// The target number is part of the text, so a save that filed the sample under a different target
// would show. As with targets, the spectra count only by their number of types.
std::string Text(const velto::Sample& s) {
    return std::to_string(s.number) + " " + s.name + " " + std::to_string(s.target) + " " +
           std::to_string(s.measurement.types().size()) + " types";
}
// Order matters: the same tolerances listed in another order give another text. A limit that is
// not set is written as -1.
std::string Text(const std::vector<velto::Tolerance>& list) {
    std::string text;
    for (const velto::Tolerance& t : list)
        text += std::to_string(static_cast<int>(t.item)) + "/" + std::to_string(t.table) + "/" +
                std::to_string(t.condition) + "=" + std::to_string(t.lower.value_or(-1)) + ":" +
                std::to_string(t.upper.value_or(-1)) + " ";
    return text;
}
// Mostly sizes, in a fixed order, so two lists of equal length but different content read alike. A
// model that reports no targets or no samples shows -1 in place of the highest number, and "
// camera" is added only where there is one.
std::string Text(const velto::Capabilities& c) {
    return std::to_string(c.areas.size()) + " " + std::to_string(c.modes.size()) + " " +
           std::to_string(c.specular.size()) + " " + std::to_string(c.uv.size()) + " " +
           std::to_string(c.observers.size()) + " " + std::to_string(c.illuminants.size()) + " " +
           std::to_string(c.targets ? c.targets->highest : -1) + " " + std::to_string(c.samples ? c.samples->highest : -1) +
           " " + std::to_string(c.tolerance_items.size()) + (c.camera ? " camera" : "");
}
// Only the dimensions and the amount of pixel data are compared, not the pixels.
std::string Text(const velto::Image& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height) + " " + std::to_string(image.rgb.size());
}
// Takes plain integers as well as enums, which is how the finder's offsets are written too.
template <class E>
std::string Code(E value) {
    return std::to_string(static_cast<int>(value));
}

// One member: the view's form and the short form, each returning its
// outcome as text; the cases of one model run in order on one instrument,
// each form on a connection of its own.
struct Case {
    // Shown in the trace of a failure, to tell which case of the list it was.
    const char* what;
    // Both calls get the instrument as an argument and capture nothing, so the same case can run
    // on whichever connection it is handed.
    Call view;
    Call short_form;
};

// Calibrates before every reading, so a case that saves one does not rely on an earlier case for
// it.
velto::Measurement Reading(velto::Instrument& i) {
    i.calibrate();
    return i.measure();
}

// The view's forms on one connection of the model, then the short forms on
// a fresh one (one connection of a product at a time): the same outcomes.
void ExpectTheSameOutcomes(const char* model, const std::vector<Case>& cases) {
    // Kept as text because the instrument that gave these outcomes is gone by the time they are
    // compared.
    std::vector<std::string> by_view;
    {
        // The inner block ends this connection before the next one of the same model is made. The
        // cases share the instrument, so each finds what the earlier ones stored or set.
        velto::Instrument instrument = velto::simulate(model);
        for (const Case& c : cases) by_view.push_back(Outcome(c.view, instrument));
    }
    // Starts from a fresh state, so the short forms go through the same sequence of changes from
    // the beginning.
    velto::Instrument instrument = velto::simulate(model);
    // Position k pairs the outcomes, which holds because the first loop added one text for every
    // case, errors included.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(std::string(model) + ": " + cases[k].what);
        // EXPECT and not ASSERT: the remaining cases still run after a mismatch, which keeps the
        // instrument's state in step with the first run.
        EXPECT_EQ(by_view[k], Outcome(cases[k].short_form, instrument));
    }
}

// The order of the cases carries the test. Slot 5 is filled before it is listed, read and given
// tolerances, and it is erased twice so that the second call meets an empty slot. Slot 6 is never
// filled, and 100000 stands for a number outside the range.
TEST(Views, StoredTargetsAnswerAsTheShortForms) {
    using I = velto::Instrument;
    // No case states which outcome is right, only that both forms give the same one. A fault
    // shared by the two would pass here.
    ExpectTheSameOutcomes(
        "Halvo_1",
        {
            {"list, none stored", [](I& i) { return Text(i.stored_targets().list()); },
             [](I& i) { return Text(i.targets()); }},
            {"save", [](I& i) { i.stored_targets().save(5, "standard", Reading(i)); return std::string("saved"); },
             [](I& i) { i.save_target(5, "standard", Reading(i)); return std::string("saved"); }},
            {"list, one stored", [](I& i) { return Text(i.stored_targets().list()); },
             [](I& i) { return Text(i.targets()); }},
            {"read", [](I& i) { return Text(i.stored_targets().read(5)); }, [](I& i) { return Text(i.target(5)); }},
            {"read an empty slot", [](I& i) { return Text(i.stored_targets().read(6)); },
             [](I& i) { return Text(i.target(6)); }},
            {"read outside the range", [](I& i) { return Text(i.stored_targets().read(100000)); },
             [](I& i) { return Text(i.target(100000)); }},
            {"save a name too long",
             [](I& i) { i.stored_targets().save(5, std::string(40, 'n'), Reading(i)); return std::string("saved"); },
             [](I& i) { i.save_target(5, std::string(40, 'n'), Reading(i)); return std::string("saved"); }},
            {"tolerances", [](I& i) { return Text(i.stored_targets().tolerances(5)); },
             [](I& i) { return Text(i.target_tolerances(5)); }},
            {"set tolerances",
             [](I& i) {
                 // Reading back within the same case brings the stored effect into the outcome. A
                 // set that was accepted but changed nothing in one form would differ from the
                 // other.
                 i.stored_targets().set_tolerances(5, {{velto::ToleranceItem::de00, 0, 0, std::nullopt, 150}});
                 return Text(i.stored_targets().tolerances(5));
             },
             [](I& i) {
                 i.set_target_tolerances(5, {{velto::ToleranceItem::de00, 0, 0, std::nullopt, 150}});
                 return Text(i.target_tolerances(5));
             }},
            {"erase a stored one", [](I& i) { return std::to_string(i.stored_targets().erase(5)); },
             [](I& i) { return std::to_string(i.erase_target(5)); }},
            {"erase an empty slot", [](I& i) { return std::to_string(i.stored_targets().erase(5)); },
             [](I& i) { return std::to_string(i.erase_target(5)); }},
            {"erase outside the range", [](I& i) { return std::to_string(i.stored_targets().erase(100000)); },
             [](I& i) { return std::to_string(i.erase_target(100000)); }},
        });
}

// The saves give no target number, so both forms fall back on their own default. The read that
// follows prints the sample's target and so compares the two defaults as well.
TEST(Views, StoredSamplesAnswerAsTheShortForms) {
    using I = velto::Instrument;
    ExpectTheSameOutcomes(
        "Halvo_3",
        {
            {"list, none stored", [](I& i) { return Text(i.stored_samples().list()); },
             [](I& i) { return Text(i.samples()); }},
            {"save", [](I& i) { i.stored_samples().save(1, "first", Reading(i)); return std::string("saved"); },
             [](I& i) { i.save_sample(1, "first", Reading(i)); return std::string("saved"); }},
            {"list, one stored", [](I& i) { return Text(i.stored_samples().list()); },
             [](I& i) { return Text(i.samples()); }},
            {"read", [](I& i) { return Text(i.stored_samples().read(1)); }, [](I& i) { return Text(i.sample(1)); }},
            {"read outside the range", [](I& i) { return Text(i.stored_samples().read(100000)); },
             [](I& i) { return Text(i.sample(100000)); }},
            {"save a reading of another grid",
             [](I& i) {
                 // From 360 to 780 in steps of 10 makes 43 points, one for each value, so the
                 // measurement itself is consistent and the outcome depends on how the save treats
                 // its grid.
                 i.stored_samples().save(2, "other", velto::Measurement(std::vector<double>(43, 50.0), {360, 780, 10}));
                 return std::string("saved");
             },
             [](I& i) {
                 i.save_sample(2, "other", velto::Measurement(std::vector<double>(43, 50.0), {360, 780, 10}));
                 return std::string("saved");
             }},
            {"erase", [](I& i) { i.stored_samples().erase(1); return Text(i.stored_samples().list()); },
             [](I& i) { i.erase_sample(1); return Text(i.samples()); }},
            {"erase outside the range", [](I& i) { i.stored_samples().erase(100000); return std::string("erased"); },
             [](I& i) { i.erase_sample(100000); return std::string("erased"); }},
        });
}

// Reads and writes are mixed on one connection. The settings changed along the way stay changed
// for the later cases, alike in both runs.
TEST(Views, SettingsAnswerAsTheShortForms) {
    using I = velto::Instrument;
    // The two cases with 77 cast a number into the enum, because the compiler would not take a
    // bare integer there. A refusal becomes the error's text, which must be the same for both
    // forms.
    ExpectTheSameOutcomes(
        "Nerro_3",
        {
            {"area", [](I& i) { return Code(i.settings().area()); }, [](I& i) { return Code(i.area()); }},
            {"mode", [](I& i) { return Code(i.settings().mode()); }, [](I& i) { return Code(i.mode()); }},
            {"specular set and read",
             [](I& i) { i.settings().set_specular(velto::Specular::sce); return Code(i.settings().specular()); },
             [](I& i) { i.set_specular(velto::Specular::sce); return Code(i.specular()); }},
            {"uv", [](I& i) { return Code(i.settings().uv()); }, [](I& i) { return Code(i.uv()); }},
            {"uv filter", [](I& i) { return Code(i.settings().uv_filter()); }, [](I& i) { return Code(i.uv_filter()); }},
            {"a refused area", [](I& i) { i.settings().set_area(static_cast<velto::Area>(77)); return std::string(); },
             [](I& i) { i.set_area(static_cast<velto::Area>(77)); return std::string(); }},
            {"a refused mode", [](I& i) { i.settings().set_mode(static_cast<velto::Mode>(77)); return std::string(); },
             [](I& i) { i.set_mode(static_cast<velto::Mode>(77)); return std::string(); }},
            {"observer and illuminant",
             [](I& i) {
                 // Set and read use the same index, 0. Observer and illuminant are both printed,
                 // so a form that stored only one of them would be noticed.
                 i.settings().set_observer_and_illuminant({velto::Observer::two_degree, velto::Illuminant::c}, 0);
                 const velto::ObserverAndIlluminant p = i.settings().observer_and_illuminant(0);
                 return Code(p.observer) + " " + Code(p.illuminant);
             },
             [](I& i) {
                 i.set_observer_and_illuminant({velto::Observer::two_degree, velto::Illuminant::c}, 0);
                 const velto::ObserverAndIlluminant p = i.observer_and_illuminant(0);
                 return Code(p.observer) + " " + Code(p.illuminant);
             }},
            {"colour space", [](I& i) { return Code(i.settings().color_space()); },
             [](I& i) { return Code(i.color_space()); }},
            {"equation", [](I& i) { return Code(i.settings().equation()); }, [](I& i) { return Code(i.equation()); }},
            {"capabilities", [](I& i) { return Text(i.settings().capabilities()); },
             [](I& i) { return Text(i.capabilities()); }},
        });
}

// The finder's state runs through the cases: the first image is asked for before anything switches
// the finder, the centre is moved and then given a value to refuse, and the last three cases
// depend on whether it was left off or on.
TEST(Views, TheFinderAnswersAsTheShortForms) {
    using I = velto::Instrument;
    // The moved centre uses 5 and -7, which differ in size and sign, so coordinates swapped by one
    // form alone would change its text from "5 -7" to "-7 5".
    ExpectTheSameOutcomes(
        "Rilko_1",
        {
            {"an image, switched on first", [](I& i) { return Text(i.finder().image()); },
             [](I& i) { return Text(i.finder_image()); }},
            {"centre", [](I& i) { const velto::Offset o = i.finder().center(); return Code(o.x) + " " + Code(o.y); },
             [](I& i) { const velto::Offset o = i.finder_center(); return Code(o.x) + " " + Code(o.y); }},
            {"centre moved",
             [](I& i) { i.finder().set_center({5, -7}); const velto::Offset o = i.finder().center(); return Code(o.x) + " " + Code(o.y); },
             [](I& i) { i.set_finder_center({5, -7}); const velto::Offset o = i.finder_center(); return Code(o.x) + " " + Code(o.y); }},
            {"centre refused", [](I& i) { i.finder().set_center({500, 0}); return std::string(); },
             [](I& i) { i.set_finder_center({500, 0}); return std::string(); }},
            {"switched off, the image says so", [](I& i) { i.finder().set_enabled(false); return Text(i.finder().image()); },
             [](I& i) { i.set_finder(false); return Text(i.finder_image()); }},
            {"the measurement image while off", [](I& i) { return Text(i.finder().measurement_image()); },
             [](I& i) { return Text(i.measurement_image()); }},
            {"switched on again", [](I& i) { i.finder().set_enabled(true); return Text(i.finder().image()); },
             [](I& i) { i.set_finder(true); return Text(i.finder_image()); }},
        });
}

// A model without the facet refuses it through the view as it does
// through the short form.
TEST(Views, AModelWithoutTheFacetRefusesItAlike) {
    using I = velto::Instrument;
    // The two models complement each other. This one has a finder but no stores, and Halvo_1 below
    // has the stores but no finder, so each is asked for what it lacks.
    ExpectTheSameOutcomes(
        "Rilko_1",
        {
            {"stored targets", [](I& i) { return Text(i.stored_targets().list()); },
             [](I& i) { return Text(i.targets()); }},
            {"stored samples", [](I& i) { return Text(i.stored_samples().list()); },
             [](I& i) { return Text(i.samples()); }},
        });
    // The text compared includes the error's message, so the view must report the same function as
    // the short form, not just refuse.
    ExpectTheSameOutcomes("Halvo_1", {{"finder image", [](I& i) { return Text(i.finder().image()); },
                                       [](I& i) { return Text(i.finder_image()); }}});
}

// A view follows its connection when the Instrument moves, and once the
// Instrument has ended every call throws, naming the view, and reaches
// nothing of the instrument that took the number.
TEST(Views, AViewOfAnEndedInstrumentThrows) {
    // All four views are taken before the move, from an object that no longer holds the connection
    // when they are used.
    velto::Instrument halvo = velto::simulate("Halvo_1");
    velto::StoredTargets targets = halvo.stored_targets();
    velto::StoredSamples samples = halvo.stored_samples();
    velto::Settings settings = halvo.settings();
    velto::Finder finder = halvo.finder();
    velto::Instrument moved = std::move(halvo);
    // Both sides must reach the same connection. A view tied to the address of the first object
    // would fail here, since that object has been moved from.
    EXPECT_EQ(settings.area(), moved.area());  // the view of the connection, wherever it moved
    // Noted now, because the assignment below leaves the object without its number.
    const int number = moved.number();
    // Assigning an empty Instrument ends the connection while the variable itself lives on, so the
    // views outlast the connection and not merely a scope.
    moved = velto::Instrument();
    velto::Instrument other = velto::simulate("Halvo_2");
    // An ASSERT, since the rest means something only if the old number now belongs to another
    // instrument. With a different number, a stale call could fail simply for finding nobody
    // there.
    ASSERT_EQ(other.number(), number);  // the freed number is taken again
    other.calibrate();
    // Gives the new instrument something in slot 3, so a stale read, erase or tolerance call on
    // that number would have a target to reach.
    other.save_target(3, "other's", other.measure());
    // The call is wrapped so that its result is dropped, which lets calls with and without a
    // return value go through the same check. The view's name is what the error has to mention.
    const auto refused = [](const char* view, auto&& call) {
        ExpectError([&] { call(); }, velto::errc::connection_error, view);
    };
    refused("velto::StoredTargets", [&] { return targets.list(); });
    refused("velto::StoredTargets", [&] { return targets.read(3); });
    // Calls that would change the new instrument are tried as well as reads. This one would remove
    // the target saved above.
    refused("velto::StoredTargets", [&] { return targets.erase(3); });
    refused("velto::StoredTargets", [&] { return targets.tolerances(3); });
    refused("velto::StoredSamples", [&] { return samples.list(); });
    refused("velto::StoredSamples", [&] { samples.erase(1); });
    refused("velto::Settings", [&] { return settings.area(); });
    // A write again: let through, it would alter the specular setting of an instrument the view
    // was never taken from.
    refused("velto::Settings", [&] { settings.set_specular(velto::Specular::sce); });
    refused("velto::Settings", [&] { return settings.capabilities(); });
    refused("velto::Finder", [&] { return finder.image(); });
    refused("velto::Finder", [&] { finder.set_enabled(false); });
    // The target is still listed, so the refused erase did not reach the store behind the reused
    // number.
    EXPECT_EQ(other.targets(), std::vector<int>{3});
}

// The views of an Instrument that holds no connection call as it does.
TEST(Views, TheViewsOfNoInstrumentAnswerAsItsShortForms) {
    // Made without a connection, unlike the ended Instrument above, whose views were handed out
    // while it still had one.
    velto::Instrument none;
    // Each row holds the view's call first and the short form second. One row for each kind of
    // view is enough, as there is no connection for a call to change.
    const Call cases[][2] = {
        {[](velto::Instrument& i) { return Text(i.stored_targets().list()); },
         [](velto::Instrument& i) { return Text(i.targets()); }},
        {[](velto::Instrument& i) { return Code(i.settings().area()); },
         [](velto::Instrument& i) { return Code(i.area()); }},
        {[](velto::Instrument& i) { return Text(i.finder().image()); },
         [](velto::Instrument& i) { return Text(i.finder_image()); }},
        {[](velto::Instrument& i) { return Text(i.stored_samples().read(1)); },
         [](velto::Instrument& i) { return Text(i.sample(1)); }},
    };
    for (const auto& c : cases) {
        const std::string view = Outcome(c[0], none);
        // True only if the text begins with "error ", since rfind from position 0 can match
        // nowhere else. Without this check, two calls that both succeeded would count as equal.
        EXPECT_EQ(view.rfind("error ", 0), 0u) << view;
        // The whole message has to match, so here the view's error reads as the short form's does.
        // After an Instrument has ended, the error names the view instead.
        EXPECT_EQ(view, Outcome(c[1], none));
    }
}

}  // namespace
