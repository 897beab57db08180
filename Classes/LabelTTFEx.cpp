/*
 * Outlines text by stamping a plain engine label several times into a render texture. The
 * factories with a text reach initWithString through makeLabel; it stores the settings and ends in
 * setString, which, like the colour, font and layout setters, hands over to updateRender. That
 * method builds a temporary label from the stored fields, drops the old render texture and draws a
 * new one, so a field must be stored before it is called.
 */
#include "Classes/LabelTTFEx.h"

#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

#include <cstdio>

namespace vorlap {

namespace {

engine::Color3B g_borderColor(0, 0, 0);

// The four border passes, as offsets from the middle one, in drawing order.
constexpr int kBorderOffsets[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

// `init` is a callable that takes the new label and returns success, so each factory picks its
// init while the ownership steps stay in one place.
template <class Init>
LabelTTFEx* makeLabel(Init init) {
    auto* label = new LabelTTFEx();
    if (!init(label)) {
        // Deleted directly, because the label has not yet been handed to autorelease; doing both
        // would free it twice.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// An engine label of the same text and layout, never added to a scene.
engine::LabelTTF* plainLabel(const std::string& text, const std::string& fontName, float fontSize,
                             const engine::Size& dimensions, int hAlign, int vAlign) {
    return engine::LabelTTF::create(text, fontName, fontSize, dimensions,
                                    static_cast<engine::LabelTTF::HorizontalAlignment>(hAlign),
                                    static_cast<engine::LabelTTF::VerticalAlignment>(vAlign));
}

} // namespace

// ---- creation ----

LabelTTFEx* LabelTTFEx::create() {
    return makeLabel([](LabelTTFEx* l) { return l->init(); });
}

LabelTTFEx* LabelTTFEx::node() { return create(); }

LabelTTFEx* LabelTTFEx::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, engine::Size(), kAlignCenter, kAlignTop);
}

LabelTTFEx* LabelTTFEx::create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, int hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, kAlignTop);
}

LabelTTFEx* LabelTTFEx::create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, int hAlign, int vAlign) {
    return makeLabel([&](LabelTTFEx* l) { return l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign); });
}

LabelTTFEx* LabelTTFEx::labelWithString(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize);
}

LabelTTFEx* LabelTTFEx::labelWithString(const std::string& text, const engine::Size& dimensions, int hAlign,
                                        const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, dimensions, hAlign);
}

LabelTTFEx* LabelTTFEx::labelWithString(const std::string& text, const engine::Size& dimensions, int hAlign,
                                        int vAlign, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

LabelTTFEx::~LabelTTFEx() { engine::safeRelease(m_renderTexture); }

bool LabelTTFEx::init() { return initWithString("", "Helvetica", 12); }

bool LabelTTFEx::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, engine::Size(), kAlignLeft, kAlignTop);
}

bool LabelTTFEx::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const engine::Size& dimensions, int hAlign) {
    return initWithString(text, fontName, fontSize, dimensions, hAlign, kAlignTop);
}

bool LabelTTFEx::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const engine::Size& dimensions, int hAlign, int vAlign) {
    if (!Sprite::init()) return false;
    setShaderProgram(engine::ShaderCache::sharedShaderCache()->programForKey(engine::ShaderCache::kPositionTextureColor));
    // Assigned directly rather than through the setters, which would redraw for each changed
    // value; the one redraw comes from setString below, once the other fields hold their values.
    m_dimensions = dimensions;
    m_hAlignment = hAlign;
    m_vAlignment = vAlign;
    m_fontName = fontName;
    m_fontSize = fontSize;
    setString(text.c_str());
    return true;
}

// ---- text and colour ----

void LabelTTFEx::setString(const char* text) {
    // Copied before m_text is touched, as `text` may be the pointer getString() returned, which
    // points into m_text. Null becomes empty text.
    const std::string next = text ? text : "";
    if (next != m_text) {
        // The sprite's own texture goes blank: the render texture alone shows the text.
        m_text.clear();
        // updateTexture reads m_text, so the clear has to come before it and the new text after
        // it. Going from "A" to "B", it sees "", and then updateRender sees "B".
        updateTexture();
        m_text = next;
    }
    // Outside the test, so setting the same text again still redraws, which lets a label pick up a
    // changed border colour.
    updateRender();
}

