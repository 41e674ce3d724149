/*
 * Sends desktop requests through a single replaceable set of hooks, so a changed hook affects
 * every later call. Revealing a file turns its path into a file address, builds a command from it,
 * runs that and falls back to opening the folder.
 */
#include "platform/Desktop.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The pointers in args refer to the strings of argv, which must stay unchanged until the program
// has ended; the blocking call ensures that.
long RunAndWait(const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(a.c_str());
    // wxExecute finds the end of the argument list by this null pointer.
    args.push_back(nullptr);
    // No events while waiting: the call is short and must not re-enter our handlers.
    return wxExecute(args.data(), wxEXEC_BLOCK);
}

}  // namespace

DesktopHooks DefaultDesktopHooks() {
    DesktopHooks hooks;
    hooks.openBrowser = [](const wxString& url) { return wxLaunchDefaultBrowser(url); };
    hooks.runProgram = RunAndWait;
    hooks.openFolder = [](const wxString& folder) { return wxLaunchDefaultApplication(folder); };
    return hooks;
}

DesktopHooks& GetDesktopHooks() {
    static DesktopHooks hooks = DefaultDesktopHooks();
    return hooks;
}

bool OpenWebAddress(const wxString& url) {
    return GetDesktopHooks().openBrowser(url);
}

std::string FileUriFromPath(const wxString& path) {
    static const char* const kHex = "0123456789ABCDEF";
    wxFileName name(path);
    name.MakeAbsolute();
    // The buffer may point into the string, so the string must outlive it.
    const wxString fullPath = name.GetFullPath();
    const wxScopedCharBuffer bytes = fullPath.fn_str();
    std::string uri = "file://";
    for (const char* p = bytes.data(); *p; ++p) {
        // Plain char may be signed; a byte such as 0xC3 would then be negative and give a negative
        // index into kHex.
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // High half first: 0xC3 gives 12 and 3, hence "%C3", and a space (0x20) gives "%20".
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0F];
        }
    }
    return uri;
}

// The address sits in single quotes as a one-element string array, so it must arrive
// percent-encoded; a raw quote would end the string early. The timeout of 5 seconds limits how
// long the caller blocks.
std::vector<std::string> ShowItemsCommand(const std::string& fileUri) {
    return {"gdbus",
            "call",
            "--session",
            "--timeout",
            "5",
            "--dest",
            "org.freedesktop.FileManager1",
            "--object-path",
            "/org/freedesktop/FileManager1",
            "--method",
            "org.freedesktop.FileManager1.ShowItems",
            "['" + fileUri + "']",
            ""};
}

bool RevealInFileManager(const wxString& path) {
    DesktopHooks& hooks = GetDesktopHooks();
    // A non-zero exit code and a failed start (-1) both lead to the fallback, whose result is then
    // returned.
    if (hooks.runProgram(ShowItemsCommand(FileUriFromPath(path))) == 0)
        return true;
    return hooks.openFolder(wxFileName(path).GetPath());
}
