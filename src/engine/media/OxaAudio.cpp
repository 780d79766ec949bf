/*
 * Brings the audio library up when the service is built, trying real outputs first and falling
 * back to the silent device, and shuts it down when the service goes. The constructor settles
 * bMute, which isAudioMuted then reports. Volume calls go straight to the library's global
 * settings, while switchMusic tracks a single current stream. Start-up failures that leave no
 * device at all end in failedCall, which reports the library's last error.
 */
#include "engine/media/OxaAudio.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SoundStream.h"
#include "platform/audio/Audio.h"

namespace audio = platform::audio;

OXA_IMPLEMENT_ROOT_CLASS(OxaAudio, nullptr)

namespace {

// Gives an empty word rather than null for a clear bit, because the result is printed through %s.
const char* flagWord(uint32_t flags, uint32_t bit, const char* word) { return (flags & bit) ? word : ""; }

}  // namespace

// A missing engine or audio service counts as muted, so this can be asked before either exists.
bool isAudioMuted() { return !oxa || !oxa->pOxaAudio || oxa->pOxaAudio->bMute; }

OxaAudio::OxaAudio() {
  const char* fn = "OxaAudio::OxaAudio";
  logLine(fn, "%s", "Starting...");

  MemoryIniFile* settings = oxa ? oxa->pSettings : nullptr;
  OXA_ASSERT(settings != nullptr);
  bMute = settings->readBool(OXA_AUDIO_SETTINGS, "bMute");
  frequency = settings->readInt(OXA_AUDIO_SETTINGS, "frequency");
  settings->readInt(OXA_AUDIO_SETTINGS, "channels");

  logLine(fn, "Using BASS version %08x", audio::getVersion());
  logLine(fn, "%s", "Available audio devices: ");
  logLine(fn, "%s", "-1.  (default device)");
  int32_t deviceCount = 0;
  audio::DeviceInfo info;
  // The library answers false for the first index past the end, which stops the listing.
  // deviceCount ends as the highest index plus one, the bound for the start attempts below.
  for (int32_t d = 0; audio::getDeviceInfo(d, info); ++d) {
    logLine(fn, "%d.  %s (driver=%s) flags=%s %s %s", d, info.name.empty() ? "none" : info.name.c_str(),
            info.driver.empty() ? "none" : info.driver.c_str(), flagWord(info.flags, audio::DEVICE_ENABLED, "ENABLED"),
            flagWord(info.flags, audio::DEVICE_DEFAULT, "DEFAULT"), flagWord(info.flags, audio::DEVICE_INIT, "INIT"));
    deviceCount = d + 1;
  }

  if (bMute) {
    logLine(fn, "%s", "Sound has been muted.");
  } else {
    logLine(fn, "Creating audio: %d Hz.", frequency);
    bool started = false;
    // Device 0 is the silent one and is skipped here, since it would start and hide that no real
    // output works. With deviceCount 3 the order is -1, 1, 2; with deviceCount 0 the default
    // device is still tried once.
    for (int32_t d = -1; d < deviceCount && !started; d = d == -1 ? 1 : d + 1) {
      logLine(fn, "Attempting to initialize device %d...", d);
      if (audio::init(d, static_cast<uint32_t>(frequency), audio::INIT_3D, nullptr)) {
        logLine(fn, "%s", "...success!");
        started = true;
      } else {
        logLine(fn, "... failed with '%s'", getBASSErrorString(audio::errorGetCode()).c_str());
      }
    }
    // Failing on every output is treated like a configured mute, so both cases share the silent
    // start below and sounds made later see the same flag.
    if (!started) bMute = true;
  }
  if (bMute) {
    logLine(fn, "%s", "Attempting to initialize device 0 (mute)...");
    // Even a muted engine initializes the library, so later library calls still have a device to
    // work on. If this fails too, nothing is left to fall back to.
    if (!audio::init(audio::DEVICE_NOSOUND, static_cast<uint32_t>(frequency), audio::INIT_3D, nullptr))
      OXA_AUDIO_CALL_FAILED("BASS_Init(0,frequency,BASS_DEVICE_3D,oxa->hWindowHandle,NULL)");
  }
  // Has to follow a successful init, because the library describes the device that was started.
  dumpInfo();
  logLine(fn, "%s", "Started.");
}

OxaAudio::~OxaAudio() {
  // The settings object must still be alive at this point, so the engine has to destroy its audio
  // service before its settings.
  if (oxa && oxa->pSettings) writeSettings(*oxa->pSettings);
  audio::free();
}

void OxaAudio::writeSettings(MemoryIniFile& settings) const { settings.writeInt(OXA_AUDIO_SETTINGS, "frequency", frequency); }

// Reacts to just these two transitions; a change from or to another mode leaves the output as it
// is.
void OxaAudio::onOXAmodeChange(int oldMode, int newMode) {
  if (oldMode == MODE_OK && newMode == MODE_PAUSED) audio::pause();
  else if (oldMode == MODE_PAUSED && newMode == MODE_OK) audio::start();
}

void OxaAudio::setSampleVolume(uint32_t volume) { audio::setConfig(audio::CONFIG_GVOL_SAMPLE, volume); }

void OxaAudio::setMusicVolume(float volume) {
  // A volume of 0.25 becomes 2500 for both settings below, and -0.5 becomes -5000, which ends as
  // 0.
  int32_t n = static_cast<int32_t>(volume * 10000.0f);
  // A negative volume would read as a huge unsigned one: silence is what was meant.
  uint32_t value = n < 0 ? 0u : static_cast<uint32_t>(n);
  audio::setConfig(audio::CONFIG_GVOL_MUSIC, value);
  audio::setConfig(audio::CONFIG_GVOL_STREAM, value);
}

