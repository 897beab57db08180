/*
 * Keeps two separate stacks that live as long as the process. Each starts with one identity entry
 * and pop refuses to remove the last, so reading or replacing the top always finds an entry.
 */
#include "engine/render/MatrixStack.h"

namespace engine {

MatrixStack& MatrixStack::modelView() {
    static MatrixStack stack;
    return stack;
}

MatrixStack& MatrixStack::projection() {
    static MatrixStack stack;
    return stack;
}

void MatrixStack::push() { m_stack.push_back(m_stack.back()); }

void MatrixStack::pop() {
    if (m_stack.size() > 1) m_stack.pop_back();
}

void MatrixStack::loadIdentity() { m_stack.back() = Mat4::identity(); }

void MatrixStack::load(const Mat4& matrix) { m_stack.back() = matrix; }

void MatrixStack::multiply(const Mat4& matrix) { m_stack.back() = m_stack.back() * matrix; }

} // namespace engine
