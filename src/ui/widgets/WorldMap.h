#pragma once
// A world map picture (north up, longitude 0 at the horizontal centre) with a push-pin that
// marks a location given as a unit direction on the globe.
#include <cstdint>

#include "engine/core/Renderable.h"

class WorldMap : public Renderable {
 public:
  // The map "worldmap:0" at the position, scaled alike in x and y; the pin is frame pinFrame
  // of "pushpin".
  WorldMap(float x, float y, float z, float scale, int32_t pinFrame);
  ~WorldMap() override = default;

  // Puts the pin on the map point of the direction (x, y, z).
  void project(float x, float y, float z);
  // The map, then the pin.
  void render() override;

  Renderable* pin = nullptr;  // child
};
