#pragma once

// The shared scenery model builders: stations, church, row house
// (each at a scale s that multiplies every coordinate), signals and bridge piers.

#include <cstdint>
#include <string>

#include "catalog/SceneryCatalog.h"

// Scale of the Z copies of the stations and the row house, and of the church.
inline constexpr double kSceneryZScale = 87.0 / 220.0;       // 0.39545454545454545
inline constexpr double kChurchZScale = 110.0 / 240.0;       // 0.4583333333333333

void BuildSmallStation(SceneryCatalogEntry& entry, double s);  // 41 primitives
void BuildLargeStation(SceneryCatalogEntry& entry, double s);  // 61 primitives
void BuildChurch(SceneryCatalogEntry& entry, double s);        // 53 primitives
void BuildRowHouse(SceneryCatalogEntry& entry, double s);      // 25 primitives

// Signal entries (category 3, 12 mm when z else 20 mm), handed to catalog.Add.
void AddSemaphoreSignal(SceneryCatalog& catalog, const std::string& id, const std::string& name, bool clear,
                        bool z);
void AddColorLightSignal(SceneryCatalog& catalog, const std::string& id, const std::string& name, bool clear,
                         bool z);
// Appends the signal drawing of size s: 3 primitives, 5 with the arrow.
void BuildSignalPrimitives(SceneryCatalogEntry& entry, const std::string& text, uint32_t aspectColour, double s,
                           bool arrow);

// A bridge pier entry (category 4, 70 x 34, 5 primitives), handed to catalog.Add.
void AddBridgePier(SceneryCatalog& catalog, const std::string& id, const std::string& name);
