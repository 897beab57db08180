/*
 * Plain float value types for layout: Rect is built from a Point and a Size, and works out its
 * edges and equality from them. Comparisons are exact, with no tolerance, so values reached by
 * different arithmetic may compare unequal.
 */
#pragma once

namespace engine {

// A position or offset, in points.
struct Point {
    float x = 0;
    float y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

// A width and height, in points unless a member says pixels.
struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    // All four edges count as inside: a rect at x = 0 with width 10 contains both x = 0 and x =
    // 10, so two rects that touch both contain their shared edge. With a negative width or height
    // it contains nothing.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

} // namespace engine
