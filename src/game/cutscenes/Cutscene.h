#pragma once
// The base of every story screen: a scene layer seen through a camera that pans smoothly, a
// caption line fixed to the bottom of the screen, two speaking actors with speech bubbles and
// their beeps, and optional music. The subclass's tickContents is its script: it compares the
// screen's own clock with fixed times (cue, span) and ends with OxaBase::tick. Cutscenes are
// local: made on each client by the overlay stack, never registered, never replicated.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/ContextBlender.h"
#include "engine/core/Vector3.h"

class ChildGroup;
class CutsceneShip;
class Renderable;
class SmoothCamera;
class SoundStream;

class Cutscene : public ContextBlender {
 public:
  // With a galaxy backdrop as the sprite layer's first drawable when asked.
  explicit Cutscene(bool bWithGalaxy = false);
  ~Cutscene() override;

  // Switches to the cutscene's music unless it has none or it is the current music already.
  void onEnter(bool bFirst) override;

  // Queues a glide of the camera to (x, y) at its own depth (z is not used), eased by `style`
  // over `seconds`, starting from wherever the moves before it leave the camera.
  void panCamera(float x, float y, float z, int style, double seconds);
  // Replaces the caption with a text that writes itself within one second; each character
  // stays `seconds` from its own start. An empty text clears it.
  void showCaption(const std::string& text, double seconds);
  // A bubble over the first (say) or second (sayAlt) speaker and its beep; nothing at all
  // without that speaker.
  void say(const std::string& text, bool bFlip, double seconds);
  void sayAlt(const std::string& text, bool bFlip, double seconds);
  void attachSpeechBubble(CutsceneShip* actor, const std::string& text, bool bFlip, double seconds);
  // Who says a line of a scene's timetable: the caption, or the first (ship) or second
  // (wingman) speaker's bubble, opening to the right or flipped.
  enum class Speaker { CAPTION, SHIP, SHIP_FLIPPED, WINGMAN, WINGMAN_FLIPPED };
  struct SpokenLine {
    double time;
    Speaker by;
    double seconds;
  };
  // Says the lines cued this tick; line i of the table says the text firstText + i.
  void sayLinesDue(std::span<const SpokenLine> lines, int32_t firstText);

  // The cue at T fires in the tick whose interval (t - dt, t] holds T, so exactly once.
  bool cue(double T) const { return time >= T && time - dt < T; }
  // The span runs on every tick with T1 <= t < T2.
  bool span(double T1, double T2) const { return time >= T1 && time < T2; }
  // How far t has come through the span from `from` to `to`: 0 at its start, 1 at its end, not
  // clamped.
  static float progress(double t, double from, double to) { return float((t - from) / (to - from)); }
  // Sets r at u of the glide from `from` to `to`, eased by `style`.
  static void place(Renderable* r, Vector3 from, Vector3 to, float u, int style);
  // A new plain drawable of the named skin at a place, for the scene to add to its layer.
  static Renderable* picture(const char* skin, float x, float y, float z);
  // The logical screen, whatever the display mode, and its halves in whole units.
  static int screenW();
  static int screenH();
  static int halfW() { return screenW() / 2; }
  static int halfH() { return screenH() / 2; }
  SmoothCamera* smoothCamera() const;
  // The screen cover's target, through the program's overlay.
  static void setCoverTarget(float target);
  // The music playing fades to silence over `seconds`, leaving no current music; the slide
  // stops the stream when it arrives, so a later switch to it starts it afresh.
  static void fadeMusic(double seconds = 1.0);
  // The usual close of a script: the cover closes and the music fades as above.
  static void coverAndFadeMusic();
  // A sound found by name, played once at its own random pitch.
  static void playSound(const char* name);
  // Once on a temporary channel at a fixed pitch factor, panned from a screen x.
  static void playSoundAt(const char* name, float x, float y, float z, float factor);
  // Once on a temporary channel at a volume and a pitch factor, centred.
  static void playSoundWith(const char* name, float volume, float factor);
  // Rolls the scene's view back and forth from `strength` down to still over `seconds`.
  void shakeCamera(double strength, double seconds);

  SoundStream* pMusic = nullptr;
  OxaBase* pSpriteLayer = nullptr;
  Context* pCaptionContext = nullptr;
  CutsceneShip* pSpeaker = nullptr;
  CutsceneShip* pSpeakerAlt = nullptr;
  ChildGroup* pCaption = nullptr;
};
