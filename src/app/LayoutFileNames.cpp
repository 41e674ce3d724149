/*
 * Checks and shapes typed names before they become paths. CheckFileNameComponent judges a name
 * without changing it; the other functions build a text without judging it, so their result needs
 * that check before it is used as a file name.
 */
#include "app/LayoutFileNames.h"

#include <wx/filename.h>

namespace {

// Also finds a NUL inside the name, which would end the path early once it is a C string.
bool HasControlCharacter(const wxString& name) {
    for (const wxUniChar c : name)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7f)
            return true;
    return false;
}

}  // namespace

// Length is counted in bytes after conversion: 251 plain letters pass (251 + 4 = 255), 252 do not.
wxString CheckFileNameComponent(const wxString& name) {
    if (name.empty())
        return "The name is empty.";
    // The file system holds a name of at most kMaxFileNameBytes bytes, ".qrv" included.
    if (NarrowPath(name).size() + 4 > kMaxFileNameBytes)
        return wxString::Format("The name is too long to be a file name.\n\nA name may hold at most %zu bytes; "
                                "letters beyond plain English take two or more.",
                                kMaxFileNameBytes - 4);
    // Two dots are refused anywhere, so "a..b" fails as well.
    if (name.find_first_of("/\\") != wxString::npos || name.find("..") != wxString::npos || name.StartsWith(".") ||
        HasControlCharacter(name))
        return wxString::Format(
            "\"%s\" cannot be used as a name.\n\nA name may not contain \"/\", \"\\\", \"..\" or control "
            "characters, and may not begin with a dot.",
            name);
    return wxString();
}

wxString ProposedLayoutName(const wxString& layoutName) {
    return layoutName.empty() ? wxString("My Layout") : layoutName;
}

wxString ChosenLayoutName(const wxString& typed) {
    wxString name = typed;
    name.Trim(true).Trim(false);
    return name.empty() ? wxString("My Layout") : name;
}

wxString ExportFileName(const wxString& typed) {
    wxString name = typed;
    name.Trim(true).Trim(false);
    // The folder goes first so that a dot in it cannot be taken for the extension: "/a.b/Yard"
    // gives "Yard".
    const size_t slash = name.find_last_of('/');
    if (slash != wxString::npos)
        name = name.substr(slash + 1);
    // Just the last dot counts: "Yard.v2.qrv" gives "Yard.v2", and ".qrv" gives an empty name.
    const size_t dot = name.find_last_of('.');
    if (dot != wxString::npos)
        name = name.substr(0, dot);
    return name;
}

wxString LayoutFilePath(const wxString& folder, const wxString& name) {
    return folder + wxFileName::GetPathSeparator() + name + ".qrv";
}

std::string NarrowPath(const wxString& path) {
    return std::string(path.fn_str());
}
