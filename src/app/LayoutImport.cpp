/*
 * Imports a layout in three steps: a trial read, a byte copy, and a rewrite of the copy under its
 * new name.
 */
#include "app/LayoutImport.h"

#include <fstream>
#include <iterator>

#include "files/AtomicFile.h"
#include "files/LayoutFile.h"

bool CopyFileReplacing(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    return WriteFileAtomically(target, bytes).empty();
}

ImportOutcome ImportLayoutFile(const std::string& source, const std::string& target, const std::string& name) {
    ImportOutcome outcome;
    {
        // The trial read comes before the copy, so a source that does not read never replaces an
        // existing target.
        LayoutDocument scratch;
        std::string storedName;
        outcome.readError = ReadLayoutFile(scratch, source, storedName);
    }
    if (!outcome.readError.empty()) {
        outcome.kind = ImportOutcome::kNotALayout;
        return outcome;
    }
    // With one path for both, the copy is skipped and the file is rewritten in place.
    if (source != target && !CopyFileReplacing(source, target)) {
        outcome.kind = ImportOutcome::kCopyFailed;
        return outcome;
    }
    LayoutDocument copied;
    std::string storedName;
    if (ReadLayoutFile(copied, target, storedName).empty())
        WriteLayoutFile(copied, target, name);
    return outcome;
}
