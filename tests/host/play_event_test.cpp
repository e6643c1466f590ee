// Every script event reaches its one session call, with its figures, in the order a window's
// recording relies on; files that cannot be written and refused answers are told.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/display/view.h"
#include "game/app/app_delegate.h"
#include "host/common/desktop_input.h"
#include "host/common/session.h"
#include "host/headless/scripted_services.h"

namespace skr {
namespace {

// Writes down each call; the game behind its desktop keys is never launched.
class LoggingSession : public Session {
  public:
    // The director gets a real 640x1136 view and the app real scripted services, so that desktop_
    // has live objects to act on although no game is running.
    LoggingSession()
        : director_(eng::make_view(640, 1136, eng::ResolutionPolicy::ShowAll)),
          app_(services_),
          desktop_(app_, director_) {}

    void tap(float x, float y) override { log("tap", x, y); }
    void touch_down(float x, float y, int finger) override { log("down", x, y, finger); }
    void touch_move(float x, float y, int finger) override { log("move", x, y, finger); }
    void touch_up(int finger) override { log("up " + std::to_string(finger)); }
    void touch_cancel(int finger) override { log("cancel " + std::to_string(finger)); }
    void key_back() override { log("back"); }
    // Hands out a real DesktopInput instead of logging, so key and wheel events leave nothing but
    // "noted" in calls. Their effect has to be looked for elsewhere, as the f3 test does on the
    // director.
    DesktopInput& desktop_keys() override { return desktop_; }
    void background() override { log("background"); }
    void foreground() override { log("foreground"); }
    // The reason is filled in even when the result is true. The one-call test then expects empty
    // error text, which shows that play_event ignores the reason after a success.
    bool dump(const std::string& file, std::string* why) override {
        log("dump " + file);
        *why = "no room";
        return files_written;
    }
    bool screenshot(const std::string& file, std::string* why) override {
        log("screenshot " + file);
        *why = "no room";
        return files_written;
    }
    // Logs the position of the held alternative in ServiceAnswer, not its payload: share-result
    // gives 0, video-ready 1 and video-result 2. Reordering those alternatives changes the
    // expected strings.
    bool answer(const ServiceAnswer& a) override {
        log("answer " + std::to_string(a.index()));
        return answers_taken;
    }
    void close_video() override { log("close video"); }
    void about_to_play(const ScriptAction&) override { log("noted"); }

    void log(const std::string& s) { calls.push_back(s); }
    // A finger of -1 means that the call has none, so a tap logs "tap 10 20" while a touch logs
    // "down 1 2 3". Finger 0 is a real finger and is written out.
    void log(const char* what, float x, float y, int finger = -1) {
        std::ostringstream s;
        s << what << ' ' << x << ' ' << y;
        if (finger >= 0) s << ' ' << finger;
        calls.push_back(s.str());
    }

    // Members are built in the order declared here, whatever the initializer list says. app_ takes
    // services_, and desktop_ takes app_ and director_, so those must stay above their users.
    ScriptedServices services_;
    eng::Director director_;
    AppDelegate app_;
    DesktopInput desktop_;
    std::vector<std::string> calls;
    bool files_written = true;
    bool answers_taken = true;
};

// Parses a single line against a 640x1136 frame, so coordinates in the tests must fall inside it.
// After a parse error it returns a default event, which lets the test report the failure and go
// on.
ScriptEvent event_of(const std::string& line) {
    ScriptParse parsed = parse_script(line + "\n", "test", 640, 1136);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.script.events.size(), 1u) << line;
    return parsed.ok() ? parsed.script.events.at(0) : ScriptEvent{};
}

TEST(PlayEvent, EachEventReachesItsOneCallAndIsNotedBeforeItUnlessItNotesItself) {
    struct Case {
        std::string line;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"at 0 tap 10 20", {"noted", "tap 10 20"}},
        {"at 0 down 1 2 3", {"noted", "down 1 2 3"}},
        {"at 0 move 4 5 3", {"noted", "move 4 5 3"}},
        {"at 0 up 3", {"noted", "up 3"}},
        {"at 0 cancel 2", {"noted", "cancel 2"}},
        {"at 0 key back", {"noted", "back"}},
        {"at 0 wheel -1 30 40", {"noted"}},
        {"at 0 key-down space", {"noted"}},
        {"at 0 dump d.json", {"noted", "dump d.json"}},
        {"at 0 screenshot s.png", {"noted", "screenshot s.png"}},
        {"at 0 share-result 1", {"noted", "answer 0"}},
        {"at 0 video-ready unity no", {"noted", "answer 1"}},
        {"at 0 video-result 2", {"noted", "answer 2"}},
        // The host notes these only where they take effect.
        {"at 0 background", {"background"}},
        {"at 0 foreground", {"foreground"}},
        {"at 0 video-close", {"close video"}},
    };
    for (const Case& c : cases) {
        // A fresh session for every line keeps the calls of one case out of the next comparison.
        LoggingSession session;
        std::ostringstream err;
        bool failed = false;
        EXPECT_TRUE(play_event(session, event_of(c.line), err, &failed)) << c.line;
        EXPECT_EQ(session.calls, c.calls) << c.line;
        EXPECT_FALSE(failed) << c.line;
        EXPECT_EQ(err.str(), "") << c.line;
    }
}

TEST(PlayEvent, QuitEndsTheRunAndTheDesktopKeysActOnTheGame) {
    LoggingSession session;
    std::ostringstream err;
    bool failed = false;
    // The overlay starts off, so finding it on after f3 proves that the key reached the director
    // through desktop_.
    EXPECT_FALSE(session.director_.stats_overlay());
    EXPECT_TRUE(play_event(session, event_of("at 0 key f3"), err, &failed));
    EXPECT_TRUE(session.director_.stats_overlay());
    // A false return is what ends the run; the events before it returned true. Quit is still noted
    // first, hence two notes in calls.
    EXPECT_FALSE(play_event(session, event_of("at 0 quit"), err, &failed));
    EXPECT_EQ(session.calls, (std::vector<std::string>{"noted", "noted"}));
}

TEST(PlayEvent, FilesThatCannotBeWrittenFailTheRunAndRefusedAnswersAreOnlyTold) {
    LoggingSession session;
    session.files_written = false;
    session.answers_taken = false;
    std::ostringstream err;
    bool failed = false;
    EXPECT_TRUE(play_event(session, event_of("at 2.5 share-result 1"), err, &failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(err.str(),
              "skorrath: line 1: service answers apply to headless runs only; ignored\n");
    // Empties the text so that the last comparison holds just the two file messages. Those name
    // the event's time, 2.5 or 3, where the refused answer named its line.
    err.str("");
    EXPECT_TRUE(play_event(session, event_of("at 2.5 dump d.json"), err, &failed));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(play_event(session, event_of("at 3 screenshot s.png"), err, &failed));
    EXPECT_EQ(err.str(),
              "skorrath: dump at 2.5 s: no room\nskorrath: screenshot at 3 s: no room\n");
}

}  // namespace
}  // namespace skr
