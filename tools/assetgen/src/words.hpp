#pragma once
// The words drawn into pictures come from the game's caption catalogue, so a pack can be drawn in
// the player's language: the English text is the key, as in the game.

#include <string>

namespace eng {
class CaptionCatalogue;
}

namespace assetgen {

// The catalogue of the language being drawn (nullptr: English). Set before drawing starts.
void set_words_catalogue(const eng::CaptionCatalogue* catalogue);

// The words to draw for `english`; marks the picture being drawn on this thread as one with words.
std::string words(const std::string& english);

// Whether the picture drawn on this thread since the last reset asked for words.
bool drew_words();
void reset_drew_words();

// Marks a word of a table for the catalogue; words() translates it where it is drawn.
constexpr const char* N_(const char* english) { return english; }

}  // namespace assetgen
