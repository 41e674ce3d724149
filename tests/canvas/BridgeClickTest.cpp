#include "ScriptedCanvas.h"

// The Bridge Wizard's pending bridge takes the first left press on empty space.

TEST_F(CoreTest, EmptyClickWithoutCtrlIsOfferedToTheBridge) {
    AddPiece("24188", 0, 0);
    editor.OnLeftDown(Pointer(At(500, 300)));
    ASSERT_EQ(host.bridgeOffers.size(), 1u);
    EXPECT_EQ(host.bridgeOffers[0], At(500, 300));

    PointerRecord ctrl = Pointer(At(500, 300));
    ctrl.ctrl = true;
    editor.OnLeftDown(ctrl);
    editor.OnLeftDown(Pointer(At(90, 0)));  // on the piece
    EXPECT_EQ(host.bridgeOffers.size(), 1u) << "neither a Ctrl press nor a hit offers the click";

    editor.BeginPiecePlacement("24188");
    editor.OnLeftDown(Pointer(At(800, 800)));
    EXPECT_EQ(host.bridgeOffers.size(), 1u) << "a placement drops its piece instead";
}
