#pragma once
// Sets one environment variable for the lifetime of the object.
#include <cstdlib>
#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : key(name) {
    if (const char* old = std::getenv(name)) previous = old, hadPrevious = true;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (hadPrevious) ::setenv(key.c_str(), previous.c_str(), 1);
    else ::unsetenv(key.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string key, previous;
  bool hadPrevious = false;
};

}  // namespace testsupport
