#include "ScriptedCanvas.h"

// The editing core alone: no window, no main window.

TEST_F(CoreTest, PlacementRunsWithoutAWindow) {
    editor.BeginPiecePlacement("24188");
    EXPECT_TRUE(editor.placingPiece);
    EXPECT_TRUE(window.captured);
    editor.OnMotion(Pointer(At(100, 40)));
    EXPECT_DOUBLE_EQ(editor.ghostX, 100);
    EXPECT_EQ(host.status[2], "100 mm,  40 mm");

    editor.OnLeftDown(Pointer(At(100, 40)));
    ASSERT_EQ(doc().pieces.size(), 1u);
    EXPECT_TRUE(doc().pieces[0].selected);
    EXPECT_FALSE(editor.placingPiece);
    EXPECT_FALSE(window.captured);
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(host.status[1], "Pieces: 1");
}
