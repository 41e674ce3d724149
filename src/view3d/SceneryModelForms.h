#pragma once

// The construction forms every scenery model is written in: boxes and roofs in
// the item frame (x from the left edge, y from the top edge growing downward,
// z up), optionally at a design scale s, bound to one model's mesh and size.
// Internal to the scenery model builders.

#include <string>

#include "view3d/Mesh.h"
#include "view3d/MeshPrimitives.h"

class SceneryForms {
public:
    // W and D are the catalog width and depth; s scales the Scaled* forms only.
    SceneryForms(Mesh& mesh, float width, float depth, float scale = 1.0f);

    float W() const { return w_; }
    float D() const { return d_; }
    Mesh& mesh() { return mesh_; }

    void Box(float x, float y, float z, float sx, float sy, float sz, const Rgb& side, const Rgb& top);
    void Box(float x, float y, float z, float sx, float sy, float sz, const Rgb& colour) {
        Box(x, y, z, sx, sy, sz, colour, colour);
    }

    // Every length multiplied by s; the frame is still centred with the true W and D.
    void ScaledBox(float x, float y, float z, float sx, float sy, float sz, const Rgb& side, const Rgb& top);
    void ScaledBox(float x, float y, float z, float sx, float sy, float sz, const Rgb& colour) {
        ScaledBox(x, y, z, sx, sy, sz, colour, colour);
    }
    void ScaledRoofBlock(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                         const Rgb& c2);
    void ScaledGableRoofX(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                          const Rgb& c2);
    void ScaledGableRoofY(float x, float y, float sx, float sy, float z, float rise, const Rgb& c1,
                          const Rgb& c2);
    void ScaledPyramidRoof(float x, float y, float sx, float sy, float z, float rise, const Rgb& colour);

    // A framed window with its sill on a wall facing ±Y (AddWindowY) or ±X
    // (AddWindowX): a is the centre along the wall, b the sill height, c the
    // wall's position, d the side it faces (the pane moves 0.6 toward it).
    void AddWindowY(float a, float b, float c, float d, const Rgb& frame, const Rgb& pane,
                    const Rgb& sill);
    void AddWindowX(float a, float b, float c, float d, const Rgb& frame, const Rgb& pane,
                    const Rgb& sill);

private:
    Mesh& mesh_;
    float w_;
    float d_;
    float s_;
    RoofAdder roofs_;
};

// The model builders, one per model family; each appends to a fresh mesh.
namespace scenery_models {

// Railway structures.
void BuildTunnelPortal(SceneryForms& f);
void BuildPlatform(SceneryForms& f);
void BuildIslandPlatform(SceneryForms& f);
void BuildSignalBox(SceneryForms& f);
void BuildEngineShed(SceneryForms& f);
void BuildRoundhouse(SceneryForms& f);
void BuildGoodsShed(SceneryForms& f);
void BuildWarehouse(SceneryForms& f);
void BuildTurntable(SceneryForms& f);
void BuildWaterTower(SceneryForms& f);
void BuildCoalingTower(SceneryForms& f);
void BuildSceneryBridge(SceneryForms& f, bool truss);  // the track bridges, reframed
void BuildTrussBridgeBoxes(SceneryForms& f);
void BuildViaductPier(SceneryForms& f);
void BuildRetainingWall(SceneryForms& f);
void BuildPier(SceneryForms& f, const std::string& id);

// Roads, paved areas, nature, vehicles, signals.
void BuildRoad(SceneryForms& f, int trackBands);
void BuildParkingLot(SceneryForms& f);
void BuildPedestrianZone(SceneryForms& f);
void BuildSmallTree(SceneryForms& f);
void BuildLargeTree(SceneryForms& f);
void BuildConifer(SceneryForms& f);
void BuildTreeGroup(SceneryForms& f);
void BuildBush(SceneryForms& f);
void BuildCar(SceneryForms& f);
void BuildTruck(SceneryForms& f);
void BuildColourLightSignal(SceneryForms& f, bool clear);
void BuildSemaphoreSignal(SceneryForms& f, bool clear);

// Buildings at their design scale (the forms' s is W over the design width).
inline constexpr float kSmallStationDesignWidth = 308.0f;
inline constexpr float kLargeStationDesignWidth = 550.0f;
inline constexpr float kChurchDesignWidth = 240.0f;
inline constexpr float kRowHouseDesignWidth = 100.0f;
void BuildSmallStation(SceneryForms& f);
void BuildLargeStation(SceneryForms& f);
void BuildChurch(SceneryForms& f);
void BuildRowHouse(SceneryForms& f);

}  // namespace scenery_models
