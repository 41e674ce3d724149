#include "app/LegacyUserFiles.h"

#include <wx/log.h>

#include "app/LayoutsFolder.h"
#include "files/UserPaths.h"
#include "platform/StandardFolders.h"

void MigrateLegacyUserFiles() {
    const wxString layouts = GetLayoutsFolder();
    const int copied = CopyLegacyUserFiles(std::string(ProgramFolder().fn_str()), std::string(layouts.fn_str()));
    if (copied > 0)
        wxLogMessage("Sorvane: moved %d file(s) from the install folder to %s", copied, layouts);
}
