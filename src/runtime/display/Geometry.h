#pragma once

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; an empty one (width or height <= 0) takes no part in unions.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the right and bottom edges belong to the neighbour.
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool intersects(const Rect& o) const;
    Rect united(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// Affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // `this` after `inner`: (A * B).apply(p) == A.apply(B.apply(p)).
    Matrix operator*(const Matrix& inner) const;
    Matrix inverted() const;
    bool isInvertible() const { return a * d - b * c != 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
