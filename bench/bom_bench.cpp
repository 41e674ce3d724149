// Times the piece count that every edit recomputes, on a generated layout of
// 5,000 pieces (500 of them flex track), 20 helices and 200 scenery items: the
// plain count, the panel's whole UpdatePieceCount with the list refill, and
// the Buy Track cart's own count. The list is refilled only when a count
// changed, so the call is timed both ways. A timed driver rather than Google Benchmark:
// the real main window is measured. Needs a display (Xvfb).

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "BenchMainWindow.h"
#include "TimedRuns.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "panels/BillOfMaterials.h"
#include "panels/PropertiesPanel.h"
#include "panels/ShopCart.h"
#include "support/TemporaryHome.h"

namespace {

constexpr int kSamples = 100;

void FillLayout(LayoutDocument& doc) {
    const char* const articles[] = {"24188", "24172", "24130", "24230", "24611", "24612", "24630",
                                    "24720", "74636", "74618", "2200",  "2263",  "7263",  "62611"};
    for (int i = 0; i < 4500; ++i) {
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = articles[i % std::size(articles)];
        piece.x = (i % 100) * 200.0;
        piece.y = (i / 100) * 200.0;
        doc.pieces.push_back(piece);
    }
    for (int i = 0; i < 500; ++i) {
        Piece flex;
        flex.id = doc.nextId++;
        flex.article = "2205";
        flex.flex = {{false, 150.0 + (i * 37) % 1700, 0, 0}, {true, 0, 437.5, (i % 2 ? 1 : -1) * (5.0 + i % 40)}};
        doc.pieces.push_back(flex);
    }
    for (int i = 0; i < 20; ++i) {
        Helix helix;
        helix.id = doc.nextId++;
        doc.helices.push_back(helix);
    }
    const char* const items[] = {"74861", "platform_island", "72886", "tunnel_portal_single"};
    for (int i = 0; i < 200; ++i) {
        SceneryItem item;
        item.id = doc.nextId++;
        item.item = items[i % std::size(items)];
        doc.sceneryItems.push_back(item);
    }
}

}  // namespace

int main(int argc, char** argv) {
    BenchMainWindow window(argc, argv, "/tmp/sorvane-bom-bench-XXXXXX");
    MainFrame* frame = window.frame;
    if (!frame)
        return 1;
    FillLayout(frame->document);

    std::vector<double> count, refill, unchanged, cart;
    size_t rows = 0, cartLength = 0;
    for (int i = 0; i < kSamples; ++i) {
        auto start = std::chrono::steady_clock::now();
        rows = CountBillOfMaterials(frame->document, GetShopProductTable()).size();
        count.push_back(Millis(std::chrono::steady_clock::now() - start));

        // One piece more or less each time, so that the list really is refilled.
        Piece& last = frame->document.pieces.back();
        last.article = last.article == "24188" ? "24172" : "24188";
        start = std::chrono::steady_clock::now();
        frame->properties->UpdatePieceCount();
        frame->properties->PieceList()->Update();
        refill.push_back(Millis(std::chrono::steady_clock::now() - start));

        start = std::chrono::steady_clock::now();
        frame->properties->UpdatePieceCount();
        frame->properties->PieceList()->Update();
        unchanged.push_back(Millis(std::chrono::steady_clock::now() - start));

        start = std::chrono::steady_clock::now();
        cartLength = BuildShopCart(frame->document, GetShopProductTable()).text.size();
        cart.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    std::printf("%zu pieces, %zu helices, %zu scenery items: %zu list rows, cart text of %zu characters\n",
                frame->document.pieces.size(), frame->document.helices.size(), frame->document.sceneryItems.size(),
                rows, cartLength);
    Report("  count", count);
    Report("  UpdatePieceCount + repaint", refill);
    Report("  the same, counts unchanged", unchanged);
    Report("  Buy Track count", cart);

    return 0;
}
