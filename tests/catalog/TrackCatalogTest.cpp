// Tests of the built-in track catalog.
//
// The catalog is compared, position by position, with data/catalog_rows.tsv: a
// list of the catalog's rows written independently of the C++ rows in
// src/catalog/TrackCatalogEntries.cpp.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "catalog/TrackCatalog.h"

namespace {

// The table and the catalog hold angles in degrees while the <cmath> functions take radians, so
// the expected values below pass through Rad on the way in and Deg on the way out.
constexpr double kPi = 3.14159265358979323846;
double Rad(double d) { return d * kPi / 180.0; }
double Deg(double r) { return r * 180.0 / kPi; }

// An expected connector: position x, y and heading h in degrees. A connector on the right of the
// direction of travel has positive y, so a right branch has y > 0 and a small heading, and a left
// branch has y < 0 and a heading just below 360.
struct Xyh {
    double x = 0, y = 0, h = 0;
};

// One row of the independent list.
struct TableRow {
    // Expected index for TrackCatalog::At. The -1 defaults here and below match no real position
    // or system, so a field left unset cannot pass as a valid 0.
    int pos = -1;
    std::string article;
    int system = -1;
    int kind = -1;
    double length = 0, radius = 0, angle = 0;
    // Flag names as spelled in the table; HasFlag maps each known one to a member of CatalogEntry.
    std::set<std::string> flags;
    // Kept apart from connectors.size(), because the count is given for each row while the poses
    // are listed only for some.
    int connectorCount = 0;
    // Set for turntables. Their connectors lie on a circle and are checked by the TurntableRings
    // test, so the formula test leaves these rows out.
    bool ring = false;
    std::vector<Xyh> connectors;  // empty unless the table lists them
    // Filled only for adapters, one system per connector; article 24922, for example, has {0, 1}.
    // Empty means that the connectors take the system of the entry.
    std::vector<int> connectorSystems;
    std::string name;
};

// Keeps empty fields, so the number of parts is always the number of separators plus one: "a,,b"
// gives three parts and an empty input gives one empty part. The field count check in Table()
// relies on this.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Reads the file once, on the first call, and hands out the same rows for the rest of the run. If
// the file cannot be opened the list is simply empty, which the tests notice through their checks
// on the row count.
const std::vector<TableRow>& Table() {
    static const std::vector<TableRow> rows = [] {
        std::vector<TableRow> out;
        // The path is a macro that the build has to define as a string.
        std::ifstream in(SORVANE_CATALOG_ROWS_TSV);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> f = Split(line, '\t');
            // Twelve fields means exactly eleven tabs. A bad line is reported and left out, so the
            // rows after it move up and no longer sit at the index given by their pos.
            if (f.size() != 12) {
                ADD_FAILURE() << "bad TSV line: " << line;
                continue;
            }
            TableRow r;
            // std::stoi and std::stod throw on text that does not start with a number, so a broken
            // numeric field ends the reading with an exception instead of giving a zero.
            r.pos = std::stoi(f[0]);
            r.article = f[1];
            r.system = std::stoi(f[2]);
            r.kind = std::stoi(f[3]);
            r.length = std::stod(f[4]);
            r.radius = std::stod(f[5]);
            r.angle = std::stod(f[6]);
            // A lone "-" stands for an empty value in this column and in the two connector
            // columns.
            if (f[7] != "-") {
                for (const std::string& fl : Split(f[7], ',')) r.flags.insert(fl);
            }
            r.connectorCount = std::stoi(f[8]);
            // This column has three forms: "ring" for a turntable, "-" when the poses follow from
            // the maker formulas, or a list such as "0,0,180;180,0,0" with x,y,heading triples in
            // connector order.
            if (f[9] == "ring") {
                r.ring = true;
            } else if (f[9] != "-") {
                for (const std::string& t : Split(f[9], ';')) {
                    const std::vector<std::string> v = Split(t, ',');
                    // at() throws when a triple has fewer than three parts, where operator[] would
                    // read past the end.
                    r.connectors.push_back({std::stod(v.at(0)), std::stod(v.at(1)), std::stod(v.at(2))});
                }
            }
            if (f[10] != "-") {
                for (const std::string& s : Split(f[10], ',')) r.connectorSystems.push_back(std::stoi(s));
            }
            r.name = f[11];
            out.push_back(r);
        }
        return out;
    }();
    return rows;
}

// Connectors of a maker row, computed here from the maker formulas.
std::vector<Xyh> FormulaConnectors(const TableRow& r) {
    // The sign of the table's angle is dropped here. The side of a branch comes from the kind,
    // because the stored sign does not settle it: 24712 is a right turnout with angle -12.1.
    const double L = r.length, R = r.radius, a = std::fabs(r.angle);
    switch (r.kind) {
        case 0:
        case 7:
            // Connector 0 sits at the origin and faces backwards (180); the far end lies on the x
            // axis and faces forwards.
            return {{0, 0, 180}, {L, 0, 0}};
        case 1:
            // End of an arc that leaves the origin along +x. For R = 360 and a = 30 it is x = 180,
            // y = 360 - 311.7691 = 48.2309, with heading 30.
            return {{0, 0, 180}, {R * std::sin(Rad(a)), R - R * std::cos(Rad(a)), a}};
        case 2:
        case 3: {
            // The branch follows the arc for the full angle unless the straight leg is shorter;
            // then it is cut at x = L and the heading shrinks with it. For L = 110, R = 490, a =
            // 13 the arc would reach x = 110.226, so x becomes 110, phi 12.9729 and y 12.5065. R
            // must not be zero, as x is divided by it.
            double x = R * std::sin(Rad(a));
            if (L < x) x = L;
            double q = x / R;
            // asin is defined only up to 1, so a ratio above that is held at 1 to keep NaN out of
            // phi.
            if (q > 1) q = 1;
            const double phi = Deg(std::asin(q));
            const double y = R - R * std::cos(Rad(phi));
            // Kind 3 branches to the right. The left case below mirrors y and uses 360 - phi,
            // which keeps headings in the range 0 to 360.
            if (r.kind == 3) return {{0, 0, 180}, {L, 0, 0}, {x, y, phi}};
            return {{0, 0, 180}, {L, 0, 0}, {x, -y, 360 - phi}};
        }
        case 5:
        case 8: {
            // Both routes have length L and cross at their midpoints (h, 0), so the second route
            // is the first one turned by a about that point. For L = 193 and a = 30, h is 96.5 and
            // the ends are (12.9286, -48.25) facing 210 and (180.0714, 48.25) facing 30.
            const double h = L / 2;
            return {{0, 0, 180},
                    {L, 0, 0},
                    {h * (1 - std::cos(Rad(a))), -h * std::sin(Rad(a)), a + 180},
                    {h * (1 + std::cos(Rad(a))), h * std::sin(Rad(a)), a}};
        }
        case 6:
            // A bumper can be joined at one end only, so its length does not show up in the
            // connectors.
            return {{0, 0, 180}};
        default:
            // Kinds without a formula give no connectors, so a row of such a kind that lists none
            // itself fails the count check in MakerRowsHaveTheFormulaConnectors.
            return {};
    }
}

