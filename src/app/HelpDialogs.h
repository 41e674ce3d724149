#pragma once

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "resources/Pictures.h"

// The two help dialogs, built for one modal run each. Their text sizes follow
// the GUI font handed in (MainFrame hands in the system's).

// The base point size of the help text: the GUI font's, raised to 10.
int HelpBaseFontSize(const wxFont& guiFont);

// "Sorvane v1.8 Help": the help picture first in the playful mode, then the
// scrolled text with its two maker hyperlinks, and "Close".
wxDialog* CreateHelpDialog(wxWindow* parent, const wxFont& guiFont, bool playful,
                           PictureSource picture = HelpPicture);
// "Layout Wizard Help": the scrolled text and OK.
wxDialog* CreateWizardHelpDialog(wxWindow* parent, const wxFont& guiFont);

// Elements of a help pane's column.
void AddHelpHeading(wxScrolledWindow* pane, const wxFont& font, int baseSize, wxSizer* column, const wxString& text);
void AddHelpParagraph(wxScrolledWindow* pane, const wxFont& font, int baseSize, wxSizer* column, const wxString& text);
void AddWizardHelpParagraph(wxScrolledWindow* pane, const wxFont& font, int baseSize, wxSizer* column,
                            const wxString& text);
