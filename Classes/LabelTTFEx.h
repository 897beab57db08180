#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/LabelProtocol.h"
#include "engine/nodes/Sprite.h"

#include <string>

namespace engine {
class RenderTexture;
}

namespace vorlap {

// A text label with a one-pixel border. What shows is a render texture held as a child (z-order
// -1): the text drawn five times with the engine's TrueType label, in the shared border colour at
// the four diagonal one-pixel offsets and in the label's own colour in the middle. The label's
// own sprite texture stays empty. Every change of text, colour, font or layout draws the picture
// anew; a change of the border colour shows on a label's next redraw.
class LabelTTFEx : public engine::Sprite, public engine::LabelProtocol {
public:
    // Alignments, as the engine's text renderer numbers them.
    enum HorizontalAlignment { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    enum VerticalAlignment { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

    // Each factory runs the matching init and returns the label autoreleased, or null when the
    // init fails. create() and node(): init(). The forms with a text centre it horizontally unless
    // told otherwise and align it to the top; dimensions 0 x 0 fit the box to the text.
    static LabelTTFEx* create();
    static LabelTTFEx* node();
    static LabelTTFEx* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTFEx* create(const std::string& text, const std::string& fontName, float fontSize,
                              const engine::Size& dimensions, int hAlign);
    static LabelTTFEx* create(const std::string& text, const std::string& fontName, float fontSize,
                              const engine::Size& dimensions, int hAlign, int vAlign);
    static LabelTTFEx* labelWithString(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTFEx* labelWithString(const std::string& text, const engine::Size& dimensions, int hAlign,
                                       const std::string& fontName, float fontSize);
    static LabelTTFEx* labelWithString(const std::string& text, const engine::Size& dimensions, int hAlign,
                                       int vAlign, const std::string& fontName, float fontSize);

    // Without an init the label has no font and shows nothing (scripts construct it so, then call
    // init or initWithString).
    LabelTTFEx() = default;
    ~LabelTTFEx() override;

    // initWithString("", "Helvetica", 12): left-aligned.
    bool init() override;
    // Dimensions 0 x 0, aligned left and top.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
    // Aligned to the top.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, int hAlign);
    // The sprite's own init (false ends here), the sprite program, the settings, then setString.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, int hAlign, int vAlign);

    // Stores the text and redraws the bordered picture, also when the text is unchanged.
    void setString(const char* text) override;
    // The stored text.
    const char* getString() const override { return m_text.c_str(); }
    // Colours the middle pass (tinted by a parent that cascades colour, as any node), then redraws.
    void setColor(const engine::Color3B& color) override;

    // The border colour of every label, black at start-up. Labels drawn already keep theirs until
    // they are redrawn.
    static void setBorderColor(const engine::Color3B& color);
    static const engine::Color3B& getBorderColor();

    // Draws the bordered picture into a new render texture of the text's size plus 2 points each
    // way; the content size becomes that size. Logs and shows nothing without a GL context.
    void updateRender();
    // Makes the sprite's own texture from the stored text, its rectangle the texture's whole size.
    void updateTexture();

    // Font and layout setters: each stores a changed value and redraws the bordered picture.
    // A font file in the package (with or without ".ttf"); other names take the default face.
    void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName.c_str(); }
    // Font size in points.
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    // The text's box in points; 0 x 0 fits the box to the text, a width wraps lines at spaces.
    void setDimensions(const engine::Size& dimensions);
    const engine::Size& getDimensions() const { return m_dimensions; }
    // 0 left, 1 centre, 2 right.
    void setHorizontalAlignment(int alignment);
    int getHorizontalAlignment() const { return m_hAlignment; }
    // 0 top, 1 middle, 2 bottom.
    void setVerticalAlignment(int alignment);
    int getVerticalAlignment() const { return m_vAlignment; }

    // The render texture that shows the picture; null before the first redraw.
    engine::RenderTexture* getRenderTexture() const { return m_renderTexture; }
    // The class with the font name and size, e.g. "LabelTTFEx: font Helvetica, size 12.0".
    std::string description() const;

private:
    engine::Size m_dimensions;                  // points; 0 x 0: no wrapping box
    int m_hAlignment = kAlignCenter;
    int m_vAlignment = kAlignTop;
    std::string m_fontName;                     // empty until an init stores one
    float m_fontSize = 0;                       // points
    engine::RenderTexture* m_renderTexture = nullptr; // retained; also a child
    std::string m_text;
};

} // namespace vorlap
