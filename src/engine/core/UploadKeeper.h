#pragma once
// Keeps requests whose screen has gone while their worker still runs. HttpUpload waits for
// its worker when deleted, so a screen that closes mid-request hands its upload here instead
// of blocking the frame loop. Finished requests are freed whenever another is handed over or
// the keeper is asked to collect; one still running at program end is left to the process.
#include <memory>
#include <vector>

class HttpUpload;

class UploadKeeper {
 public:
  // Takes the upload; frees it at once when it is not running.
  static void adopt(std::unique_ptr<HttpUpload> upload);
  // Frees every kept upload whose worker has stored its final state; returns how many remain.
  static size_t collect();
};
