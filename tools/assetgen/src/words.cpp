/*
 * Looks up the text to draw in a shared catalogue, falling back to the English key, and records
 * per thread whether a non-empty text was requested.
 */
#include "words.hpp"

#include "engine/text/captions.h"

namespace assetgen {
namespace {

const eng::CaptionCatalogue* g_catalogue = nullptr;
thread_local bool t_drew_words = false;

}  // namespace

void set_words_catalogue(const eng::CaptionCatalogue* catalogue) { g_catalogue = catalogue; }

std::string words(const std::string& english) {
    if (english.empty()) return english;
    t_drew_words = true;
    const char* shown = g_catalogue ? g_catalogue->find(english.c_str()) : nullptr;
    // A missing entry and an empty translation both fall back to the English.
    return shown && *shown ? shown : english;
}

bool drew_words() { return t_drew_words; }
void reset_drew_words() { t_drew_words = false; }

}  // namespace assetgen
