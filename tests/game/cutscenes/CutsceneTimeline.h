#pragma once
// What the story screens' timeline tests share: the fixture that runs a screen's script and
// reads its record (with the star fields and the portal arrival for the scenes that have them),
// and a screen's script as one row - its music and speakers, its lines in the order of their
// texts, what else it shows and plays and when, its cover and its end - with the two drivers
// every row is run by: the record of the whole script against the row, and each line's bubble
// over its speaker with its text, opening to its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/core/Easing.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Starfield.h"
#include "engine/media/TextRun.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/PortalArrival.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/effects/SpeechBubble.h"
#include "text/TextIdsInGame.h"

namespace cutscenetest {

constexpr float PI = std::numbers::pi_v<float>;

// One line of a script's expected record: at T (the cue's time, fired on the tick that
// passes it), either a caption of a text for some seconds or another event.
struct Step {
  double time;
  TextId caption;  // 0: `what` instead
  const char* what;
  double seconds;
};
constexpr TextId NONE = TextId(0);

// A line of speech: the bubble, then its beep.
inline void speech(std::vector<Step>& steps, double t, bool bStranger, double seconds) {
  steps.push_back({t, NONE, bStranger ? "alt" : "bubble", seconds});
  steps.push_back({t, NONE, bStranger ? "sound speechBeep2" : "sound speechBeep", 0});
}

// Who says a line of a script: a caption of the narration, or a bubble over the ship or over
// the second speaker (the wingman, the stranger), opening to the speaker's right or left.
enum class By { CAPTION, SHIP, SHIP_LEFT, PARTNER, PARTNER_LEFT };
// A bubble that stands at a place of its own, over no ship.
constexpr int UNATTACHED = 1;
// A caption too wide for one line of the box in the test font: it breaks once, at a space,
// which is not drawn.
constexpr int BROKEN = 2;
struct Line {
  double time;
  By by;
  double seconds;
  TextId text = NONE;  // NONE: the script's first text counted on by the line's place
  int flags = 0;
};

class CutsceneTimeline;
// A story screen's script as its timeline test reads it. The record is run to `until` on
// ticks of STEP; the lines whose record `apart` picks (a stream of plucks, say) are left out
// of the comparison and handed with the scene to `checkApart`, where one is given.
struct SceneScript {
  const char* name;
  Cutscene* (*make)();
  const char* music;  // the scene's own music; null: what plays plays on
  bool bShip;         // a ship from the first frame
  bool bPartner;      // a second speaker from the first frame
  TextId firstText;   // NONE: each line names its text, or none is checked
  std::vector<Line> lines;
  std::vector<Step> others;  // everything else the record notes, in each tick in the order it appears
  double cover;              // below 0: none, the next screen starts uncovered
  double done;
  double until;
  bool (*apart)(const std::string& noted) = nullptr;
  void (*checkApart)(Cutscene& scene, const std::vector<std::string>& apart) = nullptr;
};
inline void PrintTo(const SceneScript& s, std::ostream* out) { *out << s.name; }
inline std::string scriptName(const testing::TestParamInfo<SceneScript>& info) { return info.param.name; }

class CutsceneTimeline : public CutsceneFixture {
 protected:
  std::vector<std::string> expect(const std::vector<Step>& steps) {
    std::vector<std::string> lines;
    for (const Step& s : steps) lines.push_back(noted(s));
    return lines;
  }
  std::string noted(const Step& s) {
    const double t = tickOf(s.time);
    if (s.caption != NONE) return formatString("%.4g caption %d glyphs %gs", t, symbols(s.caption), s.seconds);
    if (s.seconds > 0) return formatString("%.4g %s %gs", t, s.what, s.seconds);
    return formatString("%.4g %s", t, s.what);
  }
  static float cameraX(Cutscene& c) { return c.camera->position.x; }
  static std::vector<OxaBase*> layerOf(Cutscene& c) { return children<OxaBase>(c.pSpriteLayer); }
  // A text without its spaces and forced breaks, where a bubble breaks its lines.
  static std::string unbroken(std::string s) {
    // Colour markup is read, not drawn.
    for (size_t at; (at = s.find('\x1e')) != std::string::npos;) s.erase(at, s.find('}', at) + 1 - at);
    std::erase_if(s, [](char ch) { return ch == ' ' || ch == '|'; });
    return s;
  }
  // What a bubble shows, its lines run together.
  static std::string shown(const SpeechBubble* b) {
    std::string s;
    for (OxaBase* line = b->text ? b->text->getFirstChild() : nullptr; line; line = static_cast<OxaBase*>(line->next))
      for (OxaBase* run = line->getFirstChild(); run; run = static_cast<OxaBase*>(run->next))
        s += static_cast<TextRun*>(run)->text;
    return unbroken(s);
  }
  // The newest bubble of the sprite layer; null without one.
  static SpeechBubble* newestBubble(Cutscene& c) {
    SpeechBubble* newest = nullptr;
    for (OxaBase* o : layerOf(c))
      if (auto* b = dynamic_cast<SpeechBubble*>(o)) newest = b;
    return newest;
  }
  // The tick before a time, and a span's progress on its first and its last tick.
  static double before(double T) { return tickOf(T) - STEP; }
  static float firstP(double from, double to) { return float((tickOf(from) - from) / (to - from)); }
  static float lastP(double from, double to) { return float((tickOf(to) - STEP - from) / (to - from)); }
  static float easeOut(float p) { return 1 - (1 - p) * (1 - p); }
  static float smooth(float p) { return 0.5f - 0.5f * std::cos(PI * p); }
  // A thrust moves half of the way to its target each second, from the tick of its cue on.
  static float thrust(float from, float to, double cueT, double now) {
    return from + (to - from) * std::min(1.0f, 0.5f * float(tickOf(now) - tickOf(cueT) + STEP));
  }
  static void expectHeading(const CutsceneShip* ship, float expected, const char* when) {
    EXPECT_NEAR(ship->heading, wrapAngle(expected), 2e-4) << when;
  }

