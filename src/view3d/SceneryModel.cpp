#include "view3d/SceneryModel.h"

#include <string_view>

#include "catalog/SceneryCatalog.h"
#include "view3d/SceneryModelForms.h"

// ---------------------------------------------------------------------------
// Construction forms

SceneryForms::SceneryForms(Mesh& mesh, float width, float depth, float scale)
    : mesh_(mesh), w_(width), d_(depth), s_(scale), roofs_(mesh, width, depth) {}

void SceneryForms::Box(float x, float y, float z, float sx, float sy, float sz, const Rgb& side,
                       const Rgb& top) {
    AddBox(mesh_, x, y, z, sx, sy, sz, side, top, w_, d_);
}

void SceneryForms::ScaledBox(float x, float y, float z, float sx, float sy, float sz, const Rgb& side,
                             const Rgb& top) {
    AddBox(mesh_, x * s_, y * s_, z * s_, sx * s_, sy * s_, sz * s_, side, top, w_, d_);
}

void SceneryForms::ScaledRoofBlock(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                                   const Rgb& c2) {
    roofs_.AddRoofBlock(x * s_, y * s_, sx * s_, sy * s_, z * s_, rise * s_, c1, c2);
}

void SceneryForms::ScaledGableRoofX(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                                    const Rgb& c2) {
    roofs_.AddGableRoofX(x * s_, y * s_, sx * s_, sy * s_, z * s_, rise * s_, c1, c2);
}

void SceneryForms::ScaledGableRoofY(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                                    const Rgb& c2) {
    roofs_.AddGableRoofY(x * s_, y * s_, sx * s_, sy * s_, z * s_, rise * s_, c1, c2);
}

void SceneryForms::ScaledPyramidRoof(float x, float y, float sx, float sy, float z, float rise,
                                     const Rgb& colour) {
    roofs_.AddPyramidRoof(x * s_, y * s_, sx * s_, sy * s_, z * s_, rise * s_, colour);
}

void SceneryForms::AddWindowY(float a, float b, float c, float d, const Rgb& frame, const Rgb& pane,
                              const Rgb& sill) {
    ScaledBox(a - 4.5f, c, b - 1.0f, 9.0f, 1.2f, 18.0f, frame);
    ScaledBox(a - 3.5f, d > 0.0f ? c + 0.6f : c - 0.6f, b, 7.0f, 0.6f, 16.0f, pane);
    ScaledBox(a - 5.0f, c, b - 2.0f, 10.0f, 1.6f, 1.5f, sill);
}

void SceneryForms::AddWindowX(float a, float b, float c, float d, const Rgb& frame, const Rgb& pane,
                              const Rgb& sill) {
    ScaledBox(c, a - 4.5f, b - 1.0f, 1.2f, 9.0f, 18.0f, frame);
    ScaledBox(d > 0.0f ? c + 0.6f : c - 0.6f, a - 3.5f, b, 0.6f, 7.0f, 16.0f, pane);
    ScaledBox(c, a - 5.0f, b - 2.0f, 1.6f, 10.0f, 1.5f, sill);
}

// ---------------------------------------------------------------------------
// The factory

