#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/text/mo_catalogue.h"
#include "game/app/app_delegate.h"
#include "host/common/desktop_input.h"
#include "host/common/session.h"
#include "host/common/session_wiring.h"
#include "host/common/video_overlay.h"
#include "host/web/web_services.h"

namespace eng {
class CanvasRenderer;
}

namespace skr {

// One game in the page: the web backends, the scene and the frame the browser asks for. The page
// forwards its events here; nothing here blocks, since the browser owns the loop.
class WebSession : public Session {
  public:
    struct Setup {
        std::string assets_dir;
        std::optional<uint64_t> seed;
        double video_seconds = 5.0;
        std::vector<std::string> languages;  // the browser's, best first ("de-DE", "de")
    };
    // nullptr with *error when the page cannot draw.
    static std::unique_ptr<WebSession> start(const Setup& setup, std::string* error);
    ~WebSession();

    // One frame of real time (seconds since the last).
    void frame(double dt);

    // Pointers are frame pixels from the canvas's top-left corner. The game follows one finger:
    // a new finger takes the touch over (the old one is cancelled), so several fingers tap in turn.
    void pointer_down(int id, float x, float y);
    void pointer_move(int id, float x, float y);
    void pointer_up(int id, float x, float y);
    void pointer_cancel(int id);
    void back_key();
    // One script event (a line without its time, "tap 100 200"), played at once; the file of a
    // dump or screenshot is in the page's memory. Returns what went wrong, empty when nothing.
    std::string play(const std::string& line);
    // The desktop's keys ("space", "1", "f3"... as scripts name them) and wheel, played as the
    // desktop window plays them. The wheel's point is in frame pixels.
    void key(const std::string& name, bool down);
    void wheel(float notches, float x, float y);
    void set_hidden(bool hidden);
    // Pictures that have arrived (file names in the asset folder) since the game started: whatever
    // shows one of them drops the clear stand-in it had and draws the picture.
    void assets_arrived(const std::set<std::string>& files);
    void resize(int width, int height);
    void share_finished(int result) { platform_.share_finished(result); }

    // The scene as the desktop's --dump-scene writes it.
    std::string dump_scene() const;
    bool paused() const { return director_->paused(); }
    // The player left the game (the quit dialog's OK).
    bool ended() const { return director_->end_requested(); }
    uint64_t frames() const { return director_->frames(); }
    // For the tests: the canvas drawn again whole, and how much the last frame drew.
    void redraw_whole();
    int64_t last_drawn_pixels() const;

    // The session as a script plays it; the page's pointers go through the same touches.
    void tap(float x, float y) override;
    void touch_down(float x, float y, int finger) override;
    void touch_move(float x, float y, int finger) override;
    void touch_up(int finger) override;
    void touch_cancel(int finger) override;
    void key_back() override;
    DesktopInput& desktop_keys() override { return *desktop_; }
    void background() override;
    void foreground() override;
    bool dump(const std::string& file, std::string* why) override;
    bool screenshot(const std::string& file, std::string* why) override;
    // The page answers the share sheet and the stand-in videos answer for themselves.
    bool answer(const ServiceAnswer&) override { return false; }
    void close_video() override { platform_.close_video(); }

  private:
    WebSession(const Setup& setup, std::unique_ptr<eng::CanvasRenderer> renderer);
    void use_spare_time(double frame_start_ms);
    nlohmann::json scene_json() const;
    void choose_captions(const Setup& setup);

    std::unique_ptr<eng::CanvasRenderer> renderer_;
    std::unique_ptr<VideoOverlayRenderer> overlay_;
    eng::MoCatalogue captions_;  // of the first browser language the pack has
    SessionServices services_;
    WebServices platform_;
    std::unique_ptr<eng::Director> director_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<DesktopInput> desktop_;
    std::optional<int> finger_;  // the pointer that holds the touch
    eng::Vec2 finger_at_{};      // where it last was, in design units
    bool up_pending_ = false;    // a script's tap lifts its finger after the next frame
    bool first_frame_done_ = false;
};

}  // namespace skr
