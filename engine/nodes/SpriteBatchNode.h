#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

class Sprite;
class Texture2D;

// Draws its sprites (children, and their sprite children) with one texture and one program in a
// single run of the quad batcher, so one draw call. Only sprites of its texture may join it.
class SpriteBatchNode : public Node {
public:
    // Sprites a batch expects unless told otherwise; room grows as sprites are added.
    static constexpr unsigned kDefaultCapacity = 29;

    // Null when the image cannot be loaded.
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = kDefaultCapacity);
    // Null when `texture` is null.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

    // Takes sprites of the batch's texture only; anything else is refused with a log line.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Draws itself; its children are drawn by draw(), not visited.
    void visit() override;
    // Draws every sprite below it in drawing order with the batch's program, then flushes.
    void draw() override;

    // A batch without a texture draws nothing until it gets one.
    SpriteBatchNode() = default;

private:
    void drawSprite(Sprite* sprite, GLProgram* program);
    void setBatchRecursively(Node* node, SpriteBatchNode* batch);

    Texture2D* m_texture = nullptr; // retained
    BlendFunc m_blendFunc = kBlendPremultiplied;
};

} // namespace engine
