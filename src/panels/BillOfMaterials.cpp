/*
 * Turns a layout into the rows of a shopping list in two passes. CountArticles gathers pieces,
 * scenery and helices into one ordered map from article to count; CountBillOfMaterials then makes
 * a row of each map entry and sums the motors and decoders those counts call for. Flex track is
 * counted in stock lengths rather than pieces, so its lengths are collected per article first and
 * cut afterwards. The ramp and spoke steps work on totals and therefore have to follow the loop
 * over the pieces.
 */
#include "panels/BillOfMaterials.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "panels/FlexCut.h"
#include "panels/TurnoutAccessories.h"

namespace {

// Deck track under each placed bridge or elevated piece.
struct DeckTrack {
    // Compared by content in FindDeckTrack, while `added` stays a C string because that converts
    // implicitly to the map's key type.
    std::string_view placed;
    const char* added;
    int count;
};

constexpr DeckTrack kDeckTrack[] = {
    {"74636", "24360", 1},  {"74620", "24188", 1},  {"74623", "24230", 1},  {"74613", "24130", 1},
    {"7263", "2200", 2},    {"7262", "2200", 1},    {"7569", "2221", 1},    {"7267", "2221", 1},
    {"74636T", "62360", 1}, {"74620T", "62188", 1}, {"74623T", "62230", 1}, {"74613T", "62130", 1},
    {"8975", "8505", 1},    {"89759", "8500", 1},   {"8976", "8500", 1},    {"8977", "8510", 1},
};

// Ramps sold in pairs, with the deck track their two halves need.
struct RampPair {
    const char* pair;
    const char* first;
    const char* second;
};

constexpr RampPair kRampPairs[] = {{"74618", "24188", "24172"}, {"74618T", "62188", "62172"}};

constexpr const char* kSpokeExtension = "74871";
constexpr double kDefaultFlexStock = 900.0;
constexpr int kCurvesPerTurn = 12;

const DeckTrack* FindDeckTrack(std::string_view article) {
    for (const DeckTrack& rule : kDeckTrack)
        if (rule.placed == article)
            return &rule;
    return nullptr;
}

// A missing entry or a stored length of 1.0 or less gives the default, so the stock length
// FlexStockCount divides by is above zero.
double FlexStockLength(const std::string& article) {
    const CatalogEntry* entry = GetTrackCatalog().Find(article);
    return entry && entry->length > 1.0 ? entry->length : kDefaultFlexStock;
}

// The track catalog is asked first, so its name wins if both catalogs hold the article; an article
// in neither is listed by its own text.
std::string DisplayName(const std::string& article) {
    if (const CatalogEntry* entry = GetTrackCatalog().Find(article))
        return entry->name;
    if (const SceneryCatalogEntry* entry = GetSceneryCatalog().Find(article))
        return entry->name;
    return article;
}

}  // namespace

void AddRampDeckTracks(CountTable& counts, const std::string& pair, const std::string& first,
                       const std::string& second) {
    const auto it = counts.find(pair);
    if (it == counts.end())
        return;
    // Read once before the insertions below: three pairs give two of the first article and one of
    // the second.
    const int n = it->second;
    counts[first] += (n + 1) / 2;
    counts[second] += n / 2;
}

int FlexStockCount(const std::vector<double>& lengths, double stock) {
    int whole = 0;
    std::vector<double> demands;
    for (double t : lengths) {
        // Whole pieces come off first: a length of 2000 at a stock of 900 takes 2 and leaves a
        // rest of 200.
        const int pieces = static_cast<int>(std::floor(t / stock));
        whole += pieces;
        const double rest = t - pieces * stock;
        if (rest > 0.5)
            demands.push_back(rest);
    }
    // With rests of 500, 350 and 200, the 500 opens a piece and leaves 400 free, the 350 goes into
    // it, and the 200 finds only 50 free and opens another. With the 2 whole pieces above that
    // makes 4.
    std::sort(demands.begin(), demands.end(), std::greater<>());
    std::vector<double> open;  // free length of each opened stock piece
    for (double d : demands) {
        // The tolerance lets a rest fill a gap exactly in spite of rounding in the earlier
        // subtractions.
        const auto fits = std::find_if(open.begin(), open.end(), [d](double f) { return d <= f + 0.000001; });
        if (fits != open.end())
            *fits -= d;
        else
            open.push_back(stock - d);
    }
    return whole + static_cast<int>(open.size());
}

