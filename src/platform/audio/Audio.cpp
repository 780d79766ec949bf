/*
 * Wraps one software mixer and at most one SDL output device behind free functions that share a
 * single Library record. A successful init opens the device, creates the mixer and then lets
 * playback run; from there SDL's audio thread pulls sound through mixCallback while callers change
 * samples, streams and channels under the same lock. The handle functions are thin: they take the
 * lock, refuse with ERR_INIT when there is no mixer, and pass the mixer's code on through result.
 * Slow work such as opening a decoder, and SDL device calls that could wait for the callback,
 * happen outside the lock. Calling free ends the mixer, after which init may be called again.
 */
#include "platform/audio/Audio.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <mutex>

#include "platform/audio/Mixer.h"
#include "platform/audio/OggDecoder.h"

namespace platform::audio {

namespace {

// The interface generation these operations follow.
constexpr uint32_t LIBRARY_VERSION = 0x02040000;
// Bounds for the rate given to init, both inclusive; a rate of 0 is replaced by 44100 before they
// are checked.
constexpr uint32_t MIN_RATE = 1000;
constexpr uint32_t MAX_RATE = 384000;

// Success overwrites this as well as failure, so a caller has to read the code before its next
// call on the same thread.
thread_local int32_t lastError = ERR_OK;

// Lock order: SDL's device lock (held around the callback) before `lock`. So no SDL device
// call is ever made while `lock` is held.
struct Library {
  // Guards the mixer against the audio thread, which holds it for the whole of a render; long work
  // under it would delay the sound.
  std::mutex lock;
  std::unique_ptr<Mixer> mixer;  // exists exactly while initialised
  int32_t device = 0;
  // 0 while no SDL device is open, which includes running on the no-sound device. SDL never hands
  // out 0 for an opened device, so it serves as the test before device calls.
  SDL_AudioDeviceID sdlDevice = 0;
  bool bSdlAudio = false;
  uint32_t initFlags = 0;
  uint32_t bufferFrames = 0;
  uint32_t gvol[3] = {10000, 10000, 10000};  // sample, stream, music: kept across start-ups
  std::function<bool(int32_t)> openFilter;
};

// Built on first use, so it does not depend on the order in which static objects are constructed.
Library& library() {
  static Library lib;
  return lib;
}

bool fail(int32_t code) {
  lastError = code;
  return false;
}

bool succeed() {
  lastError = ERR_OK;
  return true;
}

// Turns a mixer code into the bool result and records it. Functions that return something else
// call it before a comma operator, for its effect on lastError alone.
bool result(int32_t code) { return code == ERR_OK ? succeed() : fail(code); }

// SDL counts subsystem starts, so the flag keeps this to one successful start, matched by the one
// quit in free. A failed start leaves the flag false and is tried again on the next call.
bool ensureSdlAudio(Library& lib) {
  if (!lib.bSdlAudio) lib.bSdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return lib.bSdlAudio;
}

// SDL may answer -1 when it cannot list the devices; that counts as none here.
int outputCount(Library& lib) {
  if (!ensureSdlAudio(lib)) return 0;
  int n = SDL_GetNumAudioDevices(0);
  return n > 0 ? n : 0;
}

// Runs on SDL's audio thread. len is in bytes and a stereo float frame takes 8, so 8192 bytes are
// 1024 frames. The buffer must be filled even without a mixer, hence the silence.
void mixCallback(void*, Uint8* stream, int len) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  uint32_t frames = static_cast<uint32_t>(len) / (2 * sizeof(float));
  if (lib.mixer) lib.mixer->render(reinterpret_cast<float*>(stream), frames);
  else std::memset(stream, 0, static_cast<size_t>(len));
}

uint32_t bufferFramesFor(uint32_t rate) {
  // About 20 ms, a power of two as SDL prefers.
  uint32_t frames = 256;
  while (frames * 50 < rate) frames *= 2;
  // At 44100 Hz the loop passes 256 and 512 and stops at 1024, since 1024 * 50 = 51200 is enough;
  // that is about 23 ms. The highest permitted rate gives 8192, which still fits the 16-bit field
  // in SDL's spec.
  return frames;
}

}  // namespace

uint32_t getVersion() { return LIBRARY_VERSION; }

int32_t errorGetCode() { return lastError; }

