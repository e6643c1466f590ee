// Any bytes as a --settings file, read through the real option parser.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/options.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& settings_path() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/skorrath-fuzz-settings-" +
               std::to_string(getpid());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(settings_path().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const skr::ParseResult r = skr::parse_options({"--headless", "--settings", settings_path()});
    if (!r.ok() && r.error.find('\n') != std::string::npos) __builtin_trap();  // one line
    return 0;
}
