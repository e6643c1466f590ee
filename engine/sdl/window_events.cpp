#include "engine/sdl/window_events.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace eng {

void WindowEventTranslator::set_pixel_ratio(float x, float y) {
    ratio_x_ = x > 0 ? x : 1;
    ratio_y_ = y > 0 ? y : 1;
}

void WindowEventTranslator::to_background(std::vector<WindowEvent>& out) {
    if (finger_down_) {
        finger_down_ = false;
        out.push_back({WindowEvent::Kind::TouchCancel, last_x_, last_y_});
    }
    if (background_) return;
    background_ = true;
    out.push_back({WindowEvent::Kind::Background});
}

void WindowEventTranslator::to_foreground(std::vector<WindowEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({WindowEvent::Kind::Foreground});
}

void WindowEventTranslator::finger_event(WindowEvent::Kind kind, int x, int y,
                                         std::vector<WindowEvent>& out) {
    last_x_ = x * ratio_x_;
    last_y_ = y * ratio_y_;
    out.push_back({kind, last_x_, last_y_});
}

void WindowEventTranslator::translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || finger_down_) return;
            finger_down_ = true;
            finger_event(Kind::TouchDown, event.button.x, event.button.y, out);
            return;
        case SDL_MOUSEMOTION:
            if (!finger_down_) return;
            finger_event(Kind::TouchMove, event.motion.x, event.motion.y, out);
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !finger_down_) return;
            finger_down_ = false;
            finger_event(Kind::TouchUp, event.button.x, event.button.y, out);
            return;
        case SDL_KEYUP:
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                out.push_back({Kind::Back});
            }
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent e{Kind::Resized};
                    e.width = static_cast<int>(std::lround(event.window.data1 * ratio_x_));
                    e.height = static_cast<int>(std::lround(event.window.data2 * ratio_y_));
                    out.push_back(e);
                    return;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    to_background(out);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    to_foreground(out);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            to_background(out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            to_foreground(out);
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({Kind::Quit});
            return;
        default:
            return;
    }
}

}  // namespace eng
