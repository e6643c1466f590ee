/*
 * Keeps the command-line options and the settings in two tables and derives the parser, the help
 * and the man page text from them, so a new row reaches all three. parse_options splits an
 * argument into name and value, finds its row and calls the row's apply, which checks the value
 * and stores it in Options. The --setting and --settings rows lead on to apply_setting, which does
 * the same with the settings table. Errors come back as strings, empty for success, and the
 * callers put the option, key or line number in front. Arguments apply from left to right, so a
 * later value replaces an earlier one.
 */
#include "host/common/options.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/printable_text.h"
#include "host/common/text_file_limits.h"
#include "host/common/url_opener.h"

namespace skr {
namespace {

// The largest side accepted, itself included; the --frame error message prints the same constant.
constexpr int kMaxFrameSide = 16384;

// The whole string must be digits: "12x" fails because parsing stops at the x, and
// 18446744073709551616 fails as out of range. A failed parse can still have written `*out` (12 in
// the first case), so callers pass a local variable.
bool parse_u64(const std::string& s, uint64_t* out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parse_side(const std::string& s, int* out) {
    uint64_t v = 0;
    // The range is checked on the 64-bit value, before the cast: 4294967297 cast to a 32-bit int
    // first would pass as 1.
    if (!parse_u64(s, &v) || v == 0 || v > kMaxFrameSide) return false;
    *out = static_cast<int>(v);
    return true;
}

// from_chars reads a dot as the decimal point in any locale. It also accepts "inf", "nan" and a
// leading minus, hence the tests for a finite value of at least 0.
bool parse_seconds(const std::string& s, double* out) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*out) && *out >= 0;
}

// Splits at the first x, so "640x1136" gives 640 and 1136, while "640x" and "1x2x3" fail in the
// second half. A bad height can leave `*w` already written.
bool parse_frame(const std::string& s, int* w, int* h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parse_side(s.substr(0, x), w) && parse_side(s.substr(x + 1), h);
}

bool is_zone_id(const std::string& s) {
    // 20 characters are "vz" and 18 digits. The prefix must be lower case; the digits may be
    // either case.
    if (s.size() != 20 || s.rfind("vz", 0) != 0) return false;
    for (size_t i = 2; i < s.size(); ++i) {
        // isxdigit is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool parse_videos(const std::string& s, VideoReadiness* out) {
    // Starts from neither service, unlike the struct's defaults, so that a list turns on just what
    // it names. `*out` is written only on success, so a refused value leaves the earlier choice in
    // place.
    VideoReadiness v{false, false};
    if (s == "none") {
        *out = v;
        return true;
    }
    std::stringstream in(s);
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        if (item == "adcolony") {
            v.adcolony = true;
        } else if (item == "unity") {
            v.unity = true;
        } else if (item == "both") {
            v = {true, true};
        } else {
            // An empty item ends here too, as in ",unity", and so does "none" inside a list, since
            // it is accepted only as the whole value.
            return false;
        }
        any = true;
    }
    // Catches the empty string, for which the loop does not run at all.
    if (!any) return false;
    *out = v;
    return true;
}

// Applies the lines in order and stops at the first bad one; the settings from the lines before it
// stay applied. Errors begin with path:line, except when the file itself cannot be taken.
std::string apply_settings_file(Options& o, const std::string& path) {
    std::string text;
    if (std::string why = read_limited_text_file(path, &text); !why.empty()) {
        // "cannot read" needs a sentence of its own; any other reason is worded to follow "is".
        return "--settings: " +
               (why == "cannot read" ? "cannot read '" + path + "'" : "'" + path + "' is " + why);
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        // Measured before the comment is cut off, so a long comment counts towards the limit.
        if (line.size() > kMaxTextLineBytes) {
            return path + ":" + std::to_string(number) + ": line is longer than " +
                   std::to_string(kMaxTextLineBytes) + " characters";
        }
        // A # starts a comment anywhere in the line, so a value given in a file cannot contain
        // one; the same value given through --setting can.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // getline leaves the \r of a Windows line ending in place, so it is trimmed along with the
        // blanks.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        auto last = line.find_last_not_of(" \t\r");
        std::string err = apply_setting(o, line.substr(first, last - first + 1));
        if (!err.empty()) return path + ":" + std::to_string(number) + ": " + err;
    }
    return "";
}

// Wording for the option rows. The setting rows return just the end of a sentence, such as "is
// empty", because apply_setting puts the key and value in front.
std::string bad(const std::string& value, const std::string& want) {
    return "bad value '" + value + "' (" + want + ")";
}

// Refuses only an empty path, as from "--script="; whether the file or folder exists is not looked
// at here.
std::string a_path(std::optional<std::string>& field, const std::string& value) {
    if (value.empty()) return bad(value, "a path");
    field = value;
    return "";
}

// Each setting: its key, what it takes, what it does, and how it applies a value (returning what
// is wrong with the value, or "").
const std::vector<SettingRow> kSettings = {
    {"store_page_url", "URL", "the game's store page, named in the share text",
     [](Options& o, const std::string& v) -> std::string {
         if (!is_web_address(v)) return "is not an http(s) address";
         o.services.store_page_url = v;
         return "";
     }},
    {"developer_page_url", "URL", "the maker's page, opened by \"More Games\"",
     [](Options& o, const std::string& v) -> std::string {
         if (!is_web_address(v)) return "is not an http(s) address";
         o.services.developer_page_url = v;
         return "";
     }},
    {"adcolony_zone_id", "ID", "the video zone: vz and 18 hexadecimal digits",
     [](Options& o, const std::string& v) -> std::string {
         if (!is_zone_id(v)) return "is not \"vz\" and 18 hexadecimal digits";
         o.services.adcolony_zone_id = v;
         return "";
     }},
    {"adcolony_zone_name", "NAME", "the video zone's name",
     [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "is empty";
         o.services.adcolony_zone_name = v;
         return "";
     }},
    {"videos", "both|none|adcolony|unity",
     "which stand-in video services have a video ready (or a list: adcolony,unity)",
     [](Options& o, const std::string& v) -> std::string {
         // Parsed straight into the option, which is fine because parse_videos leaves its output
         // alone when it fails.
         if (!parse_videos(v, &o.videos)) {
             return "is not none, both, or a list of adcolony and unity";
         }
         return "";
     }},
    {"video_seconds", "SECONDS", "how long a stand-in video plays",
     [](Options& o, const std::string& v) -> std::string {
         double s = 0;
         // Anything from 0 to 3600 is accepted, fractions included. The local `s` keeps a refused
         // number out of the options.
         if (!parse_seconds(v, &s) || s > 3600) return "is not a number of seconds";
         o.video_seconds = s;
         return "";
     }},
    {"renderer", "auto|accelerated|software",
     "how the window draws; auto takes software where no GPU answers",
     [](Options& o, const std::string& v) -> std::string {
         if (!eng::parse_renderer_kind(v, &o.renderer)) {
             return "is not auto, accelerated or software";
         }
         return "";
     }},
    {"stats_overlay", "on|off", "the frame-statistics corner (F3 switches it in the window)",
     [](Options& o, const std::string& v) -> std::string {
         if (v != "on" && v != "off") return "is not on or off";
         o.stats_overlay = v == "on";
         return "";
     }},
    {"reduce_motion", "on|off", "calmer motion, as --reduce-motion",
     [](Options& o, const std::string& v) -> std::string {
         if (v != "on" && v != "off") return "is not on or off";
         // "off" stores false, which is not the same as unset, so it also overrides an earlier
         // --reduce-motion.
         o.reduce_motion = v == "on";
         return "";
     }},
};

using G = OptionGroup;

// Every option, in the order --help and the man page list them. A flag has no value name and
// its apply gets "".
const std::vector<OptionRow> kOptions = {
    {"--data-dir", "DIR", G::Playing,
     "the save folder (default $XDG_DATA_HOME/skorrath, else ~/.local/share/skorrath); the "
     "save is DIR/save.sqlite",
     [](Options& o, const std::string& v) { return a_path(o.data_dir, v); }},
    {"--assets", "DIR", G::Playing,
     "pictures, sounds and fonts (default: the pack beside the program, else "
     "../share/games/skorrath/assets from it)",
     [](Options& o, const std::string& v) { return a_path(o.assets_dir, v); }},
    {"--frame", "WxH", G::Playing,
     "the frame in pixels (default: a window that fits the screen, or opens as it last "
     "closed; 640x1136 headless); a window opened so leaves the remembered size alone",
     [](Options& o, const std::string& v) -> std::string {
         int w = 0, h = 0;
         // Both sides are parsed into locals first, so the options get a full frame or none.
         if (!parse_frame(v, &w, &h)) {
             return bad(v, "WIDTHxHEIGHT, each 1.." + std::to_string(kMaxFrameSide));
         }
         o.frame_width = w;
         o.frame_height = h;
         return "";
     }},
    {"--headless", nullptr, G::Automation,
     "run without a window, on simulated time as fast as the machine goes",
     [](Options& o, const std::string&) -> std::string {
         o.headless = true;
         return "";
     }},
    {"--seed", "N", G::Automation, "reproducible random numbers",
     [](Options& o, const std::string& v) -> std::string {
         uint64_t s = 0;
         if (!parse_u64(v, &s)) return bad(v, "a whole number 0..18446744073709551615");
         // The field is optional, so seed 0 remains different from no seed given.
         o.seed = s;
         return "";
     }},
    {"--script", "FILE", G::Automation, "timed events, one a line: at SECONDS EVENT",
     [](Options& o, const std::string& v) { return a_path(o.script_file, v); }},
    {"--run-for", "SECONDS", G::Automation, "stop after that long (headless: simulated seconds)",
     [](Options& o, const std::string& v) -> std::string {
         double s = 0;
         // Unlike video_seconds this has no upper limit, and 0 is allowed.
         if (!parse_seconds(v, &s)) return bad(v, "seconds, 0 or more");
         o.run_for = s;
         return "";
     }},
    {"--screenshot", "FILE", G::Automation, "write the last frame as a PNG at the end",
     [](Options& o, const std::string& v) { return a_path(o.screenshot_file, v); }},
    {"--dump-scene", "FILE", G::Automation, "write the scene as JSON at the end",
     [](Options& o, const std::string& v) { return a_path(o.dump_file, v); }},
    {"--record", "FILE", G::Automation, "write the session as a script a headless run replays",
     [](Options& o, const std::string& v) { return a_path(o.record_file, v); }},
    {"--log-random", "FILE", G::Automation, "write every random draw: time, function, range, value",
     [](Options& o, const std::string& v) { return a_path(o.random_log_file, v); }},
    {"--autoplay", nullptr, G::Automation,
     "(headless) a bot plays through taps from the save it finds; a new game to the end",
     [](Options& o, const std::string&) -> std::string {
         o.autoplay = true;
         return "";
     }},
    {"--report", "FILE", G::Automation,
     "(headless) per-stage and per-minute balance figures as JSON",
     [](Options& o, const std::string& v) { return a_path(o.report_file, v); }},
    {"--report-html", "FILE", G::Automation, "(headless) the same as a page with charts",
     [](Options& o, const std::string& v) { return a_path(o.report_html_file, v); }},
    {"--replay", "FILE", G::Automation,
     "play a recording headless with its frame, seed and video length, on a fresh save unless "
     "--data-dir is given",
     [](Options& o, const std::string& v) { return a_path(o.replay_file, v); }},
    {"--tables", "DIR", G::Automation,
     "balance tables from CSV files in DIR (see the README); a fresh save unless --data-dir is "
     "given",
     [](Options& o, const std::string& v) { return a_path(o.tables_dir, v); }},
    {"--setting", "KEY=VALUE", G::Developer, "one setting (repeatable), of the keys below",
     [](Options& o, const std::string& v) { return apply_setting(o, v); }},
    {"--settings", "FILE", G::Developer,
     "the same settings from a file, one KEY=VALUE a line, # comments",
     [](Options& o, const std::string& v) { return apply_settings_file(o, v); }},
    {"--verbose", nullptr, G::Developer, "report start-up timings on stderr",
     [](Options& o, const std::string&) -> std::string {
         o.verbose = true;
         return "";
     }},
    {"--version", nullptr, G::About, "print the version",
     [](Options& o, const std::string&) -> std::string {
         o.version = true;
         return "";
     }},
    {"--reduce-motion", nullptr, G::Playing,
     "no blinks, flashes or bouncing arrows, every rule and sound kept (without it a window "
     "follows the desktop's gtk-enable-animations setting, a browser the system's)",
     [](Options& o, const std::string&) -> std::string {
         o.reduce_motion = true;
         return "";
     }},
    {"--help", nullptr, G::About, "show this text (also -h)",
     [](Options& o, const std::string&) -> std::string {
         // Only noted here. Parsing goes on, so a bad argument after --help still gives an error.
         o.help = true;
         return "";
     }},
};

// One paragraph shared by the help and the man page. The pieces are joined as they stand, so each
// needs its own space at the end, and the text must hold no line break because roff() protects
// only the start of its input.
constexpr const char* kScriptEvents =
    "tap X Y, down X Y [FINGER], move X Y [FINGER] (moves the pointer; drags while down), up "
    "[FINGER], key NAME (back, space, enter, 1-4, m, a, o, f3, f11, left, right, up, down, tab, "
    "shift-tab), key-down NAME and key-up "
    "NAME (holding one of those but back), wheel DY [X Y] (notches; above 0 scrolls up), "
    "background, foreground, screenshot FILE, dump FILE, quit, share-result N, video-ready "
    "adcolony|unity yes|no, video-result N, video-close, cancel [FINGER] (the finger lost "
    "without a release). X and Y are frame pixels from the "
    "top-left corner; FINGER 0..9, default 0.";

// Printed by usage_text alone; options_roff has no section for the window's keys.
constexpr const char* kWindowKeys =
    "click = tap, Escape = back, arrows and Tab / Shift+Tab move the focus among the buttons, "
    "Space or Enter press the focused one (with no focus shown: tap the monster), 1-4 the "
    "bottom tabs, M map, "
    "A amulets, O options, wheel scrolls lists, F11 or Alt+Enter fullscreen, F3 frame "
    "statistics. A game controller: A = Space, B = back, X map, Y amulets, Start options, "
    "shoulder buttons the previous and next tab, right stick scrolls, D-pad and left stick "
    "the arrow keys.";

constexpr size_t kHelpWidth = 79;

// Appends `text` wrapped to the help's width, every line indented by `indent`; the first line
// continues `out`'s last line when that already reaches the indent.
void wrap(std::string& out, const std::string& text, size_t indent) {
    // Columns are counted from the last line break in `out`, or from its beginning if there is
    // none yet.
    size_t line_start = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
    // "    videos=both|none|adcolony|unity" takes 35 columns, past the settings' indent of 32, so
    // its help starts on a line of its own.
    if (out.size() - line_start > indent) {
        out += '\n';
        line_start = out.size();
    }
    // The test above ensures that the line is no longer than the indent, so this unsigned
    // subtraction cannot wrap round. "  --log-random FILE" has 19 characters and gets 5 spaces to
    // reach column 24.
    out.append(indent - (out.size() - line_start), ' ');
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word;) {
        const size_t column = out.size() - line_start;
        // The 1 is the space before the word: at column 70 a word of 8 still fits (79), and one of
        // 9 moves to the next line. The first word stays where it is whatever its length, and a
        // word is not split.
        if (!first && column + 1 + word.size() > kHelpWidth) {
            out += '\n';
            line_start = out.size();
            out.append(indent, ' ');
        } else if (!first) {
            out += ' ';
        }
        out += word;
        first = false;
    }
    // The closing line break lets the caller append its next entry directly at the start of a
    // line.
    out += '\n';
}