void LabelTTFEx::setColor(const engine::Color3B& color) {
    // Stored first, since updateRender reads the colour back through getDisplayedColor().
    Sprite::setColor(color);
    updateRender();
}

void LabelTTFEx::setBorderColor(const engine::Color3B& color) { g_borderColor = color; }

const engine::Color3B& LabelTTFEx::getBorderColor() { return g_borderColor; }

// ---- drawing ----

void LabelTTFEx::updateTexture() {
    // The engine's label scales the font size and the box by the content scale factor itself.
    engine::LabelTTF* plain = plainLabel(m_text, m_fontName, m_fontSize, m_dimensions, m_hAlignment, m_vAlignment);
    // Without a label or texture the sprite gets a null texture and a 0 x 0 rectangle.
    engine::Texture2D* texture = plain ? plain->getTexture() : nullptr;
    setTexture(texture);
    const engine::Size size = texture ? texture->getContentSize() : engine::Size();
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void LabelTTFEx::updateRender() {
    engine::LabelTTF* text = plainLabel(m_text, m_fontName, m_fontSize, m_dimensions, m_hAlignment, m_vAlignment);
    if (m_renderTexture) {
        // Both references to the old picture go: the parent's through removeChild, then the one
        // taken by retain() below. Clearing the pointer keeps the return that follows from leaving
        // it dangling.
        removeChild(m_renderTexture, true);
        m_renderTexture->release();
        m_renderTexture = nullptr;
    }
    if (!text) return;
    const engine::Size textSize = text->getContentSize();
    const engine::Size size(textSize.width + 2, textSize.height + 2);
    setContentSize(size);
    m_renderTexture = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_renderTexture) {
        engine::log("LabelTTFEx: no render texture for '%s'; the label shows nothing", m_text.c_str());
        return;
    }
    // This reference is the label's own, apart from the parent-child one, and is given back at the
    // next redraw or in the destructor.
    m_renderTexture->retain();
    // The engine's render texture is placed by its bottom left corner unless anchored: anchored
    // at its centre, placed at the label's centre, it covers the label's box.
    m_renderTexture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_renderTexture->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(m_renderTexture, -1);

    // The text is centred on its own size, not on the 2-point larger texture: the left and bottom
    // border pixels fall just outside it, and the right and top edges keep one empty pixel.
    m_renderTexture->begin();
    // The cast drops fractions so that each pass is placed at whole points: a text width of 41
    // gives cx 20, and the border passes go to 19 and 21.
    const int cx = static_cast<int>(textSize.width * 0.5f);
    const int cy = static_cast<int>(textSize.height * 0.5f);
    text->setColor(g_borderColor);
    for (const auto& offset : kBorderOffsets) {
        text->setPosition(static_cast<float>(cx + offset[0]), static_cast<float>(cy + offset[1]));
        text->visit();
    }
    // Drawn last, so it covers the middle of the border passes and leaves their edges showing.
    text->setColor(getDisplayedColor());
    text->setPosition(static_cast<float>(cx), static_cast<float>(cy));
    text->visit();
    m_renderTexture->end();
}

// ---- font and layout ----

void LabelTTFEx::setFontName(const char* fontName) {
    const std::string next = fontName ? fontName : "";
    // Unlike in setString, an unchanged value skips the redraw, which would build a new label and
    // render texture. The other font and layout setters open with the same test.
    if (next == m_fontName) return;
    m_fontName = next;
    updateRender();
}

void LabelTTFEx::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) return;
    m_fontSize = fontSize;
    updateRender();
}

void LabelTTFEx::setDimensions(const engine::Size& dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    updateRender();
}

void LabelTTFEx::setHorizontalAlignment(int alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    updateRender();
}

void LabelTTFEx::setVerticalAlignment(int alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    updateRender();
}

std::string LabelTTFEx::description() const {
    char size[32];
    // One decimal, so 12 reads "12.0"; the size limit cuts a very long number short instead of
    // writing past the buffer.
    std::snprintf(size, sizeof size, "%.1f", m_fontSize);
    return "LabelTTFEx: font " + m_fontName + ", size " + size;
}

} // namespace vorlap
