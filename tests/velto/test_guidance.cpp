// What the C++ interface says to its user: the names it takes (VeltoSDK.h's
// spellings), the model a simulated name connects, the calibrations
// calibrate() runs, the warning bits in words, and errors that say the cause
// and what to do.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "support/OwnAddress.h"
#include "support/SimulatedModels.h"
#include "velto/velto.hpp"

namespace {

// Runs `call`, which must throw velto::Error with `code`; its detail, which
// what() ends with.
std::string DetailOf(const std::function<void()>& call, velto::errc code) {
    try {
        call();
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.value(), code) << e.what();
        const std::string what = e.what();
        const std::string detail(e.detail());
        EXPECT_EQ(what.substr(what.size() - detail.size()), detail);
        EXPECT_NE(what.find(velto::code_name(code)), std::string::npos) << what;
        return detail;
    }
    ADD_FAILURE() << "no velto::Error thrown";
    return {};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Names, TheHeadersSpellingsInAnyCaseAndPunctuation) {
    struct Case {
        const char* name;
        std::optional<velto::Equation> equation;
    };
    const Case cases[] = {
        {"dE00", velto::Equation::de00},        {"CIE 2000", velto::Equation::de00},
        {"ciede2000", velto::Equation::de00},   {"VELTO_EQUATION_DE00", velto::Equation::de00},
        {"dE76", velto::Equation::de_ab},       {"dE*ab", velto::Equation::de_ab},
        {"CIE 1976", velto::Equation::de_ab},   {"de_ab", velto::Equation::de_ab},
        {"cmc", velto::Equation::cmc},          {"CMC(l:c)", velto::Equation::cmc},
        {"Hunter dE", velto::Equation::hunter_de}, {"FMC-2", velto::Equation::fmc2},
        {"dE94_GM", velto::Equation::de94_gm},  {"dE2000x", std::nullopt},
        {"CIE", std::nullopt},                  {"", std::nullopt},
        {"**", std::nullopt},                   {"Lab", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(velto::from_string<velto::Equation>(c.name), c.equation) << c.name;
    EXPECT_EQ(velto::from_string<velto::ColorSpace>("L*C*h"), velto::ColorSpace::lch);
    EXPECT_EQ(velto::from_string<velto::ColorSpace>("Hunter Lab"), velto::ColorSpace::hunter_lab);
    EXPECT_EQ(velto::from_string<velto::Illuminant>("led_b1"), velto::Illuminant::led_b1);
    EXPECT_EQ(velto::from_string<velto::Observer>("CIE 1964"), velto::Observer::ten_degree);
    EXPECT_EQ(velto::from_string<velto::OutputMode>("Fixed"), velto::OutputMode::fixed);
    // The printed names stay the first spellings; every value once. A name
    // is a std::string_view and a std::string alike.
    EXPECT_EQ(velto::to_string(velto::Equation::de_ab), "dE76");
    const std::string owned = velto::to_string(velto::Illuminant::led_b1);
    const std::string_view viewed = velto::to_string(velto::Illuminant::led_b1);
    EXPECT_EQ(owned, "LED-B1");
    EXPECT_EQ(viewed, owned);
    std::string joined = "under ";
    joined += velto::to_string(velto::Specular::sce);
    EXPECT_EQ(joined, "under SCE");
    EXPECT_EQ(std::string(velto::to_string(static_cast<velto::Equation>(5))), "");
    EXPECT_EQ(velto::all_of<velto::Equation>().size(), 8u);
}

TEST(SimulatedNames, TheModelANameConnects) {
    struct Case {
        const char* name;
        const char* model;  // nullptr: no simulated product
        int version;
        bool exact;
    };
    // A version without a class of its own connects the newest (read from
    // the product table; "Halvo_9" lies above it).
    const std::string newest = velto::test::NewestModel("Halvo");
    const Case cases[] = {
        {"Halvo_2", "Halvo_2", 2, true},   {"Halvo_l", newest.c_str(), 0, false}, {"Halvo_9", newest.c_str(), 9, false},
        {"Halvo", newest.c_str(), 0, false},    {"Halvo_1x", "Halvo_1", 1, false}, {"Brask", "Brask", 0, true},
        {"Brask_1", "Brask", 1, true},     {"Brask_x", "Brask", 0, false},
        {"Halvo_01", "Halvo_1", 1, false}, {"Halvo_65537", "Halvo_1", 1, false},    {"Sultor_1", "Sultor_1", 1, true}, {"halvo_1", nullptr, 0, false},
        {"Zorbo_1", nullptr, 0, false},    {"", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<velto::SimulatedName> read = velto::simulated_name(c.name);
        ASSERT_EQ(read.has_value(), c.model != nullptr);
        if (!read) continue;
        EXPECT_EQ(read->model, c.model);
        EXPECT_EQ(read->version, c.version);
        EXPECT_EQ(read->exact, c.exact);
    }
    // Read as a connect reads it: 31 characters at most, no NUL.
    EXPECT_EQ(velto::simulated_name("Halvo_" + std::string(24, '0') + "2")->model, "Halvo_2");
    EXPECT_FALSE(velto::simulated_name("Halvo_" + std::string(25, '0') + "2"));
    EXPECT_FALSE(velto::simulated_name(std::string_view("Halvo_1\0", 8)));
    // What the library connects for a name read as another.
    velto::Instrument halvo = velto::simulate("Halvo_9");
    EXPECT_EQ(halvo.info().product, "Halvo");
    EXPECT_EQ(velto::simulated_name("Halvo_9")->model, newest);
}

// calibrate() runs zero and white, then what the status asks for, once each.
TEST(Calibration, RunsZeroWhiteThenWhatTheStatusAsks) {
    using C = velto::Calibration;
    struct Case {
        const char* model;
        bool user;  // the user calibration switched on first
        std::vector<C> expected;
    };
    const Case cases[] = {
        {"Halvo_1", false, {C::zero, C::white, C::gloss}},
        {"Jekra_1", false, {C::zero, C::white}},
        {"Wexo_1", false, {C::zero, C::white}},
        {"Rilko_1", false, {C::zero, C::white, C::gloss}},
        {"Nerro_3", true, {C::zero, C::white, C::user, C::gloss}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        velto::Instrument instrument = velto::simulate(c.model);
        if (c.user) {
            ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(instrument.number(), 1), VELTO_RET_OK);
        }
        std::vector<C> ran;
        instrument.calibrate([&ran](C which) { ran.push_back(which); });
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(instrument.calibration_status(), velto::CalibrationStatus::calibrated);
    }
}

TEST(Warnings, DecodedByTheHeadersNames) {
    EXPECT_EQ(velto::describe_warnings(0), "none");
    EXPECT_EQ(velto::describe_warnings(0x100000),
              "0x100000 VELTO_WARNING_HUMIDITY (the ambient humidity lies outside its limits)");
    const std::string two = velto::describe_warnings(0x2 | 0x80000000u);
    EXPECT_TRUE(Has(two, "0x2 VELTO_WARNING_CALIBRATION_INTERVAL")) << two;
    EXPECT_TRUE(Has(two, "0x80000000 (not a warning bit of the library)")) << two;
    ASSERT_EQ(velto::warning_bits(0x80000 | 0x100000).size(), 2u);
    EXPECT_STREQ(velto::warning_bits(0x80000 | 0x100000)[0].name, "VELTO_WARNING_TEMPERATURE");
    // What an instrument reports: the simulator's humidity bit.
    velto::Instrument halvo = velto::simulate("Halvo_1");
    halvo.simulator().set_warning(0x2);
    EXPECT_TRUE(Has(velto::describe_warnings(halvo.warning()), "VELTO_WARNING_HUMIDITY"));
}

// A listener on a loopback address that takes one connection and closes it
// at once: an instrument that does not answer.
class SilentPeer {
public:
    explicit SilentPeer(const char* address) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(48537);
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && ::listen(fd_, 1) == 0;
        if (listening_)
            worker_ = std::thread([this] {
                const int peer = ::accept(fd_, nullptr, nullptr);
                if (peer >= 0) ::close(peer);
            });
    }
    ~SilentPeer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (worker_.joinable()) worker_.join();
    }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
    std::thread worker_;
};

TEST(ConnectErrors, SayThePortAndTheLikelyCause) {
    using E = velto::errc;
    std::string d = DetailOf([] { (void)velto::simulate("halvo_1"); }, E::no_device);
    EXPECT_TRUE(Has(d, "'halvo_1' is no simulated model")) << d;
    EXPECT_TRUE(Has(d, "did you mean 'Halvo_1'?")) << d;
    EXPECT_TRUE(Has(d, "Halvo_1 Halvo_2") && Has(d, "Vardix")) << d;
    // The model of that name in another case, else its product's first.
    for (const auto& [port, near] : {std::pair{"nerro_3", "Nerro_3"}, {"LODRIX_5", "Lodrix_5"}, {"nerro_9", "Nerro_1"}}) {
        d = DetailOf([port = port] { (void)velto::simulate(port); }, E::no_device);
        EXPECT_TRUE(Has(d, std::string("did you mean '") + near + "'?")) << d;
    }
    d = DetailOf([] { (void)velto::simulate("Zorbo_1"); }, E::no_device);
    EXPECT_FALSE(Has(d, "did you mean")) << d;

    d = DetailOf([] { (void)velto::connect("Halvo_1"); }, E::connection_error);
    EXPECT_TRUE(Has(d, "'Halvo_1' is a simulated model, not a port")) << d;
    EXPECT_TRUE(Has(d, "velto::simulate(\"Halvo_1\")") && Has(d, "offline=True")) << d;
    d = DetailOf([] { (void)velto::connect("/dev/ttyUSB0"); }, E::connection_error);
    EXPECT_TRUE(Has(d, "'/dev/ttyUSB0' is no port: a port is COM<n>")) << d;
    // How a device path is named instead, not the list of simulated models.
    EXPECT_TRUE(Has(d, "VeltoSDK_COM<n> names (VeltoSDK_COM1=/dev/ttyUSB0, then connect COM1)")) << d;
    EXPECT_FALSE(Has(d, "Halvo_1")) << d;
    // Serial names the library does not take: what a serial name is, not a
    // device that "did not open".
    for (const char* port : {"COM0", "COM", "COMx", "COM1234567"}) {
        d = DetailOf([port] { (void)velto::connect(port); }, E::connection_error);
        EXPECT_EQ(d, "'" + std::string(port) +
                         "' is no serial port: a serial device is named COM<n> (n from 1): COM<n> opens "
                         "/dev/ttyS<n-1>, or the device the environment variable VeltoSDK_COM<n> names "
                         "(VeltoSDK_COM1=/dev/ttyUSB0, then connect COM1)");
    }
    // A network name with a port: refused before any connect.
    try {
        (void)velto::connect("IP127.0.0.1:48537");
        ADD_FAILURE() << "a port in the name taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "velto: port 'IP127.0.0.1:48537': the name takes no port (the instruments answer at "
                               "TCP port 48537): connect 'IP127.0.0.1'");
    }
    // A host name that does not resolve (one with spaces: the resolver
    // refuses it itself, without asking a name server).
    d = DetailOf([] { (void)velto::connect("IPno such host"); }, E::connection_error);
    EXPECT_EQ(d, "no TCP connection to 'IPno such host': the host name 'no such host' does not resolve (no IPv4 "
                 "address is known for it): check the name, or give the instrument's address (IP192.168.1.20)");

    // A host name whose address did not answer names the address it gave
    // ("localhost": the system's own hosts entry, asked of no name server);
    // an address says none.
    EXPECT_EQ(velto::detail::connect_failure(VELTO_RET_CONNECTION_ERROR, "IPlocalhost", false,
                                             VELTO_CONNECT_REFUSAL_PORT),
              "no TCP connection to 'IPlocalhost' (the host name gives the address 127.0.0.1): check the address "
              "and that the instrument is switched on and on the network");
    EXPECT_EQ(velto::detail::connect_failure(VELTO_RET_CONNECTION_ERROR, "IP127.0.0.1", false,
                                             VELTO_CONNECT_REFUSAL_PORT),
              "no TCP connection to 'IP127.0.0.1': check the address and that the instrument is switched on and "
              "on the network");

    ::setenv("VeltoSDK_COM146", "/dev/velto-146-no-such-device", 1);
    d = DetailOf([] { (void)velto::connect("COM146"); }, E::connection_error);
    // (The library reads "COM0146" as port 146: the same mapping.)
    const std::string leading = DetailOf([] { (void)velto::connect("COM0146"); }, E::connection_error);
    ::unsetenv("VeltoSDK_COM146");
    EXPECT_TRUE(Has(d, "serial port 'COM146': /dev/velto-146-no-such-device did not open (No such file or "
                       "directory)"))
        << d;
    EXPECT_TRUE(Has(leading, "serial port 'COM0146': /dev/velto-146-no-such-device did not open")) << leading;

    static const std::string refusing = "IP" + velto::test::OwnAddress(146, 1);
    d = DetailOf([] { (void)velto::connect(refusing); }, E::connection_error);
    EXPECT_TRUE(Has(d, "no TCP connection to '" + refusing + "': check the address")) << d;
    {
        static const std::string silent = velto::test::OwnAddress(146, 2);
        SilentPeer peer(silent.c_str());
        ASSERT_TRUE(peer.listening()) << silent << ": " << std::strerror(errno);
        d = DetailOf([] { (void)velto::connect("IP" + silent); }, E::no_device);
        EXPECT_TRUE(Has(d, "'IP" + silent + "' opened, but no instrument answered there")) << d;
        // The connect's own time-outs, which an instrument slower than them
        // cannot meet.
        EXPECT_TRUE(Has(d, "the connect waits 200 ms, then 400 ms for the replies that identify it")) << d;
    }

    std::vector<velto::Instrument> all;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n) all.push_back(velto::simulate("Halvo_" + std::to_string(n % 4 + 1)));
    d = DetailOf([] { (void)velto::simulate("Jekra_1"); }, E::connection_error);
    EXPECT_TRUE(Has(d, "all 8 instrument numbers are in use, so 'Jekra_1' was not connected")) << d;
}

