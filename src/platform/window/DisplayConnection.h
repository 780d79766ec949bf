#pragma once
// The connection to the display server. When it breaks under the running program (the X server
// ends or goes away), Xlib ends the process at once, from inside whatever call noticed it. The
// handler set here runs first, to save what must not be lost; the process then ends with
// status 1.
namespace platform {

using DisplayLostHandler = void (*)();

void setDisplayLostHandler(DisplayLostHandler handler);
// Takes over the window system's report of a broken connection; the main window calls it once
// the video system is up. Only the X11 video driver has one.
void watchDisplayConnection();

}  // namespace platform