// The shared catalog, only read here. Tests that change a catalog make their own TrackCatalog.
const TrackCatalog& Cat() { return GetTrackCatalog(); }

// Lets the table's flag names be compared in a loop. A name missing from this list fails the test
// instead of silently counting as false.
bool HasFlag(const CatalogEntry& e, const std::string& flag) {
    if (flag == "bridge") return e.bridge;
    if (flag == "pair") return e.pair;
    if (flag == "ramp") return e.ramp;
    if (flag == "turnoutSet") return e.turnoutSet;
    if (flag == "frog") return e.frog;
    ADD_FAILURE() << "unknown flag " << flag;
    return false;
}

// True when s is well-formed UTF-8.
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes that the lead byte calls for: the degree sign C2
        // B0 has lead byte C2 and so n = 1. Stray continuation bytes, C0, C1 and values above F4
        // are refused as lead bytes.
        int n = 0;
        if (c < 0x80) n = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) n = 1;
        else if ((c & 0xF0) == 0xE0) n = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) n = 3;
        else return false;
        for (int k = 1; k <= n; ++k) {
            // The string ends in the middle of a character.
            if (i + k >= s.size()) return false;
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The whole catalog against the table.

TEST(TrackCatalogTable, TableFileHas250Rows) {
    // ASSERT stops here on a wrong size. The loop then shows that pos equals the index, so no row
    // is missing, doubled or out of order.
    ASSERT_EQ(Table().size(), 250u);
    for (size_t i = 0; i < Table().size(); ++i) EXPECT_EQ(Table()[i].pos, static_cast<int>(i));
}

TEST(TrackCatalogTable, EveryPositionMatchesItsRow) {
    ASSERT_EQ(Table().size(), 250u);
    ASSERT_EQ(Cat().Count(), 250);
    for (const TableRow& r : Table()) {
        // Adds the row to each failure message inside the loop, which would otherwise give only
        // the values.
        SCOPED_TRACE("position " + std::to_string(r.pos) + " article " + r.article);
        const CatalogEntry* e = Cat().At(r.pos);
        // An ASSERT, because the lines below read through the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->article, r.article);
        EXPECT_EQ(e->name, r.name);
        EXPECT_EQ(e->system, r.system);
        EXPECT_EQ(e->kind, r.kind);
        // Curve lengths are given rounded to four decimals; everything else exactly.
        EXPECT_NEAR(e->length, r.length, r.kind == 1 ? 5.0001e-5 : 1e-9);
        EXPECT_NEAR(e->radius, r.radius, 1e-9);
        EXPECT_NEAR(e->angle, r.angle, 1e-9);
        for (const char* flag : {"bridge", "pair", "ramp", "turnoutSet", "frog"}) {
            // Compares in both directions: a flag set in the catalog but absent from the table
            // fails as well.
            EXPECT_EQ(HasFlag(*e, flag), r.flags.count(flag) == 1) << flag;
        }
        // The two size checks are ASSERTs because the loops below index both vectors with the same
        // k.
        ASSERT_EQ(e->ConnectorCount(), r.connectorCount);
        ASSERT_EQ(e->connectorSystems.size(), r.connectorSystems.size());
        for (size_t k = 0; k < r.connectorSystems.size(); ++k) {
            EXPECT_EQ(e->connectorSystems[k], r.connectorSystems[k]);
        }
        for (int k = 0; k < e->ConnectorCount(); ++k) {
            // A new entry has its connectors unoccupied, and each one carries its own place in the
            // vector as index.
            EXPECT_TRUE(e->connectors[k].free);
            EXPECT_EQ(e->connectors[k].index, k);
        }
        // Listed connectors (59087/59088 are computed; the table gives them to four decimals).
        for (size_t k = 0; k < r.connectors.size(); ++k) {
            SCOPED_TRACE("connector " + std::to_string(k));
            // Half a unit in the fourth decimal, with a little slack for floating point: the most
            // that rounding the listed value can shift it.
            EXPECT_NEAR(e->connectors[k].x, r.connectors[k].x, 5.0001e-5);
            EXPECT_NEAR(e->connectors[k].y, r.connectors[k].y, 5.0001e-5);
            EXPECT_NEAR(e->connectors[k].heading, r.connectors[k].h, 5.0001e-5);
        }
        // Compares pointers, so lookup by article and lookup by position must lead to the same
        // object, not merely to equal ones.
        EXPECT_EQ(Cat().Find(r.article), e);
    }
    EXPECT_EQ(Cat().At(250), nullptr);
}

TEST(TrackCatalogTable, MakerRowsHaveTheFormulaConnectors) {
    int checked = 0;
    for (const TableRow& r : Table()) {
        // What remains are the rows whose connectors the table leaves to the formulas, so the two
        // sides of this comparison are computed separately.
        if (!r.connectors.empty() || r.ring) continue;
        SCOPED_TRACE("article " + r.article);
        const CatalogEntry* e = Cat().Find(r.article);
        ASSERT_NE(e, nullptr);
        const std::vector<Xyh> want = FormulaConnectors(r);
        ASSERT_EQ(e->ConnectorCount(), static_cast<int>(want.size()));
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(e->connectors[k].x, want[k].x, 1e-9);
            EXPECT_NEAR(e->connectors[k].y, want[k].y, 1e-9);
            EXPECT_NEAR(e->connectors[k].heading, want[k].h, 1e-9);
        }
        // Curves: the stored length is the arc length R*a*pi/180.
        if (r.kind == 1) {
            // The arc length is recomputed here to 1e-9 because the table holds it to four
            // decimals only. R = 360 and a = 30 give 188.4956.
            EXPECT_NEAR(e->length, r.radius * r.angle * kPi / 180.0, 1e-9);
        }
        // Counting the rows guards against a loop that skips too much and passes without having
        // compared anything.
        ++checked;
    }
    EXPECT_EQ(checked, 250 - 2 - 44);  // 2 turntables, 44 rows with listed connectors
}

