#pragma once

#include <string>
#include <vector>

namespace eng {

// Adds the catalogue names a language tag stands for, most precise first and without repeats:
// "de_DE.UTF-8@euro" gives "de_DE@euro", "de_DE", "de"; a browser's "de-DE" gives "de_DE", "de".
// C and POSIX name no language.
void add_language_names(const std::string& tag, std::vector<std::string>& out);

// The catalogue file of a language under a pack's locale folder.
std::string catalogue_path(const std::string& locale_dir, const std::string& language);

// The first of `wanted` with a catalogue under `locale_dir`; "" (English) when none has one or
// English comes first.
std::string first_catalogued_language(const std::vector<std::string>& wanted,
                                      const std::string& locale_dir);

}  // namespace eng
