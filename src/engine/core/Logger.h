#pragma once
// The log: one text file per run in the data folder, each line flushed as it is written.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/RuntimeClass.h"

class FileStream;

class Logger {
  OXA_DECLARE_ROOT_CLASS()
  // Opens "BVM.log" in getUserDataPath(false) and writes the header.
  Logger();
  // Opens the given file instead (tests, tools).
  explicit Logger(const std::string& path);
  virtual ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void vlog(const char* format, va_list args);
  // Only the fatal path calls this: closes the log and keeps a copy as "crash.BVM.log".
  void closeAndCopyToCrashLog();

  const std::string& getLogPath() const { return logPath; }
  bool isOpen() const { return stream != nullptr; }

 private:
  void open();

  std::string logPath;
  std::unique_ptr<FileStream> file;
  std::FILE* stream = nullptr;  // file's, while it is open
  uint32_t lastTime = 0;
};

// Writes "function(): message" through the engine's logger, if there is one.
void logLine(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));
