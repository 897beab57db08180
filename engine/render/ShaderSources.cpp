/*
 * Holds GLSL ES sources as raw strings: vertex shaders that transform positions and pass the
 * colour on, and fragment shaders that receive it through varyings of the same names. The textured
 * vertex shader can feed either textured fragment shader, and the untextured pair needs no texture
 * coordinates.
 */
#include "engine/render/ShaderSources.h"

namespace engine {
namespace shaders {

const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFrag = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texture's own alpha, before the vertex colour multiplies it, so fading a
// sprite does not change which fragments are cut.
const char* const kPositionTextureColorAlphaTestFrag = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaThreshold) discard;
    gl_FragColor = texColor * v_color;
}
)";

const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kPositionColorFrag = R"(
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

} // namespace shaders
} // namespace engine
