/*
 * Turns script text into a list of timed events, or into one error that names the place.
 * load_script reads the file and hands its text to parse_script, which goes line by line, drops
 * comments and blanks, and gives each remaining line to a fresh LineParser. Inside the parser an
 * empty string means success and any other string is the reason, passed up unchanged until
 * parse_script puts the file name and line number before it. The first bad line ends the parse
 * with no events kept. Sorting by time comes last, once the file order has been checked.
 */
#include "host/common/script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/platform/printable_text.h"
#include "host/common/text_file_limits.h"

namespace skr {
namespace {

// One set of blanks for telling empty lines, words and file names apart: a line the splitter
// finds no word in must also count as blank.
constexpr const char* kBlanks = " \t\r\f\v";
constexpr size_t kMaxLineBytes = kMaxTextLineBytes;

// A run of blanks counts as one separator and blanks at either end are skipped, so no word is ever
// empty: "  at  1.5 tap" gives "at", "1.5" and "tap".
std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    size_t pos = s.find_first_not_of(kBlanks);
    while (pos != std::string::npos) {
        const size_t end = s.find_first_of(kBlanks, pos);
        words.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? end : s.find_first_not_of(kBlanks, end);
    }
    return words;
}

// The whole word must be a finite number: "1.5s" fails because the end is not reached, and "inf"
// or "nan" fail on isfinite.
bool parse_number(const std::string& s, double* out) {
    // strtod would take a leading plus that from_chars refuses, and would read an empty word as 0
    // with the end test passing; both are turned away before either is called.
    if (s.empty() || s[0] == '+') return false;
#ifdef __EMSCRIPTEN__
    // Its C++ library has no floating-point from_chars; the page never changes the C locale.
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(*out);
#else
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(*out);
#endif
}

// A minus sign is accepted, so callers that need 0 or more check that themselves. "12x" fails on
// the end test, and a number too big for an int fails on ec.
bool parse_int(const std::string& s, int* out) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Text after the first `skip` words, trimmed: file names may hold spaces.
std::string rest_after(const std::string& line, int skip) {
    // With skip 3, "at 2 dump my shot.json" leaves pos just after "dump", and the text from the
    // next non-blank on, "my shot.json", is returned with its inner space.
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        // If no word is left this gives npos, and the next search from npos gives npos too, so the
        // one test below covers both a missing word and a line ending right after it.
        pos = line.find_first_not_of(kBlanks, pos);
        pos = line.find_first_of(kBlanks, pos);
        if (pos == std::string::npos) return "";
    }
    size_t first = line.find_first_not_of(kBlanks, pos);
    if (first == std::string::npos) return "";
    size_t last = line.find_last_not_of(kBlanks);
    return line.substr(first, last - first + 1);
}

// Parses one line that holds at least one word. Word 0 is "at", word 1 the time, word 2 the event
// name, and the arguments start at word 3, which is where the fixed indexes below come from.
class LineParser {
  public:
    LineParser(const std::string& line, int frame_w, int frame_h)
        : line_(line), words_(split_words(line)), frame_w_(frame_w), frame_h_(frame_h) {}

    // Returns an error text, or empty with *out filled.
    std::string parse(ScriptEvent* out) {
        // Reading word 0 unchecked relies on parse_script skipping blank lines with the same set
        // of blanks the splitter uses.
        if (words_[0] != "at") return "expected 'at SECONDS EVENT', found '" + words_[0] + "'";
        if (words_.size() < 2) return "missing the time after 'at'";
        if (!parse_number(words_[1], &out->at) || out->at < 0) {
            return "bad time '" + words_[1] + "' (seconds, 0 or more)";
        }
        if (words_.size() < 3) return "missing the event after the time";
        return parse_event(words_[2], &out->action);
    }

