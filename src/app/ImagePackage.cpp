#include "app/ImagePackage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include "catalog/HelixKit.h"
#include "catalog/SceneryCatalog.h"
#include "catalog/TrackCatalog.h"
#include "files/AtomicFile.h"
#include "platform/StandardFolders.h"
#include "render2d/PlanRenderer.h"

namespace {

bool OnHiddenLevel(const LayoutDocument& doc, int32_t level) {
    if (doc.levels.empty()) return false;
    const Level* l = doc.FindLevel(level);
    return l && !l->visible;
}

Point2d Placed(const Piece& piece, double x, double y) {
    const double h = piece.heading * std::numbers::pi / 180.0;
    return {piece.x + x * std::cos(h) - y * std::sin(h), piece.y + x * std::sin(h) + y * std::cos(h)};
}

}  // namespace

void PlanExtent::Add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

std::vector<Point2d> PieceExtentPoints(const Piece& piece, const CatalogEntry& entry) {
    std::vector<Point2d> points;
    if (!piece.flex.empty()) {
        for (const Point2d& p : piece.SampleFlexPath(40)) points.push_back(Placed(piece, p.x, p.y));
        return points;
    }
    for (const ConnectorPose& c : ConnectorWorldPoses(piece, entry)) points.push_back({c.x, c.y});
    if (entry.kind == kCurve && entry.radius > 0) {
        const double R = entry.radius;
        for (int i = 1; i <= 7; ++i) {
            const double t = i * (entry.angle * std::numbers::pi / 180.0) / 8;
            const double s = t >= 0 ? 1.0 : -1.0;
            points.push_back(Placed(piece, R * std::sin(std::fabs(t)), s * R * (1 - std::cos(t))));
        }
    }
    return points;
}

PlanExtent ComputeImageExtent(const LayoutDocument& doc) {
    PlanExtent e;
    const TrackCatalog& catalog = GetTrackCatalog();
    for (const Piece& p : doc.pieces) {
        if (OnHiddenLevel(doc, p.level)) continue;
        const CatalogEntry* entry = catalog.Find(p.article);
        if (!entry) continue;
        for (const Point2d& q : PieceExtentPoints(p, *entry)) e.Add(q.x, q.y);
    }
    for (const Shape& s : doc.shapes) {
        if (OnHiddenLevel(doc, s.level)) continue;
        for (const Point2d& v : s.vertices) e.Add(v.x, v.y);
    }
    for (const Point2d& v : doc.baseboard) e.Add(v.x, v.y);
    for (const Level& l : doc.levels) {
        if (!l.visible) continue;
        for (const Point2d& v : l.outline) e.Add(v.x, v.y);
    }
    const SceneryCatalog& scenery = GetSceneryCatalog();
    for (const SceneryItem& item : doc.sceneryItems) {
        const SceneryCatalogEntry* entry = scenery.Find(item.item);
        const double r = entry ? std::hypot(entry->width * item.scalex, entry->depth * item.scaley) / 2 : 20.0;
        e.Add(item.x - r, item.y - r);
        e.Add(item.x + r, item.y + r);
    }
    for (const Label& l : doc.labels) e.Add(l.x, l.y);
    for (const Helix& h : doc.helices) {
        const HelixKit* kit = FindHelixKit(h.variant);
        const double r = kit ? kit->r2 : 500.0;
        e.Add(h.cx - r, h.cy - r);
        e.Add(h.cx + r, h.cy + r);
    }
    return e;
}

PlanImageGeometry ComputePlanImageGeometry(const PlanExtent& e, int size) {
    PlanImageGeometry g;
    const double w = e.maxX - e.minX, h = e.maxY - e.minY;
    g.margin = std::max(size / 30, 40);
    g.scale = (size - 2 * g.margin) / std::max({w, h, 1.0});
    g.width = 2 * g.margin + static_cast<int>(std::lround(std::max(w, 1.0) * g.scale));
    g.height = 2 * g.margin + static_cast<int>(std::lround(std::max(h, 1.0) * g.scale));
    g.transform = ViewTransform{g.scale, g.margin - e.minX * g.scale, g.margin - e.minY * g.scale};
    return g;
}

namespace {

// Hides what a clean plan must not show and puts it all back when it goes.
class CleanPlanView {
public:
    explicit CleanPlanView(LayoutDocument& doc) : doc_(doc), grid_(doc.showGrid), labels_(doc.showLabels) {
        doc.showGrid = false;
        doc.showLabels = false;
        Take(doc.pieces, pieces_);
        Take(doc.sceneryItems, scenery_);
        Take(doc.shapes, shapes_);
        Take(doc.labels, labelSel_);
        measurements_.swap(doc.measurements);
    }
    ~CleanPlanView() {
        doc_.showGrid = grid_;
        doc_.showLabels = labels_;
        Give(doc_.pieces, pieces_);
        Give(doc_.sceneryItems, scenery_);
        Give(doc_.shapes, shapes_);
        Give(doc_.labels, labelSel_);
        doc_.measurements.swap(measurements_);
    }
    CleanPlanView(const CleanPlanView&) = delete;
    CleanPlanView& operator=(const CleanPlanView&) = delete;

private:
    template <class T>
    static void Take(std::vector<T>& records, std::vector<bool>& saved) {
        for (T& r : records) {
            saved.push_back(r.selected);
            r.selected = false;
        }
    }
    template <class T>
    static void Give(std::vector<T>& records, const std::vector<bool>& saved) {
        for (size_t i = 0; i < records.size() && i < saved.size(); ++i) records[i].selected = saved[i];
    }