// For a turntable, radius is that of the connector circle and angle is the step between
// neighbours. Count times step closes the circle: 30 * 12 = 360 and 48 * 7.5 = 360.
TEST(TrackCatalogTable, TurntableRings) {
    struct Ring {
        const char* article;
        int count;
        double radius, step;
    };
    for (const Ring& t : {Ring{"74861", 30, 139, 12}, Ring{"7286", 48, 193, 7.5}}) {
        SCOPED_TRACE(t.article);
        const CatalogEntry* e = Cat().Find(t.article);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, kTurntable);
        EXPECT_DOUBLE_EQ(e->radius, t.radius);
        EXPECT_DOUBLE_EQ(e->angle, t.step);
        ASSERT_EQ(e->ConnectorCount(), t.count);
        for (int i = 0; i < t.count; ++i) {
            const double a = i * t.step;
            // Connector i lies at angle i * step and faces outwards, so its heading equals its
            // angle on the circle.
            EXPECT_NEAR(e->connectors[i].x, t.radius * std::cos(Rad(a)), 1e-9);
            EXPECT_NEAR(e->connectors[i].y, t.radius * std::sin(Rad(a)), 1e-9);
            EXPECT_NEAR(e->connectors[i].heading, a, 1e-9);
            EXPECT_EQ(e->connectors[i].index, i);
        }
    }
    // Connector 0 of a turntable is on the ring, not at the origin.
    EXPECT_NEAR(Cat().Find("74861")->connectors[0].x, 139, 1e-9);
    EXPECT_NEAR(Cat().Find("74861")->connectors[15].x, -139, 1e-9);
    EXPECT_NEAR(Cat().Find("7286")->connectors[12].y, 193, 1e-9);
}

// ---------------------------------------------------------------------------
// The maker formulas against the connectors the table lists.

TEST(TrackCatalogMakers, ReproduceTheListedConnectorsExceptTheKnownDeviations) {
    // Rows with listed connectors whose geometry is not the maker's (table wins).
    const std::set<std::string> deviating = {
        "24711", "24712",           // slim turnouts: (233.485, +-24.729) facing 347.908 / 12.092
        "8560",                     // Z double slip: ends at x = 0 and 112.8, y +-12.8519
        "2260",                     // K double slip: 6.41 / 162.49 instead of 6.43 / 162.47
        "59092",                    // frog piece
        "59087", "59088",           // Gauge 1 turnouts: 8 mm trimmed (Build step 6)
        "59083", "59084",           // turnout sets: diverging end at the end of the set
        "59093", "59094",           // parallel second route
    };
    int agreeing = 0;
    for (const TableRow& r : Table()) {
        if (r.connectors.empty()) continue;
        if (r.kind != 2 && r.kind != 3 && r.kind != 5 && r.kind != 8) continue;  // no maker for 4, 11
        SCOPED_TRACE("article " + r.article);
        const double a = std::fabs(r.angle);
        CatalogEntry m;
        if (r.kind == 2 || r.kind == 3) {
            // 24712 stores -12.1 although it is a right turnout; the maker gets the positive angle.
            m = MakeTurnoutEntry(r.system, r.article, r.name, r.kind, r.length, r.radius, a);
        } else if (r.kind == 5) {
            m = MakeDoubleSlipEntry(r.system, r.article, r.name, r.length, r.radius, a);
        } else {
            m = MakeCrossingEntry(r.system, r.article, r.name, r.length, r.radius, a);
        }
        // Three-way turnouts (kind 2, positive angle, four connectors): the maker's left
        // branch is the table's connector 3.
        std::vector<Xyh> listed = r.connectors;
        // The turnout maker gives a single branch, so the right branch at index 2 is taken out
        // before comparing. Positive angle together with four connectors tells these from kind 2
        // rows such as 59093, which have another layout.
        if (r.kind == 2 && r.angle > 0 && listed.size() == 4) listed = {listed[0], listed[1], listed[3]};
        ASSERT_EQ(m.ConnectorCount(), static_cast<int>(listed.size()));
        // The largest difference over x, y and heading, so one limit covers both lengths and
        // degrees.
        double worst = 0;
        for (size_t k = 0; k < listed.size(); ++k) {
            worst = std::max(worst, std::fabs(m.connectors[k].x - listed[k].x));
            worst = std::max(worst, std::fabs(m.connectors[k].y - listed[k].y));
            worst = std::max(worst, std::fabs(m.connectors[k].heading - listed[k].h));
        }
        // The list is checked both ways: a row that is named as deviating but fits the maker fails
        // too, so an entry has to be removed once its geometry is made to agree.
        if (deviating.count(r.article)) {
            EXPECT_GT(worst, 0.01) << "listed as deviating but agrees with the maker";
        } else {
            EXPECT_LE(worst, 0.01);  // the table gives two decimals (59091 one)
            ++agreeing;
        }
    }
    // 24611 24612 24630 24740 24649 24640 24624 24720 62611 62612 62630 62624 2257 2258 2259 2270 2275 59091
    EXPECT_EQ(agreeing, 18);
}

