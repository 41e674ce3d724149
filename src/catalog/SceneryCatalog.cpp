/*
 * Builds the scenery catalog and serves it by position or by id. GetSceneryCatalog fills the
 * single instance through Build, which hands each new entry to a drawing or model function and
 * then to Add. Add keeps two structures in step: the entries in catalog order, and a map from id
 * to position. The primitive makers all start from MakeRectPrimitive and change only what their
 * kind needs.
 */
#include "catalog/SceneryCatalog.h"

#include <utility>

#include "catalog/SceneryDrawings.h"
#include "catalog/SceneryModels.h"

// kSceneryOther has no case of its own: 10 takes the default branch together with unknown codes,
// so a new category shows as "Other" until it gets a case here.
std::string SceneryCatalogEntry::CategoryName(int32_t category) {
    switch (category) {
        case kSceneryPlatforms: return "Platforms";
        case kSceneryBuildings: return "Buildings";
        case kSceneryStations: return "Stations";
        case kScenerySignals: return "Signals";
        case kSceneryBridges: return "Bridges";
        case kSceneryTunnels: return "Tunnels";
        case kSceneryRoads: return "Roads";
        case kSceneryNature: return "Nature";
        case kSceneryVehicles: return "Vehicles";
        case kScenerySpecial: return "Special";
        default: return "Other";
    }
}

// ---------------------------------------------------------------------------
// Primitive makers

SceneryPrimitive MakeRectPrimitive(double x, double y, double w, double h, uint32_t fill, uint32_t line,
                                   int32_t lineWidth) {
    // The other makers call this one and then replace the kind, so a field set here reaches all of
    // them. Points and text keep their empty defaults.
    SceneryPrimitive p;
    p.kind = kPrimitiveRect;
    p.fill = Rgba8::FromPacked(fill);
    p.line = Rgba8::FromPacked(line);
    p.lineWidth = lineWidth;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    return p;
}

SceneryPrimitive MakeEllipsePrimitive(double x, double y, double w, double h, uint32_t fill, uint32_t line,
                                      int32_t lineWidth) {
    SceneryPrimitive p = MakeRectPrimitive(x, y, w, h, fill, line, lineWidth);
    p.kind = kPrimitiveEllipse;
    return p;
}

// The box stays at zero because the corners alone carry the shape; code that needs a polygon's
// extent has to take it from the points.
SceneryPrimitive MakePolygonPrimitive(std::vector<Point2d> points, uint32_t fill, uint32_t line,
                                      int32_t lineWidth) {
    SceneryPrimitive p = MakeRectPrimitive(0.0, 0.0, 0.0, 0.0, fill, line, lineWidth);
    p.kind = kPrimitivePolygon;
    p.points = std::move(points);
    return p;
}

// The packed fill 0 unpacks to alpha 0, which stands for no colour, so only the line colour is
// visible.
SceneryPrimitive MakeOutlinePrimitive(double x, double y, double w, double h, uint32_t line, int32_t lineWidth) {
    SceneryPrimitive p = MakeRectPrimitive(x, y, w, h, 0u, line, lineWidth);
    p.kind = kPrimitiveOutline;
    return p;
}

// Here w and h receive the end point, not a size: a line from (40, 0) to (40, 60) stores w = 40
// and h = 60. The colour goes into both slots because a line is drawn in its fill colour.
SceneryPrimitive MakeLinePrimitive(double x1, double y1, double x2, double y2, uint32_t colour, int32_t lineWidth) {
    SceneryPrimitive p = MakeRectPrimitive(x1, y1, x2, y2, colour, colour, lineWidth);
    p.kind = kPrimitiveLine;
    return p;
}

// ---------------------------------------------------------------------------
// The catalog

void SceneryCatalog::Add(SceneryCatalogEntry entry) {
    // The position is taken before the append, when size() is still the index the entry will get,
    // and the id is read before the entry is moved from. With a repeated id the map points to the
    // newer entry, while the older one stays in the list and still counts in Size().
    index_[entry.id] = entries_.size();
    entries_.push_back(std::move(entry));
}

const SceneryCatalogEntry* SceneryCatalog::Find(const std::string& id) const {
    auto it = index_.find(id);
    if (it == index_.end()) return nullptr;
    // Points into the vector, so the pointer is good only until an Add reallocates it or Build
    // clears it.
    return &entries_[it->second];
}

