/*
 * Maps names to GL programs and builds the three built-in ones when they are first requested. A
 * lookup that misses compiles, binds attributes, links and stores the result; an unknown name or a
 * failed build gives null. The map holds one reference to each program, dropped when the entry is
 * replaced or the cache is destroyed. After a context loss, the built-in programs are rebuilt
 * inside their existing objects.
 */
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {
ShaderCache* g_shaderCache = nullptr;
constexpr float kDefaultAlphaThreshold = 0.5f;
} // namespace

ShaderCache* ShaderCache::sharedShaderCache() {
    if (!g_shaderCache) g_shaderCache = new ShaderCache();
    return g_shaderCache;
}

void ShaderCache::purgeSharedShaderCache() {
    delete g_shaderCache;
    g_shaderCache = nullptr;
}

ShaderCache::~ShaderCache() {
    for (auto& entry : m_programs) entry.second->release();
}

// Works on a fresh program and equally on one already in the map, which is how
// reloadDefaultShaders reuses it.
bool ShaderCache::loadDefault(GLProgram* program, std::string_view key) {
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    if (key == kPositionTextureColor) {
        vertex = shaders::kPositionTextureColorVert;
        fragment = shaders::kPositionTextureColorFrag;
    } else if (key == kPositionTextureColorAlphaTest) {
        vertex = shaders::kPositionTextureColorVert;
        fragment = shaders::kPositionTextureColorAlphaTestFrag;
    } else if (key == kPositionColor) {
        vertex = shaders::kPositionColorVert;
        fragment = shaders::kPositionColorFrag;
    } else {
        return false;
    }
    if (!program->initWithVertexShaderByteArray(vertex, fragment)) {
        // A string view need not end in a null character, so its length is passed as the
        // precision.
        log("ShaderCache: %.*s does not build", static_cast<int>(key.size()), key.data());
        return false;
    }
    // Attribute locations take effect only at link time, so they are bound before it. They match
    // the slots QuadBatcher points its vertex data at.
    program->addAttribute(GLProgram::kAttributeNamePosition, gl::kVertexAttribPosition);
    program->addAttribute(GLProgram::kAttributeNameColor, gl::kVertexAttribColor);
    program->addAttribute(GLProgram::kAttributeNameTexCoord, gl::kVertexAttribTexCoords);
    if (!program->link()) {
        log("ShaderCache: %.*s does not link", static_cast<int>(key.size()), key.data());
        return false;
    }
    program->updateUniforms();
    if (key == kPositionTextureColorAlphaTest) {
        // Uniform values are lost on a relink, so the threshold is set here, after each build.
        program->setUniformLocationWith1f(program->getUniformLocation(GLProgram::kUniformNameAlphaThreshold),
                                          kDefaultAlphaThreshold);
    }
    return true;
}

GLProgram* ShaderCache::programForKey(std::string_view key) {
    auto found = m_programs.find(key);
    if (found != m_programs.end()) return found->second;
    auto* program = new GLProgram();
    if (!loadDefault(program, key)) {
        // A failed program is not stored, so the next request for the key tries again.
        program->release();
        return nullptr;
    }
    // The map takes over the reference from new without a retain. Callers get a pointer they do
    // not own and must retain it to keep it beyond the entry.
    m_programs.emplace(std::string(key), program);
    return program;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released, so storing the same program again under its key
    // cannot destroy it in between.
    program->retain();
    auto found = m_programs.find(key);
    if (found != m_programs.end()) found->second->release();
    m_programs[key] = program;
}

void ShaderCache::reloadDefaultShaders() {
    for (const char* key : {kPositionTextureColor, kPositionTextureColorAlphaTest, kPositionColor}) {
        // The same program objects are rebuilt: the nodes that hold them keep working.
        auto found = m_programs.find(key);
        // Built-in programs not requested so far are skipped, as programForKey builds them on
        // demand. Programs stored under other keys are left alone.
        if (found != m_programs.end()) loadDefault(found->second, key);
    }
}

} // namespace engine
