#pragma once

#include <string>

namespace skr {

// A plain http(s) address with no spaces or control characters: safe to hand to the desktop's
// opener as its only argument (it cannot pass for an option or a local file).
bool is_web_address(const std::string& s);

// Starts `program` (found on PATH) with the address as its single argument: no shell, so nothing
// in the address is interpreted. Does not wait for the program; its exit is collected in the
// background. Returns false with a reason when the address is refused or the program cannot start.
bool open_web_address(const std::string& url, std::string* error,
                      const std::string& program = "xdg-open");

}  // namespace skr
