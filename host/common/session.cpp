/*
 * Carries out one script event on a session by visiting its action. The work goes in three steps:
 * the desktop input is told about the pointer and held keys, the session hears of most events
 * through about_to_play, and then the matching session or desktop call is made. Keys and the wheel
 * go to the DesktopInput that the session hands out, and the rest go to the session itself. The
 * branches are chosen at compile time by the type of the action.
 */
#include "host/common/session.h"

#include <ostream>
#include <type_traits>

#include "host/common/desktop_input.h"

namespace skr {
bool play_event(Session& session, const ScriptEvent& event, std::ostream& err, bool* failed) {
    DesktopInput& desktop = session.desktop_keys();
    // Sets `failed` but never clears it, so one flag can gather failures over a whole run of
    // events. A failed file does not stop the run.
    auto written = [&](const char* what, bool ok, const std::string& why) {
        if (ok) return;
        err << "skorrath: " << what << " at " << event.at << " s: " << why << '\n';
        *failed = true;
    };
    // Only Quit turns this false.
    bool go_on = true;
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            // The pointer follows taps, downs and moves and hides the key focus; a finger coming
            // down, or the game leaving the screen, lets go of a key held as a finger.
            if constexpr (std::is_same_v<T, ev::Tap> || std::is_same_v<T, ev::Down>) {
                desktop.release_keys();
                desktop.pointer_used();
                desktop.pointer_at(a.x, a.y);
            } else if constexpr (std::is_same_v<T, ev::Move>) {
                // Unlike a tap or down, a move leaves a held key held, so a drag can go on beside
                // it.
                desktop.pointer_used();
                desktop.pointer_at(a.x, a.y);
            } else if constexpr (std::is_same_v<T, ev::Background>) {
                desktop.release_keys();
            }
            // Comes after the key release above and before the action below, so the session is
            // told before the event has its own effect. It is given the whole variant, not the
            // visited member.
            if constexpr (!std::is_same_v<T, ev::Background> &&
                          !std::is_same_v<T, ev::Foreground> &&
                          !std::is_same_v<T, ev::VideoClose>) {
                session.about_to_play(event.action);
            }

            if constexpr (std::is_same_v<T, ev::Tap>) {
                session.tap(a.x, a.y);
            } else if constexpr (std::is_same_v<T, ev::Down>) {
                session.touch_down(a.x, a.y, a.finger);
            } else if constexpr (std::is_same_v<T, ev::Move>) {
                session.touch_move(a.x, a.y, a.finger);
            } else if constexpr (std::is_same_v<T, ev::Up>) {
                session.touch_up(a.finger);
            } else if constexpr (std::is_same_v<T, ev::Cancel>) {
                session.touch_cancel(a.finger);
            } else if constexpr (std::is_same_v<T, ev::Key>) {
                // Press is a complete stroke in one call; Down and Up are separate events, so
                // other events can be played between them.
                switch (a.phase) {
                    case ev::Key::Phase::Press:
                        desktop.key_press(a.key);
                        break;
                    case ev::Key::Phase::Down:
                        desktop.key_down(a.key);
                        break;
                    case ev::Key::Phase::Up:
                        desktop.key_up(a.key);
                        break;
                }
            } else if constexpr (std::is_same_v<T, ev::Wheel>) {
                // The pointer must move first because wheel() is given only the amount. Without X
                // and Y it stays where an earlier event put it.
                if (a.x && a.y) desktop.pointer_at(*a.x, *a.y);
                desktop.pointer_used();
                desktop.wheel(a.dy);
            } else if constexpr (std::is_same_v<T, ev::KeyBack>) {
                session.key_back();
            } else if constexpr (std::is_same_v<T, ev::Background>) {
                session.background();
            } else if constexpr (std::is_same_v<T, ev::Foreground>) {
                session.foreground();
            } else if constexpr (std::is_same_v<T, ev::Screenshot>) {
                std::string why;
                // `why` is passed by reference, so the text that screenshot() fills in is there
                // when `written` runs, whatever order the arguments are evaluated in.
                written("screenshot", session.screenshot(a.file, &why), why);
            } else if constexpr (std::is_same_v<T, ev::Dump>) {
                std::string why;
                written("dump", session.dump(a.file, &why), why);
            } else if constexpr (std::is_same_v<T, ev::Quit>) {
                go_on = false;
            } else if constexpr (std::is_same_v<T, ev::VideoClose>) {
                session.close_video();
            } else {
                // What is left are the services' answers (an event added later and not played
                // above fails to compile here).
                if (!session.answer(a)) {
                    // Names the script line instead of the time, and the run goes on without
                    // setting `failed`.
                    err << "skorrath: line " << event.line
                        << ": service answers apply to headless runs only; ignored\n";
                }
            }
        },
        event.action);
    return go_on;
}

}  // namespace skr
