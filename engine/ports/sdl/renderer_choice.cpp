/*
 * Decides between SDL's accelerated and software renderers and puts the reason into words.
 * probe_graphics gathers the facts, resolve_renderer turns them and the user's wish into a choice,
 * and choice_reason makes the same tests in the same order, so the two must be changed together.
 * is_software_gl serves as a later check, once a GL driver has given its name.
 */
#include "engine/ports/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

bool parse_renderer_kind(const std::string& text, RendererKind* out) {
    if (text == "auto") {
        *out = RendererKind::Automatic;
    } else if (text == "accelerated") {
        *out = RendererKind::Accelerated;
    } else if (text == "software") {
        *out = RendererKind::Software;
    } else {
        // *out is left untouched for unknown text.
        return false;
    }
    return true;
}

const char* renderer_kind_name(RendererKind kind) {
    switch (kind) {
        case RendererKind::Accelerated:
            return "accelerated";
        case RendererKind::Software:
            return "software";
        case RendererKind::Automatic:
            break;
    }
    return "auto";
}

GraphicsProbe probe_graphics() {
    namespace fs = std::filesystem;
    GraphicsProbe probe;
    std::error_code ec;
    // A missing /dev/dri sets ec, so the loop does not start and the answer stays no.
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        // A prefix test: renderD128 counts, card0 does not.
        if (it->path().filename().string().rfind("renderD", 0) == 0) probe.gpu_device = true;
    }
    if (fs::exists("/dev/nvidia0", ec)) probe.gpu_device = true;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" mean no; other text, even "FALSE", means yes.
    probe.gl_forced_software =
        forced && *forced && std::string(forced) != "0" && std::string(forced) != "false";
    return probe;
}

RendererKind resolve_renderer(RendererKind asked, const GraphicsProbe& probe) {
    if (asked != RendererKind::Automatic) return asked;
    if (!probe.gpu_device || probe.gl_forced_software) return RendererKind::Software;
    return RendererKind::Accelerated;
}

std::string choice_reason(RendererKind asked, const GraphicsProbe& probe) {
    if (asked != RendererKind::Automatic)
        return std::string(renderer_kind_name(asked)) + " asked for";
    if (!probe.gpu_device) return "auto: no GPU device (/dev/dri/renderD*, /dev/nvidia0)";
    if (probe.gl_forced_software) return "auto: LIBGL_ALWAYS_SOFTWARE asks for GL on the CPU";
    return "auto: a GPU device is there";
}

bool is_software_gl(const std::string& gl_renderer) {
    std::string lower = gl_renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The marks must be lower case, since they are sought in the lowered copy.
    for (const char* mark :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(mark) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
