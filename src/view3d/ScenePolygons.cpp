/*
 * Works on outlines in the ground plane: it tests points against them, sums their signed area,
 * cuts them into index triples by ear clipping, and fills the baseboard through the GLU
 * tessellator. The baseboard path runs on callbacks: GLU receives a TessContext as polygon data,
 * the vertex callback appends to its mesh and notes the new index, and the end callback turns the
 * noted indices into triangles. Points that GLU invents at crossings come from a separate pool,
 * because the context does not own them.
 */
#include "view3d/ScenePolygons.h"

#include <GL/glu.h>

#include <deque>

#include "model/LayoutDocument.h"
#include "view3d/Mesh.h"

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside.
// For the square 0..10 and the point (5, 5) the ray meets just the right-hand edge, so the flag
// flips once.
bool PointInPolygon(const std::vector<Point2d>& polygon, double x, double y) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point2d& p = polygon[i];
        const Point2d& q = polygon[j];
        // Testing y < on both ends counts a corner lying exactly on the ray for one end of an edge
        // and not the other, so corners are not counted twice. It also rules out horizontal edges
        // before the division by q.y - p.y.
        if ((y < p.y) != (y < q.y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
    }
    return inside;
}

double ShoelaceSum(const std::vector<Point2f>& points) {
    double sum = 0.0;
    const size_t n = points.size();
    // j trails i by one and starts at the last point, which closes the outline. With no points n -
    // 1 wraps round, but the loop body never runs. The unit square taken counter-clockwise sums to
    // 2.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        sum += static_cast<double>(points[j].x) * points[i].y - static_cast<double>(points[j].y) * points[i].x;
    return sum;
}

namespace {

// Positive when b lies to the left of the line from o to a. Working in double keeps small
// differences between large float coordinates.
double Cross(const Point2f& o, const Point2f& a, const Point2f& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

}  // namespace

std::vector<std::array<uint32_t, 3>> TriangulatePolygon(const std::vector<Point2f>& points) {
    std::vector<std::array<uint32_t, 3>> out;
    const size_t n = points.size();
    if (n <= 2) return out;
    // Multiplying each cross product by this sign makes a convex corner positive in either
    // winding, so one ear test serves both and the triangles keep the outline's own winding.
    const double s = ShoelaceSum(points) >= 0 ? 1.0 : -1.0;
    std::vector<uint32_t> list(n);
    for (size_t i = 0; i < n; ++i) list[i] = static_cast<uint32_t>(i);

    const auto isEar = [&](size_t k) {
        const size_t m = list.size();
        const uint32_t prev = list[(k + m - 1) % m], cur = list[k], next = list[(k + 1) % m];
        const Point2f &a = points[prev], &b = points[cur], &c = points[next];
        // Rejects reflex corners and those that are straight to within the tolerance, which would
        // give a triangle without area.
        if (Cross(a, b, c) * s <= 1e-9) return false;
        for (uint32_t other : list) {
            // Corners are skipped by index, not by position, so another point at the same place as
            // a corner still blocks the ear, as does a point on its edge.
            if (other == prev || other == cur || other == next) continue;
            const Point2f& p = points[other];
            if (Cross(a, b, p) * s >= 0 && Cross(b, c, p) * s >= 0 && Cross(c, a, p) * s >= 0) return false;
        }
        return true;
    };
    while (list.size() > 3) {
        bool found = false;
        for (size_t k = 0; k < list.size(); ++k) {
            if (!isEar(k)) continue;
            const size_t m = list.size();
            out.push_back({list[(k + m - 1) % m], list[k], list[(k + 1) % m]});
            // Removing the tip shifts the later positions, so the search starts again from the
            // front. Each round takes one point away, which bounds the loop.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
            found = true;
            break;
        }
        if (!found) break;
    }
    // Ears already cut are dropped first, or the fan would cover them a second time. Five points
    // give (0,1,2), (0,2,3), (0,3,4).
    if (list.size() > 3) {
        out.clear();
        for (uint32_t k = 1; k + 1 < n; ++k) out.push_back({0, k, k + 1});
    } else {
        out.push_back({list[0], list[1], list[2]});
    }
    return out;
}

namespace {

// One tessellation: the mesh being filled and the primitive GLU is announcing.
struct TessContext {
    // Must be set before the tessellation starts, since the callbacks use it unchecked.
    Mesh* target = nullptr;
    Rgb colour{0.36f, 0.5f, 0.3f};
    GLenum primitiveType = GL_TRIANGLES;
    // Positions in the target mesh, in the order GLU announced them.
    std::vector<uint32_t> primitiveIndices;