  // The hero's ship as a scene sets it up: at its place in the sprite layer, the scene's
  // speaker, thrusting as hard as the row says and, where the row gives them, where it stands,
  // its heading, its size on both axes and how fast its thrust moves. Null, after a failure,
  // where that place holds no such ship.
  struct HeroShip {
    std::optional<Vector3> at = std::nullopt;
    std::optional<float> heading = std::nullopt;
    std::optional<float> scale = std::nullopt;
    float thrust = 0.0f;
    std::optional<float> thrustRate = std::nullopt;
  };
  static Spaceship360* expectHeroShip(const Cutscene& scene, OxaBase* o, const HeroShip& want) {
    auto* ship = dynamic_cast<Spaceship360*>(o);
    if (!ship) {
      ADD_FAILURE() << "no hero's ship there";
      return nullptr;
    }
    EXPECT_EQ(scene.pSpeaker, ship);
    if (want.at) {
      EXPECT_EQ(ship->position, *want.at);
    }
    if (want.heading) {
      EXPECT_EQ(ship->heading, *want.heading);
    }
    if (want.scale) {
      EXPECT_EQ(ship->scale.x, *want.scale);
      EXPECT_EQ(ship->scale.y, *want.scale);
    }
    EXPECT_EQ(ship->thrust.value, want.thrust);
    if (want.thrustRate) {
      EXPECT_EQ(ship->thrust.rate, *want.thrustRate);
    }
    return ship;
  }

  // A sun as a scene places it: the disc's place, size and colour, and its corona's picture,
  // size and colour; the corona stands where the disc does.
  struct SunLook {
    Vector3 at;
    float scale;
    uint32_t colour;
    const char* corona;
    float coronaScale;
    uint32_t coronaColour;
  };
  void expectSun(OxaBase* o, const SunLook& look) {
    auto* sun = dynamic_cast<Sun*>(o);
    ASSERT_NE(sun, nullptr) << "a sun";
    EXPECT_EQ(sun->position, look.at);
    EXPECT_EQ(sun->scale.x, look.scale);
    EXPECT_EQ(sun->scale.y, look.scale);
    EXPECT_EQ(sun->color, look.colour);
    ASSERT_NE(sun->corona, nullptr);
    EXPECT_EQ(sun->corona->pSkin, skin(look.corona));
    EXPECT_EQ(sun->corona->scale.x, look.coronaScale);
    EXPECT_EQ(sun->corona->scale.y, look.coronaScale);
    EXPECT_EQ(sun->corona->color, look.coronaColour);
    EXPECT_EQ(sun->corona->position, look.at) << "the corona behind the disc";
  }
  // The black pull of a hole or a swirl at its centre, the same in every scene: growing to six
  // times its size, one black particle a second.
  void expectBlackPull(OxaBase* o, Vector3 centre) {
    auto* pull = dynamic_cast<EnergyPullEffect*>(o);
    ASSERT_NE(pull, nullptr) << "a pull";
    EXPECT_EQ(pull->centre, centre);
    EXPECT_EQ(pull->maxScale, 6.0f);
    EXPECT_EQ(pull->color, 0xFF000000u) << "black";
    EXPECT_EQ(pull->particleSkin, skin("energyPull:2")) << "the black kind";
    EXPECT_EQ(pull->emitRate, 1.0);
    EXPECT_EQ(pull->growRate, 10.0);
  }

