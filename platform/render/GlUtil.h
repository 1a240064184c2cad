#pragma once
// Private to platform/render and the backends: the OpenGL ES 3.0 API and the shader helper.
// Only ES 3.0 calls that WebGL2 also has are used (no client-side arrays, no texture swizzles).
#include <GLES3/gl3.h>

#include <cstddef>

namespace tenun::gl {

// Compiles and links a program from GLSL ES 3.00 sources; 0 on failure, with one log line
// naming `what` and the compiler's message.
GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, const char* what);

// Enables vertex attribute `index` of the bound vertex array: `size` components of `type` at
// `offset` bytes into each vertex of `stride` bytes in the bound array buffer.
void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, std::size_t offset);

}  // namespace tenun::gl
