#pragma once

// The drawings of the 29 scenery entries drawn directly; each
// appends the entry's primitive list (unscaled) in painting order.

#include "catalog/SceneryCatalog.h"

// Platforms and buildings
void DrawPlatform(SceneryCatalogEntry& e);
void DrawIslandPlatform(SceneryCatalogEntry& e);
void DrawSignalBox(SceneryCatalogEntry& e);
void DrawShed1Road(SceneryCatalogEntry& e);
void DrawShed2Road(SceneryCatalogEntry& e);
void DrawGoodsShed(SceneryCatalogEntry& e);
void DrawWarehouse(SceneryCatalogEntry& e);
// Bridges, crossings and road
void DrawTrussBridgeScenery(SceneryCatalogEntry& e);
void DrawArchBridgeScenery(SceneryCatalogEntry& e);
void DrawCrossing1Track(SceneryCatalogEntry& e);
void DrawCrossing2Track(SceneryCatalogEntry& e);
void DrawRoadStraight(SceneryCatalogEntry& e);
void DrawSteelTrussBridge(SceneryCatalogEntry& e);
void DrawViaductPier(SceneryCatalogEntry& e);
void DrawRetainingWall(SceneryCatalogEntry& e);
// Turntable pit and roundhouse
void DrawTurntablePit(SceneryCatalogEntry& e);
void DrawRoundhouse(SceneryCatalogEntry& e);
// Special items
void DrawWaterTower(SceneryCatalogEntry& e);
void DrawCoalingTower(SceneryCatalogEntry& e);
void DrawParkingLot(SceneryCatalogEntry& e);
void DrawPedestrianZone(SceneryCatalogEntry& e);
void DrawTunnelPortalSingle(SceneryCatalogEntry& e);
// Nature
void DrawSmallDeciduousTree(SceneryCatalogEntry& e);
void DrawLargeDeciduousTree(SceneryCatalogEntry& e);
void DrawConiferTree(SceneryCatalogEntry& e);
void DrawTreeGroup(SceneryCatalogEntry& e);
void DrawBush(SceneryCatalogEntry& e);
// Vehicles
void DrawCar(SceneryCatalogEntry& e);
void DrawTruck(SceneryCatalogEntry& e);
