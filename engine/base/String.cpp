/*
 * Wraps a text as a counted object and parses it afresh on each conversion.
 */
#include "String.h"

#include <cstdlib>

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

int String::intValue() const { return std::atoi(m_text.c_str()); }

float String::floatValue() const { return static_cast<float>(std::atof(m_text.c_str())); }

double String::doubleValue() const { return std::atof(m_text.c_str()); }

bool String::boolValue() const {
    // The match is exact: "True" parses as 0 and is false, while "0.5" is true.
    if (m_text == "true") return true;
    return std::atof(m_text.c_str()) != 0.0;
}

bool String::isEqual(const Ref* other) const {
    // Null or another class fails the cast and compares unequal.
    auto* s = dynamic_cast<const String*>(other);
    return s && s->m_text == m_text;
}

} // namespace engine
