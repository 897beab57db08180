/*
 * Draws a text into a bitmap and shows it as the sprite's texture. The setters store a changed
 * property and then call updateTexture, which builds a render request from all the fields and
 * replaces the texture and its rectangle. A setter given the current value returns early, since
 * each redraw renders the whole text again. Sizes are held in points and become pixels only in the
 * request.
 */
#include "engine/nodes/LabelTTF.h"

#include "engine/files/FileUtils.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace engine {

LabelTTF* LabelTTF::create() { return create("", "Arial", 12); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextRenderer::kAlignCenter, TextRenderer::kAlignTop);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, HorizontalAlignment horizontal, VerticalAlignment vertical) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, horizontal, vertical)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::init() {
    return initWithString("", "Arial", 12, Size(), TextRenderer::kAlignCenter, TextRenderer::kAlignTop);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_fontName = fontName;
    // A size that is zero, negative or not a number becomes 12, so the renderer gets a positive
    // size.
    m_fontSize = fontSize > 0 ? fontSize : 12;
    m_dimensions = dimensions;
    m_horizontal = horizontal;
    m_vertical = vertical;
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    // Written as a negated test so that NaN is refused too. Unlike initWithString, a bad size here
    // keeps the current one instead of falling back to 12.
    if (!(size > 0) || size == m_fontSize) return;
    m_fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(HorizontalAlignment alignment) {
    if (alignment == m_horizontal) return;
    m_horizontal = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == m_vertical) return;
    m_vertical = alignment;
    updateTexture();
}

// Tries the name as given, then with the extension: "Title" is looked up as "Title" and then
// "Title.ttf". The empty result tells the renderer that no font file was found.
std::string LabelTTF::fontFile() const {
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& name : {m_fontName, m_fontName + ".ttf"}) {
        if (!name.empty() && files->isFileExist(name)) return files->fullPathForFilename(name);
    }
    return std::string();
}

void LabelTTF::updateTexture() {
    const float scale = getContentScaleFactor();
    TextRenderer::Request request;
    request.text = m_text;
    request.fontFile = fontFile();
    // A 12 point font at a content scale of 2 is drawn 24 pixels high, which keeps the text sharp
    // at that scale.
    request.pixelSize = m_fontSize * scale;
    // Rounds to the nearest whole pixel, with halves going away from zero: a width of 50.25 points
    // at scale 2 is 100.5 and becomes 101.
    request.boxWidth = static_cast<int>(std::lround(m_dimensions.width * scale));
    request.boxHeight = static_cast<int>(std::lround(m_dimensions.height * scale));
    request.horizontal = m_horizontal;
    request.vertical = m_vertical;
    TextRenderer::Bitmap bitmap;
    Texture2D* texture = nullptr;
    // An empty text or a failed render leaves the texture null, and the label then shows nothing.
    if (!m_text.empty() && TextRenderer::shared()->render(request, bitmap)) {
        texture = new Texture2D();
        if (!texture->initWithData(bitmap.rgba.data(), bitmap.width, bitmap.height, true)) {
            // Drops the only reference to the failed texture; the null below sends it down the
            // same path as an empty text.
            texture->release();
            texture = nullptr;
        }
    }
    // Also called with null, so that the previous text does not stay on screen.
    setTexture(texture);
    if (texture) {
        const Size size = texture->getContentSize();
        // The rectangle comes from the texture's content size in points, not from the bitmap's
        // pixel size.
        setTextureRect(Rect(0, 0, size.width, size.height));
        texture->release(); // the sprite holds it now
    } else {
        // Without a texture the label still takes up its set dimensions, or no space when they are
        // zero.
        setTextureRect(Rect(0, 0, m_dimensions.width, m_dimensions.height));
    }
}

} // namespace engine
