#pragma once
// The one looping channel of a continuous noise (a beam, an engine) that follows its owner:
// started with a fade from the channel it replaces, panned by the owner's place on screen,
// re-pitched, and faded out when the owner stops it or is destroyed, however that happens.
// Embedded in its owner, never in the tree and never replicated. Sounds are the clients': on
// the server role it starts nothing.
#include "engine/core/OxaBase.h"

class ScreenScaleSource;
class Sound;
class SoundChannel;

class LoopingSound : public OxaBase {
 public:
  LoopingSound();
  // Fades the sound out over a quarter second instead of cutting it off.
  ~LoopingSound() override;

  // Replaces the channel: the old one fades out over 0.25 s; the new one plays at `frequency`
  // times the sample's rate, panned by the unscaled position, rising from silence over fadeIn
  // seconds when fadeIn > 0.
  void start(Sound* sound, float x, float y, float z, float frequencyFactor, double fadeIn);
  // The position scaled into screen pixels by the scale source (one when none is set).
  void updatePan(float x, float y, float z);
  void setFrequency(float factor, double slideSeconds);
  // A slide to silence that ends the playback; the channel is let go at once.
  void stop(double fadeSeconds);
  // No channel, or one whose playback has ended (stopped unheard under its sample's interval).
  bool isSilent() const;

  // The controller's zoom and camera, through whatever supplies them; not owned.
  static const ScreenScaleSource* scaleSource;

  SoundChannel* channel = nullptr;  // owned; null while silent
};
