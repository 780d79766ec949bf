#include "engine/core/UploadKeeper.h"

#include <utility>

#include "engine/core/HttpUpload.h"

UploadKeeper& UploadKeeper::instance() {
  static auto* keeper = new UploadKeeper();
  return *keeper;
}

void UploadKeeper::keep(std::unique_ptr<HttpUpload> upload, OxaBase* owner, Outcome outcome) {
  if (!upload) return;  // a screen that never started its request hands over nothing
  auto entry = std::make_unique<Entry>();
  entry->upload = std::move(upload);
  entry->owner.setTarget(owner);
  entry->outcome = std::move(outcome);
  entries.push_back(std::move(entry));
  // Requests whose owners have gone are released here too, so they do not pile up unseen.
  deliver(nullptr);
}

void UploadKeeper::deliver(OxaBase* owner) {
  std::vector<std::unique_ptr<Entry>> finished;
  for (auto it = entries.begin(); it != entries.end();) {
    // Only a running request is still the worker's: one never started is done as well.
    const bool done = (*it)->upload->state.load(std::memory_order_acquire) != HttpUpload::STATE_RUNNING;
    OxaBase* target = (*it)->owner.get();
    if (done && (target == nullptr || target == owner)) {
      finished.push_back(std::move(*it));
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  // Outside the walk: an outcome may start another request.
  for (auto& entry : finished)
    if (entry->outcome) entry->outcome(*entry->upload, entry->owner.get());
}

void UploadKeeper::adopt(std::unique_ptr<HttpUpload> upload) { instance().keep(std::move(upload), nullptr, nullptr); }

size_t UploadKeeper::collect() {
  instance().deliver(nullptr);
  return instance().count();
}