    LayoutDocument& doc_;
    bool grid_, labels_;
    std::vector<bool> pieces_, scenery_, shapes_, labelSel_;
    std::vector<Measurement> measurements_;
};

}  // namespace

bool RenderPlanImage(LayoutDocument& document, int size, wxImage& image, wxString& error) {
    const PlanExtent extent = ComputeImageExtent(document);
    if (extent.Empty()) {
        error = "The layout is empty.";
        return false;
    }
    const PlanImageGeometry g = ComputePlanImageGeometry(extent, size);
    {
        const CleanPlanView clean(document);
        wxBitmap bitmap(g.width, g.height, 24);
        if (bitmap.IsOk()) {
            wxMemoryDC dc(bitmap);
            PlanRenderer renderer;
            renderer.textScale = std::max(1.0, size / 900.0);
            renderer.DrawLayoutPlan(dc, document, g.transform, wxSize(g.width, g.height));
            dc.SelectObject(wxNullBitmap);
            image = bitmap.ConvertToImage();
        } else {
            image = wxImage();
        }
    }
    if (!image.IsOk()) {
        error = "Could not draw the plan image.";
        return false;
    }
    return true;
}

std::string BuildImagePrompt() {
    return "Enhance the supplied 3D.png into a photorealistic photograph of a finished model railway layout, "
           "without changing or inventing any track. Use the supplied 2D.png for additional information regarding "
           "track geometry and zone placement.\n\nThis is a new layout. Do not reuse or adapt any earlier image.\n";
}

wxString PackageBaseName(const wxString& packageName) {
    wxString base = packageName.empty() ? wxString("Untitled") : packageName;
    for (wxUniCharRef c : base) {
        if (wxString("\\/:*?\"<>|").Find(wxUniChar(c)) != wxNOT_FOUND) c = '-';
    }
    base.Trim(true).Trim(false);
    return base.empty() ? wxString("Untitled") : base;
}

wxString MakePackagePathIn(const wxString& folder, const wxString& packageName) {
    const wxString base = PackageBaseName(packageName);
    wxFileName candidate(folder, base + " - AI Package.zip");
    for (int n = 2; candidate.FileExists(); ++n) {
        if (n > 999) return wxString();
        candidate.SetFullName(wxString::Format("%s - AI Package (%d).zip", base, n));
    }
    return candidate.GetFullPath();
}

wxString PackageFolder() {
    const wxString music = ImagePackageFolder();
    if (!music.empty() && wxFileName::DirExists(music)) return music;
    return DocumentsFolder();
}

wxString MakePackagePath(const wxString& packageName) { return MakePackagePathIn(PackageFolder(), packageName); }

namespace {

bool AddPng(wxZipOutputStream& zip, const char* name, const wxImage& image) {
    if (!zip.PutNextEntry(wxString::FromUTF8(name), wxDateTime::Now())) return false;
    if (!image.IsOk()) return false;
    wxPNGHandler png;
    wxImage copy = image;
    return png.SaveFile(&copy, zip, false) && zip.IsOk();
}

}  // namespace

bool WritePackageZip(const wxString& path, const wxImage& plan, const wxImage& view3d, const std::string& prompt,
                     wxString& error) {
    // Built in memory and written in one go, so a failure leaves no half file.
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, -1, wxConvUTF8);
        if (!AddPng(zip, "2D.png", plan)) {
            error = "Could not write 2D.png";
            return false;
        }
        if (!AddPng(zip, "3D.png", view3d)) {
            error = "Could not write 3D.png";
            return false;
        }
        if (!zip.PutNextEntry("Prompt.txt", wxDateTime::Now()) || !zip.WriteAll(prompt.data(), prompt.size())) {
            error = "Could not finish the zip file.";
            return false;
        }
        if (!zip.Close()) {
            error = "Could not finish the zip file.";
            return false;
        }
    }
    const size_t n = bytes.GetSize();
    std::string data(n, '\0');
    bytes.CopyTo(data.data(), n);
    const std::string failure = WriteFileAtomically(std::string(path.fn_str()), data);
    if (failure.empty()) return true;
    error = (failure.rfind("Cannot open file", 0) == 0 ? "Could not create " : "Could not finish writing ") + path;
    return false;
}