// Each cause of a refused connect has its own words, whatever the mode: a
// connect that would wait for another thread's connect, which waits for this
// thread's own hold; every number in use (offline and online); a port that
// did not open; a serial name with leading zeros whose own variable names
// another device than its line's (the variable to set). None says
// another's.
TEST(ConnectErrors, EachRefusedConnectSaysItsOwnCause) {
    using E = velto::errc;
    const std::string ownHold =
        "another thread's connect of that name waits for this thread's own hold of the connection it replaces, or "
        "another thread's disconnect of that name waits for this thread's own hold of the connection it ends, so "
        "'Halvo' was not connected: end this thread's hold of that instrument first";
    const std::string inUse = "all 8 instrument numbers are in use, so ";
    static const std::string refusing = "IP" + velto::test::OwnAddress(186, 3);
    const std::string port = "no TCP connection to '" + refusing + "': check the address";
    std::vector<std::string> said;
    {
        velto::Instrument halvo = velto::simulate("Halvo_1");
        const int number = halvo.number();
        std::thread replacing;
        {
            const auto held = halvo.hold();
            replacing = std::thread([] {
                try {
                    (void)velto::simulate("Halvo");
                } catch (const velto::Error&) {
                }
            });
            // The other connect has taken the held connection off its number.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            std::int32_t id = 0;
            while (VeltoSDK_GetConnectionId(number, &id) == VELTO_RET_OK && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            said.push_back(DetailOf([] { (void)velto::simulate("Halvo"); }, E::connection_error));
        }
        replacing.join();
    }
    said.push_back(DetailOf([] { (void)velto::connect(refusing); }, E::connection_error));
    {
        std::vector<velto::Instrument> all;
        for (int n = 0; n < VELTO_INSTRUMENTS; ++n) all.push_back(velto::simulate("Halvo_" + std::to_string(n % 4 + 1)));
        said.push_back(DetailOf([] { (void)velto::simulate("Jekra_1"); }, E::connection_error));
        said.push_back(DetailOf([] { (void)velto::connect(refusing); }, E::connection_error));
    }
    const std::string spelled =
        "VeltoSDK_COM0146 names another device than COM0146 opens, the device of its line COM146 (a serial port's "
        "name with leading zeros, such as COM01, is its line's, COM1), so 'COM0146' was not connected: set "
        "VeltoSDK_COM146 to that device to connect it";
    ::setenv("VeltoSDK_COM146", "/dev/velto-146-line-none", 1);
    ::setenv("VeltoSDK_COM0146", "/dev/velto-146-other-none", 1);
    said.push_back(DetailOf([] { (void)velto::connect("COM0146"); }, E::connection_error));
    ::unsetenv("VeltoSDK_COM0146");
    ::unsetenv("VeltoSDK_COM146");
    // The words follow from the library's cause and the port name alone.
    EXPECT_EQ(velto::detail::connect_failure(VELTO_RET_CONNECTION_ERROR, "COM0146", false,
                                             VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE),
              spelled);
    // Each detail: its words, and of the causes' marks its own alone (no
    // detail says a device did not open).
    const std::string expected[] = {ownHold, port, inUse + "'Jekra_1'", inUse + "'" + refusing + "'", spelled};
    const std::size_t cause[] = {0, 1, 2, 2, 3};
    const char* const marks[] = {"own hold", "no TCP connection", "numbers are in use", "leading zeros",
                                 "did not open"};
    ASSERT_EQ(said.size(), std::size(expected));
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_TRUE(Has(said[i], expected[i])) << said[i];
        for (std::size_t m = 0; m < std::size(marks); ++m) EXPECT_EQ(Has(said[i], marks[m]), m == cause[i]) << said[i];
    }
}