TEST(TrackCatalogMakers, StraightCurveBumper) {
    // The article does not exist in the catalog: the maker takes the values as passed and does no
    // lookup.
    const CatalogEntry s = MakeStraightEntry(kMarklinK, "x1", "n1", 180);
    EXPECT_EQ(s.article, "x1");
    EXPECT_EQ(s.name, "n1");
    EXPECT_EQ(s.system, kMarklinK);
    EXPECT_EQ(s.kind, kStraight);
    EXPECT_DOUBLE_EQ(s.length, 180);
    EXPECT_DOUBLE_EQ(s.radius, 0);
    EXPECT_DOUBLE_EQ(s.angle, 0);
    ASSERT_EQ(s.ConnectorCount(), 2);
    EXPECT_DOUBLE_EQ(s.connectors[0].heading, 180);
    EXPECT_DOUBLE_EQ(s.connectors[1].x, 180);
    EXPECT_DOUBLE_EQ(s.connectors[1].heading, 0);
    // The maker leaves the flags and connector systems at their defaults.
    EXPECT_FALSE(s.bridge || s.pair || s.turnoutSet || s.frog || s.ramp);
    EXPECT_TRUE(s.connectorSystems.empty());

    const CatalogEntry c = MakeCurveEntry(kMarklinC, "24130", "n", 360, 30);
    EXPECT_EQ(c.kind, kCurve);
    // MakeCurveEntry takes no length; it stores the arc length 360 * 30 * pi / 180.
    EXPECT_NEAR(c.length, 188.4956, 5e-5);
    EXPECT_NEAR(c.connectors[1].x, 180, 1e-9);
    EXPECT_NEAR(c.connectors[1].y, 48.2309, 5e-5);
    EXPECT_DOUBLE_EQ(c.connectors[1].heading, 30);

    const CatalogEntry b = MakeBumperEntry(kMarklinC, "24977", "n", 48.3);
    EXPECT_EQ(b.kind, kBumper);
    // The length is stored although the only connector, at the origin, does not reflect it.
    EXPECT_DOUBLE_EQ(b.length, 48.3);
    ASSERT_EQ(b.ConnectorCount(), 1);
    EXPECT_DOUBLE_EQ(b.connectors[0].x, 0);
    EXPECT_DOUBLE_EQ(b.connectors[0].heading, 180);
    EXPECT_EQ(b.connectors[0].index, 0);
    EXPECT_TRUE(b.connectors[0].free);
}

TEST(TrackCatalogMakers, TurnoutShortStraightLeg) {
    // The Z turnouts end their diverging leg at x = L with a heading below a.
    const CatalogEntry l = MakeTurnoutEntry(kMarklinZ, "8562", "n", kLeftTurnout, 110, 490, 13);
    // The maker is given 13 and negates it for a left turnout; the right one below keeps +13.
    EXPECT_DOUBLE_EQ(l.angle, -13);
    ASSERT_EQ(l.ConnectorCount(), 3);
    // The full arc would end at x = 490 * sin(13) = 110.226, beyond the leg of 110, so it is cut
    // there and the heading becomes 360 - 12.9729 instead of 347.
    EXPECT_NEAR(l.connectors[2].x, 110, 1e-9);
    EXPECT_NEAR(l.connectors[2].y, -12.5065, 5e-5);
    EXPECT_NEAR(l.connectors[2].heading, 347.0271, 5e-5);
    const CatalogEntry r = MakeTurnoutEntry(kMarklinZ, "8563", "n", kRightTurnout, 110, 490, 13);
    EXPECT_DOUBLE_EQ(r.angle, 13);
    EXPECT_NEAR(r.connectors[2].y, 12.5065, 5e-5);
    EXPECT_NEAR(r.connectors[2].heading, 12.9729, 5e-5);
    // The catalog rows must show the same cut branch as the maker called directly above.
    for (const char* art : {"8562", "8565"}) {
        const CatalogEntry* e = Cat().Find(art);
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(e->angle, -13);
        EXPECT_NEAR(e->connectors[2].x, 110, 1e-9);
        EXPECT_NEAR(e->connectors[2].y, -12.5065, 5e-5);
        EXPECT_NEAR(e->connectors[2].heading, 347.0271, 5e-5);
    }
}

TEST(TrackCatalogMakers, CrossingAndDoubleSlip) {
    const CatalogEntry x = MakeCrossingEntry(kMarklinM, "5114", "n", 193, 360, 30);
    EXPECT_EQ(x.kind, kCrossing);
    EXPECT_DOUBLE_EQ(x.radius, 360);  // the maker stores the radius passed
    ASSERT_EQ(x.ConnectorCount(), 4);
    EXPECT_NEAR(x.connectors[2].x, 96.5 - 96.5 * std::cos(Rad(30)), 1e-9);
    EXPECT_NEAR(x.connectors[2].y, -48.25, 1e-9);
    EXPECT_NEAR(x.connectors[2].heading, 210, 1e-9);
    EXPECT_NEAR(x.connectors[3].y, 48.25, 1e-9);
    // A double slip has the connector layout of a crossing with the same length and angle; only
    // the kind differs.
    const CatalogEntry d = MakeDoubleSlipEntry(kMarklinM, "5128", "n", 193, 360, 30);
    EXPECT_EQ(d.kind, kDoubleSlip);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(d.connectors[k].x, x.connectors[k].x);
        EXPECT_DOUBLE_EQ(d.connectors[k].y, x.connectors[k].y);
        EXPECT_DOUBLE_EQ(d.connectors[k].heading, x.connectors[k].heading);
    }
    // The M track crossings keep a radius in the catalog, while the articles in the loop below
    // store 0, so code that reads radius must be ready for zero on these kinds.
    EXPECT_DOUBLE_EQ(Cat().Find("5114")->radius, 360);
    EXPECT_DOUBLE_EQ(Cat().Find("5215")->radius, 437.4);
    for (const char* art : {"24740", "24649", "24640", "8559", "2257", "2258", "2259"}) {
        EXPECT_DOUBLE_EQ(Cat().Find(art)->radius, 0) << art;
    }
}

