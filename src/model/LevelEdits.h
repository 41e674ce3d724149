#pragma once

#include <cstdint>
#include <string>

#include "model/LayoutDocument.h"

// The level manager's changes to the document. None takes an undo snapshot:
// levels are outside undo. Removing a level empties both undo stacks.

struct LevelColour {
    uint8_t r = 0, g = 0, b = 0;
};

// The colour a new level of this id gets from the six-colour palette.
LevelColour NewLevelColour(int32_t id);

// Largest level id, 0 without levels.
int32_t LargestLevelId(const LayoutDocument& document);

// The id a new level gets: one above the largest. A file may hold the largest
// int as a level id, where one more would overflow: then the smallest unused
// positive id.
int32_t NewLevelId(const LayoutDocument& document);

// The name Add Level proposes: "Level N" with N the new level's id.
std::string ProposedLevelName(const LayoutDocument& document);

// Appends a visible level at height 0 with the next id and its palette colour
// and makes it active. An empty name adds nothing; returns the new id or -1.
int32_t AddLevel(LayoutDocument& document, const std::string& name);

struct LevelProperties {
    std::string name;  // empty keeps the old name
    double height = 0.0;  // millimetres
    bool trackcolor = false;
    LevelColour colour;
};

// Applies the properties to the level at this index (out of range: nothing),
// then sets every flat piece of the level that belongs to no helix to the
// level's height.
void ApplyLevelProperties(LayoutDocument& document, size_t index, const LevelProperties& properties);

// What removing a level takes with it.
struct LevelContents {
    int pieces = 0;   // on the level and in no helix
    int scenery = 0;  // scenery items on the level
    int helices = 0;  // helices whose bottomR1 piece lies on the level
};

LevelContents CountLevelContents(const LayoutDocument& document, int32_t levelId);

// Removes the level at this index with its non-helix pieces, its scenery items
// and the helices counted by CountLevelContents (with all their pieces,
// wherever they lie). Joints to removed pieces open and grade runs anchored on
// them move or go, as in a delete. Removing the active level makes the first
// remaining one active. Shapes, labels, measurements and tunnels stay. Both
// undo stacks are emptied: the removal cannot be undone, and no earlier step
// may bring the level's records back without their level.
void RemoveLevel(LayoutDocument& document, size_t index);

// Heights as the level manager shows and takes them in the display unit.
double LevelHeightInUnits(double mm, int32_t units);
double LevelHeightFromUnits(double value, int32_t units);
// "%.0f mm", "%.1f cm" or "%.2f in".
std::string LevelHeightText(double mm, int32_t units);
// "mm", "cm" or "in".
const char* LevelUnitName(int32_t units);
