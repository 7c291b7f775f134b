#pragma once
// GLSL sources and program building for the GL renderer. Render-module internal.
#include <epoxy/gl.h>

namespace tg {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kGuiVertexShader;
extern const char* const kGuiFragmentShader;

// Compiles and links; logs the compiler's words and returns 0 on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace tg
