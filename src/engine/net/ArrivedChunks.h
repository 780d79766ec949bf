#pragma once
// The chunks of one peer that arrived ahead of a gap, by sequence. They all lie within a
// window of `span` sequences above the last one taken in order (the node refuses anything
// further), so each has a slot of its own in a ring: putting a chunk in its place, taking the
// next one in order and looking for the gaps cost no search and no allocation, however many
// chunks wait behind a gap on a lossy link.
#include <cstdint>
#include <memory>
#include <vector>

class Packet;

class ArrivedChunks {
 public:
  explicit ArrivedChunks(uint32_t span);
  ~ArrivedChunks();
  ArrivedChunks(const ArrivedChunks&) = delete;
  ArrivedChunks& operator=(const ArrivedChunks&) = delete;

  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  void clear();
  // Takes the chunk into its place; false when one with that sequence is there already (the
  // new one is then deleted). `bLast` tells whether it went behind every chunk held.
  bool insert(uint32_t sequence, std::unique_ptr<Packet> chunk, bool* bLast);
  bool contains(uint32_t sequence) const;
  // The chunk with that sequence, or null.
  std::unique_ptr<Packet> take(uint32_t sequence);
  // The highest sequence held; only while not empty.
  uint32_t highest() const { return top; }

 private:
  size_t slotOf(uint32_t sequence) const { return sequence % span; }

  uint32_t span;
  std::vector<std::unique_ptr<Packet>> slots;  // made at the first arrival out of order
  size_t count = 0;
  uint32_t top = 0;
};
