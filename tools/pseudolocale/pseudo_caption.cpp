// pseudo_caption: turns one English caption (stdin) into its pseudo-translation (stdout), for
// msgfilter. Every letter gets an accent, each line grows by 30 % and the caption is bracketed, so
// a screen shows at a glance which text comes from the catalogue and whether longer texts still
// fit. printf conversions and line breaks stay as they are.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// An accented look-alike of each ASCII letter (UTF-8), a..z then A..Z.
const char* const kLower[26] = {"á", "ƀ", "ç", "đ", "é", "ƒ", "ĝ", "ĥ", "í", "ĵ", "ķ", "ĺ", "ɱ",
                                "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž"};
const char* const kUpper[26] = {"Á", "Ɓ", "Ç", "Đ", "É", "Ƒ", "Ĝ", "Ĥ", "Í", "Ĵ", "Ķ", "Ĺ", "Ṁ",
                                "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
// What lengthens a caption: accented letters, so the padding reads like more text.
const char* const kPadding[] = {"ŵ", "ö", "ŕ", "đ", "é", "ñ"};

// Length of the printf conversion starting at s[i] == '%' ("%%" included).
size_t conversion_length(const std::string& s, size_t i) {
    size_t j = i + 1;
    while (j < s.size() && std::string("-+ #0123456789.*'hlLqjzt").find(s[j]) != std::string::npos)
        ++j;
    // A lone '%' (as in "20% OFF") is text, not a conversion.
    if (j >= s.size() || std::string("diouxXeEfFgGaAcspn%").find(s[j]) == std::string::npos)
        return 0;
    if (s[i + 1] == ' ') return 0;
    return j - i + 1;
}

}  // namespace

int main() {
    std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // msgfilter hands the text with its final newline when it has one; keep it outside.
    bool trailing_newline = !in.empty() && in.back() == '\n';
    if (trailing_newline) in.pop_back();
    // Each line grows by 30 % (at least one character), as a longer translation would.
    std::string out = "[";
    size_t letters = 0;
    const auto pad_line = [&] {
        const size_t extra = (letters * 3 + 9) / 10;
        if (extra > 0) out += ' ';
        for (size_t k = 1; k < extra; ++k) out += kPadding[k % std::size(kPadding)];
        letters = 0;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '%') {
            if (const size_t n = conversion_length(in, i)) {
                out += in.substr(i, n);
                i += n - 1;
                letters += 2;  // a number of two digits, say
                continue;
            }
        }
        if (c == '\n') {
            pad_line();
            out += c;
        } else if (c >= 'a' && c <= 'z') {
            out += kLower[c - 'a'];
            ++letters;
        } else if (c >= 'A' && c <= 'Z') {
            out += kUpper[c - 'A'];
            ++letters;
        } else {
            out += c;
            ++letters;
        }
    }
    pad_line();
    out += ']';
    if (trailing_newline) out += '\n';
    std::cout << out;
    return 0;
}
