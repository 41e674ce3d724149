#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "app/CommandIds.h"
#include "app/FileQuestions.h"
#include "app/LayoutFileList.h"
#include "app/LayoutFileNames.h"
#include "app/LayoutsFolder.h"
#include "app/MainFrame.h"
#include "app/OpenLayoutDialog.h"
#include "app/OpenedLayout.h"
#include "view3d/View3DFrame.h"
#include "canvas/CanvasPanel.h"
#include "files/LayoutFile.h"
#include "files/LibraryBlock.h"
#include "panels/PalettePanel.h"
#include "tools/BridgeProfiles.h"

bool MainFrame::ConfirmSaveChanges() {
    if (!modified)
        return true;
    const int answer = wxMessageBox("You have unsaved changes. Save before continuing?", "Unsaved Changes",
                                    wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
        return SaveLayout(false);
    return answer == wxNO;
}

void MainFrame::OnNewLayout(wxCommandEvent&) {
    if (!ConfirmSaveChanges())
        return;
    document.Clear();
    document.baseboard.clear();
    document.levels.clear();
    document.EnsureDefaultLevel();
    document.activeLevel = 1;
    document.ClearGradeRuns();
    // Undo never reaches back into the layout that was closed: its records would
    // come back into the new one and be saved over another file.
    document.ClearUndoHistory();
    // A bridge composed for the closed layout does not belong in the next one.
    ResetPendingBridge();
    // The name stays: the next Save proposes it again.
    currentPath.clear();
    modified = false;
    SetTitle(kProductTitle);
    if (canvas) {
        canvas->ResetView();
        RepaintCanvas();
    }
    RefreshProperties();
    SetStatusText("Ready", 0);
    SetStatusText("Pieces: 0", 1);
}

void MainFrame::OnOpenLayout(wxCommandEvent&) {
    if (!ConfirmSaveChanges())
        return;
    const wxString folder = GetLayoutsFolder();
    std::vector<wxString> files = ListLayoutFiles(folder);
    if (files.empty()) {
        wxMessageBox("No layouts found in\n" + folder, "Open Layout", wxOK | wxICON_INFORMATION, this);
        return;
    }
    OpenLayoutDialog dialog(this, std::move(files), [this](const wxString& path) {
        // The open layout stays; its next Save asks for a name.
        if (path == currentPath)
            currentPath.clear();
    });
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.SelectedPath();
    if (!path.empty())
        OpenLayoutFile(path);
}

bool MainFrame::OpenLayoutFile(const wxString& path) {
    std::string name;
    // The reader keeps the outline when the file holds none: the opened layout
    // would show, and its next Save would write, another layout's baseboard.
    // The reader changes nothing else unless the whole file reads, so a refused
    // file gets the outline back.
    std::vector<Point2d> previousBaseboard = std::exchange(document.baseboard, {});
    const std::string error = ReadLayoutFile(document, NarrowPath(path), name);
    if (!error.empty()) {
        document.baseboard = std::move(previousBaseboard);
        ShowFileFailure(nullptr, wxString::FromUTF8(error), "Open Failed");
        return false;
    }
    ResetPendingBridge();
    document.EnsureDefaultLevel();
    // New pieces land on the active level: it must be one the layout has.
    if (!document.FindLevel(document.activeLevel))
        document.activeLevel = document.levels.front().id;
    // As after New: the previous layout's undo steps do not belong to this one.
    document.ClearUndoHistory();
    ScheduleTunnelRefresh();
    currentPath = path;
    layoutName = wxString::FromUTF8(name);
    modified = false;
    UpdateTitle();
    if (document.units >= kUnitMillimetres && document.units <= kUnitInches)
        GetMenuBar()->Check(kIdUnitsMm + document.units, true);
    if (view3D)
        view3D->RebuildScene(document);
    RefreshPieceCount();
    if (palette)
        palette->SyncToLayout(document);
    SetStatusText(OpenedLayoutStatusText(document.gradeRuns), 0);
    SetStatusText(PieceCountText(document), 1);
    // The plan last: a status text repaints the window at once, and with the
    // canvas already marked it would draw the plan there, before the panels
    // are up to date. Marked now, it is drawn once, on the next paint.
    if (canvas) {
        if (ShowsAtActualSize(document.pieces))
            canvas->SetActualSizeView();
        else
            canvas->ZoomToFit();
    }
    RepaintCanvas();
    return true;
}

void MainFrame::OnSave(wxCommandEvent&) {
    SaveLayout(false);
}

void MainFrame::OnSaveAs(wxCommandEvent&) {
    SaveLayout(true);
}

bool MainFrame::SaveLayout(bool askName) {
    const wxString folder = GetLayoutsFolder();
    if (askName || currentPath.empty()) {
        wxTextEntryDialog dialog(this, "Layout name:", "Save Layout", ProposedLayoutName(layoutName));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxString name = ChosenLayoutName(dialog.GetValue());
        const wxString refusal = CheckFileNameComponent(name);
        if (!refusal.empty()) {
            ShowFileFailure(nullptr, refusal, "Save Failed");
            return false;
        }
        const wxString file = LayoutFilePath(folder, name);
        if (wxFileName::Exists(file) &&
            !AskToReplace(this, wxString::Format("A layout named \"%s\" already exists.\n\nReplace it?", name)))
            return false;
        currentPath = file;
        layoutName = name;
    }
    // The writer replaces the file atomically: a failed save keeps the old one.
    const std::string error = WriteLayoutFile(document, NarrowPath(currentPath), std::string(layoutName.utf8_str()));
    if (!error.empty()) {
        ShowFileFailure(nullptr, wxString::FromUTF8(error), "Save Failed");
        return false;
    }
    modified = false;
    UpdateTitle();
    return true;
}

void MainFrame::OnSaveLibraryBlock(wxCommandEvent&) {
    SaveLibraryBlock();
}

bool MainFrame::SaveLibraryBlock() {
    if (!document.HasSelection()) {
        wxMessageBox("Select pieces first to save as library block.", "Save Block", wxOK | wxICON_INFORMATION, this);
        return false;
    }
    wxTextEntryDialog dialog(this, "Block name:", "Save Library Block", wxString());
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty())
        return false;
    const wxString name = dialog.GetValue();
    const wxString refusal = CheckFileNameComponent(name);
    if (!refusal.empty()) {
        ShowFileFailure(this, refusal, "Save Block Failed");
        return false;
    }
    if (!palette)
        return false;
    const wxString folder = palette->GetSystemLibraryFolder();
    {
        wxLogNull quiet;  // a folder that cannot be made shows up as the writer's error
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    const wxString path = LayoutFilePath(folder, name);
    if (wxFileName::Exists(path) &&
        !AskToReplace(this, wxString::Format("A library block named \"%s\" already exists.\n\nReplace it?", name)))
        return false;
    const std::string error = WriteLibraryBlock(document, NarrowPath(path), std::string(name.utf8_str()));
    if (!error.empty()) {
        ShowFileFailure(this, wxString::FromUTF8(error), "Save Block Failed");
        return false;
    }
    palette->RefreshLibraryList();
    wxMessageBox("Block saved: " + name, "Save Block", wxOK | wxICON_INFORMATION, this);
    return true;
}
