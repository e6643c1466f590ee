#pragma once
// Every caption the player reads is written here in English and shown through tr(), which gives
// the text of the player's language from the catalogue (po/ holds the translations).

#include <string>

#include "engine/text/captions.h"

namespace skr {

using eng::tr;

// Marks an English caption kept in a table, so the catalogue lists it; tr() translates it where
// it is shown.
constexpr const char* N_(const char* english) { return english; }

// The caption of `english_format` with printf's arguments filled in.
std::string tr_printf(const char* english_format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace skr
