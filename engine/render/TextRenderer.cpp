/*
 * Turns a text request into a bitmap in two passes: the first decodes the text and places its
 * glyphs on wrapped lines, the second rasterises those glyphs at their aligned positions. A shared
 * instance, made on first use, owns the FreeType library and the opened faces, which later
 * requests reuse. That state has no lock and render changes the pixel size of a shared face, so
 * calls must not overlap.
 */
#include "engine/render/TextRenderer.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
TextRenderer* g_renderer = nullptr;

// Largest side of a text bitmap, in pixels: beyond it GL would refuse the texture anyway.
constexpr int kMaxBitmapSide = 4096;

// The lead byte's high bits give the number of continuation bytes, and each of those adds six
// bits. For example C3 A9 gives extra = 1, then 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence that would run past the end of the string counts as broken, which keeps the
        // loop below from reading beyond the text.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            codes.push_back(0xFFFD); // a broken sequence shows as one replacement character
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : 0xFFFD);
        // After a bad continuation byte only the lead byte is skipped, so a valid character that
        // starts right behind it is still decoded.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return codes;
}
} // namespace

const char* TextRenderer::defaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

TextRenderer* TextRenderer::shared() {
    if (!g_renderer) g_renderer = new TextRenderer();
    return g_renderer;
}

void TextRenderer::purge() {
    delete g_renderer;
    g_renderer = nullptr;
}

TextRenderer::~TextRenderer() {
    // Faces are closed before their library: FT_Done_FreeType destroys the faces it still has, and
    // closing them afterwards would free them twice.
    for (auto& entry : m_faces) FT_Done_Face(static_cast<FT_Face>(entry.second));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

// Starts FreeType on the first call, then looks for the file among the opened faces and opens it
// only on a miss. A failure is not remembered, so the file is tried again at the next request. The
// returned face stays owned by this object.
void* TextRenderer::faceFor(const std::string& file) {
    if (!m_library) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            log("TextRenderer: FreeType does not start");
            return nullptr;
        }
        m_library = library;
    }
    for (auto& entry : m_faces) {
        if (entry.first == file) return entry.second;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_library), file.c_str(), 0, &face) != 0) return nullptr;
    m_faces.emplace_back(file, face);
    return face;
}

bool TextRenderer::render(const Request& request, Bitmap& out) {
    out = Bitmap();
    FT_Face face = nullptr;
    if (!request.fontFile.empty()) face = static_cast<FT_Face>(faceFor(request.fontFile));
    if (!face) face = static_cast<FT_Face>(faceFor(defaultFontFile()));
    if (!face) {
        log("TextRenderer: no face for %s", request.fontFile.c_str());
        return false;
    }
    const float pixelSize = std::min(std::max(request.pixelSize, 1.0f), 512.0f);
    // A width of 0 tells FreeType to use the height for both directions.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize)));
    // FreeType's metrics are in 1/64 pixel, so the shift gives whole pixels: 1216 becomes 19.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));

    // Lay out: each line is a list of (code, pen x); wrap at spaces when the box has a width.
    struct Glyph {
        uint32_t code;
        int x;
        int advance;
    };
    std::vector<std::vector<Glyph>> lines(1);
    int penX = 0;
    // Index of the latest space in the current line, or npos when the line has none to wrap at.
    std::size_t lastSpace = std::string::npos;
    for (uint32_t code : decodeUtf8(request.text)) {
        if (code == '\n') {
            lines.emplace_back();
            penX = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) continue;
        const int advance = static_cast<int>(face->glyph->advance.x >> 6);
        std::vector<Glyph>& line = lines.back();
        // The test for an empty line lets a glyph wider than the box stay on its line instead of
        // leaving a blank one above it.
        if (request.boxWidth > 0 && penX + advance > request.boxWidth && !line.empty()) {
            // A space that does not fit becomes the line break itself and is not drawn.
            if (code == ' ') {
                lines.emplace_back();
                penX = 0;
                lastSpace = std::string::npos;
                continue;
            }
            std::vector<Glyph> carried;
            if (lastSpace != std::string::npos) {
                // The word begun after the last space moves down and the space is dropped. With a
                // box of 50 and advances of 10, "ab cde" overflows at e: the line keeps "ab", c
                // and d restart at x = 0 and 10, and e follows at 20. A line without a space is
                // cut right before the new glyph.
                carried.assign(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            }
            // Growing the vector may move its lines, so `line` is not used from here on and the
            // code goes through lines.back().
            lines.emplace_back();
            penX = 0;
            for (Glyph g : carried) {
                g.x = penX;
                penX += g.advance;
                lines.back().push_back(g);
            }
            lastSpace = std::string::npos;
        }
        if (code == ' ') lastSpace = lines.back().size();
        lines.back().push_back({code, penX, advance});
        penX += advance;
    }
    std::vector<int> widths;
    int textWidth = 0;
    for (const auto& line : lines) {
        int w = 0;
        for (const Glyph& g : line) w = std::max(w, g.x + g.advance);
        widths.push_back(w);
        textWidth = std::max(textWidth, w);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    out.width = request.boxWidth > 0 ? request.boxWidth : textWidth;
    out.height = request.boxHeight > 0 ? request.boxHeight : textHeight;
    // The height is at least one line here, so this catches text without a box width whose lines
    // all measure 0, such as an empty text.
    if (out.width <= 0 || out.height <= 0) {
        out = Bitmap();
        return false;
    }
    out.width = std::min(out.width, kMaxBitmapSide);
    out.height = std::min(out.height, kMaxBitmapSide);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    int top = 0;
    // Text taller than the box gives a negative top: 60 rows in a box of 40 start at -10 and lose
    // ten rows at each end.
    if (request.vertical == kAlignMiddle) top = (out.height - textHeight) / 2;
    if (request.vertical == kAlignBottom) top = out.height - textHeight;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        int left = 0;
        if (request.horizontal == kAlignCenter) left = (out.width - widths[l]) / 2;
        if (request.horizontal == kAlignRight) left = out.width - widths[l];
        const int baseline = top + static_cast<int>(l) * lineHeight + ascender;
        for (const Glyph& g : lines[l]) {
            // The glyph is loaded again because a face has a single glyph slot, which each load
            // overwrites.
            if (FT_Load_Char(face, g.code, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int x0 = left + g.x + face->glyph->bitmap_left;
            const int y0 = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                // Glyphs may reach outside the bitmap, through alignment, overhang or the size
                // limit; those pixels are skipped.
                if (y < 0 || y >= out.height) continue;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int x = x0 + static_cast<int>(col);
                    if (x < 0 || x >= out.width) continue;
                    const uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                    uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                                            static_cast<std::size_t>(x)) * 4];
                    // Taking the larger value keeps a glyph's empty corner from erasing a
                    // neighbour it overlaps: 200 followed by 0 stays 200.
                    const uint8_t value = std::max(p[3], coverage);
                    p[0] = p[1] = p[2] = p[3] = value;
                }
            }
        }
    }
    return true;
}

} // namespace engine
