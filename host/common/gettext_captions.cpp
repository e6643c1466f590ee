#include "host/common/gettext_captions.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <sstream>

#include "engine/text/caption_languages.h"

namespace skr {
namespace {

constexpr const char* kDomain = "skorrath";

std::string set_or_empty(const EnvLookup& env, const char* name) { return env(name).value_or(""); }

// The locale LC_MESSAGES takes from the environment, as setlocale reads it.
std::string messages_locale(const EnvLookup& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = set_or_empty(env, name);
        if (!v.empty()) return v;
    }
    return "";
}

}  // namespace

std::vector<std::string> wanted_languages(const EnvLookup& env) {
    std::vector<std::string> out;
    const std::string locale = messages_locale(env);
    // As gettext: the plain C locale means English whatever LANGUAGE says (C.UTF-8 does not).
    if (locale.empty() || locale == "C" || locale == "POSIX") return out;
    std::istringstream list(set_or_empty(env, "LANGUAGE"));
    for (std::string item; std::getline(list, item, ':');)
        if (!item.empty()) eng::add_language_names(item, out);
    eng::add_language_names(locale, out);
    return out;
}

GettextCaptions::GettextCaptions(const std::string& locale_dir, const EnvLookup& env) {
    const std::vector<std::string> wanted = wanted_languages(env);
    if (wanted.empty() || locale_dir.empty()) return;
    if (!std::setlocale(LC_MESSAGES, "")) {
        // The locale's data is not installed: gettext would then fall back to English whatever
        // the player asked for, so the language is named to it directly.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
        if (set_or_empty(env, "LANGUAGE").empty()) {
            std::string list;
            for (const std::string& l : wanted) list += (list.empty() ? "" : ":") + l;
            setenv("LANGUAGE", list.c_str(), 1);
        }
    }
    bindtextdomain(kDomain, locale_dir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");  // whatever LC_CTYPE says: the font takes UTF-8
    language_ = eng::first_catalogued_language(wanted, locale_dir);
}

const char* GettextCaptions::find(const char* english) const {
    if (language_.empty()) return nullptr;  // no catalogue for any wanted language
    const char* shown = dgettext(kDomain, english);
    return shown == english ? nullptr : shown;
}

}  // namespace skr
