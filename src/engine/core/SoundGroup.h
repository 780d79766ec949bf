#pragma once
// A named set of sounds from which game code picks one each time an event makes that kind of
// noise: never the same entry twice running in a group of three or more, and at most one
// start per minInterval seconds for the whole group.
#include "engine/core/OxaBase.h"

class OxaBasePointer;
class Sound;

class SoundGroup : public OxaBase {
 public:
  explicit SoundGroup(double minInterval = 0.0);
  // The entries go with the group; the sounds they point to are resources owned elsewhere.
  ~SoundGroup() override;

  // Adds the sound (not owned) and gives it the group's minimum interval.
  void addSound(Sound* sound);
  // One member, prepared so that playing it respects the group's interval: a pick that comes
  // too soon returns a sound whose own interval check will keep it silent.
  Sound* pick();

  struct SoundList : OxaBase {
    bool isEmpty() const { return firstChild == nullptr; }
  };

  double minInterval = 0.0;
  SoundList sounds;  // OxaBasePointer children, in the order added
  OxaBasePointer* lastPicked = nullptr;
  double lastPlayTime = 0.0;
};
