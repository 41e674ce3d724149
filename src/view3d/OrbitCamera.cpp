/*
 * Moves the interactive camera by drags and wheel steps, and works out a separate fixed view for
 * an off-screen picture. For the picture, FrameSceneForRender chooses centre, yaw and distance,
 * projects the scene's points through ProjectForRender and fits a window round them.
 * PlanRenderTiles then cuts that window into frustums, one per tile. The window is held at
 * distance 1 and scaled to the near plane only when tiles are planned.
 */
#include "view3d/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view3d/SceneData.h"

namespace {

constexpr double kRenderPitch = -50.0;

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

struct Span {
    // The limits start inside out, so the first point sets all four, and a span without points
    // counts as flat.
    double uMin = 1e9, uMax = -1e9, vMin = 1e9, vMax = -1e9;
    void Add(const std::array<double, 2>& uv) {
        uMin = std::min(uMin, uv[0]);
        uMax = std::max(uMax, uv[0]);
        vMin = std::min(vMin, uv[1]);
        vMax = std::max(vMax, uv[1]);
    }
    bool Flat() const { return uMax - uMin < 1e-6 || vMax - vMin < 1e-6; }
};

std::vector<Vec3> BoundsCorners(const SceneData& s) {
    std::vector<Vec3> corners;
    // The three bits of i pick the x, y and z side: i = 5 is maxX, minY, topZ.
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? s.maxX : s.minX, (i & 2) ? s.maxY : s.minY, (i & 4) ? s.topZ : 0.0f});
    return corners;
}

}  // namespace

void OrbitDrag(OrbitCamera& camera, float dx, float dy) {
    camera.yaw += 0.5f * dx;
    camera.pitch += 0.5f * dy;
    camera.pitch = std::max(-89.0f, std::min(camera.pitch, 89.0f));
}

void PanDrag(OrbitCamera& camera, float distance, float dx, float dy) {
    // The drag is turned by the yaw so that it follows the view. At distance 900 one pixel moves
    // one unit; at yaw 0 dx goes straight into panX and dy into panY.
    const float a = camera.yaw * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    camera.panY += (c * dy - s * dx) * distance / 900.0f;
    camera.panX += (s * dy + c * dx) * distance / 900.0f;
}

float WheelZoom(float distance, int rotation) {
    // The outward factor is the inverse of 0.88, so a step in and a step out cancel (1000, 880,
    // 1000) unless a limit cuts one short.
    distance *= rotation > 0 ? 0.88f : 1.1363636f;
    return std::max(50.0f, std::min(distance, 15000.0f));
}

void ResetOrbit(OrbitCamera& camera) { camera = OrbitCamera(); }

std::array<double, 2> ProjectForRender(const RenderFraming& f, Vec3 p) {
    const double W = Rad(f.yaw), P = Rad(kRenderPitch);
    const double dx = p.x - f.cx, dy = p.y - f.cy;
    const double rx = dx * std::cos(W) - dy * std::sin(W);
    const double ry = dx * std::sin(W) + dy * std::cos(W);
    const double v = ry * std::cos(P) - p.z * std::sin(P);
    // At least 1, so that a point at or behind the eye neither divides by zero nor comes out
    // mirrored.
    const double depth = std::max(1.0, -(p.z * std::cos(P) + ry * std::sin(P) - f.distance));
    return {rx / depth, v / depth};
}

RenderFraming FrameSceneForRender(const SceneData& s, int width, int requestedHeight) {
    RenderFraming f;
    const double ex = std::max(s.maxX - s.minX, 1.0f), ey = std::max(s.maxY - s.minY, 1.0f);
    const double ez = std::max(s.topZ, 1.0f);
    f.halfDiagonal = static_cast<float>(std::sqrt(ex * ex + ey * ey + ez * ez) / 2);
    f.cx = (s.minX + s.maxX) / 2;
    f.cy = (s.minY + s.maxY) / 2;
    // The two yaws are a quarter turn apart, so the longer ground side lies mostly across the
    // picture in both cases.
    f.yaw = ex >= ey ? 30.0f : 120.0f;
    // A ground of 2000 by 1000 with height 100 has a half diagonal of about 1119, so 1.8 * 2000 =
    // 3600 wins over 2462. Centre, yaw and distance must be set before anything is projected
    // below.
    f.distance = static_cast<float>(std::max(2.2 * f.halfDiagonal, 1.8 * std::max(ex, ey)));

    Span span;
    for (const Vec3& p : s.framePoints.empty() ? BoundsCorners(s) : s.framePoints) span.Add(ProjectForRender(f, p));
    // Points that all project to one spot (a lone bumper) would give a window of
    // no size: frame the bounds box instead.
    if (span.Flat()) {
        span = Span();
        for (const Vec3& p : BoundsCorners(s)) span.Add(ProjectForRender(f, p));
    }
    const double du = span.uMax - span.uMin, dv = span.vMax - span.vMin;
    f.right = span.uMax + 0.04 * du;
    f.left = span.uMin - 0.04 * du;
    f.top = span.vMax + 0.04 * dv;
    f.bottom = span.vMin - 0.04 * dv;

    f.width = width;
    if (requestedHeight < 1) {
        long h = std::lround(width * (f.top - f.bottom) / (f.right - f.left));
        // The height stays between a third of the width and the full width: at width 1200 a window
        // ten times wider than high gives 120, raised to 400.
        h = std::min<long>(h, width);
        h = std::max<long>(h, width / 3);
        f.height = static_cast<int>(h);
    } else {
        f.height = requestedHeight;
    }
    // Only the side that is too short for the picture grows, equally at both ends, so nothing
    // framed is cropped: a 1 by 1 window at k = 2 widens by 0.5 on the left and right.
    const double k = static_cast<double>(f.width) / f.height;
    if (k > (f.right - f.left) / (f.top - f.bottom)) {
        const double grow = (k * (f.top - f.bottom) - (f.right - f.left)) / 2;
        f.left -= grow;
        f.right += grow;
    } else {
        const double grow = ((f.right - f.left) / k - (f.top - f.bottom)) / 2;
        f.bottom -= grow;
        f.top += grow;
    }
    f.nearPlane = std::max(1.0f, 0.05f * f.distance);
    f.farPlane = 4 * f.halfDiagonal + f.distance;
    return f;
}

std::vector<RenderTile> PlanRenderTiles(const RenderFraming& f, int cw, int ch) {
    std::vector<RenderTile> tiles;
    const double K = f.top - f.bottom;
    const double n = f.nearPlane;
    // Rows count down from the top of the picture. Both tile sizes must be above 0 or the loops
    // would not advance.
    for (int N = 0; N < f.height; N += ch) {
        const double tileTop = (f.top - N * K / f.height) * n;
        const double tileBottom = (f.top - (N + ch) * K / f.height) * n;
        for (int Q = 0; Q < f.width; Q += cw) {
            RenderTile t;
            t.row = N;
            t.column = Q;
            // A tile at the edge keeps its full-size frustum, so its scale matches the others, and
            // only the part inside the picture is kept: height 1000 with tiles of 512 keeps 488
            // rows of the second.
            t.keepRows = std::min(f.height - N, ch);
            t.keepColumns = std::min(f.width - Q, cw);
            t.left = (Q * (f.right - f.left) / f.width + f.left) * n;
            t.right = ((Q + cw) * (f.right - f.left) / f.width + f.left) * n;
            t.bottom = tileBottom;
            t.top = tileTop;
            tiles.push_back(t);
        }
    }
    return tiles;
}
