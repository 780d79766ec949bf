/*
 * Maps one integer, owned by the caller, to the texts shown for it and to the session settings it
 * stands for. OptionSelector does the stepping; this class refreshes the hint and draws the title.
 */
#include "ui/menus/GameTypeSelector.h"

#include "engine/net/NetRole.h"
#include "text/TextId.h"
#include "ui/widgets/WidgetResources.h"

namespace {
// Each kind has its title and then its description in the text table.
TextId titleOf(int choice) { return TextId(tid::LOCALGAME + 2 * choice); }
// Choice 2 gives an offset of 4. The order of Choice must therefore match the order of the title
// and description pairs.
TextId descriptionOf(int choice) { return TextId(tid::LOCALGAMETEXT + 2 * choice); }
}  // namespace

// The choice is read here already, so it must point to a set value. Without playback the range
// ends at INTERNET, one below PLAYBACK.
GameTypeSelector::GameTypeSelector(float x, float y, float z, int* choice, bool bPlayback)
    : OptionSelector(x, y, z, "", widgets::text(descriptionOf(*choice)), choice, SINGLE, bPlayback ? PLAYBACK : INTERNET,
                     1) {}

GameTypeSelector::~GameTypeSelector() = default;

void GameTypeSelector::tick(double t, double dt) {
  OptionSelector::tick(t, dt);
  hint = widgets::text(descriptionOf(*pValue));
}

void GameTypeSelector::renderValue(float x, float y, float z) {
  drawCentredText(x, y, z, widgets::text(titleOf(*pValue)), widgets::fontMedium());
}

int GameTypeSelector::gameTypeOf(int choice) {
  // Indexed by Choice, so the order matters. Both Internet choices give the same type, and
  // friendsGameOf tells them apart.
  static constexpr int types[] = {NetRole::GAME_LOCAL,    NetRole::GAME_LOCAL2,   NetRole::GAME_LAN,
                                  NetRole::GAME_INTERNET, NetRole::GAME_INTERNET, NetRole::GAME_PLAYBACK};
  // A value outside 0 to 5 falls back to the one-player game.
  return choice >= SINGLE && choice <= PLAYBACK ? types[choice] : NetRole::GAME_LOCAL;
}

bool GameTypeSelector::friendsGameOf(int choice) { return choice == INTERNET_FRIENDS; }
