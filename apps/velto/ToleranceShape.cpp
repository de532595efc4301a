#include "ToleranceShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace velto::cli {

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;  // columns

// x with m x = b (Cramer's rule); none where m is singular.
std::optional<Vec3> Solve(const Mat3& m, const Vec3& b) {
    auto det = [](const Vec3& c0, const Vec3& c1, const Vec3& c2) {
        return c0[0] * (c1[1] * c2[2] - c1[2] * c2[1]) - c1[0] * (c0[1] * c2[2] - c0[2] * c2[1]) +
               c2[0] * (c0[1] * c1[2] - c0[2] * c1[1]);
    };
    const double d = det(m[0], m[1], m[2]);
    if (!(std::fabs(d) > 1e-12)) return std::nullopt;
    return Vec3{det(b, m[1], m[2]) / d, det(m[0], b, m[2]) / d, det(m[0], m[1], b) / d};
}

// The colours near one standard, each judged against it.
class Neighbourhood {
public:
    Neighbourhood(const Reading& standard, const DifferenceSetup& setup)
        : setup_(setup), standard_(MeasurementOf(standard)), range_(standard_.range()), base_(standard_.spectrum()) {
        // Bumps in the blue, the green and the red, 1 % reflectance high.
        static constexpr double kCentres[3] = {450, 540, 620};
        for (std::size_t k = 0; k < 3; ++k) {
            bumps_[k].resize(base_.size());
            for (std::size_t i = 0; i < base_.size(); ++i) {
                const double t = (range_.start + range_.step * static_cast<double>(i) - kCentres[k]) / 45;
                bumps_[k][i] = std::exp(-t * t);
            }
        }
        lab0_ = Lab({0, 0, 0});
        jacobian_ = JacobianAt({0, 0, 0});
    }

    // The largest share of a limit the colour at `offset` (dL*, da*, db*)
    // from the standard has: above 1 where it fails. None where no colour
    // of that L*a*b* was found.
    std::optional<double> share(const Vec3& offset) {
        const std::optional<Vec3> alpha = Find(offset);
        if (!alpha) return std::nullopt;
        const std::vector<double> spectrum = Spectrum(*alpha);
        const Vec3 lab = Lab(*alpha);
        const velto::Difference d =
            velto::color_difference(velto::Measurement(spectrum, range_), standard_, setup_.equation, setup_.observer,
                                    setup_.illuminant, setup_.factors);
        double most = 0;
        for (const Limit& l : LimitsOf(d, velto::cielab_difference(lab, lab0_), setup_))
            most = std::max(most, l.limit > 0 ? l.value / l.limit : l.value > 0 ? std::numeric_limits<double>::infinity() : 0);
        return most;
    }

    // How far along the unit direction `dir` the verdict turns (the share
    // reaches 1); none where it does not within `reach`.
    std::optional<double> boundary(const Vec3& dir, double guess, double reach) {
        auto at = [&](double r) { return share({dir[0] * r, dir[1] * r, dir[2] * r}); };
        double inside = 0, outside = std::max(guess, 1e-3);
        for (;;) {
            const std::optional<double> s = at(outside);
            if (!s) return std::nullopt;
            if (*s > 1) break;
            inside = outside;
            outside *= 2;
            if (outside > reach) return std::nullopt;
        }
        while (outside - inside > 1e-7 * std::max(1.0, outside)) {
            const double mid = (inside + outside) / 2;
            const std::optional<double> s = at(mid);
            if (!s) return std::nullopt;
            (*s > 1 ? outside : inside) = mid;
        }
        return (inside + outside) / 2;
    }

private:
    std::vector<double> Spectrum(const Vec3& alpha) const {
        std::vector<double> v = base_;
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) v[i] += alpha[k] * bumps_[k][i];
        return v;
    }
    Vec3 Lab(const Vec3& alpha) const {
        return velto::color(Spectrum(alpha), range_, velto::ColorSpace::lab, setup_.observer, setup_.illuminant).values;
    }
    Mat3 JacobianAt(const Vec3& alpha) const {
        const Vec3 at = Lab(alpha);
        Mat3 j{};
        for (std::size_t k = 0; k < 3; ++k) {
            Vec3 moved = alpha;
            moved[k] += 0.01;
            const Vec3 lab = Lab(moved);
            for (std::size_t c = 0; c < 3; ++c) j[k][c] = (lab[c] - at[c]) / 0.01;
        }
        return j;
    }
    // The bumps' heights that give the standard's L*a*b* plus offset
    // (within 1e-9): steps on the standard's Jacobian, taken anew where
    // they stop closing in.
    std::optional<Vec3> Find(const Vec3& offset) {
        Vec3 alpha = lastAlpha_;
        Mat3 j = jacobian_;
        double previous = std::numeric_limits<double>::infinity();
        for (int step = 0; step < 40; ++step) {
            const Vec3 lab = Lab(alpha);
            const Vec3 miss{lab0_[0] + offset[0] - lab[0], lab0_[1] + offset[1] - lab[1], lab0_[2] + offset[2] - lab[2]};
            const double error = std::max({std::fabs(miss[0]), std::fabs(miss[1]), std::fabs(miss[2])});
            if (!std::isfinite(error)) return std::nullopt;
            if (error < 1e-9) {
                lastAlpha_ = alpha;
                return alpha;
            }
            if (error > previous / 2) j = JacobianAt(alpha);
            previous = error;
            const std::optional<Vec3> move = Solve(j, miss);
            if (!move) return std::nullopt;
            for (std::size_t k = 0; k < 3; ++k) alpha[k] += (*move)[k];
        }
        return std::nullopt;
    }

    const DifferenceSetup& setup_;
    velto::Measurement standard_;
    velto::Range range_;
    std::vector<double> base_;
    std::array<std::vector<double>, 3> bumps_;
    Vec3 lab0_{};
    Mat3 jacobian_{};
    Vec3 lastAlpha_{};  // the last colour found: where the next search starts
};

}  // namespace

std::optional<ToleranceShape> ShapeOf(const Reading& standard, const DifferenceSetup& setup) {
    const Tolerances& t = setup.tolerances;
    if (!t.any() || standard.spectrum.values.empty()) return std::nullopt;
    try {
        Neighbourhood near(standard, setup);
        // The search goes out to well past the largest limit.
        const double largest = std::max({t.total.value_or(0), t.lightness.value_or(0), t.chroma.value_or(0),
                                         t.hue.value_or(0)});
        const double guess = std::max(largest, 0.01), reach = 200 * std::max(largest, 1.0);
        ToleranceShape shape;
        shape.lighter = near.boundary({1, 0, 0}, guess, reach);
        shape.darker = near.boundary({-1, 0, 0}, guess, reach);
        constexpr int kPoints = 240;
        constexpr double kPi = 3.14159265358979323846;
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 2 * kPi * i / kPoints;
            const Vec3 dir{0, std::cos(angle), std::sin(angle)};
            const std::optional<double> r = near.boundary(dir, guess, reach);
            if (!r) {
                shape.outline.clear();
                break;
            }
            shape.outline.push_back({dir[1] * *r, dir[2] * *r});
        }
        return shape;
    } catch (const std::exception&) {
        // (A standard the library cannot judge colours near: no shape.)
        return std::nullopt;
    }
}

}  // namespace velto::cli