std::string term_of(const OptionRow& row) {
    return std::string(row.name) + (row.value ? std::string(" ") + row.value : "");
}

// Roff with its special characters escaped: hyphens are minus signs in option names, and a
// line may not start with a control character.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // "--data-dir" comes out as "\-\-data\-dir".
        if (c == '-' || c == '\\') out += '\\';
        out += c;
    }
    // Roff would take a leading dot or apostrophe for a request; \& prints nothing and moves it
    // off the start of the line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// Both tables are built during static initialisation, so code that runs from another file's static
// initialisers must not rely on them.
const std::vector<OptionRow>& option_table() { return kOptions; }
const std::vector<SettingRow>& setting_table() { return kSettings; }

const char* option_group_title(OptionGroup group) {
    switch (group) {
        case OptionGroup::Playing:
            return "Playing";
        case OptionGroup::Automation:
            return "Headless runs, scripts and tools";
        case OptionGroup::Developer:
            return "Developer settings (stand-ins for the phone's services, the window's drawing)";
        case OptionGroup::About:
            return "About";
    }
    // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new group lacks its title.
    return "";
}

std::string apply_setting(Options& o, const std::string& key_value) {
    // Splits at the first =, so a value may contain more of them, as a web address with a query
    // does. An = at the very start leaves no key and is refused.
    auto eq = key_value.find('=');
    if (eq == std::string::npos || eq == 0) {
        return "setting '" + eng::printable_excerpt(key_value) + "' is not of the form key=value";
    }
    auto trim = [](std::string s) {
        auto first = s.find_first_not_of(" \t");
        // An all-blank string becomes empty, which leaves it to the setting's own check to accept
        // or refuse.
        if (first == std::string::npos) return std::string();
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    };
    // Blanks around the = are dropped, so "videos = none" works as "videos=none" does.
    std::string key = trim(key_value.substr(0, eq));
    std::string value = trim(key_value.substr(eq + 1));
    for (const SettingRow& row : kSettings) {
        if (key != row.key) continue;
        // The value goes to the row as trimmed; a refusal then reads, for example, "setting
        // adcolony_zone_name: '' is empty".
        std::string why = row.apply(o, value);
        if (why.empty()) return "";
        return "setting " + eng::printable_excerpt(key) + ": '" + eng::printable_excerpt(value) +
               "' " + why;
    }
    return "unknown setting '" + eng::printable_excerpt(key) + "'";
}

