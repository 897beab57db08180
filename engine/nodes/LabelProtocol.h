#pragma once

namespace engine {

// What every label offers: its text, set and read back.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    // Shows `text` (UTF-8; null is taken as empty).
    virtual void setString(const char* text) = 0;
    // The text shown; never null.
    virtual const char* getString() const = 0;
};

} // namespace engine
