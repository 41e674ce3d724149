/*
 * Turns a catalogue entry into a mesh by looking its id up in a table of builder functions. The
 * chosen builder receives a SceneryForms object, which holds the mesh, the footprint and a scale,
 * and adds boxes, roofs and windows through it. The scaled forms multiply design units by that
 * scale before passing them on, so a model drawn for one width can serve another. Ids outside the
 * table become a pier or a flat slab, so an entry is never left without a builder or a shape.
 */
#include "view3d/SceneryModel.h"

#include <string_view>

#include "catalog/SceneryCatalog.h"
#include "view3d/SceneryModelForms.h"

// ---------------------------------------------------------------------------
// Construction forms

SceneryForms::SceneryForms(Mesh& mesh, float width, float depth, float scale)
    : mesh_(mesh), w_(width), d_(depth), s_(scale), roofs_(mesh, width, depth) {}

// Takes finished sizes and ignores the scale, unlike ScaledBox; in a model with a design width,
// mixing the two needs care.
void SceneryForms::Box(float x, float y, float z, float sx, float sy, float sz, const Rgb& side,
                       const Rgb& top) {
    AddBox(mesh_, x, y, z, sx, sy, sz, side, top, w_, d_);
}

// Position and size, height included, share one factor, so proportions hold: at scale 0.5, x 20
// and length 10 become 10 and 5. The footprint is passed as it is, because it is already in final
// size.
void SceneryForms::ScaledBox(float x, float y, float z, float sx, float sy, float sz, const Rgb& side,
                             const Rgb& top) {
    AddBox(mesh_, x * s_, y * s_, z * s_, sx * s_, sy * s_, sz * s_, side, top, w_, d_);
}

// This and the other roof forms scale position, size, base height and rise alike. The roof helper
// got the mesh and the unscaled footprint in the constructor, so neither is passed here.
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

// A window in a wall that runs along x: a is its middle, b the bottom of the pane, c the wall's y.
// With a = 20 and b = 30 the frame spans x 15.5 to 24.5 and the pane 16.5 to 23.5, before scaling.
void SceneryForms::AddWindowY(float a, float b, float c, float d, const Rgb& frame, const Rgb& pane,
                              const Rgb& sill) {
    ScaledBox(a - 4.5f, c, b - 1.0f, 9.0f, 1.2f, 18.0f, frame);
    // Just the sign of d matters: it chooses the side of c to which the pane is shifted, and zero
    // counts as negative.
    ScaledBox(a - 3.5f, d > 0.0f ? c + 0.6f : c - 0.6f, b, 7.0f, 0.6f, 16.0f, pane);
    ScaledBox(a - 5.0f, c, b - 2.0f, 10.0f, 1.6f, 1.5f, sill);
}

// The same window for a wall that runs along y: a is now measured along y and c is the wall's x,
// so the first two positions and sizes change places. A change to the measures in one of the two
// functions belongs in the other as well.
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

// One table line. A row without a design width is drawn at scale 1, where the scaled forms give
// the same result as the plain ones.
struct ModelRow {
    std::string_view id;
    Builder build;
    float designWidth = 0.0f;  // > 0: drawn at s = W / designWidth
};

// The signal's aspect is read from its id, so stop and clear rows can share a builder:
// signal_z_color_clear gives true, signal_z_color_stop false. An id without the marker shows stop.
bool ShowsClear(const std::string& id) { return id.find("_clear") != std::string::npos; }

// Most models need nothing but the forms.
template <void (*Build)(SceneryForms&)>
void Plain(SceneryForms& f, const std::string&) {
    // The builder is a template argument, so each use becomes a function of its own that fits the
    // plain Builder pointer and drops the unused id.
    Build(f);
}

// The number passed to BuildRoad follows the ids in the table: 1 and 2 for the crossings with that
// many tracks, 0 for the plain road.
void Crossing1(SceneryForms& f, const std::string&) { BuildRoad(f, 1); }
void Crossing2(SceneryForms& f, const std::string&) { BuildRoad(f, 2); }
void Road(SceneryForms& f, const std::string&) { BuildRoad(f, 0); }
void Semaphore(SceneryForms& f, const std::string& id) { BuildSemaphoreSignal(f, ShowsClear(id)); }
void ColourLight(SceneryForms& f, const std::string& id) { BuildColourLightSignal(f, ShowsClear(id)); }
// The flag picks the kind of bridge: true for the truss row, false for the arch row.
void TrussScenery(SceneryForms& f, const std::string&) { BuildSceneryBridge(f, true); }
void ArchScenery(SceneryForms& f, const std::string&) { BuildSceneryBridge(f, false); }