namespace {

// Sets everything but the drawing: flag keeps its default of true and the primitive list starts
// empty.
SceneryCatalogEntry NewEntry(const char* id, const char* name, int32_t category, double width, double depth,
                             bool zScale = false) {
    SceneryCatalogEntry e;
    e.id = id;
    e.name = name;
    e.category = category;
    e.width = width;
    e.depth = depth;
    e.zScale = zScale;
    return e;
}

// An entry drawn directly.
void AddDrawn(SceneryCatalog& catalog, const char* id, const char* name, int32_t category, double width,
              double depth, void (*draw)(SceneryCatalogEntry&)) {
    SceneryCatalogEntry e = NewEntry(id, name, category, width, depth);
    // The entry is complete except for its primitives at this point, and it must be drawn before
    // Add takes it by move.
    draw(e);
    catalog.Add(std::move(e));
}

// An entry made by a scaled model builder.
void AddScaled(SceneryCatalog& catalog, const char* id, const char* name, int32_t category, double width,
               double depth, bool zScale, void (*build)(SceneryCatalogEntry&, double), double scale) {
    // The scale goes to the model builder alone. Width and depth are not multiplied here, so the
    // caller passes a footprint that is already scaled.
    SceneryCatalogEntry e = NewEntry(id, name, category, width, depth, zScale);
    build(e, scale);
    catalog.Add(std::move(e));
}

}  // namespace

