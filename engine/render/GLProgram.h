#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

struct Mat4;

// A GLES2 program: a vertex and a fragment shader, linked, with its standard uniforms looked up.
// The engine's vertices arrive already placed by the model-view matrix (see MatrixStack), so the
// matrix uniform carries the projection only.
class GLProgram : public Ref {
public:
    // Attribute names, bound to the locations of gl::VertexAttrib.
    static constexpr const char* kAttributeNamePosition = "a_position";
    static constexpr const char* kAttributeNameColor = "a_color";
    static constexpr const char* kAttributeNameTexCoord = "a_texCoord";
    // Standard uniform names.
    static constexpr const char* kUniformNameMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformNameTexture = "u_texture";
    // Fragments whose texture alpha is at most this value are discarded (alpha-test programs).
    static constexpr const char* kUniformNameAlphaThreshold = "u_alphaThreshold";

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders (releasing any earlier program); false with the compile log logged.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Binds an attribute name to a location; call between init and link.
    void addAttribute(const char* name, unsigned index);
    // Links; false with the link log logged.
    bool link();
    // Looks up the standard uniforms and points the sampler at texture unit 0.
    void updateUniforms();
    void use();
    // Sets the matrix uniform from the current projection.
    void setUniformsForBuiltins();

    // -1 when the program has no such uniform.
    int getUniformLocation(const char* name) const;
    // Sets a float uniform; a value equal to the last one set is not sent again.
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWithMatrix4fv(int location, const Mat4& matrix);

    // The GL program name, 0 before a successful init.
    unsigned int getProgram() const { return m_program; }

private:
    bool compileShader(unsigned int& shader, unsigned int type, const char* source);
    void releaseGL();

    unsigned int m_program = 0;
    unsigned int m_vertexShader = 0;
    unsigned int m_fragmentShader = 0;
    int m_uniformMVPMatrix = -1;
    int m_uniformTexture = -1;
    std::unordered_map<int, float> m_floatUniforms;
    float m_lastMatrix[16] = {};
    bool m_matrixSent = false;
};

} // namespace engine
