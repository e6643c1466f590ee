/*
 * Turns command-line arguments into one set of options, with errors returned as text rather than
 * thrown or printed. Arguments are read left to right; service settings, given singly or as lines
 * of a file, all pass through the same key=value routine, so both forms obey the same checks. The
 * small parsers at the top accept a text only if the whole of it is valid. The first error ends
 * the reading, and the caller must check for it before using the options. The help and version
 * texts are built here too.
 */
#include "host/options.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/printable_text.h"
#include "host/text_file_limits.h"
#include "host/url_opener.h"

namespace skr {
namespace {

constexpr int kMaxFrameSide = 16384;

// The whole text must be digits: from_chars stops at the first character it can't use, so "12x"
// converts to 12 but fails the end test. A number above 64 bits fails through ec. After a false
// return *out may already hold the leading digits, so callers use it only on true.
bool parse_u64(const std::string& s, uint64_t* out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parse_side(const std::string& s, int* out) {
    uint64_t v = 0;
    // The range is tested on the 64-bit value before the cast; 4294967936 would otherwise narrow
    // to 640 in a 32-bit int and pass for a good side.
    if (!parse_u64(s, &v) || v == 0 || v > kMaxFrameSide) return false;
    *out = static_cast<int>(v);
    return true;
}

// Fractions and exponents are accepted, so "1e3" is 1000. from_chars also reads "inf" and "nan",
// which isfinite refuses, and "-1", which the last test refuses. As with parse_u64, *out means
// nothing after a false return.
bool parse_seconds(const std::string& s, double* out) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*out) && *out >= 0;
}

// Splits at the first lowercase x: "640x1136" gives 640 and 1136, while "640x1136x2" fails because
// its second part is not all digits. *w may be written even when the height is refused, so the
// caller passes locals.
bool parse_frame(const std::string& s, int* w, int* h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parse_side(s.substr(0, x), w) && parse_side(s.substr(x + 1), h);
}

bool is_zone_id(const std::string& s) {
    if (s.size() != 20 || s.rfind("vz", 0) != 0) return false;
    for (size_t i = 2; i < s.size(); ++i) {
        // The cast matters: isxdigit is undefined for negative values, which a plain char above
        // 127 can be.
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Starts from both services off, so the list replaces the earlier choice instead of adding to it:
// "unity" alone turns adcolony off. *out is written only on success. "none" counts only as the
// whole text; inside a list it is refused.
bool parse_videos(const std::string& s, VideoReadiness* out) {
    VideoReadiness v{false, false};
    if (s == "none") {
        *out = v;
        return true;
    }
    std::stringstream in(s);
    std::string item;
    bool any = false;
    // getline yields no item after a final comma, so "unity," passes, but the empty item in
    // "adcolony,,unity" falls to the refusal below.
    while (std::getline(in, item, ',')) {
        if (item == "adcolony") {
            v.adcolony = true;
        } else if (item == "unity") {
            v.unity = true;
        } else if (item == "both") {
            v = {true, true};
        } else {
            return false;
        }
        any = true;
    }
    // An empty text yields no item at all and is refused here; switching both off takes an
    // explicit "none".
    if (!any) return false;
    *out = v;
    return true;
}

// Applies the lines in order and returns "" or the first error with its path and line number.
// Settings from the lines before the bad one stay applied, so the options must not be used after
// an error.
std::string apply_settings_file(Options& o, const std::string& path) {
    std::string text;
    if (std::string why = read_limited_text_file(path, &text); !why.empty()) {
        // "cannot read" needs a sentence of its own; the other reasons are worded to follow "is".
        return "--settings: " +
               (why == "cannot read" ? "cannot read '" + path + "'" : "'" + path + "' is " + why);
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Measured before the comment is cut off, so a long comment counts towards the limit too.
        if (line.size() > kMaxTextLineBytes) {
            return path + ":" + std::to_string(number) + ": line is longer than " +
                   std::to_string(kMaxTextLineBytes) + " characters";
        }
        // A # starts a comment wherever it stands, so a value in a file can't contain one;
        // --setting on the command line has no such rule. Lines left blank are skipped but still
        // counted in the number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // Dropping \r here lets files with CRLF line ends work, since the trim in apply_setting
        // removes only spaces and tabs.
        auto last = line.find_last_not_of(" \t\r");
        std::string err = apply_setting(o, line.substr(first, last - first + 1));
        if (!err.empty()) return path + ":" + std::to_string(number) + ": " + err;
    }
    return "";
}

}  // namespace

// Returns "" when the setting was taken, else a message for the user without file or option name,
// which the callers put in front. The key decides the check; a repeated key overwrites the earlier
// value.
std::string apply_setting(Options& o, const std::string& key_value) {
    // Only the first = separates, so an address with = in its query stays whole. "video_seconds =
    // 5" becomes key "video_seconds" and value "5" after trimming.
    auto eq = key_value.find('=');
    if (eq == std::string::npos || eq == 0) {
        return "setting '" + eng::printable_excerpt(key_value) + "' is not of the form key=value";
    }
    auto trim = [](std::string s) {
        auto first = s.find_first_not_of(" \t");
        if (first == std::string::npos) return std::string();
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    };
    std::string key = trim(key_value.substr(0, eq));
    std::string value = trim(key_value.substr(eq + 1));
    auto bad = [&](const std::string& why) {
        return "setting " + eng::printable_excerpt(key) + ": '" + eng::printable_excerpt(value) +
               "' " + why;
    };
    if (key == "store_page_url" || key == "developer_page_url") {
        if (!is_web_address(value)) return bad("is not an http(s) address");
        (key == "store_page_url" ? o.services.store_page_url : o.services.developer_page_url) =
            value;
    } else if (key == "adcolony_zone_id") {
        if (!is_zone_id(value)) return bad("is not \"vz\" and 18 hexadecimal digits");
        o.services.adcolony_zone_id = value;
    } else if (key == "adcolony_zone_name") {
        if (value.empty()) return bad("is empty");
        o.services.adcolony_zone_name = value;
    } else if (key == "videos") {
        // Parsed straight into the options, which is sound because parse_videos leaves its target
        // alone when it fails.
        if (!parse_videos(value, &o.videos)) {
            return bad("is not none, both, or a list of adcolony and unity");
        }
    } else if (key == "video_seconds") {
        double s = 0;
        // The limit is one hour: 3600 itself is taken, 3601 gets the same message as a text that
        // is no number.
        if (!parse_seconds(value, &s) || s > 3600) return bad("is not a number of seconds");
        o.video_seconds = s;
    } else if (key == "stats_overlay") {
        if (value != "on" && value != "off") return bad("is not on or off");
        // The check above leaves just two possible values, so anything but "on" is "off" here.
        o.stats_overlay = value == "on";
    } else if (key == "reduce_motion") {
        if (value != "on" && value != "off") return bad("is not on or off");
        o.reduce_motion = value == "on";
    } else if (key == "renderer") {
        if (!eng::parse_renderer_kind(value, &o.renderer)) {
            return bad("is not auto, accelerated or software");
        }
    } else {
        return "unknown setting '" + eng::printable_excerpt(key) + "'";
    }
    return "";
}

// Stops at the first error, with the options of earlier arguments already set in the result. Order
// matters: a repeated option overwrites, and --setting and --settings act at their place in the
// line, so the later one wins for the same key. --help doesn't end the reading, so a wrong option
// after it is still an error.
ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool options_ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // The program takes no positional arguments, so a bare word is an error, and so is
        // anything that follows "--".
        if (options_ended || (name.rfind("--", 0) != 0 && name != "-h")) {
            r.error = "unexpected argument '" + name + "'";
            break;
        }
        if (name == "--") {
            options_ended = true;
            continue;
        }
        std::optional<std::string> inline_value;
        if (name.rfind("--", 0) == 0) {
            // Cut at the first =, so "--setting=renderer=software" gives the name "--setting" and
            // the value "renderer=software". name is a copy of the argument because it is
            // shortened here.
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.erase(eq);
            }
        }
        // Both lambdas below report through r.error, as they can't leave the loop themselves:
        // after flag() the check at the foot of the loop does it, after value() the caller's own
        // break.
        auto flag = [&](bool& field) {
            if (inline_value) {
                r.error = "option " + name + " takes no value";
                return;
            }
            field = true;
        };
        // Fetches the option's value; sets the error when it is missing.
        auto value = [&]() -> std::optional<std::string> {
            if (inline_value) return inline_value;
            if (i + 1 >= args.size()) {
                r.error = "option " + name + " needs a value";
                return std::nullopt;
            }
            // Moves the loop's own index on, so the value is not read again as an option. It is
            // taken as it stands, even when it begins with "--".
            return args[++i];
        };
        auto bad_value = [&](const std::string& v, const std::string& want) {
            r.error = "option " + name + ": bad value '" + v + "' (" + want + ")";
        };

