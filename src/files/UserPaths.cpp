/*
 * Brings layouts and library blocks from the program folder into the user's own folders.
 * CopyLegacyUserFiles gathers the candidates with the helpers below and hands them one at a time
 * to CopyFileIfMissing, which decides whether the name is still free. File system errors are taken
 * as error codes, so a folder or file that cannot be read is passed over and the rest still gets
 * its turn. A file that failed is not counted, and a later run tries it again.
 */
#include "files/UserPaths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsHidden(const fs::path& p) { return p.filename().native().starts_with('.'); }

// Regular files directly in the folder whose names end in the (case-sensitive)
// extension, in directory order; hidden files are left out.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error part way through ends the
    // walk with the files found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code typeError;
        if (IsHidden(p) || !it->is_regular_file(typeError)) continue;
        const std::string name = p.filename().string();
        if (name.size() > extension.size() && name.ends_with(extension)) files.push_back(p);
    }
    return files;
}

std::vector<fs::path> Subfolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!IsHidden(it->path()) && it->is_directory(typeError)) folders.push_back(it->path());
    }
    return folders;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// equivalent() compares the folders themselves, so two spellings or a symbolic link still match.
// It needs existing folders; otherwise the resolved paths are compared.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

}  // namespace

fs::path GetUserLibraryDir(const fs::path& layoutsFolder) {
    fs::path dir = layoutsFolder / "library";
    std::error_code ec;
    if (!fs::exists(dir, ec)) fs::create_directories(dir, ec);
    return dir;
}

bool CopyFileIfMissing(const fs::path& source, const fs::path& targetFolder) {
    const fs::path target = targetFolder / source.filename();
    std::error_code ec;
    // symlink_status does not follow links, so even a link that points nowhere counts as a name
    // already taken.
    if (fs::exists(fs::symlink_status(target, ec))) return false;

    // Copy under a temporary name, then link it into place: link() never replaces a
    // file, and a copy cut short never shows under the real name.
    fs::path temp = target;
    // The process id keeps two running programs off each other's temporary file, and overwriting
    // clears a leftover with the same id. A name such as "a.qrv.copy-123" does not end in ".qrv",
    // so FilesWithExtension would not pick it up.
    temp += ".copy-" + std::to_string(::getpid());
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    // This also fails when the target appeared after the test above, and the newcomer is kept.
    // After a success, removing the temporary name leaves the data under the real one.
    const bool linked = ::link(temp.c_str(), target.c_str()) == 0;
    fs::remove(temp, ec);
    return linked;
}

int CopyLegacyUserFiles(const fs::path& programFolder, const fs::path& layoutsFolder) {
    if (SameFolder(programFolder, layoutsFolder)) return 0;

    int copied = 0;
    std::vector<fs::path> layouts = FilesWithExtension(programFolder, ".qrv");
    std::vector<fs::path> xmlLayouts = FilesWithExtension(programFolder, ".xml");
    layouts.insert(layouts.end(), xmlLayouts.begin(), xmlLayouts.end());
    for (const fs::path& file : layouts) {
        if (EqualsIgnoringCase(file.filename().string(), "catalog.xml")) continue;
        if (CopyFileIfMissing(file, layoutsFolder)) ++copied;
    }

    const fs::path oldLibrary = programFolder / "library";
    std::error_code ec;
    if (fs::is_directory(oldLibrary, ec)) {
        const fs::path userLibrary = GetUserLibraryDir(layoutsFolder);
        for (const fs::path& system : Subfolders(oldLibrary)) {
            const fs::path userSystem = userLibrary / system.filename();
            // The folder has to exist before the copying, since copy_file makes no parents. One
            // that is already there still receives the blocks it lacks.
            if (!fs::exists(userSystem, ec)) fs::create_directories(userSystem, ec);
            for (const fs::path& block : FilesWithExtension(system, ".qrv"))
                if (CopyFileIfMissing(block, userSystem)) ++copied;
        }
    }
    return copied;
}
