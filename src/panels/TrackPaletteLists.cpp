/*
 * Turns a track-system choice index into a fixed table of category headers and article numbers,
 * and converts helix kit ids to and from string keys. TrackPaletteCategories hands out references
 * to constants that last as long as the program, so no list is copied. The helix functions share
 * one prefix: HelixKey adds it, and ParseHelixKey tests for it and strips it. That prefix is what
 * tells a helix row's key from an article number.
 */
#include "panels/TrackPaletteLists.h"

namespace {

using Categories = std::vector<PaletteCategory>;

// Order matters here, not numeric value: headers and articles appear as listed. An article may
// stand under two headers, as 24294 does under Curves and Circuit Tracks, so an article number
// does not identify a single row.
const Categories kCTrack = {
    {"Straights", {"24064", "24071", "24077", "24094", "24172", "24188", "24229", "24236", "24360"}},
    {"Curves",
     {"24130", "24115", "24107", "24230", "24294", "24224", "24215", "24207", "24206", "24330", "24315", "24430",
      "24530", "24912"}},
    {"Switches", {"24611", "24612", "24671", "24672", "24630"}},
    {"Crossings", {"24640", "24649", "24740"}},
    {"Double Slip Switches", {"24624", "24720"}},
    {"Slim Switches", {"24711", "24712", "24771", "24772"}},
    {"Circuit Tracks", {"24994", "24294"}},
    {"Other", {"24997", "24977", "24978", "74861", "74871"}},
    {"Adapter Tracks", {"24922", "24951"}},
    {"Bridges", {"74636", "74620", "74623", "74613", "74618"}},
};

// The pair named in the header above 2274 is listed under Turnouts as 22715 and 22716.
const Categories kKTrack = {
    {"Straights", {"2200", "2201", "2202", "2203", "2204", "2205", "2206", "2207", "2208", "2209", "2293"}},
    {"Special Track", {"2290", "2291", "2292", "2295", "2297", "2299", "2229", "2239"}},
    {"Industrial Curve (360mm)", {"2210"}},
    {"Standard Curve (360mm)", {"2221", "2223", "2224"}},
    {"Standard Curve II (424.6mm)", {"2231", "2232", "2233", "2234", "2235"}},
    {"Large Curve (553.9mm)", {"2241"}},
    {"Large Curve (618.5mm)", {"2251"}},
    {"Turnout Curve (pairs w/ 22715-16)", {"2274"}},
    {"Crossings", {"2257", "2258", "2259"}},
    {"Turnouts", {"2262", "2263", "2265", "2266", "2268", "2269", "2270", "22715", "22716"}},
    {"Double Slip Switches", {"2260", "2275"}},
    {"Bumpers", {"7389", "7391"}},
    {"Bridges", {"7263", "7262", "7268", "7569", "7267"}},
    {"Turntable", {"7286", "7287"}},
};

// The bridges are the five of the C-Track table with a T appended, which keeps their keys
// distinct: 74636 and 74636T are different strings.
const Categories kTrixCTrack = {
    {"Straights", {"62064", "62071", "62077", "62094", "62172", "62188", "62229", "62236", "62360"}},
    {"Curves R1 (360mm)", {"62107", "62115", "62130"}},
    {"Curves R2 (437.5mm)", {"62206", "62207", "62215", "62224", "62230"}},
    {"Curves R3 (515mm)", {"62315", "62330"}},
    {"Curves R9 (1114.6mm)", {"62912"}},
    {"Switches", {"62611", "62612", "62671", "62672", "62630"}},
    {"Double Slip Switches", {"62624"}},
    {"Other", {"62977", "62997"}},
    {"Bridges", {"74636T", "74620T", "74618T", "74623T", "74613T"}},
};

// Articles are whole strings, so 8594 and 85941 are separate entries; matching by prefix would
// confuse them.
const Categories kZTrack = {
    {"Straights", {"8500", "8501", "8502", "8503", "8504", "8505", "8506", "8507", "8594", "85941"}},
    {"Curves R1 (145mm)", {"8510", "8511"}},
    {"Curves R2 (195mm)", {"8520", "8521", "8529"}},
    {"Curves R3 (220mm)", {"8530", "8531", "8539"}},
    {"Turnout Branch Curve", {"8591"}},
    {"Turnouts", {"8562", "8563", "8565", "8566"}},
    {"Curved Turnouts", {"8568", "8569"}},
    {"Crossings", {"8559", "8560"}},
    {"Other", {"8587", "8588", "8590", "8598", "8991"}},
    {"Bridges", {"8975", "89759", "8976", "8977"}},
};

// The degree sign is written as an escape, so these headers come out as UTF-8 only when the
// compiler's execution character set is UTF-8.
const Categories kGauge1 = {
    {"Straights", {"59051", "59052", "59053", "59054", "59055", "59056", "59057", "59058", "59059", "59061"}},
    {"Curves R1 (1020mm) 22.5\u00b0", {"59035"}},
    {"Curves R2 (1176mm) 22.5\u00b0", {"59072"}},
    {"Curves R3 (1394mm)", {"59073", "59075"}},
    {"Curves R4 (1550mm)", {"59076", "59074"}},
    {"Curves R5 (1715mm) 22.5\u00b0", {"59077"}},
    {"Curves R6 (2321mm) 10\u00b0", {"59078"}},
    {"Curves R7 (2461mm) 10\u00b0", {"59071"}},
    {"Turnouts", {"59087", "59088", "59083", "59084"}},
    {"Curved Turnouts", {"59085", "59086"}},
    {"Three-Way & Special", {"59091", "59092", "59093", "59094"}},
    {"Bumpers", {"5602", "59099"}},
};

// Suffixes are part of the key: 5208 is listed as a straight and 5208C as a curve. 24951 also
// stands in the C-Track table under the same key.
const Categories kMTrack = {
    {"Straights", {"5106", "5107", "5129", "5108", "5109", "5110", "5210", "5208"}},
    {"Contact & Uncoupler", {"5105", "5145", "5112"}},
    {"Curves R0 (286mm) 30\u00b0", {"5120"}},
    {"Curves R1 (360mm)", {"5100", "5101", "5102"}},
    {"Curves R2 (437.4mm)", {"5200", "5201", "5206", "5205", "5208C"}},
    {"Turnouts R1 (360mm)", {"5117", "5118", "5119", "5121", "5122", "5123", "5137", "3600"}},
    {"Turnouts R2 (437.4mm)", {"5202", "5203", "5204", "5221"}},
    {"Curved Turnouts R2/R1", {"5142", "5143"}},
    {"Crossings & Special", {"5114", "5211", "5215", "5207", "5128", "5214"}},
    {"Bumpers", {"5190", "5191"}},
    {"Bridges", {"7268M", "7263M", "7262M", "7267M"}},
    {"Adapter Tracks", {"24951"}},
};

// A named empty list, because the function below returns a reference and a temporary would dangle.
const Categories kNone = {};

}  // namespace

