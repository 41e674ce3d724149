#pragma once

#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

#include "catalog/CatalogEntry.h"
#include "model/LayoutDocument.h"
#include "render2d/ViewTransform.h"

// The parts of File > Create AI Image Package that need no window: the plan
// picture's extent and geometry, the prompt, the package's path and its zip.

// The rectangle the plan picture covers (mm); empty while min > max.
struct PlanExtent {
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    void Add(double x, double y);
    bool Empty() const { return minX > maxX || minY > maxY; }
};

// The points of a placed piece that the picture must show: its connectors
// (and seven points along a curve), or its flex path sampled every 40 mm.
std::vector<Point2d> PieceExtentPoints(const Piece& piece, const CatalogEntry& entry);
// Everything visible of the document: pieces and shapes off hidden levels, the
// baseboard, visible deck outlines, scenery, labels and helices.
PlanExtent ComputeImageExtent(const LayoutDocument& document);

// Size and view of a plan picture `size` pixels on its longer side.
struct PlanImageGeometry {
    int margin = 0;
    double scale = 1.0;
    int width = 0, height = 0;
    ViewTransform transform;
};
PlanImageGeometry ComputePlanImageGeometry(const PlanExtent& extent, int size);

// Draws the clean plan (no grid, labels, selection or measurements; all put
// back before returning, on every path). False with the error text set when
// the layout is empty or the picture could not be drawn.
bool RenderPlanImage(LayoutDocument& document, int size, wxImage& image, wxString& error);

// The fixed instruction text: 298 bytes, lines ended by "\n".
std::string BuildImagePrompt();

// The file name for a package: unsafe characters become "-", blanks trimmed,
// "Untitled" when nothing is left.
wxString PackageBaseName(const wxString& packageName);
// The first free "<base> - AI Package.zip", then "(2)" to "(999)", in the
// folder; empty when every one of them is taken (nothing is ever replaced).
wxString MakePackagePathIn(const wxString& folder, const wxString& packageName);
// The same in the user's Music folder, else the documents folder.
wxString MakePackagePath(const wxString& packageName);
// The folder MakePackagePath writes into.
wxString PackageFolder();

// Writes the zip ("2D.png", "3D.png", "Prompt.txt" in that order) whole or not
// at all: a failed write leaves no file behind under the path. False with the
// error text set on failure.
bool WritePackageZip(const wxString& path, const wxImage& plan, const wxImage& view3d, const std::string& prompt,
                     wxString& error);
