/*
 * Writes a text log whose lines carry the time passed since the line before. Both constructors go
 * through open(), which writes the header with log() itself. Each line ends in vlog(), which
 * flushes it so that it outlives a crash of the program. Without an open file the stream stays
 * null and logging does nothing.
 */
#include "engine/core/Logger.h"

#include <cstdarg>
#include <ctime>

#include "engine/core/FileStream.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "platform/shell/Shell.h"
#include "platform/timer/Clock.h"

OXA_IMPLEMENT_ROOT_CLASS(Logger, nullptr)

Logger::Logger() : logPath(getUserDataPath(false) + PRODUCT_CODE + ".log") { open(); }

Logger::Logger(const std::string& path) : logPath(path) { open(); }

void Logger::open() {
  file = std::make_unique<FileStream>(logPath, FileStream::MODE_WRITE | FileStream::MODE_USER);
  // A log that cannot be opened stops nothing: the program runs silent.
  if (!file->bOk) {
    file.reset();
    return;
  }
  // Borrowed from the FileStream, which still owns it. The header lines below would be dropped if
  // this were not set first.
  stream = file->file;
  log("Application: %s version %s", PRODUCT_CODE, VERSION_TEXT);
  log("Executing %s->%s->%s", platform::computerName().c_str(), platform::userName().c_str(),
      platform::programPath().c_str());
  log("Current directory: %s", getCurrentDirectory().c_str());
  for (const std::string& p : commandLineParameters) log("Command-line parameter: [%s]", p.c_str());
  log("Log file: %s", logPath.c_str());
  log("Log date: %s UTC", formatTimestamp(static_cast<int64_t>(std::time(nullptr))).c_str());
}

Logger::~Logger() = default;

void Logger::log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(format, args);
  va_end(args);
}

void Logger::vlog(const char* format, va_list args) {
  if (!stream) return;
  std::string text = vformatString(format, args);
  uint32_t now = platform::timeGetTime();
  // A lastTime of 0 means that no line came before. Lines at 1000 and 1250 put "+250" before the
  // second; a line at the same time as the last gets only the tab.
  std::string line = (lastTime != 0 && now != lastTime)
                         ? formatString("+%lu\t", static_cast<unsigned long>(now - lastTime))
                         : std::string("\t");
  line += text;
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), stream);
  if (!std::ferror(stream)) std::fflush(stream);
  lastTime = now;
}

void Logger::closeAndCopyToCrashLog() {
  if (!stream) return;
  std::fflush(stream);
  file.reset();
  // Closing the file left this pointer dangling; null makes later log calls return early.
  stream = nullptr;
  copyFile(logPath, getUserDataPath(true) + "crash." + PRODUCT_CODE + ".log");
}

void logLine(const char* function, const char* format, ...) {
  if (!oxa || !oxa->pLogger) return;
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  oxa->pLogger->log("%s(): %s", function, text.c_str());
}
