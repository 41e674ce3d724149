/*
 * Drives a real 3D window with made-up mouse and key events and checks the camera, the scene and
 * the GL state that result. The fixture opens a window on a two-piece document for each test;
 * tests that need another layout change the document and call RebuildScene, as the scene does not
 * follow the document by itself. Checks on the picture first draw with DrawWindowView or a paint,
 * then read matrices, viewport or pixels from the current GL context. Drawing must therefore come
 * before the projection helpers are used.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "SceneTestSupport.h"
#include "View3DTestSupport.h"

using namespace scene_test;
using namespace view3d_test;

namespace {

// Hands the event straight to the canvas's handlers, so its effect can be checked on return and
// the position may lie outside the window. The left and right flags give the buttons' state after
// the event, so a release passes false for its own button. One wheel notch is 120.
void Send(TrackGLCanvas& canvas, wxEventType type, int x, int y, bool left, bool right, int wheel = 0) {
    wxMouseEvent e(type);
    e.SetPosition({x, y});
    e.m_leftDown = left;
    e.m_rightDown = right;
    e.m_wheelRotation = wheel;
    e.m_wheelDelta = 120;
    e.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(e);
}

void Key(TrackGLCanvas& canvas, int code) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(e);
}

// The camera as the current model-view matrix places it: how far its view
// looks down from the horizon (degrees), the height of its eye, and the height
// component of the screen's up direction (all in the 3D frame).
struct CameraPose {
    double elevation, eyeZ, upZ;
};
// Reads whatever matrix is current, so the view has to be drawn first. It assumes a pure rotation
// and shift, without scale.
CameraPose CurrentCameraPose() {
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Column-major: m[j * 4 + i] is row i, column j of the rotation.
    return {std::asin(std::clamp(m[10], -1.0, 1.0)) * 180 / std::numbers::pi,
            -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]), m[9]};
}

struct View3DWindow : testing::Test {
    Window w;
    void SetUp() override {
        // The pieces go in before Open, because the first scene is built from the document as the
        // window opens.
        w.doc.pieces = {MakePiece(1, "24188", 0, 0), MakePiece(2, "24130", 188.3, 0)};
        w.Open();
        // Without a GL context the checks below would mean nothing, so the test ends here.
        ASSERT_TRUE(w.Canvas().glOk);
    }
};

TEST_F(View3DWindow, FrameCanvasAndFirstScene) {
    EXPECT_EQ(w.frame->GetTitle(), "3D View - Sorvane");
    EXPECT_EQ(w.frame->GetStatusBar()->GetStatusText(),
              "Left drag: rotate  |  Right drag: pan  |  Scroll: zoom  |  R: reset view");
    EXPECT_TRUE(w.frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(w.Canvas().GetName(), "GLCanvas");
    EXPECT_EQ(w.Canvas().sceneBuilds, 1u);
    EXPECT_EQ(w.Canvas().scene.pieceInstances.size(), 2u);
    EXPECT_EQ(w.Canvas().camera.pitch, 35);
    EXPECT_GE(w.Canvas().scene.distance, 400);
    // A rebuild keeps the angles and takes the document as it is now.
    w.Canvas().camera.yaw = 77;
    // Changing the document alone leaves the scene as it was; the rebuild below picks the change
    // up.
    w.doc.pieces.pop_back();
    w.frame->RebuildScene(w.doc);
    EXPECT_EQ(w.Canvas().sceneBuilds, 2u);
    EXPECT_EQ(w.Canvas().scene.pieceInstances.size(), 1u);
    EXPECT_EQ(w.Canvas().camera.yaw, 77);
}

TEST_F(View3DWindow, MouseOrbitsPansAndZooms) {
    TrackGLCanvas& c = w.Canvas();
    // A move without a drag is remembered, so the drag starting later does not jump.
    Send(c, wxEVT_MOTION, 50, 50, false, false);
    EXPECT_EQ(c.lastMouse, wxPoint(50, 50));
    EXPECT_EQ(c.camera.pitch, 35);
    Send(c, wxEVT_LEFT_DOWN, 50, 50, true, false);
    EXPECT_TRUE(c.leftDragging);
    EXPECT_TRUE(c.HasCapture());
    Send(c, wxEVT_MOTION, 50, 250, true, false);
    // 200 pixels at half a degree each would take the pitch from 35 to 135; it stops at 89, and
    // the opposite drag at -89.
    EXPECT_EQ(c.camera.pitch, 89);
    Send(c, wxEVT_MOTION, 50, -350, true, false);
    EXPECT_EQ(c.camera.pitch, -89);
    // The right button joins the drag without a second capture, and its release
    // ends both drags while the left is still held.
    Send(c, wxEVT_RIGHT_DOWN, 50, -350, true, true);
    EXPECT_TRUE(c.leftDragging && c.rightDragging);
    Send(c, wxEVT_RIGHT_UP, 50, -350, true, false);
    EXPECT_FALSE(c.leftDragging || c.rightDragging);
    // The left button is still reported as down, yet without a running drag this move must not
    // turn the camera. The yaw is still the initial 30, as the earlier moves were vertical.
    Send(c, wxEVT_MOTION, 90, 0, true, false);
    EXPECT_EQ(c.camera.pitch, -89);
    EXPECT_EQ(c.camera.yaw, 30);
    EXPECT_TRUE(c.HasCapture());  // the left button is still down
    Send(c, wxEVT_LEFT_UP, 90, 0, false, false);
    EXPECT_FALSE(c.HasCapture());

    Send(c, wxEVT_RIGHT_DOWN, 0, 0, false, true);
    Send(c, wxEVT_MOTION, 90, 0, false, true);
    EXPECT_NE(c.camera.panX, 0);
    Send(c, wxEVT_RIGHT_UP, 90, 0, false, false);

    const float d = c.scene.distance;
    Send(c, wxEVT_MOUSEWHEEL, 0, 0, false, false, 0);
    // A wheel event with zero rotation counts as a step outward, by 1 / 0.88 = 1.136.
    EXPECT_NEAR(c.scene.distance, d * 1.1363636f, 1e-3);
    for (int i = 0; i < 40; ++i) Send(c, wxEVT_MOUSEWHEEL, 0, 0, false, false, 120);
    // Forty notches inward end exactly on the nearest distance allowed.
    EXPECT_EQ(c.scene.distance, 50);

    // 'r' resets like 'R'; the zoom stays.
    for (int key : {'r', 'R'}) {
        c.camera.yaw = 10;
        c.camera.panX = 5;
        Key(c, key);
        EXPECT_EQ(c.camera.yaw, 30);
        EXPECT_EQ(c.camera.pitch, 35);
        EXPECT_EQ(c.camera.panX, 0);
        EXPECT_EQ(c.scene.distance, 50);
    }
    Key(c, 'x');
    EXPECT_EQ(c.camera.yaw, 30);
}

TEST_F(View3DWindow, LostCaptureEndsTheDrag) {
    TrackGLCanvas& c = w.Canvas();
    Send(c, wxEVT_LEFT_DOWN, 10, 10, true, false);
    Send(c, wxEVT_RIGHT_DOWN, 10, 10, true, true);
    // The system sends this when another window takes the mouse, and no button release need
    // follow. Both drags must end with it, or the next move would turn or pan the view.
    wxMouseCaptureLostEvent lost(c.GetId());
    lost.SetEventObject(&c);
    c.ProcessWindowEvent(lost);
    EXPECT_FALSE(c.leftDragging || c.rightDragging);
    Send(c, wxEVT_MOTION, 100, 100, true, false);
    EXPECT_EQ(c.camera.yaw, 30);
    EXPECT_EQ(c.camera.panX, 0);
}

TEST_F(View3DWindow, PaintingAndDraggingBuildNoMesh) {
    TrackGLCanvas& c = w.Canvas();
    // The address of the vertex data serves as a fingerprint: a model built anew would normally
    // get other storage, even with equal contents.
    const float* model = c.scene.pieceModels.at("24188").positions.data();
    for (int i = 0; i < 3; ++i) {
        c.Refresh();
        c.Update();
    }
    Send(c, wxEVT_LEFT_DOWN, 10, 10, true, false);
    for (int i = 0; i < 5; ++i) {
        Send(c, wxEVT_MOTION, 10 + 7 * i, 10, true, false);
        c.Update();
    }
    Send(c, wxEVT_LEFT_UP, 45, 10, false, false);
    EXPECT_EQ(c.sceneBuilds, 1u);
    EXPECT_EQ(c.scene.pieceModels.at("24188").positions.data(), model);
    // The moves run from x = 10 to 38, which is 28 pixels or 14 degrees. The release at 45 adds
    // nothing, since turning happens on moves.
    EXPECT_EQ(c.camera.yaw, 30 + 0.5f * 28);
}

TEST_F(View3DWindow, ViewportFollowsTheContentScale) {
    TrackGLCanvas& c = w.Canvas();
    c.Refresh();
    c.Update();  // the paint leaves the canvas's context current
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const wxSize client = c.GetClientSize();
    const double scale = c.GetContentScaleFactor();
    // GL counts device pixels and the client size is in logical ones: at scale 2 a width of 400
    // needs a viewport of 800.
    EXPECT_EQ(viewport[2], static_cast<int>(client.x * scale));
    EXPECT_EQ(viewport[3], static_cast<int>(client.y * scale));
    if (const char* s = std::getenv("GDK_SCALE"); s && std::string(s) == "2") {
        EXPECT_EQ(scale, 2.0);
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 24);
}

TEST_F(View3DWindow, DrawingLeavesTheGLStateAsFound) {
    w.doc.shapes = {MakeShape(Square(0, -50, 100), 20, 100), MakeShape(Square(200, -50, 100), 20)};
    w.frame->RebuildScene(w.doc);
    wxImage image;
    wxString error;
    // DrawScene and the queries below need a current GL context, so a failed render has to end the
    // test.
    ASSERT_TRUE(w.Canvas().RenderToImage(200, 0, image, error)) << error;
    for (bool grid : {true, false}) {
        // GL state outlives a draw, so a setting left behind would spoil the next one. With depth
        // writes off, for example, glClear would not clear the depth buffer either.
        w.Canvas().DrawScene(grid);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_EQ(lineWidth, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(View3DWindow, DefaultAndResetViewsStandUpright) {
    TrackGLCanvas& c = w.Canvas();
    PlaceChurch(w.doc);
    w.frame->RebuildScene(w.doc);
    const Upright church = TopAndBase(c.scene);
    // Makes sure the model is tall enough for the 20-pixel test below to mean something.
    ASSERT_GT(church.top.z, 100);
    const auto expectSpireUp = [&](const char* view) {
        SCOPED_TRACE(view);
        // Sets the matrices and viewport that ProjectWithGL and the query below read.
        c.DrawWindowView();
        const auto top = ProjectWithGL(church.top), base = ProjectWithGL(church.base);
        EXPECT_GT(top[1], base[1] + 20);  // GL rows count up the screen
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (const auto& p : {top, base}) {
            EXPECT_GT(p[0], 0);
            EXPECT_LT(p[0], viewport[2]);
            EXPECT_GT(p[1], 0);
            EXPECT_LT(p[1], viewport[3]);
        }
    };
    expectSpireUp("default");
    Send(c, wxEVT_LEFT_DOWN, 50, 50, true, false);
    Send(c, wxEVT_MOTION, 170, -60, true, false);  // past top-down to the other side
    Send(c, wxEVT_LEFT_UP, 170, -60, false, false);
    // 110 pixels up take the pitch from 35 to -20. Unless it is below zero here, the reset would
    // have no tipped-over view to put right.
    ASSERT_LT(c.camera.pitch, 0);
    Key(c, 'R');
    expectSpireUp("after R");
}

TEST_F(View3DWindow, DragsTiltBetweenTopDownAndTheHorizon) {
    TrackGLCanvas& c = w.Canvas();
    struct Case {
        int dy;  // pixels dragged down from the start view
        double elevation;
        bool upright;  // height points up the screen
    };
    // Down tilts toward the horizon, up toward top-down and then over it; the
    // clamp keeps the eye above the floor either way.
    for (const Case& t : {Case{0, 55, true}, Case{200, 1, true}, Case{-70, 90, false}, Case{-300, 1, false}}) {
        SCOPED_TRACE(t.dy);
        // Each case has to start from pitch 35, or the drags would add up.
        Key(c, 'R');
        Send(c, wxEVT_LEFT_DOWN, 100, 400, true, false);
        Send(c, wxEVT_MOTION, 100, 400 + t.dy, true, false);
        Send(c, wxEVT_LEFT_UP, 100, 400 + t.dy, false, false);
        c.DrawWindowView();
        const CameraPose pose = CurrentCameraPose();
        EXPECT_NEAR(pose.elevation, t.elevation, 1e-3);
        EXPECT_GT(pose.eyeZ, 0);
        // Looking straight down, height has no up or down on the screen, and past that point it is
        // reversed, so those cases skip this check.
        if (t.upright) {
            EXPECT_GT(pose.upZ, 0.01);
        }
    }
}

TEST_F(View3DWindow, NoGridShowsThroughTheBoard) {
    TrackGLCanvas& c = w.Canvas();
    // Two pieces off the board place the camera; nothing lies on the board.
    w.doc.pieces = {MakePiece(1, "24188", -700, -500), MakePiece(2, "24188", 600, 500)};
    w.doc.baseboard = {{-500, -400}, {500, -400}, {500, 400}, {-500, 400}};
    w.frame->RebuildScene(w.doc);
    for (const float pitch : {35.0f, 80.0f}) {
        SCOPED_TRACE(pitch);
        c.camera.pitch = pitch;
        c.DrawWindowView();
        // Waits until the drawing is complete before the pixels are read.
        glFinish();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::vector<unsigned char> pixels(static_cast<size_t>(viewport[2]) * viewport[3] * 3);
        // By default rows are padded to a multiple of 4 bytes. At a width of 401 that makes 1204
        // instead of 1203, which would overrun the buffer and shift the index sums below.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        const auto colourAt = [&](float x, float y) {
            // The projection and glReadPixels both count rows from the bottom, so y needs no flip.
            const auto p = ProjectWithGL({x, y, -0.5f});
            const int px = static_cast<int>(p[0]), py = static_cast<int>(p[1]);
            // ASSERT cannot be used in a lambda that returns a value, and EXPECT carries on after
            // a failure. The clamps below then keep the index inside the buffer.
            EXPECT_TRUE(px >= 0 && px < viewport[2] && py >= 0 && py < viewport[3]) << x << ", " << y;
            const size_t at = (static_cast<size_t>(std::clamp(py, 0, viewport[3] - 1)) * viewport[2] +
                               std::clamp(px, 0, viewport[2] - 1)) * 3;
            return Pixel{pixels[at], pixels[at + 1], pixels[at + 2]};
        };
        // Grid lines are 100 apart, so (50, 50) is the middle of a cell and gives the plain board
        // colour to compare with.
        const Pixel board = colourAt(50, 50);  // between grid lines
        EXPECT_GT(board.g, board.r);
        EXPECT_GT(board.g, board.b);
        // Along every grid line and both axes that cross the board, off its edges.
        int grid = 0, samples = 0;
        const auto sample = [&](float x, float y) {
            const Pixel p = colourAt(x, y);
            ++samples;
            // Small differences, up to 6 summed over the three channels, still count as board.
            if (std::abs(p.r - board.r) + std::abs(p.g - board.g) + std::abs(p.b - board.b) > 6) ++grid;
        };
        // The samples end at 380, 20 short of the edges at y = 400.
        for (float along = -380; along <= 380; along += 5)
            for (float line = -400; line <= 400; line += 100) {
                sample(line, along);
                // Lines at y = -400 and 400 run along the board's own edge, where either colour
                // may show, and are left out. That leaves 9 + 7 samples per step, 2448 over the
                // 153 steps.
                if (std::fabs(line) < 400) sample(along, line);
            }
        EXPECT_EQ(grid, 0) << "of " << samples;
    }
}

TEST_F(View3DWindow, ALoneSceneryItemIsCentred) {
    // Models stand centred on their item, so the camera aims at the item itself.
    TrackGLCanvas& c = w.Canvas();
    SceneryItem station = MakeItem(3, "station_small", 250, -120);
    // A heading and an uneven scale would shift the aim if the model were not turned and stretched
    // about its centre.
    station.heading = 70;
    station.scalex = 1.5;
    w.doc.pieces.clear();
    w.doc.sceneryItems = {station};
    w.frame->RebuildScene(w.doc);
    c.DrawWindowView();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The document's y is negated in the 3D frame, so -120 becomes 120.
    const auto centre = ProjectWithGL({250, 120, 0});
    EXPECT_NEAR(centre[0], viewport[2] / 2.0, 1);
    EXPECT_NEAR(centre[1], viewport[3] / 2.0, 1);
}

}  // namespace
