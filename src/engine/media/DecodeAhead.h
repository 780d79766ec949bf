#pragma once
// Pictures and sounds that the loading will need soon, decoded on worker threads meanwhile.
// The caller reads a file's bytes when it hands the file in (the file manager belongs to the
// main thread); a worker decodes them, soonest-needed first; the texture or sound that needs
// the file later takes the result, waiting for the worker if it is still at it, or decoding
// itself if no worker has started yet. A file never handed in, or one a worker could not
// decode, is taken as nothing: the taker then reads and decodes it as it always did, with the
// same errors. Each result is taken at most once; finish() drops the rest and stops the workers.
#include <cstdint>
#include <memory>
#include <string>

class MemoryImageFile;
namespace platform::audio {
struct PcmData;
}

class DecodeAhead {
 public:
  // `order`: when the file is needed (the loading step); lower orders are decoded first.
  // A file already handed in and not yet taken is not handed in again.
  static void submitImage(const std::string& fileName, int order);
  static void submitSound(const std::string& fileName, int order);

  // The decoded file, or null: see above.
  static std::unique_ptr<MemoryImageFile> takeImage(const std::string& fileName);
  static std::shared_ptr<const platform::audio::PcmData> takeSound(const std::string& fileName);

  // False while a picture handed in waits for a worker or is being decoded: taking it then
  // would wait, or decode it on the caller's thread.
  static bool imageReady(const std::string& fileName);

  // Files handed in and not taken yet; files handed in since the workers last started.
  static int waiting();
  static int handedIn();
  // Drops every result not taken and ends the workers; the next hand-in starts them again.
  static void finish();

  // Worker threads at most: the software renderer fills on threads of its own.
  static constexpr unsigned MAX_WORKERS = 3;
};
