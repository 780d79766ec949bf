/*
 * Finds a chunk by its sequence modulo the span and then compares the stored sequence, since
 * different sequences can share a slot.
 */
#include "engine/net/ArrivedChunks.h"

#include "engine/net/Packet.h"

ArrivedChunks::ArrivedChunks(uint32_t window) : span(window) {}

ArrivedChunks::~ArrivedChunks() = default;

void ArrivedChunks::clear() {
  for (auto& slot : slots) slot.reset();
  count = 0;
}

bool ArrivedChunks::insert(uint32_t sequence, std::unique_ptr<Packet> chunk, bool* bLast) {
  if (slots.empty()) slots.resize(span);
  std::unique_ptr<Packet>& slot = slots[slotOf(sequence)];
  // With a span of 8, sequences 5 and 13 both use slot 5; only an equal sequence is a duplicate.
  if (slot && static_cast<uint32_t>(slot->sequence) == sequence) return false;
  *bLast = count == 0 || sequence > top;
  if (*bLast) top = sequence;
  if (!slot) ++count;  // else a chunk from outside the window, which the node never leaves here
  slot = std::move(chunk);
  return true;
}

bool ArrivedChunks::contains(uint32_t sequence) const {
  // Must precede the indexing: until the first insert the ring has no slots.
  if (count == 0) return false;
  const std::unique_ptr<Packet>& slot = slots[slotOf(sequence)];
  return slot && static_cast<uint32_t>(slot->sequence) == sequence;
}

std::unique_ptr<Packet> ArrivedChunks::take(uint32_t sequence) {
  if (!contains(sequence)) return nullptr;
  --count;
  return std::move(slots[slotOf(sequence)]);
}
