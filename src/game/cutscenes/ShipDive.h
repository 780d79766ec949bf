#pragma once
// The story screens' dive of the ship into what waits four screens ahead, a portal or the
// black swirl a dead star left: the ship crosses the picture at constant speed from 0.1 s to
// 8.1 s, a looping noise sweeps in from the right from 6.1 s, and the ship shrinks to nothing in
// six ever faster turns, moving on until it arrives and then in place, until it is gone at
// 9.1 s. The screen's own script runs the rest.
class Cutscene;
class SoundChannel;

constexpr double SHIP_DIVE_GONE_TIME = 9.1;

// The dive's part of the script on this tick of the scene's clock. The ship is the scene's
// first speaker; at the end it is deleted and the speaker is null.
void runShipDive(Cutscene& scene, SoundChannel& noise);