TEST(TrackCatalogMakers, Gauge1TurnoutsFollowBuildStep6) {
    // s is the side, 1 for right and -1 for left, and turns into the sign of the angle and of the
    // branch's y.
    for (int s : {1, -1}) {
        const CatalogEntry* e = Cat().Find(s > 0 ? "59087" : "59088");
        ASSERT_NE(e, nullptr);
        // 1394 * sin(15) = 360.794 is below 361.9, so the leg does not cut the branch and phi is
        // the full 15 degrees.
        const double x = std::min(361.9, 1394 * std::sin(Rad(15)));
        const double phi = Deg(std::asin(x / 1394));
        EXPECT_EQ(e->kind, s > 0 ? kRightTurnout : kLeftTurnout);
        EXPECT_DOUBLE_EQ(e->angle, 15.0 * s);
        EXPECT_DOUBLE_EQ(e->length, 361.9);
        EXPECT_DOUBLE_EQ(e->radius, 1394);
        ASSERT_EQ(e->ConnectorCount(), 3);
        // The straight end is pulled back by 8, from 361.9 to 353.9, while the stored length stays
        // 361.9.
        EXPECT_NEAR(e->connectors[1].x, 353.9, 1e-9);
        EXPECT_NEAR(e->connectors[1].y, 0, 1e-12);
        // The branch end is pulled back by 8 along its own heading, not along x: 360.794 - 7.7274
        // = 353.0663, and y = 47.4994 - 2.0706 = 45.4288. The heading stays as it was.
        EXPECT_NEAR(e->connectors[2].x, x - 8 * std::cos(Rad(phi)), 1e-9);
        EXPECT_NEAR(e->connectors[2].y, s * ((1 - std::cos(Rad(phi))) * 1394 - 8 * std::sin(Rad(phi))), 1e-9);
        EXPECT_NEAR(e->connectors[2].heading, s > 0 ? phi : 360 - phi, 1e-9);
        // Fixed numbers beside the formula, so that a mistake made both here and in the catalog
        // would still show.
        EXPECT_NEAR(e->connectors[2].x, 353.0663, 5e-5);
        EXPECT_NEAR(e->connectors[2].y, 45.4288 * s, 5e-5);
    }
}

// ---------------------------------------------------------------------------
// Edge cases.

TEST(TrackCatalogEdgeCases, Find) {
    const CatalogEntry* e = Cat().Find("24188");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->article, "24188");
    EXPECT_EQ(e->kind, kStraight);
    EXPECT_DOUBLE_EQ(e->length, 188.3);
    // Lookup is by the exact string: blanks are not trimmed and, as "74636t" shows, case matters.
    EXPECT_EQ(Cat().Find("24188 "), nullptr);
    EXPECT_EQ(Cat().Find(" 24188"), nullptr);
    EXPECT_EQ(Cat().Find(""), nullptr);
    EXPECT_EQ(Cat().Find("99999"), nullptr);
    EXPECT_EQ(Cat().Find("74636t"), nullptr);
    EXPECT_EQ(Cat().Find(std::string("24188")), e);
}

TEST(TrackCatalogEdgeCases, Aliases) {
    const std::map<std::string, std::string> aliases = {
        {"62636", "74636T"}, {"62620", "74620T"}, {"62623", "74623T"}, {"62613", "74613T"}};
    for (const auto& [alias, target] : aliases) {
        SCOPED_TRACE(alias);
        const CatalogEntry* e = Cat().Find(alias);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->article, target);
        // An alias leads to the target's own entry, so code that reads article from the result
        // gets the target's number and not the one it asked for.
        EXPECT_EQ(e, Cat().Find(target));
        EXPECT_EQ(e->system, kTrixC);
    }
    EXPECT_EQ(Cat().Count(), 250);
    std::set<std::string> articles;
    for (int i = 0; i < Cat().Count(); ++i) {
        const std::string& a = Cat().At(i)->article;
        // Aliases live in the index only; they add no position and appear as no entry's article.
        EXPECT_EQ(aliases.count(a), 0u) << a << " at " << i;
        // insert().second is false for a repeated value. Articles must be unique because adding
        // one again moves its key to the new position, and Find would no longer reach the earlier
        // entry.
        EXPECT_TRUE(articles.insert(a).second) << "duplicate article " << a;
    }
}

TEST(TrackCatalogEdgeCases, At) {
    EXPECT_EQ(Cat().At(-1), nullptr);
    EXPECT_EQ(Cat().At(250), nullptr);
    EXPECT_EQ(Cat().At(1000000), nullptr);
    ASSERT_NE(Cat().At(0), nullptr);
    EXPECT_EQ(Cat().At(0)->article, "24188");
    ASSERT_NE(Cat().At(249), nullptr);
    EXPECT_EQ(Cat().At(249)->article, "5191");
    // Positions in the middle of the list pin the order, which a check of the first and last entry
    // would not.
    ASSERT_NE(Cat().At(171), nullptr);
    EXPECT_EQ(Cat().At(171)->article, "7263M");
    EXPECT_EQ(Cat().At(171)->system, kMarklinM);
    EXPECT_EQ(Cat().At(170)->article, "7268");
    EXPECT_EQ(Cat().At(175)->article, "7286");
}

