/*
 * Draws a tree of sprites as one run of quads that share the batch's texture, blend and program.
 * Adding and removing children also sets or clears the batch pointer throughout the added or
 * removed subtree. visit() applies the batch's transform and calls draw(), which walks the sprites
 * itself through drawSprite instead of letting them be visited. Each level pushes the model-view
 * stack, applies its own transform and pops again, so appendQuad finds the finished matrix on top.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    // A failed load yields a null texture, which createWithTexture turns into a null batch.
    return createWithTexture(TextureCache::sharedTextureCache()->addImage(imageFile), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) return nullptr;
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
    // Sprites held elsewhere can outlive the batch, and their batch pointer is not retained, so it
    // must be cleared before it dangles.
    for (Node* child : m_children) setBatchRecursively(child, nullptr);
    safeRelease(m_texture);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) return false;
    setTexture(texture);
    // Only reserves room in the child list; it sets no limit.
    m_children.reserve(capacity);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    m_blendFunc = texture ? texture->getDefaultBlend() : kBlendPremultiplied;
}

void SpriteBatchNode::setBatchRecursively(Node* node, SpriteBatchNode* batch) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setBatchNode(batch);
    // Goes on through nodes that are not sprites, so sprites beneath them are reached too.
    for (Node* child : node->getChildren()) setBatchRecursively(child, batch);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites may join a batch");
        return;
    }
    if (sprite->getTexture() != m_texture) {
        log("SpriteBatchNode: a sprite of another texture refused");
        return;
    }
    const std::size_t before = m_children.size();
    Node::addChild(child, zOrder, tag);
    // Marks the subtree only if the child list grew, so a child that the base class did not add
    // gets no pointer to this batch.
    if (m_children.size() > before) setBatchRecursively(sprite, this);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    // Done before the base call, while the child is certain to be alive. A node with another
    // parent keeps its own batch pointer.
    if (child && child->getParent() == this) setBatchRecursively(child, nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : m_children) setBatchRecursively(child, nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::visit() {
    // Returns before the push, which keeps the matrix stack balanced.
    if (!m_visible) return;
    MatrixStack& modelView = MatrixStack::modelView();
    modelView.push();
    transform();
    draw();
    modelView.pop();
}

void SpriteBatchNode::drawSprite(Sprite* sprite, GLProgram* program) {
    if (!sprite->isVisible()) return;
    MatrixStack& modelView = MatrixStack::modelView();
    modelView.push();
    sprite->transform();
    // The loops below rely on ascending z order, so the sort must come before them.
    sprite->sortAllChildren();
    const std::vector<Node*>& children = sprite->getChildren();
    std::size_t i = 0;
    // Children with negative z go under the sprite and the rest over it; `i` carries on from one
    // loop to the next. With z values -2, 0 and 3 the order is -2, the sprite, 0, 3.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        if (auto* child = dynamic_cast<Sprite*>(children[i])) drawSprite(child, program);
    }
    // The batch's texture and blend are passed, so the sprite's own blend function and program
    // play no part inside a batch.
    sprite->appendQuad(program, m_texture->getName(), m_blendFunc);
    for (; i < children.size(); ++i) {
        if (auto* child = dynamic_cast<Sprite*>(children[i])) drawSprite(child, program);
    }
    modelView.pop();
}

void SpriteBatchNode::draw() {
    if (!m_texture) return;
    GLProgram* program = m_shaderProgram;
    // Looked up once here and passed down, so the whole run shares one program.
    if (!program) program = ShaderCache::sharedShaderCache()->programForKey(ShaderCache::kPositionTextureColor);
    if (!program) return;
    QuadBatcher* batcher = QuadBatcher::shared();
    // The batch's quads form one run of their own: a state change around it (the depth test of
    // a vertex-z batch) must not catch quads drawn before or after.
    batcher->flush();
    sortAllChildren();
    for (Node* child : m_children) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) drawSprite(sprite, program);
    }
    batcher->flush();
}

} // namespace engine
