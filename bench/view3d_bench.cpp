// Times the 3D view on the generated 5,000-piece layout of View3DLayout.h:
// building the scene from the document (plain arrays, no GL). A timed driver
// that reports the median and the slowest of several builds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "View3DLayout.h"
#include "view3d/SceneData.h"

namespace {

double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s n=%3zu  median %8.2f ms  max %8.2f ms\n", what, samples.size(), samples[samples.size() / 2],
                samples.back());
}

}  // namespace

int main() {
    LayoutDocument doc;
    FillView3DLayout(doc);
    SceneData scene;
    std::vector<double> builds;
    for (int i = 0; i < 11; ++i) {
        const auto start = std::chrono::steady_clock::now();
        BuildScene(doc, scene);
        builds.push_back(Millis(std::chrono::steady_clock::now() - start));
    }
    size_t vertices = scene.pierMesh.VertexCount() + scene.baseboardMesh.VertexCount();
    for (const auto& [key, model] : scene.pieceModels) vertices += model.VertexCount();
    for (const auto& [key, model] : scene.sceneryModels) vertices += model.VertexCount();
    std::printf("%zu pieces, %zu piece instances, %zu scenery instances, %zu model and mesh vertices\n",
                doc.pieces.size(), scene.pieceInstances.size(), scene.sceneryInstances.size(), vertices);
    Report("scene build", builds);
    return 0;
}
