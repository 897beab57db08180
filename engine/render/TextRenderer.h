#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Lays out and rasterises text with FreeType into white RGBA pixels whose alpha is the glyph
// coverage (premultiplied, so a sprite's colour tints it). Faces are opened once and kept.
class TextRenderer {
public:
    enum HorizontalAlignment { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    enum VerticalAlignment { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

    struct Request {
        std::string text; // UTF-8; "\n" breaks lines
        std::string fontFile; // a TrueType file; the default face when empty or unreadable
        float pixelSize = 12;
        // A box in pixels (0 for "fit the text"); a width wraps lines at spaces.
        int boxWidth = 0;
        int boxHeight = 0;
        HorizontalAlignment horizontal = kAlignCenter;
        VerticalAlignment vertical = kAlignTop;
    };
    struct Bitmap {
        std::vector<uint8_t> rgba; // top row first
        int width = 0;
        int height = 0;
    };

    // The face used when a font cannot be found.
    static const char* defaultFontFile();
    static TextRenderer* shared();
    static void purge();

    // False (and an empty bitmap) when no face can be opened or the text has nothing to show.
    bool render(const Request& request, Bitmap& out);

private:
    TextRenderer() = default;
    ~TextRenderer();
    void* faceFor(const std::string& file);

    void* m_library = nullptr;
    std::vector<std::pair<std::string, void*>> m_faces;
};

} // namespace engine
