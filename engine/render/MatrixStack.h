#pragma once

#include "engine/render/Mat4.h"

#include <vector>

namespace engine {

// The model-view and projection stacks of the frame. Nodes push their transforms while they are
// visited; sprites read the top to place their corners on the CPU, so sprites of one texture can
// share a draw call whatever their transforms.
class MatrixStack {
public:
    static MatrixStack& modelView();
    static MatrixStack& projection();

    void push();
    // Drops the top; the last entry is never dropped.
    void pop();
    void loadIdentity();
    void load(const Mat4& matrix);
    // top := top × matrix
    void multiply(const Mat4& matrix);
    const Mat4& top() const { return m_stack.back(); }
    std::size_t depth() const { return m_stack.size(); }

private:
    MatrixStack() : m_stack(1) {}
    std::vector<Mat4> m_stack;
};

} // namespace engine
