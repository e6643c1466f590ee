/*
 * Loads a text file piece by piece under a size cap and reports failure as text.
 */
#include "host/common/text_file_limits.h"

#include <fstream>

namespace skr {

std::string read_limited_text_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read";
    text->clear();
    char piece[1 << 16];
    // The last, short read sets the stream's fail bit but still delivers bytes, so gcount decides
    // whether to go on.
    while (text->size() <= kMaxTextFileBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text->append(piece, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return "cannot read";
    if (text->size() > kMaxTextFileBytes) {
        return "larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MB";
    }
    return "";
}

}  // namespace skr
