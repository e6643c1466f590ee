#pragma once

namespace eng {

// The keys the desktop game answers, beside Escape (the back key). ShiftTab is Tab with Shift.
enum class DesktopKey {
    Space,
    Enter,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    M,
    A,
    O,
    F3,
    F11,
    Left,
    Right,
    Up,
    Down,
    Tab,
    ShiftTab,
};

// The keys that move the focus; they repeat while held.
bool is_focus_key(DesktopKey key);

// What a port tells the host about its window, in frame pixels from the top-left corner.
struct WindowEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // the finger was lost (the window lost focus while it was down)
        PointerMove,  // the mouse moved with no button down (x, y: where it is now)
        Back,         // the back key was released (Escape on the desktop)
        KeyDown,      // `key` went down (repeats only for focus keys); Alt+Enter is F11
        KeyUp,
        Wheel,    // wheel or touchpad scroll of `dy` notches (above 0: away from the user) at x, y
        TabStep,  // a game controller's shoulder button: dy +1 the next tab, -1 the previous
        StickScroll,  // a game controller's right stick: scroll `dy` notches, wherever a list is
        Resized,      // width and height are the new frame size
        Exposed,      // the window's picture was lost (uncovered) and needs showing again
        Background,   // minimised or hidden
        Foreground,   // restored or shown again
        Quit,
    };
    Kind kind;
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;
    DesktopKey key = DesktopKey::Space;
    float dy = 0;
};

}  // namespace eng
