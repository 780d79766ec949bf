/*
 * Hands the platform handle to channelStop; a null channel or handle does nothing.
 */
#include "game/cutscenes/LoopChannel.h"

#include "engine/media/SoundChannel.h"
#include "platform/audio/Audio.h"

void stopLoop(SoundChannel* channel) {
  if (channel && channel->hChannel) platform::audio::channelStop(channel->hChannel);
}
