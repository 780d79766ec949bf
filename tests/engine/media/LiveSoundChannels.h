#pragma once
// The sound channel objects an engine holds alive: a sound started and let go leaves none, and
// a scene's loops go with it.
#include "engine/core/ObjectLink.h"
#include "engine/core/Oxa.h"
#include "engine/media/SoundChannel.h"

inline int liveSoundChannels(const Oxa& engine) {
  int n = 0;
  for (BasicLink* e = engine.liveObjects.firstChild; e; e = e->next)
    if (dynamic_cast<SoundChannel*>(static_cast<ObjectLink*>(e)->target)) ++n;
  return n;
}
