#pragma once
// One piece of music: an OGG file held in memory and decoded by the audio library while it
// plays. The bytes stay for the stream's whole life, also when sound is muted.
#include <cstdint>
#include <string>

#include "engine/core/MemoryFile.h"
#include "engine/core/OxaBase.h"

inline constexpr uint32_t SOUNDSTREAM_LOOP = 0x1;

class SoundStream : public OxaBase {
 public:
  // flags: SOUNDSTREAM_LOOP. A missing file is the file manager's fatal error, a file the
  // library refuses a fatal error of its own.
  SoundStream(std::string fileName, uint32_t flags);
  // Stops and releases the stream before its bytes go.
  ~SoundStream() override;

  // From the beginning at full volume, unless it is playing already (even while fading out).
  void play();
  // Clamped to 0..1; over slideTime seconds when not 0, and a fade to 0 ends the stream.
  void setVolume(float volume, double slideTime);

  MemoryFile f;
  uint32_t pStream = 0;  // 0 when sound is muted
};
