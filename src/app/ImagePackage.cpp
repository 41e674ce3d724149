/*
 * Builds the picture package in steps that share no state of their own. RenderPlanImage measures
 * the document, turns the extent into pixel sizes and a view, then draws while the unwanted parts
 * are out of the document. MakePackagePath picks a folder and hands over to MakePackagePathIn,
 * which looks for a name that nothing holds yet. WritePackageZip takes finished images and text,
 * packs them in memory and gives the bytes to the file writer in one piece. Failures come back as
 * a text in `error` with a false or empty result.
 */
#include "app/ImagePackage.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include "files/AtomicFile.h"
#include "platform/StandardFolders.h"
#include "render2d/PlanRenderer.h"

namespace {

// A piece or shape on a level that exists and is hidden is left out; a level id
// that matches no level counts as shown.
bool OnHiddenLevel(const LayoutDocument& document, int32_t levelId) {
    const Level* level = document.FindLevel(levelId);
    return level && !level->visible;
}

// Takes out of the document what a clean plan must not show and puts all of it
// back when it goes out of scope, whichever way the drawing ends.
class CleanPlanScope {
public:
    // Selection flags are saved by position, one vector for each list, so nothing may add, remove
    // or reorder records while the scope lives.
    explicit CleanPlanScope(LayoutDocument& document)
        : document_(document), showGrid_(document.showGrid), showLabels_(document.showLabels) {
        document.showGrid = false;
        document.showLabels = false;
        Clear(document.pieces, pieces_);
        Clear(document.sceneryItems, scenery_);
        Clear(document.shapes, shapes_);
        Clear(document.labels, labels_);
        measurements_ = std::move(document.measurements);
        // A moved-from vector is valid but not sure to be empty; the clear makes certain that no
        // measurement is drawn.
        document.measurements.clear();
    }
    ~CleanPlanScope() {
        document_.showGrid = showGrid_;
        document_.showLabels = showLabels_;
        Restore(document_.pieces, pieces_);
        Restore(document_.sceneryItems, scenery_);
        Restore(document_.shapes, shapes_);
        Restore(document_.labels, labels_);
        document_.measurements = std::move(measurements_);
    }
    CleanPlanScope(const CleanPlanScope&) = delete;
    CleanPlanScope& operator=(const CleanPlanScope&) = delete;

private:
    template <class T>
    static void Clear(RecordList<T>& records, std::vector<bool>& saved) {
        saved.reserve(records.size());
        for (const T& record : records) saved.push_back(record.selected);
        SetSelection(records, [](const T&) { return false; });
    }
    template <class T>
    static void Restore(RecordList<T>& records, const std::vector<bool>& saved) {
        // The shorter length bounds the loop: with 5 records and 4 saved flags the first 4 are
        // restored and nothing is read past the end. Edit is called just for records whose flag
        // differs.
        const size_t n = std::min(records.size(), saved.size());
        for (size_t i = 0; i < n; ++i)
            if (records.Records()[i].selected != saved[i]) records.Edit(i).selected = saved[i];
    }

    LayoutDocument& document_;
    bool showGrid_;
    bool showLabels_;
    std::vector<bool> pieces_, scenery_, shapes_, labels_;
    std::vector<Measurement> measurements_;
};

// PNG through the toolkit's image handler; 24-bit RGB, so any alpha is dropped.
bool WritePng(const wxImage& image, wxOutputStream& out) {
    if (!image.IsOk())
        return false;
    // AddHandler takes ownership of the handler, and looking first keeps a later call from
    // registering a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!image.HasAlpha())
        return image.SaveFile(out, wxBITMAP_TYPE_PNG) && out.IsOk();
    // The caller's image is const, so the alpha is dropped from a copy.
    wxImage rgb = image.Copy();
    rgb.ClearAlpha();
    return rgb.SaveFile(out, wxBITMAP_TYPE_PNG) && out.IsOk();
}

// Swaps characters one for one, so the text keeps its length: with ReservedInFileNames "a/b:c"
// becomes "a-b-c".
void Hyphenate(wxString& text, bool (*unfit)(wxUniChar)) {
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        if (unfit(*it))
            *it = '-';
    }
}

bool ReservedInFileNames(wxUniChar c) { return wxString("\\/:*?\"<>|").Find(c) != wxNOT_FOUND; }

bool IsControl(wxUniChar c) { return c.GetValue() < 0x20 || c.GetValue() == 0x7f; }

wxString BaseName(const wxString& packageName) {
    wxString base = packageName;
    Hyphenate(base, ReservedInFileNames);
    // Trimming comes before control characters are replaced, so a newline at an end vanishes
    // instead of turning into a hyphen: "Yard\n" gives "Yard", while "Ya\trd" gives "Ya-rd".
    base.Trim(true).Trim(false);
    // Control characters left inside the name go too: a NUL, which a layout
    // file may carry in its name, would cut the path short of its ".zip".
    Hyphenate(base, IsControl);
    return base.empty() ? wxString("Untitled") : base;
}

}  // namespace

PlanExtent ComputeImageExtent(const LayoutDocument& document) {
    PlanExtentScope scope;
    scope.levelShown = [&document](int32_t levelId) { return !OnHiddenLevel(document, levelId); };
    return ComputePlanExtent(document, scope);
}

