/*
 * Carries out a script's events on a HeadlessGame. Positions arrive in frame pixels and are turned
 * into design units here, while answers for the platform go to the game's scripted services. The
 * game is held by reference and must outlive the session, as the desktop keys are also built on
 * its delegate and director.
 */
#include "host/headless/headless_session.h"

#include <type_traits>

#include "host/common/scene_dump.h"
#include "host/headless/headless_game.h"
#include "host/headless/scripted_services.h"

namespace skr {

HeadlessSession::HeadlessSession(HeadlessGame& game)
    : game_(game), desktop_(game.app(), game.director()) {}

void HeadlessSession::tap(float x, float y) { game_.tap(game_.frame_to_design(x, y)); }

void HeadlessSession::touch_down(float x, float y, int finger) {
    game_.touch_down(game_.frame_to_design(x, y), finger);
}

void HeadlessSession::touch_move(float x, float y, int finger) {
    game_.touch_move(game_.frame_to_design(x, y), finger);
}

void HeadlessSession::touch_up(int finger) { game_.touch_up(finger); }
void HeadlessSession::touch_cancel(int finger) { game_.touch_cancel(finger); }
void HeadlessSession::key_back() { game_.key_back(); }
void HeadlessSession::background() { game_.background(); }
void HeadlessSession::foreground() { game_.foreground(); }

bool HeadlessSession::dump(const std::string& file, std::string* why) {
    return write_json_file(game_.dump(), file, why);
}

bool HeadlessSession::screenshot(const std::string& file, std::string* why) {
    return game_.save_screenshot(file, why);
}

// The branch is picked at compile time for each kind of answer. Whatever is neither a share result
// nor a readiness change is taken as a video result, so a new kind with a `code` member would land
// there unnoticed, while one without it would not compile.
bool HeadlessSession::answer(const ServiceAnswer& answer) {
    ScriptedServices& services = game_.platform();
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, ev::ShareResult>) {
                services.set_share_result(a.code);
            } else if constexpr (std::is_same_v<T, ev::VideoReady>) {
                // AdColony is the only service tested for; another value sets Unity's readiness.
                services.set_video_ready(a.service == ev::VideoReady::Service::AdColony, a.ready);
            } else {
                services.set_video_result(a.code);
            }
        },
        answer);
    return true;
}

void HeadlessSession::close_video() { game_.platform().close_video(); }

}  // namespace skr
