#include "engine/text/text_layout.h"

namespace eng {

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

int aligned_x(int room, int h_align) { return h_align == 0 ? 0 : h_align == 2 ? room : room / 2; }

}  // namespace eng