// Stops at the first error. Options applied before it remain in the result, so callers must check
// ok() before using them.
ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    bool options_ended = false;
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        std::string name = args[i] == "-h" ? "--help" : args[i];
        // Covers bare words and single-dash arguments other than -h, and also anything after "--",
        // a second "--" included. A "--" at the very end is accepted.
        if (options_ended || name.rfind("--", 0) != 0) {
            r.error = "unexpected argument '" + args[i] + "'";
            break;
        }
        if (name == "--") {
            options_ended = true;
            continue;
        }
        std::optional<std::string> inline_value;
        // Cut at the first =, so "--setting=videos=none" gives the name --setting and the value
        // "videos=none". "--seed=" counts as having a value, an empty one, which its row then
        // refuses.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.erase(eq);
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : kOptions) {
            if (name == candidate.name) row = &candidate;
        }
        if (!row) {
            r.error = "unknown option '" + name + "'";
        } else if (!row->value && inline_value) {
            r.error = "option " + name + " takes no value";
        } else if (row->value && !inline_value && i + 1 >= args.size()) {
            // Given only when the option is the last argument and has no =; this test is what
            // makes reading args[i + 1] below valid.
            r.error = "option " + name + " needs a value";
        } else {
            // A separate value is taken whatever it looks like, and ++i keeps the loop from
            // reading it as an option: in "--data-dir --headless" the folder is named --headless.
            const std::string value = !row->value ? "" : inline_value ? *inline_value : args[++i];
            if (std::string why = row->apply(r.options, value); !why.empty()) {
                r.error = "option " + name + ": " + why;
            }
        }
    }
    return r;
}

