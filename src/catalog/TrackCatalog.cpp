/*
 * Turns the track rows into catalogue entries with connectors in local coordinates, and finds them
 * by article. Build goes through the rows in order; EntryFromRow chooses how each entry is made,
 * and Add stores it and indexes its position. A copy row looks up its source in the catalogue
 * built so far, so the source row must come earlier. Aliases are extra index keys for existing
 * entries. GetTrackCatalog builds the shared catalogue on first use.
 */
#include "catalog/TrackCatalog.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "catalog/TrackCatalogRows.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double degrees) { return degrees * kPi / 180.0; }
double Deg(double radians) { return radians * 180.0 / kPi; }

// Article, name, system, kind, length, radius and angle; no connectors, flags false.
CatalogEntry BareEntry(int32_t system, const std::string& article, const std::string& name, int32_t kind,
                       double length, double radius, double angle) {
    CatalogEntry e;
    e.article = article;
    e.name = name;
    e.system = system;
    e.kind = kind;
    e.length = length;
    e.radius = radius;
    e.angle = angle;
    return e;
}

void AddConnector(CatalogEntry& e, double x, double y, double heading) {
    // The last value is the connector's own position in the list, taken before it is added, so the
    // first one gets 0.
    e.connectors.emplace_back(x, y, heading, static_cast<int32_t>(e.connectors.size()));
}

// (0, 0, 180); (L, 0, 0); with h = L/2: (h - h cos a, -h sin a, a + 180); (h + h cos a, h sin a, a).
void AddCrossingConnectors(CatalogEntry& e, double length, double angle) {
    // Both tracks have the same length and cross at their midpoints, (h, 0). With length 200 and
    // angle 30, h is 100 and the second track runs from (13.4, -50) to (186.6, 50), with headings
    // 210 and 30.
    const double h = length / 2.0;
    const double c = std::cos(Rad(angle));
    const double s = std::sin(Rad(angle));
    AddConnector(e, 0.0, 0.0, 180.0);
    AddConnector(e, length, 0.0, 0.0);
    AddConnector(e, h - h * c, -h * s, angle + 180.0);
    AddConnector(e, h + h * c, h * s, angle);
}

// Aliases set after the TRIX C block (Build step 5): alias -> article it stands for.
constexpr const char* kLastTrixArticle = "74613T";
// An alias gets no entry of its own. Looking up 62636 returns the entry whose article is 74636T.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"62636", "74636T"},
    {"62620", "74620T"},
    {"62623", "74623T"},
    {"62613", "74613T"},
};

// The Gauge 1 turnouts 59087/59088 end their legs 8 mm before the full length (Build step 6).
constexpr double kGauge1Trim = 8.0;

CatalogEntry MakeGauge1Turnout(const CatalogRow& r) {
    const double L = r.length;
    const double R = r.radius;
    const double a = std::fabs(r.angle);
    // The leg ends at the full angle or at x = L, whichever comes first, and is then pulled back 8
    // mm along its end direction. With L = 600, R = 1000 and 30 degrees, x is 500 and the
    // untrimmed y 133.97; the connector lands at (493.07, 129.97) with heading 30, or mirrored at
    // y = -129.97 with heading 330 for a left turnout.
    const double x = std::min(L, R * std::sin(Rad(a)));
    const double phi = Deg(std::asin(x / R));
    const double s = r.kind == kRightTurnout ? 1.0 : -1.0;
    CatalogEntry e = BareEntry(r.system, r.article, r.name, r.kind, L, R, r.angle);
    AddConnector(e, 0.0, 0.0, 180.0);
    AddConnector(e, L - kGauge1Trim, 0.0, 0.0);
    AddConnector(e, x - kGauge1Trim * std::cos(Rad(phi)),
                 s * ((1.0 - std::cos(Rad(phi))) * R - kGauge1Trim * std::sin(Rad(phi))),
                 s > 0.0 ? phi : 360.0 - phi);
    return e;
}

