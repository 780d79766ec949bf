#pragma once
// What turns a world position into screen pixels for panning: the game controller's zoom and
// the z of its layer's camera give s = -(W / 2) x zoom / cameraZ (the camera stands at negative
// z, so s is positive). The controller supplies it; until one is set, a world unit is a pixel.
class ScreenScaleSource {
 public:
  virtual ~ScreenScaleSource() = default;
  virtual float screenScale() const = 0;

  // The scale from a zoom and a camera depth, with W the screen width in pixels.
  static float fromZoom(int screenWidth, float zoom, float cameraZ) { return -float(screenWidth / 2) * zoom / cameraZ; }
};
