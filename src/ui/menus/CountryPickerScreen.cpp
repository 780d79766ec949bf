/*
 * Lets the player choose a country and pin a place on the world map, writing to
 * gameState->settings as the choices are made. The pin is stored as a direction: a click becomes
 * longitude and latitude, then a vector, and pinTo projects that vector back onto the map. A set
 * location enables the finish button, and clicking it closes the screen and marks the network as
 * configured.
 */
#include "ui/menus/CountryPickerScreen.h"

#include <numbers>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/MessageViewer.h"
#include "engine/media/Skin.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/CountryItem.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"
#include "ui/widgets/WorldMap.h"

using menus::H;
using menus::W;

namespace {
void pinTo(WorldMap* map, const Vector3& v) { map->project(v.x, v.y, v.z); }
}  // namespace

CountryPickerScreen::CountryPickerScreen() {
  bDeleteWhenDone = true;
  background = uiState->pStartupBlender;
  GameSettings& s = gameState->settings;
  countryItem = new CountryItem(0, float(H / 2 - 80), 0, widgets::text(tid::SELECTYOURCOUNTRY),
                                widgets::text(tid::SELECTYOURCOUNTRYHINT), &s.countryIndex);
  addChild(countryItem);
  worldMap = new WorldMap(0, 0, 0, 1.0f, 0);
  pinTo(worldMap, s.worldMapLocation);
  addChild(worldMap);
  crosshair = new Renderable();
  crosshair->setSkin(oxa->pResourceManager->get<Skin>("crosshair:0"));
  crosshair->bDontRender = true;
  addChild(crosshair);
  auto* hints = new MessageViewer();
  hints->font = widgets::fontSmall();
  hints->lineStep = -float(hints->font->lineHeight);
  hints->position = Vector3(0, float(155 - H / 2), 0);
  hints->addMessage(widgets::text(tid::WORLDMAPHINT1));
  hints->addMessage(widgets::text(tid::WORLDMAPHINT2));
  addChild(hints);
  menus::addBackButton(this, float(100 - W / 2), widgets::text(tid::CANCEL));
  finishButton = new MenuButton(float(W / 2 - 100), float(50 - H / 2), 0, widgets::text(tid::FINISH), "");
  finishButton->setWidth(160);
  addChild(finishButton);
}

// A z below -0.9999 stands for no location, so (0, 0, -1) keeps the finish button disabled. For
// unit vectors that is a cap of about 0.8 degrees round that direction.
bool CountryPickerScreen::locationSet(const Vector3& v) { return !(-v.z > 0.9999f); }

Vector3 CountryPickerScreen::locationAt(const Vector3& local, float mapWidth, float mapHeight) {
  // local counts from the map's middle, where half the width is pi of longitude and half the
  // height pi / 2 of latitude. On a 400 by 200 map, x 100 and y 50 give pi / 2 and pi / 4.
  const float longitude = local.x / (mapWidth * 0.5f) * std::numbers::pi_v<float>;
  const float latitude = local.y / (mapHeight * 0.5f) * (std::numbers::pi_v<float> / 2);
  return CountryItem::directionFromLongLat(longitude, latitude);
}

void CountryPickerScreen::tickContents(double t, double dt) {
  GameSettings& s = gameState->settings;
  // Decided before the base tick; a first pin placed further down enables the button on the next
  // tick.
  finishButton->bDisabled = !locationSet(s.worldMapLocation);
  MenuScreen::tickContents(t, dt);
  const bool inside = worldMap->isPointInside(pointerPosition);
  crosshair->setPosition(pointerPosition.x, pointerPosition.y, pointerPosition.z);
  crosshair->bDontRender = !inside;
  // Exactly one of crosshair and pointer is shown.
  bShowPointer = !inside;
  if (inside && oxa->pOxaInput->anyMouseButtonPressed()) {
    Vector3 local;
    worldMap->world2local(&local, &pointerPosition);
    // The picture's own size, which the pin's placement uses too.
    s.worldMapLocation = locationAt(local, worldMap->pSkin->width, worldMap->pSkin->height);
    pinTo(worldMap, s.worldMapLocation);
  }
  // Projected again so that a location changed through the country item shows at once.
  if (menus::takeClick(countryItem)) pinTo(worldMap, s.worldMapLocation);
  if (menus::takeClick(finishButton)) {
    bDone = true;
    s.bNetworkConfigured = true;
    // The precision in %.2s reads at most two characters, so the code needs no terminating zero
    // after them.
    logLine("CountryPickerScreen::tickContents", "Network set-up finished: country %.2s, at %.4f %.4f %.4f.", s.countryCode,
            double(s.worldMapLocation.x), double(s.worldMapLocation.y), double(s.worldMapLocation.z));
  }
}
