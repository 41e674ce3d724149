/*
 * Builds placement matrices in double precision and flattens them to float, column by column.
 * Points are column vectors, so the rightmost factor of a product acts first; reordering factors
 * changes the placement. Transform reads the same flattened layout.
 */
#include "view3d/InstanceMatrix.h"

#include <cmath>
#include <numbers>

namespace {

// Starts as the identity, so the builders below set only the cells that differ.
struct Mat {
    double a[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // [row][column]
};

Mat Multiply(const Mat& l, const Mat& r) {
    Mat m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += l.a[i][k] * r.a[k][j];
            m.a[i][j] = s;
        }
    return m;
}

Mat Translate(double x, double y, double z) {
    Mat m;
    m.a[0][3] = x;
    m.a[1][3] = y;
    m.a[2][3] = z;
    return m;
}

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

Mat RotateZ(double degrees) {
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    Mat m;
    m.a[0][0] = c;
    m.a[0][1] = -s;
    m.a[1][0] = s;
    m.a[1][1] = c;
    return m;
}

Mat RotateY(double degrees) {
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    Mat m;
    m.a[0][0] = c;
    m.a[0][2] = s;
    m.a[2][0] = -s;
    m.a[2][2] = c;
    return m;
}

Mat Scale(double x, double y, double z) {
    Mat m;
    m.a[0][0] = x;
    m.a[1][1] = y;
    m.a[2][2] = z;
    return m;
}

Matrix4 ColumnMajor(const Mat& m) {
    Matrix4 out{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) out[static_cast<size_t>(col * 4 + row)] = static_cast<float>(m.a[row][col]);
    return out;
}

}  // namespace

Matrix4 PieceInstanceMatrix(const PieceInstance& i) {
    // A positive turn about y lowers the +x end, hence the minus: tilt 10 on a piece not reversed
    // lifts x = 100 by about 17.4.
    const double tilt = i.reversed ? i.tilt : -i.tilt;
    // Mirrors y first, then tilts, turns and moves the piece.
    return ColumnMajor(Multiply(Multiply(Multiply(Translate(i.x, i.y, i.z), RotateZ(i.rotation)), RotateY(tilt)),
                                Scale(1, -1, 1)));
}

Matrix4 SceneryInstanceMatrix(const SceneryInstance& i) {
    // Scaling leaves this offset unchanged, since it belongs to the translation.
    const double offset = i.key == "bridge_truss" ? -4.0 : -1.0;
    return ColumnMajor(Multiply(Multiply(Translate(i.x, i.y, i.z + offset), RotateZ(i.rotation)),
                                Scale(i.scaleX, i.scaleY, 1)));
}

// For points only: a direction would pick up the translation too.
Vec3 Transform(const Matrix4& m, Vec3 p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
