/*
 * Turns a table outline into a closed track loop in the document, with an optional inner track,
 * station and bridge. GenerateLayoutLoop plans first: it insets the outline into corner paths,
 * picks curves that fit, then fills a station plan and a bridge plan. LayLoop appends the pieces
 * from those plans and hands back the station's straight stretches and the largest joint gap. The
 * stretches feed PlaceStationScenery, so scenery has to follow the track. Messages and questions
 * go through the prompts object, which keeps the generator free of any user interface.
 */
#include "tools/LayoutWizard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalog/SceneryCatalog.h"
#include "tools/LoopLaying.h"

namespace {

// Distances in millimetres from the table edge to the track path, tried in this order. The second
// is reached only when no curve fits at the first, giving up edge clearance for space.
constexpr double kInsets[] = {60.0, 20.7};

// The format must hold exactly one conversion, for a double. Text beyond 255 characters is cut off
// by the buffer.
std::string Format(const char* format, double value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The modulo closes the path: on a four-corner path, edge 3 runs from corner 3 back to corner 0.
double EdgeLength(const std::vector<PathCorner>& corners, size_t t) {
    const PathCorner& a = corners[t];
    const PathCorner& b = corners[(t + 1) % corners.size()];
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The island platform between the tracks and the station building beyond the
// siding, from the recorded straight stretches (main line first).
void PlaceStationScenery(LayoutDocument& doc, std::vector<StationSegment> segments, const StationKit& kit,
                         int32_t trackSystem, int32_t level) {
    if (segments.empty()) return;
    // Segments arrive with the main line last, because LayLoop records it after LayStation has
    // returned. Reversing puts the main line at the front and the siding farthest from it at the
    // back; the platform loop and the building below depend on that order.
    std::reverse(segments.begin(), segments.end());
    const StationSegment& main = segments.front();
    const double len = std::hypot(main.x2 - main.x1, main.y2 - main.y1);
    // Written as a negated comparison so that a NaN length is refused too; the length is the
    // divisor of the unit vector below.
    if (!(len > 0.0)) return;
    const double ux = (main.x2 - main.x1) / len;
    const double uy = (main.y2 - main.y1) / len;
    const double angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
    const double spacing = kit.trackSpacing;
    const double width = trackSystem == kMarklinZ ? 14.0 : 37.4;
    const SceneryCatalog& scenery = GetSceneryCatalog();

    if (const SceneryCatalogEntry* platform = scenery.Find("platform_island")) {
        // Starts at 1 to pass over the main line, since a platform fills the gap between a siding
        // and the track before it.
        for (size_t i = 1; i < segments.size(); ++i) {
            const StationSegment& s = segments[i];
            const double sidingLength = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
            // 40 mm of the siding stay without platform and the rest must reach 200 mm: a 240 mm
            // siding gets a 200 mm platform, a 239 mm one gets none.
            if (sidingLength - 40.0 < 200.0) continue;
            SceneryItem item;
            item.id = doc.nextId++;
            item.item = "platform_island";
            // The vector (uy, -ux) is the normal pointing from the siding back toward the main
            // line, so half the spacing lands midway between the two tracks. For travel along +x
            // it shifts the centre toward -y.
            item.x = (s.x1 + s.x2) / 2.0 + 0.5 * spacing * uy;
            item.y = (s.y1 + s.y2) / 2.0 - 0.5 * spacing * ux;
            item.heading = angle;
            const double room = spacing - width - 4.0;
            if (room < 3.0) continue;
            // The scales stretch the catalog item's own size to the wanted one: a 600 mm platform
            // made from a 300 mm item gets 2.0.
            item.scalex = (sidingLength - 40.0) / platform->width;
            item.scaley = room / platform->depth;
            item.level = level;
            doc.sceneryItems.push_back(item);
        }
    }
    if (const SceneryCatalogEntry* building = scenery.Find("station_small")) {
        // The last segment is the siding deepest inside the loop, and the opposite normal (-uy,
        // ux) puts the building beyond it. With a depth of 100 and a width of 37.4, the centre
        // lies 50 + 18.7 + 20 = 88.7 mm from the siding's centre line.
        const StationSegment& s = segments.back();
        const double away = building->depth / 2.0 + width / 2.0 + 20.0;
        SceneryItem item;
        item.id = doc.nextId++;
        item.item = "station_small";
        item.x = (s.x1 + s.x2) / 2.0 - away * uy;
        item.y = (s.y1 + s.y2) / 2.0 + away * ux;
        item.heading = NormalizeAngle(angle + 180.0);
        item.level = level;
        doc.sceneryItems.push_back(item);
    }
}

}  // namespace

std::string LayoutWizardSystemName(int32_t trackSystem) {
    switch (trackSystem) {
        case kMarklinC:
            return "Marklin C-Track";
        case kMarklinK:
            return "Marklin K-Track";
        case kMarklinZ:
            return "Marklin Z-Track";
        case kTrixC:
            return "TRIX C-Track";
        case kMarklinGauge1:
            return "Marklin Gauge 1";
        case kMarklinM:
            return "Marklin M-Track";
        default:
            return "Other";
    }
}

// Counts corners and nothing more. Whether the edges are horizontal or vertical is found out
// later, when GenerateLayoutLoop calls InsetCornerPath.
std::string CheckWizardOutline(const LayoutDocument& doc) {
    if (doc.baseboard.size() < 4)
        return "Please define your table first via Layout > Layout Shape, then run the Layout Wizard.";
    if (doc.baseboard.size() > 8)
        return "The Layout Wizard currently supports rectangular and L-shaped tables (up to 8 corners).";
    return {};
}

std::string LayoutWizardSummary(const LayoutDocument& doc, int32_t trackSystem) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < doc.baseboard.size(); ++i) {
        const Point2d& p = doc.baseboard[i];
        // The first corner seeds the bounds, so a table lying away from the origin is not
        // stretched to include it. An empty outline leaves a size of zero.
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    double w = maxX - minX;
    double h = maxY - minY;
    const char* unit = "mm";
    // The outline is in millimetres and is converted for display alone: a 2540 mm side reads as
    // 254.0 cm or 100.0 in.
    if (doc.units == kUnitCentimetres) {
        w *= 0.1;
        h *= 0.1;
        unit = "cm";
    } else if (doc.units == kUnitInches) {
        w /= 25.4;
        h /= 25.4;
        unit = "in";
    }
    char text[512];
    std::snprintf(text, sizeof text,
                  "Table: %.1f x %.1f %s, %d corners (from Layout Shape)\nTrack system: %s (from palette)", w, h, unit,
                  static_cast<int>(doc.baseboard.size()), LayoutWizardSystemName(trackSystem).c_str());
    return text;
}

// Extras that do not fit are reported and left out, and the loop is still generated. The refusals
// before PushUndo return with the document unchanged.
bool GenerateLayoutLoop(LayoutDocument& doc, const LayoutWizardOptions& options, LayoutWizardPrompts& prompts) {
    const auto info = [&](const std::string& text) { prompts.Notify(text, WizardNotice::kInformation); };
    // Both lists are sorted largest first, and the code below relies on it: the first curve that
    // fits is the largest one, and back() is the tightest curve or the shortest straight.
    const std::vector<CurveChoice> curves = BuildCurveSet(options.trackSystem);
    const std::vector<StraightChoice> straights = BuildStraightSet(options.trackSystem);
    if (curves.empty() || straights.empty()) {
        prompts.Notify("The catalog has no usable curves or straights for this track system.", WizardNotice::kWarning);
        return false;
    }
    const double shortest = straights.back().length;

    // The outer loop: the largest radius that fits every corner, inset 60 mm first.
    std::vector<PathCorner> outer;
    const CurveChoice* chosen = nullptr;
    double inset = 0.0;
    for (double tryInset : kInsets) {
        std::vector<PathCorner> path;
        // A failure here comes from the shape of the outline and not from the inset, so the second
        // inset would fail as well and generation stops at once.
        if (!InsetCornerPath(doc.baseboard, tryInset, path)) {
            info("The Layout Wizard needs a rectilinear table outline (all edges horizontal or vertical). Diagonal "
                 "edges are not supported yet.");
            return false;
        }
        for (const CurveChoice& c : curves)
            if (CornerSpacingFits(path, c.radius, c.radius, shortest)) {
                chosen = &c;
                break;
            }
        if (chosen) {
            outer = std::move(path);
            inset = tryInset;
            break;
        }
    }
    if (!chosen) {
        info("The table is too small for a loop in this track system, even with the smallest curves.");
        return false;
    }
    // Asked when the choice is the smallest of at least two radii. With a single radius there is
    // nothing larger to compare it with, so the question is skipped.
    if (std::fabs(chosen->radius - curves.back().radius) <= 0.5 && curves.size() >= 2 &&
        !prompts.ConfirmSmallRadius(
            "Only R1 curves fit this table. R1 is tight for many locomotives and coaches.\n\nGenerate anyway?"))
        return false;

    // The inner track runs R - r inside; at inside corners the outer track takes the smaller curve.
    const CurveChoice* inner = nullptr;
    std::vector<PathCorner> innerPath;
    if (options.mainline == 1) {
        const double big = chosen->radius;
        for (const CurveChoice& c : curves) {
            // Skips the outer radius itself and anything larger. As radii then go from large to
            // small, the first fit gives the narrowest gap between the two tracks.
            if (big - c.radius <= 0.5) continue;
            std::vector<PathCorner> path;
            // Adding the radius difference to the inset gives both curves of a corner the same
            // centre. With R = 437.5, r = 360 and an inset of 60, the inner path lies at 137.5,
            // and both centres are 497.5 mm from the table edges.
            if (!InsetCornerPath(doc.baseboard, inset + big - c.radius, path)) continue;
            // The radii trade places between the two calls: at an inside corner the outer track
            // takes r and the inner track R, which keeps the arcs concentric there too.
            if (CornerSpacingFits(outer, big, c.radius, shortest) && CornerSpacingFits(path, c.radius, big, shortest)) {
                inner = &c;
                innerPath = std::move(path);
                break;
            }
        }
        if (!inner) info("Not enough room (or no smaller radius) for the inner track. Generating a single loop instead.");
    }

    // The undo snapshot has to precede the first change. EnsureDefaultLevel must run before
    // front(), which needs a level in the list.
    doc.PushUndo();
    doc.EnsureDefaultLevel();
    const int32_t level = doc.levels.front().id;

    // A double-loop choice keeps its station and bridge refusals even when it
    // fell back to a single loop: the messages already said so.
    StationPlan station;
    if (options.station == 1) {
        StationKit kit;
        if (options.mainline == 1) {
            info("Stations on a double-track mainline are coming next. Generating the double loop without a station "
                 "for now.");
        } else if (!BuildStationKit(options.trackSystem, kit)) {
            info("Station generation is available for Marklin C-Track, K-Track, M-Track, Z-Track and TRIX C-Track so "
                 "far. Generating the loop without a station.");
        } else {
            double bestLength = -1.0;
            double bestMidY = -1e18;
            size_t edge = 0;
            for (size_t t = 0; t < outer.size(); ++t) {
                const double len = EdgeLength(outer, t);
                const double midY = (outer[t].y + outer[(t + 1) % outer.size()].y) / 2.0;
                // An edge wins when it is over 180 mm longer, or when it is at most about as much
                // shorter but has a greater middle y. After an edge of 2000 mm at y = 60, one of
                // 1900 mm at y = 1140 takes over. The starting values let the first edge win.
                if (len > bestLength + 180.0 || (len > bestLength - 180.0 && midY > bestMidY)) {
                    bestLength = len;
                    bestMidY = midY;
                    edge = t;
                }
            }
            // The turnouts and the compensation are what both ends of a siding use up, so 540 mm
            // is the least straight length left on the siding itself.
            const double needed = 2.0 * kit.turnoutLength + kit.compensation + 540.0;
            // Smaller curves leave more straight on the edge, so the search moves down from the
            // chosen radius and replaces it with the first that makes room for the station.
            for (const CurveChoice& c : curves) {
                if (c.radius > chosen->radius + 0.5) continue;
                if (!CornerSpacingFits(outer, c.radius, c.radius, shortest)) continue;
                if (EdgeLength(outer, edge) - 2.0 * c.radius < needed) continue;
                station.enabled = true;
                station.edge = static_cast<int64_t>(edge);
                station.kit = kit;
                chosen = &c;
                break;
            }
            if (!station.enabled)
                info("This table's longest edge is too short for a station (even a single siding with a minimal "
                     "platform and the smallest curves). Generating the loop without one.");
        }
    }
    // Bound after the station search because that may have replaced the chosen curve. A single
    // loop uses one curve at both kinds of corner.
    const CurveChoice& concave = inner ? *inner : *chosen;

    LoopBridgePlan bridge;
    if (options.bridge == 1) {
        LoopBridgeKit kit;
        if (options.mainline == 1) {
            info("Bridges on a double-track mainline are coming next. Generating the double loop without a bridge for "
                 "now.");
        } else if (!BuildBridgeKit(options.trackSystem, kit)) {
            info("Bridge generation is available for Marklin C-Track and TRIX C-Track so far. Generating without a "
                 "bridge.");
        } else {
            // The value outer.size() means no edge yet. The station's edge is passed over because
            // LayLoop builds a station or a bridge on an edge, not both. Equal lengths keep the
            // earlier edge.
            size_t edge = outer.size();
            for (size_t t = 0; t < outer.size(); ++t) {
                if (station.enabled && static_cast<size_t>(station.edge) == t) continue;
                if (edge == outer.size() || EdgeLength(outer, t) > EdgeLength(outer, edge)) edge = t;
            }
            if (edge < outer.size()) {
                auto radiusAt = [&](size_t k) { return outer[k % outer.size()].kind > 0 ? chosen->radius : concave.radius; };
                const double room = EdgeLength(outer, edge) - radiusAt(edge) - radiusAt(edge + 1) - 2.0 * kit.rampLength;
                const std::vector<std::vector<const CatalogEntry*>> sets = {
                    {kit.truss, kit.arch, kit.truss}, {kit.truss, kit.arch}, {kit.truss, kit.truss}, {kit.arch},
                    {kit.truss}};
                for (const auto& spans : sets) {
                    double total = 0.0;
                    for (const CatalogEntry* span : spans) total += span->length;
                    const double lead = (room - total) / 2.0;
                    // The space on either side of the bridge must be negligible or long enough for
                    // a straight. With 800 mm of room and a shortest straight of 70, spans of 720
                    // leave 40 per side and are rejected, while spans of 360 leave 220 and pass.
                    if (total > room || (lead > 2.0 && lead < shortest)) continue;
                    bridge.enabled = true;
                    bridge.edge = static_cast<int64_t>(edge);
                    bridge.spans = spans;
                    bridge.kit = kit;
                    bridge.grade = 3.0;
                    break;
                }
            }
            if (!bridge.enabled)
                info("No edge has enough straight room for the bridge ramps and a span. Generating without a bridge.");
        }
    }

    // Starts at zero because LayLoop raises this value to a larger gap and does not reset it.
    double mismatch = 0.0;
    std::vector<StationSegment> segments;
    if (!LayLoop(doc, outer, *chosen, concave, straights, level, mismatch, &station, &segments, &bridge)) {
        prompts.Notify("Generation failed unexpectedly.", WizardNotice::kError);
        return false;
    }
    // Convex and concave curves change places here, matching the spacing test that accepted the
    // inner path. Sharing mismatch makes the closing notice cover the worse of the two loops.
    if (inner) LayLoop(doc, innerPath, *inner, *chosen, straights, level, mismatch);
    if (station.enabled) PlaceStationScenery(doc, segments, station.kit, options.trackSystem, level);
    if (mismatch > 5.0)
        info(Format("The loop closed with a %.1f mm mismatch at the final joint. You may want to adjust a straight or "
                    "two near the seam.",
                    mismatch));
    return true;
}
