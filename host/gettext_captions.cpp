#include "host/gettext_captions.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace skr {
namespace {

namespace fs = std::filesystem;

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

// "de_DE.UTF-8@euro" -> "de_DE@euro" and "de": the names gettext looks for.
void add_expansions(const std::string& name, std::vector<std::string>& out) {
    std::string base = name.substr(0, name.find('.'));
    const auto at = name.find('@');
    const std::string modifier = at == std::string::npos ? "" : name.substr(at);
    if (base.find('@') != std::string::npos) base = base.substr(0, base.find('@'));
    for (const std::string& n : {base + modifier, base, base.substr(0, base.find('_'))}) {
        if (n.empty() || n == "C" || n == "POSIX") continue;
        bool seen = false;
        for (const std::string& o : out) seen = seen || o == n;
        if (!seen) out.push_back(n);
    }
}

bool has_catalogue(const std::string& locale_dir, const std::string& language) {
    std::error_code ec;
    return !locale_dir.empty() &&
           fs::is_regular_file(
               fs::path(locale_dir) / language / "LC_MESSAGES" / (std::string(kDomain) + ".mo"),
               ec);
}

}  // namespace

std::vector<std::string> wanted_languages(const EnvLookup& env) {
    std::vector<std::string> out;
    const std::string locale = messages_locale(env);
    // As gettext: the plain C locale means English whatever LANGUAGE says (C.UTF-8 does not).
    if (locale.empty() || locale == "C" || locale == "POSIX") return out;
    std::istringstream list(set_or_empty(env, "LANGUAGE"));
    for (std::string item; std::getline(list, item, ':');)
        if (!item.empty()) add_expansions(item, out);
    add_expansions(locale, out);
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
    for (const std::string& l : wanted) {
        if (has_catalogue(locale_dir, l)) {
            language_ = l;
            break;
        }
    }
}

const char* GettextCaptions::find(const char* english) const {
    if (language_.empty()) return nullptr;  // no catalogue for any wanted language
    const char* shown = dgettext(kDomain, english);
    return shown == english ? nullptr : shown;
}

}  // namespace skr
