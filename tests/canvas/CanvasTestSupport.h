#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "TestRecords.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "canvas/CanvasPanel.h"
#include "catalog/TrackCatalog.h"
#include "model/LayoutDocument.h"

// A mouse event with modifiers as letters (c Ctrl, s Shift, a Alt).
inline wxMouseEvent MouseEvent(wxEventType type, const wxPoint& p, const std::string& mods = "", bool left = false) {
    wxMouseEvent event(type);
    event.SetPosition(p);
    event.SetControlDown(mods.find('c') != std::string::npos);
    event.SetShiftDown(mods.find('s') != std::string::npos);
    event.SetAltDown(mods.find('a') != std::string::npos);
    event.m_leftDown = left;
    return event;
}

// The real main window with its canvas at a known size; the document is
// emptied so every test starts from a blank layout.
class CanvasTest : public testing::Test {
protected:
    void SetUp() override {
        // The first-run question would wait for an answer.
        WritePreferencesFile(GetPrefsFilePath(), "playful=0\nasked=1\nunits=0\n");
        frame = new MainFrame();
        frame->Show();
        frame->SetSize(wxSize(1400, 900));
        Settle();
        canvas = frame->canvas;
        ASSERT_NE(canvas, nullptr);
        // The window's first paint comes when the display gets to it; under load
        // it could land inside a test's command (a status text's update paints
        // the window) and write the grade-run text over the command's own.
        for (int i = 0; i < 200 && canvas->PlanDrawCount() == 0; ++i) Settle();
        Settle();
        doc().levels.clear();
        doc().EnsureDefaultLevel();
    }
    void TearDown() override {
        if (canvas->HasCapture()) canvas->ReleaseMouse();
        frame->modified = false;
        frame->Destroy();
        Settle();
    }

    LayoutDocument& doc() { return frame->document; }

    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }

    void Mouse(wxEventType type, const wxPoint& p, bool shift = false, int wheel = 0) {
        wxMouseEvent event(type);
        event.SetPosition(p);
        event.SetEventObject(canvas);
        event.SetShiftDown(shift);
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        canvas->ProcessWindowEvent(event);
    }
    void Move(const wxPoint& p) { Mouse(wxEVT_MOTION, p); }
    void Click(const wxPoint& p) {
        Mouse(wxEVT_LEFT_DOWN, p);
        Mouse(wxEVT_LEFT_UP, p);
    }
    void Key(int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(canvas);
        canvas->ProcessWindowEvent(event);
    }
    // The canvas pixel of a layout point.
    wxPoint PixelOf(double x, double y) const { return canvas->View().ToPixel(Point2d{x, y}); }

    // A placed piece of an article with open joints.
    int32_t AddPiece(const std::string& article, double x, double y, double heading = 0.0, int32_t level = 1) {
        const CatalogEntry* entry = GetTrackCatalog().Find(article);
        EXPECT_NE(entry, nullptr) << article;
        Piece piece;
        piece.article = article;
        piece.x = x;
        piece.y = y;
        piece.heading = heading;
        piece.level = level;
        if (entry) piece.joints.assign(entry->connectors.size(), Joint{});
        piece.id = doc().nextId++;
        doc().pieces.push_back(piece);
        return piece.id;
    }

    Piece& PieceById(int32_t id) {
        Piece* piece = doc().FindPiece(id);
        EXPECT_NE(piece, nullptr) << id;
        static Piece none;
        return piece ? *piece : none;
    }

    MainFrame* frame = nullptr;
    CanvasPanel* canvas = nullptr;
};

// The same at 1 pixel per millimetre, the layout origin at pixel (60, 60).
class ActualSizeCanvasTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        canvas->SetActualSizeView();
    }
    static wxPoint At(double x, double y) { return wxPoint(static_cast<int>(x) + 60, static_cast<int>(y) + 60); }
};
