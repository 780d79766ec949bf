#pragma once
// The loading screen, and the four ways every resource of the game enters the resource
// manager. The screen performs the resource catalogue a few steps per frame behind a
// progress bar; the registration operations fix the rules by which resource names are made
// ("<texture>:<frame>", "<font base><i>", "<font base>Extra<i>", "<member base><i>").
#include <cstdint>
#include <string>

#include "engine/core/Context.h"

class OxaBase;
class ProgressBar;
class Texture;

class Loader : public Context {
 public:
  Loader();
  ~Loader() override;

  // The progress bar, then up to ten catalogue steps; one only on the first tick and on the
  // first tick after another screen covered this one.
  void tickContents(double time, double dt) override;

  // countOnly: the number of steps, nothing done. Otherwise performs the step after the last
  // one performed in this run and returns its number; after the last step, nothing.
  int loadStuff(bool countOnly);

  // A child of the application's resource container, entered under the name.
  static void registerResource(std::string name, OxaBase* resource);
  // The texture under its name and each of its frames under "<name>:<i>".
  static void registerFrames(std::string name, Texture* texture);
  // The numbered glyph textures of a font ("<base><i>", "<base>Extra<i>"), read from the code
  // page's font archive; an empty code page means the current language's. Falls back to the
  // code page 1252 glyphs when the code page has none.
  static void fontRes(std::string baseName, std::string prefix, std::string fontName, std::string codePage,
                      bool bRecordOnly);
  // A group of the sounds registered as "<memberBase>1", "<memberBase>2", ...
  static void soundGroupRes(std::string groupName, std::string memberBase, double minInterval);

  ProgressBar* pProgressBar = nullptr;
  int32_t totalSteps = 0;
  bool bOneStep = true;

 private:
  void performStep(int step);
  // Hands the files of the steps soon to come to the workers that decode them meanwhile.
  void decodeAhead(int step);
  // The last step performed: kept with the screen, so a step is never performed twice, even
  // when its work opens another screen over this one.
  int32_t stepsDone = 0;
  int32_t aheadUntil = 0;  // the last step whose picture has been handed in
  bool bSoundsAhead = false;
};
