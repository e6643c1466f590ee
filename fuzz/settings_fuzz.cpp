// Any bytes as a --settings file, read through the real option parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "host/common/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::input_as_file("settings.txt", data, size);
    if (path.empty()) return 0;
    const skr::ParseResult r = skr::parse_options({"--headless", "--settings", path});
    if (!r.ok() && r.error.find('\n') != std::string::npos) __builtin_trap();  // one line
    return 0;
}