        if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else if (name == "--verbose") {
            flag(o.verbose);
        } else if (name == "--reduce-motion") {
            // flag() needs a plain bool to write to; through this local, reduce_motion is set only
            // if the option was accepted and otherwise keeps its earlier state.
            bool on = false;
            flag(on);
            if (on) o.reduce_motion = true;
        } else if (name == "--autoplay") {
            flag(o.autoplay);
        } else if (name == "--record" || name == "--log-random" || name == "--report" ||
                   name == "--report-html") {
            auto v = value();
            if (!v) break;
            if (v->empty()) {
                bad_value(*v, "a path");
                break;
            }
            // The last arm takes whichever name is left, so a name added to the condition above
            // needs an arm of its own here, or its path lands in report_html_file.
            std::optional<std::string>& field = name == "--record"       ? o.record_file
                                                : name == "--log-random" ? o.random_log_file
                                                : name == "--report"     ? o.report_file
                                                                         : o.report_html_file;
            field = *v;
        } else if (name == "--replay" || name == "--tables") {
            auto v = value();
            if (!v) break;
            if (v->empty()) {
                bad_value(*v, "a path");
                break;
            }
            (name == "--replay" ? o.replay_file : o.tables_dir) = *v;
        } else if (name == "--data-dir" || name == "--assets" || name == "--script" ||
                   name == "--screenshot" || name == "--dump-scene") {
            auto v = value();
            if (!v) break;
            if (v->empty()) {
                bad_value(*v, "a path");
                break;
            }
            // Same pattern as for the report files: dump_file receives every name without an arm.
            std::optional<std::string>& field = name == "--data-dir"     ? o.data_dir
                                                : name == "--assets"     ? o.assets_dir
                                                : name == "--script"     ? o.script_file
                                                : name == "--screenshot" ? o.screenshot_file
                                                                         : o.dump_file;
            field = *v;
        } else if (name == "--frame") {
            auto v = value();
            if (!v) break;
            // Width and height are stored together, after both have passed; main looks at the
            // width alone to tell whether a frame was given.
            int w = 0, h = 0;
            if (!parse_frame(*v, &w, &h)) {
                bad_value(*v, "WIDTHxHEIGHT, each 1.." + std::to_string(kMaxFrameSide));
                break;
            }
            o.frame_width = w;
            o.frame_height = h;
        } else if (name == "--seed") {
            auto v = value();
            if (!v) break;
            uint64_t s = 0;
            if (!parse_u64(*v, &s)) {
                bad_value(*v, "a whole number 0..18446744073709551615");
                break;
            }
            o.seed = s;
        } else if (name == "--run-for") {
            auto v = value();
            if (!v) break;
            double s = 0;
            if (!parse_seconds(*v, &s)) {
                bad_value(*v, "seconds, 0 or more");
                break;
            }
            // A value of 0 is kept as given and differs from no --run-for at all, for which main
            // passes -1.
            o.run_for = s;
        } else if (name == "--setting") {
            auto v = value();
            if (!v) break;
            // The messages nest, as in "option --setting: setting video_seconds: 'x' is not a
            // number of seconds".
            if (std::string err = apply_setting(o, *v); !err.empty()) {
                r.error = "option --setting: " + err;
                break;
            }
        } else if (name == "--settings") {
            auto v = value();
            if (!v) break;
            if (std::string err = apply_settings_file(o, *v); !err.empty()) {
                r.error = "option --settings: " + err;
                break;
            }
        } else {
            r.error = "unknown option '" + name + "'";
        }
        if (!r.error.empty()) break;
    }
    return r;
}

