/*
 * Builds the excerpt byte by byte, turning each into a piece that is appended only if it fits
 * whole.
 */
#include "engine/platform/printable_text.h"

namespace eng {

std::string printable_excerpt(std::string_view text, size_t max_chars) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        std::string piece;
        if (c == '\\') {
            piece = "\\\\";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c < 0x20 || c >= 0x7f) {
            piece = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        } else {
            piece = std::string(1, static_cast<char>(c));
        }
        // The limit counts escaped characters but not the dots: with a limit of 5, "abcd" and a
        // newline give "abcd...".
        if (out.size() + piece.size() > max_chars) return out + "...";
        out += piece;
    }
    return out;
}

}  // namespace eng