// Whole-id matches, in the order they are tried.
constexpr ModelRow kModelRows[] = {
    {"tunnel_portal_single", Plain<BuildTunnelPortal>},
    {"platform", Plain<BuildPlatform>},
    {"platform_island", Plain<BuildIslandPlatform>},
    {"station_small", Plain<BuildSmallStation>, kSmallStationDesignWidth},
    {"station_small_z", Plain<BuildSmallStation>, kSmallStationDesignWidth},
    {"station_large", Plain<BuildLargeStation>, kLargeStationDesignWidth},
    {"station_large_z", Plain<BuildLargeStation>, kLargeStationDesignWidth},
    {"signal_box", Plain<BuildSignalBox>},
    {"shed_1road", Plain<BuildEngineShed>},
    {"shed_2road", Plain<BuildEngineShed>},
    {"72886", Plain<BuildRoundhouse>},
    {"goods_shed", Plain<BuildGoodsShed>},
    {"warehouse", Plain<BuildWarehouse>},
    {"crossing_1track", Crossing1},
    {"crossing_2track", Crossing2},
    {"road_straight", Road},
    {"74861", Plain<BuildTurntable>},
    {"church_130490", Plain<BuildChurch>, kChurchDesignWidth},
    {"church_z_282775", Plain<BuildChurch>, kChurchDesignWidth},
    {"water_tower", Plain<BuildWaterTower>},
    {"coaling_tower", Plain<BuildCoalingTower>},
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
    {"tree_sm_dec", Plain<BuildSmallTree>},
    {"tree_lg_dec", Plain<BuildLargeTree>},
    {"tree_conifer", Plain<BuildConifer>},
    {"tree_group", Plain<BuildTreeGroup>},
    {"bush", Plain<BuildBush>},
    {"car", Plain<BuildCar>},
    {"truck", Plain<BuildTruck>},
    {"parking_lot", Plain<BuildParkingLot>},
    {"ped_zone", Plain<BuildPedestrianZone>},
    {"bridge_truss", Plain<BuildTrussBridgeBoxes>},
    {"viaduct_pier", Plain<BuildViaductPier>},
    {"retaining_wall", Plain<BuildRetainingWall>},
    {"row_house", Plain<BuildRowHouse>, kRowHouseDesignWidth},
    {"row_house_z", Plain<BuildRowHouse>, kRowHouseDesignWidth},
};

const Rgb kSlabColour{0.52f, 0.48f, 0.42f};

}  // namespace

// Makes the model in the entry's own width and depth, without placing it in the layout. An id that
// is new to the catalogue still shows up, as a slab, until it gets a row in the table.
Mesh BuildSceneryModel(const SceneryCatalogEntry& entry) {
    Mesh mesh;
    const auto W = static_cast<float>(entry.width);
    const auto D = static_cast<float>(entry.depth);
    for (const ModelRow& row : kModelRows) {
        // The whole id must match, so station_small does not catch station_small_z, and each
        // variant needs its own row.
        if (entry.id != row.id) continue;
        // The scale comes from the width alone: a model designed 200 wide in an entry 150 wide is
        // drawn at 0.75, in depth and height too. The entry's depth is handed over but does not
        // affect the scale.
        SceneryForms forms(mesh, W, D, row.designWidth > 0.0f ? W / row.designWidth : 1.0f);
        // The builder returns nothing; its shapes reach the mesh through the reference that forms
        // holds.
        row.build(forms, entry.id);
        return mesh;
    }
    SceneryForms forms(mesh, W, D);
    // Piers are a family recognised by prefix, and the builder gets the full id to tell them
    // apart. The test comes after the table, so a row with such an id would win; viaduct_pier does
    // not begin this way and has its own row.
    if (entry.id.starts_with("pier_")) {
        BuildPier(forms, entry.id);
    } else {
        // The stand-by shape covers the full footprint and is 6 high, so the item can still be
        // seen and keeps its true extent.
        forms.Box(0.0f, 0.0f, 0.0f, W, D, 6.0f, kSlabColour);
    }
    return mesh;
}
