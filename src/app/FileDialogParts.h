#pragma once

#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/LayoutFileList.h"

// A single-selection list whose rows each stand for a file. The list keeps the
// row-to-file mapping itself, so the file of a row is always the one it shows.
class FileListBox : public wxListBox {
public:
    explicit FileListBox(wxWindow* parent);

    void SetRows(std::vector<FileRow> rows);
    const std::vector<FileRow>& Rows() const { return rows_; }
    // The file of the selected row; empty when nothing is selected.
    wxString SelectedPath() const;

private:
    std::vector<FileRow> rows_;
};

// GTK selects a list's first row when the list takes the keyboard focus, so a
// dialog whose list would get the focus first would open with an entry chosen.
// When the list has no selection, the dialog's Cancel button takes the focus.
void KeepListUnselectedAtStart(wxWindow* dialog, wxListBox* list);

// A row of a label, a stretching field and, when given, a button after it.
wxBoxSizer* LabelledRow(wxWindow* parent, const wxString& label, wxWindow* field, wxWindow* button = nullptr);
// The right-aligned row of a dialog's OK button (with its own label) and "Cancel".
wxBoxSizer* OkCancelRow(wxWindow* parent, wxButton* ok);
