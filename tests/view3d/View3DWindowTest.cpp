#include <gtest/gtest.h>

#include <GL/gl.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <cstdlib>

#include "SceneTestSupport.h"
#include "View3DTestSupport.h"

using namespace scene_test;
using namespace view3d_test;

namespace {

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

struct View3DWindow : testing::Test {
    Window w;
    void SetUp() override {
        w.doc.pieces = {MakePiece(1, "24188", 0, 0), MakePiece(2, "24130", 188.3, 0)};
        w.Open();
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
    EXPECT_EQ(c.camera.pitch, 89);
    Send(c, wxEVT_MOTION, 50, -350, true, false);
    EXPECT_EQ(c.camera.pitch, -89);
    // The right button joins the drag without a second capture, and its release
    // ends both drags while the left is still held.
    Send(c, wxEVT_RIGHT_DOWN, 50, -350, true, true);
    EXPECT_TRUE(c.leftDragging && c.rightDragging);
    Send(c, wxEVT_RIGHT_UP, 50, -350, true, false);
    EXPECT_FALSE(c.leftDragging || c.rightDragging);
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
    EXPECT_NEAR(c.scene.distance, d * 1.1363636f, 1e-3);
    for (int i = 0; i < 40; ++i) Send(c, wxEVT_MOUSEWHEEL, 0, 0, false, false, 120);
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
    ASSERT_TRUE(w.Canvas().RenderToImage(200, 0, image, error)) << error;
    for (bool grid : {true, false}) {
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

}  // namespace
