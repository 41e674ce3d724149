// Runs on an X server without GLX (see CMakeLists.txt) and with the toolkit's
// assertions off, as the program runs: the 3D window must open empty and say why.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "View3DTestSupport.h"
#include "canvas/CanvasTestDialogs.h"
#include "support/GuiTestRun.h"

using namespace scene_test;
using namespace view3d_test;

namespace {

TEST(View3DWithoutOpenGL, WarnsShowsNothingAndRefusesToRender) {
    LayoutDocument doc;
    doc.pieces = {MakePiece(1, "24188", 0, 0)};
    SeenMessage seen;
    View3DFrame* frame = nullptr;
    wxTEST_DIALOG(frame = new View3DFrame(nullptr, &doc), ExpectMessageBox(seen));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(seen.title, "3D View Unavailable");
    EXPECT_EQ(seen.message,
              "Could not create an OpenGL context for the 3D view.\n\nThe 3D view needs OpenGL 2.1 or later with the "
              "compatibility\nprofile. This usually means the graphics driver is out of date\nor is falling back to a "
              "software renderer.\n\nUpdating the graphics driver normally resolves it. The 2D layout editor is "
              "unaffected.");
    TrackGLCanvas& canvas = *frame->GetCanvas();
    EXPECT_FALSE(canvas.glOk);
    EXPECT_EQ(canvas.sceneBuilds, 0u);
    EXPECT_TRUE(canvas.scene.pieceInstances.empty());
    EXPECT_TRUE(frame->IsShown());
    canvas.Refresh();
    canvas.Update();  // paints nothing, and does not fail

    wxImage image;
    wxString error;
    EXPECT_FALSE(canvas.RenderToImage(3200, 0, image, error));
    EXPECT_EQ(error, "The 3D view could not start OpenGL.");
    doc.pieces.clear();
    frame->RebuildScene(doc);
    EXPECT_FALSE(canvas.RenderToImage(3200, 0, image, error));
    EXPECT_EQ(error, "The 3D view could not start OpenGL.");
    frame->Destroy();
    Settle(2);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv, false); }
