#include "app/LayoutPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/dcprint.h>

#include "render2d/GreyscaleDC.h"
#include "render2d/PlanRenderer.h"

LayoutPrintout::LayoutPrintout(const wxString& title, LayoutDocument* document, const PrintOptions& options)
    : wxPrintout(title), document_(document), options_(options) {}

void LayoutPrintout::OnPreparePrinting() {
    ComputeBounds();
    GetPageSizePixels(&lastPageWidth_, &lastPageHeight_);
    ComputeScale(lastPageWidth_, lastPageHeight_);
}

void LayoutPrintout::ComputeBounds() {
    bounds_ = ComputePrintBounds(*document_, options_);
}

void LayoutPrintout::ComputeScale(int pageWidth, int pageHeight) {
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    ComputePrintTiling(bounds_, options_, pageWidth, pageHeight, ppiX, tiling_);
}

bool LayoutPrintout::HasPage(int page) {
    return page >= 1 && page <= tiling_.PageCount();
}

void LayoutPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    const int last = std::max(1, tiling_.PageCount());
    *minPage = 1;
    *maxPage = last;
    *pageFrom = 1;
    *pageTo = last;
}

bool LayoutPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    // The preview draws at another size than the printer.
    if (width != lastPageWidth_ || height != lastPageHeight_) {
        lastPageWidth_ = width;
        lastPageHeight_ = height;
        ComputeScale(width, height);
    }
    FitThisSizeToPage(wxSize(width, height));
    RenderPage(*dc, page, width, height);
    return true;
}

namespace {

// Switches a page context to its own device pixels for as long as it lives:
// the printer's dots, or the screen pixels of a preview page. The page is then
// width x height pixels from the origin, and a plan drawn there has the detail
// the device can show, whatever the page's nominal resolution.
// `fine` splits each device pixel into fine x fine units for the drawing.
class DevicePixels {
public:
    DevicePixels(wxDC& dc, int pageWidth, int pageHeight, int fine = 1) : dc_(dc) {
        dc.GetUserScale(&userX_, &userY_);
        dc.GetLogicalScale(&logicalX_, &logicalY_);
        logicalOrigin_ = dc.GetLogicalOrigin();
        deviceOrigin_ = dc.GetDeviceOrigin();
        factor = userX_ * logicalX_ * fine;
        width = std::max(1, static_cast<int>(std::ceil(pageWidth * factor)));
        height = std::max(1, static_cast<int>(std::ceil(pageHeight * factor)));
        const int left = dc.LogicalToDeviceX(0);
        const int top = dc.LogicalToDeviceY(0);
        dc.SetUserScale(1.0 / (logicalX_ * fine), 1.0 / (logicalY_ * fine));
        dc.SetLogicalOrigin(0, 0);
        dc.SetDeviceOrigin(left, top);
    }
    ~DevicePixels() {
        dc_.SetDeviceOrigin(deviceOrigin_.x, deviceOrigin_.y);
        dc_.SetLogicalOrigin(logicalOrigin_.x, logicalOrigin_.y);
        dc_.SetUserScale(userX_, userY_);
    }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // A page view in device pixels.
    ViewTransform Map(const ViewTransform& view) const {
        return ViewTransform{view.scale * factor, view.offsetX * factor, view.offsetY * factor};
    }

    double factor = 1.0;  // drawing units per page pixel
    int width = 1;
    int height = 1;

private:
    wxDC& dc_;
    double userX_ = 1.0, userY_ = 1.0, logicalX_ = 1.0, logicalY_ = 1.0;
    wxPoint logicalOrigin_, deviceOrigin_;
};

}  // namespace

int LayoutPrintout::PrinterFineUnits(const wxDC& dc) const {
    // On paper the plan is a drawing whose pixel sizes (pens, offsets, the
    // smallest fonts) and whole-pixel positions are those of a 1200 dpi page
    // whatever the printer's resolution: at 300 dpi whole device pixels put a
    // straight's ends up to a pixel (0.085 mm) off. The preview and raster
    // pages keep their own pixels.
    if (IsPreview() || !dc.IsKindOf(wxCLASSINFO(wxPrinterDC))) return 1;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const int ppi = std::min(ppiX, ppiY);
    return ppi > 0 && ppi < kFinePrintDpi ? (kFinePrintDpi + ppi - 1) / ppi : 1;
}

void LayoutPrintout::RenderPage(wxDC& dc, int page, int pageWidth, int pageHeight) {
    const ViewTransform view = PrintPageView(bounds_, tiling_, page, pageWidth, pageHeight);

    // Everything the page changes in the document is put back before it returns:
    // the preview is modeless, and a save meanwhile must write the user's flags.
    const bool showGrid = document_->showGrid;
    const bool showBaseboard = document_->showBaseboard;
    document_->showGrid = showGrid && options_.includeGrid;
    document_->showBaseboard = showBaseboard && options_.includeOutline;
    savedVisibility_ = ForcePrintedLevelsVisible(*document_, options_.levelChoice);

    {
        const DevicePixels device(dc, pageWidth, pageHeight, PrinterFineUnits(dc));
        PlanRenderer renderer;
        renderer.fillBackground = true;
        const wxSize size(device.width, device.height);
        if (options_.colourMode == 1) {
            // Grey pens, brushes and text straight onto the page: it stays a
            // drawing, as sharp as colour and without a page of pixels.
            GreyscaleDC grey(dc);
            renderer.DrawLayoutPlan(grey, *document_, device.Map(view), size);
        } else {
            renderer.DrawLayoutPlan(dc, *document_, device.Map(view), size);
        }
    }

    RestoreLevelVisibility(*document_, savedVisibility_);
    savedVisibility_.clear();
    document_->showGrid = showGrid;
    document_->showBaseboard = showBaseboard;
}
