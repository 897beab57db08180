#pragma once

#include "Ref.h"

#include <string>

namespace engine {

// A text value held as an object, as property lists and dictionaries store their leaves.
class String : public Ref {
public:
    static String* create(const std::string& text);
    explicit String(std::string text) : m_text(std::move(text)) {}

    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    // Leading number of the text as an integer (0 when there is none), as atoi reads it.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true" or a non-zero number is true; anything else false.
    bool boolValue() const;

    Ref* copy() const override { return new String(m_text); }
    bool isEqual(const Ref* other) const override;

private:
    std::string m_text;
};

} // namespace engine
