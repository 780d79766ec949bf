/*
 * Saves the bytes of a refused file under the first usable numbered name and remembers, in one
 * static map keyed by path, which files must not be written in this run. keep ends by either
 * releasing the path or marking it, and whyLeftAlone reads that mark later.
 */
#include "engine/core/RefusedFile.h"

#include <algorithm>
#include <vector>

#include "engine/core/FileStream.h"
#include "engine/core/TextUtils.h"
#include "platform/fs/Files.h"

namespace {

// A copy already there that holds exactly these bytes: the same refusal once more.
bool holdsExactly(const std::string& copy, std::span<const uint8_t> bytes) {
  FileStream in(copy, FileStream::MODE_READ | FileStream::MODE_USER);
  // Equal sizes are required first, so the read fits the buffer and the comparison stays within
  // bytes.
  if (!in.bOk || static_cast<size_t>(in.size) != bytes.size()) return false;
  std::vector<uint8_t> held(bytes.size());
  return readToEnd(in, held.data(), in.size) == in.size && std::equal(held.begin(), held.end(), bytes.begin());
}

}  // namespace

std::map<std::string, std::string> RefusedFile::leftAlone;

std::string RefusedFile::copyPath(const std::string& path, int n) {
  // For "saves/a.dat" and n = 2, nameAt is 6 and the result is "saves/refused.2.a.dat"; without a
  // slash the prefix goes at the very front.
  const size_t slash = path.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameAt) + formatString("refused.%d.", n) + path.substr(nameAt);
}

std::string RefusedFile::keep(const std::string& path, std::span<const uint8_t> bytes) {
  // This text survives only when every number was taken by other bytes.
  std::string problem = formatString("%d copies are kept already", MAX_COPIES);
  for (int n = 1; n <= MAX_COPIES; ++n) {
    const std::string copy = copyPath(path, n);
    if (platform::entryExists(copy)) {
      if (!holdsExactly(copy, bytes)) continue;
      release(path);
      return "Its bytes were kept before, as '" + copy + "'.";
    }
    // Written under a ".part" name first, so the numbered name appears only through commitAsNew.
    FileStream out(copy + ".part", FileStream::MODE_WRITE | FileStream::MODE_USER);
    out.write(bytes.data(), static_cast<int>(bytes.size()));
    if (out.commitAsNew(copy)) {
      release(path);
      return "Its bytes are kept as '" + copy + "'.";
    }
    // Taken in the meantime: the next number.
    if (platform::entryExists(copy)) continue;
    // The name is still free, so the failure is no collision and further numbers are not tried.
    problem = "'" + copy + "' could not be written: " + out.problem;
    break;
  }
  leaveAlone(path, "was refused and its bytes could not be kept");
  return "Its bytes could not be kept (" + problem + "), so it is left as it is in this run.";
}

void RefusedFile::leaveAlone(const std::string& path, const std::string& reason) { leftAlone[path] = reason; }

void RefusedFile::release(const std::string& path) { leftAlone.erase(path); }

std::string RefusedFile::whyLeftAlone(const std::string& path) {
  const auto it = leftAlone.find(path);
  if (it == leftAlone.end()) return {};
  // Taken away meanwhile: there is nothing left to write over.
  if (!platform::entryExists(path)) {
    // Forgetting the mark here also leaves a file created later at this path writable.
    leftAlone.erase(it);
    return {};
  }
  return it->second;
}
