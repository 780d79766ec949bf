#pragma once
// Stops a looping channel that a story screen keeps as a member: at once, whatever its fade.
class SoundChannel;

void stopLoop(SoundChannel* channel);
