#pragma once
// One game from the first planet to the end: the view (a starfield layer and the game view
// with its eleven object layers, the HUD), the current wave, where the game stands (wave,
// planet, difficulty), the statistics of the wave, planet and game, and the stages that
// sequence intros, waves, travel, saving, victory and game over.
//
// Every peer holds a copy. local_start and every stage's entry action run on every peer, so
// the objects they make get the same ids everywhere; the stages are the controller's stage
// timeline (STAGES in the source), whose numbers travel in state copies and state changes.
// The play field and every bound derive from the logical 800 by 600 screen and the zoom, never
// from this machine's window: peers with other window sizes must still make the same objects.
#include <cstdint>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/app/ProfileRecord.h"
#include "game/campaign/PlanetData.h"
#include "game/core/ScreenScaleSource.h"
#include "game/core/GameRules.h"
#include "game/core/SphereList.h"
#include "game/core/StageTimeline.h"

class ContextBlender;
class ControllerHud;
class GameObject;
class GameOverlayBlender;
class PlayerInfo;
class ProfileData;
class RemoteCallRole;
class SmoothCamera;
class Wave;

class GameController : public Context, public GameRules, public ScreenScaleSource {
  OXA_DECLARE_CLASS()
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

  GameController();
  ~GameController() override;

  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void tickContents(double t, double dt) override;
  void renderContents() override;
  void onStateChange() override;
  virtual void local_start();
  // The stage timeline's entry of the stage just begun, on every peer.
  virtual void local_onStateChange();

  // GameRules
  int32_t getDifficulty() override { return difficulty; }
  EdgeRect getPlayfieldRect() override { return playfieldBounds; }
  // ScreenScaleSource: the client's looping sounds pan by the game view's zoom and camera.
  float screenScale() const override;
  OxaBase* getEnemySpheres() override { return &enemySpheres; }
  OxaBase* getPlayerSpheres() override { return &playerSpheres; }
  void shakeView(float strength, float seconds) override { local_shake(strength, seconds); }
  GameController* asController() override { return this; }

  // The controller of the current role, or null.
  static GameController* current();

  // Remote calls. The server starts them (or code that runs on every peer, such as an entry
  // action, where they run on each peer without travelling again); no client may.
  static void start(GameController* gc);
  static void setMessage(GameController* gc, int32_t kind, int32_t textId, const std::string& text, float seconds);
  static void setPlayerMessage(GameController* gc, uint32_t hostId, int32_t kind, int32_t textId,
                               const std::string& text, float seconds);
  static void damageAllEnemies(GameController* gc, GameObject* attacker, int32_t damage, int32_t kind, Vector3 at);
  static void playMusic(GameController* gc, MusicTrack track);
  static void stopMusic(GameController* gc, float seconds);
  static void spawnWingman(GameController* gc);
  static void removeWingman(GameController* gc);
  static void shake(GameController* gc, float strength, float seconds);
  static void setZoom(GameController* gc, float zoom, float rate);
  static void setRotation(GameController* gc, float angle, float rate);
  static void holdObject(GameController* gc, OxaBase* object);
  static void setWave(GameController* gc, int32_t wave);
  // Beside the operations: the server counts the cheat keys, and this keeps every peer's count
  // (part of the state copy) the same.
  static void countCheat(GameController* gc);

