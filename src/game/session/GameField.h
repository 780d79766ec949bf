#pragma once
// What the waves, enemies, weapons and HUD see of the game controller: the game view's layers
// in drawing order, the play field and its bounds, where the game stands (wave, planet,
// difficulty, the statistics), the stage numbers that travel, and the calls that reach the
// whole view. The controller (GameController.h) is the one kind of field; its stages,
// savegames and bookkeeping stay behind it, so that a change there rebuilds only what uses
// them. Every field value is the same on every peer: the stages and the state copy set them.
#include <cstdint>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"
#include "game/app/ProfileRecord.h"
#include "game/campaign/PlanetData.h"
#include "game/core/GameMath.h"
#include "game/core/GameRules.h"
#include "game/core/ScreenScaleSource.h"
#include "game/core/SphereList.h"

class ContextBlender;
class ControllerHud;
class GameObject;
class GameOverlayBlender;
class SmoothCamera;
class Wave;

class GameField : public Context, public GameRules, public ScreenScaleSource {
 public:
  // The logical screen every game rule is measured in.
  static constexpr int LOGICAL_WIDTH = 800;
  static constexpr int LOGICAL_HEIGHT = 600;
  static constexpr int UNLOCKABLE_COUNT = 20;
  static constexpr int LAST_WAVE = 120;  // every wave done
  static constexpr int NUMPLANETS = 12;
  static constexpr int MEDAL_KINDS = 15;
  static constexpr int BONUS_MEDALS = 11;
  static constexpr int BONUS_CHARITY = 7;

  // The stages, by the numbers that travel.
  enum : int32_t {
    BEFORE_START = 0,  // also held while a continued game waits for its chapter title
    STARTING = 1,
    PLANET_INTRO = 2,
    PLANET_TIPS = 3,
    CHAPTER_TITLE = 4,
    NEW_WAVE = 5,
    WAVE_SCRIPT = 6,
    PLAYING = 7,
    WAVE_WON = 8,
    BOOKKEEPING = 9,
    SYSTEM_CLEAR = 10,
    HYPERSPACE = 11,
    TRAVEL_FADE = 12,
    GAME_LOST = 13,
    GAME_OVER = 14,
    VICTORY = 15,
    ENDING = 16,
    GAME_OVER_FADE = 17,
    SESSION_END = 18,
  };

  // GameRules
  int32_t getDifficulty() override { return difficulty; }
  EdgeRect getPlayfieldRect() override { return playfieldBounds; }
  // ScreenScaleSource: the client's looping sounds pan by the game view's zoom and camera.
  float screenScale() const override;
  OxaBase* getEnemySpheres() override { return &enemySpheres; }
  OxaBase* getPlayerSpheres() override { return &playerSpheres; }

  // The field of the current role, or null.
  static GameField* current();

  // Remote calls. The server starts them (or code that runs on every peer, such as an entry
  // action, where they run on each peer without travelling again); no client may.
  static void setMessage(GameField* gc, int32_t kind, int32_t textId, const std::string& text, float seconds);
  static void setPlayerMessage(GameField* gc, uint32_t hostId, int32_t kind, int32_t textId, const std::string& text,
                               float seconds);
  static void damageAllEnemies(GameField* gc, GameObject* attacker, int32_t damage, int32_t kind, Vector3 at);
  static void playMusic(GameField* gc, MusicTrack track);
  static void stopMusic(GameField* gc, float seconds);
  static void spawnWingman(GameField* gc);
  static void removeWingman(GameField* gc);
  static void shake(GameField* gc, float strength, float seconds);
  static void setZoom(GameField* gc, float zoom, float rate);
  static void setRotation(GameField* gc, float angle, float rate);
  static void holdObject(GameField* gc, OxaBase* object);
  static void setWave(GameField* gc, int32_t wave);
  // Beside the operations: the server counts the cheat keys, and this keeps every peer's count
  // (part of the state copy) the same.
  static void countCheat(GameField* gc);

