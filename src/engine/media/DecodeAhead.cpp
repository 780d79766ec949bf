#include "engine/media/DecodeAhead.h"

#include <malloc.h>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/FileManager.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/Oxa.h"
#include "engine/media/MemoryImageFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OggDecoder.h"

namespace audio = platform::audio;

namespace {

enum class Kind { Image, Sound };

struct Job {
  Kind kind = Kind::Image;
  std::string fileName;
  // Where a worker reads the file: its archive entry; or, outside the archives, the bytes
  // read at the hand-in.
  std::optional<WadEntry> entry;
  std::vector<uint8_t> bytes;
  bool bStarted = false;
  bool bDone = false;
  bool bDecoded = false;
  std::unique_ptr<MemoryImageFile> image;
  std::shared_ptr<const audio::PcmData> pcm;
};

using Key = std::pair<Kind, std::string>;
// (order, hand-in number): soonest needed first, then in the order handed in.
using Place = std::tuple<int, uint64_t, Key>;

struct Pool {
  std::mutex lock;
  std::condition_variable work;  // a job queued, or the pool stopping
  std::condition_variable done;  // a job finished
  std::map<Key, std::unique_ptr<Job>> jobs;
  std::set<Place> queue;
  std::vector<std::thread> workers;
  uint64_t handedIn = 0;
  bool bStopping = false;
  // A program that leaves before finish() still stops its workers.
  ~Pool() { DecodeAhead::finish(); }
};

Pool& pool() {
  static Pool p;
  return p;
}

// Untrusted decoding: a worker must never end the program; the taker decodes a refused file
// again the trusted way, which reports it as the program always has. A worker makes no engine
// object (each enters the engine's list of objects): the picture's was made at the hand-in.
void decode(Job& job) {
  job.bDecoded = false;
  if (job.entry && !FileManager::readEntry(*job.entry, job.bytes)) return;
  if (job.bytes.empty()) return;
  if (job.kind == Kind::Image) {
    job.bDecoded = job.image->decodeUntrustedBytes(job.fileName, job.bytes.data(), job.bytes.size(), nullptr);
  } else {
    auto pcm = std::make_shared<audio::PcmData>();
    job.bDecoded = audio::decodeOggWhole(job.bytes.data(), job.bytes.size(), *pcm) == audio::ERR_OK;
    if (job.bDecoded) job.pcm = std::move(pcm);
  }
  job.bytes = {};
}

void workLoop() {
  Pool& p = pool();
  std::unique_lock<std::mutex> guard(p.lock);
  for (;;) {
    p.work.wait(guard, [&p] { return p.bStopping || !p.queue.empty(); });
    if (p.bStopping) return;
    const Key key = std::get<2>(*p.queue.begin());
    p.queue.erase(p.queue.begin());
    Job& job = *p.jobs.at(key);
    job.bStarted = true;
    guard.unlock();
    decode(job);
    guard.lock();
    job.bDone = true;
    p.done.notify_all();
  }
}

void submit(Kind kind, const std::string& fileName, int order) {
  Pool& p = pool();
  Key key{kind, fileName};
  {
    std::lock_guard<std::mutex> guard(p.lock);
    if (p.jobs.count(key)) return;
  }
  auto job = std::make_unique<Job>();
  job->kind = kind;
  job->fileName = fileName;
  if (kind == Kind::Image) job->image = MemoryImageFile::makeUntrusted();
  FileManager* files = oxa->pFileManager;
  const WadEntry* entry = files->bUseWad && !files->bDirectDisk ? files->findWadEntry(fileName) : nullptr;
  if (entry) {
    job->entry = *entry;
  } else {
    MemoryFile file(fileName);
    job->bytes.assign(file.pData, file.pData + file.size);
  }
  std::lock_guard<std::mutex> guard(p.lock);
  if (!p.jobs.emplace(key, std::move(job)).second) return;
  p.queue.emplace(order, p.handedIn++, key);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned wanted = std::min(DecodeAhead::MAX_WORKERS, cores - 1);
  if (p.workers.size() < std::min<size_t>(wanted, p.jobs.size())) p.workers.emplace_back(workLoop);
  p.work.notify_one();
}

std::unique_ptr<Job> take(Kind kind, const std::string& fileName) {
  Pool& p = pool();
  const Key key{kind, fileName};
  std::unique_lock<std::mutex> guard(p.lock);
  auto it = p.jobs.find(key);
  if (it == p.jobs.end()) return nullptr;
  Job* job = it->second.get();
  if (!job->bStarted) {
    // No worker has reached it: waiting would only add the queue's time to the decoding.
    for (auto q = p.queue.begin(); q != p.queue.end(); ++q) {
      if (std::get<2>(*q) == key) {
        p.queue.erase(q);
        break;
      }
    }
    std::unique_ptr<Job> mine = std::move(it->second);
    p.jobs.erase(it);
    guard.unlock();
    decode(*mine);
    return mine;
  }
  p.done.wait(guard, [job] { return job->bDone; });
  std::unique_ptr<Job> finished = std::move(it->second);
  p.jobs.erase(it);
  return finished;
}

}  // namespace

void DecodeAhead::submitImage(const std::string& fileName, int order) { submit(Kind::Image, fileName, order); }

void DecodeAhead::submitSound(const std::string& fileName, int order) { submit(Kind::Sound, fileName, order); }

std::unique_ptr<MemoryImageFile> DecodeAhead::takeImage(const std::string& fileName) {
  std::unique_ptr<Job> job = take(Kind::Image, fileName);
  return job && job->bDecoded ? std::move(job->image) : nullptr;
}

std::shared_ptr<const audio::PcmData> DecodeAhead::takeSound(const std::string& fileName) {
  std::unique_ptr<Job> job = take(Kind::Sound, fileName);
  return job ? job->pcm : nullptr;
}

bool DecodeAhead::imageReady(const std::string& fileName) {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  auto it = p.jobs.find(Key{Kind::Image, fileName});
  return it == p.jobs.end() || it->second->bDone;
}

int DecodeAhead::waiting() {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  return int(p.jobs.size());
}

int DecodeAhead::handedIn() {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  return int(p.handedIn);
}

void DecodeAhead::finish() {
  Pool& p = pool();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.bStopping = true;
    p.queue.clear();
    workers.swap(p.workers);
  }
  p.work.notify_all();
  for (std::thread& t : workers) t.join();
  std::lock_guard<std::mutex> guard(p.lock);
  p.jobs.clear();
  p.handedIn = 0;
  p.bStopping = false;
  malloc_trim(0);
}
