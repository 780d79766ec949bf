/*
 * Joins the class lists of the engine, the screens and the game folders into one table and gives
 * it to the runtime class manager. This happens during static initialization and again when the
 * loading screen is prepared, before the manager builds its registry.
 */
#include "app/ProgramClasses.h"

#include "engine/core/RuntimeClassManager.h"

extern const ClassRow engineClasses[], uiClasses[], gameCoreClasses[], gameMoversClasses[], gameSessionClasses[], gameHudClasses[], gameProjectilesClasses[], gameWeaponsClasses[], gameSatellitesClasses[], gameAttachmentsClasses[], gamePickupsClasses[], gameEnemiesClasses[], gameAlliesClasses[], gameBossesSuperchickClasses[], gameBossesInfinichickClasses[], gameBossesCrabClasses[], gameBossesEggCannonClasses[], gameBossesMotherHenClasses[], gameBossesEggCityClasses[], gameBossesInvaderClasses[], gameBossesAppleCoreClasses[], gameBossesBigChickClasses[], gameBossesChefClasses[], gameUfoClasses[], gameWavesClasses[];

namespace {
// A new list needs its declaration above and an entry here; the order here is the order of the
// rows in the table.
const ClassRow* const folderLists[] = {engineClasses, uiClasses, gameCoreClasses, gameMoversClasses, gameSessionClasses, gameHudClasses, gameProjectilesClasses, gameWeaponsClasses, gameSatellitesClasses, gameAttachmentsClasses, gamePickupsClasses, gameEnemiesClasses, gameAlliesClasses, gameBossesSuperchickClasses, gameBossesInfinichickClasses, gameBossesCrabClasses, gameBossesEggCannonClasses, gameBossesMotherHenClasses, gameBossesEggCityClasses, gameBossesInvaderClasses, gameBossesAppleCoreClasses, gameBossesBigChickClasses, gameBossesChefClasses, gameUfoClasses, gameWavesClasses};
}  // namespace

// The table is a local static, built on the first call, so it is ready even when a static
// initializer asks for it.
const std::vector<ClassRow>& programClassTable() {
  static const std::vector<ClassRow> table = [] {
    std::vector<ClassRow> rows;
    // Each list must end with a row whose cppName is null, as no length is kept; that row is not
    // copied.
    for (const ClassRow* list : folderLists)
      for (const ClassRow* row = list; row->cppName; ++row) rows.push_back(*row);
    return rows;
  }();
  return table;
}

void installProgramClasses() { RuntimeClassManager::getInstance()->classTable = programClassTable(); }

namespace {
// Every program made with the class table (the game, its tools, tests and benchmarks) builds its
// registry against it.
const bool TABLE_INSTALLED = (installProgramClasses(), true);
}  // namespace
