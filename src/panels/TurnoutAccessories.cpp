/*
 * Answers three per-article questions from constant tables by a linear search for the exact
 * article number. The tables are independent, so an article may need a decoder without having a
 * motor row, as 24624 and 62624 do.
 */
#include "panels/TurnoutAccessories.h"

#include <algorithm>
#include <utility>

namespace {

struct PerPiece {
    std::string_view article;
    int count;
};

// The count is per piece: three of 24630 need 3 x 2 = 6 motors.
constexpr PerPiece kMotors[] = {
    {"24611", 1}, {"24612", 1}, {"24630", 2}, {"24671", 1}, {"24672", 1},
    {"24711", 1}, {"24712", 1}, {"24771", 1}, {"24772", 1}, {"24720", 1},
    {"62611", 1}, {"62612", 1}, {"62630", 2}, {"62671", 1}, {"62672", 1},
};

constexpr std::string_view kKTrackMotors[] = {"2261", "2263", "2264", "2265", "2266", "2267",
                                              "2268", "2269", "2271", "2272", "2276", "2277"};

struct Decoder {
    std::string_view article;
    std::string_view decoder;
};

// One decoder is named per piece whatever its motor count, so 24630 has two motors but a single
// 74462.
constexpr Decoder kDecoders[] = {
    {"24720", "74467"},
    {"24611", "74462"}, {"24612", "74462"}, {"24630", "74462"}, {"24671", "74462"},
    {"24672", "74462"}, {"24711", "74462"}, {"24712", "74462"}, {"24771", "74462"},
    {"24772", "74462"}, {"24624", "74462"}, {"62611", "74462"}, {"62612", "74462"},
    {"62630", "74462"}, {"62671", "74462"}, {"62672", "74462"}, {"62624", "74462"},
};

}  // namespace

int MotorsPerPiece(std::string_view article) {
    for (const PerPiece& row : kMotors)
        if (row.article == article)
            return row.count;
    return 0;
}

int KTrackMotorsPerPiece(std::string_view article) {
    return std::find(std::begin(kKTrackMotors), std::end(kKTrackMotors), article) != std::end(kKTrackMotors) ? 1 : 0;
}

// The view refers to a string literal and stays valid after the call.
std::string_view DecoderFor(std::string_view article) {
    for (const Decoder& row : kDecoders)
        if (row.article == article)
            return row.decoder;
    return {};
}
