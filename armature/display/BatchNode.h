#pragma once

#include "engine/nodes/SpriteBatchNode.h"

#include <string>

namespace Kelvra::KvArmature {

// How a batch draws its sprites.
enum RENDER_TYPE {
    // A plain sprite batch with the program "ShaderPositionTextureColor".
    BATCHNODE_DEFAULT = 1,
    // Depth-tested with the sprites' vertex z, through the alpha-test program
    // "ShaderPositionTextureColorAlphaTest", so transparent texels hide nothing behind them.
    BATCHNODE_VERTEXZ = 2,
};

// The sprite batch of one atlas image on one layer, which can switch to depth-tested drawing.
class BatchNode : public engine::SpriteBatchNode {
public:
    // Sprites a new batch has room for.
    static constexpr unsigned kCapacity = 29;

    // A batch of the image file; null when the image cannot be loaded. Autoreleased.
    static BatchNode* create(const std::string& imagePath);

    // BATCHNODE_DEFAULT, BATCHNODE_VERTEXZ, or another value drawn as the default.
    int getRenderType() const { return m_renderType; }
    // Stores the type and takes its program; the type already set changes nothing.
    void setRenderType(int type);

    // Draws as the sprite batch; a vertex-z batch switches the depth test on and the director
    // to its 2D projection around it, and back.
    void draw() override;

private:
    int m_renderType = BATCHNODE_DEFAULT;
};

} // namespace Kelvra::KvArmature
