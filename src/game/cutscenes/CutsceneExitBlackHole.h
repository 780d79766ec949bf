#pragma once
// The story scene after the black hole: the players' ship is flung out of the hole's far end
// under a green sky, spinning ten turns while it grows from nothing and glides to a stop; it
// looks back and forth, grumbles about the advice that led it here and asks where it is, while
// an old satellite drifts through the picture and the narration answers. No music of its own:
// what plays on fades out at the close. The rumble is a member channel that leaving the scene,
// by its end, a skip or a teardown, stops at once.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Renderable;
class SoundChannel;

class CutsceneExitBlackHole : public Cutscene {
 public:
  static constexpr double COVER_TIME = 45.1;
  static constexpr double DONE_TIME = 47.1;

  CutsceneExitBlackHole();
  ~CutsceneExitBlackHole() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  std::unique_ptr<SoundChannel> rumbleChannel;
  Renderable* sputnik = nullptr;  // owned by the sprite layer
};
