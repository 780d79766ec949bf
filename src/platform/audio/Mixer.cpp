/*
 * Mixes sample playbacks and streams into interleaved stereo floats. Control calls look a handle
 * up in `channels` and change the state of its Channel, which the next render() reads. render()
 * clears the output, lets mixChannel() add each playing channel at its own rate and gain, then
 * runs limit() over the sum. Samples and streams own their channels, while `channels` and
 * `playing` hold plain pointers to them, so a channel must leave both before its owner is erased.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

// The kind fills the top four bits of a handle, so equal serials of different kinds never collide:
// serial 5 gives 0x10000005, 0x20000005 or 0x30000005.
constexpr uint32_t KIND_SAMPLE = 1;
constexpr uint32_t KIND_CHANNEL = 2;
constexpr uint32_t KIND_STREAM = 3;
// Counted in frames: a stereo stream's buffer holds twice as many floats.
constexpr uint32_t STREAM_BUFFER_FRAMES = 4096;
constexpr double MAX_FREQ = 1000000.0;
constexpr uint32_t MAX_PLAYBACKS = 65535;

// Indexes both `value` and `slide` in Channel. anySliding() names each index by hand, so a new
// attribute has to be added there too.
enum AttributeIndex { AI_FREQ = 0, AI_VOL = 1, AI_PAN = 2, AI_COUNT = 3 };

int attributeIndex(uint32_t attribute) {
  switch (attribute) {
    case ATTRIB_FREQ: return AI_FREQ;
    case ATTRIB_VOL: return AI_VOL;
    case ATTRIB_PAN: return AI_PAN;
    default: return -1;
  }
}

}  // namespace

// One playback position with its attributes. Once set up, exactly one of `sample` and `stream` is
// non-null, and that decides where mixChannel() reads its frames.
struct Mixer::Channel {
  // A linear change in progress. `step` is added per output frame, and framesLeft == 0 means the
  // attribute is at rest.
  struct Slide {
    double target = 0;
    double step = 0;
    uint32_t framesLeft = 0;
  };

  Handle handle = 0;
  Sample* sample = nullptr;  // a sample's playback, or
  Stream* stream = nullptr;  // a stream's one channel
  uint32_t srcChannels = 1;
  // The source's own rate, restored when a frequency of 0 or less is asked for.
  uint32_t baseRate = 44100;
  bool bLoop = false;
  bool bPlaying = false;
  bool bReserved = false;  // handed out and not played yet: its slot is not free
  bool bAtEnd = false;     // ran to its end or faded out: the next play starts from the beginning
  double pos = 0;          // source frames; for streams relative to the buffer
  // Counts output frames, not source frames; getChannel() compares it to choose which playback to
  // override.
  uint64_t playedFrames = 0;
  uint64_t startOrder = 0;
  double value[AI_COUNT] = {0, 1, 0};  // frequency (Hz), volume, pan
  Slide slide[AI_COUNT];

  // Streams only: decoded frames waiting to be mixed.
  std::vector<float> buf;
  // Valid frames at the front of `buf`, whose allocated size stays fixed.
  uint32_t bufFrames = 0;
  bool bSourceDone = false;

  bool anySliding() const {
    return slide[AI_FREQ].framesLeft | slide[AI_VOL].framesLeft | slide[AI_PAN].framesLeft;
  }
};

struct Mixer::Sample {
  Handle handle = 0;
  std::shared_ptr<const PcmData> pcm;
  uint32_t max = 1;
  uint32_t flags = 0;
  // Held by pointer so that a Channel keeps its address when the vector grows; `channels` and
  // `playing` rely on that.
  std::vector<std::unique_ptr<Channel>> slots;
};

struct Mixer::Stream {
  Handle handle = 0;
  std::unique_ptr<StreamSource> source;
  uint32_t flags = 0;
  // Embedded, and registered under the stream's own handle, so play(), stop() and the attribute
  // calls take a stream handle directly.
  Channel channel;
};

// The rate is a divisor in the mix, so 0 falls back to 44100.
Mixer::Mixer(uint32_t outputRate) : outRate(outputRate ? outputRate : 44100) {}

// Defined here because destroying the maps needs the complete Sample and Stream types.
Mixer::~Mixer() = default;

// Serials use 28 bits. When the counter reaches 0x10000000 the masked value is 0, which is
// skipped, and numbering goes on from 1.
Handle Mixer::newHandle(uint32_t kind) {
  uint32_t serial = nextSerial++ & 0x0FFFFFFFu;
  if (serial == 0) serial = nextSerial++ & 0x0FFFFFFFu;
  return (kind << 28) | serial;
}

Mixer::Channel* Mixer::findChannel(Handle handle) const {
  auto it = channels.find(handle);
  return it == channels.end() ? nullptr : it->second;
}

// Every refusal leaves `sample` at 0 and the tables untouched. No playback slot is made here;
// getChannel() adds them on demand up to `max`.
int32_t Mixer::createSample(std::shared_ptr<const PcmData> pcm, uint32_t maxPlaybacks, uint32_t flags, Handle& sample) {
  sample = 0;
  if (!pcm || (pcm->channels != 1 && pcm->channels != 2) || pcm->rate == 0) return ERR_FORMAT;
  if (pcm->frameCount() == 0) return ERR_EMPTY;
  if (maxPlaybacks < 1 || maxPlaybacks > MAX_PLAYBACKS) return ERR_ILLPARAM;
  auto s = std::make_unique<Sample>();
  s->handle = newHandle(KIND_SAMPLE);
  s->pcm = std::move(pcm);
  s->max = maxPlaybacks;
  s->flags = flags;
  sample = s->handle;
  samples.emplace(sample, std::move(s));
  return ERR_OK;
}

int32_t Mixer::getSampleInfo(Handle sample, SampleInfo& info) const {
  auto it = samples.find(sample);
  if (it == samples.end()) return ERR_HANDLE;
  const Sample& s = *it->second;
  info = SampleInfo{};
  info.freq = s.pcm->rate;
  info.volume = 1;
  info.flags = s.flags;
  // Length in bytes, capped at the 32-bit maximum: 2000 stored floats report 8000.
  info.length = static_cast<uint32_t>(std::min<uint64_t>(s.pcm->samples.size() * sizeof(float), 0xFFFFFFFFu));
  info.max = s.max;
  info.origres = 32;
  info.chans = s.pcm->channels;
  info.outvol = 1;
  return ERR_OK;
}

int32_t Mixer::freeSample(Handle sample) {
  auto it = samples.find(sample);
  if (it == samples.end()) return ERR_HANDLE;
  // Each slot leaves `playing` and `channels` first, since erasing the sample destroys the Channel
  // objects those pointers refer to.
  for (auto& slot : it->second->slots) {
    stopPlaying(*slot);
    channels.erase(slot->handle);
  }
  samples.erase(it);
  return ERR_OK;
}

// Needs baseRate already set. It clears bPlaying without touching `playing`, so a playing channel
// must go through stopPlaying() first, or it would stay listed and be added again by the next
// play.
void Mixer::resetChannel(Channel& c) {
  c.bPlaying = false;
  c.bReserved = false;
  c.bAtEnd = false;
  c.pos = 0;
  c.playedFrames = 0;
  c.value[AI_FREQ] = c.baseRate;
  c.value[AI_VOL] = 1;
  c.value[AI_PAN] = 0;
  for (auto& s : c.slide) s = Channel::Slide{};
}

// Looks for an idle slot first, then adds one while below `max`, and only then considers
// overriding a busy one.
int32_t Mixer::getChannel(Handle sample, Handle& channel) {
  channel = 0;
  auto it = samples.find(sample);
  if (it == samples.end()) return ERR_HANDLE;
  Sample& s = *it->second;
  Channel* slot = nullptr;
  for (auto& existing : s.slots)
    if (!existing->bPlaying && !existing->bReserved) {
      slot = existing.get();
      break;
    }
  if (!slot && s.slots.size() < s.max) {
    s.slots.push_back(std::make_unique<Channel>());
    slot = s.slots.back().get();
  }
  if (!slot) {
    if (!(s.flags & SAMPLE_OVER_POS)) return ERR_NOCHAN;
    // Every playback is busy: the one that has played longest makes way.
    for (auto& existing : s.slots)
      if (!slot || existing->playedFrames > slot->playedFrames ||
          (existing->playedFrames == slot->playedFrames && existing->startOrder < slot->startOrder))
        slot = existing.get();
    // Equal play times fall to the earlier start: of slots with 900 frames (order 7), 900 (order
    // 4) and 500 (order 2), the second is taken.
    stopPlaying(*slot);
  }
  // The slot's former handle dies here, so a caller still holding it gets ERR_HANDLE instead of
  // steering the new playback.
  if (slot->handle) channels.erase(slot->handle);
  slot->handle = newHandle(KIND_CHANNEL);
  slot->sample = &s;
  slot->srcChannels = s.pcm->channels;
  slot->baseRate = s.pcm->rate;
  slot->bLoop = (s.flags & SAMPLE_LOOP) != 0;
  resetChannel(*slot);
  // Has to follow resetChannel(), which clears the flag. It keeps a second getChannel() from
  // finding this slot idle before play() is called.
  slot->bReserved = true;
  slot->startOrder = nextStartOrder++;
  channels[slot->handle] = slot;
  channel = slot->handle;
  return ERR_OK;
}

int32_t Mixer::createStream(std::unique_ptr<StreamSource> source, uint32_t flags, Handle& stream) {
  stream = 0;
  if (!source || (source->channels() != 1 && source->channels() != 2) || source->rate() == 0) return ERR_FORMAT;
  auto s = std::make_unique<Stream>();
  s->handle = newHandle(KIND_STREAM);
  s->flags = flags;
  Channel& c = s->channel;
  c.handle = s->handle;
  c.stream = s.get();
  c.srcChannels = source->channels();
  c.baseRate = source->rate();
  c.bLoop = (flags & SAMPLE_LOOP) != 0;
  c.buf.resize(static_cast<size_t>(STREAM_BUFFER_FRAMES) * c.srcChannels);
  resetChannel(c);
  s->source = std::move(source);
  stream = s->handle;
  // The pointer stays valid after `s` is moved into the map, because only the unique_ptr moves,
  // not the Stream.
  channels[stream] = &s->channel;
  streams.emplace(stream, std::move(s));
  return ERR_OK;
}

int32_t Mixer::freeStream(Handle stream) {
  auto it = streams.find(stream);
  if (it == streams.end()) return ERR_HANDLE;
  stopPlaying(it->second->channel);
  channels.erase(stream);
  streams.erase(it);
  return ERR_OK;
}

// Does nothing to the list for a channel already playing: a second entry in `playing` would mix it
// twice per render.
void Mixer::startPlaying(Channel& c) {
  c.bReserved = false;
  if (c.bPlaying) return;
  c.bPlaying = true;
  c.startOrder = nextStartOrder++;
  playing.push_back(&c);
}

// Removes by moving the last entry into the gap, so [A, B, C] without A becomes [C, B]; the order
// of `playing` carries no meaning. The position is kept, so a later play() can resume. Clearing
// bReserved first also frees a slot that was handed out but never played.
void Mixer::stopPlaying(Channel& c) {
  c.bReserved = false;
  if (!c.bPlaying) return;
  c.bPlaying = false;
  auto it = std::find(playing.begin(), playing.end(), &c);
  if (it != playing.end()) {
    *it = playing.back();
    playing.pop_back();
  }
}

// Resumes at the kept position unless a restart is asked for or the channel had ended. Attributes
// are left alone, so a channel that faded out comes back at volume 0 until its volume is set.
int32_t Mixer::play(Handle handle, bool restart) {
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  if (restart || c->bAtEnd) {
    if (c->stream) {
      // Rewinding comes first, so a failure returns with the channel's state unchanged.
      if (!c->stream->source->rewind()) return ERR_DECODE;
      // Frames decoded before the rewind belong to the old position and would otherwise be heard
      // first.
      c->bufFrames = 0;
      c->bSourceDone = false;
    }
    c->pos = 0;
    c->playedFrames = 0;
    c->bAtEnd = false;
  }
  startPlaying(*c);
  return ERR_OK;
}

int32_t Mixer::stop(Handle handle) {
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  stopPlaying(*c);
  // Slides are dropped where they stand: the attributes keep their present values instead of
  // jumping to the targets.
  for (auto& s : c->slide) s = Channel::Slide{};
  return ERR_OK;
}

int32_t Mixer::isActive(Handle handle, uint32_t& state) const {
  state = ACTIVE_STOPPED;
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  // A global pause leaves every playback playing, only frozen.
  state = c->bPlaying ? ACTIVE_PLAYING : ACTIVE_STOPPED;
  return ERR_OK;
}

int32_t Mixer::setAttribute(Handle handle, uint32_t attribute, float value) {
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  int a = attributeIndex(attribute);
  if (a < 0) return ERR_ILLTYPE;
  double v = value;
  // NaN fails every comparison, so the clamps below would not reliably catch it.
  if (std::isnan(v)) return ERR_ILLPARAM;
  switch (a) {
    // With a base rate of 22050, a value of 0 gives 22050, 0.5 gives 1 and 2000000 gives 1000000.
    case AI_FREQ: v = v <= 0 ? c->baseRate : std::min(std::max(v, 1.0), MAX_FREQ); break;
    case AI_VOL: v = std::max(v, 0.0); break;
    case AI_PAN: v = std::clamp(v, -1.0, 1.0); break;
  }
  c->value[a] = v;
  // A slide left running would keep adding its step to the new value.
  c->slide[a] = Channel::Slide{};
  return ERR_OK;
}

int32_t Mixer::getAttribute(Handle handle, uint32_t attribute, float& value) const {
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  int a = attributeIndex(attribute);
  if (a < 0) return ERR_ILLTYPE;
  // A fade toward a negative target takes the stored volume below zero before it ends; callers see
  // 0.
  value = static_cast<float>(a == AI_VOL ? std::max(c->value[a], 0.0) : c->value[a]);
  return ERR_OK;
}

int32_t Mixer::slideAttribute(Handle handle, uint32_t attribute, float value, uint32_t milliseconds) {
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  int a = attributeIndex(attribute);
  if (a < 0) return ERR_ILLTYPE;
  double target = value;
  if (std::isnan(target)) return ERR_ILLPARAM;
  switch (a) {
    case AI_FREQ: target = target <= 0 ? c->baseRate : std::min(std::max(target, 1.0), MAX_FREQ); break;
    case AI_VOL: break;  // a negative target is the request to stop at the end of the slide
    case AI_PAN: target = std::clamp(target, -1.0, 1.0); break;
  }
  // Widened to 64 bits so long slides do not overflow. 500 ms at 44100 Hz is 22050 frames.
  uint64_t frames = static_cast<uint64_t>(milliseconds) * outRate / 1000;
  if (frames == 0) {
    c->slide[a] = Channel::Slide{};
    // The immediate form of a fade-out, leaving the same state as one that finishes inside
    // mixChannel().
    if (a == AI_VOL && target < 0) {
      c->value[a] = 0;
      stopPlaying(*c);
      c->bAtEnd = true;
    } else {
      c->value[a] = target;
    }
    return ERR_OK;
  }
  // An unfinished fade may have left the volume negative; a new slide starts from 0 so that it is
  // audible at once when rising.
  if (a == AI_VOL) c->value[a] = std::max(c->value[a], 0.0);
  Channel::Slide& s = c->slide[a];
  s.target = target;
  s.framesLeft = static_cast<uint32_t>(std::min<uint64_t>(frames, 0xFFFFFFFFu));
  // From volume 1 to -1 over 22050 frames the step is about -0.00009: the sound reaches silence
  // after 11025 frames and the channel stops after 22050.
  s.step = (target - c->value[a]) / s.framesLeft;
  return ERR_OK;
}

int32_t Mixer::isSliding(Handle handle, uint32_t attribute, bool& sliding) const {
  sliding = false;
  Channel* c = findChannel(handle);
  if (!c) return ERR_HANDLE;
  int a = attributeIndex(attribute);
  if (a < 0) return ERR_ILLTYPE;
  sliding = c->slide[a].framesLeft > 0;
  return ERR_OK;
}

int32_t Mixer::setGlobalVolume(uint32_t option, uint32_t value) {
  // 10000 is full volume, so 2500 scales by 0.25 in mixChannel().
  value = std::min<uint32_t>(value, 10000);
  switch (option) {
    case CONFIG_GVOL_SAMPLE: gvolSample = value; return ERR_OK;
    case CONFIG_GVOL_STREAM: gvolStream = value; return ERR_OK;
    case CONFIG_GVOL_MUSIC: gvolMusic = value; return ERR_OK;
    default: return ERR_ILLTYPE;
  }
}

int32_t Mixer::getGlobalVolume(uint32_t option, uint32_t& value) const {
  switch (option) {
    case CONFIG_GVOL_SAMPLE: value = gvolSample; return ERR_OK;
    case CONFIG_GVOL_STREAM: value = gvolStream; return ERR_OK;
    case CONFIG_GVOL_MUSIC: value = gvolMusic; return ERR_OK;
    default: value = 0xFFFFFFFFu; return ERR_ILLTYPE;
  }
}

// Drops the buffered frames before keepFrom and decodes more behind the rest. A looping source
// is rewound at its end inside the same fill, so the loop point leaves no gap.
bool Mixer::refillStream(Channel& c, uint32_t keepFrom) {
  const uint32_t ch = c.srcChannels;
  // Frames still to be discarded from the coming reads, when a large step has carried the position
  // past everything buffered.
  uint32_t skip = 0;
  if (keepFrom < c.bufFrames) {
    // With 4096 frames buffered and position 4095.25, the last frame moves to the front and the
    // position becomes 0.25, so interpolation continues across the refill.
    uint32_t keep = c.bufFrames - keepFrom;
    std::memmove(c.buf.data(), c.buf.data() + static_cast<size_t>(keepFrom) * ch, sizeof(float) * keep * ch);
    c.bufFrames = keep;
  } else {
    // With 4096 frames buffered and position 4100.5, keepFrom is 4100: four decoded frames are
    // skipped and the position becomes 0.5.
    skip = keepFrom - c.bufFrames;
    c.bufFrames = 0;
  }
  c.pos -= keepFrom;
  bool rewoundWithoutData = false;
  while (!c.bSourceDone && c.bufFrames < STREAM_BUFFER_FRAMES) {
    uint32_t n = c.stream->source->read(c.buf.data() + static_cast<size_t>(c.bufFrames) * ch,
                                        STREAM_BUFFER_FRAMES - c.bufFrames);
    if (n == 0) {
      // An empty pass after a rewind means there is nothing to loop.
      if (!c.bLoop || rewoundWithoutData || !c.stream->source->rewind()) {
        c.bSourceDone = true;
        break;
      }
      rewoundWithoutData = true;
      continue;
    }
    rewoundWithoutData = false;
    // The skipped frames are cut from the front of the block just read. If the whole block goes, n
    // becomes 0 and the loop reads again.
    if (skip) {
      uint32_t dropped = std::min(skip, n);
      std::memmove(c.buf.data() + static_cast<size_t>(c.bufFrames) * ch,
                   c.buf.data() + static_cast<size_t>(c.bufFrames + dropped) * ch, sizeof(float) * (n - dropped) * ch);
      skip -= dropped;
      n -= dropped;
    }
    c.bufFrames += n;
  }
  return c.bufFrames > 0;
}

namespace {

// Gains and source step at one moment of a channel.
struct Levels {
  float left, right;
  // Source frames advanced per output frame: 22050 Hz into a 44100 Hz output is 0.5.
  double step;
};

}  // namespace

// Adds to `out` and never clears it. Returns early through finish() when the source runs out or a
// fade to a negative target completes, leaving the remaining frames to the other channels.
void Mixer::mixChannel(Channel& c, float* out, uint32_t frames) {
  const float gvol = static_cast<float>(c.stream ? gvolStream : gvolSample) / 10000.0f;
  const uint32_t ch = c.srcChannels;
  const float* data = nullptr;
  size_t length = 0;
  if (c.sample) {
    data = c.sample->pcm->samples.data();
    length = c.sample->pcm->frameCount();
  }
  const double perOutputFrame = 1.0 / outRate;
  // Pan only turns down the opposite side: at 0 both sides have full gain, at 0.5 the left has
  // half and the right stays full.
  auto levels = [&] {
    float v = static_cast<float>(std::max(c.value[AI_VOL], 0.0)) * gvol;
    float p = static_cast<float>(c.value[AI_PAN]);
    return Levels{v * std::min(1.0f, 1.0f - p), v * std::min(1.0f, 1.0f + p), c.value[AI_FREQ] * perOutputFrame};
  };
  auto finish = [&] {
    c.bAtEnd = true;
    stopPlaying(c);
  };

  uint32_t i = 0;
  while (i < frames) {
    // Slides advance in short runs over which gains and step ramp linearly, so the values
    // match a per-frame slide while the inner loop stays simple.
    uint32_t run = frames - i;
    const bool sliding = c.anySliding();
    bool endsAfterRun = false;
    Levels from = levels(), to = from;
    if (sliding) {
      run = std::min(run, 32u);
      // No run passes the end of a slide, so a slide with 40 frames left takes runs of 32 and 8.
      for (const Channel::Slide& sl : c.slide)
        if (sl.framesLeft) run = std::min(run, sl.framesLeft);
      for (int a = 0; a < AI_COUNT; ++a) {
        Channel::Slide& sl = c.slide[a];
        if (!sl.framesLeft) continue;
        c.value[a] += sl.step * run;
        sl.framesLeft -= run;
        if (sl.framesLeft == 0) {
          // Set exactly, since repeated additions of the step gather rounding error.
          c.value[a] = sl.target;
          if (a == AI_VOL && sl.target < 0) endsAfterRun = true;
        }
      }
      to = levels();
    }
    const float inv = 1.0f / static_cast<float>(run);
    const float dl = (to.left - from.left) * inv, dr = (to.right - from.right) * inv;
    const double ds = (to.step - from.step) / run;
    float gl = from.left, gr = from.right;
    double step = from.step;
    // The first frame already takes one increment, so the last one lands on `to`: a gain going
    // from 0 to 1 over four frames is 0.25, 0.5, 0.75, 1.
    if (sliding) gl += dl, gr += dr, step += ds;

    float* o = out + 2 * i;
    for (uint32_t k = 0; k < run; ++k) {
      size_t i0 = static_cast<size_t>(c.pos);
      size_t i1;
      const float* src;
      if (data) {
        if (i0 >= length) {
          if (!c.bLoop) return finish();
          // Keeps the fraction, and copes with steps longer than the sample: position 250.25 in
          // 100 frames becomes 50.25.
          c.pos = std::fmod(c.pos, static_cast<double>(length));
          i0 = static_cast<size_t>(c.pos);
        }
        // The last frame blends into frame 0 when looping, otherwise with itself.
        i1 = i0 + 1 < length ? i0 + 1 : (c.bLoop ? 0 : i0);
        src = data;
      } else {
        // Interpolation needs the next frame as well, so the refill happens while the current one
        // is still buffered.
        if (i0 + 1 >= c.bufFrames) {
          refillStream(c, static_cast<uint32_t>(std::min<size_t>(i0, 0xFFFFFFFFu)));
          i0 = static_cast<size_t>(c.pos);
          if (i0 >= c.bufFrames) return finish();
        }
        i1 = i0 + 1 < c.bufFrames ? i0 + 1 : i0;
        src = c.buf.data();
      }
      const float frac = static_cast<float>(c.pos - static_cast<double>(i0));
      if (ch == 1) {
        float v = src[i0] + (src[i1] - src[i0]) * frac;
        o[2 * k] += v * gl;
        o[2 * k + 1] += v * gr;
      } else {
        float l = src[2 * i0] + (src[2 * i1] - src[2 * i0]) * frac;
        float r = src[2 * i0 + 1] + (src[2 * i1 + 1] - src[2 * i0 + 1]) * frac;
        o[2 * k] += l * gl;
        o[2 * k + 1] += r * gr;
      }
      c.pos += step;
      gl += dl;
      gr += dr;
      step += ds;
    }
    c.playedFrames += run;
    i += run;
    if (endsAfterRun) {
      // Leaves 0 rather than the negative target as the stored volume.
      c.value[AI_VOL] = 0;
      return finish();
    }
  }
}

// Works on the finished sum, frame by frame. Gain, hold and release carry over between calls, so a
// release may span several renders.
void Mixer::limit(float* stereo, uint32_t frames) {
  const uint32_t hold = static_cast<uint32_t>(HOLD_SECONDS * outRate);
  for (uint32_t i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    // Release waits for the hold to run out: 0.02 s at 44100 Hz is 882 frames.
    if (holdFrames > 0) --holdFrames;
    else if (gain < 1.0f) gain = std::min(1.0f, gain + releaseStep);
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // Silenced without updating the gain, which an infinite peak would drive to 0.
    if (!std::isfinite(peak)) {
      frame[0] = frame[1] = 0.0f;
      continue;
    }
    // Tested with the present gain applied, so a new reduction only ever lowers it. A peak of 1.9
    // gives a gain of 0.5.
    if (peak * gain > LIMIT) {
      // Down at once to what this frame allows, held a moment, then back to 1 in a line.
      gain = LIMIT / peak;
      holdFrames = hold;
      // From a gain of 0.5 at 44100 Hz, the 0.15 s release takes 6615 frames at about 0.0000756
      // each.
      releaseStep = static_cast<float>((1.0 - gain) / (RELEASE_SECONDS * outRate));
    }
    if (gain < 1.0f) {
      frame[0] *= gain;
      frame[1] *= gain;
    }
  }
}

void Mixer::render(float* stereoOut, uint32_t frames) {
  std::memset(stereoOut, 0, sizeof(float) * 2 * frames);
  // Comes after the clear, so a paused mixer still delivers silence.
  if (bPaused || frames == 0) return;
  auto started = std::chrono::steady_clock::now();
  // mixChannel may stop channels, which edits `playing`: walk a copy.
  walkList.assign(playing.begin(), playing.end());
  for (Channel* c : walkList)
    if (c->bPlaying) mixChannel(*c, stereoOut, frames);
  limit(stereoOut, frames);
  mixSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  audioSeconds += static_cast<double>(frames) / outRate;
  // Updated once per quarter second of rendered audio. Spending 5 ms on 0.25 s is 2 percent; the
  // first figure is taken as it is, later ones are averaged with the last, so 2 followed by 4
  // shows 3.
  if (audioSeconds >= 0.25) {
    float share = static_cast<float>(100.0 * mixSeconds / audioSeconds);
    cpu = cpu == 0 ? share : cpu * 0.5f + share * 0.5f;
    mixSeconds = audioSeconds = 0;
  }
}

}  // namespace platform::audio