// For size 3000 and an extent 5600 mm wide and 1400 mm high that starts at x = 500, the margin is
// 100, the scale 2800 / 5600 = 0.5 and the picture 3000 x 900. The x offset is 100 - 250 = -150,
// which puts x = 500 at pixel 250 - 150 = 100, right on the margin.
PlanImageGeometry PlanImageLayout(const PlanExtent& extent, int size) {
    PlanImageGeometry g;
    const double w = extent.maxX - extent.minX;
    const double h = extent.maxY - extent.minY;
    g.margin = std::max(size / 30, 40);
    // `size` must be above 80, twice the smallest margin, for the scale to be positive. The 1.0
    // avoids a division by zero for an extent that is a single point.
    g.scale = (size - 2 * g.margin) / std::max({w, h, 1.0});
    g.width = 2 * g.margin + static_cast<int>(std::lround(std::max(w, 1.0) * g.scale));
    // A single straight has no height; counted as 1 mm at scale 0.5 it rounds to 1 pixel, so the
    // picture is 201 pixels high.
    g.height = 2 * g.margin + static_cast<int>(std::lround(std::max(h, 1.0) * g.scale));
    g.view.scale = g.scale;
    g.view.offsetX = g.margin - extent.minX * g.scale;
    g.view.offsetY = g.margin - extent.minY * g.scale;
    return g;
}

bool RenderPlanImage(LayoutDocument& document, int size, wxImage& image, wxString& error) {
    const PlanExtent extent = ComputeImageExtent(document);
    // Nothing to draw ends the call before the document is changed, and `image` keeps what it
    // held.
    if (extent.IsEmpty()) {
        error = "The layout is empty.";
        return false;
    }
    const PlanImageGeometry g = PlanImageLayout(extent, size);
    {
        // The enclosing block ends this scope before the result is checked, so the document is
        // whole again on both returns below.
        CleanPlanScope clean(document);
        wxBitmap bitmap(g.width, g.height, 24);
        if (bitmap.IsOk()) {
            wxMemoryDC dc(bitmap);
            PlanRenderer renderer;
            // Text grows with the picture but never drops below its normal size: 3000 gives about
            // 3.33, 600 stays at 1.0.
            renderer.textScale = std::max(1.0, size / 900.0);
            renderer.DrawLayoutPlan(dc, document, g.view, wxSize(g.width, g.height));
            // The bitmap has to be released from the DC before its pixels are read.
            dc.SelectObject(wxNullBitmap);
            image = bitmap.ConvertToImage();
        }
    }
    if (!image.IsOk()) {
        error = "Could not draw the plan image.";
        return false;
    }
    return true;
}

// The text refers to the entry names that WritePackageZip uses, so renaming an entry there means
// changing it here too.
std::string BuildImagePrompt() {
    return "Enhance the supplied 3D.png into a photorealistic photograph of a finished model railway layout, "
           "without changing or inventing any track. Use the supplied 2D.png for additional information regarding "
           "track geometry and zone placement.\n\nThis is a new layout. Do not reuse or adapt any earlier image.\n";
}

// Nothing is trimmed here: a layout name of blanks alone still wins over the path, and BaseName
// would turn it into "Untitled".
wxString ImagePackageName(const wxString& layoutName, const wxString& currentPath) {
    if (!layoutName.empty())
        return layoutName;
    if (!currentPath.empty())
        return wxFileName(currentPath).GetName();
    return wxString();
}

wxString MakePackagePathIn(const wxString& folder, const wxString& packageName, wxString& error) {
    const wxString base = BaseName(packageName);
    // Anything at the name (a folder, a dangling link) counts as taken, so the
    // write never lands on or through it.
    const auto taken = [](const wxString& path) {
        return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
    };
    const wxString first = wxFileName(folder, base + " - AI Package.zip").GetFullPath();
    if (!taken(first))
        return first;
    // The plain name counts as the first, so with it and "(2)" taken the result ends in "(3)".
    for (int n = 2; n <= kLastPackageNumber; ++n) {
        const wxString candidate =
            wxFileName(folder, wxString::Format("%s - AI Package (%d).zip", base, n)).GetFullPath();
        if (!taken(candidate))
            return candidate;
    }
    error = wxString::Format(
        "Every package name for \"%s\" is taken, up to \"%s - AI Package (%d).zip\", in\n%s\n\n"
        "Move or delete older packages and try again.",
        base, base, kLastPackageNumber, folder);
    return wxString();
}

wxString MakePackagePath(const wxString& packageName, wxString& error) {
    wxString folder = ImagePackageFolder();
    // A Music folder that is named but does not exist counts as none.
    if (folder.empty() || !wxFileName::DirExists(folder))
        folder = DocumentsFolder();
    return MakePackagePathIn(folder, packageName, error);
}

bool WritePackageZip(const wxString& path, const wxImage& planImage, const wxImage& image3D,
                     const std::string& prompt, wxString& error) {
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvUTF8);
        if (!zip.PutNextEntry("2D.png") || !WritePng(planImage, zip)) {
            error = "Could not write 2D.png";
            return false;
        }
        if (!zip.PutNextEntry("3D.png") || !WritePng(image3D, zip)) {
            error = "Could not write 3D.png";
            return false;
        }
        // Close writes the zip's central directory, without which the archive cannot be read, so
        // its result counts as much as that of the last write.
        if (!zip.PutNextEntry("Prompt.txt") || !zip.WriteAll(prompt.data(), prompt.size()) || !zip.Close()) {
            error = "Could not finish the zip file.";
            return false;
        }
    }
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    // The view points into the stream's own buffer, so `memory` must live until the file is
    // written. The length comes from the stream because the buffer may be larger than what was
    // written to it.
    const std::string_view bytes(static_cast<const char*>(buffer->GetBufferStart()), memory.GetLength());
    const std::string failure = WriteFileAtomically(std::string(path.fn_str()), bytes);
    if (failure.empty())
        return true;
    // The atomic writer tells a file it could not start from one it could not complete.
    error = (failure.rfind("Cannot open file: ", 0) == 0 ? "Could not create " : "Could not finish writing ") + path;
    return false;
}
