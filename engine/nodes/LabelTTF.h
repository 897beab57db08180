#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/TextRenderer.h"

#include <string>

namespace engine {

// A sprite that shows a text drawn with a TrueType face. The font name is a font file in the
// package (with or without ".ttf"); any other name, such as "Arial", takes the default face.
class LabelTTF : public Sprite {
public:
    using HorizontalAlignment = TextRenderer::HorizontalAlignment;
    using VerticalAlignment = TextRenderer::VerticalAlignment;

    static LabelTTF* create();
    // `fontSize` in points.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // `dimensions` in points (zero: fit the text); a width wraps lines at spaces.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, HorizontalAlignment horizontal,
                            VerticalAlignment vertical = TextRenderer::kAlignTop);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        HorizontalAlignment horizontal, VerticalAlignment vertical);

    const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    const std::string& getFontName() const { return m_fontName; }
    void setFontName(const std::string& fontName);
    // Font size in points.
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size);
    const Size& getDimensions() const { return m_dimensions; }
    void setDimensions(const Size& dimensions);
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontal; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment getVerticalAlignment() const { return m_vertical; }
    void setVerticalAlignment(VerticalAlignment alignment);

    LabelTTF() = default;

private:
    // Draws the text into a new texture; an empty text shows nothing.
    void updateTexture();
    std::string fontFile() const;

    std::string m_text;
    std::string m_fontName = "Arial";
    float m_fontSize = 12;
    Size m_dimensions;
    HorizontalAlignment m_horizontal = TextRenderer::kAlignCenter;
    VerticalAlignment m_vertical = TextRenderer::kAlignTop;
};

} // namespace engine
