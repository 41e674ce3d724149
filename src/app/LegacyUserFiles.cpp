/*
 * Passes both folders as narrow strings to CopyLegacyUserFiles; the call without arguments
 * supplies the real folders and drops the count.
 */
#include "app/LegacyUserFiles.h"

#include <wx/log.h>

#include "app/LayoutsFolder.h"
#include "files/UserPaths.h"
#include "platform/StandardFolders.h"

void MigrateLegacyUserFiles() {
    MigrateLegacyUserFiles(ProgramFolder(), GetLayoutsFolder());
}

int MigrateLegacyUserFiles(const wxString& programFolder, const wxString& layoutsFolder) {
    const int copied =
        CopyLegacyUserFiles(std::string(programFolder.fn_str()), std::string(layoutsFolder.fn_str()));
    // Silent when nothing was copied, so an ordinary start shows no message.
    if (copied > 0)
        wxLogMessage("Sorvane: moved %d file(s) from the install folder to %s", copied, layoutsFolder);
    return copied;
}
