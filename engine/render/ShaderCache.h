#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GLProgram;

// The engine's programs by name, built when first asked for (a GL context must be current).
class ShaderCache {
public:
    // Textured sprites and labels.
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    // The same with an alpha test (threshold uniform GLProgram::kUniformNameAlphaThreshold, 0.5).
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    // Untextured colour: colour layers and drawing primitives.
    static constexpr const char* kPositionColor = "ShaderPositionColor";

    static ShaderCache* sharedShaderCache();
    // Releases every program; the next request builds them again.
    static void purgeSharedShaderCache();

    // The program under `key`, or null; the built-in ones are built on first use. Drawing asks
    // for a program every draw: a key that is found makes no string.
    GLProgram* programForKey(std::string_view key);
    // Stores (and retains) a program under `key`, replacing any earlier one.
    void addProgram(GLProgram* program, const std::string& key);
    // Builds the built-in programs again from their sources (after a context is lost).
    void reloadDefaultShaders();

private:
    ShaderCache() = default;
    ~ShaderCache();
    bool loadDefault(GLProgram* program, std::string_view key);

    std::map<std::string, GLProgram*, std::less<>> m_programs; // retained; found by any string form
};

} // namespace engine
