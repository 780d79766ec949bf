#include "engine/core/UploadKeeper.h"

#include <algorithm>
#include <mutex>

#include "engine/core/HttpUpload.h"

namespace {

// Released rather than destroyed at exit: a worker still running then must not be waited for
// (the request may take minutes to time out), and its object must outlive it.
struct Kept {
  std::mutex lock;
  std::vector<std::unique_ptr<HttpUpload>> uploads;
  ~Kept() {
    for (auto& u : uploads) static_cast<void>(u.release());
  }
};

Kept& kept() {
  static Kept k;
  return k;
}

bool running(const HttpUpload& u) { return u.state.load(std::memory_order_acquire) == HttpUpload::STATE_RUNNING; }

}  // namespace

void UploadKeeper::adopt(std::unique_ptr<HttpUpload> upload) {
  if (!upload) return;
  {
    std::lock_guard<std::mutex> g(kept().lock);
    kept().uploads.push_back(std::move(upload));
  }
  collect();
}

size_t UploadKeeper::collect() {
  std::vector<std::unique_ptr<HttpUpload>> done;
  std::lock_guard<std::mutex> g(kept().lock);
  auto& list = kept().uploads;
  auto firstDone = std::stable_partition(list.begin(), list.end(), [](const auto& u) { return running(*u); });
  for (auto it = firstDone; it != list.end(); ++it) done.push_back(std::move(*it));
  list.erase(firstDone, list.end());
  return list.size();
}
