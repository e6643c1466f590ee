#pragma once

#include <string>

namespace eng {

// Where the player-visible captions come from. The game writes every caption in English and asks
// tr() for the text to show; a platform installs the catalogue of the player's language. Without
// one, or for a caption the catalogue lacks, the English text itself is shown.
class CaptionCatalogue {
  public:
    virtual ~CaptionCatalogue() = default;
    // The translation of `english`, or nullptr when there is none.
    virtual const char* find(const char* english) const = 0;
};

// Installs the process-wide catalogue (nullptr: English) of `language` ("de", "" for English).
// Not owned.
void set_caption_catalogue(const CaptionCatalogue* catalogue, const std::string& language = "");
// The language of the installed catalogue; pictures with words are drawn per language under
// locale/LANGUAGE/ of the asset pack.
const std::string& caption_language();

// The caption to show for `english`.
const char* tr(const char* english);

// Whether two printf formats take the same conversions, written alike, in the same order. A
// translated format that does not is never used: a faulty catalogue must not make a caption read
// the wrong argument or write a number another way.
bool same_conversions(const char* a, const char* b);

}  // namespace eng
