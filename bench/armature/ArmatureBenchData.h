#pragma once

#include "engine/render/Image.h"
#include "tools/vorlap-pack/ResourceEncoding.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Armature data written at run time for the benchmarks: data files and frame lists enciphered and
// compressed as the packer writes them, atlases as plain PNG files.
namespace armature_bench {

// Writes `text` as a resource file read with flags 3; false when it cannot be encoded.
inline bool writeResource(const std::string& path, const std::string& text) {
    vorlap_pack::Bytes file;
    vorlap_pack::Lzma86Filter filter;
    std::string error;
    if (!vorlap_pack::encodeResourceFile(vorlap_pack::Bytes(text.begin(), text.end()), file, filter, error)) return false;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return true;
}

// A data file of `armatures` armatures named "a0", "a1", ... of `bones` bones in a chain, each with
// `movements` looping movements of `frames` key frames per bone (4 frames apart, moving x, y,
// rotation and scale), and one sub-texture "part".
inline std::string dataFile(int armatures, int bones, int movements, int frames) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton name=\"bench\">\n<armatures>\n";
    for (int a = 0; a < armatures; ++a) {
        text += "<armature name=\"a" + std::to_string(a) + "\">\n";
        for (int b = 0; b < bones; ++b) {
            text += "<b name=\"b" + std::to_string(b) + "\"";
            if (b > 0) text += " parent=\"b" + std::to_string(b - 1) + "\"";
            text += " x=\"" + std::to_string(b * 12) + "\" y=\"-4\" kX=\"10\" kY=\"10\" cX=\"1\" cY=\"1\" z=\"" +
                    std::to_string(b) + "\"><d name=\"part\"/></b>\n";
        }
        text += "</armature>\n";
    }
    text += "</armatures>\n<animations>\n";
    for (int a = 0; a < armatures; ++a) {
        text += "<animation name=\"a" + std::to_string(a) + "\">\n";
        for (int m = 0; m < movements; ++m) {
            text += "<mov name=\"m" + std::to_string(m) + "\" dr=\"" + std::to_string(frames * 4) + "\" to=\"4\" drTW=\"" +
                    std::to_string(frames * 4) + "\" lp=\"1\" twE=\"0\">\n";
            for (int b = 0; b < bones; ++b) {
                text += "<b name=\"b" + std::to_string(b) + "\" sc=\"1\" dl=\"0\">";
                for (int f = 0; f < frames; ++f)
                    text += "<f x=\"" + std::to_string(b * 12 + f) + "\" y=\"" + std::to_string(-4 - f) + "\" kX=\"" +
                            std::to_string(10 + f * 5) + "\" kY=\"" + std::to_string(10 + f * 5) + "\" cX=\"" +
                            std::to_string(1 + f * 0.05) + "\" cY=\"" + std::to_string(1 + f * 0.05) +
                            "\" dr=\"4\" dI=\"0\" z=\"" + std::to_string(b) + "\" twE=\"0\"/>";
                text += "</b>\n";
            }
            text += "</mov>\n";
        }
        text += "</animation>\n";
    }
    text += "</animations>\n<TextureAtlas name=\"bench\" width=\"16\" height=\"16\">\n"
            "<SubTexture name=\"part\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" pX=\"2\" pY=\"8\"/>\n"
            "</TextureAtlas>\n</skeleton>\n";
    return text;
}

// The frame list of a 16x16 atlas with the one frame "part.png".
inline std::string frameList() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>part.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key>"
           "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>"
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>bench.png</string></dict></dict></plist>\n";
}

// The 16x16 atlas, half transparent.
inline bool writeAtlas(const std::string& path) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 1] = 120, rgba[i + 2] = 40, rgba[i + 3] = 255;
    return engine::Image::saveRGBAToPNG(path, rgba.data(), 16, 16, true);
}

} // namespace armature_bench
