#include <wx/app.h>
#include <wx/log.h>

#include "app/SorvaneApp.h"

wxIMPLEMENT_APP_NO_MAIN(SorvaneApp);

int main(int argc, char** argv) {
    // As a release build does: no assertion dialogs, informational logging.
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