// A missing calibration's guidance names only the calibrations the model
// offers (the offered table's rows): where it refuses every one the state
// asks for, it says calibrate() cannot leave the state, naming none; a
// model not known (no product) is taken to offer each.
TEST(CallErrors, TheMissingCalibrationsGuidanceNamesOnlyWhatTheModelOffers) {
    using S = velto::CalibrationStatus;
    const std::string none = "this model offers none of the calibrations the state asks for, so calibrate() cannot "
                             "leave it";
    const struct {
        S status;
        const char* product;
        int version;
        std::string detail;
    } cases[] = {
        {S::user_missing, "Lodrix", 5,
         "user calibration missing (calibration status 5): call calibrate() (it runs "
         "VeltoSDK_PerformUserCalibration)"},
        {S::user_missing, "Wexo", 3, "user calibration missing (calibration status 5): " + none},
        {S::user_missing, "", 0,
         "user calibration missing (calibration status 5): call calibrate() (it runs "
         "VeltoSDK_PerformUserCalibration)"},
        {S::gloss_missing, "Halvo", 4,
         "gloss calibration missing (calibration status 2): call calibrate() (it runs "
         "VeltoSDK_PerformGlossCalibration)"},
        {S::gloss_missing, "Quibra", 2, "gloss calibration missing (calibration status 2): " + none},
        {S::white_missing, "Wexo", 3,
         "white calibration missing (calibration status 1): call calibrate() (it runs "
         "VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(static_cast<int>(c.status)));
        EXPECT_EQ(velto::not_calibrated_detail(c.status, c.product, c.version), c.detail);
        for (const char* call : {"VeltoSDK_PerformGlossCalibration", "VeltoSDK_PerformUserCalibration"}) {
            if (!velto::detail::model_offers_calibration(call, c.product, c.version)) {
                EXPECT_FALSE(Has(velto::not_calibrated_detail(c.status, c.product, c.version), call)) << call;
            }
        }
    }
}

TEST(CallErrors, SayWhatIsMissingAndWhatIsAccepted) {
    using E = velto::errc;
    std::string d = DetailOf([] { (void)velto::simulate("Halvo_1").measure(); }, E::not_calibrated);
    EXPECT_EQ(d, "white calibration missing (calibration status 1): call calibrate() (it runs "
                 "VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration)");
    d = DetailOf(
        [] {
            velto::Instrument halvo = velto::simulate("Halvo_1");
            halvo.calibrate_zero();
            halvo.calibrate_white();
            (void)halvo.measure();
        },
        E::not_calibrated);
    EXPECT_TRUE(Has(d, "gloss calibration missing (calibration status 2)")) << d;

    // An area a model refuses: named with the areas it takes where it sets
    // them (25), said to be read only where it lists areas but sets none
    // (30), and said to be absent where it has none.
    struct AreaCase {
        const char* model;
        velto::Area area;
        E code;
        const char* detail;
    };
    const AreaCase areas[] = {
        {"Rilko_1", velto::Area::area_4, E::bad_param, "area 4 is not one this model takes; it takes 0, 1, 2, 3, 10"},
        {"Pavor_1", velto::Area::area_4, E::bad_param, "area 4 is not one this model takes; it takes 0, 2"},
        {"Halvo_1", velto::Area::area_4, E::not_supported, "area 4: the area cannot be set on this model (it is read only)"},
        {"Brask", velto::Area::area_0, E::not_supported, "area 0: the area cannot be set on this model (it is read only)"},
        {"Jekra_1", velto::Area::area_0, E::not_supported, "area 0: this model has no area setting"},
    };
    for (const AreaCase& c : areas) {
        SCOPED_TRACE(c.model);
        velto::Instrument instrument = velto::simulate(c.model);
        EXPECT_EQ(DetailOf([&] { instrument.set_area(c.area); }, c.code), c.detail);
    }

    velto::Instrument halvo = velto::simulate("Halvo_1");
    d = DetailOf([&] { halvo.erase_target(70000); }, E::bad_param);
    EXPECT_TRUE(Has(d, "target 70000: the model stores targets 1 to ")) << d;
    EXPECT_FALSE(halvo.erase_target(7));  // an empty slot
    halvo.disconnect();
    d = DetailOf([&] { halvo.calibrate(); }, E::connection_error);
    EXPECT_TRUE(Has(d, "disconnected or closed")) << d;
}

// A save on a model without stored records names the save the caller
// asked for, with the C function that refused it.
TEST(CallErrors, ASaveWhereTheModelStoresNoneNamesTheSave) {
    velto::Instrument rilko = velto::simulate("Rilko_1");
    rilko.calibrate();
    const velto::Measurement reading = rilko.measure();
    try {
        rilko.save_target(1, "standard", reading);
        ADD_FAILURE() << "a target saved on Rilko";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.value(), velto::errc::not_supported);
        EXPECT_STREQ(e.function(), "VeltoSDK_SaveTargetInfo");
        EXPECT_EQ(e.detail(), "this model stores no targets (VeltoSDK_ClearTargetInfo, the save's first call, "
                              "returned 30)");
    }
    EXPECT_EQ(DetailOf([&] { rilko.save_sample(1, "sample", reading); }, velto::errc::not_supported),
              "this model stores no samples (VeltoSDK_ClearSampleInfo, the save's first call, returned 30)");
}