std::string usage_text(const std::string& program) {
    std::string out = "usage: " + program +
                      " [options]\nPlays Skorrath in a window, or headless on simulated time.\n";
    constexpr size_t kOptionColumn = 24;
    constexpr size_t kSettingColumn = 32;
    // Rows are printed by group, and in table order within each. A new OptionGroup must be added
    // to this list and to the one in options_roff, or its rows will not be printed.
    for (OptionGroup group : {OptionGroup::Playing, OptionGroup::Automation, OptionGroup::Developer,
                              OptionGroup::About}) {
        out += '\n';
        wrap(out, std::string(option_group_title(group)) + ":", 0);
        for (const OptionRow& row : kOptions) {
            if (row.group != group) continue;
            // The term is left on an open line on purpose: wrap pads that line to the help column
            // and continues it.
            out += "  " + term_of(row);
            wrap(out, row.help, kOptionColumn);
            // The setting keys are listed right below the option that takes them. The row is
            // recognised by its name, here and in options_roff, so a rename has to change both
            // places.
            if (std::string(row.name) != "--setting") continue;
            for (const SettingRow& setting : kSettings) {
                out += "    " + std::string(setting.key) + "=" + setting.values;
                wrap(out, setting.help, kSettingColumn);
            }
        }
    }
    out += "\nScript events:\n";
    wrap(out, kScriptEvents, 2);
    out += "\nKeys in the window:\n";
    wrap(out, kWindowKeys, 2);
    return out;
}

