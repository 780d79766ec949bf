#pragma once
// The last step of the network set-up: the country again, and a world map on which a click
// sets the player's position; over the map a crosshair stands in for the pointer. Finish,
// offered once a position is set, marks the set-up as done.
#include "engine/core/Vector3.h"
#include "ui/widgets/MenuScreen.h"

class CountryItem;
class MenuButton;
class Renderable;
class WorldMap;

class CountryPickerScreen : public MenuScreen {
 public:
  CountryPickerScreen();
  ~CountryPickerScreen() override = default;

  void tickContents(double t, double dt) override;

  // Whether a location counts as set: not (within rounding) the "none" direction (0, 0, -1).
  static bool locationSet(const Vector3& location);
  // The direction of a point in the map's local coordinates: the picture spans 360 degrees by
  // 180 around longitude 0, latitude 0 at its centre.
  static Vector3 locationAt(const Vector3& local, float mapWidth, float mapHeight);

  WorldMap* worldMap = nullptr;        // child
  Renderable* crosshair = nullptr;     // child
  CountryItem* countryItem = nullptr;  // child
  MenuButton* finishButton = nullptr;  // child
};