// The case numbers must follow the order of the table in TrackSystemChoices; moving an entry there
// means moving it here too. A negative index, or 6 and above, gives the empty list.
const std::vector<PaletteCategory>& TrackPaletteCategories(int choiceIndex) {
    switch (choiceIndex) {
        case 0: return kCTrack;
        case 1: return kKTrack;
        case 2: return kTrixCTrack;
        case 3: return kZTrack;
        case 4: return kGauge1;
        case 5: return kMTrack;
        default: return kNone;
    }
}

bool TrackPaletteHasHelixKits(int choiceIndex) {
    return choiceIndex == 0;
}

// For a kit id "X1" the key is "@helix:X1". The prefix is made a std::string first because a
// string_view cannot be joined to a string with +.
std::string HelixKey(const std::string& kitId) {
    return std::string(kHelixKeyPrefix) + kitId;
}

bool ParseHelixKey(std::string_view key, std::string& kitId) {
    // Returns before the assignment, so kitId keeps its old content when the key is an article
    // number such as "24064".
    if (!key.starts_with(kHelixKeyPrefix))
        return false;
    // The rest after the prefix is taken unchecked, so a key that is just the prefix succeeds with
    // an empty kit id.
    kitId = std::string(key.substr(kHelixKeyPrefix.size()));
    return true;
}
