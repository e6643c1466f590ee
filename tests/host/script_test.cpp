/*
 * Exercises the parser that turns a text script into timed events. Most tests pass text through
 * the small parse helper and look at the returned ScriptParse, which carries either a script or an
 * error. Good scripts are checked for the kind, figures, source line and order of their events;
 * bad ones for a message that starts with file and line, and for holding no events. The last test
 * goes through load_script, which adds reading the file and its own failures.
 */
#include "host/common/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "run_binary.h"

namespace skr {
namespace {

// Fixes the name that error messages start with and a 540x960 frame, against which the parser
// checks coordinates.
ScriptParse parse(const std::string& text) { return parse_script(text, "play.txt", 540, 960); }

TEST(Script, EveryEventKindParses) {
    ScriptParse r = parse(
        "# a whole session\n"
        "at 3.5 tap 270 480\n"
        "at 4 down 10 20   # press and hold\n"
        "at 4.5 up\n"
        "at 5 key back\n"
        "\n"
        "at 6 background\n"
        "at 7 foreground\n"
        "at 8 screenshot shots/first frame.png\n"
        "at 8 dump out.json\n"
        "at 9 share-result 1\n"
        "at 9 video-ready adcolony no\n"
        "at 9 video-ready unity yes\n"
        "at 9 video-result -1\n"
        "at 10 quit\n"
        "at 11 move 30 40  # drags the finger that is down\n"
        "at 12 down 50 60 3\n"
        "at 12 move 55 65 3\n"
        "at 12 up 3\n"
        "at 13 video-close\n"
        "at 14 cancel\n"
        "at 14 cancel 4\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& e = r.script.events;
    // Twenty-two lines less the comment line and the blank one. Quit stands in the middle and does
    // not stop the parser.
    ASSERT_EQ(e.size(), 20u);
    auto tap = std::get<ev::Tap>(e[0].action);
    EXPECT_DOUBLE_EQ(e[0].at, 3.5);
    EXPECT_FLOAT_EQ(tap.x, 270);
    EXPECT_FLOAT_EQ(tap.y, 480);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_FLOAT_EQ(std::get<ev::Down>(e[1].action).y, 20);
    EXPECT_TRUE(std::holds_alternative<ev::Up>(e[2].action));
    EXPECT_TRUE(std::holds_alternative<ev::KeyBack>(e[3].action));
    EXPECT_EQ(e[4].line, 7);
    EXPECT_TRUE(std::holds_alternative<ev::Background>(e[4].action));
    EXPECT_TRUE(std::holds_alternative<ev::Foreground>(e[5].action));
    // The file name runs to the end of the line, so blanks inside it are kept.
    EXPECT_EQ(std::get<ev::Screenshot>(e[6].action).file, "shots/first frame.png");
    EXPECT_EQ(std::get<ev::Dump>(e[7].action).file, "out.json");
    EXPECT_EQ(std::get<ev::ShareResult>(e[8].action).code, 1);
    auto ready = std::get<ev::VideoReady>(e[9].action);
    EXPECT_EQ(ready.service, ev::VideoReady::Service::AdColony);
    EXPECT_FALSE(ready.ready);
    auto unity = std::get<ev::VideoReady>(e[10].action);
    EXPECT_EQ(unity.service, ev::VideoReady::Service::Unity);
    EXPECT_TRUE(unity.ready);
    EXPECT_EQ(std::get<ev::VideoResult>(e[11].action).code, -1);
    EXPECT_TRUE(std::holds_alternative<ev::Quit>(e[12].action));
    auto move = std::get<ev::Move>(e[13].action);
    EXPECT_FLOAT_EQ(move.x, 30);
    EXPECT_FLOAT_EQ(move.y, 40);
    // A touch event without a finger number means finger 0, which lets the plain down, move and up
    // lines work on the same finger.
    EXPECT_EQ(move.finger, 0);
    EXPECT_EQ(std::get<ev::Down>(e[1].action).finger, 0);
    EXPECT_EQ(std::get<ev::Up>(e[2].action).finger, 0);
    auto down3 = std::get<ev::Down>(e[14].action);
    EXPECT_EQ(down3.finger, 3);
    EXPECT_FLOAT_EQ(down3.x, 50);
    EXPECT_EQ(std::get<ev::Move>(e[15].action).finger, 3);
    EXPECT_EQ(std::get<ev::Up>(e[16].action).finger, 3);
    EXPECT_TRUE(std::holds_alternative<ev::VideoClose>(e[17].action));
    EXPECT_EQ(std::get<ev::Cancel>(e[18].action).finger, 0);
    EXPECT_EQ(std::get<ev::Cancel>(e[19].action).finger, 4);
    // Zero means that no line goes back in time; real line numbers start at 1.
    EXPECT_EQ(r.script.first_line_back_in_time, 0) << "this file is in time order";
}

TEST(Script, DesktopKeysAndTheWheel) {
    ScriptParse r = parse(
        "at 1 key space\n"
        "at 1 key-down enter\n"
        "at 1 key-up enter\n"
        "at 1 key 4\n"
        "at 1 key f11\n"
        "at 2 wheel -2.5\n"
        "at 2 wheel 1 100 200\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& e = r.script.events;
    ASSERT_EQ(e.size(), 7u);
    struct Want {
        eng::DesktopKey key;
        ev::Key::Phase phase;
    };
    const Want keys[] = {{eng::DesktopKey::Space, ev::Key::Phase::Press},
                         {eng::DesktopKey::Enter, ev::Key::Phase::Down},
                         {eng::DesktopKey::Enter, ev::Key::Phase::Up},
                         {eng::DesktopKey::Digit4, ev::Key::Phase::Press},
                         {eng::DesktopKey::F11, ev::Key::Phase::Press}};
    // The first five events are keys and the two after them wheel turns. A plain key is a Press, a
    // phase of its own rather than a Down followed by an Up.
    for (size_t i = 0; i < std::size(keys); ++i) {
        const auto& k = std::get<ev::Key>(e[i].action);
        EXPECT_EQ(k.key, keys[i].key) << i;
        EXPECT_EQ(k.phase, keys[i].phase) << i;
    }
    const auto& here = std::get<ev::Wheel>(e[5].action);
    EXPECT_FLOAT_EQ(here.dy, -2.5f);
    // Without X and Y the position stays empty instead of becoming 0 0, which would be a real
    // point in the frame.
    EXPECT_FALSE(here.x);
    const auto& there = std::get<ev::Wheel>(e[6].action);
    EXPECT_FLOAT_EQ(*there.x, 100);
    EXPECT_FLOAT_EQ(*there.y, 200);
    // Collects the keys already met, so that two names for one key are caught. The name lookup
    // must also work both ways, giving back exactly the name it was asked for.
    std::set<eng::DesktopKey> seen;
    for (const char* name : {"space", "enter", "1", "2", "3", "4", "m", "a", "o", "f3", "f11",
                             "left", "right", "up", "down", "tab", "shift-tab"}) {
        auto key = desktop_key_named(name);
        ASSERT_TRUE(key) << name;
        EXPECT_STREQ(desktop_key_name(*key), name);
        EXPECT_TRUE(seen.insert(*key).second) << name << " names a key named before";
    }
}

TEST(Script, EventsAreOrderedByTimeKeepingFileOrderForTies) {
    ScriptParse r = parse(
        "at 5 quit\n"
        "at 1 tap 1 1\n"
        "at 2 share-result 7\n"
        "at 1 tap 2 2\n"
        "at 0 up\n");
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<int> lines;
    for (const auto& e : r.script.events) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 2, 4, 3, 1}));
    EXPECT_EQ(r.script.first_line_back_in_time, 2) << "line 2 (at 1) comes after line 1 (at 5)";
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    // Form feeds and vertical tabs are blanks to the word splitter, so they must be to the
    // blank-line test too.
    for (const char* text :
         {"", "\n\n", "# nothing\n   # still nothing\n", "\r\n", "\f\n", "\v\n", " \f\t\v\r\n"}) {
        ScriptParse r = parse(text);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.script.events.empty());
    }
}

