#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstddef>

// Immediate drawing of lines, rectangles, polygons and points in the current node's space (the
// model-view matrix applies), in the current drawing colour. Each call is one draw call.
namespace engine {
namespace primitives {

// The colour of the next lines, outlines and points (opaque white by default).
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void setDrawColor4F(float r, float g, float b, float a);
Color4F getDrawColor();
// Line width in pixels, as GL allows it.
void setLineWidth(float width);
// Side of a drawn point, in points.
void setPointSize(float size);

void drawLine(const Point& from, const Point& to);
// The outline of the rectangle with corners `origin` and `destination`.
void drawRect(const Point& origin, const Point& destination);
void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
// The outline through `count` points, back to the first when `closed`.
void drawPoly(const Point* points, std::size_t count, bool closed);
void drawSolidPoly(const Point* points, std::size_t count, const Color4F& color);
// A square of the point size centred on `point`.
void drawPoint(const Point& point);
void drawPoints(const Point* points, std::size_t count);

} // namespace primitives
} // namespace engine