CountTable CountArticles(const LayoutDocument& document, const ShopTable& shop) {
    CountTable counts;
    std::map<std::string, std::vector<double>> flex;
    for (const Piece& piece : document.pieces) {
        if (piece.free)
            continue;
        if (!piece.flex.empty()) {
            // Not counted yet: pieces of one article share stock, so the cut needs their complete
            // list of lengths.
            flex[piece.article].push_back(FlexCutLength(piece));
            continue;
        }
        ++counts[piece.article];
        if (const DeckTrack* deck = FindDeckTrack(piece.article))
            counts[deck->added] += deck->count;
    }
    for (const auto& [article, lengths] : flex) {
        const int stock = FlexStockCount(lengths, FlexStockLength(article));
        // Lengths of 0.5 or less need no stock; the test keeps them from creating a row of count
        // 0.
        if (stock > 0)
            counts[article] += stock;
    }
    for (const RampPair& ramp : kRampPairs)
        AddRampDeckTracks(counts, ramp.pair, ramp.first, ramp.second);
    // Three extensions make one counted unit, rounded up: 3 give 1 and 4 give 2. Rounding has to
    // happen once on the total, not piece by piece.
    if (const auto spokes = counts.find(kSpokeExtension); spokes != counts.end())
        spokes->second = (spokes->second + 2) / 3;
    for (const SceneryItem& item : document.sceneryItems)
        if (shop.Contains(item.item))
            ++counts[item.item];
    for (const Helix& helix : document.helices) {
        const HelixKit* kit = FindHelixKit(helix.variant);
        if (!kit)
            kit = FindHelixKit(GetDefaultHelixKitId());
        if (!kit)
            continue;
        // Two turns add 24 of each curve; a fraction in the product is cut off.
        const int n = static_cast<int>(kit->turns * kCurvesPerTurn);
        counts[kit->innerArticle] += n;
        counts[kit->outerArticle] += n;
    }
    return counts;
}

std::vector<BomRow> CountBillOfMaterials(const LayoutDocument& document, const ShopTable& shop) {
    const CountTable counts = CountArticles(document, shop);
    std::vector<BomRow> rows;
    // The extra five are the header and the four possible recommendations.
    rows.reserve(counts.size() + 5);
    int motors = 0, kTrackMotors = 0, decoders62 = 0, decoders67 = 0;
    for (const auto& [article, n] : counts) {
        rows.push_back({BomRow::kArticle, DisplayName(article), n});
        motors += n * MotorsPerPiece(article);
        kTrackMotors += n * KTrackMotorsPerPiece(article);
        const std::string_view decoder = DecoderFor(article);
        if (decoder == "74462")
            decoders62 += n;
        else if (decoder == "74467")
            decoders67 += n;
    }
    // Testing the sum keeps the header from standing without a recommendation below it.
    if (motors + kTrackMotors + decoders62 + decoders67 > 0) {
        rows.push_back({BomRow::kRecommendHeader, "We Recommend", 0});
        const std::pair<const char*, int> recommended[] = {{"74491 Turnout Motor", motors},
                                                           {"75491 K-Track Motor", kTrackMotors},
                                                           {"74462 Decoder", decoders62},
                                                           {"74467 Decoder (24720)", decoders67}};
        for (const auto& [name, sum] : recommended)
            if (sum > 0)
                rows.push_back({BomRow::kRecommendation, name, sum});
    }
    return rows;
}
