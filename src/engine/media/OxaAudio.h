#pragma once
// The engine's audio service: starts the audio library on the first output that works (or
// silently on device 0), holds the mute state that sounds and music consult when they are
// made, the music now playing, and pauses all sound while the engine does not run.
#include <cstdint>
#include <string>

#include "engine/core/RuntimeClass.h"

class MemoryIniFile;
class SoundStream;

class OxaAudio {
  OXA_DECLARE_ROOT_CLASS()
  // Reads the settings of section "OxaAudio", lists the devices in the log and starts the
  // library; only the silent device failing too is fatal.
  OxaAudio();
  // Writes "frequency" back and shuts the library down.
  virtual ~OxaAudio();
  // The keys the audio keeps in the engine's settings file.
  void writeSettings(MemoryIniFile& settings) const;
  OxaAudio(const OxaAudio&) = delete;
  OxaAudio& operator=(const OxaAudio&) = delete;

  // 3 to 2 pauses every channel where it is; 2 to 3 lets them all go on.
  virtual void onOXAmodeChange(int oldMode, int newMode);

  // Both global music volumes (streams and modules) at volume x 10000, truncated.
  static void setMusicVolume(float volume);
  // The global volume of every sample, 0 to 10000.
  static void setSampleVolume(uint32_t volume);
  // Makes stream the music: stops the old one, starts this one unless it is already the music.
  void switchMusic(SoundStream* stream);
  // The name of one of the library's error codes.
  static std::string getBASSErrorString(int32_t code);
  // The output's capabilities, written to the log.
  void dumpInfo();

  // The fatal report of a library call that failed at start-up or loading: the library's
  // error name as the message, with the call as the statement.
  [[noreturn]] static void failedCall(const char* statement, const char* prettyFunction, const char* file, int line);

  int32_t frequency = 22050;
  bool bMute = false;
  SoundStream* pMusic = nullptr;
};

// True when sounds and music must stay silent: muted, or no audio service at all.
bool isAudioMuted();

#define OXA_AUDIO_CALL_FAILED(statementText) OxaAudio::failedCall(statementText, __PRETTY_FUNCTION__, __FILE__, __LINE__)
