/*
 * Builds a GLES2 program and avoids sending it uniform values it already holds. The working order
 * is init, addAttribute, link, updateUniforms, then drawing; each step but the first needs the
 * program name made by init. Uniform setters compare against values remembered in the object, then
 * go through the gl state cache to make the program current before they send anything.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Mat4.h"
#include "engine/render/MatrixStack.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

namespace engine {

GLProgram::~GLProgram() { releaseGL(); }

// Returns the object to its freshly constructed state, so it serves the destructor, a repeated
// init and both failure paths. Names that are 0 are skipped, which makes a second call harmless.
void GLProgram::releaseGL() {
    if (m_vertexShader) glDeleteShader(m_vertexShader);
    if (m_fragmentShader) glDeleteShader(m_fragmentShader);
    if (m_program) gl::deleteProgram(m_program);
    m_vertexShader = m_fragmentShader = m_program = 0;
    m_uniformMVPMatrix = m_uniformTexture = -1;
    m_floatUniforms.clear();
    m_matrixSent = false;
}

bool GLProgram::compileShader(unsigned int& shader, unsigned int type, const char* source) {
    shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is allocated, so text.data() is a valid, zero-terminated string even when
    // the driver reports no log.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
    glDeleteShader(shader);
    shader = 0;
    return false;
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    releaseGL();
    if (!vertexSource || !fragmentSource) return false;
    // If the vertex shader fails, the fragment shader is not compiled; if the fragment shader
    // fails, releaseGL deletes the vertex shader that did compile.
    if (!compileShader(m_vertexShader, GL_VERTEX_SHADER, vertexSource) ||
        !compileShader(m_fragmentShader, GL_FRAGMENT_SHADER, fragmentSource)) {
        releaseGL();
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    return true;
}

// GL applies attribute bindings at link time, so a call after link has no effect until the program
// is linked again.
void GLProgram::addAttribute(const char* name, unsigned index) {
    if (m_program) glBindAttribLocation(m_program, index, name);
}

bool GLProgram::link() {
    if (!m_program) return false;
    glLinkProgram(m_program);
    // The shaders are part of the program now.
    glDeleteShader(m_vertexShader);
    glDeleteShader(m_fragmentShader);
    // With the names zeroed, releaseGL on the failure path below does not delete the shaders a
    // second time.
    m_vertexShader = m_fragmentShader = 0;
    GLint status = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    if (status) return true;
    GLint length = 0;
    glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(m_program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log("GLProgram: program does not link: %s", text.data());
    releaseGL();
    return false;
}

void GLProgram::updateUniforms() {
    if (!m_program) return;
    m_uniformMVPMatrix = glGetUniformLocation(m_program, kUniformNameMVPMatrix);
    m_uniformTexture = glGetUniformLocation(m_program, kUniformNameTexture);
    // Linking sets uniforms back to zero, so remembered values no longer match the program and
    // must be forgotten, or the next equal value would be skipped.
    m_floatUniforms.clear();
    m_matrixSent = false;
    use();
    if (m_uniformTexture >= 0) glUniform1i(m_uniformTexture, 0);
}

void GLProgram::use() { gl::useProgram(m_program); }

void GLProgram::setUniformsForBuiltins() {
    if (m_uniformMVPMatrix >= 0) setUniformLocationWithMatrix4fv(m_uniformMVPMatrix, MatrixStack::projection().top());
}

int GLProgram::getUniformLocation(const char* name) const {
    return m_program && name ? glGetUniformLocation(m_program, name) : -1;
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
    if (location < 0 || !m_program) return;
    auto found = m_floatUniforms.find(location);
    // A location seen for the first time is sent even when the value is 0. Setting 0.5 twice in a
    // row reaches GL once.
    if (found != m_floatUniforms.end() && found->second == value) return;
    m_floatUniforms[location] = value;
    use();
    glUniform1f(location, value);
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const Mat4& matrix) {
    if (location < 0 || !m_program) return;
    // The comparison is bytewise over all 16 floats, and m_matrixSent keeps the initial zero
    // matrix from passing for one already sent.
    if (m_matrixSent && std::memcmp(m_lastMatrix, matrix.m, sizeof(m_lastMatrix)) == 0) return;
    std::memcpy(m_lastMatrix, matrix.m, sizeof(m_lastMatrix));
    m_matrixSent = true;
    use();
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m);
}

} // namespace engine