  // A chicken of a stream let out in the tick just run, of `tick` seconds: it flies at 1/15 to
  // 3/4 of that a second to the ship at `ship` along an easing-in path, growing as the square of
  // its way, tilted by up to an eighth of a half turn, and has moved in that tick already.
  static void expectChickenLetOut(const ViruvorPuppet* c, const Vector3& ship, double tick) {
    EXPECT_GE(c->appearRate, 0.75 / 15 - 1e-9);
    EXPECT_LT(c->appearRate, 1.0 / 15);
    EXPECT_LE(std::fabs(c->rotation.z), PI / 8 + 1e-6f);
    EXPECT_NEAR(c->appearProgress, c->appearRate * tick, 1e-6) << "moved in the tick it came out";
    EXPECT_GT(c->scale.x, 0.0f);
    EXPECT_NEAR(c->scale.x, c->appearProgress * c->appearProgress, 1e-7);
    const Vector3 way = blendVectorByStyle(c->origin, ship, c->appearProgress, 2);
    EXPECT_NEAR(c->base.x, way.x, 1e-2);
    EXPECT_NEAR(c->base.y, way.y, 1e-2);
  }

  // The text of a script's line `i`.
  static TextId textOf(const SceneScript& s, size_t i) {
    const Line& l = s.lines[i];
    return l.text != NONE ? l.text : s.firstText != NONE ? TextId(s.firstText + int(i)) : NONE;
  }
  // The record a script writes: in each tick its caption first, then what appeared in the order
  // it appeared, then the sounds in the order the recorder reads them, the cover and the end.
  std::vector<std::string> recordOf(const SceneScript& s) {
    std::vector<std::tuple<double, int, std::string>> noted;
    const auto add = [&](double t, int rank, std::string what) { noted.emplace_back(tickOf(t), rank, std::move(what)); };
    const auto addStep = [&](const Step& step) {
      const std::string what = step.what ? step.what : "";
      int rank = step.caption != NONE || what.starts_with("caption") ? 0 : what.starts_with("cover") ? 50 : what == "done" ? 60 : 1;
      if (what.starts_with("sound "))
        rank = 10 + int(std::find_if(std::begin(SOUND_NAMES), std::end(SOUND_NAMES),
                                     [&](const char* n) { return what == std::string("sound ") + n; }) -
                        std::begin(SOUND_NAMES));
      add(step.time, rank, this->noted(step));
    };
    for (size_t i = 0; i < s.lines.size(); ++i) {
      const Line& l = s.lines[i];
      if (l.by == By::CAPTION) {
        const TextId id = textOf(s, i);
        int glyphs = symbols(id);
        if (l.flags & BROKEN) {
          EXPECT_GT(glyphs * GLYPH_WIDTH, 720) << "line " << i << " is too wide for one line of the box";
          EXPECT_LT(glyphs * GLYPH_WIDTH, 1440) << "line " << i << " fits on two";
          --glyphs;
        }
        add(l.time, 0, formatString("%.4g caption %d glyphs %gs", tickOf(l.time), glyphs, l.seconds));
        continue;
      }
      const bool bPartner = l.by == By::PARTNER || l.by == By::PARTNER_LEFT;
      std::vector<Step> said;
      speech(said, l.time, bPartner, l.seconds);
      for (const Step& step : said) addStep(step);
    }
    for (const Step& step : s.others) addStep(step);
    if (s.cover >= 0) addStep({s.cover, NONE, "cover 1", 0});
    addStep({s.done, NONE, "done", 0});
    std::stable_sort(noted.begin(), noted.end(), [](const auto& a, const auto& b) {
      return std::pair(std::get<0>(a), std::get<1>(a)) < std::pair(std::get<0>(b), std::get<1>(b));
    });
    std::vector<std::string> lines;
    for (const auto& n : noted) lines.push_back(std::get<2>(n));
    return lines;
  }

