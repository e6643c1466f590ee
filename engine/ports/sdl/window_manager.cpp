/*
 * Decides whether a window manager is running by reading one property of the X11 root window.
 * Where X11 is not in use or not built in, the answer is true without asking.
 */
#include "engine/ports/sdl/window_manager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SKORRATH_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

bool window_manager_present(SDL_Window* window) {
#if defined(SKORRATH_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // A standard window manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above looks the name up without creating it, so None means that no client has used
    // it on this server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &left, &data);
    const bool present = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
#else
    (void)window;
    return true;
#endif
}

}  // namespace eng