void SceneryCatalog::Build() {
    // Both containers are emptied together, since positions left in the map would point at the
    // wrong entries after a rebuild.
    entries_.clear();
    index_.clear();
    // Matches the number of entries added below, so the vector does not reallocate while it is
    // filled. Adjust it when an entry is added or removed.
    entries_.reserve(49);

    SceneryCatalog& c = *this;
    AddDrawn(c, "platform", "Platform", kSceneryPlatforms, 230, 60, DrawPlatform);
    AddDrawn(c, "platform_island", "Island platform 460mm", kSceneryPlatforms, 460, 120, DrawIslandPlatform);
    AddScaled(c, "station_small", "Station Gueglingen", kSceneryStations, 308, 140, false, BuildSmallStation, 1.0);
    // The footprint is the full-size one times 87/220: 308 becomes 121.8 and 140 becomes 55.36.
    // The large station and the row house follow the same ratio, so a changed full-size footprint
    // needs its Z row changed too.
    AddScaled(c, "station_small_z", "Station Gueglingen Z", kSceneryStations, 121.8, 55.36363636363636, true,
              BuildSmallStation, kSceneryZScale);
    AddScaled(c, "station_large", "Station Schwarzburg", kSceneryStations, 550, 185, false, BuildLargeStation, 1.0);
    AddScaled(c, "station_large_z", "Station Schwarzburg Z", kSceneryStations, 217.5, 73.1590909090909, true,
              BuildLargeStation, kSceneryZScale);
    AddDrawn(c, "signal_box", "Signal box", kSceneryBuildings, 60, 50, DrawSignalBox);
    AddDrawn(c, "shed_1road", "Engine shed (1 road)", kSceneryBuildings, 300, 80, DrawShed1Road);
    AddDrawn(c, "shed_2road", "Engine shed (2 roads)", kSceneryBuildings, 300, 160, DrawShed2Road);
    AddDrawn(c, "goods_shed", "Goods shed", kSceneryBuildings, 200, 80, DrawGoodsShed);
    AddDrawn(c, "warehouse", "Warehouse", kSceneryBuildings, 400, 200, DrawWarehouse);
    // In the eight signal rows the first flag is true for the Clear ids and the second for the Z
    // ids.
    AddSemaphoreSignal(c, "signal_semaphore_stop", "Semaphore (Stop)", false, false);
    AddSemaphoreSignal(c, "signal_semaphore_clear", "Semaphore (Clear)", true, false);
    AddColorLightSignal(c, "signal_color_stop", "Color light (Stop)", false, false);
    AddColorLightSignal(c, "signal_color_clear", "Color light (Clear)", true, false);
    AddSemaphoreSignal(c, "signal_z_semaphore_stop", "Semaphore Z (Stop)", false, true);
    AddSemaphoreSignal(c, "signal_z_semaphore_clear", "Semaphore Z (Clear)", true, true);
    AddColorLightSignal(c, "signal_z_color_stop", "Color light Z (Stop)", false, true);
    AddColorLightSignal(c, "signal_z_color_clear", "Color light Z (Clear)", true, true);
    AddDrawn(c, "bridge_truss_scenery", "Truss bridge (scenery)", kSceneryBridges, 188, 64, DrawTrussBridgeScenery);
    AddDrawn(c, "bridge_arch_scenery", "Arch bridge (scenery)", kSceneryBridges, 360, 64, DrawArchBridgeScenery);
    AddBridgePier(c, "pier_7250", "7250 Base Plate (2.5mm, ground first)");
    AddBridgePier(c, "pier_7251", "7251 Base Plate (3mm, atop 7250)");
    AddBridgePier(c, "pier_7252", "7252 Pillar (6mm, C & K)");
    AddBridgePier(c, "pier_7253", "7253 High Pillar (30mm, C & K)");
    AddDrawn(c, "crossing_1track", "Level crossing (1 track)", kSceneryRoads, 120, 80, DrawCrossing1Track);
    AddDrawn(c, "crossing_2track", "Level crossing (2 tracks)", kSceneryRoads, 120, 160, DrawCrossing2Track);
    AddDrawn(c, "road_straight", "Road straight 188mm", kSceneryRoads, 188, 60, DrawRoadStraight);
    AddDrawn(c, "74861", "Turntable 74861 (pit 278mm)", kScenerySpecial, 278, 278, DrawTurntablePit);
    AddDrawn(c, "72886", "Roundhouse 72886 (3-stall)", kSceneryOther, 386, 343, DrawRoundhouse);
    AddScaled(c, "church_130490", "Church 130490 (Faller, 240x129mm)", kSceneryOther, 240, 129, false, BuildChurch,
              1.0);
    // This pair has its own ratio, 110/240: the depth is 129 * 110 / 240 = 59.125, not the rounded
    // 60 of the display name.
    AddScaled(c, "church_z_282775", "Church 282775 Z (Faller, 110x60mm)", kSceneryOther, 110, 59.125, true,
              BuildChurch, kChurchZScale);
    AddScaled(c, "row_house", "Row house", kSceneryOther, 100, 80, false, BuildRowHouse, 1.0);
    AddScaled(c, "row_house_z", "Row house Z", kSceneryOther, 39.54545454545455, 31.636363636363637, true,
              BuildRowHouse, kSceneryZScale);
    AddDrawn(c, "water_tower", "Water tower", kScenerySpecial, 50, 50, DrawWaterTower);
    AddDrawn(c, "coaling_tower", "Coaling tower", kScenerySpecial, 80, 80, DrawCoalingTower);
    AddDrawn(c, "tree_sm_dec", "Deciduous tree (small)", kSceneryNature, 34, 34, DrawSmallDeciduousTree);
    AddDrawn(c, "tree_lg_dec", "Deciduous tree (large)", kSceneryNature, 57, 57, DrawLargeDeciduousTree);
    AddDrawn(c, "tree_conifer", "Conifer tree", kSceneryNature, 23, 40, DrawConiferTree);
    AddDrawn(c, "tree_group", "Tree group (3 mixed)", kSceneryNature, 115, 80, DrawTreeGroup);
    AddDrawn(c, "bush", "Bush / shrub", kSceneryNature, 23, 17, DrawBush);
    AddDrawn(c, "car", "Car", kSceneryVehicles, 50, 20, DrawCar);
    AddDrawn(c, "truck", "Truck", kSceneryVehicles, 80, 25, DrawTruck);
    AddDrawn(c, "parking_lot", "Parking lot (10 spaces)", kScenerySpecial, 250, 120, DrawParkingLot);
    AddDrawn(c, "ped_zone", "Pedestrian zone", kScenerySpecial, 115, 57, DrawPedestrianZone);
    AddDrawn(c, "bridge_truss", "Steel truss bridge (1 track)", kScenerySpecial, 188, 80, DrawSteelTrussBridge);
    AddDrawn(c, "viaduct_pier", "Viaduct pier (concrete)", kScenerySpecial, 40, 60, DrawViaductPier);
    AddDrawn(c, "tunnel_portal_single", "Tunnel portal (1 track)", kSceneryTunnels, 40, 80, DrawTunnelPortalSingle);
    AddDrawn(c, "retaining_wall", "Retaining wall 188mm", kScenerySpecial, 188, 30, DrawRetainingWall);

    // Set last, so IsBuilt() turns true on a first build only when every entry is in place.
    built_ = true;
}

SceneryCatalog& GetSceneryCatalog() {
    static SceneryCatalog catalog;
    // The static starts out empty and is filled on the first call; later calls skip the build.
    // Nothing that Build runs may call this function, because the flag is still false at that time
    // and Build would start again.
    if (!catalog.IsBuilt()) catalog.Build();
    return catalog;
}