  // The first driver: the scene's music and speakers as it is made, then its whole record on
  // ticks of STEP against the script's.
  void expectRecord(const SceneScript& s) {
    coverTargets().clear();
    std::unique_ptr<Cutscene> scene(s.make());
    EXPECT_EQ(scene->pMusic, s.music ? stream(s.music) : nullptr) << "its music";
    EXPECT_EQ(scene->pSpeaker != nullptr, s.bShip) << "a ship from the first frame";
    EXPECT_EQ(scene->pSpeakerAlt != nullptr, s.bPartner) << "a second speaker";
    Recorder r;
    runTo(scene.get(), r, s.until);
    std::vector<std::string> rest, apart;
    for (const std::string& line : r.lines) (s.apart && s.apart(line) ? apart : rest).push_back(line);
    EXPECT_EQ(rest, recordOf(s));
    if (s.checkApart) s.checkApart(*scene, apart);
  }

  // The second driver: on the tick of each line of speech the newest bubble, drawn over the rest
  // of the scene, shows the line's text, opens to its side and, unless it stands on its own,
  // follows its speaker, on that side of it.
  void expectLinesOverTheirSpeakers(const SceneScript& s) {
    std::vector<size_t> order;
    for (size_t i = 0; i < s.lines.size(); ++i)
      if (s.lines[i].by != By::CAPTION) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return tickOf(s.lines[a].time) < tickOf(s.lines[b].time); });
    std::unique_ptr<Cutscene> scene(s.make());
    Recorder r;
    for (const size_t i : order) {
      const Line& l = s.lines[i];
      SCOPED_TRACE(formatString("line %d at %g s", int(i), l.time));
      runTo(scene.get(), r, tickOf(l.time));
      SpeechBubble* newest = newestBubble(*scene);
      ASSERT_NE(newest, nullptr);
      EXPECT_EQ(layerOf(*scene).back(), newest) << "drawn over the rest of the scene";
      if (const TextId id = textOf(s, i); id != NONE) {
        EXPECT_EQ(shown(newest), unbroken(text(id))) << "its text";
      }
      const bool bLeft = l.by == By::SHIP_LEFT || l.by == By::PARTNER_LEFT;
      EXPECT_EQ(newest->scale.x, bLeft ? -1.0f : 1.0f) << (bLeft ? "opens to the left" : "opens to the right");
      if (l.flags & UNATTACHED) continue;
      CutsceneShip* speaker = l.by == By::SHIP || l.by == By::SHIP_LEFT ? scene->pSpeaker : scene->pSpeakerAlt;
      ASSERT_NE(speaker, nullptr);
      EXPECT_EQ(speaker->follower.get(), newest) << "over its speaker";
      EXPECT_EQ(newest->position.x < speaker->position.x, bLeft) << "on that side of it";
    }
  }
};

// A family's scripts, each run by both drivers, on the family's fixture.
template <class Base>
class ScriptOf : public Base, public testing::WithParamInterface<SceneScript> {};
#define CUTSCENE_SCRIPTS(Suite, scripts)                                                    \
  TEST_P(Suite, Record) { expectRecord(GetParam()); }                                      \
  TEST_P(Suite, LinesOverTheirSpeakers) { expectLinesOverTheirSpeakers(GetParam()); }      \
  INSTANTIATE_TEST_SUITE_P(Scripts, Suite, testing::ValuesIn(scripts), cutscenetest::scriptName)

