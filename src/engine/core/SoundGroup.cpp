/*
 * Picks a random entry from a list of sounds and spaces the starts of the whole group. pick()
 * remembers the entry and the time of the last allowed start, and passes a refusal on through the
 * sound's own lastStartTime.
 */
#include "engine/core/SoundGroup.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBasePointer.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/Sound.h"

SoundGroup::SoundGroup(double interval) : minInterval(interval) {}

SoundGroup::~SoundGroup() = default;

void SoundGroup::addSound(Sound* sound) {
  BasicLink::append(new OxaBasePointer(sound), &sounds);
  // Replaces the sound's own interval; the check that silences an early pick depends on it.
  sound->minInterval = minInterval;
}

Sound* SoundGroup::pick() {
  OXA_ASSERT(!sounds.isEmpty());
  auto* entry = static_cast<OxaBasePointer*>(BasicLink::pickRandom(&sounds));
  // A repeat moves on to the next entry, wrapping to the first. With two entries this would force
  // strict alternation, so repeats are allowed there.
  if (entry == lastPicked && BasicLink::count(&sounds) > 2)
    entry = static_cast<OxaBasePointer*>(entry->next ? entry->next : sounds.firstChild);
  lastPicked = entry;
  auto* sound = static_cast<Sound*>(entry->pObject);
  double now = oxa && oxa->pTimeKeeper ? oxa->pTimeKeeper->getTime() : 0.0;
  // With an interval of 0.5 and a last start at 10.0, a pick at 10.3 is too soon and leaves
  // lastPlayTime alone; one at 10.6 counts as a start.
  if (minInterval + lastPlayTime > now) {
    // Too soon after the group's last sound: the sound's own check will refuse this start.
    sound->lastStartTime = lastPlayTime;
  } else {
    lastPlayTime = now;
  }
  return sound;
}