// A turntable: connector i on the ring at i * step, facing outward.
CatalogEntry MakeTurntable(const CatalogRow& r) {
    CatalogEntry e = BareEntry(r.system, r.article, r.name, r.kind, r.length, r.radius, r.angle);
    // The row's angle is the step between connectors and must be positive. A step of 15 gives 24
    // connectors, with headings 0 to 345. Rounding keeps a quotient just below a whole number from
    // losing one.
    const int count = static_cast<int>(std::lround(360.0 / r.angle));
    for (int i = 0; i < count; ++i) {
        const double a = i * r.angle;
        AddConnector(e, r.radius * std::cos(Rad(a)), r.radius * std::sin(Rad(a)), a);
    }
    return e;
}

// The maker of the row's kind; rows of other kinds are filled field by field.
CatalogEntry MakeFromRow(const CatalogRow& r) {
    // The makers expect a positive angle and take the side from the kind; MakeTurnoutEntry puts
    // the minus sign back for left turnouts.
    const double a = std::fabs(r.angle);
    switch (r.kind) {
        case kStraight:
            return MakeStraightEntry(r.system, r.article, r.name, r.length);
        case kUncoupler: {
            CatalogEntry e = MakeStraightEntry(r.system, r.article, r.name, r.length);
            // MakeStraightEntry sets kStraight, so the kind has to be replaced afterwards.
            e.kind = kUncoupler;
            return e;
        }
        case kCurve:
            return MakeCurveEntry(r.system, r.article, r.name, r.radius, a);
        case kLeftTurnout:
        case kRightTurnout:
            return MakeTurnoutEntry(r.system, r.article, r.name, r.kind, r.length, r.radius, a);
        case kDoubleSlip:
            return MakeDoubleSlipEntry(r.system, r.article, r.name, r.length, r.radius, a);
        case kCrossing:
            return MakeCrossingEntry(r.system, r.article, r.name, r.length, r.radius, a);
        case kBumper:
            return MakeBumperEntry(r.system, r.article, r.name, r.length);
        default:
            return BareEntry(r.system, r.article, r.name, r.kind, r.length, r.radius, r.angle);
    }
}

CatalogEntry EntryFromRow(const CatalogRow& r, const TrackCatalog& soFar) {
    CatalogEntry e;
    // A copy row whose source is not found falls through to the branches below and is built from
    // its own values.
    const CatalogEntry* source = (r.flags & kRowCopy) && r.copyOf ? soFar.Find(r.copyOf) : nullptr;
    if (source) {
        // The copy takes over geometry, connectors and flags. The flag lines further down only
        // switch flags on, so a copy row cannot clear one that its source has set.
        e = *source;
        e.article = r.article;
        e.name = r.name;
        e.system = r.system;
    } else if (r.flags & kRowRing) {
        e = MakeTurntable(r);
    } else if (r.flags & kRowGauge1Turnout) {
        e = MakeGauge1Turnout(r);
    } else if (!r.connectors.empty()) {
        e = BareEntry(r.system, r.article, r.name, r.kind, r.length, r.radius, r.angle);
        for (const CatalogRowConnector& c : r.connectors) {
            AddConnector(e, c.x, c.y, c.heading);
        }
    } else {
        e = MakeFromRow(r);
    }
    if (r.flags & kRowBridge) e.bridge = true;
    if (r.flags & kRowPair) e.pair = true;
    if (r.flags & kRowRamp) e.ramp = true;
    if (r.flags & kRowTurnoutSet) e.turnoutSet = true;
    if (r.flags & kRowFrog) e.frog = true;
    if (!r.connectorSystems.empty()) e.connectorSystems = r.connectorSystems;
    return e;
}

}  // namespace

const CatalogEntry* TrackCatalog::Find(std::string_view article) const {
    const auto it = index_.find(article);
    if (it == index_.end()) return nullptr;
    return At(it->second);
}

const CatalogEntry* TrackCatalog::At(int32_t pos) const {
    if (pos < 0 || pos >= Count()) return nullptr;
    return &entries_[static_cast<size_t>(pos)];
}

void TrackCatalog::Add(CatalogEntry e) {
    // The index is written before the push, while Count() is still the position the entry will
    // take. With a duplicate article the index moves to the newer entry, and the older one remains
    // reachable by position.
    index_[e.article] = Count();
    entries_.push_back(std::move(e));
}

