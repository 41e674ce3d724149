/*
 * Builds levels, track pieces and scenery items in one call, setting the id and the other fields
 * given as arguments and leaving the rest at the records' own defaults.
 */
#pragma once

#include <string>

#include "model/LayoutRecords.h"

// Small records for the canvas tests.

inline Level MakeLevel(int32_t id, double height, bool visible = true) {
    Level level;
    level.id = id;
    // The name follows from the id, so id 2 gives "Level 2".
    level.name = "Level " + std::to_string(id);
    level.height = height;
    level.visible = visible;
    return level;
}

inline Piece MakeTrack(int32_t id, const std::string& article, double x, double y, double heading = 0.0,
                       int32_t level = 1) {
    Piece piece;
    piece.id = id;
    piece.article = article;
    piece.x = x;
    piece.y = y;
    piece.heading = heading;
    piece.level = level;
    return piece;
}

inline SceneryItem MakeItem(int32_t id, const std::string& item, double x, double y, bool selected = false) {
    SceneryItem record;
    record.id = id;
    record.item = item;
    record.x = x;
    record.y = y;
    record.selected = selected;
    return record;
}
