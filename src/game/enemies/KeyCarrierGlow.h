#pragma once
// The glow of a key carrier: a corona that grows in over 0.5 s, shines for 15 s, shrinks for
// 1 s and is then removed; while it exists its enemy drops a key for sure. The enemy moves it
// to itself every frame; it lives in the controller's path layer.
#include "engine/core/InterpolatedValue.h"
#include "game/core/GameObject.h"

class KeyCarrierGlow : public GameObject {
  OXA_DECLARE_CLASS()
  static constexpr int STATE_GROWING = 1;
  static constexpr int STATE_SHRINKING = 2;
  static constexpr int STATE_DONE = 3;

  KeyCarrierGlow();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  // size: the glow's world size.
  virtual void local_attach(float size);

  // Remote call, run on every peer; only the server sends it.
  static void attach(KeyCarrierGlow* glow, float size);

  float glowSize = 0.0f;  // the corona's scale: the world size over the skin's width
  InterpolatedValue glowScale{2, 2.0f, false};
  // The corona as a plain sprite (the rotating corona widget belongs to the menus' layer).
  Renderable corona;
  int32_t attachFrame = -1;
};
