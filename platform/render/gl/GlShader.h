#pragma once
// Shader programs. Sources are written without a `#version` line, in the common part of GLSL 3.30
// and GLSL ES 3.00; the line (and ES's default precision) is put in front for the context's API,
// so the same text runs on desktop GL and on GL ES.

#include <string>
#include <string_view>

#include "platform/render/gl/GlContext.h"
#include "platform/scene/Result.h"

namespace sw::platform::gl {

// "#version 330 core" or "#version 300 es" with default precisions.
[[nodiscard]] std::string ShaderPrefix(GlApi api);

// A linked program (a GL name), or the compiler's or linker's log naming the stage and `label`.
// The caller deletes the program.
[[nodiscard]] Result<unsigned> BuildProgram(GlApi api, std::string_view label, std::string_view vertex,
                                            std::string_view fragment);

}  // namespace sw::platform::gl
