#pragma once

#include <wx/dc.h>
#include <wx/prntbase.h>

#include "app/PrintLayout.h"
#include "app/PrintOptions.h"
#include "model/LayoutDocument.h"

// The plan on paper: fitted, at a true scale or a percentage, tiled row by row,
// in colour or greyscale. Used by the Print command and by the preview.
class LayoutPrintout : public wxPrintout {
public:
    LayoutPrintout(const wxString& title, LayoutDocument* document, const PrintOptions& options);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    void ComputeBounds();
    void ComputeScale(int pageWidth, int pageHeight);
    // Draws one page of pageWidth x pageHeight pixels, at the resolution of the
    // device really drawn on, as vector drawing in colour or in grey.
    void RenderPage(wxDC& dc, int page, int pageWidth, int pageHeight);

    const PrintBounds& Bounds() const { return bounds_; }
    const PrintTiling& Tiling() const { return tiling_; }

private:
    static constexpr int kFinePrintDpi = 1200;
    // Drawing units per device pixel of a page drawn on a printer.
    int PrinterFineUnits(const wxDC& dc) const;

    LayoutDocument* document_;
    PrintOptions options_;
    PrintBounds bounds_;
    PrintTiling tiling_;
    int lastPageWidth_ = 0;
    int lastPageHeight_ = 0;
    // The levels' own visibility while one page is drawn with the printed ones forced.
    LevelVisibility savedVisibility_;
};
