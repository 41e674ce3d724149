#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

// What the desktop does for us, behind hooks that tests replace with recorders.
struct DesktopHooks {
    // Opens a web address in the default browser; false when it could not.
    std::function<bool(const wxString& url)> openBrowser;
    // Runs a program from an argument list (never through a shell) and waits;
    // the exit code, or -1 when it could not be started.
    std::function<long(const std::vector<std::string>& argv)> runProgram;
    // Opens a folder with the desktop's default application; false when it could not.
    std::function<bool(const wxString& folder)> openFolder;
};

// The hooks in force; tests assign their own and put DefaultDesktopHooks() back.
DesktopHooks& GetDesktopHooks();
DesktopHooks DefaultDesktopHooks();

// Opens a web address in the default browser.
bool OpenWebAddress(const wxString& url);

// Shows the file selected in the file manager (the freedesktop FileManager1
// ShowItems call); when no file manager answers, opens the file's folder.
bool RevealInFileManager(const wxString& path);

// "file://" address of an absolute path, every byte outside the unreserved
// set and "/" percent-encoded (so it is also safe inside a GVariant string).
std::string FileUriFromPath(const wxString& path);

// The gdbus argument list of the ShowItems call for one file address.
std::vector<std::string> ShowItemsCommand(const std::string& fileUri);