// The images switch the finder camera on while set_finder() was never
// called, as the Python package's do; once set_finder(false) holds it off,
// they say so.
TEST(FinderCamera, TheImagesSwitchItOnUntilSetFinderHoldsItOff) {
    velto::Instrument rilko = velto::simulate("Rilko_1");
    const velto::Image first = rilko.finder_image();
    EXPECT_EQ(first.width, 480);
    EXPECT_EQ(first.rgb.size(), 480u * 480u * 3u);
    rilko.set_finder(false);
    EXPECT_EQ(DetailOf([&] { (void)rilko.finder_image(); }, velto::errc::camera_error),
              "the finder camera is off (this Instrument switched it off): switch it on with set_finder first");
    EXPECT_EQ(DetailOf([&] { (void)rilko.measurement_image(); }, velto::errc::camera_error),
              "the finder camera is off (this Instrument switched it off): switch it on with set_finder first");
    rilko.set_finder(true);
    EXPECT_EQ(rilko.finder_image().height, 480);
    // A measurement image first: the camera switched on, no measurement since.
    velto::Instrument quibra = velto::simulate("Quibra_1");
    (void)DetailOf([&] { (void)quibra.measurement_image(); }, velto::errc::no_data);
    EXPECT_EQ(quibra.finder_image().width, 480);
}