    // Unrolls the collected primitive into separate triangles; fewer than three indices add
    // nothing.
    void FlushPrimitive() {
        const std::vector<uint32_t>& e = primitiveIndices;
        const size_t n = e.size();
        auto& idx = target->indices;
        if (n >= 3) {
            if (primitiveType == GL_TRIANGLES) {
                for (size_t k = 0; k + 2 < n; k += 3) idx.insert(idx.end(), {e[k], e[k + 1], e[k + 2]});
            } else if (primitiveType == GL_TRIANGLE_STRIP) {
                for (size_t k = 0; k + 2 < n; ++k) {
                    if (k % 2 == 0) idx.insert(idx.end(), {e[k], e[k + 1], e[k + 2]});
                    else idx.insert(idx.end(), {e[k + 1], e[k], e[k + 2]});
                }
            } else if (primitiveType == GL_TRIANGLE_FAN) {
                for (size_t k = 1; k + 1 < n; ++k) idx.insert(idx.end(), {e[0], e[k], e[k + 1]});
            }
        }
        primitiveIndices.clear();
    }
};

// Crossing vertices the tessellator asks for: GLU may hand them back after the
// polygon ends, so they live as long as the thread (a deque keeps them in place).
std::deque<std::array<double, 3>>& CombinePool() {
    thread_local std::deque<std::array<double, 3>> pool;
    return pool;
}

void GLAPIENTRY OnTessBegin(GLenum type, void* data) {
    auto* ctx = static_cast<TessContext*>(data);
    ctx->primitiveType = type;
    ctx->primitiveIndices.clear();
}

void GLAPIENTRY OnTessVertex(void* vertex, void* data) {
    auto* ctx = static_cast<TessContext*>(data);
    const auto* p = static_cast<const double*>(vertex);
    // Read before AddVertex, so it is the index the new vertex is about to get.
    ctx->primitiveIndices.push_back(ctx->target->VertexCount());
    ctx->target->AddVertex({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])},
                           {0, 0, 1}, ctx->colour);
}

void GLAPIENTRY OnTessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                              void* /*data*/) {
    // The address handed out here comes back as the vertex argument of OnTessVertex, so it must
    // point at three doubles just as the outline points do.
    CombinePool().push_back({coords[0], coords[1], coords[2]});
    *out = CombinePool().back().data();
}

void GLAPIENTRY OnTessEnd(void* data) { static_cast<TessContext*>(data)->FlushPrimitive(); }

// An error is swallowed: the mesh keeps whatever the other callbacks had added by then.
void GLAPIENTRY OnTessError(GLenum /*error*/, void* /*data*/) {}

template <class F>
_GLUfuncptr Callback(F* f) {
    // The cast switches off type checking, so each function's parameters must match the
    // GLU_TESS_..._DATA name it is registered under.
    return reinterpret_cast<_GLUfuncptr>(f);
}

}  // namespace

void BuildBaseboardMesh(const LayoutDocument& document, Mesh& baseboard) {
    baseboard = Mesh();
    if (!document.showBaseboard || document.baseboard.size() < 3) return;
    std::vector<std::array<double, 3>> points;
    points.reserve(document.baseboard.size());
    for (const Point2d& p : document.baseboard) points.push_back({p.x, -p.y, -0.5});
    TessContext ctx;
    ctx.target = &baseboard;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, Callback(&OnTessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, Callback(&OnTessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, Callback(&OnTessCombine));
    gluTessCallback(tess, GLU_TESS_END_DATA, Callback(&OnTessEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, Callback(&OnTessError));
    // States the plane's normal instead of letting GLU derive it, so the triangles face up
    // whichever way the outline runs. The winding rule stays at GLU's default, odd, so an area
    // circled twice is left as a hole.
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &ctx);
    gluTessBeginContour(tess);
    // The first pointer gives the position, the second is what OnTessVertex receives. GLU holds on
    // to it until the polygon ends, so the points vector must not grow from here on.
    for (auto& p : points) gluTessVertex(tess, p.data(), p.data());
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}
