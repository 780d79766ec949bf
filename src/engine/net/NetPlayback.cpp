/*
 * Plays a session recording back as a timed series of messages, and writes such recordings.
 * playbackHeader has to succeed before next can return anything, because bFinished starts out true
 * and only a complete header followed by a first time clears it. From then on next returns at most
 * one message per call, once the clock reaches nextTime, and reads the following record's time
 * ahead to set the next due moment. On the writing side writeHeader comes first, and each record
 * call then puts the message's time before its bytes.
 */
#include "engine/net/NetPlayback.h"

#include <cstring>
#include <vector>

#include "engine/core/FileStream.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetRandom.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"

NetPlayback::NetPlayback(const std::string& file, const NetClock& c) : clock(c), fileName(file) {
  // When the file does not open, stream stays null; readAll, playbackHeader and next all test for
  // that, so such an object simply plays nothing.
  auto s = std::make_unique<FileStream>(file, FileStream::MODE_READ);
  if (s->bOk) stream = std::move(s);
  else logWarning("NetPlayback::NetPlayback", "cannot open the recording %s.", file.c_str());
}

// Defined here because the header only forward-declares FileStream, and unique_ptr needs the
// complete type to delete it.
NetPlayback::~NetPlayback() = default;

bool NetPlayback::readAll(void* destination, int count) {
  // A partial read counts as failure, though the bytes it took are gone from the stream.
  return stream && stream->read(destination, count) == count;
}

void NetPlayback::finish(const char* why) {
  if (!bFinished) logWarning("NetPlayback::next", "recording %s: %s; playback ends.", fileName.c_str(), why);
  bFinished = true;
}

bool NetPlayback::playbackHeader(NetRandom& random, double& stepPeriod, uint32_t& hostUID) {
  if (!stream) return false;
  char name[NAME_BYTES], version[VERSION_BYTES];
  uint32_t uid = 0;
  double period = 0.0;
  int32_t sizeofRandom = 0;
  uint8_t state[NetRandom::STATE_BYTES];
  double firstTime = 0.0;
  if (!readAll(name, NAME_BYTES) || !readAll(version, VERSION_BYTES) || !readAll(&uid, 4) || !readAll(&period, 8) ||
      !readAll(&sizeofRandom, 4)) {
    logWarning("NetPlayback::playbackHeader", "recording %s: the header is cut short.", fileName.c_str());
    return false;
  }
  // Forces an end on both texts, so that strcmp cannot run past the arrays when the file holds no
  // zero byte.
  name[NAME_BYTES - 1] = version[VERSION_BYTES - 1] = 0;
  if (std::strcmp(name, GAME_NAME) != 0 || std::strcmp(version, GAME_VERSION) != 0 ||
      sizeofRandom != NetRandom::STATE_BYTES) {
    logWarning("NetPlayback::playbackHeader", "%s is not a recording of %s %s.", fileName.c_str(), GAME_NAME,
               GAME_VERSION);
    return false;
  }
  // A step period that is not a positive number would stall or spin the role's steps.
  if (!(period > 0.0 && period < 3600.0)) {
    // NaN also ends up here, since it fails both comparisons in the negated test.
    logWarning("NetPlayback::playbackHeader", "recording %s: step period %g refused.", fileName.c_str(), period);
    return false;
  }
  // Loaded into a local first, so that a damaged state leaves the caller's generator, step period
  // and host id untouched.
  NetRandom restored;
  if (!readAll(state, NetRandom::STATE_BYTES) || !restored.loadState(state)) {
    logWarning("NetPlayback::playbackHeader", "recording %s: the generator state is damaged.", fileName.c_str());
    return false;
  }
  random = restored;
  stepPeriod = period;
  hostUID = uid;
  // An empty recording: nothing to play, the session ends at once.
  if (!readAll(&firstTime, 8)) return true;
  const double now = clock.now();
  bFinished = false;
  // Maps recorded times onto the running clock: with a first time of 100 and now at 7 the offset
  // is -93, so a record stamped 102.5 falls due at 9.5.
  timeOffset = now - firstTime;
  nextTime = firstTime + timeOffset;
  return true;
}

std::unique_ptr<Packet> NetPlayback::next() {
  const double now = clock.now();
  if (!stream || bFinished || now < nextTime) return nullptr;
  uint32_t n = 0;
  if (!readAll(&n, 4)) {
    finish("a record's byte count is cut short");
    return nullptr;
  }
  // A record is a message some peer took: at most what a server may send a client.
  if (n > static_cast<uint32_t>(Node::MAX_MESSAGE_SIZE_TO_CLIENT)) {
    finish("a record is larger than any message");
    return nullptr;
  }
  std::vector<uint8_t> bytes(n);
  if (n > 0 && !readAll(bytes.data(), static_cast<int>(n))) {
    finish("a record is cut short");
    return nullptr;
  }
  auto message = std::make_unique<Packet>(Packet::FLAG_NETWORK, static_cast<int32_t>(n));
  if (n > 0) message->doBytes(bytes.data(), static_cast<int32_t>(n));
  message->rewindToRead();
  double t = 0.0;
  if (!readAll(&t, 8)) {
    // Fewer than eight bytes left also counts as the regular end, without a warning; the message
    // just read is still returned.
    bFinished = true;  // the last record
  } else {
    nextTime = t + timeOffset;
    const bool bFast = oxa && oxa->pOxaInput && (oxa->pOxaInput->keyState[DIK_F11] & 0x80) != 0;
    if (bFast && nextTime > now) {
      // While F11 is held the wait is cut out of the offset, not just skipped: with now at 10 and
      // nextTime at 13 the offset drops by 3, so later records move forward too and keep their
      // recorded gaps.
      timeOffset -= nextTime - now;
      nextTime = now;
    }
  }
  return message;
}

bool NetPlayback::writeHeader(FileStream* out, uint32_t hostUID, double stepPeriod, const NetRandom& random) {
  char name[NAME_BYTES] = {}, version[VERSION_BYTES] = {};
  // The zeroed arrays and the one-less limit keep the closing zero byte and leave no stray memory
  // in the file.
  std::strncpy(name, GAME_NAME, NAME_BYTES - 1);
  std::strncpy(version, GAME_VERSION, VERSION_BYTES - 1);
  int32_t sizeofRandom = NetRandom::STATE_BYTES;
  uint8_t state[NetRandom::STATE_BYTES];
  random.saveState(state);
  return out->write(name, NAME_BYTES) && out->write(version, VERSION_BYTES) && out->write(&hostUID, 4) &&
         out->write(&stepPeriod, 8) && out->write(&sizeofRandom, 4) && out->write(state, NetRandom::STATE_BYTES);
}

void NetPlayback::record(FileStream* out, Packet* message) {
  // The message from the reader's cursor on: what the commands are read from.
  const int32_t at = message->size() - message->remaining();
  // Of a 20-byte message with 4 bytes already read, 16 are stored, starting at offset 4.
  const uint32_t n = static_cast<uint32_t>(message->remaining());
  double t = message->timeSent;
  out->write(&t, 8);
  out->write(&n, 4);
  if (n > 0) out->write(message->data() + at, static_cast<int>(n));
}