  // The bodies. A kind other than 1, 2, 3 or 9 in the program's own call is fatal.
  virtual void local_setMessage(int32_t kind, int32_t textId, const std::string& text, float seconds);
  virtual void local_setPlayerMessage(uint32_t hostId, int32_t kind, int32_t textId, const std::string& text,
                                      float seconds);
  // Server only: each owner of an adjacent run of listed spheres is damaged once.
  virtual void local_damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at);
  virtual void local_playMusic(MusicTrack track);
  virtual void local_stopMusic(float seconds);
  virtual void local_spawnWingman();
  virtual void local_removeWingman();
  virtual void local_shake(float strength, float seconds);
  virtual void local_setZoom(float newZoom, float rate);
  virtual void local_setRotation(float angle, float rate);
  virtual void local_holdObject(OxaBase* object);
  virtual void local_setWave(int32_t newWave);
  void local_countCheat() { ++cheatCount; }

  // The server's change of stage: after delay seconds (at once for 0).
  void gotoState(int32_t stage, double delay) { stages.go(stage, delay); }
  // The stage the ship's rules count as play: a wave is being fought.
  bool isPlaying() const { return state == PLAYING; }
  // A continued game, on the server: the planet's intro is not shown again; held in its first
  // stage, the chapter title comes after 3 s.
  void continueAtChapterTitle();
  // Left, top, right, bottom of the logical screen times the zoom; ignores the debug view.
  EdgeRect getPlayfieldBounds() const;
  // The bounds' width (right less left) and height (top less bottom).
  float getPlayfieldWidth() const;
  float getPlayfieldHeight() const;
  // The HUD's progress bar: playing, damage to count, and a boss wave or the unlockable.
  bool isProgressIndicatorShown() const;
  static bool isTutorialEnabled();
  // A local game's speech bubble at the solo player's ship; nothing in network games.
  static void davePlayerSay(int32_t textId, const std::string& text, double seconds);
  // A local game's tip line while in-game help is on.
  static void showTutorialTip(GameController* gc, int32_t textId, const std::string& text, double seconds);

  // The savegame block: written when the packet writes. A read block is checked whole before
  // any of it is taken (the file is the user's); false, with a warning, when it is refused,
  // and then nothing has changed.
  virtual bool restoreFromSavegame(int32_t type, Packet& packet);
  // The end of a game, on every peer; the records, the high score and the savegame flags only
  // on the server of a game on one machine.
  void finalizeGame(bool won);
  // Server of a game on one machine: the medals the records of the wave just won earn.
  void awardCareerMedals(bool planetCleared, bool gameWon);
  // Which medals the records earn (ratios in double: 9 of 10 is 0.9 exactly); their number.
  static int earnedMedals(const ProfileRecord& waveRecord, const ProfileRecord& planetRecord,
                          const ProfileRecord& gameRecord, int32_t gameDifficulty, bool planetCleared, bool gameWon,
                          bool earned[MEDAL_KINDS]);
  // A profile's record by number: 0 the career, difficulty x 121 + n the n-th wave's (n from 1;
  // 121 is the won game's). A number outside is the program's fault.
  static ProfileRecord& profileRecord(ProfileData& profile, int number);

  // Enemies count themselves here while they tick, once a frame each.
  void countEnemy(bool bPrimary);
  // Asked by an enemy that may carry a key (server): one in a hundred calls, then not again
  // for 30 s or more; the first success only arms the timer, and never after a cheat.
  bool rollKeyCarrier();
  // The wave object of the current wave number, registered and post-replicated on every
  // peer; the caller owns it. A number outside the campaign is the program's fault.
  Wave* createWaveObject();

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

 private:
  static const Stage<GameController> STAGES[];

  // The stages' entry actions, in the order of the stages (STAGES).
  void beginPlanet();
  void showPlanetTips();
  void showChapterTitle();
  void makeWave();
  void runWaveScript();
  void winWave();
  // The bookkeeping of a won wave, and the savegames it writes.
  void enterBookkeeping();
  void clearSystem();
  void leavePlanet();
  void loseGame();
  void showGameOver();
  void celebrateVictory();
  void enterEnding();
  void endSession();
  // PLAYING's cue (server): the wave is finished and nothing waits in the holding container.
  bool waveWon();

  // The entry actions' parts that reach the session root and the players.
  void enterPlanetIntro();
  void giveCatchUpPowerups();
  void saveProgress(int32_t type);
  // A pick-up of the class (by id) falling in at x above the field, reserved for the player or free;
  // made, registered and spawned like every object of an entry action, into collectibleLayer.
  void dropPickup(const char* className, float x, PlayerInfo* player, int32_t kind);
  // A local game's profile and the record of its one player, or null elsewhere.
  ProfileData* localProfile() const;
  PlayerInfo* soloPlayer() const;
  void giveCleanSweepBonus(int32_t kills);
  void giveVictoryScore();
  // Every peer: a new overlay stack of the kind becomes the session's context overlay.
  void showOverlayStack(int32_t kind);
  // At least one player, and every one out of the game.
  bool everyPlayerOut() const;
  // Clients: the screen's fader goes to black.
  void fadeOutOnClients();
  // The planet just cleared: the one before the current, and 0 at the start.
  int clearedPlanet() const;
  // "%s %s |   %s" with the role's prefix and the entry actions' name, on the console.
  void printLine(const std::string& line, const char* function = "GameController::local_onStateChange");

  // The steps of a frame.
  void updateBounds();
  void tickDebugView();
  void releaseHeldObjects();
  bool cheatsAllowed();
  void tickCheats();
  void pruneSphereLists();

  RemoteCallRole* rulesRole = nullptr;
  // The role plays the game's sound (a client that is not silent): only such a controller
  // ends the music with the game, so a server going after the menus' music has started again
  // leaves it playing.
  bool bPlaysSound = false;
  StageTimeline<GameController> stages;
};