TEST(TrackCatalogEdgeCases, Curve24130) {
    const CatalogEntry* e = Cat().Find("24130");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kCurve);
    EXPECT_DOUBLE_EQ(e->radius, 360);
    EXPECT_DOUBLE_EQ(e->angle, 30);
    EXPECT_NEAR(e->length, 188.4956, 5e-5);
    ASSERT_EQ(e->ConnectorCount(), 2);
    EXPECT_NEAR(e->connectors[0].x, 0, 1e-12);
    EXPECT_NEAR(e->connectors[0].y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(e->connectors[0].heading, 180);
    EXPECT_NEAR(e->connectors[1].x, 180, 1e-9);
    EXPECT_NEAR(e->connectors[1].y, 48.2309, 5e-5);
    EXPECT_NEAR(e->connectors[1].heading, 30, 1e-12);
}

TEST(TrackCatalogEdgeCases, AdapterConnectorSystems) {
    const CatalogEntry* a = Cat().Find("24922");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->system, kMarklinC);
    // The stored numbers are the system constants: 0 is kMarklinC and 1 is kMarklinK.
    EXPECT_EQ(a->connectorSystems, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(a->ConnectorSystem(0), kMarklinC);
    EXPECT_EQ(a->ConnectorSystem(1), kMarklinK);
    const CatalogEntry* b = Cat().Find("2291");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->system, kMarklinK);
    EXPECT_EQ(b->ConnectorSystem(0), kMarklinK);
    EXPECT_EQ(b->ConnectorSystem(1), kMarklinM);
    const CatalogEntry* c = Cat().Find("24951");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->system, kMarklinC);
    EXPECT_EQ(c->ConnectorSystem(0), kMarklinC);
    EXPECT_EQ(c->ConnectorSystem(1), kMarklinM);
    // Beyond the list, and for every other entry: the entry's system.
    EXPECT_EQ(c->ConnectorSystem(2), kMarklinC);
    // An index outside the list falls back to the system of the entry instead of failing, so
    // callers need not test whether an entry is an adapter.
    EXPECT_EQ(c->ConnectorSystem(-1), kMarklinC);
    int adapters = 0;
    for (int i = 0; i < Cat().Count(); ++i) {
        const CatalogEntry* e = Cat().At(i);
        if (!e->connectorSystems.empty()) {
            ++adapters;
            continue;
        }
        for (int k = 0; k < e->ConnectorCount(); ++k) EXPECT_EQ(e->ConnectorSystem(k), e->system);
    }
    // The three are 24922, 2291 and 24951, tested above.
    EXPECT_EQ(adapters, 3);
}

TEST(TrackCatalogEdgeCases, SystemShortName) {
    CatalogEntry e;
    e.system = 5;
    EXPECT_EQ(e.SystemShortName(), "Minitrix N");
    // The known systems are 0 to 8. A number on either side of that range gives "Unknown".
    e.system = 9;
    EXPECT_EQ(e.SystemShortName(), "Unknown");
    e.system = -1;
    EXPECT_EQ(e.SystemShortName(), "Unknown");
    // The index in this list is the system number. The letters are written as UTF-8 bytes; a hex
    // escape runs on over following hex digits, and here the "r" ends it.
    const std::vector<std::string> names = {"M\xC3\xA4rklin C", "M\xC3\xA4rklin K", "M\xC3\xA4rklin Z",
                                            "TRIX C", "Rokuhan Z", "Minitrix N", "Kato N",
                                            "M\xC3\xA4rklin Gauge 1", "M\xC3\xA4rklin M-Track"};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(CatalogEntry::SystemShortName(s), names[static_cast<size_t>(s)]);
    EXPECT_EQ(Cat().Find("5191")->SystemShortName(), "M\xC3\xA4rklin M-Track");
}

TEST(TrackCatalogEdgeCases, CountPerSystem) {
    std::map<int, int> count;
    for (int i = 0; i < Cat().Count(); ++i) ++count[Cat().At(i)->system];
    EXPECT_EQ(count[kMarklinC], 50);
    EXPECT_EQ(count[kMarklinK], 54);
    EXPECT_EQ(count[kMarklinZ], 36);
    EXPECT_EQ(count[kTrixC], 33);
    EXPECT_EQ(count[kMarklinGauge1], 31);
    EXPECT_EQ(count[kMarklinM], 46);
    // count() is used because operator[] would insert a zero entry for a system that is looked up.
    // The six totals above already add up to 250.
    EXPECT_EQ(count.count(kRokuhanZ) + count.count(kMinitrixN) + count.count(kKatoN), 0u);
    EXPECT_EQ(Cat().Count(), 250);
}

