// Any bytes as a script: the parser must either accept them or name a line, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/common/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const skr::ScriptParse r = skr::parse_script(text, "fuzz.txt", 640, 1136);
    if (!r.ok() && (r.error.rfind("fuzz.txt:", 0) != 0 || !r.script.events.empty())) {
        __builtin_trap();  // an error must name the line and leave nothing to run
    }
    for (size_t i = 1; i < r.script.events.size(); ++i) {
        if (r.script.events[i - 1].at > r.script.events[i].at) __builtin_trap();
    }
    return 0;
}
