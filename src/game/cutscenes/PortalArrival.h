#pragma once
// The story screens' arrival of the ship through a portal: the portal opens at 1.1 s with its
// sound and a looping hum that swells in over a second; at 3.1 s the ship comes out with a
// skid, growing from nothing in six turns that slow to a stop facing right as it glides to its
// place by 6.1 s, the camera following it and the hum panning left; at 6.1 s the portal closes
// and the hum fades out. The screen's own script runs the rest.
#include <cstdint>

#include "engine/core/Vector3.h"

class Cutscene;
class Portal;
class SoundChannel;

struct PortalArrival {
  Vector3 at;  // the portal, where the ship comes out
  uint32_t portalColour;
  Vector3 shipTo;
  float cameraX;  // where the camera glides to as the ship comes out
};

constexpr double PORTAL_ARRIVAL_OPEN_TIME = 1.1;
constexpr double PORTAL_ARRIVAL_SHIP_TIME = 3.1;
constexpr double PORTAL_ARRIVAL_CLOSE_TIME = 6.1;

// The arrival's part of the script on this tick of the scene's clock. The portal it makes is
// appended to the sprite layer and kept in `portal`; the ship becomes the scene's first
// speaker.
void runPortalArrival(Cutscene& scene, const PortalArrival& arrival, Portal*& portal, SoundChannel& hum);