TEST(Script, BadLinesNameFileLineAndReason) {
    struct Case {
        std::string text;
        std::string where;   // "play.txt:N:"
        std::string reason;  // part of the message
    };
    // Several cases sit on a limit. Coordinates run from 0 to one less than the frame, so X 540
    // and Y 960 are already outside. Fingers end at 9. A number must use up its whole word, so
    // '2O' with a letter O is refused, and 99999999999 is too large for a result code. A trailing
    // comment is removed before arguments are counted, which leaves screenshot without a file. The
    // name back belongs to key alone, not to key-down.
    const Case cases[] = {
        {"tap 1 2\n", "play.txt:1:", "expected 'at SECONDS EVENT'"},
        {"at\n", "play.txt:1:", "missing the time"},
        {"at 1 tap 1 1\nat soon tap 1 1\n", "play.txt:2:", "bad time 'soon'"},
        {"at -1 quit\n", "play.txt:1:", "bad time '-1'"},
        {"at nan quit\n", "play.txt:1:", "bad time"},
        {"at 2\n", "play.txt:1:", "missing the event"},
        {"\n\nat 2 jump\n", "play.txt:3:", "unknown event 'jump'"},
        {"at 2 tap 10\n", "play.txt:1:", "'tap' takes X Y"},
        {"at 2 tap 10 20 30\n", "play.txt:1:", "'tap' takes X Y"},
        {"at 2 down x 20\n", "play.txt:1:", "bad X 'x'"},
        {"at 2 move 10\n", "play.txt:1:", "'move' takes X Y"},
        {"at 2 move 10 960\n", "play.txt:1:", "outside the 540x960 frame"},
        {"at 2 tap 10 2O\n", "play.txt:1:", "bad Y '2O'"},
        {"at 2 tap 540 10\n", "play.txt:1:", "outside the 540x960 frame"},
        {"at 2 tap 10 -1\n", "play.txt:1:", "outside"},
        {"at 2 up 1 2\n", "play.txt:1:", "'up' takes [FINGER]"},
        {"at 2 up x\n", "play.txt:1:", "bad finger 'x' (0 to 9)"},
        {"at 2 cancel 1 2\n", "play.txt:1:", "'cancel' takes [FINGER]"},
        {"at 2 cancel 10\n", "play.txt:1:", "bad finger '10'"},
        {"at 2 down 1 2 10\n", "play.txt:1:", "bad finger '10'"},
        {"at 2 down 1 2 -1\n", "play.txt:1:", "bad finger '-1'"},
        {"at 2 move 1 2 3 4\n", "play.txt:1:", "'move' takes X Y [FINGER]"},
        {"at 2 video-close now\n", "play.txt:1:", "'video-close' takes nothing more"},
        {"at 2 quit now\n", "play.txt:1:", "'quit' takes nothing more"},
        {"at 2 key home\n", "play.txt:1:", "unknown key 'home'"},
        {"at 2 key\n", "play.txt:1:", "'key' takes one key name"},
        {"at 2 key-down back\n", "play.txt:1:", "unknown key 'back'"},
        {"at 2 key-up space 1\n", "play.txt:1:", "'key-up' takes one key name"},
        {"at 2 wheel\n", "play.txt:1:", "'wheel' takes DY, or DY X Y"},
        {"at 2 wheel 0\n", "play.txt:1:", "bad wheel amount '0'"},
        {"at 2 wheel up\n", "play.txt:1:", "bad wheel amount 'up'"},
        {"at 2 wheel -1 10\n", "play.txt:1:", "'wheel' takes DY, or DY X Y"},
        {"at 2 wheel -1 10 960\n", "play.txt:1:", "outside the 540x960 frame"},
        {"at 2 screenshot   # no file\n", "play.txt:1:", "'screenshot' takes FILE"},
        {"at 2 dump\n", "play.txt:1:", "'dump' takes FILE"},
        {"at 2 share-result yes\n", "play.txt:1:", "bad result code 'yes'"},
        {"at 2 video-result 99999999999\n", "play.txt:1:", "bad result code"},
        {"at 2 video-ready vungle yes\n", "play.txt:1:", "unknown video service 'vungle'"},
        {"at 2 video-ready unity maybe\n", "play.txt:1:", "bad readiness 'maybe'"},
        {"at 2 video-ready unity\n", "play.txt:1:", "'video-ready' takes adcolony|unity yes|no"},
        {"at 1 quit\n" + std::string(5000, 'x') + "\n", "play.txt:2:", "longer than 4096"},
    };
    for (const Case& c : cases) {
        ScriptParse r = parse(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        // The message must begin with file and line, whereas the reason may stand anywhere in it.
        EXPECT_EQ(r.error.rfind(c.where, 0), 0u) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
        // In the case with 'soon' the first line is a good tap, yet it must be dropped along with
        // the bad second line.
        EXPECT_TRUE(r.script.events.empty()) << "a bad script must not half-run";
    }
}

TEST(Script, LoadingReadsTheFileAndNamesAMissingOne) {
    const testing_support::TestDir dir("skorrath_script");
    const std::string path = (dir.path() / "play.txt").string();
    // The temporary stream closes at once, so load_script sees the full text. The later write to
    // the same path replaces the content.
    std::ofstream(path) << "at 1 tap 5 5\nat 2 fly\n";
    ScriptParse bad = load_script(path, 640, 1136);
    // The full message is compared, which shows that the path given to load_script is used as the
    // script's name.
    EXPECT_EQ(bad.error, path + ":2: unknown event 'fly'");

    std::ofstream(path) << "at 1 tap 5 5\n";
    ScriptParse good = load_script(path, 640, 1136);
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.script.events.size(), 1u);

    // /dev/zero never reaches an end, so the limit has to be applied while reading; otherwise this
    // call would not return.
    ScriptParse endless = load_script("/dev/zero", 640, 1136);
    EXPECT_EQ(endless.error, "/dev/zero: script is larger than 64 MB");

    ScriptParse missing = load_script("/nonexistent/play.txt", 640, 1136);
    EXPECT_FALSE(missing.ok());
    // Only the path is checked, because the rest of the message is not fixed by this test.
    EXPECT_NE(missing.error.find("/nonexistent/play.txt"), std::string::npos);
}

}  // namespace
}  // namespace skr
