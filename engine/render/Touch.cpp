/*
 * Each report moves the current point into the previous one; the first fills all three, giving a
 * zero delta.
 */
#include "engine/render/Touch.h"

namespace engine {

void Touch::setTouchInfo(const Point& designPoint) {
    if (!m_started) {
        m_started = true;
        m_startPoint = designPoint;
        m_previousPoint = designPoint;
    } else {
        m_previousPoint = m_point;
    }
    m_point = designPoint;
}

} // namespace engine
