// Bending one flex piece between two connectors: a straight, or two circular arcs
// meeting tangentially, chosen so that the tighter arc is as wide as possible.

#include "tools/FlexFit.h"

#include <cmath>
#include <numbers>

#include "tools/ToolText.h"

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
// Radius given to a part that does not bend, so large that the smaller of two radii comes from the
// other part.
constexpr double kNoRadius = 1e18;

double Rad(double deg) { return deg / kDegrees; }

constexpr FlexTrackKind kFlexTracks[] = {
    {"2205", 360.0},  // K-Track
    {"8594", 145.0},  // Z-Track
};

// Splits tried across the range of the first arc's half-sweep: -89 to +89 degrees.
constexpr int kSplitSteps = 720;
// An arc sweeps twice its half-sweep, so neither arc may turn more than 178 degrees.
constexpr double kSplitLimit = 89.0;
constexpr int kRefineRounds = 80;
constexpr double kRefineHalfWidth = 0.3;

}  // namespace

const FlexTrackKind* FindFlexTrack(int32_t system) {
    if (system == kMarklinK) return &kFlexTracks[0];
    if (system == kMarklinZ) return &kFlexTracks[1];
    return nullptr;
}

void AppendFlexSection(std::vector<FlexSection>& sections, double& totalLength, double theta, double chord) {
    if (chord < 1e-6) return;
    FlexSection s;
    const double sine = std::fabs(std::sin(Rad(theta)));
    if (sine < 1e-7) {
        s.len = chord;
    } else {
        s.arc = true;
        // A chord spans 2 r sin(theta). With theta 15 and a chord of 186.35 mm the radius is 360
        // mm, the sweep 30 degrees and the length 188.5 mm. Only the sweep keeps the sign of
        // theta, which tells the side of the bend; radius and length stay positive.
        s.r = chord / (2.0 * sine);
        s.ang = 2.0 * theta;
        s.len = s.r * std::fabs(2.0 * theta) * std::numbers::pi / 180.0;
    }
    totalLength += s.len;
    sections.push_back(s);
}

// The arcs meet tangentially only if 2 alpha + 2 beta equals h1 - h0, give or take whole turns.
// That is not tested here: callers ensure it by deriving beta from a fixed sum.
ArcSplit EvaluateArcSplit(double alpha, double beta, double h0, double h1, double dx, double dy, double distance) {
    ArcSplit split;
    split.alpha = alpha;
    split.beta = beta;
    if (std::fabs(alpha) > kSplitLimit || std::fabs(beta) > kSplitLimit) return split;

    // A chord lies half a sweep away from the tangent at either end of its arc, hence h0 + alpha
    // for the first chord and h1 - beta for the second.
    const double u1x = std::cos(Rad(h0 + alpha)), u1y = std::sin(Rad(h0 + alpha));
    const double u2x = std::cos(Rad(h1 - beta)), u2y = std::sin(Rad(h1 - beta));
    const double e = std::fabs(std::sin(Rad(alpha)));
    const double f = std::fabs(std::sin(Rad(beta)));
    const double g = u1x * u2y - u1y * u2x;

    double c1 = 0.0, c2 = 0.0;
    // Solves c1 * u1 + c2 * u2 = (dx, dy) by Cramer's rule. The determinant g is the sine of the
    // angle between the chords and vanishes when they are parallel.
    if (std::fabs(g) > 1e-9) {
        c1 = (dx * u2y - dy * u2x) / g;
        c2 = (u1x * dy - u1y * dx) / g;
    } else {
        // Parallel chords: both lie on the line to the end; share it so both arcs get one radius.
        const double t = u1x * dx + u1y * dy;
        if (std::fabs(u1x * dy - u1y * dx) > distance * 1e-4 || !(t > 0.0)) return split;
        if (e + f < 1e-9) {
            c1 = t;
        } else {
            // Chords in proportion to the sines give equal radii: t = 300 with e = 0.2 and f = 0.1
            // gives chords of 200 and 100, both with radius 500.
            c1 = t * e / (e + f);
            c2 = t * f / (e + f);
        }
    }
    // A negative chord would mean running backwards, and a vanishing chord with a turn left would
    // be a kink on the spot.
    if (c1 < -1e-9 || c2 < -1e-9) return split;
    if ((c1 < 1e-6 && std::fabs(alpha) > 1e-6) || (c2 < 1e-6 && std::fabs(beta) > 1e-6)) return split;

    const double r1 = (e < 1e-9 || c1 < 1e-9) ? kNoRadius : c1 / (2.0 * e);
    const double r2 = (f < 1e-9 || c2 < 1e-9) ? kNoRadius : c2 / (2.0 * f);
    split.valid = true;
    split.c1 = c1;
    split.c2 = c2;
    split.score = std::fmin(r1, r2);
    return split;
}

