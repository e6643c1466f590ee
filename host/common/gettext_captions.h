#pragma once

#include <string>
#include <vector>

#include "engine/text/captions.h"
#include "host/common/data_paths.h"

namespace skr {

// The captions of the player's language through glibc's gettext: LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG choose it as for every other program. Only LC_MESSAGES follows the environment, so
// numbers keep the game's own formats.
class GettextCaptions : public eng::CaptionCatalogue {
  public:
    // `locale_dir` holds LANGUAGE/LC_MESSAGES/skorrath.mo.
    GettextCaptions(const std::string& locale_dir, const EnvLookup& env);
    const char* find(const char* english) const override;
    // The first wanted language with a catalogue ("" for English).
    const std::string& language() const { return language_; }

  private:
    std::string language_;
};

// The languages the environment asks for, best first, as gettext reads them: LANGUAGE (a colon
// list) unless the locale is C or POSIX, then the locale itself (LC_ALL, else LC_MESSAGES, else
// LANG); empty for English. Each entry is a locale name without codeset ("de_DE", "de").
std::vector<std::string> wanted_languages(const EnvLookup& env);

}  // namespace skr