bool getDeviceInfo(int32_t device, DeviceInfo& info) {
  Library& lib = library();
  if (device < 0) return fail(ERR_DEVICE);
  bool initHere = false;
  {
    // Only the comparison needs the lock; it is released before SDL is asked anything.
    std::lock_guard<std::mutex> guard(lib.lock);
    initHere = lib.mixer && lib.device == device;
  }
  info = DeviceInfo{};
  if (device == DEVICE_NOSOUND) {
    info.name = "No sound";
    info.flags = DEVICE_ENABLED | (initHere ? DEVICE_INIT : 0);
    return succeed();
  }
  // The count comes first because it starts SDL audio if needed and refreshes the list that the
  // name lookup reads. Device numbers 1 to n stand for SDL's indexes 0 to n - 1.
  if (device > outputCount(lib)) return fail(ERR_DEVICE);
  const char* name = SDL_GetAudioDeviceName(device - 1, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  info.name = name ? name : "";
  info.driver = driver ? driver : "";
  info.flags = DEVICE_ENABLED | (device == 1 ? DEVICE_DEFAULT : 0) | (initHere ? DEVICE_INIT : 0);
  return succeed();
}

// Nothing about the device or mixer is stored until the open has succeeded, so after a failure
// init can be called again with another device.
bool init(int32_t device, uint32_t frequency, uint32_t flags, void*) {
  Library& lib = library();
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    if (lib.mixer) return fail(ERR_ALREADY);
  }
  if (frequency == 0) frequency = 44100;
  if (frequency < MIN_RATE || frequency > MAX_RATE) return fail(ERR_FORMAT);
  if (device < DEVICE_DEFAULT_OUTPUT) return fail(ERR_DEVICE);
  SDL_AudioDeviceID opened = 0;
  uint32_t bufferFrames = bufferFramesFor(frequency);
  if (device != DEVICE_NOSOUND) {
    if (!ensureSdlAudio(lib)) return fail(ERR_DRIVER);
    int count = outputCount(lib);
    // The default output is tried even when none is listed: some drivers only offer that one.
    if (device > count) return fail(ERR_DEVICE);
    if (lib.openFilter && !lib.openFilter(device)) return fail(ERR_DEVICE);
    // Passing 0 for the permitted changes makes SDL convert where the hardware differs. The
    // callback can therefore count on stereo floats at the requested rate, the rate the mixer is
    // built with.
    SDL_AudioSpec want{}, got{};
    want.freq = static_cast<int>(frequency);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = mixCallback;
    // A null name asks SDL for its default output, which is what device -1 means.
    const char* name = device >= 1 ? SDL_GetAudioDeviceName(device - 1, 0) : nullptr;
    opened = SDL_OpenAudioDevice(name, 0, &want, &got, 0);
    if (opened == 0) return fail(ERR_DRIVER);
    bufferFrames = got.samples;
  }
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    // SDL opens devices paused, so the callback is not yet asking for sound while the mixer is set
    // up.
    lib.mixer = std::make_unique<Mixer>(frequency);
    // A new mixer knows nothing of earlier settings; this also applies volumes set while no mixer
    // existed.
    lib.mixer->setGlobalVolume(CONFIG_GVOL_SAMPLE, lib.gvol[0]);
    lib.mixer->setGlobalVolume(CONFIG_GVOL_STREAM, lib.gvol[1]);
    lib.mixer->setGlobalVolume(CONFIG_GVOL_MUSIC, lib.gvol[2]);
    lib.device = device;
    lib.sdlDevice = opened;
    lib.initFlags = flags;
    lib.bufferFrames = bufferFrames;
  }
  // Last, and outside the lock: playback begins once the mixer is in place.
  if (opened) SDL_PauseAudioDevice(opened, 0);
  return succeed();
}

// Shuts down in two locked steps with the device closed between them, so the mixer outlives the
// last callback. Without a mixer it returns ERR_INIT, yet still releases SDL audio.
bool free() {
  Library& lib = library();
  SDL_AudioDeviceID device = 0;
  bool wasInit = false;
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    wasInit = lib.mixer != nullptr;
    device = lib.sdlDevice;
    // Clearing the id while holding the lock means a second call cannot close the same device
    // again.
    lib.sdlDevice = 0;
  }
  // Closing waits for a running callback, which needs `lock`: close outside it.
  if (device) SDL_CloseAudioDevice(device);
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.mixer.reset();
    lib.device = 0;
  }
  // The driver may also have been brought up only to list the devices: release it either way.
  if (lib.bSdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    lib.bSdlAudio = false;
  }
  return wasInit ? succeed() : fail(ERR_INIT);
}

bool getInfo(Info& info) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  info = Info{};
  // A software mixer: any rate, mono or stereo sources, no hardware voices.
  info.flags = CAPS_CONTINUOUSRATE | CAPS_EMULDRIVER | CAPS_SECONDARYMONO | CAPS_SECONDARYSTEREO | CAPS_SECONDARY16BIT;
  info.minrate = 1;
  info.maxrate = 1000000;
  info.freq = lib.mixer->outputRate();
  // Needs info.freq from the line before. 1024 frames at 44100 Hz give 23 ms, rounded down;
  // without an SDL device it is 0.
  info.minbuf = lib.sdlDevice ? lib.bufferFrames * 1000 / info.freq : 0;
  info.latency = info.minbuf;
  info.initflags = lib.initFlags;
  info.speakers = 2;
  return succeed();
}

// Works before init too: the value is kept for the next mixer. Options 4 to 6 map to entries 0 to
// 2 of gvol.
bool setConfig(uint32_t option, uint32_t value) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (option < CONFIG_GVOL_SAMPLE || option > CONFIG_GVOL_MUSIC) return fail(ERR_ILLTYPE);
  lib.gvol[option - CONFIG_GVOL_SAMPLE] = value > 10000 ? 10000 : value;
  if (lib.mixer) lib.mixer->setGlobalVolume(option, value);
  return succeed();
}