TEST(TrackCatalogEdgeCases, NamesAreExactUtf8) {
    const std::string deg = "\xC2\xB0";
    int withDegree = 0, withInch = 0;
    for (int i = 0; i < Cat().Count(); ++i) {
        const std::string& n = Cat().At(i)->name;
        SCOPED_TRACE(n);
        EXPECT_TRUE(IsUtf8(n));
        EXPECT_EQ(n.find("\xE2\x80\xB3"), std::string::npos);  // double prime
        EXPECT_EQ(n.find("\xE2\x80\x9D"), std::string::npos);  // right double quotation mark
        EXPECT_EQ(n.find("\xE2\x88\x92"), std::string::npos);  // minus sign
        // The only non-ASCII character of any name is the degree sign.
        std::string rest = n;
        // Removes each two-byte degree sign; every pass shortens the string, so the loop ends. The
        // line after it then needs to check only that what is left is ASCII.
        for (size_t p = rest.find(deg); p != std::string::npos; p = rest.find(deg)) rest.erase(p, 2);
        for (char c : rest) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        if (n.find(deg) != std::string::npos) ++withDegree;
        if (n.find('"') != std::string::npos) ++withInch;
        // Every name starts with the article number (without its T or M suffix).
        std::string art = Cat().At(i)->article;
        if (!art.empty() && (art.back() == 'T' || art.back() == 'M')) art.pop_back();
        // rfind from position 0 can match only at the start, which makes it a prefix test. For
        // 74636T the name has to start with 74636.
        EXPECT_EQ(n.rfind(art, 0), 0u);
    }
    // Shows that names with these characters do exist, so the checks in the loop had something to
    // work on.
    EXPECT_GT(withDegree, 0);
    EXPECT_GT(withInch, 0);
    EXPECT_EQ(Cat().Find("8500")->name, "8500 Straight 110mm / 4-3/8\"");
    EXPECT_EQ(Cat().Find("8501")->name, "8501 Straight 55mm / 2-3/16\" (half)");
    EXPECT_EQ(Cat().Find("24130")->name, "24130 (30\xC2\xB0) R1 - 360mm (14-3/16)");
    EXPECT_EQ(Cat().Find("22715")->name,
              "22715 Left Turnout Length 225 mm / 8-7/8\" / Radius 902.4 mm / 35-1/2\"");
    // This name spells out "deg" while 8560 has the degree sign. Names are kept as they are, not
    // brought to one form.
    EXPECT_EQ(Cat().Find("62624")->name, "62624 Double Slip Switch 24.3deg");
    EXPECT_EQ(Cat().Find("8560")->name, "8560 Double Slip Switch 13\xC2\xB0");
}

TEST(TrackCatalogEdgeCases, ValuesThatDifferFromTheirNeighbours) {
    EXPECT_DOUBLE_EQ(Cat().Find("74620")->length, 188.3);
    EXPECT_DOUBLE_EQ(Cat().Find("74620T")->length, 188.3);
    EXPECT_DOUBLE_EQ(Cat().Find("7262")->length, 180);

    const CatalogEntry* s = Cat().Find("24712");
    EXPECT_EQ(s->kind, kRightTurnout);
    // The one place to look for the side of a turnout is kind, not the sign of the angle.
    // MakeTurnoutEntry would store a positive angle for this kind.
    EXPECT_DOUBLE_EQ(s->angle, -12.1);
    EXPECT_DOUBLE_EQ(Cat().Find("24711")->angle, -12.1);
    EXPECT_DOUBLE_EQ(s->connectors[2].x, 233.485);
    EXPECT_DOUBLE_EQ(s->connectors[2].y, 24.729);
    EXPECT_DOUBLE_EQ(s->connectors[2].heading, 12.092);

    // Three-way turnouts carry the left turnout kind, a positive angle and four connectors, with
    // the right branch before the left one.
    for (const char* art : {"24630", "62630", "2270", "59091"}) {
        const CatalogEntry* e = Cat().Find(art);
        EXPECT_EQ(e->kind, kLeftTurnout) << art;
        EXPECT_GT(e->angle, 0) << art;
        EXPECT_EQ(e->ConnectorCount(), 4) << art;
        EXPECT_GT(e->connectors[2].y, 0) << art;  // right branch
        EXPECT_LT(e->connectors[3].y, 0) << art;  // left branch
    }
    EXPECT_EQ(Cat().Find("5214")->kind, kCurvedTurnout);
    EXPECT_EQ(Cat().Find("5214")->ConnectorCount(), 4);

    const CatalogEntry* l = Cat().Find("59085");
    // The mirror image of 59085: its angle is positive although the branches go to negative y,
    // where heading 337.5 is 360 - 22.5.
    EXPECT_DOUBLE_EQ(l->angle, -22.5);
    EXPECT_GT(l->connectors[1].y, 0);
    EXPECT_GT(l->connectors[2].y, 0);
    EXPECT_DOUBLE_EQ(l->connectors[1].heading, 22.5);
    const CatalogEntry* r = Cat().Find("59086");
    EXPECT_DOUBLE_EQ(r->angle, 22.5);
    EXPECT_LT(r->connectors[1].y, 0);
    EXPECT_DOUBLE_EQ(r->connectors[2].heading, 337.5);

    for (const char* art : {"59093", "59094"}) {
        const CatalogEntry* e = Cat().Find(art);
        // The second route runs from x = 0 to x = 533.5 at a constant y of 106.1, so connectors 2
        // and 3 do not meet the first route.
        EXPECT_DOUBLE_EQ(e->connectors[2].x, 0);
        EXPECT_DOUBLE_EQ(e->connectors[2].y, 106.1);
        EXPECT_DOUBLE_EQ(e->connectors[3].x, 533.5);
        EXPECT_DOUBLE_EQ(e->connectors[3].y, 106.1);
    }

    int uncouplerKind = 0;
    // The comparison adds 1 or 0, so this counts the entries of that kind.
    for (int i = 0; i < Cat().Count(); ++i) uncouplerKind += Cat().At(i)->kind == kUncoupler;
    EXPECT_EQ(uncouplerKind, 1);
    EXPECT_EQ(Cat().Find("5112")->kind, kUncoupler);
    for (const char* art : {"24997", "62997", "8587", "2297"}) EXPECT_EQ(Cat().Find(art)->kind, kStraight) << art;
    for (const char* art : {"74871", "7287"}) {
        EXPECT_EQ(Cat().Find(art)->kind, kStraight);
        EXPECT_DOUBLE_EQ(Cat().Find(art)->length, 57.5);
    }
    EXPECT_TRUE(Cat().Find("59092")->frog);
    EXPECT_TRUE(Cat().Find("59083")->turnoutSet);
    EXPECT_TRUE(Cat().Find("59084")->turnoutSet);
}

