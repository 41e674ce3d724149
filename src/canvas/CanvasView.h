#pragma once

#include <optional>

#include <wx/gdicmn.h>

#include "render2d/ViewTransform.h"

class LayoutDocument;

// Zoom limits of the canvas, pixels per millimetre.
inline constexpr double kMinZoom = 0.3;
inline constexpr double kMaxZoom = 20.0;
// Zoom to fit may go below kMinZoom, down to this.
inline constexpr double kMinFitZoom = 0.05;
// Pixels kept free on every side of a fitted layout.
inline constexpr int kFitMargin = 80;

// Farthest a layout point counts for zoom to fit, in mm (10,000 km): a file may
// hold any finite position, but a box that reaches the largest doubles has an
// infinite size, and a fit to it an infinite offset.
inline constexpr double kMaxFitExtent = 1e10;
// Largest view offset, in pixels. It keeps every view finite, however far a pan
// or a fit goes: kMaxFitExtent at the largest zoom lies well within it.
inline constexpr double kMaxViewOffset = 1e12;

// The view of a new canvas and of ResetView.
inline constexpr ViewTransform kDefaultView{0.4, 60.0, 60.0};
// The view of a Z-track layout: actual size.
inline constexpr ViewTransform kActualSizeView{1.0, 60.0, 60.0};

// The zoom after multiplying z0 by factor, held within the zoom limits. A zoom
// below the minimum (left by a fit) is never raised by zooming out, nor one
// above the maximum lowered by zooming in.
double ClampedZoom(double z0, double factor);

// The view with its zoom within the fit and zoom limits and its offsets within
// kMaxViewOffset; a value that is not a number becomes the default view's.
ViewTransform BoundedView(const ViewTransform& view);

// Zooms keeping the layout point under pixel p where it is.
void ZoomAboutPoint(ViewTransform& view, double factor, const wxPoint& p);

// The view that shows the whole layout in a window of that client size with a
// margin, or nothing when the layout is empty (nothing that has a place in the
// plan, bar labels and measurements) or nothing in it has a known position.
std::optional<ViewTransform> FitView(const LayoutDocument& document, const wxSize& client);