// The adjacent literals join into one string, so each line must carry its own \n. The option
// names, setting keys and accepted values are repeated here by hand: a change in parse_options or
// apply_setting has to be made here as well.
std::string usage_text(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "Plays Skorrath in a window, or headless on simulated time.\n"
           "\n"
           "  --headless            run without a window, as fast as the machine goes\n"
           "  --data-dir DIR        save folder (default $XDG_DATA_HOME/skorrath, else\n"
           "                        ~/.local/share/skorrath); the save is DIR/save.sqlite\n"
           "  --assets DIR          pictures, sounds and fonts (default: assets next to the\n"
           "                        executable, else ../share/skorrath/assets from it)\n"
           "  --frame WxH           frame in pixels (default 640x1136 headless; a window fits\n"
           "                        the screen, or opens as last time)\n"
           "  --seed N              reproducible random numbers\n"
           "  --script FILE         timed events, one a line: at SECONDS EVENT\n"
           "  --run-for SECONDS     stop after that long (headless: simulated seconds)\n"
           "  --screenshot FILE     write the last frame as a PNG at the end\n"
           "  --dump-scene FILE     write the scene as JSON at the end\n"
           "  --setting KEY=VALUE   a service setting (repeatable):\n"
           "                          store_page_url, developer_page_url (http(s) addresses),\n"
           "                          adcolony_zone_id (vz + 18 hex digits), adcolony_zone_name,\n"
           "                          videos (both, none, adcolony, unity, adcolony,unity),\n"
           "                          video_seconds (length of the stand-in video),\n"
           "                          renderer (auto, accelerated, software: how the window\n"
           "                          draws; auto takes software where no GPU is reachable)\n"
           "                          stats_overlay (on, off: the frame-statistics corner;\n"
           "                          F3 switches it in the window)\n"
           "                          reduce_motion (on, off: no blinks, flashes, bouncing)\n"
           "  --settings FILE       the same settings, one KEY=VALUE a line, # comments\n"
           "  --record FILE         write the session as a script a headless run replays\n"
           "  --replay FILE         play a recording headless with its frame, seed and video\n"
           "                        length, on a fresh save unless --data-dir is given\n"
           "  --tables DIR          balance tables from CSV files in DIR (see the README);\n"
           "                        a fresh save unless --data-dir is given\n"
           "  --log-random FILE     write every random draw: function, range, value\n"
           "  --autoplay            (headless) a bot plays through taps, from a new game to the "
           "end\n"
           "  --report FILE         (headless) per-stage and per-minute balance figures as JSON\n"
           "  --report-html FILE    (headless) the same as a page with charts\n"
           "  --reduce-motion       no blinks, flashes or bouncing (a window follows the\n"
           "                        desktop's animation setting without it)\n"
           "  --verbose             report start-up timing on stderr\n"
           "  --version             print the version\n"
           "  --help                show this text\n"
           "\n"
           "Script events: tap X Y, down X Y [FINGER], move X Y [FINGER] (moves the pointer;\n"
           "drags while down), up [FINGER], key NAME (back, space, enter, 1-4, m, a, o, f3,\n"
           "f11, left, right, up, down, tab, shift-tab), key-down NAME and key-up NAME\n"
           "(holding one of those but back), wheel DY [X Y] (notches; above 0 scrolls up),\n"
           "background, foreground, screenshot FILE, dump FILE, quit, share-result N,\n"
           "video-ready adcolony|unity yes|no, video-result N, video-close, cancel [FINGER]\n"
           "(the finger lost without a release). X and Y are frame pixels from the top-left\n"
           "corner; FINGER 0..9, default 0.\n"
           "\n"
           "Keys in the window: click = tap, Escape = back, arrows and Tab / Shift+Tab move\n"
           "the focus, Space or Enter press it (with no focus shown: tap the monster),\n"
           "1-4 the bottom tabs, M map, A amulets, O options, wheel scrolls lists,\n"
           "F11 or Alt+Enter fullscreen, F3 frame statistics.\n";
}

// Uses the same version macro that main hands to load_replay.
std::string version_text() { return std::string("skorrath ") + SKORRATH_VERSION; }

std::string help_hint(const std::string& program) { return "Try '" + program + " --help'."; }

}  // namespace skr
