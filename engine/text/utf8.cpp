/*
 * Converts between UTF-8 bytes and code points, with U+FFFD standing in for whatever is not valid.
 * The decoder takes the sequence length from the lead byte, gathers six bits from each
 * continuation byte and checks the result before accepting it.
 */
#include "engine/text/utf8.h"

namespace eng {

namespace {
constexpr uint32_t kReplacement = 0xFFFD;
}

std::vector<uint32_t> utf8_decode(const std::string& text) {
    std::vector<uint32_t> out;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra;
        uint32_t cp;
        // The least code point that needs this length; a lower result is an overlong form and is
        // refused, as C0 80, which would give 0.
        uint32_t smallest;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, smallest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // E2 82 AC starts as 2, becomes 0x82 and then 0x20AC, the euro sign.
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        if (!ok || cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // A complete sequence with a forbidden value is skipped whole and gives one U+FFFD. A
            // broken one skips only its lead byte, so a valid character right after it is still
            // read.
            i = ok ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string utf8_encode(uint32_t cp) {
    std::string out;
    // Surrogates and values past the Unicode range have no UTF-8 form, so they are encoded as
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace eng
