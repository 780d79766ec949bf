// Program entry.
#include <memory>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) commandLineParameters.emplace_back(argv[i]);
  auto engine = std::make_unique<Oxa>();
  engine->pLogger = new Logger();
  engine->pErrorManager = new ErrorManager();
  logLine("Oxa::Oxa", "%s", "Started.");
  delete engine->pErrorManager;
  delete engine->pLogger;
  return 0;
}