void OxaAudio::switchMusic(SoundStream* stream) {
  // Asking for the stream that is already the music must not restart it from the beginning.
  if (stream == pMusic) return;
  // The old stream is read here, so it must still exist when the music is switched. Passing null
  // stops the music without starting another; the streams are not deleted here.
  if (pMusic) audio::channelStop(pMusic->pStream);
  pMusic = stream;
  if (pMusic) pMusic->play();
}

std::string OxaAudio::getBASSErrorString(int32_t code) {
  struct Name {
    int32_t code;
    const char* name;
  };
  static const Name names[] = {
      {0, "BASS_OK"},                {1, "BASS_ERROR_MEM"},      {2, "BASS_ERROR_FILEOPEN"},
      {3, "BASS_ERROR_DRIVER"},      {4, "BASS_ERROR_BUFLOST"},  {5, "BASS_ERROR_HANDLE"},
      {6, "BASS_ERROR_FORMAT"},      {7, "BASS_ERROR_POSITION"}, {8, "BASS_ERROR_INIT"},
      {9, "BASS_ERROR_START"},       {14, "BASS_ERROR_ALREADY"}, {18, "BASS_ERROR_NOCHAN"},
      {19, "BASS_ERROR_ILLTYPE"},    {20, "BASS_ERROR_ILLPARAM"}, {21, "BASS_ERROR_NO3D"},
      {22, "BASS_ERROR_NOEAX"},      {23, "BASS_ERROR_DEVICE"},  {24, "BASS_ERROR_NOPLAY"},
      {25, "BASS_ERROR_FREQ"},       {27, "BASS_ERROR_NOTFILE"}, {29, "BASS_ERROR_NOHW"},
      {31, "BASS_ERROR_EMPTY"},      {32, "BASS_ERROR_NONET"},   {33, "BASS_ERROR_CREATE"},
      {34, "BASS_ERROR_NOFX"},       {37, "BASS_ERROR_NOTAVAIL"}, {38, "BASS_ERROR_DECODE"},
      {39, "BASS_ERROR_DX"},         {40, "BASS_ERROR_TIMEOUT"}, {41, "BASS_ERROR_FILEFORM"},
      {42, "BASS_ERROR_SPEAKER"},    {43, "BASS_ERROR_VERSION"}, {44, "BASS_ERROR_CODEC"},
      {45, "BASS_ERROR_ENDED"},      {-1, "BASS_ERROR_UNKNOWN"},
  };
  // A plain search is enough for so short a table. Code 2 gives "BASS_ERROR_FILEOPEN", while 46 is
  // not listed and gives "unknown (0000002e)".
  for (const Name& n : names)
    if (n.code == code) return n.name;
  // Only ever used to describe another failure: an unlisted code must not end the program.
  return formatString("unknown (%08x)", static_cast<uint32_t>(code));
}

void OxaAudio::dumpInfo() {
  audio::Info info;
  audio::getInfo(info);
  struct Cap {
    uint32_t flag;
    const char* name;
  };
  static const Cap caps[] = {
      {audio::CAPS_CONTINUOUSRATE, " DSCAPS_CONTINUOUSRATE"}, {audio::CAPS_EMULDRIVER, " DSCAPS_EMULDRIVER"},
      {audio::CAPS_CERTIFIED, " DSCAPS_CERTIFIED"},           {audio::CAPS_SECONDARYMONO, " DSCAPS_SECONDARYMONO"},
      {audio::CAPS_SECONDARYSTEREO, " DSCAPS_SECONDARYSTEREO"}, {audio::CAPS_SECONDARY8BIT, " DSCAPS_SECONDARY8BIT"},
      {audio::CAPS_SECONDARY16BIT, " DSCAPS_SECONDARY16BIT"},
  };
  std::string supported, unsupported;
  // Each name goes into one of the two strings by its flag. The names begin with a space, so they
  // can be joined without a separator.
  for (const Cap& c : caps) (info.flags & c.flag ? supported : unsupported) += c.name;
  Logger* log = oxa ? oxa->pLogger : nullptr;
  if (!log) return;
  log->log("\t%s:%s", "info.flags", supported.c_str());
  if (!unsupported.empty()) log->log("\t%s %s", "(unsupported)", unsupported.c_str());
  const std::pair<const char*, uint32_t> first[] = {{"info.hwsize", info.hwsize},   {"info.hwfree", info.hwfree},
                                                    {"info.freesam", info.freesam}, {"info.free3d", info.free3d},
                                                    {"info.minrate", info.minrate}, {"info.maxrate", info.maxrate}};
  for (const auto& [name, value] : first) log->log("\t%s: %u", name, value);
  log->log("\tinfo.eax: %s", info.eax ? "true" : "false");
  const std::pair<const char*, uint32_t> second[] = {{"info.minbuf", info.minbuf},
                                                     {"info.dsver", info.dsver},
                                                     {"info.latency", info.latency},
                                                     {"info.initflags", info.initflags},
                                                     {"info.speakers", info.speakers}};
  for (const auto& [name, value] : second) log->log("\t%s: %u", name, value);
}

void OxaAudio::failedCall(const char* statement, const char* prettyFunction, const char* file, int line) {
  // The library keeps only the error of its latest call, so no other audio call may come between
  // the failing one and this report.
  fatalError(formatString("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                          getBASSErrorString(audio::errorGetCode()).c_str(), statement,
                          qualifiedFunctionName(prettyFunction).c_str(), extractFileName(file).c_str(), line));
}