  private:
    std::string parse_event(const std::string& what, ScriptAction* out) {
        // Cannot wrap below zero, as parse() has already made sure of three words.
        const size_t args = words_.size() - 3;
        // Checks for an exact argument count. It has to run before point() or a direct words_[3],
        // since those index without looking at the size.
        auto want = [&](size_t n, const std::string& form) -> std::string {
            if (args == n) return "";
            return "'" + what + "' takes " + form;
        };
        if (what == "tap") {
            if (auto e = want(2, "X Y"); !e.empty()) return e;
            float x = 0, y = 0;
            if (auto e = point(&x, &y); !e.empty()) return e;
            *out = ev::Tap{x, y};
        } else if (what == "down" || what == "move") {
            if (args != 2 && args != 3) return "'" + what + "' takes X Y [FINGER]";
            float x = 0, y = 0;
            if (auto e = point(&x, &y); !e.empty()) return e;
            int finger = 0;
            // The finger follows X and Y: in "at 1 down 10 20 2" it is word 5.
            if (auto e = finger_at(5, &finger); !e.empty()) return e;
            if (what == "move") {
                *out = ev::Move{x, y, finger};
            } else {
                *out = ev::Down{x, y, finger};
            }
        } else if (what == "up" || what == "cancel") {
            if (args > 1) return "'" + what + "' takes [FINGER]";
            int finger = 0;
            // No coordinates here, so the finger is already word 3.
            if (auto e = finger_at(3, &finger); !e.empty()) return e;
            if (what == "up") {
                *out = ev::Up{finger};
            } else {
                *out = ev::Cancel{finger};
            }
        } else if (what == "video-close") {
            if (auto e = want(0, "nothing more"); !e.empty()) return e;
            *out = ev::VideoClose{};
        } else if (what == "background" || what == "foreground" || what == "quit") {
            if (auto e = want(0, "nothing more"); !e.empty()) return e;
            if (what == "background") *out = ev::Background{};
            if (what == "foreground") *out = ev::Foreground{};
            if (what == "quit") *out = ev::Quit{};
        } else if (what == "key" || what == "key-down" || what == "key-up") {
            const std::string names =
                "back, space, enter, 1, 2, 3, 4, m, a, o, f3, f11, left, right, up, down, tab or "
                "shift-tab";
            if (args != 1) return "'" + what + "' takes one key name: " + names;
            // Only the plain "key" form turns "back" into its own event; after key-down and key-up
            // the name goes through the desktop key lookup like the others.
            if (what == "key" && words_[3] == "back") {
                *out = ev::KeyBack{};
                return "";
            }
            std::optional<eng::DesktopKey> key = desktop_key_named(words_[3]);
            if (!key) return "unknown key '" + words_[3] + "' (" + names + ")";
            const auto phase = what == "key"        ? ev::Key::Phase::Press
                               : what == "key-down" ? ev::Key::Phase::Down
                                                    : ev::Key::Phase::Up;
            *out = ev::Key{*key, phase};
        } else if (what == "wheel") {
            if (args != 1 && args != 3) return "'wheel' takes DY, or DY X Y";
            double dy = 0;
            // Scrolls either way up to 1000 notches; 0 is refused.
            if (!parse_number(words_[3], &dy) || dy == 0 || std::abs(dy) > 1000) {
                return "bad wheel amount '" + words_[3] + "' (notches, not 0)";
            }
            ev::Wheel w{static_cast<float>(dy), std::nullopt, std::nullopt};
            if (args == 3) {
                float x = 0, y = 0;
                // DY takes word 3, so the point starts at word 4.
                if (auto e = point(&x, &y, 4); !e.empty()) return e;
                w.x = x;
                w.y = y;
            }
            *out = w;
        } else if (what == "screenshot" || what == "dump") {
            // Taken from the raw line, not from the words, and without want(): a name with spaces
            // would count as several arguments.
            std::string file = rest_after(line_, 3);
            if (file.empty()) return "'" + what + "' takes FILE";
            if (what == "screenshot") {
                *out = ev::Screenshot{file};
            } else {
                *out = ev::Dump{file};
            }
        } else if (what == "share-result" || what == "video-result") {
            if (auto e = want(1, "N"); !e.empty()) return e;
            int n = 0;
            if (!parse_int(words_[3], &n)) return "bad result code '" + words_[3] + "'";
            if (what == "share-result") {
                *out = ev::ShareResult{n};
            } else {
                *out = ev::VideoResult{n};
            }
        } else if (what == "video-ready") {
            if (auto e = want(2, "adcolony|unity yes|no"); !e.empty()) return e;
            ev::VideoReady v{};
            if (words_[3] == "adcolony") {
                v.service = ev::VideoReady::Service::AdColony;
            } else if (words_[3] == "unity") {
                v.service = ev::VideoReady::Service::Unity;
            } else {
                return "unknown video service '" + words_[3] + "' (adcolony or unity)";
            }
            if (words_[4] != "yes" && words_[4] != "no") {
                return "bad readiness '" + words_[4] + "' (yes or no)";
            }
            v.ready = words_[4] == "yes";
            *out = v;
        } else {
            return "unknown event '" + what + "'";
        }
        return "";
    }