uint32_t getConfig(uint32_t option) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (option < CONFIG_GVOL_SAMPLE || option > CONFIG_GVOL_MUSIC) {
    fail(ERR_ILLTYPE);
    return 0xFFFFFFFFu;
  }
  succeed();
  return lib.gvol[option - CONFIG_GVOL_SAMPLE];
}

// Marks the mixer paused as well as the device, so the state also holds on the no-sound device.
// The id is copied out because the SDL call has to wait until the lock is released.
bool pause() {
  Library& lib = library();
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    if (!lib.mixer) return fail(ERR_INIT);
    lib.mixer->setPaused(true);
    device = lib.sdlDevice;
  }
  if (device) SDL_PauseAudioDevice(device, 1);
  return succeed();
}

bool start() {
  Library& lib = library();
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    if (!lib.mixer) return fail(ERR_INIT);
    lib.mixer->setPaused(false);
    device = lib.sdlDevice;
  }
  if (device) SDL_PauseAudioDevice(device, 0);
  return succeed();
}

bool update(uint32_t) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  return lib.mixer ? succeed() : fail(ERR_INIT);
}

// Leaves lastError alone, and gives 0 when there is no mixer.
float getCPU() {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  return lib.mixer ? lib.mixer->cpuPercent() : 0.0f;
}

Handle sampleLoad(const void* data, uint64_t length, uint32_t maxPlaybacks, uint32_t flags) {
  Library& lib = library();
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    if (!lib.mixer) return fail(ERR_INIT), 0;
  }
  // Decoding takes a while: the mixer keeps playing meanwhile.
  auto pcm = std::make_shared<PcmData>();
  // Runs without the lock, so the library may be freed meanwhile; sampleCreate checks for the
  // mixer again.
  int32_t code = decodeOggWhole(data, length, *pcm);
  if (code != ERR_OK) return fail(code), 0;
  return sampleCreate(std::move(pcm), maxPlaybacks, flags);
}

Handle sampleCreate(std::shared_ptr<const PcmData> pcm, uint32_t maxPlaybacks, uint32_t flags) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT), 0;
  Handle h = 0;
  const int32_t code = lib.mixer->createSample(std::move(pcm), maxPlaybacks, flags, h);
  return result(code), h;
}

bool sampleGetInfo(Handle sample, SampleInfo& info) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->getSampleInfo(sample, info));
}

bool sampleFree(Handle sample) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->freeSample(sample));
}

Handle sampleGetChannel(Handle sample, bool) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT), 0;
  Handle h = 0;
  return result(lib.mixer->getChannel(sample, h)), h;
}

// Checks for the mixer twice: first to avoid opening a decoder in vain, then again because free
// may have run while the lock was released. In that second case the decoder is destroyed on
// return.
Handle streamCreateFile(const void* data, uint64_t length, uint32_t flags) {
  Library& lib = library();
  {
    std::lock_guard<std::mutex> guard(lib.lock);
    if (!lib.mixer) return fail(ERR_INIT), 0;
  }
  int32_t code = ERR_OK;
  std::unique_ptr<OggStreamDecoder> decoder = OggStreamDecoder::open(data, length, code);
  if (!decoder) return fail(code), 0;
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT), 0;
  Handle h = 0;
  return result(lib.mixer->createStream(std::move(decoder), flags, h)), h;
}

bool streamFree(Handle stream) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->freeStream(stream));
}

bool channelPlay(Handle channel, bool restart) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->play(channel, restart));
}

bool channelStop(Handle channel) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->stop(channel));
}

// A failure also reads as stopped; errorGetCode tells the two apart.
uint32_t channelIsActive(Handle channel) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT), ACTIVE_STOPPED;
  uint32_t state = ACTIVE_STOPPED;
  return result(lib.mixer->isActive(channel, state)), state;
}

bool channelSetAttribute(Handle channel, uint32_t attribute, float value) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->setAttribute(channel, attribute, value));
}

bool channelGetAttribute(Handle channel, uint32_t attribute, float& value) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->getAttribute(channel, attribute, value));
}

bool channelSlideAttribute(Handle channel, uint32_t attribute, float value, uint32_t milliseconds) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  return result(lib.mixer->slideAttribute(channel, attribute, value, milliseconds));
}

// False means either no slide or a failed query, and only the error code distinguishes them.
bool channelIsSliding(Handle channel, uint32_t attribute) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  bool sliding = false;
  return result(lib.mixer->isSliding(channel, attribute, sliding)) && sliding;
}

// Renders through the same call as the audio callback and so advances playback. stereoOut needs
// room for two floats per frame: 512 frames take 1024 floats.
bool mixInto(float* stereoOut, uint32_t frames) {
  Library& lib = library();
  std::lock_guard<std::mutex> guard(lib.lock);
  if (!lib.mixer) return fail(ERR_INIT);
  lib.mixer->render(stereoOut, frames);
  return succeed();
}

// The filter survives free and init; passing an empty function removes it. Device 0 never consults
// it.
void setDeviceOpenFilterForTesting(std::function<bool(int32_t device)> filter) {
  library().openFilter = std::move(filter);
}

}  // namespace platform::audio
