#pragma once

#include <string>

namespace eng {

// Which SDL renderer draws into the window. A GL driver that turns out to be a software
// rasteriser (llvmpipe under Xvfb, a machine without a GPU) takes a tenth of a second or more to
// start and draws no faster than SDL's own software renderer, so the automatic choice avoids it
// where no GPU can be reached.
enum class RendererKind { Automatic, Accelerated, Software };

// "auto", "accelerated" or "software"; false for anything else.
bool parse_renderer_kind(const std::string& text, RendererKind* out);
const char* renderer_kind_name(RendererKind kind);

// What the system shows of its graphics before anything is loaded.
struct GraphicsProbe {
    bool gpu_device = false;          // a DRM render node or an NVIDIA device exists
    bool gl_forced_software = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasteriser
};

// Looks at /dev and the environment; cheap (no library is loaded).
GraphicsProbe probe_graphics();

// Accelerated or Software, never Automatic.
RendererKind resolve_renderer(RendererKind asked, const GraphicsProbe& probe);

// Why resolve_renderer chose what it did, for --verbose: "software asked for", "auto: no GPU
// device", ...
std::string choice_reason(RendererKind asked, const GraphicsProbe& probe);

// Whether a GL_RENDERER string names a software rasteriser.
bool is_software_gl(const std::string& gl_renderer);

}  // namespace eng
