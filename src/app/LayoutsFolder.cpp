#include "app/LayoutsFolder.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "platform/StandardFolders.h"

wxString GetLayoutsFolder() {
    static const wxString folder = [] {
        wxLogNull quiet;  // a folder that cannot be made falls back, it is not an error
        const wxString wanted = DocumentsFolder() + wxFileName::GetPathSeparator() + "Sorvane";
        if (!wxFileName::DirExists(wanted))
            wxFileName::Mkdir(wanted, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return wxFileName::DirExists(wanted) ? wanted : ProgramFolder();
    }();
    return folder;
}