TEST(Simulate, TheOutputModeByName) {
    velto::Instrument fixed = velto::simulate("Halvo_1", {velto::OutputMode::fixed, false});
    fixed.calibrate();
    EXPECT_EQ(fixed.measure().spectrum(), fixed.measure().spectrum());
    velto::Instrument varying = velto::simulate("Halvo_1");
    varying.calibrate();
    const std::vector<double> first = varying.measure().spectrum();
    bool changed = false;
    for (int i = 0; i < 20 && !changed; ++i) changed = varying.measure().spectrum() != first;
    EXPECT_TRUE(changed);
}

}  // namespace

// A simulated model that was connected, but whose model's steps after the
// connect failed (a 210 from them): not an unknown model, and the
// connection is said to be ended (the client disconnects it).
TEST(ConnectErrors, AFailedStepAfterTheConnectIsNoUnknownModel) {
    for (const int ret : {VELTO_RET_TIMEOUT, VELTO_RET_ERROR}) {
        const std::string d = velto::detail::connect_failure(ret, "Rilko_2", true);
        EXPECT_FALSE(Has(d, "is no simulated model")) << d;
        EXPECT_FALSE(Has(d, "did you mean 'Rilko_2'")) << d;
        EXPECT_TRUE(Has(d, "'Rilko_2' was connected, but the model's steps after the connect failed")) << d;
    }
    EXPECT_TRUE(Has(velto::detail::connect_failure(VELTO_RET_NO_DEVICE, "rilko_2", true), "is no simulated model"));
}

