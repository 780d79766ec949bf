#pragma once
// One game from the first planet to the end: the stages that sequence intros, waves, travel,
// saving, victory and game over, over the field they play on (GameField.h: the view with its
// starfield layer, eleven object layers and HUD, the current wave, where the game stands, and
// the statistics of the wave, planet and game), which most of the game sees instead.
//
// Every peer holds a copy. local_start and every stage's entry action run on every peer, so
// the objects they make get the same ids everywhere; the stages are the controller's stage
// timeline (STAGES in the source), whose numbers travel in state copies and state changes.
// The play field and every bound derive from the logical 800 by 600 screen and the zoom, never
// from this machine's window: peers with other window sizes must still make the same objects.
#include <cstdint>
#include <string>

#include "game/session/GameField.h"
#include "game/core/StageTimeline.h"

class PlayerInfo;
class ProfileData;
class RemoteCallRole;

class GameController : public GameField {
  OXA_DECLARE_CLASS()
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
  void shakeView(float strength, float seconds) override { local_shake(strength, seconds); }
  GameController* asController() override { return this; }

  // The controller of the current role, or null.
  static GameController* current();

  // Starts the game (a remote call; see GameField for the others).
  static void start(GameController* gc);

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
  // A continued game, on the server: the planet's intro is not shown again; held in its first
  // stage, the chapter title comes after 3 s.
  void continueAtChapterTitle();
  // The HUD's progress bar: playing, damage to count, and a boss wave or the unlockable.
  bool isProgressIndicatorShown() const;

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

  // The wave object of the current wave number, registered and post-replicated on every
  // peer; the caller owns it. A number outside the campaign is the program's fault.
  Wave* createWaveObject();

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
