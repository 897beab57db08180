/*
 * Creates a sprite batch from an image and draws it in one of two ways. The render type picks the
 * shader program when it is set and is tested again on each draw, where vertex-z mode wraps the
 * base draw in changes to the director's state.
 */
#include "armature/display/BatchNode.h"

#include "engine/director/Director.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace Kelvra::KvArmature {

BatchNode* BatchNode::create(const std::string& imagePath) {
    if (imagePath.empty()) return nullptr;
    engine::Texture2D* texture = engine::TextureCache::sharedTextureCache()->addImage(imagePath);
    if (!texture) return nullptr;
    auto* batch = new BatchNode();
    if (!batch->initWithTexture(texture, kCapacity)) {
        // The batch is not in the autorelease pool yet, so a failed one is deleted directly.
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

void BatchNode::setRenderType(int type) {
    if (type == m_renderType) return;
    m_renderType = type;
    engine::ShaderCache* shaders = engine::ShaderCache::sharedShaderCache();
    // Any value other than BATCHNODE_VERTEXZ, 7 for instance, takes the plain program, which
    // matches the test in draw.
    setShaderProgram(shaders->programForKey(type == BATCHNODE_VERTEXZ ? engine::ShaderCache::kPositionTextureColorAlphaTest
                                                                      : engine::ShaderCache::kPositionTextureColor));
}

void BatchNode::draw() {
    if (m_renderType != BATCHNODE_VERTEXZ) {
        engine::SpriteBatchNode::draw();
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setDepthTest(true);
    // Read before the switch to 2D, so that the projection in force until now can be put back
    // after the sprites are drawn.
    const engine::Director::Projection projection = director->getProjection();
    director->setProjection(engine::Director::kProjection2D);
    engine::SpriteBatchNode::draw();
    director->setDepthTest(false);
    director->setProjection(projection);
}

} // namespace Kelvra::KvArmature
