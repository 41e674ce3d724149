#pragma once

#include <string>
#include <vector>

// Rows of the palette's Scenery and Signals lists for a track-system choice.
struct SceneryPageRow {
    std::string label;  // UTF-8 display text
    std::string key;    // scenery catalog id; empty for a header row
};

// Platforms, Stations, Bridges, Nature and Other items in catalog order, each
// category opened by a "--- " header row. Z-Track lists only the Z-scale
// variants, every other choice only the items without that flag.
std::vector<SceneryPageRow> SceneryPageRows(int choiceIndex);

// Signals in catalog order under the same Z-scale rule, no header rows; none
// for Gauge 1 and M-Track.
std::vector<SceneryPageRow> SignalPageRows(int choiceIndex);
