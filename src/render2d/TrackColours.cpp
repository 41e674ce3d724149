/*
 * Chooses the fill and outline colours of a piece of track. A selected piece takes fixed colours;
 * otherwise the system's fill gives way to the level's colour, and that to the piece's own.
 * Without either of these, a raised piece is coloured by height. Dimming comes last, on whatever
 * was chosen.
 */
#include "render2d/TrackColours.h"

#include <algorithm>
#include <cmath>

#include "model/LayoutDocument.h"
#include "render2d/PlanRenderer.h"

namespace {

// Clamps before the cast, because converting an out-of-range double to uint8_t is undefined.
uint8_t Channel(double v) { return static_cast<uint8_t>(std::clamp(std::trunc(v), 0.0, 255.0)); }

bool IsFlatHelixPiece(const PlanRenderer& renderer, const Piece& piece) {
    if (std::abs(piece.grade) >= 0.001) return false;
    return piece.helix != -1 || renderer.helixPieceIds.count(piece.id) > 0;
}

// The level's colour when the piece's level (the first with its id) asks for it.
const Level* TrackColourLevel(const LayoutDocument* document, int32_t levelId) {
    if (document == nullptr) return nullptr;
    for (const Level& level : document->levels) {
        // The search ends at the first matching id even when that level has no track colour, so a
        // later duplicate is not used.
        if (level.id == levelId) return level.trackcolor ? &level : nullptr;
    }
    return nullptr;
}

}  // namespace

Rgb ShadeOf(const Rgb& fill, Shade shade) {
    switch (shade) {
        case Shade::Fill: return fill;
        case Shade::Branch: return ShiftColour(fill, -15, -15, -10);
        case Shade::Crossing: return ShiftColour(fill, -10, -10, -5);
        case Shade::SlipDark: return ShiftColour(fill, -8, -8, -4);
        case Shade::SlipLight: return ShiftColour(fill, 10, 10, 18);
    }
    return fill;
}

Rgb SystemTrackFill(int32_t system) {
    switch (system) {
        case kMarklinK: return TrackFillK;
        case kMarklinM: return TrackFillM;
        default: return TrackFillDefault;
    }
}

TrackColours HeightRampColours(double z) {
    // Heights from 120 up share the last colour. At z = 60 both formulas give (255, 220, 60), so
    // the ramp has no jump; z = 30 gives (232, 215, 132) and z = 120 gives (180, 110, 0).
    const double t = std::min(1.0, z / 120.0);
    Rgb fill;
    if (t < 0.5) {
        fill = Rgb{Channel(210 + 90 * t), Channel(210 + 20 * t), Channel(205 - 290 * t)};
    } else {
        const double p = 2 * t - 1;
        fill = Rgb{Channel(255 - 75 * p), Channel(220 - 110 * p), Channel(60 - 60 * p)};
    }
    return TrackColours{fill, ShiftColour(fill, -60, -60, -30)};
}

TrackColours PieceTrackColours(const PlanRenderer& renderer, const Piece& piece, const CatalogEntry& entry,
                               bool selected, bool dimmed) {
    // Returns before the dimming, so a selected piece keeps its full colours even when dimmed is
    // set.
    if (selected) return TrackColours{TrackFillSelected, SelectionBlue};
    TrackColours c{SystemTrackFill(entry.system), TrackOutline};
    bool coloured = false;
    if (const Level* level = TrackColourLevel(renderer.document, piece.level)) {
        c.fill = Rgb{level->r, level->g, level->b};
        coloured = true;
    }
    if (piece.hasColor) {
        c.fill = Rgb{piece.r, piece.g, piece.b};
        coloured = true;
    }
    // The ramp replaces the outline as well, while a level or piece colour changes only the fill.
    // A helix piece with a grade below 0.001 keeps the system's colours at any height.
    if (!coloured && piece.z > 0.5 && !IsFlatHelixPiece(renderer, piece)) c = HeightRampColours(piece.z);
    if (dimmed) {
        c.fill = BlendColour(c.fill, 220, 220, 220, 0.6);
        c.outline = BlendColour(c.outline, 220, 220, 220, 0.6);
    }
    return c;
}
