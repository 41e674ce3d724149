/*
 * Checks the camera arithmetic without opening a window. One part feeds drags and wheel steps to
 * an orbit camera and reads the clamped results. The other frames a scene as a picture and splits
 * that picture into render tiles; the framing comes first, since PlanRenderTiles works from what
 * FrameSceneForRender returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestSupport.h"
#include "view3d/OrbitCamera.h"
#include "view3d/SceneData.h"

using namespace scene_test;

namespace {

TEST(OrbitCamera, DragsClampAndZoomStops) {
    OrbitCamera camera;
    OrbitDrag(camera, 0, 200);
    EXPECT_EQ(camera.pitch, 89);
    OrbitDrag(camera, 0, -600);
    EXPECT_EQ(camera.pitch, -89);
    // Half a degree per unit of drag: from a yaw of 30, the value ResetOrbit restores, 1000 units
    // give 530.
    OrbitDrag(camera, 1000, 0);
    EXPECT_EQ(camera.yaw, 530);  // never wrapped

    float d = 800;
    for (int i = 0; i < 40; ++i) d = WheelZoom(d, 120);
    EXPECT_EQ(d, 50);
    // A delta of 0 takes the same outward step as -120, and its size does not matter: -1 turns
    // 14000 into about 15909, which stops at 15000.
    EXPECT_NEAR(WheelZoom(800, 0), 800 * 1.1363636f, 1e-3);
    EXPECT_NEAR(WheelZoom(800, -120), 800 * 1.1363636f, 1e-3);
    EXPECT_EQ(WheelZoom(14000, -1), 15000);

    OrbitCamera pan;
    pan.yaw = 90;
    PanDrag(pan, 900, 10, 0);  // sideways at yaw 90 moves along -y
    EXPECT_NEAR(pan.panX, 0, 1e-4);
    EXPECT_NEAR(pan.panY, -10, 1e-4);
    ResetOrbit(pan);
    EXPECT_EQ(pan.pitch, 35);
    EXPECT_EQ(pan.yaw, 30);
    EXPECT_EQ(pan.panY, 0);
}

SceneData BuiltScene(const LayoutDocument& doc) {
    SceneData scene;
    BuildScene(doc, scene);
    return scene;
}

TEST(RenderFraming, HeightFollowsTheLayoutWithinBounds) {
    LayoutDocument wide;
    wide.pieces = {MakePiece(1, "24188", 0, 0), MakePiece(2, "24188", 3000, 0)};
    // Height 0 asks for one derived from the layout, between a third of the width (3200 / 3 =
    // 1066) and the full width; the 900 below is taken as given.
    RenderFraming f = FrameSceneForRender(BuiltScene(wide), 3200, 0);
    EXPECT_EQ(f.yaw, 30);
    EXPECT_GE(f.height, 1066);
    EXPECT_LE(f.height, 3200);
    EXPECT_EQ(FrameSceneForRender(BuiltScene(wide), 3200, 900).height, 900);

    LayoutDocument deep;
    deep.pieces = {MakePiece(1, "24188", 0, 0, 90), MakePiece(2, "24188", 0, 3000, 90)};
    f = FrameSceneForRender(BuiltScene(deep), 3200, 0);
    EXPECT_EQ(f.yaw, 120);
    EXPECT_GE(f.height, 1066);
    EXPECT_LE(f.height, 3200);

    // Exactly as wide as deep: yaw 30.
    SceneData square;
    square.hasBounds = true;
    square.minX = square.minY = 0;
    square.maxX = square.maxY = 500;
    square.topZ = 60;
    EXPECT_EQ(FrameSceneForRender(square, 800, 0).yaw, 30);
    // The window matches the picture's proportions.
    f = FrameSceneForRender(square, 800, 200);
    EXPECT_NEAR((f.right - f.left) / (f.top - f.bottom), 4.0, 1e-9);
}

TEST(RenderFraming, ALoneBumperStillFramesAPicture) {
    // Its frame points are one spot: the bounds box frames it instead.
    LayoutDocument doc;
    doc.pieces = {MakePiece(1, "24977", 100, 100)};
    const SceneData scene = BuiltScene(doc);
    const RenderFraming f = FrameSceneForRender(scene, 3200, 0);
    EXPECT_TRUE(std::isfinite(f.left) && std::isfinite(f.right) && std::isfinite(f.top) && std::isfinite(f.bottom));
    EXPECT_GT(f.right - f.left, 0);
    EXPECT_GT(f.top - f.bottom, 0);
    EXPECT_GE(f.height, 3200 / 3);
    EXPECT_LE(f.height, 3200);
}

TEST(RenderFraming, TilesCoverThePictureOnce) {
    SceneData scene;
    scene.hasBounds = true;
    scene.maxX = 1000;
    scene.maxY = 400;
    scene.topZ = 60;
    // 250 x 130 in tiles of 100 x 64 gives columns of 100, 100 and 50 and rows of 64, 64 and 2.
    const RenderFraming f = FrameSceneForRender(scene, 250, 130);
    const auto tiles = PlanRenderTiles(f, 100, 64);
    ASSERT_EQ(tiles.size(), 3u * 3u);
    std::vector<int> covered(250 * 130, 0);
    for (const RenderTile& t : tiles) {
        for (int r = t.row; r < t.row + t.keepRows; ++r)
            for (int c = t.column; c < t.column + t.keepColumns; ++c) ++covered[static_cast<size_t>(r * 250 + c)];
        // Each tile's frustum spans its full size, of which only the top-left part is kept.
        EXPECT_NEAR(t.right - t.left, 100 * (f.right - f.left) / 250 * f.nearPlane, 1e-6);
        EXPECT_NEAR(t.top - t.bottom, 64 * (f.top - f.bottom) / 130 * f.nearPlane, 1e-6);
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 250 * 130);
    EXPECT_EQ(tiles.back().keepColumns, 50);
    EXPECT_EQ(tiles.back().keepRows, 2);
    // The framing's edges are for a plane at distance 1, a tile's are on the near plane, hence the
    // factor.
    EXPECT_NEAR(tiles.front().left, f.left * f.nearPlane, 1e-6);
    EXPECT_NEAR(tiles.front().top, f.top * f.nearPlane, 1e-6);
}

}  // namespace
