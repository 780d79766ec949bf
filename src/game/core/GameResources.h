#pragma once
// The look-ups of the enemies' and pick-ups' data. With data loaded, a missing name is the
// program's own fault and fatal; a role without a resource manager (tools, headless tests)
// gets null and draws nothing.
class Skin;
class Texture;

Skin* findSkin(const char* name);
// The same for a decoration the object can do without: null when the name is not there.
Skin* findOptionalSkin(const char* name);
Texture* findOptionalFrames(const char* name);
Texture* findFrames(const char* name);
// Frame index of a cycle phase in [0, 1) over count frames, kept inside 0 .. count - 1;
// 0 for a texture without frames.
int frameOfPhase(float phase, int count);

class FontQuad;
class Sound;
FontQuad* findFont(const char* name);
// A sound, or one picked from the sound group of that name; null without data.
Sound* findSound(const char* name);
Sound* pickFromGroup(const char* group);

// Drawables with their own vertices (rings, framed bubbles) need a graphics device; a role
// without one (the server of a headless session, tools) builds them not at all.
bool hasGraphicsDevice();
