#include "engine/text/captions.h"

#include <cstring>

namespace eng {
namespace {

const CaptionCatalogue* g_catalogue = nullptr;
std::string g_language;

// The next conversion of a printf format from `p` on, flags and precision included (so a
// translation cannot change how a number is written), or empty at the end. "%%" is none.
std::string next_conversion(const char*& p) {
    while (*p) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        std::string conversion;
        while (*p && std::strchr("-+ #0123456789.*'", *p)) conversion += *p++;
        while (*p && std::strchr("hlLqjzt", *p)) conversion += *p++;
        if (*p) conversion += *p++;
        return conversion;
    }
    return "";
}

}  // namespace

void set_caption_catalogue(const CaptionCatalogue* catalogue, const std::string& language) {
    g_catalogue = catalogue;
    g_language = catalogue ? language : "";
}

const std::string& caption_language() { return g_language; }

bool same_conversions(const char* a, const char* b) {
    for (;;) {
        const std::string x = next_conversion(a), y = next_conversion(b);
        if (x != y) return false;
        if (x.empty()) return true;
    }
}

const char* tr(const char* english) {
    if (!g_catalogue || !english || !*english) return english;
    const char* found = g_catalogue->find(english);
    if (!found || !*found) return english;
    return found;
}

}  // namespace eng