  // The stage the ship's rules count as play: a wave is being fought.
  bool isPlaying() const { return state == PLAYING; }
  // Left, top, right, bottom of the logical screen times the zoom; ignores the debug view.
  EdgeRect getPlayfieldBounds() const;
  // The bounds' width (right less left) and height (top less bottom).
  float getPlayfieldWidth() const;
  float getPlayfieldHeight() const;
  static bool isTutorialEnabled();
  // A local game's speech bubble at the solo player's ship; nothing in network games.
  static void davePlayerSay(int32_t textId, const std::string& text, double seconds);
  // A local game's tip line while in-game help is on.
  static void showTutorialTip(GameField* gc, int32_t textId, const std::string& text, double seconds);

  // Enemies count themselves here while they tick, once a frame each.
  void countEnemy(bool bPrimary);
  // Asked by an enemy that may carry a key (server): one in a hundred calls, then not again
  // for 30 s or more; the first success only arms the timer, and never after a cheat.
  bool rollKeyCarrier();

  Wave* getCurrentWave() const;
  OxaBase* getHoldingContainer() const { return holdingContainer.get(); }

  // The camera of the game view and of the starfield layer.
  SmoothCamera* gameCamera() const;
  SmoothCamera* backgroundCamera() const;

  GameOverlayBlender* overlayBlender = nullptr;
  ContextBlender* viewBlender = nullptr;
  ControllerHud* hud = nullptr;
  // Outside the tree, so the session may delete them before the controller: weak references.
  ObjectRef currentWave;  // a Wave; see getCurrentWave

  // The layers, children of viewBlender in drawing order.
  OxaBase* effectLayer = nullptr;
  OxaBase* collectibleLayer = nullptr;
  OxaBase* enemyShotLayer = nullptr;
  OxaBase* lowerEnemyLayer = nullptr;
  OxaBase* enemyLayer = nullptr;
  OxaBase* playerShotLayer = nullptr;
  OxaBase* flareLayer = nullptr;
  OxaBase* wingmanLayer = nullptr;
  OxaBase* satelliteLayer = nullptr;
  OxaBase* shipLayer = nullptr;
  OxaBase* topEffectLayer = nullptr;
  // Lists of ObjectRefNodes at hit spheres: the targets of the players' side, and that side.
  SphereList enemySpheres;
  SphereList playerSpheres;
  EdgeRect playfieldBounds{0, 0, 0, 0};
  EdgeRect shipBounds{0, 0, 0, 0};
  EdgeRect shipBoundsOuter{0, 0, 0, 0};
  EdgeRect outerBounds{0, 0, 0, 0};
  bool unlockables[UNLOCKABLE_COUNT] = {};
  bool bWingmanAllowed = false;
  int32_t primaryEnemies = 0;
  int32_t secondaryEnemies = 0;
  double timeWithoutPrimaryEnemies = 0.0;
  ProfileRecord waveStats;
  ProfileRecord planetStats;
  ProfileRecord gameStats;
  int32_t wave = 0;
  int32_t planet = 0;
  int32_t waveInPlanet = 0;
  int32_t difficulty = 0;
  float campaignProgress = 0.0f;
  float planetProgress = 0.0f;
  bool bRestoredFromSavegame = false;
  // One-frame staging of held objects; registered, never in the tree.
  ObjectRef holdingContainer;
  // The AI wingman ship, or none.
  ObjectRef wingman;
  MusicTrack musicTrack = MUSIC_NONE;
  int32_t cheatCount = 0;
  // The heading of play; the sine ease-in-out, a turn a second, the short way round.
  InterpolatedValue viewAngle{5, 1.0f, true};
  float zoom = 3.0f;
  float debugViewFactor = 1.0f;
  // Server only, not replicated.
  double nextKeyCarrierTime = 0.0;

 protected:
  // Only the controller is a field.
  GameField() = default;
};
