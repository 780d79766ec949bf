#pragma once
// A per-user file that its loader refused, whole or in part (damaged, foreign, cut short, values
// the game cannot use), may hold all a player has: before anything can write over it, its bytes
// as read are kept beside it, in the same folder, as "refused.N.<its name>" (N from 1). No
// loader of the program opens a name that starts with "refused.", and a kept copy is never
// written over: a later refusal of other bytes takes the next number, and one of the same bytes
// finds its copy already there.
//
// A refused file whose bytes could not be kept, and one that could not be read at all, is left
// as it is for the rest of the run: its saver asks whyLeftAlone first.
#include <cstdint>
#include <map>
#include <span>
#include <string>

class RefusedFile {
 public:
  // Past this many copies of one file no further one is made, and the file is left alone.
  static constexpr int MAX_COPIES = 100;

  // Keeps the whole refused file's bytes and gives the sentence that ends the refusal's
  // warning: where they are kept, or that they could not be and the file is left as it is.
  static std::string keep(const std::string& path, std::span<const uint8_t> bytes);
  // The name of the file's n-th kept copy.
  static std::string copyPath(const std::string& path, int n);

  // The file is left as it is in this run; reason completes "'path' ...", e.g. "could not be
  // read at start".
  static void leaveAlone(const std::string& path, const std::string& reason);
  // The file was read and taken, or it is gone: it may be written again.
  static void release(const std::string& path);
  // Why the file must be left as it is in this run; empty when it may be written, as it may
  // once nothing is at the path any more.
  static std::string whyLeftAlone(const std::string& path);

 private:
  static std::map<std::string, std::string> leftAlone;
};
