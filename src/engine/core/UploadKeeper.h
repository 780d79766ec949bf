#pragma once
// Owns web requests past the screens that started them. A screen may close (or its game end)
// while its request still runs on the worker thread, which uses the request object until it
// has stored its final state, and destroying a running request waits for it: so the screen
// hands the request over here and the frame loop never waits. The keeper hands each finished
// request's outcome to the code that asked for it, on the main thread, while the object that
// owns the outcome still lives, or with no owner once it has gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ObjectRef.h"

class HttpUpload;
class OxaBase;

class UploadKeeper {
 public:
  // owner: the object the outcome is for (null or gone: none).
  using Outcome = std::function<void(const HttpUpload& upload, OxaBase* owner)>;

  // The program's keeper. It is never destroyed: at exit a request still running is left to
  // the end of the process instead of holding it up.
  static UploadKeeper& instance();

  // A started request and what to do with its outcome.
  void keep(std::unique_ptr<HttpUpload> upload, OxaBase* owner, Outcome outcome);
  // Main thread: every finished request whose owner is this one, or gone, has its outcome
  // run and is released.
  void deliver(OxaBase* owner);
  // Requests kept and not yet delivered.
  size_t count() const { return entries.size(); }

  // For a request whose outcome nobody waits for: kept without owner, freed once it ends.
  static void adopt(std::unique_ptr<HttpUpload> upload);
  // Frees what has ended of such requests (and of owners gone); how many are still kept.
  static size_t collect();

 private:
  struct Entry {
    std::unique_ptr<HttpUpload> upload;
    ObjectRef owner;
    Outcome outcome;
  };
  std::vector<std::unique_ptr<Entry>> entries;
};
