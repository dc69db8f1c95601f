/*
 * Rectangle and affine matrix arithmetic on plain values, with empty rectangles and singular
 * matrices handled apart.
 */
#include "runtime/display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

bool Rect::intersects(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    // Strict comparisons: rectangles that only share an edge do not intersect.
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

Rect Rect::united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    // Skips the trigonometry, so an unrotated matrix has exact zeros in b and c.
    if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    const double r = rotationDegrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// Rotation can make any corner the outermost, so all four are mapped. A 10 by 20 box at the origin
// turned 90 degrees becomes x -20, y 0, width 20, height 10, up to rounding.
Rect Matrix::apply(const Rect& r) const {
    const Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                        apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return {l, t, rt - l, bt - t};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A singular matrix has no inverse; the result sends every point to (-tx, -ty) and avoids
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives scale
    // 0.5 with tx -5, so 16 maps back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace rt
