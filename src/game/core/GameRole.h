#pragma once
// The session's role as the game's objects ask for it, in one place rather than a cast in every
// file: null, and neither server nor client, outside a session (the menus, the tools).
class NetRole;

NetRole* netRole();
// Code that only the server runs (game logic, timers, hit tests).
bool onServer();
// Code that only clients run (drawing, sound, local effects).
bool onClient();
