// The game host's key-state array of the director: cleared when the director starts, and
// nothing reads or writes it afterwards.
#include "engine/director/Director.h"

#include <cstring>

namespace engine {

void Director::initKeyboardState() { std::memset(m_keyboardState, 0, sizeof(m_keyboardState)); }

} // namespace engine
