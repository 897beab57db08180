/*
 * Turns a rectangle of a texture into one coloured quad and hands it to the quad batcher. Every
 * init path runs through initWithTexture, and the texture, rectangle and flip setters each rebuild
 * the parts of m_quad that depend on them. That quad stays in the sprite's own space: appendQuad
 * moves a copy by the top of the model-view stack, so the sprite's transform must already be
 * applied there. Displayed opacity and colour come in through the node overrides and are baked
 * into the vertices.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/ContentScale.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

namespace {
// Runs `init` on a new sprite and autoreleases it only after success, so a failed sprite can be
// deleted at once without the pool still holding it.
template <class Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    // An unknown name gives a null frame, which createWithSpriteFrame passes on as a null sprite.
    return createWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

Sprite::~Sprite() { safeRelease(m_texture); }

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    m_anchorPoint = Point(-1, -1); // forces the anchor update below
    setAnchorPoint(Point(0.5f, 0.5f));
    m_flipX = m_flipY = false;
    m_quad = V3F_C4B_T2F_Quad{};
    m_unflippedOffset = Point();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // Needed even after setTexture, which returns early when the texture is unchanged (null on a
    // new sprite) and would leave the zeroed quad without its colours.
    updateQuadColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture took the trimmed size as content size and a zero offset; this puts in the
    // frame's own offset and untrimmed size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps a blend set through setBlendFunc; a different texture
    // replaces it with that texture's default.
    if (texture == m_texture) return;
    assignRetained(m_texture, texture);
    m_blendFunc = texture ? texture->getDefaultBlend() : kBlendPremultiplied;
    // Whether the colours are multiplied by alpha, and the pixel size that texture coordinates are
    // divided by, both depend on the texture, so both are rebuilt.
    updateQuadColor();
    updateQuadTexCoords();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    // The content size must be in place before updateQuadPositions, which centres the rectangle in
    // it.
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTexCoords();
    setDirty(true);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Stored before setTextureRect, whose position update reads it; the other way round the quad
    // would sit at the previous frame's offset.
    m_unflippedOffset = frame->getOffset();
    if (frame->getTexture() != m_texture) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // The untrimmed size is not compared: frames that differ in nothing else count as the same.
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_unflippedOffset;
}

SpriteFrame* Sprite::displayFrame() const {
    // Hands on the offset as it was before flips, with the content size as untrimmed size, so the
    // new frame carries no flip.
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, m_contentSize);
}

void Sprite::setFlipX(bool flip) {
    if (flip == m_flipX) return;
    m_flipX = flip;
    // A flip moves the quad as well as mirroring the image, because a trimmed rectangle may lie
    // off centre.
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip) {
    if (flip == m_flipY) return;
    m_flipY = flip;
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::setDirty(bool dirty) {
    m_dirty = dirty;
    // Clearing the mark leaves the node's transform mark alone; only setting it touches both.
    if (dirty) markTransformDirty();
}

void Sprite::setDirtyRecursively(bool dirty) {
    setDirty(dirty);
    for (Node* child : m_children) {
        // A child that is not a sprite is passed over together with what lies below it.
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setDirtyRecursively(dirty);
    }
}

void Sprite::updateQuadPositions() {
    // A trimmed frame sits at its offset from the untrimmed image's centre; flips mirror it.
    Point offset = m_unflippedOffset;
    if (m_flipX) offset.x = -offset.x;
    if (m_flipY) offset.y = -offset.y;
    // Example: a 60 × 40 rectangle in a 100 × 80 content with offset (5, -3) starts at (5 + 20, -3
    // + 20) = (25, 17) and ends at (85, 57). With flipX it starts at x = -5 + 20 = 15 and ends at
    // 75, the mirror image within the width of 100.
    m_offsetPosition = Point(offset.x + (m_contentSize.width - m_rect.size.width) / 2,
                             offset.y + (m_contentSize.height - m_rect.size.height) / 2);
    const float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    m_quad.bl.x = x1, m_quad.bl.y = y1;
    m_quad.br.x = x2, m_quad.br.y = y1;
    m_quad.tl.x = x1, m_quad.tl.y = y2;
    m_quad.tr.x = x2, m_quad.tr.y = y2;
    m_quad.bl.z = m_quad.br.z = m_quad.tl.z = m_quad.tr.z = 0;
}

void Sprite::updateQuadTexCoords() {
    // Without a texture there is no size to divide by; setTexture computes the coordinates once
    // one arrives.
    if (!m_texture) return;
    const float scale = getContentScaleFactor();
    const float width = static_cast<float>(m_texture->getPixelsWide());
    const float height = static_cast<float>(m_texture->getPixelsHigh());
    const float rx = m_rect.origin.x * scale, ry = m_rect.origin.y * scale;
    const float rw = m_rect.size.width * scale, rh = m_rect.size.height * scale;
    // v = 0 is the texture's top row (images are uploaded top row first).
    if (m_rectRotated) {
        // m_rect keeps the upright size, so a turned frame covers rh across and rw down. In a 256
        // × 128 texture at scale 1, the rectangle (64, 32, 40, 20) spans u from 64/256 to 84/256
        // and v from 32/128 to 72/128.
        float left = rx / width, right = (rx + rh) / width;
        float top = ry / height, bottom = (ry + rw) / height;
        // The sprite's x axis runs along v here and its y axis along u, so each flip swaps the
        // opposite pair from the upright case.
        if (m_flipX) std::swap(top, bottom);
        if (m_flipY) std::swap(left, right);
        m_quad.bl.u = left, m_quad.bl.v = top;
        m_quad.br.u = left, m_quad.br.v = bottom;
        m_quad.tl.u = right, m_quad.tl.v = top;
        m_quad.tr.u = right, m_quad.tr.v = bottom;
    } else {
        float left = rx / width, right = (rx + rw) / width;
        float top = ry / height, bottom = (ry + rh) / height;
        if (m_flipX) std::swap(left, right);
        if (m_flipY) std::swap(top, bottom);
        m_quad.bl.u = left, m_quad.bl.v = bottom;
        m_quad.br.u = right, m_quad.br.v = bottom;
        m_quad.tl.u = left, m_quad.tl.v = top;
        m_quad.tr.u = right, m_quad.tr.v = top;
    }
}

void Sprite::updateQuadColor() {
    const uint8_t alpha = m_displayedOpacity;
    uint8_t r = m_displayedColor.r, g = m_displayedColor.g, b = m_displayedColor.b;
    // A premultiplied texture needs premultiplied vertex colours.
    if (!m_texture || m_texture->hasPremultipliedAlpha()) {
        // The product is computed as int, so it cannot overflow a byte before the division: 200 at
        // alpha 128 gives 25600 / 255 = 100.
        r = static_cast<uint8_t>(r * alpha / 255);
        g = static_cast<uint8_t>(g * alpha / 255);
        b = static_cast<uint8_t>(b * alpha / 255);
    }
    for (V3F_C4B_T2F* v : {&m_quad.bl, &m_quad.br, &m_quad.tl, &m_quad.tr}) {
        v->r = r, v->g = g, v->b = b, v->a = alpha;
    }
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call goes first, since updateQuadColor reads the displayed value;
    // updateDisplayedColor keeps the same order.
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

GLProgram* Sprite::programForDrawing() {
    if (m_shaderProgram) return m_shaderProgram;
    return ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionTextureColor);
}

void Sprite::appendQuad(GLProgram* program, unsigned int texture, const BlendFunc& blend) {
    // m_texture serves just as a guard here; the quad is drawn with the `texture` handle passed
    // in.
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    const Mat4& modelView = MatrixStack::modelView().top();
    // Work on a copy: transforming m_quad itself would add the matrix again on each draw.
    V3F_C4B_T2F_Quad placed = m_quad;
    for (V3F_C4B_T2F* v : {&placed.bl, &placed.br, &placed.tl, &placed.tr}) {
        modelView.transformPoint(v->x, v->y, v->z, v->x, v->y, v->z);
    }
    QuadBatcher::shared()->addQuad(placed, texture, program ? program : programForDrawing(), blend);
    m_dirty = false;
}

void Sprite::draw() {
    if (!m_texture) return;
    appendQuad(programForDrawing(), m_texture->getName(), m_blendFunc);
}

} // namespace engine