namespace {

using namespace scenery_models;

using Builder = void (*)(SceneryForms&, const std::string& id);

struct ModelRow {
    std::string_view id;
    Builder build;
    float designWidth = 0.0f;  // > 0: drawn at s = W / designWidth
};

bool ShowsClear(const std::string& id) { return id.find("_clear") != std::string::npos; }

void Portal(SceneryForms& f, const std::string&) { BuildTunnelPortal(f); }
void Platform(SceneryForms& f, const std::string&) { BuildPlatform(f); }
void IslandPlatform(SceneryForms& f, const std::string&) { BuildIslandPlatform(f); }
void SmallStation(SceneryForms& f, const std::string&) { BuildSmallStation(f); }
void LargeStation(SceneryForms& f, const std::string&) { BuildLargeStation(f); }
void SignalBox(SceneryForms& f, const std::string&) { BuildSignalBox(f); }
void EngineShed(SceneryForms& f, const std::string&) { BuildEngineShed(f); }
void Roundhouse(SceneryForms& f, const std::string&) { BuildRoundhouse(f); }
void GoodsShed(SceneryForms& f, const std::string&) { BuildGoodsShed(f); }
void Warehouse(SceneryForms& f, const std::string&) { BuildWarehouse(f); }
void Crossing1(SceneryForms& f, const std::string&) { BuildRoad(f, 1); }
void Crossing2(SceneryForms& f, const std::string&) { BuildRoad(f, 2); }
void Road(SceneryForms& f, const std::string&) { BuildRoad(f, 0); }
void Turntable(SceneryForms& f, const std::string&) { BuildTurntable(f); }
void Church(SceneryForms& f, const std::string&) { BuildChurch(f); }
void WaterTower(SceneryForms& f, const std::string&) { BuildWaterTower(f); }
void CoalingTower(SceneryForms& f, const std::string&) { BuildCoalingTower(f); }
void Semaphore(SceneryForms& f, const std::string& id) { BuildSemaphoreSignal(f, ShowsClear(id)); }
void ColourLight(SceneryForms& f, const std::string& id) { BuildColourLightSignal(f, ShowsClear(id)); }
void TrussScenery(SceneryForms& f, const std::string&) { BuildSceneryBridge(f, true); }
void ArchScenery(SceneryForms& f, const std::string&) { BuildSceneryBridge(f, false); }
void SmallTree(SceneryForms& f, const std::string&) { BuildSmallTree(f); }
void LargeTree(SceneryForms& f, const std::string&) { BuildLargeTree(f); }
void Conifer(SceneryForms& f, const std::string&) { BuildConifer(f); }
void TreeGroup(SceneryForms& f, const std::string&) { BuildTreeGroup(f); }
void Bush(SceneryForms& f, const std::string&) { BuildBush(f); }
void Car(SceneryForms& f, const std::string&) { BuildCar(f); }
void Truck(SceneryForms& f, const std::string&) { BuildTruck(f); }
void ParkingLot(SceneryForms& f, const std::string&) { BuildParkingLot(f); }
void PedestrianZone(SceneryForms& f, const std::string&) { BuildPedestrianZone(f); }
void TrussBridge(SceneryForms& f, const std::string&) { BuildTrussBridgeBoxes(f); }
void ViaductPier(SceneryForms& f, const std::string&) { BuildViaductPier(f); }
void RetainingWall(SceneryForms& f, const std::string&) { BuildRetainingWall(f); }
void RowHouse(SceneryForms& f, const std::string&) { BuildRowHouse(f); }

// Whole-id matches, in the order they are tried.
constexpr ModelRow kModelRows[] = {
    {"tunnel_portal_single", Portal},
    {"platform", Platform},
    {"platform_island", IslandPlatform},
    {"station_small", SmallStation, kSmallStationDesignWidth},
    {"station_small_z", SmallStation, kSmallStationDesignWidth},
    {"station_large", LargeStation, kLargeStationDesignWidth},
    {"station_large_z", LargeStation, kLargeStationDesignWidth},
    {"signal_box", SignalBox},
    {"shed_1road", EngineShed},
    {"shed_2road", EngineShed},
    {"72886", Roundhouse},
    {"goods_shed", GoodsShed},
    {"warehouse", Warehouse},
    {"crossing_1track", Crossing1},
    {"crossing_2track", Crossing2},
    {"road_straight", Road},
    {"74861", Turntable},
    {"church_130490", Church, kChurchDesignWidth},
    {"church_z_282775", Church, kChurchDesignWidth},
    {"water_tower", WaterTower},
    {"coaling_tower", CoalingTower},
    {"signal_semaphore_stop", Semaphore},
    {"signal_semaphore_clear", Semaphore},
    {"signal_z_semaphore_stop", Semaphore},
    {"signal_z_semaphore_clear", Semaphore},
    {"signal_color_stop", ColourLight},
    {"signal_color_clear", ColourLight},
    {"signal_z_color_stop", ColourLight},
    {"signal_z_color_clear", ColourLight},
    {"bridge_truss_scenery", TrussScenery},
    {"bridge_arch_scenery", ArchScenery},
    {"tree_sm_dec", SmallTree},
    {"tree_lg_dec", LargeTree},
    {"tree_conifer", Conifer},
    {"tree_group", TreeGroup},
    {"bush", Bush},
    {"car", Car},
    {"truck", Truck},
    {"parking_lot", ParkingLot},
    {"ped_zone", PedestrianZone},
    {"bridge_truss", TrussBridge},
    {"viaduct_pier", ViaductPier},
    {"retaining_wall", RetainingWall},
    {"row_house", RowHouse, kRowHouseDesignWidth},
    {"row_house_z", RowHouse, kRowHouseDesignWidth},
};

const Rgb kSlabColour{0.52f, 0.48f, 0.42f};

}  // namespace

Mesh BuildSceneryModel(const SceneryCatalogEntry& entry) {
    Mesh mesh;
    const auto W = static_cast<float>(entry.width);
    const auto D = static_cast<float>(entry.depth);
    for (const ModelRow& row : kModelRows) {
        if (entry.id != row.id) continue;
        SceneryForms forms(mesh, W, D, row.designWidth > 0.0f ? W / row.designWidth : 1.0f);
        row.build(forms, entry.id);
        return mesh;
    }
    SceneryForms forms(mesh, W, D);
    if (entry.id.starts_with("pier_")) {
        BuildPier(forms, entry.id);
    } else {
        forms.Box(0.0f, 0.0f, 0.0f, W, D, 6.0f, kSlabColour);
    }
    return mesh;
}
