// The undo history on layouts of 1,000, 5,000 and 20,000 pieces: its memory
// after 50 one-piece moves as a multiple of the layout's own memory, and the
// time of one PushUndo next to one copy of the piece list, both timed in the
// same loop. Medians with the 10th and 90th percentiles. A history of whole
// copies (how undo first worked) is measured beside it for scale. Each push
// follows one one-piece move, through the list's tracked access as the
// program's commands make it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <vector>

#include "model/LayoutDocument.h"
#include "support/FullCopyHistory.h"

// Live heap bytes (as the allocator hands them out), counted by replacing the
// global allocation functions.
namespace {
std::atomic<long long> liveBytes{0};
volatile char benchmarkSink = 0;
}  // namespace

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}
void* operator new[](size_t size) { return operator new(size); }
// GCC sees the inlined free() of a block that new handed out; the two are a pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

// A track of joined straights with a station's worth of scenery and labels.
void BuildLayout(LayoutDocument& doc, int count) {
    doc.pieces.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Piece piece;
        piece.id = doc.nextId++;
        piece.article = i % 7 == 0 ? "24130" : "24188";
        piece.x = 188.3 * (i % 100);
        piece.y = 120.0 * (i / 100);
        piece.joints = {Joint{piece.id - 1, 1}, Joint{piece.id + 1, 0}};
        if (i % 50 == 0) piece.flex = {FlexSection{false, 90, 0, 0}, FlexSection{true, 47.1, 360, 7.5}};
        doc.pieces.push_back(std::move(piece));
    }
    for (int i = 0; i < count / 20; ++i) {
        SceneryItem item;
        item.id = doc.nextId++;
        item.item = "tree_deciduous";
        doc.sceneryItems.push_back(item);
    }
    for (int i = 0; i < count / 100; ++i) doc.labels.push_back(Label{doc.nextId++, "Station road", 10.0 * i, 0, false});
}

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Spread {
    double p10, median, p90;
};

Spread Of(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))]; };
    return {at(0.1), at(0.5), at(0.9)};
}

void SettleAllocator() {
    std::vector<char> block(1 << 20);
    benchmarkSink = block[12345];
}

void MoveOnePiece(LayoutDocument& doc, int step) {
    doc.pieces[static_cast<size_t>(step) * 7919 % doc.pieces.size()].x += 2.5;
}

void Measure(int count) {
    long long before = liveBytes;
    LayoutDocument doc;
    BuildLayout(doc, count);
    const long long layout = liveBytes - before;

    // Memory after 50 one-piece moves.
    before = liveBytes;
    for (int step = 0; step < 50; ++step) {
        doc.PushUndo();
        MoveOnePiece(doc, step);
    }
    const long long history = liveBytes - before;

    LayoutDocument plain;
    BuildLayout(plain, count);
    FullCopyHistory full;
    before = liveBytes;
    for (int step = 0; step < 50; ++step) {
        full.Push(plain);
        MoveOnePiece(plain, step);
    }
    const long long fullHistory = liveBytes - before;

    // Push time with the history full, next to a copy of the piece list timed
    // in the same loop so both see the same machine; then the push of whole
    // copies in a loop of its own (its 190 MB would push the others out of the cache).
    std::vector<double> push, copy, fullPush;
    for (int step = 50; step < 450; ++step) {
        auto t0 = std::chrono::steady_clock::now();
        doc.PushUndo();
        auto t1 = std::chrono::steady_clock::now();
        push.push_back(Micros(t1 - t0));
        MoveOnePiece(doc, step);

        {
            t0 = std::chrono::steady_clock::now();
            std::vector<Piece> pieces = doc.pieces;
            t1 = std::chrono::steady_clock::now();
            copy.push_back(Micros(t1 - t0));
        }
        // Freeing the copy leaves the allocator 20,000 small blocks to merge,
        // which it does at the next large request: make that one here, so the
        // next push is not charged for the copy's clean-up.
        SettleAllocator();
    }
    for (int step = 50; step < 250; ++step) {
        const auto t0 = std::chrono::steady_clock::now();
        full.Push(plain);
        const auto t1 = std::chrono::steady_clock::now();
        fullPush.push_back(Micros(t1 - t0));
        MoveOnePiece(plain, step);
    }
    const Spread p = Of(push), c = Of(copy), f = Of(fullPush);
    std::printf("%6d pieces  layout %6.2f MB  history %6.2f MB = %5.2f x  (whole copies %7.2f MB = %5.1f x)\n", count,
                layout / 1e6, history / 1e6, static_cast<double>(history) / static_cast<double>(layout),
                fullHistory / 1e6, static_cast<double>(fullHistory) / static_cast<double>(layout));
    std::printf("              push  median %8.1f us  (p10 %8.1f, p90 %8.1f)\n", p.median, p.p10, p.p90);
    std::printf("              copy of the piece list  median %8.1f us  (p10 %8.1f, p90 %8.1f)\n", c.median, c.p10,
                c.p90);
    std::printf("              push of whole copies    median %8.1f us  (p10 %8.1f, p90 %8.1f)\n", f.median, f.p10,
                f.p90);
    std::printf("              copy / push = %.1f   whole-copy push / push = %.1f\n", c.median / p.median,
                f.median / p.median);
}

}  // namespace

int main() {
    for (const int count : {1000, 5000, 20000}) Measure(count);
    return 0;
}
