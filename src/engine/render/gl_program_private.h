// Private: the OpenGL ES objects that every drawing part of the engine (the renderer, the
// interface, the console) makes the same way. Only engine .cpp files include this.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

/// Compiles and links; returns 0 and sets `error` on failure. `defines` ("#define NAME VALUE"
/// lines) go into both sources, after their #version line.
GLuint MakeProgram(const char* vertex, const char* fragment, std::string* error,
                   const std::string& defines = "");
/// A 1×1 opaque white texture, for what is drawn untextured by a textured program.
GLuint MakeWhiteTexture();

}  // namespace engine::gl
