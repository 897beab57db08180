#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <string>

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A node that shows a rectangle of a texture. Drawn on its own, its quad joins the quad batcher,
// so sprites of one texture drawn one after another share a draw call; inside a sprite batch node
// the batch draws it with the batch's program.
class Sprite : public Node {
public:
    // An empty sprite: no texture, draws nothing.
    static Sprite* create();
    // The whole image; null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    // A rectangle (points, origin top left) of the image; null when it cannot be loaded.
    static Sprite* create(const std::string& filename, const Rect& rect);
    // Null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null when `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when it holds none.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    // Sprites come from the game host's slot pool (objects of exactly this class's size; other
    // sizes from the heap), defined with the pool in Classes/engine_additions. The file-and-line
    // forms are the same calls.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    static void operator delete(void* address);
    static void operator delete(void* address, const char* file, int line);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    // Shows `rect` (points, origin at the texture's top left) at its own size.
    void setTextureRect(const Rect& rect);
    // `untrimmedSize` becomes the content size; the rectangle is centred in it.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Shows a sprite frame (its texture, rectangle and offset).
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame of what the sprite shows now (autoreleased); null without a texture.
    SpriteFrame* displayFrame() const;

    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

    // The batch node that draws this sprite, or null when it draws itself.
    SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    void setBatchNode(SpriteBatchNode* batch) { m_batchNode = batch; }
    // Marks the sprite (and with the recursive form its sprite descendants) for a fresh quad.
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty);
    void setDirtyRecursively(bool dirty);

    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    // Adds the quad to the batcher.
    void draw() override;
    // Adds the quad, placed by the current model-view matrix, with `program` (the sprite's own
    // when null) and the given texture and blend. The batch node and draw() both come here.
    void appendQuad(GLProgram* program, unsigned int texture, const BlendFunc& blend);
    // The quad in the sprite's own space, before the model-view matrix.
    const V3F_C4B_T2F_Quad& getQuad() const { return m_quad; }

protected:
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateQuadColor();
    GLProgram* programForDrawing();

    Texture2D* m_texture = nullptr; // retained
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset; // the frame's offset before flips, in points
    Point m_offsetPosition;  // where the rectangle's corner lies in the content, in points
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blendFunc = kBlendPremultiplied;
    SpriteBatchNode* m_batchNode = nullptr; // an ancestor; not retained
    bool m_dirty = false;
    V3F_C4B_T2F_Quad m_quad{};
};

} // namespace engine