TEST(TrackCatalogEdgeCases, Copy62624) {
    const CatalogEntry* src = Cat().Find("24624");
    const CatalogEntry* cp = Cat().Find("62624");
    ASSERT_NE(src, nullptr);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->article, "62624");
    EXPECT_EQ(cp->name, "62624 Double Slip Switch 24.3deg");
    EXPECT_EQ(cp->system, kTrixC);
    EXPECT_EQ(src->system, kMarklinC);
    EXPECT_EQ(cp->kind, src->kind);
    // Exact comparison of doubles, here and for the connectors: the copy must hold the very same
    // values, and only article, name and system may set it apart.
    EXPECT_EQ(cp->length, src->length);
    EXPECT_EQ(cp->radius, src->radius);
    EXPECT_EQ(cp->angle, src->angle);
    ASSERT_EQ(cp->ConnectorCount(), src->ConnectorCount());
    for (int k = 0; k < cp->ConnectorCount(); ++k) {
        EXPECT_EQ(cp->connectors[k].x, src->connectors[k].x);
        EXPECT_EQ(cp->connectors[k].y, src->connectors[k].y);
        EXPECT_EQ(cp->connectors[k].heading, src->connectors[k].heading);
    }
}

TEST(TrackCatalogEdgeCases, PiecesStartAtConnectorZero) {
    for (int i = 0; i < Cat().Count(); ++i) {
        const CatalogEntry* e = Cat().At(i);
        // Connector 0 of a turntable lies on its circle, so the rule below does not hold for it.
        if (e->kind == kTurntable) continue;
        SCOPED_TRACE(e->article);
        ASSERT_GE(e->ConnectorCount(), 1);
        // Each other piece starts at its own origin with connector 0 facing back. Code that places
        // a piece can count on this.
        EXPECT_EQ(e->connectors[0].x, 0);
        EXPECT_EQ(e->connectors[0].y, 0);
        EXPECT_EQ(e->connectors[0].heading, 180);
        for (const ConnectorPose& c : e->connectors) {
            EXPECT_GE(c.heading, 0);
            // Headings are stored in the half-open range from 0 up to but not including 360, so a
            // left branch is 360 - phi and never negative.
            EXPECT_LT(c.heading, 360);
        }
    }
}

// ---------------------------------------------------------------------------
// The catalog object itself.

TEST(TrackCatalogObject, AddIndexSlotAndRebuild) {
    // A new catalog is empty and lookups in it return null; the built-in rows come only with
    // Build().
    TrackCatalog cat;
    EXPECT_FALSE(cat.IsBuilt());
    EXPECT_EQ(cat.Count(), 0);
    EXPECT_EQ(cat.At(0), nullptr);
    EXPECT_EQ(cat.Find("24188"), nullptr);
    cat.Add(MakeStraightEntry(0, "a", "first", 10));
    cat.Add(MakeStraightEntry(0, "b", "second", 20));
    EXPECT_EQ(cat.Count(), 2);
    EXPECT_EQ(cat.Find("a")->name, "first");
    // Held across the next Add to show that growing the catalog does not move the existing
    // entries.
    const CatalogEntry* first = cat.Find("a");
    cat.Add(MakeStraightEntry(0, "a", "third", 30));  // an existing key takes the new position
    EXPECT_EQ(cat.Count(), 3);
    EXPECT_EQ(cat.Find("a")->name, "third");
    EXPECT_EQ(cat.At(0), first);  // earlier pointers stay valid
    EXPECT_EQ(cat.At(0)->name, "first");
    // Asking for the slot of an unknown key creates it, and until a position is assigned Find
    // returns the first entry for that key instead of null.
    EXPECT_EQ(cat.IndexSlot("zz"), 0);  // created with position 0
    EXPECT_EQ(cat.Find("zz"), cat.At(0));
    // The slot is returned by reference, which is how a second key is pointed at an existing entry
    // without adding one.
    cat.IndexSlot("zz") = 1;
    EXPECT_EQ(cat.Find("zz")->name, "second");
    EXPECT_EQ(cat.Count(), 3);

    // Build starts afresh: the three entries added by hand and the "zz" key are gone, and the
    // aliases are in place again.
    cat.Build();
    EXPECT_TRUE(cat.IsBuilt());
    EXPECT_EQ(cat.Count(), 250);
    EXPECT_EQ(cat.Find("a"), nullptr);
    EXPECT_EQ(cat.Find("zz"), nullptr);
    EXPECT_EQ(cat.Find("62636")->article, "74636T");
}

TEST(TrackCatalogObject, GetTrackCatalogIsOneBuiltObject) {
    const TrackCatalog& a = GetTrackCatalog();
    const TrackCatalog& b = GetTrackCatalog();
    // Same address, so pointers obtained through one call can be compared with those from another.
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a.IsBuilt());
    EXPECT_EQ(a.Find("24188"), b.Find("24188"));
}

TEST(TrackCatalogObject, DefaultEntryAndConnector) {
    const CatalogEntry e;
    EXPECT_TRUE(e.article.empty());
    EXPECT_TRUE(e.name.empty());
    EXPECT_EQ(e.system, 0);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.length, 0);
    EXPECT_EQ(e.radius, 0);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.ConnectorCount(), 0);
    EXPECT_FALSE(e.bridge || e.pair || e.turnoutSet || e.frog || e.ramp);
    EXPECT_TRUE(e.connectorSystems.empty());
    // With no list to consult, the result is the entry's own system, which is 0 by default.
    EXPECT_EQ(e.ConnectorSystem(0), 0);
    // The arguments are x, y, heading and index; a connector is free unless changed later.
    const ConnectorPose p(1, 2, 3, 4);
    EXPECT_TRUE(p.free);
    EXPECT_EQ(p.index, 4);
    const ConnectorPose q;
    // -1 marks a connector that has no place in an entry yet, as 0 would be a valid index.
    EXPECT_EQ(q.index, -1);
}
