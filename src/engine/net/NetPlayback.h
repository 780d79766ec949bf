#pragma once
// Replay of a recorded session: the messages a role once received, with their receive
// times, read back at their recorded pace instead of from the network. Replaying the same
// messages from the same replicated-generator state, host id and step period rebuilds the
// same game.
//
// File (little-endian): 32 bytes game name "BVM", 16 bytes version "4.05int" (each ended by a
// zero byte), u32 host id, f64 step period, i32 generator size 2500, the generator's state,
// f64 time of the first record; then records: u32 byte count, the message's bytes, f64 time
// of the following record (missing after the last one).
//
// A recording is a per-user file: a foreign or damaged one (other product, version or
// generator size, a byte count over the largest message, a record cut short) is refused with
// a "WARNING: " line and ends the playback as finished, never the program.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/OxaBase.h"

class FileStream;
class NetClock;
class NetRandom;
class Packet;

class NetPlayback : public OxaBase {
 public:
  static constexpr const char* GAME_NAME = "BVM";
  static constexpr const char* GAME_VERSION = "4.05int";
  static constexpr int NAME_BYTES = 32;
  static constexpr int VERSION_BYTES = 16;

  // The clock is the playing engine's running time.
  NetPlayback(const std::string& file, const NetClock& clock);
  ~NetPlayback() override;

  // Reads the header into the role's generator, step period and host id and starts the
  // clock. False (nothing taken, playback finished) when the header is not a recording of
  // this game.
  bool playbackHeader(NetRandom& random, double& stepPeriod, uint32_t& hostUID);
  // The next message when it is due, else null.
  std::unique_ptr<Packet> next();

  // The recorder's side: the header, then one record per received message.
  static bool writeHeader(FileStream* out, uint32_t hostUID, double stepPeriod, const NetRandom& random);
  static void record(FileStream* out, Packet* message);

  bool bFinished = true;
  std::unique_ptr<FileStream> stream;
  double nextTime = 0.0;
  double timeOffset = 0.0;

 private:
  bool readAll(void* destination, int count);
  void finish(const char* why);

  const NetClock& clock;
  std::string fileName;
};
