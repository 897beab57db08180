/*
 * Draws simple shapes at once, outside the quad batch. The shape functions turn their arguments
 * into a point list and a GL mode, and all end in drawVertices, which places the points on the CPU
 * and issues the draw. Colour and point size are kept here between calls, while line width goes
 * straight into GL state. The solid shapes take their own colour and leave the current one alone.
 */
#include "engine/render/DrawPrimitives.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderCache.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {
namespace primitives {

namespace {
Color4F g_color(1, 1, 1, 1);
float g_pointSize = 1;
// The placed vertices of the last draw. Drawing happens on the render thread only; the buffer
// keeps its room between draws, so a steady frame's shapes allocate nothing.
std::vector<float> g_vertices;

// Draws `count` points of `mode` in `color` (straight alpha), placed by the model-view matrix.
void drawVertices(GLenum mode, const Point* points, std::size_t count, const Color4F& color) {
    if (!points || count == 0) return;
    GLProgram* program = ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionColor);
    if (!program) return;
    // Quads queued earlier must reach GL before this shape, or they would be drawn over it;
    // flushing also comes before the program and attribute state are set below.
    QuadBatcher::shared()->flush();
    const Mat4& modelView = MatrixStack::modelView().top();
    std::vector<float>& vertices = g_vertices;
    vertices.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i)
        modelView.transformPoint(points[i].x, points[i].y, 0, vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]);
    program->use();
    program->setUniformsForBuiltins();
    gl::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only positions come from an array. The colour is one constant attribute value, shared by all
    // vertices of the draw.
    gl::enableVertexAttribs(gl::kVertexAttribFlagPosition);
    glVertexAttrib4f(gl::kVertexAttribColor, color.r, color.g, color.b, color.a);
    // The pointer is to the vector's own memory, which GL reads during glDrawArrays, so the vector
    // must not be resized between the two calls.
    glVertexAttribPointer(gl::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    QuadBatcher::shared()->countDrawCall();
}
} // namespace

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { g_color = Color4F(Color4B(r, g, b, a)); }

void setDrawColor4F(float r, float g, float b, float a) { g_color = Color4F(r, g, b, a); }

Color4F getDrawColor() { return g_color; }

void setLineWidth(float width) {
    if (width > 0) glLineWidth(width);
}

void setPointSize(float size) {
    if (size > 0) g_pointSize = size;
}

void drawLine(const Point& from, const Point& to) {
    const Point points[2] = {from, to};
    drawVertices(GL_LINES, points, 2, g_color);
}

void drawRect(const Point& origin, const Point& destination) {
    // The corners go round the rectangle: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2). Any
    // order that jumps across would draw the diagonals.
    const Point points[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    drawVertices(GL_LINE_LOOP, points, 4, g_color);
}

void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color) {
    const Point points[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    drawSolidPoly(points, 4, color);
}

void drawPoly(const Point* points, std::size_t count, bool closed) {
    drawVertices(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, g_color);
}

// The fan joins every triangle to points[0], so four points give 0-1-2 and 0-2-3. That fills
// convex outlines properly; a concave one may be covered outside its edges.
void drawSolidPoly(const Point* points, std::size_t count, const Color4F& color) {
    if (count < 3) return;
    drawVertices(GL_TRIANGLE_FAN, points, count, color);
}

void drawPoint(const Point& point) { drawPoints(&point, 1); }

void drawPoints(const Point* points, std::size_t count) {
    if (!points || count == 0) return;
    // GLES2 points need a size in the shader; squares of two triangles draw the same everywhere.
    const float h = g_pointSize / 2;
    std::vector<Point> triangles;
    triangles.reserve(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const Point& p = points[i];
        // With size 4, a point at (10,10) gets corners from 8 to 12. The corners pass through the
        // model-view matrix afterwards, so a node's scale and rotation affect the square too.
        const Point bl(p.x - h, p.y - h), br(p.x + h, p.y - h), tl(p.x - h, p.y + h), tr(p.x + h, p.y + h);
        // The two triangles share the edge from tl to br. Six vertices for each point let all the
        // points go out in a single draw.
        triangles.insert(triangles.end(), {bl, br, tl, tr, tl, br});
    }
    drawVertices(GL_TRIANGLES, triangles.data(), triangles.size(), g_color);
}

} // namespace primitives
} // namespace engine