// The scenes with the program's star fields, whose pictures the tests name.
class StarfieldTimeline : public CutsceneTimeline {
 protected:
  // A star field's picture by its style: white, red, green, cyan.
  static constexpr const char* STAR_SKINS[] = {"starfield:0", "starfieldRed:0", "starfieldGreen:0", "starfieldCyan:0"};
  void SetUp() override {
    CutsceneTimeline::SetUp();
    for (const char* name : STAR_SKINS) engine->pResourceManager->addResource(name, white->skins[0]);
    cutsceneServices.makeStarfield = [](bool hyperspace) { return new Starfield(hyperspace); };
  }
  // The star field at the back of a scene: the plain one, not the hyperspace picture, in the
  // scene's style with that style's picture.
  void expectStarfield(OxaBase* o, int32_t style) {
    auto* stars = dynamic_cast<Starfield*>(o);
    ASSERT_NE(stars, nullptr) << "a star field";
    ASSERT_TRUE(style >= 0 && style < 4);
    EXPECT_EQ(stars->style, style);
    EXPECT_FALSE(stars->bHyperspace);
    EXPECT_EQ(stars->pSkin, skin(STAR_SKINS[style]));
  }
  static Renderable* at(const std::vector<OxaBase*>& layer, size_t i) { return static_cast<Renderable*>(layer[i]); }
  // A scene that begins with the ship's arrival through a portal, from its start until the
  // portal has closed at 8.5 s: the camera still until the portal opens at the arrival's place
  // at 1.1 s, mirrored; the ship out of it at 3.1 s already at its blended place (over the rest
  // of the layer), growing from nothing through six slowing turns to just short of its stop,
  // the camera on its mark by 6.1 s, when the portal, open until then, closes over two seconds.
  // The ship, or null after a failure.
  template <class Scene>
  Spaceship360* expectPortalArrival(Scene& scene, Recorder& r, const PortalArrival& a, const char* shipOver) {
    const float cameraStart = cameraX(scene);
    runTo(&scene, r, before(1.1));
    EXPECT_EQ(scene.portal, nullptr);
    EXPECT_FLOAT_EQ(cameraX(scene), cameraStart) << "no glide before the ship";
    runTo(&scene, r, tickOf(1.1));
    Portal* portal = scene.portal;
    if (!portal) {
      ADD_FAILURE() << "no portal at 1.1 s";
      return nullptr;
    }
    EXPECT_EQ(layerOf(scene).back(), portal);
    EXPECT_EQ(portal->position, a.at);
    EXPECT_EQ(portal->size, 2.0f);
    EXPECT_EQ(portal->color, a.portalColour);
    EXPECT_TRUE(portal->bFlipped);
    EXPECT_EQ(portal->state, Portal::OPENING);
    runTo(&scene, r, before(3.1));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    runTo(&scene, r, tickOf(3.1));
    auto* ship = dynamic_cast<Spaceship360*>(scene.pSpeaker);
    if (!ship) {
      ADD_FAILURE() << "no ship at 3.1 s";
      return nullptr;
    }
    EXPECT_EQ(layerOf(scene).back(), ship) << shipOver;
    const Vector3 glide = a.shipTo - a.at;
    const auto expectOnTheGlide = [&](float p, const char* when) {
      EXPECT_NEAR(ship->position.x, a.at.x + glide.x * easingCurve(3, p), 1e-3) << when;
      EXPECT_NEAR(ship->position.y, a.at.y + glide.y * easingCurve(3, p), 1e-4) << when;
    };
    const float p0 = firstP(3.1, 6.1);
    expectOnTheGlide(p0, "at its blended place in its first frame");
    EXPECT_NEAR(ship->scale.x, easeOut(p0), 1e-6);
    EXPECT_NEAR(ship->scale.y, easeOut(p0), 1e-6);
    expectHeading(ship, -12 * PI + 12 * PI * easeOut(p0), "the first of six turns");
    EXPECT_EQ(ship->thrust.value, 0.25f);
    runTo(&scene, r, before(6.1));
    EXPECT_EQ(portal->state, Portal::OPENING);
    EXPECT_FLOAT_EQ(portal->scale.x, 2.0f) << "open";
    runTo(&scene, r, tickOf(6.1));
    EXPECT_EQ(portal->state, Portal::CLOSING);
    const float pl = lastP(3.1, 6.1);
    expectOnTheGlide(pl, "on its last tick");
    EXPECT_LT(ship->position.x, a.shipTo.x) << "just short of its stop";
    EXPECT_NEAR(ship->scale.x, easeOut(pl), 1e-6);
    EXPECT_LT(ship->scale.x, 1.0f);
    expectHeading(ship, -12 * PI + 12 * PI * easeOut(pl), "just under facing right");
    EXPECT_NEAR(cameraX(scene), a.cameraX, 1e-3) << "on the ship";
    runTo(&scene, r, 8.5);
    EXPECT_EQ(portal->scale.x, 0.0f) << "closed";
    expectOnTheGlide(pl, "where the glide left it");
    return ship;
  }
};

// What a portal arrival's record shows: the portal with its sounds at 1.1 s, the ship and a
// skid at 3.1 s, the portal's closing sound at 6.1 s.
inline std::vector<Step> portalArrivalSteps() {
  return {{1.1, NONE, "portal", 0}, {1.1, NONE, "sound plasmaMiss", 0}, {1.1, NONE, "sound portalAppear", 0},
          {3.1, NONE, "drawable", 0}, {3.1, NONE, "sound skid", 0},     {6.1, NONE, "sound portalDisappear", 0}};
}

}  // namespace cutscenetest
