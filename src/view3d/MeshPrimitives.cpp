/*
 * Builds boxes, beams, cones, spheres and roofs as faces appended to a caller's mesh. Boxes and
 * roofs take item-frame rectangles, which are shifted to a model centred on the origin with y
 * pointing the other way; beams, cones and spheres take model coordinates directly. Flat faces go
 * through AddQuad or AddTriangleFace with one normal per face, while the sphere writes its own
 * vertices and indices because its normals differ at each corner.
 */
#include "view3d/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void AddQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Rgb colour, Vec3 normal) {
    mesh.AddQuadFace(p0, p1, p2, p3, normal, colour);
}

void AddBox(Mesh& mesh, float x, float y, float z, float sx, float sy, float sz, Rgb sideColour,
            Rgb topColour, float W, float D) {
    // Half the model size moves the origin to the centre, and y is negated. With W = 100 and D =
    // 60, a box at x = 10, y = 0 of 20 by 10 spans x -40..-20 and y 20..30.
    const float x0 = x - W / 2;
    const float x1 = x + sx - W / 2;
    const float ya = -(y - D / 2);
    const float yb = -(y + sy - D / 2);
    // Negating y swaps the order of the two edges; sorting them again lets the faces below pair y0
    // with the -y normal and y1 with the +y normal.
    const float y0 = std::min(ya, yb);
    const float y1 = std::max(ya, yb);
    const float z0 = z;
    const float z1 = z + sz;
    AddQuad(mesh, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, topColour, {0, 0, 1});
    AddQuad(mesh, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, sideColour, {-1, 0, 0});
    AddQuad(mesh, {x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, sideColour, {1, 0, 0});
    AddQuad(mesh, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, sideColour, {0, -1, 0});
    AddQuad(mesh, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, sideColour, {0, 1, 0});
}

void AddBeam(Mesh& mesh, Vec3 p1, Vec3 p2, float w, Rgb colour) {
    const Vec3 up{0, 0, 1};
    const Vec3 a = NormalisedOr(p2 - p1, up);
    // A reference axis nearly parallel to the beam would give a cross product close to zero.
    // Within about 26 degrees of vertical (|a.z| above 0.9) the y axis is used in place of up.
    const Vec3 ref = std::fabs(a.z) > 0.9f ? Vec3{0, 1, 0} : up;
    const Vec3 s = NormalisedOr(Cross(a, ref), up);
    const Vec3 u = NormalisedOr(Cross(s, a), up);
    const Vec3 ws = w * s;
    const Vec3 wu = w * u;
    // c0 to c3 go round the p1 end and c4 to c7 round the p2 end in the same order, so corner i
    // and corner i + 4 share a long edge. The side faces depend on this numbering.
    const Vec3 c0 = p1 - ws - wu, c1 = p1 + ws - wu, c2 = p1 + ws + wu, c3 = p1 - ws + wu;
    const Vec3 c4 = p2 - ws - wu, c5 = p2 + ws - wu, c6 = p2 + ws + wu, c7 = p2 - ws + wu;
    const QuadAdder quad(mesh, colour);
    quad(c0, c1, c5, c4, -u);
    quad(c1, c2, c6, c5, s);
    quad(c2, c3, c7, c6, u);
    quad(c3, c0, c4, c7, -s);
    quad(c0, c3, c2, c1, -a);
    quad(c4, c5, c6, c7, a);
}

void AddCone(Mesh& mesh, float cx, float cy, float cz, float r, float h, Rgb colour, int sides) {
    if (sides <= 0) return;
    // The outward normal of a cone leans up by r / h for each unit it points sideways: r = 3 and h
    // = 6 give 0.5.
    const float g = r / h;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    const auto rim = [&](int i) {
        const float a = static_cast<float>(i) * step;
        return Vec3{cx + r * std::cos(a), cy + r * std::sin(a), cz};
    };
    const Vec3 apex{cx, cy, cz + h};
    for (int i = 0; i < sides; ++i) {
        // The face normal is taken at the angle midway between its two rim corners; with 4 sides
        // the first face spans 0 to 90 degrees and its normal points to 45.
        const float m = (static_cast<float>(i) * step + static_cast<float>(i + 1) * step) / 2;
        const Vec3 n = NormalisedOr({std::cos(m), std::sin(m), g}, {0, 0, 1});
        mesh.AddTriangleFace(rim(i), rim(i + 1), apex, n, colour);
    }
    const Vec3 centre{cx, cy, cz};
    // The rim corners are taken in the opposite order to the sides, so that the triangles wind to
    // face down like their normal.
    for (int i = 0; i < sides; ++i) mesh.AddTriangleFace(centre, rim(i + 1), rim(i), {0, 0, -1}, colour);
}

void AddSphere(Mesh& mesh, float cx, float cy, float cz, float r, Rgb colour, int rings) {
    if (rings <= 0) return;
    const double pi = std::numbers::pi;
    // Latitude runs from -90 to 90 degrees over the rings and longitude once round over twice as
    // many cells, so both step by 180 / rings degrees: 30 for 6 rings. The unit normal, scaled by
    // r, is also the offset from the centre.
    const auto vertex = [&](int i, int j) {
        const float phi = static_cast<float>(i * pi / rings - pi / 2);
        const float lambda = static_cast<float>(j * 2.0 * pi / (2.0 * rings));
        const Vec3 n{std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
        mesh.AddVertex(Vec3{cx, cy, cz} + r * n, n, colour);
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < 2 * rings; ++j) {
            // Cells repeat their corners instead of sharing them. In the lowest and highest ring
            // two corners meet at the pole, so one of the cell's two triangles has no area.
            const uint32_t b = mesh.VertexCount();
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
            mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
}

namespace {

// The item-frame rectangle of a roof, converted to the model frame.
struct RoofFrame {
    // ya comes from the item's y edge and yb from its y + sy edge, so ya is the larger for a
    // positive sy. xm and ym are the middle lines, z is the eaves height and zt the top.
    float x0, x1, xm, ya, yb, ym, z, zt;
    RoofFrame(float x, float y, float sx, float sy, float z_, float rise, float W, float D)
        : x0(x - W / 2),
          x1(x + sx - W / 2),
          xm(x + sx / 2 - W / 2),
          ya(-(y - D / 2)),
          yb(-(y + sy - D / 2)),
          ym(-(y + sy / 2 - D / 2)),
          z(z_),
          zt(z_ + rise) {}
};

// Leaning of a slope normal: away from the ridge side.
float Away(float toward, float from, float magnitude) { return toward > from ? -magnitude : magnitude; }

}  // namespace

void RoofAdder::AddRoofBlock(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                             Rgb colour2) const {
    const RoofFrame f(x, y, sx, sy, z, rise, W_, D_);
    // The inset follows the shorter side, so the flat top keeps at least 0.6 of each side: 50 by
    // 30 gives an inset of 6 and a top of 38 by 18.
    const float g = 0.2f * std::min(sx, sy);
    const float xg0 = f.x0 + g;
    const float xg1 = f.x1 - g;
    const float ya2 = -(y + g - D_ / 2);
    const float yb2 = -(y + sy - g - D_ / 2);
    AddQuad(mesh_, {f.x0, f.ya, z}, {f.x1, f.ya, z}, {xg1, ya2, f.zt}, {xg0, ya2, f.zt}, colour1,
            {0, Away(ya2, f.ya, 0.6f), 0.4f});
    AddQuad(mesh_, {f.x1, f.ya, z}, {f.x1, f.yb, z}, {xg1, yb2, f.zt}, {xg1, ya2, f.zt}, colour2, {1, 0, 0.4f});
    AddQuad(mesh_, {f.x1, f.yb, z}, {f.x0, f.yb, z}, {xg0, yb2, f.zt}, {xg1, yb2, f.zt}, colour2,
            {0, Away(yb2, f.yb, 0.6f), 0.4f});
    AddQuad(mesh_, {f.x0, f.yb, z}, {f.x0, f.ya, z}, {xg0, ya2, f.zt}, {xg0, yb2, f.zt}, colour1, {-1, 0, 0.4f});
    AddQuad(mesh_, {xg0, ya2, f.zt}, {xg1, ya2, f.zt}, {xg1, yb2, f.zt}, {xg0, yb2, f.zt}, colour1, {0, 0, 1});
}

void RoofAdder::AddPyramidRoof(float x, float y, float sx, float sy, float z, float rise, Rgb colour) const {
    const RoofFrame f(x, y, sx, sy, z, rise, W_, D_);
    // Each side passes the apex as both upper corners, so the quad's second triangle has no area
    // and a plain triangle shows. The fixed y signs of the normals rely on ya being above yb, that
    // is on a positive sy.
    const Vec3 p{f.xm, f.ym, f.zt};
    AddQuad(mesh_, {f.x0, f.ya, z}, {f.x1, f.ya, z}, p, p, colour, {0, 1, 0.5f});
    AddQuad(mesh_, {f.x1, f.ya, z}, {f.x1, f.yb, z}, p, p, colour, {1, 0, 0.5f});
    AddQuad(mesh_, {f.x1, f.yb, z}, {f.x0, f.yb, z}, p, p, colour, {0, -1, 0.5f});
    AddQuad(mesh_, {f.x0, f.yb, z}, {f.x0, f.ya, z}, p, p, colour, {-1, 0, 0.5f});
}

void RoofAdder::AddGableRoofY(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                              Rgb colour2) const {
    const RoofFrame f(x, y, sx, sy, z, rise, W_, D_);
    AddQuad(mesh_, {f.x0, f.ya, z}, {f.x0, f.yb, z}, {f.xm, f.yb, f.zt}, {f.xm, f.ya, f.zt}, colour1,
            {-0.6f, 0, 0.8f});
    AddQuad(mesh_, {f.x1, f.yb, z}, {f.x1, f.ya, z}, {f.xm, f.ya, f.zt}, {f.xm, f.yb, f.zt}, colour2,
            {0.6f, 0, 0.8f});
    const Vec3 ridgeA{f.xm, f.ya, f.zt};
    const Vec3 ridgeB{f.xm, f.yb, f.zt};
    // Each gable end is a quad with its ridge point doubled. Comparing ya with yb makes the end's
    // normal point away from the other end whichever of them is larger.
    AddQuad(mesh_, {f.x1, f.ya, z}, {f.x0, f.ya, z}, ridgeA, ridgeA, colour2, {0, f.ya - f.yb > 0 ? 1.0f : -1.0f, 0});
    AddQuad(mesh_, {f.x0, f.yb, z}, {f.x1, f.yb, z}, ridgeB, ridgeB, colour2, {0, f.yb - f.ya > 0 ? 1.0f : -1.0f, 0});
}

void RoofAdder::AddGableRoofX(float x, float y, float sx, float sy, float z, float rise, Rgb colour1,
                              Rgb colour2) const {
    const RoofFrame f(x, y, sx, sy, z, rise, W_, D_);
    AddQuad(mesh_, {f.x0, f.ya, z}, {f.x1, f.ya, z}, {f.x1, f.ym, f.zt}, {f.x0, f.ym, f.zt}, colour1,
            {0, Away(f.ym, f.ya, 0.6f), 0.8f});
    AddQuad(mesh_, {f.x1, f.yb, z}, {f.x0, f.yb, z}, {f.x0, f.ym, f.zt}, {f.x1, f.ym, f.zt}, colour2,
            {0, Away(f.ym, f.yb, 0.6f), 0.8f});
    // The ridge runs at ym from x0 to x1, so the triangular ends face along x and their normals
    // need no comparison.
    const Vec3 ridge0{f.x0, f.ym, f.zt};
    const Vec3 ridge1{f.x1, f.ym, f.zt};
    AddQuad(mesh_, {f.x0, f.ya, z}, {f.x0, f.yb, z}, ridge0, ridge0, colour2, {-1, 0, 0});
    AddQuad(mesh_, {f.x1, f.yb, z}, {f.x1, f.ya, z}, ridge1, ridge1, colour2, {1, 0, 0});
}
