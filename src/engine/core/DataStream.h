#pragma once
// A byte source: a file on disk, part of an archive, or a buffer in memory.

class DataStream {
 public:
  virtual ~DataStream() = default;
  // Copies up to count bytes; the number copied, 0 at the end, -1 when the source is unusable.
  virtual int read(void* destination, int count) = 0;
};

// Reads until count bytes are in or the stream ends or fails: a stream may hand its bytes over
// in pieces. The number copied, from 0 to count; the caller compares it with what it expected.
int readToEnd(DataStream& stream, void* destination, int count);