    // The optional finger number in word `index`; finger 0 when the line ends before it.
    std::string finger_at(size_t index, int* finger) {
        *finger = 0;
        if (words_.size() <= index) return "";
        if (!parse_int(words_[index], finger) || *finger < 0 || *finger > ev::kMaxFinger) {
            return "bad finger '" + words_[index] + "' (0 to " + std::to_string(ev::kMaxFinger) +
                   ")";
        }
        return "";
    }

    // Reads the words at `first` and `first + 1`, which the caller must know to exist. The far
    // edges are outside: in a frame 640 wide, X may be 0 or 639.5 but not 640.
    std::string point(float* x, float* y, size_t first = 3) {
        const std::string& wx = words_[first];
        const std::string& wy = words_[first + 1];
        double px = 0, py = 0;
        if (!parse_number(wx, &px)) return "bad X '" + wx + "'";
        if (!parse_number(wy, &py)) return "bad Y '" + wy + "'";
        if (px < 0 || py < 0 || px >= frame_w_ || py >= frame_h_) {
            return "point (" + wx + ", " + wy + ") is outside the " + std::to_string(frame_w_) +
                   "x" + std::to_string(frame_h_) + " frame";
        }
        *x = static_cast<float>(px);
        *y = static_cast<float>(py);
        return "";
    }

    // A reference, so the line must outlive the parser; parse_script uses each parser as a
    // temporary while its line is unchanged.
    const std::string& line_;
    std::vector<std::string> words_;
    int frame_w_;
    int frame_h_;
};

}  // namespace

ScriptParse parse_script(const std::string& text, const std::string& name, int frame_width,
                         int frame_height) {
    ScriptParse r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so messages give the line number an editor shows.
        ++number;
        // Measured before the comment is cut off, so a long comment counts towards the limit.
        if (line.size() > kMaxLineBytes) {
            r.error = name + ":" + std::to_string(number) + ": line is longer than " +
                      std::to_string(kMaxLineBytes) + " characters";
            r.script.events.clear();
            return r;
        }
        // A '#' cuts the line wherever it stands, even within a file name: "at 1 dump a#1.json"
        // names the file "a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // The '\r' that getline leaves from a CRLF file counts as a blank, so an empty line is
        // still skipped there.
        if (line.find_first_not_of(kBlanks) == std::string::npos) continue;
        ScriptEvent e;
        e.line = number;
        std::string err = LineParser(line, frame_width, frame_height).parse(&e);
        if (!err.empty()) {
            // The line's own words come back in the reason: printable and short.
            r.error = name + ":" + std::to_string(number) + ": " + eng::printable_excerpt(err, 200);
            r.script.events.clear();
            return r;
        }
        // back() is the previous event in the file, because sorting waits until after the loop.
        // With times 5, 2, 1 the line with 2 is noted and later ones leave it alone; 0 can mean
        // "none" since lines count from 1.
        if (!r.script.events.empty() && e.at < r.script.events.back().at &&
            r.script.first_line_back_in_time == 0) {
            r.script.first_line_back_in_time = number;
        }
        r.script.events.push_back(std::move(e));
    }
    // Stability matters for a down and an up at the same time: swapped, the finger would be let go
    // before it was pressed.
    std::stable_sort(r.script.events.begin(), r.script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return r;
}

ScriptParse load_script(const std::string& path, int frame_width, int frame_height) {
    std::string text;
    if (std::string why = read_limited_text_file(path, &text); !why.empty()) {
        ScriptParse r;
        // The exact text "cannot read" is matched here; any other reason is worded to follow
        // "script is ". No line number is given, as no line was parsed.
        r.error =
            path + ": " + (why == "cannot read" ? "cannot read the script" : "script is " + why);
        return r;
    }
    return parse_script(text, path, frame_width, frame_height);
}

}  // namespace skr
