#pragma once
// GLSL sources and program building for the GL renderer. Render-module internal.
#include <string>

#include <epoxy/gl.h>

namespace tg {

// The mesh shaders' bodies, without their #version line: MeshShaderSource makes a variant's source
// (0 textured, 1 ground with a detail texture, 2 water, 3 untextured: colour and fog per vertex).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
constexpr int kMeshVariants = 4;
std::string MeshShaderSource(const char* body, int variant);
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kGuiVertexShader;
extern const char* const kGuiFragmentShader;
extern const char* const kGuiPlainFragmentShader;
extern const char* const kStretchVertexShader;
extern const char* const kStretchFragmentShader;

// Compiles and links; logs the compiler's words and returns 0 on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace tg