int32_t& TrackCatalog::IndexSlot(const std::string& article) {
    // Inserts position 0 for an unknown article and leaves an existing slot unchanged, so alias
    // targets have to be indexed before they are read through this.
    return index_.try_emplace(article, 0).first->second;
}

void TrackCatalog::Build() {
    entries_.clear();
    index_.clear();
    for (const CatalogRow& row : TrackCatalogRows()) {
        // The new entry is complete before Add changes the list, so the pointer to a copy's source
        // is no longer in use by then.
        Add(EntryFromRow(row, *this));
        if (std::string_view(row.article) == kLastTrixArticle) {
            for (const auto& [alias, target] : kAliases) {
                const int32_t pos = IndexSlot(target);
                IndexSlot(alias) = pos;
            }
        }
    }
    built_ = true;
}

const TrackCatalog& GetTrackCatalog() {
    static TrackCatalog catalog;
    if (!catalog.IsBuilt()) catalog.Build();
    return catalog;
}

CatalogEntry MakeStraightEntry(int32_t system, const std::string& article, const std::string& name,
                               double length) {
    CatalogEntry e = BareEntry(system, article, name, kStraight, length, 0.0, 0.0);
    AddConnector(e, 0.0, 0.0, 180.0);
    AddConnector(e, length, 0.0, 0.0);
    return e;
}

CatalogEntry MakeCurveEntry(int32_t system, const std::string& article, const std::string& name,
                            double radius, double angle) {
    // The length is that of the arc. With radius 360 and 30 degrees it is 188.5, and the far end
    // lies at (180, 48.23) with heading 30.
    CatalogEntry e = BareEntry(system, article, name, kCurve, radius * angle * kPi / 180.0, radius, angle);
    AddConnector(e, 0.0, 0.0, 180.0);
    AddConnector(e, radius * std::sin(Rad(angle)), radius * (1.0 - std::cos(Rad(angle))), angle);
    return e;
}

CatalogEntry MakeTurnoutEntry(int32_t system, const std::string& article, const std::string& name,
                              int32_t kind, double length, double radius, double angle) {
    CatalogEntry e = BareEntry(system, article, name, kind, length, radius,
                               kind == kLeftTurnout ? -angle : angle);
    AddConnector(e, 0.0, 0.0, 180.0);
    AddConnector(e, length, 0.0, 0.0);
    // The diverging leg ends at x = L when the straight leg is shorter than R sin a.
    const double x = std::min(length, radius * std::sin(Rad(angle)));
    // The end angle is worked out again from x because a short straight leg cuts the curve early.
    // With length 180, radius 400 and 30 degrees, x is 180 instead of 200 and phi 26.74, while the
    // entry keeps 30 as its angle. The cap at 1.0 stops rounding from pushing asin out of its
    // range.
    const double phi = Deg(std::asin(std::min(1.0, x / radius)));
    const double y = (1.0 - std::cos(Rad(phi))) * radius;
    if (kind == kLeftTurnout) {
        AddConnector(e, x, -y, 360.0 - phi);
    } else {
        AddConnector(e, x, y, phi);
    }
    return e;
}

CatalogEntry MakeCrossingEntry(int32_t system, const std::string& article, const std::string& name,
                               double length, double radius, double angle) {
    CatalogEntry e = BareEntry(system, article, name, kCrossing, length, radius, angle);
    // The radius is stored in the entry but has no influence on the connectors.
    AddCrossingConnectors(e, length, angle);
    return e;
}

CatalogEntry MakeDoubleSlipEntry(int32_t system, const std::string& article, const std::string& name,
                                 double length, double radius, double angle) {
    CatalogEntry e = BareEntry(system, article, name, kDoubleSlip, length, radius, angle);
    AddCrossingConnectors(e, length, angle);
    return e;
}

CatalogEntry MakeBumperEntry(int32_t system, const std::string& article, const std::string& name,
                             double length) {
    CatalogEntry e = BareEntry(system, article, name, kBumper, length, 0.0, 0.0);
    // A bumper ends the track, so it has a connector at its start and none at the far end.
    AddConnector(e, 0.0, 0.0, 180.0);
    return e;
}
