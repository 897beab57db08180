#pragma once

// The GL work of the first frames the start-up benchmarks time, done with bare GL calls for their
// floors: the engine's own shader sources, vertex layouts and blending, without the engine. What
// the driver does on a first draw (compiling the programs and their draw paths) is in it.

#include "engine/render/ShaderSources.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <vector>

namespace vorlap_bench {

// One program built from the engine's sources, the way the engine builds it; 0 when it does not link.
inline GLuint bareProgram(const char* vertexSource, const char* fragmentSource) {
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// The projection of a `width` x `height` screen with its origin at the bottom left.
struct ScreenProjection {
    ScreenProjection(float width, float height)
        : matrix{2.f / width, 0, 0, 0, 0, 2.f / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1} {}
    float matrix[16];
};

// The screen cleared, and a black layer over all of it drawn with the engine's colour program.
inline bool drawBlackLayer(float width, float height) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GLuint colour = bareProgram(engine::shaders::kPositionColorVert, engine::shaders::kPositionColorFrag);
    if (!colour) return false;
    glUseProgram(colour);
    glUniformMatrix4fv(glGetUniformLocation(colour, "u_MVPMatrix"), 1, GL_FALSE, ScreenProjection(width, height).matrix);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float rect[12] = {0, 0, 0, width, 0, 0, width, height, 0, 0, height, 0};
    glEnableVertexAttribArray(0);
    glVertexAttrib4f(1, 0, 0, 0, 1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, rect);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    return true;
}

// A 400x160 image uploaded and drawn as one quad in the middle of the screen with the engine's
// texture program and its premultiplied blending, as a splash logo is.
inline bool drawLogoQuad(float width, float height) {
    const GLuint textured =
        bareProgram(engine::shaders::kPositionTextureColorVert, engine::shaders::kPositionTextureColorFrag);
    if (!textured) return false;
    std::vector<unsigned char> pixels(400 * 160 * 4, 0);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 400, 160, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUseProgram(textured);
    glUniformMatrix4fv(glGetUniformLocation(textured, "u_MVPMatrix"), 1, GL_FALSE,
                       ScreenProjection(width, height).matrix);
    glUniform1i(glGetUniformLocation(textured, "u_texture"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    struct Vertex {
        float x, y, z;
        unsigned char r, g, b, a;
        float u, v;
    };
    const float left = width / 2 - 200, bottom = height / 2 - 80;
    const Vertex quad[4] = {{left, bottom, 0, 255, 255, 255, 0, 0, 1},
                            {left + 400, bottom, 0, 255, 255, 255, 0, 1, 1},
                            {left, bottom + 160, 0, 255, 255, 255, 0, 0, 0},
                            {left + 400, bottom + 160, 0, 255, 255, 255, 0, 1, 0}};
    const GLushort indices[6] = {0, 1, 2, 3, 2, 1};
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    return true;
}

} // namespace vorlap_bench