// Walks the tables as usage_text does but leaves the wrapping to roff. Each .TP takes the next
// line as the term and the text after it as the indented description.
std::string options_roff() {
    std::string out;
    for (OptionGroup group : {OptionGroup::Playing, OptionGroup::Automation, OptionGroup::Developer,
                              OptionGroup::About}) {
        out += ".SS " + roff(option_group_title(group)) + "\n";
        for (const OptionRow& row : kOptions) {
            if (row.group != group) continue;
            out += ".TP\n";
            // .BI switches between bold and italic with each argument: the quoted name, with its
            // space, is bold and the value italic. The value is unquoted, so one containing a
            // space would be split and change font midway.
            out += row.value ? ".BI \"" + roff(row.name) + " \" " + roff(row.value) + "\n"
                             : ".B " + roff(row.name) + "\n";
            out += roff(row.help) + "\n";
            if (std::string(row.name) != "--setting") continue;
            // .RS and .RE indent the settings as a list inside the description of --setting.
            out += ".RS\n";
            for (const SettingRow& setting : kSettings) {
                out += ".TP\n.BI \"" + roff(setting.key) + "=\" " + roff(setting.values) + "\n";
                out += roff(setting.help) + "\n";
            }
            out += ".RE\n";
        }
    }
    out += ".SS Script events\n" + roff(kScriptEvents) + "\n";
    return out;
}

std::string version_text() { return std::string("skorrath ") + SKORRATH_VERSION; }

std::string help_hint(const std::string& program) { return "Try '" + program + " --help'."; }

}  // namespace skr
