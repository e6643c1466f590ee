// skorrath in a browser: the page has put the asset pack under /assets before main runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "host/web/page_bindings.h"
#include "host/web/web_session.h"

namespace {

std::unique_ptr<skr::WebSession> session;
double last_frame_ms = 0;

void frame() {
    const double now = emscripten_get_now();
    const double dt = last_frame_ms > 0 ? (now - last_frame_ms) / 1000.0 : 0;
    last_frame_ms = now;
    session->frame(dt);
    if (session->ended()) {
        // A page cannot close itself; it stops and says how to play again. The save is complete.
        emscripten_cancel_main_loop();
        skr_page_ended();
    }
}

char* copy_out(const std::string& s) {
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // namespace

// Called by the page's listeners (web/lib/page.js) and by the browser tests.
extern "C" {
EMSCRIPTEN_KEEPALIVE void skr_pointer_down(int id, float x, float y) {
    if (session) session->pointer_down(id, x, y);
}
EMSCRIPTEN_KEEPALIVE void skr_pointer_move(int id, float x, float y) {
    if (session) session->pointer_move(id, x, y);
}
EMSCRIPTEN_KEEPALIVE void skr_pointer_up(int id, float x, float y) {
    if (session) session->pointer_up(id, x, y);
}
EMSCRIPTEN_KEEPALIVE void skr_pointer_cancel(int id) {
    if (session) session->pointer_cancel(id);
}
EMSCRIPTEN_KEEPALIVE void skr_back_key() {
    if (session) session->back_key();
}
EMSCRIPTEN_KEEPALIVE void skr_key(const char* name, int down) {
    if (session) session->key(name, down != 0);
}
EMSCRIPTEN_KEEPALIVE void skr_wheel(float notches, float x, float y) {
    if (session) session->wheel(notches, x, y);
}
EMSCRIPTEN_KEEPALIVE void skr_page_hidden(int hidden) {
    if (!session) return;
    session->set_hidden(hidden != 0);
    // The clock restarts from the return, so the hidden time is not one long step.
    last_frame_ms = 0;
}
// The page's list (JSON, file names in the asset folder) of pictures that have just arrived.
EMSCRIPTEN_KEEPALIVE void skr_assets_arrived(const char* json) {
    if (!session) return;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    std::set<std::string> files;
    if (list.is_array()) {
        for (const auto& f : list) {
            if (f.is_string()) files.insert(f.get<std::string>());
        }
    }
    session->assets_arrived(files);
}
EMSCRIPTEN_KEEPALIVE void skr_resize(int width, int height) {
    if (session) session->resize(width, height);
}
EMSCRIPTEN_KEEPALIVE void skr_share_finished(int result) {
    if (session) session->share_finished(result);
}
// One script event, as the headless game plays it; the caller frees what went wrong (empty when
// nothing did).
EMSCRIPTEN_KEEPALIVE char* skr_play_event(const char* line) {
    return copy_out(session ? session->play(line) : "skorrath: no game");
}
// The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* skr_dump_scene() {
    return copy_out(session ? session->dump_scene() : "{}");
}
EMSCRIPTEN_KEEPALIVE int skr_paused() { return session && session->paused() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double skr_frames() {
    return session ? static_cast<double>(session->frames()) : 0;
}
// The tests compare what partial redraws left on the canvas with the same frame drawn whole.
EMSCRIPTEN_KEEPALIVE void skr_redraw_whole() {
    if (session) session->redraw_whole();
}
EMSCRIPTEN_KEEPALIVE double skr_last_drawn_pixels() {
    return session ? static_cast<double>(session->last_drawn_pixels()) : 0;
}
}

int main() {
    skr::WebSession::Setup setup;
    setup.assets_dir = "/assets";
    if (skr_page_has_seed()) setup.seed = static_cast<uint64_t>(skr_page_seed());
    if (char* languages = skr_page_languages()) {
        std::istringstream list(languages);
        for (std::string tag; std::getline(list, tag, ':');)
            if (!tag.empty()) setup.languages.push_back(tag);
        std::free(languages);
    }
    std::string why;
    session = skr::WebSession::start(setup, &why);
    if (!session) {
        std::cerr << "skorrath: " << why << '\n';
        skr_page_cannot_start(why.c_str());
        return 1;
    }
    skr_page_listen();
    // The browser calls frame() at its display rate; main returns and the page keeps running.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
