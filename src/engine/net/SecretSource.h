#pragma once
// Where the network layer draws the secrets it keeps from anyone it has not shaken hands with:
// a host's cookie key, a client's connect nonce and each handshake's key pair. They come from
// the system's entropy source, unless a SecretSource::Seeded lives: then from a generator of its
// seed, so that a fuzz run or a test plays the same handshakes every time and an input that a
// fuzz run found replays alone. Only the fuzz targets and the tests make one; the program never
// does, as its secrets would then be known to whoever knows the seed.
#include <cstddef>
#include <cstdint>

class SecretSource {
 public:
  // n bytes from the seeded generator while one lives, else from the system.
  static void fill(uint8_t* out, size_t n);

  class Seeded {
   public:
    // Stands in for the system's source for as long as it lives (the latest one, when several do).
    explicit Seeded(uint64_t seed);
    ~Seeded();
    Seeded(const Seeded&) = delete;
    Seeded& operator=(const Seeded&) = delete;

    // From the start of the seed's stream again: the draws that follow are those that followed
    // the construction.
    void restart() { state = seed; }

   private:
    friend class SecretSource;
    uint64_t next();

    const uint64_t seed;
    uint64_t state;
    Seeded* outer;
  };

 private:
  static Seeded* seeded;
};
