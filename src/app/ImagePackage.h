#pragma once

#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

#include "app/PlanExtent.h"
#include "model/LayoutDocument.h"
#include "render2d/ViewTransform.h"

class wxWindow;

// The AI image package: one zip holding a clean plan picture ("2D.png"), a 3D
// picture ("3D.png") and a fixed prompt ("Prompt.txt"), for an AI image tool.

inline constexpr const char* kImagePackageTitle = "Create AI Image Package";
inline constexpr int kPlanImageSize = 3000;  // pixels on the plan picture's longer side
inline constexpr int kPackage3DWidth = 3200;  // pixels across the 3D picture
// Numbered names run from (2) to this; none is replaced when all are taken.
inline constexpr int kLastPackageNumber = 999;

// What the plan picture must show: the pieces and shapes of visible levels, the
// baseboard, the outlines of visible levels, scenery items, labels and helices.
PlanExtent ComputeImageExtent(const LayoutDocument& document);

// Size and view of a plan picture of an extent that is not empty: a margin of
// size / 30 pixels (at least 40), the longer side `size` pixels, a side of no
// length counted as 1 mm.
struct PlanImageGeometry {
    int margin = 0;
    double scale = 1.0;  // pixels per millimetre
    int width = 0;
    int height = 0;
    ViewTransform view;
};
PlanImageGeometry PlanImageLayout(const PlanExtent& extent, int size);

// Draws the clean plan (no grid, article numbers, join dots, selection or
// measurements) into `image`. The document is changed only while drawing and is
// exactly as before when this returns. False with `error` set when there is
// nothing to draw or the picture could not be made.
bool RenderPlanImage(LayoutDocument& document, int size, wxImage& image, wxString& error);

// The fixed instruction text that goes with every package (UTF-8, 298 bytes).
std::string BuildImagePrompt();

// The name a package is filed under: the layout name, else the file name of the
// layout's path without folder and extension, else nothing.
wxString ImagePackageName(const wxString& layoutName, const wxString& currentPath);

// A path in `folder` that nothing occupies yet: "<base> - AI Package.zip", else
// "<base> - AI Package (2).zip" up to (999). The base is the package name with
// the characters that files cannot hold made hyphens and blanks trimmed, or
// "Untitled". Empty, with `error` set, when every candidate is taken.
wxString MakePackagePathIn(const wxString& folder, const wxString& packageName, wxString& error);
// The same in the user's Music folder, or the documents folder without one.
wxString MakePackagePath(const wxString& packageName, wxString& error);

// Writes the zip whole or not at all: the entries "2D.png", "3D.png" (both PNG,
// 24-bit RGB) and "Prompt.txt", in that order, built in memory and then put in
// place beside the target. False with `error` set when any step fails; no file
// is then left at the path.
bool WritePackageZip(const wxString& path, const wxImage& planImage, const wxImage& image3D,
                     const std::string& prompt, wxString& error);

// The last steps of the command: chooses the path, writes the zip and offers to
// show it in the file manager; every failure is shown in a box on `parent`.
// True when the package was written.
bool SaveImagePackage(wxWindow* parent, const wxString& packageName, const wxImage& planImage,
                      const wxImage& image3D);