TwoArcFit FitTwoArcs(const Point2d& p0, double h0, const Point2d& p1, double h1, double smallestRadius) {
    TwoArcFit fit;
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double distance = std::hypot(dx, dy);
    if (!(distance >= 1e-6)) {
        fit.message = "The two ends are in the same place.";
        return fit;
    }

    const double c0 = std::cos(Rad(h0)), s0 = std::sin(Rad(h0));
    const double c1 = std::cos(Rad(h1)), s1 = std::sin(Rad(h1));
    // The end point seen from each heading: lat is the sideways offset, lon the distance ahead. A
    // straight needs both offsets below a ten-thousandth of the distance, 0.05 mm over 500 mm, and
    // the end ahead in both views.
    const double lat0 = dy * c0 - dx * s0, lon0 = dy * s0 + dx * c0;
    const double lat1 = dy * c1 - dx * s1, lon1 = dy * s1 + dx * c1;
    if (std::fabs(lat0) / distance < 1e-4 && std::fabs(lat1) / distance < 1e-4 && lon0 > 0.0 && lon1 > 0.0) {
        AppendFlexSection(fit.sections, fit.totalLength, 0.0, distance);
        fit.smallestRadius = kNoRadius;
        fit.ok = true;
        return fit;
    }

    double turn = h1 - h0;
    // Must come before the two loops, which would not end for an infinite turn.
    if (!std::isfinite(turn)) {
        fit.message = "These two ends point away from each other, so no flex run can join them. Reverse one of them "
                      "or pick a different pair.";
        return fit;
    }
    while (turn <= -180.0) turn += 360.0;
    while (turn > 180.0) turn -= 360.0;
    // The run turns by the difference or by it plus or minus a whole turn. Both
    // whole-turn directions are tried so that a turn of exactly 180 degrees (a
    // U-turn) bends toward either side, whichever the end lies on.
    const double halfTurns[] = {turn / 2.0, (turn + 360.0) / 2.0, (turn - 360.0) / 2.0};
    const double chordAngle = std::atan2(lat0, lon0) * kDegrees;

    ArcSplit best;
    auto consider = [&](const ArcSplit& split) {
        if (split.valid && split.score > best.score) best = split;
    };
    for (double w : halfTurns) {
        // Aims the first chord directly at the end. Parallel ends need this exact angle, because
        // there both chords share one direction and a sampled angle would mostly miss the end.
        // With both headings 0 and an offset of (400, 100) it is 14.04 degrees, giving two chords
        // of 206.2 mm and radii of 425 mm.
        consider(EvaluateArcSplit(chordAngle, w - chordAngle, h0, h1, dx, dy, distance));
        for (int j = 0; j <= kSplitSteps; ++j) {
            // Runs from -89 at j = 0 through 0 at j = 360 to 89 at j = 720. For a turn of 90 the
            // half-turn 225 yields nothing, since beta would be at least 136.
            const double alpha = j * (2.0 * kSplitLimit) / kSplitSteps - kSplitLimit;
            consider(EvaluateArcSplit(alpha, w - alpha, h0, h1, dx, dy, distance));
        }
    }
    if (!best.valid) {
        fit.message = "These two ends point away from each other, so no flex run can join them. Reverse one of them "
                      "or pick a different pair.";
        return fit;
    }

    // Ternary search for the widest split near the best one, with its total turn kept.
    const double w = best.alpha + best.beta;
    // An unreachable split scores below any radius, so the search moves away from it.
    auto score = [&](double alpha) {
        const ArcSplit s = EvaluateArcSplit(alpha, w - alpha, h0, h1, dx, dy, distance);
        return s.valid ? s.score : -1.0;
    };
    double lo = best.alpha - kRefineHalfWidth, hi = best.alpha + kRefineHalfWidth;
    for (int k = 0; k < kRefineRounds; ++k) {
        const double third = (hi - lo) / 3.0;
        const double f1 = score(lo + third);
        const double f2 = score(hi - third);
        if (f2 > f1)
            lo += third;
        else
            hi -= third;
    }
    const double mid = (lo + hi) / 2.0;
    // Goes through the same comparison as the samples, so refining cannot replace the best split
    // with a tighter one.
    consider(EvaluateArcSplit(mid, w - mid, h0, h1, dx, dy, distance));

    const double r = best.score;
    // Half a millimetre is allowed: for a minimum of 360, a radius of 359.6 passes and 359.4 is
    // refused.
    if (r < smallestRadius - 0.5) {
        fit.message = FormatToolText(
            "This gap needs a %.0fmm radius, tighter than the %.0fmm minimum for this track. Move the ends apart or "
            "ease their angle.",
            r, smallestRadius);
        return fit;
    }
    AppendFlexSection(fit.sections, fit.totalLength, best.alpha, best.c1);
    AppendFlexSection(fit.sections, fit.totalLength, best.beta, best.c2);
    fit.smallestRadius = r > 1e17 ? kNoRadius : r;
    fit.ok = true;
    return fit;
}

bool ComputeFlexRun(const ConnectorPose& a, const ConnectorPose& b, double smallestRadius, double maxLength,
                    std::vector<FlexSection>& sections, double& runLength, std::string& message) {
    sections.clear();
    runLength = 0.0;
    // B's outward heading points back into the gap, so the run arrives there with the opposite
    // heading.
    TwoArcFit fit = FitTwoArcs(Point2d{a.x, a.y}, a.heading, Point2d{b.x, b.y}, b.heading + 180.0, smallestRadius);
    if (!fit.ok) {
        message = std::move(fit.message);
        return false;
    }
    // Set before the length test, because PlanFlexFill ranks runs that are too long by this value.
    runLength = fit.totalLength;
    if (!(runLength <= maxLength + 0.5)) {
        message = FormatToolText(
            "This gap needs %.0f mm of flex track, more than one %.0f mm length. Move the ends closer together, or "
            "add a piece of track in between.",
            runLength, maxLength);
        return false;
    }
    sections = std::move(fit.sections);
    return true;
}
