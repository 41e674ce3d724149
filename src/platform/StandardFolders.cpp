#include "platform/StandardFolders.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

wxStandardPaths& Paths() {
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return paths;
}

// An XDG base directory: the variable when it holds an absolute path (the
// base-directory rules ignore relative ones), else the default under home.
wxString XdgBase(const char* variable, const char* homeDefault) {
    wxString value;
    if (wxGetEnv(variable, &value) && wxFileName(value).IsAbsolute())
        return value;
    return wxFileName::GetHomeDir() + "/" + homeDefault;
}

wxString AppFolderIn(const wxString& base) {
    return wxFileName(base, wxEmptyString).GetPath() + "/" + wxTheApp->GetAppName();
}

}  // namespace

wxString UserDataFolder() {
    return AppFolderIn(XdgBase("XDG_DATA_HOME", ".local/share"));
}

wxString UserLocalDataFolder() {
    return AppFolderIn(XdgBase("XDG_STATE_HOME", ".local/state"));
}

wxString DocumentsFolder() {
    return Paths().GetDocumentsDir();
}

wxString TempFolder() {
    return wxFileName::GetTempDir();
}

wxString ProgramFolder() {
    return wxFileName(Paths().GetExecutablePath()).GetPath();
}

wxString ImagePackageFolder() {
    // The toolkit answers with the home folder when no Music folder is configured.
    const wxString music = Paths().GetUserDir(wxStandardPaths::Dir_Music);
    if (wxFileName::DirName(music).SameAs(wxFileName::DirName(wxFileName::GetHomeDir())))
        return wxString();
    return music;
}
