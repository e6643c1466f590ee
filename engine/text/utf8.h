#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD and decoding goes on after it.
std::vector<uint32_t> utf8_decode(const std::string& text);
std::string utf8_encode(uint32_t codepoint);

}  // namespace eng
