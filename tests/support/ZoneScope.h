// The process's time zone (TZ) set for one scope, restored after it.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace velto::test {

class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        had_ ? ::setenv("TZ", saved_.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    bool had_ = false;
    std::string saved_;
};

}  // namespace velto::test
