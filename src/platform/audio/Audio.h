#pragma once
// The audio library: output device start-up, samples and streams decoded from OGG held in memory,
// channels with frequency, volume and pan (set at once or slid), global volumes, pause and resume.
// Our own mixer plays everything through one SDL audio device; device 0 ("no sound") opens no
// device at all and is mixed only on request (mixInto), which is how tests hear what was played.
//
// Every operation reports failure through its result and leaves the reason for errorGetCode()
// (per calling thread). Handles are 32-bit; 0 is never a valid handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::audio {

struct PcmData;

using Handle = uint32_t;

// Error codes, numbered as the engine's error-name table expects.
enum Error : int32_t {
  ERR_OK = 0,
  ERR_MEM = 1,
  ERR_FILEOPEN = 2,
  ERR_DRIVER = 3,
  ERR_HANDLE = 5,
  ERR_FORMAT = 6,
  ERR_POSITION = 7,
  ERR_INIT = 8,
  ERR_START = 9,
  ERR_ALREADY = 14,
  ERR_NOCHAN = 18,
  ERR_ILLTYPE = 19,
  ERR_ILLPARAM = 20,
  ERR_DEVICE = 23,
  ERR_NOPLAY = 24,
  ERR_FREQ = 25,
  ERR_EMPTY = 31,
  ERR_NOTAVAIL = 37,
  ERR_DECODE = 38,
  ERR_FILEFORM = 41,
  ERR_UNKNOWN = -1,
};

// Device numbers: -1 the default output, 0 no sound, 1 and up the listed outputs.
inline constexpr int32_t DEVICE_DEFAULT_OUTPUT = -1;
inline constexpr int32_t DEVICE_NOSOUND = 0;

// Device record flags.
inline constexpr uint32_t DEVICE_ENABLED = 0x1;
inline constexpr uint32_t DEVICE_DEFAULT = 0x2;
inline constexpr uint32_t DEVICE_INIT = 0x4;

// init() flags (accepted and reported back; positional 3D sound is not mixed).
inline constexpr uint32_t INIT_3D = 0x4;

// Sample and stream flags.
inline constexpr uint32_t SAMPLE_LOOP = 0x4;
inline constexpr uint32_t SAMPLE_VAM = 0x40;         // accepted; there is no hardware to manage
inline constexpr uint32_t SAMPLE_OVER_POS = 0x20000;  // at the limit, take over the playback furthest along

// Global volume options of setConfig, each 0 to 10000.
inline constexpr uint32_t CONFIG_GVOL_SAMPLE = 4;
inline constexpr uint32_t CONFIG_GVOL_STREAM = 5;
inline constexpr uint32_t CONFIG_GVOL_MUSIC = 6;

// Channel attributes.
inline constexpr uint32_t ATTRIB_FREQ = 1;  // Hz; 0 means the sample's own rate
inline constexpr uint32_t ATTRIB_VOL = 2;   // 0 to 1
inline constexpr uint32_t ATTRIB_PAN = 3;   // -1 left to 1 right

// channelIsActive results.
inline constexpr uint32_t ACTIVE_STOPPED = 0;
inline constexpr uint32_t ACTIVE_PLAYING = 1;

// Output capability flags of Info (the names the capability report prints).
inline constexpr uint32_t CAPS_CONTINUOUSRATE = 0x10;
inline constexpr uint32_t CAPS_EMULDRIVER = 0x20;
inline constexpr uint32_t CAPS_CERTIFIED = 0x40;
inline constexpr uint32_t CAPS_SECONDARYMONO = 0x100;
inline constexpr uint32_t CAPS_SECONDARYSTEREO = 0x200;
inline constexpr uint32_t CAPS_SECONDARY8BIT = 0x400;
inline constexpr uint32_t CAPS_SECONDARY16BIT = 0x800;

struct DeviceInfo {
  std::string name;    // empty: none
  std::string driver;  // empty: none
  uint32_t flags = 0;
};

struct Info {
  uint32_t flags = 0;
  uint32_t hwsize = 0;
  uint32_t hwfree = 0;
  uint32_t freesam = 0;
  uint32_t free3d = 0;
  uint32_t minrate = 0;
  uint32_t maxrate = 0;
  bool eax = false;
  uint32_t minbuf = 0;  // milliseconds of the output buffer
  uint32_t dsver = 0;
  uint32_t latency = 0;  // milliseconds
  uint32_t initflags = 0;
  uint32_t speakers = 0;
  uint32_t freq = 0;  // output rate in Hz
};

// The sample record: 17 fields of 32 bits.
struct SampleInfo {
  uint32_t freq = 0;  // default rate in Hz
  float volume = 0;
  float pan = 0;
  uint32_t flags = 0;
  uint32_t length = 0;  // bytes of decoded data
  uint32_t max = 0;     // simultaneous playbacks
  uint32_t origres = 0;
  uint32_t chans = 0;
  uint32_t mingap = 0;
  uint32_t mode3d = 0;
  float mindist = 0;
  float maxdist = 0;
  uint32_t iangle = 0;
  uint32_t oangle = 0;
  float outvol = 0;
  uint32_t vam = 0;
  uint32_t priority = 0;
};
static_assert(sizeof(SampleInfo) == 17 * 4);

uint32_t getVersion();
int32_t errorGetCode();

bool getDeviceInfo(int32_t device, DeviceInfo& info);
// window: the program's window handle (not needed by this library; accepted for the interface).
bool init(int32_t device, uint32_t frequency, uint32_t flags, void* window);
bool free();
bool getInfo(Info& info);
bool setConfig(uint32_t option, uint32_t value);
uint32_t getConfig(uint32_t option);  // 0xFFFFFFFF with ERR_ILLTYPE for an unknown option
bool pause();
bool start();
// Per-frame call; the mixer decodes streams as it plays, so there is nothing to catch up.
bool update(uint32_t milliseconds);
// Share of one core used by mixing, in percent (smoothed).
float getCPU();

// data: a whole OGG file; the library decodes it into its own copy.
Handle sampleLoad(const void* data, uint64_t length, uint32_t maxPlaybacks, uint32_t flags);
// The same from samples decoded already (decodeOggWhole), shared rather than copied.
Handle sampleCreate(std::shared_ptr<const PcmData> pcm, uint32_t maxPlaybacks, uint32_t flags);
bool sampleGetInfo(Handle sample, SampleInfo& info);
bool sampleFree(Handle sample);
Handle sampleGetChannel(Handle sample, bool onlyNew);

// data: a whole OGG file, read while the stream plays; it must stay valid until streamFree.
Handle streamCreateFile(const void* data, uint64_t length, uint32_t flags);
bool streamFree(Handle stream);

bool channelPlay(Handle channel, bool restart);
bool channelStop(Handle channel);
uint32_t channelIsActive(Handle channel);
bool channelSetAttribute(Handle channel, uint32_t attribute, float value);
bool channelGetAttribute(Handle channel, uint32_t attribute, float& value);
// A volume slide to a negative target stops the channel when it completes.
bool channelSlideAttribute(Handle channel, uint32_t attribute, float value, uint32_t milliseconds);
bool channelIsSliding(Handle channel, uint32_t attribute);

// Mixes the next frames of the output into interleaved stereo floats, as the device would hear
// them. Meant for device 0, where nothing else pulls the mix.
bool mixInto(float* stereoOut, uint32_t frames);

// Test hook: while set, opening a device for which it returns false fails with ERR_DEVICE,
// so that the engine's fallback order can be exercised on a machine with one output.
void setDeviceOpenFilterForTesting(std::function<bool(int32_t device)> filter);

}  // namespace platform::audio
