#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

// The entries of a zip file in the order they were written: name and bytes.
inline std::vector<std::pair<std::string, std::string>> ReadZipEntries(const wxString& path) {
    std::vector<std::pair<std::string, std::string>> entries;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return entries;
    wxZipInputStream zip(file, wxConvUTF8);
    while (wxZipEntry* raw = zip.GetNextEntry()) {
        const std::unique_ptr<wxZipEntry> entry(raw);
        std::string bytes;
        char buffer[65536];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        entries.emplace_back(std::string(entry->GetName().utf8_str()), bytes);
    }
    return entries;
}

// A PNG held in memory, decoded.
inline wxImage DecodePng(const std::string& bytes) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_PNG);
    return image;
}

// Whether every pixel of the image has one colour.
inline bool AllOneColour(const wxImage& image) {
    const unsigned char* p = image.GetData();
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    for (size_t i = 1; i < n; ++i) {
        if (p[3 * i] != p[0] || p[3 * i + 1] != p[1] || p[3 * i + 2] != p[2])
            return false;
    }
    return true;
}
