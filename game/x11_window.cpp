// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/x11_window.hpp"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace {

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info)
{
    // SDL_GetWindowWMInfo needs the version field filled in first. A window on any other video
    // system gives false.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool x11_unmanaged(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info)) return false;
    // A window manager that follows the desktop conventions names its own window on the root.
    Display* display = info.info.x11.display;
    // With True, XInternAtom gives None for an atom no client ever created, so no window manager
    // that follows the conventions ran on this display.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    // Reads one window ID from the root. A property that is missing, of another type or empty
    // counts as no window manager.
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &value);
    // Xlib allocates the value for the caller, so it is freed even though it is not read.
    if (value) XFree(value);
    return status != Success || type != XA_WINDOW || items == 0;
}

bool x11_fill(SDL_Window* window, const SDL_Rect& area)
{
    SDL_SysWMinfo info;
    if (!x11_info(window, info)) return false;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    XMoveResizeWindow(display, xwindow, area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    XRaiseWindow(display, xwindow);
    // XSync waits until the server has handled the move and resize, so the attributes read next
    // show them.
    XSync(display, False);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
    int x = 0;
    int y = 0;
    Window child = None;
    // The window's origin is translated to root coordinates, because the attributes give a
    // position relative to the parent window.
    XTranslateCoordinates(display, xwindow, attributes.root, 0, 0, &x, &y, &child);
    return x == area.x && y == area.y && attributes.width == area.w && attributes.height == area.h;
}
