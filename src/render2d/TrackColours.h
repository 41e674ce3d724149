#pragma once

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "render2d/PlanColours.h"

class PlanRenderer;

// Fill and outline of one track band.
struct TrackColours {
    Rgb fill;
    Rgb outline;
};

// The shades of a piece's second routes, each derived from its fill.
enum class Shade {
    Fill,
    Branch,     // diverging routes: 15, 15, 10 darker
    Crossing,   // second leg of a crossing: 10, 10, 5 darker
    SlipDark,   // straight second leg of a double slip: 8, 8, 4 darker
    SlipLight,  // curved routes of a double slip: 10, 10, 18 lighter
};

Rgb ShadeOf(const Rgb& fill, Shade shade);

// Unselected, uncoloured track fill of a track system.
Rgb SystemTrackFill(int32_t system);

// Fill and outline of track at height z (mm) above the floor: from 210, 210, 205
// just above the floor through 255, 220, 60 at 60 mm to 180, 110, 0 at 120 mm.
TrackColours HeightRampColours(double z);

// Band colours of a placed piece in its state: selected, level track colour, own
// colour, height ramp (not for flat helix pieces), dimmed inside a tunnel.
TrackColours PieceTrackColours(const PlanRenderer& renderer, const Piece& piece, const CatalogEntry& entry,
                               bool selected, bool dimmed);
