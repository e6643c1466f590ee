/*
 * Turns language tags into catalogue names and picks the first one that has a catalogue file on
 * disk. add_language_names() can build the ordered list that first_catalogued_language() walks,
 * testing each entry's catalogue_path().
 */
#include "engine/text/caption_languages.h"

#include <algorithm>
#include <filesystem>

namespace eng {

void add_language_names(const std::string& tag, std::vector<std::string>& out) {
    std::string name = tag;
    std::replace(name.begin(), name.end(), '-', '_');
    const auto at = name.find('@');
    const std::string modifier = at == std::string::npos ? "" : name.substr(at);
    const std::string base = name.substr(0, name.find_first_of(".@"));
    const std::string language = base.substr(0, base.find('_'));
    for (const std::string& n : {base + modifier, base, language}) {
        if (n.empty() || n == "C" || n == "POSIX") continue;
        // The check covers names from earlier calls too, so several tags can be added in turn and
        // a repeated name keeps its first place.
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
}

std::string catalogue_path(const std::string& locale_dir, const std::string& language) {
    return locale_dir + "/" + language + "/LC_MESSAGES/skorrath.mo";
}

std::string first_catalogued_language(const std::vector<std::string>& wanted,
                                      const std::string& locale_dir) {
    if (locale_dir.empty()) return "";
    for (const std::string& language : wanted) {
        std::error_code ec;
        // Looked up before the English test, so an en_GB catalogue is used when there is one. The
        // error_code form makes a failed lookup count as no file instead of throwing.
        if (std::filesystem::is_regular_file(catalogue_path(locale_dir, language), ec))
            return language;
        // English is the captions' own language: a player asking for it first gets it.
        if (language == "en" || language.rfind("en_", 0) == 0) return "";
    }
    return "";
}

}  // namespace eng