// The Linux path of a wine prefix from each form of WINECONFIGDIR wine
// gives its programs (wine 8: "\\??\\Z:\\..." even for a default prefix;
// "\\??\\unix\\..." where no drive reaches it; "\\??\\H:\\..." through another
// drive, whose Linux root WINEPREFIX gives where the user set it), and a
// plain one.
TEST(ConnectErrors, AWinePrefixIsTheLinuxPathAUserTypesFromEachFormWineGives) {
    const struct {
        std::string_view given, wineprefix, path;
    } cases[] = {
        {"\\??\\unix\\root\\.wine", {}, "/root/.wine"},
        {"\\??\\Z:\\root\\.wine", {}, "/root/.wine"},
        {"\\??\\z:\\home\\op\\wine prefix\\", {}, "/home/op/wine prefix"},
        {"\\??\\Z:\\tmp\\pfx", "/tmp/pfx", "/tmp/pfx"},
        {"Z:\\root\\.wine", {}, "/root/.wine"},
        {"/root/.wine", {}, "/root/.wine"},
        {"/root/.wine/", {}, "/root/.wine"},
        {"\\??\\unix\\", {}, "/"},
        {"\\??\\H:\\pfx", "/tmp/h/pfx", "/tmp/h/pfx"},
        {"\\??\\H:\\pfx", {}, "H:\\pfx"},
        {"C:\\prefix", {}, "C:\\prefix"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velto::detail::wine_prefix_path(c.given, c.wineprefix), c.path) << c.given << " " << c.wineprefix;
}

// A serial port that did not open is advised in the words of the system the
// program runs on: Windows names the port by the COM number its Device
// Manager shows and reads no VeltoSDK_COM<n>; under wine COM5 is the device
// the prefix's dosdevices/com5 links to (the prefix as wine names it in
// WINECONFIGDIR); Linux reads the variable.  A Linux connect gives Linux's
// words, wherever wine's variable is set.
TEST(ConnectErrors, ASerialPortThatDidNotOpenIsAdvisedInTheWordsOfItsSystem) {
    using velto::detail::serial_advice;
    using velto::detail::serial_system;
    const struct {
        serial_system system;
        std::string_view prefix;
        std::string words;
    } cases[] = {
        {serial_system::posix, {},
         "check that the instrument is plugged in and that you may open the device (to open another device as COM5, "
         "set VeltoSDK_COM5 to its path; on Debian the dialout group may open serial devices)"},
        {serial_system::windows, {},
         "check that the instrument is plugged in and that COM5 is its port (the Device Manager shows each adapter's "
         "COM number under Ports (COM & LPT))"},
        {serial_system::wine, "\\??\\unix\\root\\.wine",
         "check that the instrument is plugged in and that /root/.wine/dosdevices/com5 links to its device (under "
         "wine COM5 opens the device that link names: ln -sf /dev/ttyUSB0 /root/.wine/dosdevices/com5), which this "
         "user may open (on Debian the dialout group may open serial devices)"},
        {serial_system::wine, "C:\\prefix",
         "check that the instrument is plugged in and that C:\\prefix/dosdevices/com5 links to its device (under "
         "wine COM5 opens the device that link names: ln -sf /dev/ttyUSB0 C:\\prefix/dosdevices/com5), which this "
         "user may open (on Debian the dialout group may open serial devices)"},
    };
    for (const auto& c : cases) EXPECT_EQ(serial_advice(c.system, 5, c.prefix), c.words);
    // Wine 8 gives the "\\??\\Z:\\..." form even for a default prefix: the
    // advice names the Linux path a user types, not the form wine gives.
    EXPECT_EQ(serial_advice(serial_system::wine, 7, "\\??\\Z:\\root\\.wine"),
              "check that the instrument is plugged in and that /root/.wine/dosdevices/com7 links to its device (under "
              "wine COM7 opens the device that link names: ln -sf /dev/ttyUSB0 /root/.wine/dosdevices/com7), which this "
              "user may open (on Debian the dialout group may open serial devices)");
    ::setenv("VeltoSDK_COM147", "/dev/velto-147-no-such-device", 1);
    ::setenv("WINECONFIGDIR", "\\??\\unix\\root\\.wine", 1);  // (read on Windows alone)
    const std::string d = DetailOf([] { (void)velto::connect("COM147"); }, velto::errc::connection_error);
    ::unsetenv("WINECONFIGDIR");
    ::unsetenv("VeltoSDK_COM147");
    EXPECT_EQ(d, "serial port 'COM147': /dev/velto-147-no-such-device did not open (No such file or directory): " +
                     serial_advice(serial_system::posix, 147));
}
