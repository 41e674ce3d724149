// Saving and opening a large layout: 10,000 pieces must each take under 30 ms on
// one core, the atomic save's fsync included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/LayoutFile.h"

namespace {

// Two benchmarks time WriteLayoutFile and ReadLayoutFile on the same generated document.
// LargeLayout builds it outside the timed loops. Both benchmarks use the one path from BenchPath,
// so each removes the file when done, and the read benchmark writes its own copy first instead of
// relying on the write benchmark.
constexpr int kPieceCount = 10000;

// A chain of joined pieces across four levels, with some flex, colour and grade.
LayoutDocument LargeLayout() {
    LayoutDocument doc;
    for (int i = 0; i < kPieceCount; ++i) {
        Piece piece;
        piece.id = i + 1;
        piece.article = i % 7 == 0 ? "2205" : "24188";
        piece.x = 188.3 * (i % 100) + 0.123456;
        piece.y = -94.2 * (i / 100) - 0.5;
        // Wraps the heading into 0 to 360: i = 50 gives 375 - 360 * 1 = 15.
        piece.heading = (i * 7.5) - 360.0 * static_cast<int>(i * 7.5 / 360.0);
        piece.z = (i % 13) * 3.25;
        piece.grade = i % 5 == 0 ? 2.5 : 0.0;
        piece.level = 1 + i % 4;
        piece.selected = i % 50 == 0;
        piece.hasColor = i % 9 == 0;
        // The cast keeps the low byte, so i = 300 gives 44.
        piece.r = static_cast<uint8_t>(i);
        // Ids start at 1, so id i is the previous piece. The piece with i = 4 has id 5 and joints
        // {4, 1} and {6, 0}; both sides of a joint must name each other.
        if (i > 0) piece.joints.push_back(Joint{i, 1});
        if (i + 1 < kPieceCount) {
            piece.EnsureJointCount(2);
            piece.joints[1] = Joint{i + 2, 0};
        }
        if (piece.article == "2205")
            piece.flex = {FlexSection{true, 0, 437.5, 15.0}, FlexSection{false, 64.3, 0, 0}};
        doc.pieces.push_back(piece);
    }
    for (int i = 0; i < 4; ++i) {
        Level level;
        level.id = i + 1;
        level.name = "Level " + std::to_string(i + 1);
        doc.levels.push_back(level);
    }
    doc.nextId = kPieceCount + 1;
    return doc;
}

std::string BenchPath() {
    const char* base = std::getenv("TMPDIR");
    return (std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") / "sorvane_files_bench.qrv")
        .string();
}

void BM_WriteLayoutFile(benchmark::State& state) {
    const LayoutDocument doc = LargeLayout();
    const std::string path = BenchPath();
    for (auto _ : state) {
        const std::string error = WriteLayoutFile(doc, path, "Bench");
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
// Wall time, because waiting for the disk in fsync uses no CPU time.
BENCHMARK(BM_WriteLayoutFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLayoutFile(benchmark::State& state) {
    const std::string path = BenchPath();
    if (const std::string error = WriteLayoutFile(LargeLayout(), path, "Bench"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        LayoutDocument doc;
        std::string name;
        const std::string error = ReadLayoutFile(doc, path, name);
        // The count check catches a read that reports no error yet loses pieces.
        if (!error.empty() || doc.pieces.size() != kPieceCount) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc.pieces.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLayoutFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Defines main, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
