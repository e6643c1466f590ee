/*
 * Fills printf arguments into a translated caption, or into the English one when the translation's
 * conversions differ.
 */
#include "game/format/captions.h"

#include <cstdarg>
#include <cstdio>

namespace skr {

std::string tr_printf(const char* english_format, ...) {
    const char* translated = tr(english_format);
    const char* format =
        eng::same_conversions(english_format, translated) ? translated : english_format;
    va_list args;
    va_start(args, english_format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

}  // namespace skr
