#pragma once

#include <string>

#include "model/LayoutDocument.h"

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Names of the folder's entries, sorted.
    std::string Listing() const;

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Turns every LF into CR LF, so file texts can be written readably in tests.
std::string WithCrLf(const std::string& text);

// The document data/every_record.qrv holds, with a measurement, undo state and a
// two-point level outline that the file does not keep.
LayoutDocument EveryRecordDocument();
inline constexpr const char* kEveryRecordName = "My Layout & Co";
