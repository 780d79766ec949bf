/*
 * Runs a campaign as a timeline of stages, from the planet intro through each wave and its
 * bookkeeping to victory or defeat. The STAGES table names the entry action, successor and
 * duration of a stage; entry actions that must choose their successor call stages.go themselves.
 * tickContents drives it all: it advances the stage first, then ticks the current wave and the
 * child layers, and last checks whether the wave is won. The local_ methods are the bodies of
 * calls such as setZoom(this, ...), and work that belongs to the server alone sits inside a
 * ServerOnlyBlock. Statistics flow from the wave to the planet and the game, and from there to the
 * profile.
 */
#include "game/session/GameController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ChildIterator.h"
#include "engine/core/Console.h"
#include "engine/core/ContextBlender.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/Easing.h"
#include "engine/media/GameCamera.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Starfield.h"
#include "engine/media/VertexBuffer.h"
#include "engine/media/Camera.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/app/StoredRange.h"
#include "game/effects/LoopingSound.h"
#include "game/session/ControllerDrop.h"
#include "game/session/ControllerWingman.h"
#include "game/effects/ChildGroup.h"
#include "game/core/GameRole.h"
#include "game/core/MakeByName.h"
#include "game/core/Spawn.h"
#include "game/session/ControllerHud.h"
#include "game/session/GameLayer.h"
#include "game/session/GameViewBlender.h"
#include "game/core/GameObject.h"
#include "game/session/GameStatsDisplay.h"
#include "game/session/GameOverlayBlender.h"
#include "game/core/HitSphere.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/session/SessionScreen.h"
#include "engine/core/ObjectRefNode.h"
#include "game/session/Wave.h"
#include "game/campaign/WaveTable.h"
#include "platform/audio/Audio.h"
#include "text/Language.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameController, Context, makeRegisteredObject<GameController>)

namespace {
constexpr float HALF_PI = 1.5707964f;

// Registers a new object of the controller's start on this peer, in step with the others.
template <class T>
T* makeRegistered() {
  T* object = new T();
  netRole()->registerObject(object);
  return object;
}

// The HUD lives above the session: made by its class name, reached through its face.
ControllerHud* makeRegisteredHud() {
  auto* hud = makeByName<ControllerHud>(ControllerHud::HUD_CLASS);
  netRole()->registerObject(hud);
  return hud;
}

// A reference of the state copy: written as it is; read only when it names an object of the
// expected kind, since the controller's code relies on each one's kind.
template <class T>
bool readsOfKind(Packet* p, OxaBase*& o, const char* name) {
  // The result is true only when a reference was read and may be stored. Writing, a failed packet
  // and an object of the wrong class all answer false, which leaves the caller's field as it was.
  // A null reference passes and clears the field.
  p->doPointer2(o);
  if (p->bWriting || !p->ok()) return false;
  if (o && !dynamic_cast<T*>(o)) {
    logWarning("GameController::serializeState", "%s is object %d of another class; the reference is kept.", name,
               o->objectUID);
    return false;
  }
  return true;
}
template <class T>
void doReference(Packet* p, T*& field, const char* name) {
  OxaBase* o = field;
  if (readsOfKind<T>(p, o, name)) field = dynamic_cast<T*>(o);
}
template <class T>
void doReferenceAs(Packet* p, ObjectRef& ref, const char* name) {
  // An ObjectRef does not carry the class it is expected to hold, so T has to be named at the
  // call, unlike in doReference, where it is deduced from the field.
  OxaBase* o = ref.get();
  if (readsOfKind<T>(p, o, name)) ref.setTarget(o);
}
}  // namespace

// The game from the first planet to the end, as its stages follow each other. A stage without
// a next one is left by its entry's own choice: a new wave (or the end of a campaign this build
// cannot play), a won wave's way on, the bookkeeping's, the trip's length.
const Stage<GameController> GameController::STAGES[] = {
    {BEFORE_START, "before the start"},
    {STARTING, "starting", nullptr, PLANET_INTRO, 0.001},
    {PLANET_INTRO, "planet intro", &GameController::beginPlanet, PLANET_TIPS, 1.0},
    {PLANET_TIPS, "planet tips", &GameController::showPlanetTips, CHAPTER_TITLE, 3.0},
    {CHAPTER_TITLE, "chapter title", &GameController::showChapterTitle, NEW_WAVE, 4.0},
    {NEW_WAVE, "new wave", &GameController::makeWave},
    {WAVE_SCRIPT, "wave script", &GameController::runWaveScript, PLAYING, 0.1},
    {PLAYING, "playing", nullptr, WAVE_WON, 0.0, &GameController::waveWon},
    {WAVE_WON, "wave won", &GameController::winWave},
    {BOOKKEEPING, "bookkeeping", &GameController::enterBookkeeping},
    {SYSTEM_CLEAR, "system clear", &GameController::clearSystem, BOOKKEEPING, 3.0},
    {HYPERSPACE, "hyperspace", &GameController::leavePlanet},
    {TRAVEL_FADE, "travel fade", &GameController::fadeOutOnClients, PLANET_INTRO, 2.0},
    {GAME_LOST, "game lost", &GameController::loseGame, GAME_OVER, 3.0},
    {GAME_OVER, "game over", &GameController::showGameOver, GAME_OVER_FADE, 10.0},
    {VICTORY, "victory", &GameController::celebrateVictory, ENDING, 10.0},
    {ENDING, "ending", &GameController::enterEnding, SESSION_END, 0.001},
    {GAME_OVER_FADE, "game over fade", &GameController::fadeOutOnClients, SESSION_END, 2.0},
    {SESSION_END, "session end", &GameController::endSession},
};

GameController::GameController() : stages(this, STAGES) { viewAngle.setTarget(HALF_PI, 0); }

// Ends what the controller holds beyond its children and takes itself out of the global places
// that point to it. The music and the sound scale are released only under a condition, since they
// may not be this controller's to release.
GameController::~GameController() {
  for (ObjectRef* ref : {&wingman, &currentWave, &holdingContainer}) {
    OxaBase* o = ref->get();
    // The reference is cleared before the object is destroyed, so nothing that runs during the
    // destruction can reach it through the controller.
    ref->setTarget(nullptr);
    if (o) o->destroy();
  }
  // The game's music ends with it; the menus start their own.
  if (bPlaysSound && oxa && oxa->pOxaAudio && oxa->pOxaAudio->pMusic) {
    platform::audio::channelStop(oxa->pOxaAudio->pMusic->pStream);
    oxa->pOxaAudio->pMusic = nullptr;
  }
  // Leaves the role that was entered, kept in rulesRole, which need not be the one THEROLE names
  // by now.
  if (rulesRole) GameRules::leave(rulesRole, this);
  if (LoopingSound::scaleSource == this) LoopingSound::scaleSource = nullptr;
}



// Null both when no rules are in force and when the current rules are not a game controller, so
// callers have one test for the two cases.
GameController* GameController::current() {
  GameRules* rules = GameRules::current();
  return rules ? rules->asController() : nullptr;
}


// Builds the session's fixed objects and starts the timeline. The profile's difficulty and options
// are copied first, so later changes to the profile do not reach a game under way. The objects are
// registered in the order written here, which has to be the same on all peers for their ids to
// agree.
void GameController::local_start() {
  if (gameState) {
    const ProfileData& profile = gameState->profiles.current();
    difficulty = profile.difficulty;
    for (int i = 0; i < UNLOCKABLE_COUNT; ++i) unlockables[i] = profile.unlockableOn[i] != 0;
  }
  // A wingman needs both a local game and the player's setting. local_spawnWingman relies on this
  // flag, so it has to be settled before the first stage runs.
  bWingmanAllowed = netRole()->gameType == NetRole::GAME_LOCAL && gameState && gameState->settings.bAllowWingman;
  setWave(this, 0);

  overlayBlender = makeRegistered<GameOverlayBlender>();
  netAddChild(this, overlayBlender);
  viewBlender = makeRegistered<GameViewBlender>();
  netAddChild(this, viewBlender);
  hud = makeRegisteredHud();
  netAddChild(this, hud);
  // The holding container is not added to any parent: what waits in it is neither ticked nor drawn
  // with the view, and the destructor destroys it explicitly.
  holdingContainer.setTarget(makeRegistered<GameLayer>());
  for (OxaBase** layer : {&effectLayer, &collectibleLayer, &enemyShotLayer, &lowerEnemyLayer, &enemyLayer,
                          &playerShotLayer, &flareLayer, &wingmanLayer, &satelliteLayer, &shipLayer, &topEffectLayer}) {
    *layer = makeRegistered<GameLayer>();
    netAddChild(viewBlender, *layer);
  }
  // The rules are entered once the layers exist, because from here on GameController::current()
  // finds this object and others ask it for those layers.
  rulesRole = THEROLE;
  GameRules::enter(rulesRole, this);
  bPlaysSound = onClient() && !netRole()->bSilent;
  // Sounds are heard on the clients: their view pans them.
  if (onClient()) LoopingSound::scaleSource = this;
  // The timeline starts last: the entry actions use the HUD, the blenders and the layers made
  // above.
  stages.go(STARTING);
}

// Writes or reads the state with one sequence of calls, so a new field takes the same place in
// both directions. Reading goes straight into the fields, and the checks at the end bring them
// into range.
void GameController::serializeState(Packet* packet) {
  Context::serializeState(packet);
  // The stage is read in its place at the front of the packet, but is taken over only after the
  // rest has been read and the stage has passed fits().
  const StageTimelineBase::Copy stage = stages.copy(packet);
  doReference(packet, overlayBlender, "overlayBlender");
  doReference(packet, viewBlender, "viewBlender");
  doReference(packet, hud, "hud");
  doReferenceAs<GameLayer>(packet, holdingContainer, "holdingContainer");
  doReference(packet, enemyShotLayer, "enemyShotLayer");
  doReference(packet, collectibleLayer, "collectibleLayer");
  doReference(packet, effectLayer, "effectLayer");
  doReference(packet, lowerEnemyLayer, "lowerEnemyLayer");
  doReference(packet, enemyLayer, "enemyLayer");
  doReference(packet, playerShotLayer, "playerShotLayer");
  doReference(packet, flareLayer, "flareLayer");
  doReference(packet, wingmanLayer, "wingmanLayer");
  doReference(packet, satelliteLayer, "satelliteLayer");
  doReference(packet, shipLayer, "shipLayer");
  doReference(packet, topEffectLayer, "topEffectLayer");
  doReferenceAs<ControllerWingman>(packet, wingman, "wingman");
  doReferenceAs<Wave>(packet, currentWave, "currentWave");
  packet->doRaw(zoom);
  viewAngle.serializeState(packet);
  for (bool& u : unlockables) packet->doBool(u);
  packet->doBool(bWingmanAllowed);
  packet->doBool(bRestoredFromSavegame);
  packet->doInt(wave);
  packet->doInt(planet);
  packet->doInt(waveInPlanet);
  packet->doInt(difficulty);
  packet->doRaw(campaignProgress);
  packet->doRaw(planetProgress);
  packet->doInt(musicTrack);
  packet->doInt(cheatCount);
  // Of the wave's statistics only these two travel: they are the wave's hit points and the damage
  // done, which the progress display works from.
  packet->doInt(waveStats.progressTotal);
  packet->doInt(waveStats.progressDone);
  // A writer is finished here. The range checks below apply to a reader whose packet was complete.
  if (packet->bWriting || !packet->ok()) return;
  if (!stages.fits(packet, stage, "GameController::serializeState")) return;
  stages.take(stage);
  // A copy is outside data: what indexes tables or scales the view is brought into range.
  if (wave < 0 || wave > LAST_WAVE || planet != wave / 10 || waveInPlanet != wave % 10) {
    logWarning("GameController::serializeState", "wave %d (planet %d, %d) refused; wave 0 is used.", wave, planet,
               waveInPlanet);
    wave = planet = waveInPlanet = 0;
  }
  if (difficulty < 0 || difficulty > 2) {
    logWarning("GameController::serializeState", "difficulty %d refused; 0 is used.", difficulty);
    difficulty = 0;
  }
  if (musicTrack < 0 || musicTrack >= MUSIC_TRACK_COUNT) {
    logWarning("GameController::serializeState", "music track %d refused; no music.", musicTrack);
    musicTrack = MUSIC_NONE;
  }
  // Written as a negated condition so that not-a-number is refused too. The zoom scales the
  // cameras and the play field, so zero would collapse both.
  if (!(std::isfinite(zoom) && zoom > 0.0f)) {
    logWarning("GameController::serializeState", "zoom %g refused; 1 is used.", double(zoom));
    zoom = 1.0f;
  }
}

// Brings the parts that are not in the copy into line with it: camera positions, rules, music and
// stars. The cameras get their place directly instead of through a timed move, so a client that
// joins late starts at the final zoom.
void GameController::netPostReplicate() {
  const float w = float(LOGICAL_WIDTH);
  // The background camera follows the zoom at half strength: at zoom 2 it stands as if the zoom
  // were 1.5. local_setZoom uses the same formula, and the two must stay alike.
  if (SmoothCamera* c = backgroundCamera()) c->basePoint = Vector3(0, 0, -((zoom + 1.0f) / 2.0f) * w / 2.0f);
  if (SmoothCamera* c = gameCamera()) c->basePoint = Vector3(0, 0, -zoom * w / 2.0f);
  // A client that joined late has the rules from here on.
  if (THEROLE && rulesRole != THEROLE) {
    if (rulesRole) GameRules::leave(rulesRole, this);
    rulesRole = THEROLE;
    GameRules::enter(rulesRole, this);
    bPlaysSound = onClient() && !netRole()->bSilent;
  }
  // What follows is sight and sound, which a server has no use for.
  if (onServer() || !THEROLE) return;
  LoopingSound::scaleSource = this;
  local_playMusic(musicTrack);
  if (overlayBlender && overlayBlender->backStarfield)
    overlayBlender->backStarfield->setStyle(PlanetData::getStarfieldStyle(planet));
}




// A boss wave shows its progress whatever option 3 says; other waves need the option. A wave
// without any hit points counted so far shows none.
bool GameController::isProgressIndicatorShown() const {
  const Wave* w = getCurrentWave();
  return stages.in(PLAYING) && waveStats.progressTotal > 0 && ((w && w->bBoss) || unlockables[3]);
}


namespace {
const char* text(int id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }
// The display name of a key code of this machine's settings.
const char* keyName(int code) {
  // A code outside the table gives an empty name, so it can go straight into a formatted tip.
  if (!oxa || !oxa->pOxaInput || code < 0 || code >= KEY_ENTRY_COUNT) return "";
  return oxa->pOxaInput->keyNames[code].c_str();
}
// The first key bound to the action; without a game state, code 0.
int boundKey(int action) { return gameState ? gameState->settings.keys[action][0] : 0; }
// Sounds belong to the clients; a session without resources (a headless test) plays none.
bool clientPlays() { return onClient() && !netRole()->bSilent && oxa && oxa->pResourceManager; }
void playSound(const char* name) {
  if (clientPlays()) playSoundGlobal(oxa->pResourceManager->get<Sound>(name));
}
void playJingle(const char* name) {
  if (clientPlays()) playSoundOnce(oxa->pResourceManager->get<SoundStream>(name));
}
// The values index settings.keys through boundKey, so they have to keep the order of that table.
enum KeyAction { KEY_LEFT = 0, KEY_RIGHT = 1, KEY_UP = 2, KEY_DOWN = 3, KEY_FIRE = 4 };
}  // namespace

// Prints to the console and falls back to the logger only when there is no console. The text is
// passed as an argument to "%s", so a percent sign in it is not taken for a format.
void GameController::printLine(const std::string& line, const char* function) {
  const std::string full = formatString("%s %s |   %s", onServer() ? "S      " : "     C ", function, line.c_str());
  if (oxa && oxa->pConsole) oxa->pConsole->print("%s", full.c_str());
  else if (oxa && oxa->pLogger) oxa->pLogger->log("> %s", full.c_str());
}

void GameController::local_onStateChange() { stages.enter(); }

// Raises the planet's overlay and resets the field for the new planet. The wingman and the
// players' leftover shots are removed here so that neither carries over into the next planet.
void GameController::beginPlanet() {
  enterPlanetIntro();
  removeWingman(this);
  netDestroyChildren(playerShotLayer);
  // The last value is a rate per second: 0.25 makes the camera move take 1 / 0.25 = 4 seconds.
  setZoom(this, 1.0f, 0.25f);
  setRotation(this, HALF_PI, 0.25f);
  GameOverlayBlender::setStarfieldStyle(overlayBlender, PlanetData::getStarfieldStyle(planet));
}

// On the first planet the tip depends on the game type: network games explain the chat key, a
// local game with tutorials explains flying. Later planets show no tip here and at most end the
// sound of the trip.
void GameController::showPlanetTips() {
  const int gameType = netRole()->gameType;
  GameOverlayBlender::setStarfieldSpeed(overlayBlender, 25.0f, false);
  if (planet == 0) {
    if (gameType == NetRole::GAME_LAN || gameType == NetRole::GAME_INTERNET)
      setMessage(this, 9, 0, formatString(text(tid::TIPCHAT), keyName(gameState ? gameState->settings.chatKey : 0)),
                 4.0f);
    if (gameType == NetRole::GAME_LOCAL && isTutorialEnabled())
      showTutorialTip(this, 0,
                      formatString(text(tid::TIPFLYAROUND), keyName(boundKey(KEY_UP)), keyName(boundKey(KEY_DOWN)),
                                   keyName(boundKey(KEY_LEFT)), keyName(boundKey(KEY_RIGHT))),
                      3.0);
  } else if (PlanetData::enterHyperspace(planet - 1)) {
    // leavePlanet started the engine sound for the trip out of planet - 1; the same test on that
    // planet decides whether there is a trip to end.
    playSound("hyperspaceEngineStop");
  }
}

// Announces the planet and starts its music. The chapter number is planet + 1, since planets count
// from 0, and the name is found by offset, so the planet name texts must have consecutive ids.
void GameController::showChapterTitle() {
  setMessage(this, 1, 0, formatString(text(tid::CHAPTERX), planet + 1), 3.0f);
  setMessage(this, 2, 0, text(tid::PLANETNAME0 + planet), 3.0f);
  playMusic(this, PlanetData::getPlanetMusic(planet));
  // The fire tip is for a fresh local game: a campaign continued from a savegame skips it.
  if (planet == 0 && netRole()->gameType == NetRole::GAME_LOCAL && isTutorialEnabled() && !bRestoredFromSavegame) {
    const int button = gameState ? gameState->settings.mouseButtons[0] : 0;
    showTutorialTip(
        this, 0,
        formatString(text(tid::TIPFIRE), text(tid::ENUMCONTROLSMOUSEBUTTON0 + button), keyName(boundKey(KEY_FIRE))),
        3.0);
  }
  // The wingman joins on the second planet. The call is made whatever the setting, because
  // local_spawnWingman returns by itself when no wingman is allowed; the spoken line has no such
  // guard and is tested here.
  if (planet == 1) {
    if (bWingmanAllowed) davePlayerSay(tid::BUBBLECOVERME, "", 3.0);
    spawnWingman(this);
  }
}

// Replaces the old wave with the one the table names for the current number. currentWave is set
// before giveCatchUpPowerups runs, which reads from it whether a boss is coming.
void GameController::makeWave() {
  if (Wave* old = getCurrentWave()) {
    // Cleared first, so that getCurrentWave() does not answer the old wave while it is being
    // destroyed.
    currentWave.setTarget(nullptr);
    old->destroy();
  }
  Wave* w = createWaveObject();
  currentWave.setTarget(w);
  Wave::startWave(w);
  // A rate of one third makes the zoom below take 3 seconds, the same time stages.go waits before
  // the wave script, so the camera has arrived when the enemies are created.
  setRotation(this, w->viewAngle, 1.0f / 3.0f);
  setZoom(this, w->zoom, 1.0f / 3.0f);
  GameOverlayBlender::setStarfieldSpeed(overlayBlender, w->starfieldSpeed, false);
  // A wave without music of its own leaves the planet's track playing.
  if (w->musicTrack != MUSIC_NONE) playMusic(this, w->musicTrack);
  giveCatchUpPowerups();
  stages.go(WAVE_SCRIPT, 3.0);
  printLine(formatString("Wave %d is set up", wave));
}

void GameController::runWaveScript() {
  // The clock has been running through the stages since the last enemy, as tickContents adds to it
  // whenever no primary enemy is counted. Without the reset the new wave would begin with that old
  // time.
  timeWithoutPrimaryEnemies = 0.0;
  if (Wave* w = getCurrentWave()) Wave::createWave(w);
}

// The cue that ends the playing stage. An object still in the holding container has not entered
// the enemy layer yet, so the wave is not won until the next server tick has released it, even if
// the wave itself reports that it is finished.
bool GameController::waveWon() {
  Wave* w = getCurrentWave();
  if (!w) ::fatalAssertion("currentWave!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  const OxaBase* holding = getHoldingContainer();
  return w->isFinished() && !(holding && holding->getFirstChild());
}

// Closes the won wave and moves the campaign's numbers on. What concerns the old wave, its end
// call and the clean-sweep bonus, comes before setWave; everything after it already sees the next
// wave's numbers.
void GameController::winWave() {
  Wave* w = getCurrentWave();
  if (w) Wave::endWave(w);
  // The bonus needs a wave that offers it, no call of withholdCleanSweep during it, and a kill for
  // each enemy spawned.
  if (w && w->bKillBonus && !w->bKillBonusVoid && waveStats.enemiesSpawned == waveStats.enemiesKilled)
    giveCleanSweepBonus(waveStats.enemiesKilled);
  setWave(this, wave + 1);
  // Waves run from 0 to 119 and planets from 0 to 11: wave 60 gives 60 / 119, about 0.50. The
  // clamp keeps the value at 1 for the number reached after the last wave.
  campaignProgress = inverseLerpClamped(0.0f, 119.0f, float(wave));
  planetProgress = inverseLerpClamped(0.0f, 11.0f, float(planet));
  printLine(formatString("Wave is now %d", wave));
  // The numbers have moved on, but waveStats still belongs to the wave just won until
  // enterBookkeeping resets it.
  waveStats.wavesFlown += 1;
  // The numbers name the next wave already: the game won, a planet cleared, a boss ahead.
  if (planet == NUMPLANETS) {
    giveVictoryScore();
    stopMusic(this, 2.0f);
    stages.go(BOOKKEEPING, 3.0);
  } else if (waveInPlanet == 0) {
    stopMusic(this, 2.0f);
    stages.go(SYSTEM_CLEAR, 3.0);
  } else if (waveInPlanet == 9) {
    stopMusic(this, 2.0f);
    stages.go(BOOKKEEPING, 3.0);
  } else {
    stages.go(BOOKKEEPING, 1.5);
  }
}

// Names the planet just left through clearedPlanet(), since planet itself already means the next
// one. The second message appears only when a hyperspace trip follows.
void GameController::clearSystem() {
  playJingle("soundMinorWin");
  const int p = clearedPlanet();
  if (p == 0) davePlayerSay(tid::BUBBLEDOMINANTSPECIES, "", 4.0);
  setMessage(this, 2, tid::WAVESYSTEMCLEAR, "", 3.0f);
  if (PlanetData::enterHyperspace(p)) setMessage(this, 3, tid::WAVESYSTEMCLEARB, "", 3.0f);
}

// Chooses between two ways to the next planet and sets the time before the fade to match: 7
// seconds with hyperspace, 5 without. The heading turns back in both cases, the zoom only for
// hyperspace; beginPlanet resets both again in any case.
void GameController::leavePlanet() {
  const int p = clearedPlanet();
  const std::string tip = PlanetData::getPlanetTip(p);
  if (!tip.empty()) showTutorialTip(this, 0, tip, 5.0);
  const bool hyperspace = PlanetData::enterHyperspace(p);
  if (hyperspace) {
    setZoom(this, 1.0f, 0.25f);
    setRotation(this, HALF_PI, 0.25f);
    GameOverlayBlender::setStarfieldSpeed(overlayBlender, 3000.0f, true);
    playSound("hyperspaceEngine");
  } else {
    setRotation(this, HALF_PI, 0.25f);
  }
  stages.go(TRAVEL_FADE, hyperspace ? 7.0 : 5.0);
}

void GameController::loseGame() {
  finalizeGame(false);
  stopMusic(this, 2.0f);
}

void GameController::showGameOver() {
  setMessage(this, 2, tid::GAMEOVER, "", 7.0f);
  playJingle("soundGameOver");
  const std::string hint = PlanetData::pickPlanetText(planet, waveInPlanet);
  if (!hint.empty()) showTutorialTip(this, 0, hint, 5.0);
}

void GameController::celebrateVictory() {
  playJingle("soundMinorWin");
  setMessage(this, 2, tid::WAVEEXCELLENT, "", 6.0f);
}

void GameController::endSession() { netRole()->quitReason = NetRole::QUIT_GAMEOVER; }

void GameController::continueAtChapterTitle() { stages.goAfresh(CHAPTER_TITLE, 3.0); }

void GameController::fadeOutOnClients() {
  // The next overlay fades the screen in again (the session root sets the fader back).
  ClientOnlyBlock clientPart;
  if (!clientPart.runs()) return;
  if (const SessionScreen* screen = SessionScreen::current()) screen->setFaderTarget(1.0f);
}

// The planet before the current one, but not below 0: 3 gives 2, while 1 and 0 both give 0. Meant
// for the stages after winWave has advanced the numbers.
int GameController::clearedPlanet() const { return planet - 1 > 0 ? planet - 1 : 0; }



namespace {
// The player records of the session, in joining order.
template <class F>
void forEachPlayer(F&& f) {
  // Without a session root or player list the function is not called at all, so a result gathered
  // through it keeps its starting value.
  const MyRootObject* root = MyRootObject::current();
  if (!root || !root->playerInfoList) return;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance()) f(static_cast<PlayerInfo*>(it.current));
}
}  // namespace

void GameController::showOverlayStack(int32_t kind) {
  auto* stack = spawn<OverlayStack>(nullptr, [&](OverlayStack* o) { OverlayStack::setKind(o, kind); });
  // The overlay on the root also stops the controller: tickContents returns early for as long as
  // the root has one.
  if (MyRootObject* root = MyRootObject::current()) MyRootObject::setContextOverlay(root, stack);
}

// The kind counts planets from 1, so planet 0 shows kind 1.
void GameController::enterPlanetIntro() { showOverlayStack(planet + 1); }
void GameController::enterEnding() { showOverlayStack(OverlayStack::KIND_ENDING); }

void GameController::giveCatchUpPowerups() {
  // Each player whose weapon is weaker than the planet (and its boss) asks for is helped up,
  // at places from the replicated generator, so every peer makes the same power-ups.
  const Wave* w = getCurrentWave();
  // The division rounds down: planet 0 asks for level 0, planet 5 for 3, and a boss wave on planet
  // 5 for 6. A player at level 2 would then get four power-ups.
  const int32_t need = (planet + 1) / 2 + (w && w->bBoss ? 3 : 0);
  const EdgeRect f = getPlayfieldBounds();
  forEachPlayer([&](PlayerInfo* p) {
    const auto* ship = dynamic_cast<PlayerObject*>(p->ship.get());
    const ShipWeapon* weapon = ship ? ship->weapon() : nullptr;
    const int32_t level = weapon ? weapon->powerLevel : 0;
    // A player who needs no help causes no draws. The number of draws thus depends on the weapon
    // levels, which must agree on all peers for the shared generator to stay in step. A player
    // without a ship counts as level 0.
    if (level >= need) return;
    // However low a level a peer or a file gave, no more than the need itself.
    const int32_t missing = need - std::clamp(level, 0, need);
    for (int32_t i = 0; i < missing; ++i)
      dropPickup("CollectiblePowerup", 0.8f * f.left + netRole()->random.getF(0.8f * f.right - 0.8f * f.left), p,
                 0);
    PlayerInfo::giveBonus(p, BONUS_CHARITY, 0);
  });
}

// Makes a pick-up by class name and lets it in from above the field. It gets its place and player
// after registration but before the replicate and spawn calls, so those find it complete, and it
// joins the layer last.
void GameController::dropPickup(const char* className, float x, PlayerInfo* player, int32_t kind) {
  auto* item = makeByName<OxaBase>(className);
  auto* drop = dynamic_cast<ControllerDrop*>(item);
  // A class that cannot be made and one without the ControllerDrop face both end up here, as the
  // cast gives null for either.
  if (!drop) OXA_ERROR(formatString("Class %s is not a pick-up the controller can drop.", className));
  netRole()->registerObject(item);
  drop->dropAt(Vector3(x, getPlayfieldBounds().top + 50.0f, 0.0f), player, kind);
  netCallPostReplicate(item);
  netCallPostSpawn(item);
  netAddChild(collectibleLayer, item);
}

void GameController::giveCleanSweepBonus(int32_t kills) {
  forEachPlayer([&](PlayerInfo* p) { PlayerInfo::giveBonus(p, 9, kills); });
}

// Turns what is left over into points: 3 lives and 2 missiles give 75000 + 20000 = 95000. winWave
// calls it once, on the way to victory.
void GameController::giveVictoryScore() {
  forEachPlayer([](PlayerInfo* p) {
    PlayerInfo::addScore(p, p->lives * 25000);
    PlayerInfo::addScore(p, p->missiles * 10000);
  });
}

// Null on a client, in any game that is not purely local and without a game state. The callers use
// this as their test for whether anything is to be stored at all.
ProfileData* GameController::localProfile() const {
  if (!onServer() || netRole()->gameType != NetRole::GAME_LOCAL || !gameState) return nullptr;
  return &gameState->profiles.current();
}

// Needs exactly one player in a local game; with none or several there is no one to attach a
// savegame, score or medal bonus to.
PlayerInfo* GameController::soloPlayer() const {
  const MyRootObject* root = MyRootObject::current();
  if (!root || netRole()->gameType != NetRole::GAME_LOCAL || root->countPlayers() != 1) return nullptr;
  return root->findDavePlayerInfo();
}

// Number 0 is the career record; the rest count from 1, one row of WAVE_RECORD_COUNT per
// difficulty. Difficulty 1 with wave number 10 gives WAVE_RECORD_COUNT + 10, which lands in row 1,
// column 9.
ProfileRecord& GameController::profileRecord(ProfileData& profile, int number) {
  if (number < 0 || number > DIFFICULTY_COUNT * WAVE_RECORD_COUNT) OXA_ERROR("Unknown profile record.");
  if (number == 0) return profile.career;
  return profile.waveRecords[(number - 1) / WAVE_RECORD_COUNT][(number - 1) % WAVE_RECORD_COUNT];
}

int GameController::earnedMedals(const ProfileRecord& w, const ProfileRecord& p, const ProfileRecord& g,
                                 int32_t gameDifficulty, bool planetCleared, bool gameWon, bool earned[MEDAL_KINDS]) {
  // A float quotient would put 9 of 10 just below 0.9.
  auto ratioOver = [](int32_t part, int32_t whole) { return whole > 9 && double(part) / double(whole) >= 0.9; };
  // The whole-game medals need at least 119 waves in the game's own statistics. A game continued
  // from a planet savegame starts those at zero, so it counts only the waves flown since.
  const bool wholeGame = gameWon && g.wavesFlown > 118;
  // The position in this list is the medal's index in the profile's medals, so a new condition
  // must not shift the ones already there.
  const bool conditions[MEDAL_KINDS] = {
      w.largestMultikill >= 30,
      ratioOver(w.coinsCollected, w.coinsSpawned),
      ratioOver(w.shotsImpacted, w.shotsFired),
      ratioOver(w.foodCollected, w.foodSpawned),
      planetCleared && ratioOver(p.enemiesKilled, p.enemiesSpawned),
      planetCleared && p.livesLost == 0,
      planetCleared && p.missilesUsed == 0,
      planetCleared && p.satelliteShotsFired == 0,
      planetCleared && p.powerupsSpawned > 0 && p.powerupsCollected == 0,
      wholeGame && g.missilesUsed == 0,
      wholeGame && g.satelliteShotsFired == 0,
      wholeGame && g.livesLost == 0,
      gameWon && gameDifficulty == 0,
      gameWon && gameDifficulty == 1,
      gameWon && gameDifficulty == 2,
  };
  int count = 0;
  // The assignment inside the condition fills earned[] while the sum counts the medals.
  for (int i = 0; i < MEDAL_KINDS; ++i) count += (earned[i] = conditions[i]) ? 1 : 0;
  return count;
}

// Compares the statistics with the medal conditions and stores what was earned. It has to run
// after the wave has been added to the planet's and the game's totals and before either is reset,
// as enterBookkeeping does.
void GameController::awardCareerMedals(bool planetCleared, bool gameWon) {
  // Inside the entry action the bonus call must still reach the clients: a server scope.
  ServerOnlyBlock serverPart;
  ProfileData* profile = serverPart.runs() ? localProfile() : nullptr;
  if (!profile) return;
  bool earned[MEDAL_KINDS];
  const int count = earnedMedals(waveStats, planetStats, gameStats, difficulty, planetCleared, gameWon, earned);
  for (int i = 0; i < MEDAL_KINDS; ++i)
    if (earned[i]) profile->medals[i] = raiseStored(StoredNumber::MEDAL, profile->medals[i]);
  // One bonus carries the number of medals, instead of one bonus per medal; without a single
  // player the medals are stored all the same.
  if (count > 0)
    if (PlayerInfo* solo = soloPlayer()) PlayerInfo::giveBonus(solo, BONUS_MEDALS, count);
}

// Adds up the won wave, stores records, medals and savegames, and chooses the next stage. The
// order matters: totals first, then records and medals that read them, then the resets, and the
// savegame last, so that it starts the next wave with clean counts.
void GameController::enterBookkeeping() {
  // The numbers already name the next wave (the won wave advanced them).
  const bool planetCleared = waveInPlanet == 0;
  const bool gameWon = planet == NUMPLANETS;
  planetStats.accumulate(waveStats);
  gameStats.accumulate(waveStats);
  // A single cheat keeps the rest of the game out of the records and medals, as the count is saved
  // with the game.
  if (cheatCount == 0) {
    ServerOnlyBlock serverPart;
    // The next wave's number from 0 equals the won wave's number from 1, which is how
    // profileRecord counts: after wave 0 the number is 1, and the result goes to column 0.
    if (ProfileData* profile = serverPart.runs() ? localProfile() : nullptr)
      profileRecord(*profile, difficulty * WAVE_RECORD_COUNT + wave).accumulate(waveStats);
    awardCareerMedals(planetCleared, gameWon);
  }
  // The wave's counts start afresh, and with a new planet the planet's.
  waveStats.reset();
  if (planetCleared) planetStats.reset();
  // Comes after the reset of waveStats, because finalizeGame adds them to the totals once more; by
  // then they hold nothing but the mission counts set there. The return skips the savegames, since
  // a won game has nothing to continue.
  if (gameWon) {
    finalizeGame(true);
    stages.go(VICTORY, 1.0);
    return;
  }
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs() && localProfile()) {
      printLine(formatString("Saving progress: WAVE (%d)", wave));
      saveProgress(SAVEGAME_WAVE);
      if (planetCleared) {
        printLine(formatString("Saving progress: PLANET (%d)", planet));
        saveProgress(SAVEGAME_PLANET);
      }
    }
  }
  stages.go(planetCleared ? HYPERSPACE : NEW_WAVE, 1.0);
}

// Writes the controller's part and then the player's into one packet; whoever reads it has to take
// the parts in the same order. Both functions are named for restoring but write when the packet is
// a writing one. The caller has already made sure that localProfile() is not null.
void GameController::saveProgress(int32_t type) {
  // Without its one player a savegame could never be continued.
  PlayerInfo* solo = soloPlayer();
  if (!solo) return;
  SnapshotPacket packet;
  restoreFromSavegame(type, packet);
  solo->restoreFromSavegame(type, &packet);
  localProfile()->saveSavegame(packet, type);
}

// Closes a game, won or lost, in the player's profile. The mission counts are put into waveStats
// so that they reach the planet's and the game's totals on the same way as all other counts, and
// the career gets the game's totals in one step.
void GameController::finalizeGame(bool won) {
  printLine("Finalizing game.", "GameController::finalizeGame");
  ServerOnlyBlock serverPart;
  ProfileData* profile = serverPart.runs() ? localProfile() : nullptr;
  if (!profile) return;
  waveStats.missionsFlown += 1;
  if (won) waveStats.missionsCompleted += 1;
  planetStats.accumulate(waveStats);
  gameStats.accumulate(waveStats);
  if (cheatCount == 0) {
    profile->career.accumulate(gameStats);
    profileRecord(*profile, difficulty * WAVE_RECORD_COUNT + wave + 1).accumulate(waveStats);
  }
  const PlayerInfo* solo = soloPlayer();
  // The high score is entered even for a game with cheats, with the last argument telling which it
  // was. The index returned is kept for the profile.
  gameState->profiles.highScoreIndex =
      gameState->settings.insertHighScore(profile->name, solo ? solo->score : 0, wave + 1, difficulty, cheatCount == 0);
  // A lost game leaves the planet's savegame to continue from; a won one leaves none.
  profile->savegameValid[SAVEGAME_WAVE] = false;
  if (won) profile->savegameValid[SAVEGAME_PLANET] = false;
}

static_assert(storedTop(StoredNumber::WAVE) == WaveTable::WAVE_COUNT - 1, "a savegame continues a wave of the table");

// Writes or reads the controller's part of a savegame. Everything goes through the block b, and
// the fields are set only after all checks have passed, so a refused savegame returns false and
// leaves the controller unchanged.
bool GameController::restoreFromSavegame(int32_t type, Packet& packet) {
  struct Block {
    int32_t wave, planet, waveInPlanet, difficulty;
    float campaignProgress, planetProgress;
    int32_t cheatCount;
    ProfileRecord planetStats, gameStats;
  } b{wave, planet, waveInPlanet, difficulty, campaignProgress, planetProgress, cheatCount, planetStats, gameStats};
  packet.doInt(b.wave);
  packet.doInt(b.planet);
  packet.doInt(b.waveInPlanet);
  packet.doInt(b.difficulty);
  packet.doRaw(b.campaignProgress);
  packet.doRaw(b.planetProgress);
  packet.doInt(b.cheatCount);
  if (type == SAVEGAME_WAVE) {
    // The records travel in their stored form, as the profile file keeps them.
    packet.doBytes(reinterpret_cast<uint8_t*>(&b.planetStats), int32_t(sizeof(ProfileRecord)));
    packet.doBytes(reinterpret_cast<uint8_t*>(&b.gameStats), int32_t(sizeof(ProfileRecord)));
  } else {
    // A planet savegame carries no records, so a game continued from it starts both totals at
    // zero. When writing, this clears only the copies in b.
    b.planetStats.reset();
    b.gameStats.reset();
  }
  if (packet.bWriting) return true;
  auto inUnit = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
  const std::pair<StoredNumber, int32_t> numbers[] = {
      {StoredNumber::WAVE, b.wave},
      {StoredNumber::DIFFICULTY, b.difficulty},
      {StoredNumber::CHEAT_COUNT, b.cheatCount}};
  // Holds the first problem found. Each later check runs only while it is empty, so the values are
  // not judged after the packet itself has failed.
  std::string refusal;
  if (!packet.ok()) refusal = "it ends early (" + packet.failure() + ")";
  else if (type != SAVEGAME_WAVE && type != SAVEGAME_PLANET) refusal = formatString("its type %d is unknown", type);
  for (const auto& [number, value] : numbers)
    if (refusal.empty()) refusal = storedRangeProblem(number, value);
  // The stored planet and position must follow from the wave: wave 37 needs planet 3 and position
  // 7.
  if (refusal.empty() && (b.planet != b.wave / 10 || b.waveInPlanet != b.wave % 10))
    refusal = formatString("wave %d (planet %d, %d) is not one to play", b.wave, b.planet, b.waveInPlanet);
  if (refusal.empty() && (!inUnit(b.campaignProgress) || !inUnit(b.planetProgress)))
    refusal = formatString("its progress %g, %g is outside 0 to 1", double(b.campaignProgress), double(b.planetProgress));
  // mend() repairs the copies and answers how much it had to repair. Any repair refuses the
  // savegame, so mended numbers are not taken over.
  if (refusal.empty() && b.planetStats.mend() + b.gameStats.mend() > 0)
    refusal = "its records hold negative or broken counts";
  if (!refusal.empty()) {
    logWarning("GameController::restoreFromSavegame", "savegame type %d refused: %s.", type, refusal.c_str());
    return false;
  }
  wave = b.wave;
  planet = b.planet;
  waveInPlanet = b.waveInPlanet;
  difficulty = b.difficulty;
  campaignProgress = b.campaignProgress;
  planetProgress = b.planetProgress;
  cheatCount = b.cheatCount;
  planetStats = b.planetStats;
  gameStats = b.gameStats;
  return true;
}

bool GameController::everyPlayerOut() const {
  const MyRootObject* root = MyRootObject::current();
  // With no players at all the loop would leave the answer true, and an empty session would count
  // as lost.
  if (!root || root->countPlayers() == 0) return false;
  bool all = true;
  forEachPlayer([&](PlayerInfo* p) { all = all && p->bOutOfGame; });
  return all;
}

// Derives the frame's rectangles from where the camera is now, not from the zoom it is heading
// for, so they grow and shrink with the picture during a zoom.
void GameController::updateBounds() {
  const float hw = float(LOGICAL_WIDTH / 2), hh = float(LOGICAL_HEIGHT / 2);
  const SmoothCamera* camera = gameCamera();
  const float z = camera ? camera->position.z : -hw * zoom;
  // At rest the camera's z is -hw * zoom, so s is the zoom; the division takes out the debug
  // view's pull-back, which must not enlarge the field the game is played in.
  const float s = z / -hw / debugViewFactor;
  playfieldBounds = {s * -hw, s * hh, s * hw, s * -hh};
  const EdgeRect& f = playfieldBounds;
  // At s = 2 the side margins are 20 * 2 = 40 units, the top margin 30 * 3 = 90 and the bottom
  // margin 35 * 3 = 105: the upper and lower margins grow more slowly than the zoom.
  shipBounds = {f.left + 20.0f * s, f.top - 60.0f * 0.5f * (s + 1.0f), f.right - 20.0f * s,
                f.bottom + 70.0f * 0.5f * (s + 1.0f)};
  shipBoundsOuter = {shipBounds.left - 5.0f, shipBounds.top + 5.0f, shipBounds.right + 5.0f, shipBounds.bottom - 5.0f};
  // All four edges are scaled from the origin, which pushes each outwards because opposite edges
  // have opposite signs.
  outerBounds = {f.left * 1.1f, f.top * 1.1f, f.right * 1.1f, f.bottom * 1.1f};
}

void GameController::tickDebugView() {
  const OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  if (!input || oxa->bDebugLocked) return;
  const bool down = (input->keyState[DIK_F1] & 0x80) != 0, wasDown = (input->previousKeyState[DIK_F1] & 0x80) != 0;
  // Acts only in the frame where the key goes down or up; otherwise a new camera key would be
  // added every frame while it is held.
  if (down == wasDown) return;
  debugViewFactor = down ? 2.0f : 1.0f;
  if (SmoothCamera* camera = gameCamera()) {
    auto* key = new GameCamera(0, 0, -(debugViewFactor * zoom) * float(LOGICAL_WIDTH) * 0.5f);
    // A duration of zero makes the camera jump, so its position and debugViewFactor change
    // together and updateBounds can divide the one by the other.
    key->duration = 0.0;
    camera->addChild(key);
  }
}

void GameController::releaseHeldObjects() {
  OxaBase* holding = getHoldingContainer();
  if (!holding || !enemyLayer) return;
  // Taking the first child until none is left works because each pass removes it from the
  // container. The object becomes tangible only after it has joined the enemy layer, undoing what
  // local_holdObject did.
  while (OxaBase* child = holding->getFirstChild()) {
    netRemoveChild(holding, child);
    netAddChild(enemyLayer, child);
    if (auto* g = dynamic_cast<GameObject*>(child)) GameObject::setIntangible(g, false);
  }
}

// Needs the setting and a game on one machine or a local network; an internet game has no cheats
// whatever the setting says.
bool GameController::cheatsAllowed() {
  const int type = netRole()->gameType;
  return gameState && gameState->settings.bAllowCheats &&
         (type == NetRole::GAME_LOCAL || type == NetRole::GAME_LOCAL2 || type == NetRole::GAME_LAN);
}

// Runs on the server alone. Each key counts a cheat, and a count above zero keeps the game out of
// the records and medals.
void GameController::tickCheats() {
  const OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  if (!input || !cheatsAllowed()) return;
  if (input->isKeyPressed(DIK_F5)) {
    forEachPlayer([](PlayerInfo* p) { PlayerInfo::setLives(p, raiseStored(StoredNumber::LIVES, p->lives)); });
    countCheat(this);
  }
  if (input->isKeyPressed(DIK_F6)) {
    forEachPlayer([](PlayerInfo* p) { PlayerInfo::setMissiles(p, raiseStored(StoredNumber::MISSILES, p->missiles)); });
    countCheat(this);
  }
  if (input->isKeyPressed(DIK_F7)) {
    const EdgeRect f = getPlayfieldBounds();
    // Uses gameRandom() and not the role's replicated generator: this runs on the server only, and
    // a draw from the shared one would put it out of step with the clients. The position lies
    // within nine tenths of the field's width.
    auto across = [&] { return 0.9f * f.left + float(gameRandom()) / 65536.0f * (0.9f * f.right - 0.9f * f.left); };
    dropPickup("CollectiblePowerup", across(), nullptr, 0);
    if (!oxa->bDebugLocked) {
      forEachPlayer([](PlayerInfo* p) {
        auto* ship = dynamic_cast<PlayerObject*>(p->ship.get());
        if (const ShipWeapon* weapon = ship ? ship->weapon() : nullptr)
          PlayerObject::setWeapon(ship, weapon->type, ShipWeapon::raisedLevel(weapon->powerLevel));
      });
      // Drawn in a statement of its own, because C++ does not fix the order in which arguments are
      // evaluated and the kind is drawn as well.
      const float x = across();
      dropPickup("CollectibleGift", x, nullptr, int32_t(gameRandom() % 10));
    }
    countCheat(this);
  }
  if (input->isKeyPressed(DIK_F8)) {
    // Outside the playing stage there is no wave to win, so the key changes nothing there, but the
    // cheat is still counted.
    if (stages.in(PLAYING)) stages.go(WAVE_WON);
    countCheat(this);
  }
}

void GameController::pruneSphereLists() {
  enemySpheres.prune();
  playerSpheres.prune();
}

void GameController::tickContents(double t, double dt) {
  // The state timer runs first: a timed change and its entry action come before anything of
  // the frame ticks, on the server as on a client, which takes the change before its tick.
  const int32_t changesBefore = stages.changes();
  tickState(t, dt);
  // An entry action that raised an overlay stops the game at once, as on the clients, which
  // take the overlay before their tick and so never tick this frame.
  if (const MyRootObject* root = MyRootObject::current(); root && root->getContextOverlay()) return;
  updateBounds();
  // The count is the one the enemies built up during the last frame's tick. It is read before
  // being cleared, and the enemies count themselves again when the children tick below.
  if (primaryEnemies == 0) timeWithoutPrimaryEnemies += dt;
  else timeWithoutPrimaryEnemies = 0.0;
  primaryEnemies = secondaryEnemies = 0;
  // The server's own changes of stage (a wave won by F8, the game lost) come before the wave's
  // tick as well: a client takes them before its tick, so a wave ended so never ticks the frame
  // on any peer, and its stage's clock reads the same everywhere.
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs()) {
      releaseHeldObjects();
      tickCheats();
      // Defeat is recognised in these three stages only. If the last player falls in another one,
      // the check waits until such a stage comes round.
      if ((stages.in(PLAYING) || stages.in(WAVE_WON) || stages.in(SYSTEM_CLEAR)) && everyPlayerOut())
        stages.go(GAME_LOST);
      waveStats.time += dt;
    }
  }
  Wave* w = getCurrentWave();
  if (w && stages.in(PLAYING)) w->tick(t, dt);
  tickDebugView();
  viewAngle.tick(t, dt);
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance()) static_cast<OxaBase*>(it.current)->tick(t, dt);
  pruneSphereLists();
  // The wave won (server): the playing stage's cue.
  stages.follow();
  // What the frame put into a layer after the view's tick is stepped in it as well.
  if (auto* view = dynamic_cast<GameViewBlender*>(viewBlender)) view->endFrame();
  // A client counts the whole frame of a change in the new stage (it took the change before
  // its tick); the server's clock says the same.
  stages.endFrame(changesBefore, dt);
}

void GameController::renderContents() {
  // The second player of a game on one machine sees only its own HUD; the first player's
  // client draws the world for both.
  const NetRole* role = netRole();
  // A server-side or single client passes this test and goes on to draw the world.
  if (role && role->gameType == NetRole::GAME_LOCAL2 && MyRootObject::isSecondLocalPlayer(role)) {
    if (hud) hud->renderRoot();
    return;
  }
  // The HUD draws after the stars: they need not be drawn beneath its opaque panels.
  if (overlayBlender && hud) overlayBlender->leaveOut(hud->opaqueCovers());
  OxaBase::render();
  // What follows is the debug picture, switched on by one bit of debugLevel: hit spheres,
  // statistics and the outlines of the field's rectangles.
  if (!oxa || !(oxa->debugLevel & 0x100) || !viewBlender || !viewBlender->camera) return;
  viewBlender->camera->render();
  for (OxaBase* list : {&enemySpheres, &playerSpheres})
    for (ChildIterator it(list); !it.bEnd; it.advance())
      if (auto* sphere = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get())) sphere->renderDebug();
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs()) GameStatsDisplay::draw(*this);
  }
  viewBlender->camera->render();
  const EdgeRect field = getPlayfieldBounds();
  // The first two outlines differ while a zoom is under way: getPlayfieldBounds() belongs to the
  // zoom being headed for, playfieldBounds to the camera's present place.
  const struct {
    EdgeRect rect;
    uint32_t colour;
  } outlines[] = {{field, 0xFF00FF00},
                  {playfieldBounds, 0xFFFF00FF},
                  {shipBounds, 0x80FF00FF},
                  {shipBoundsOuter, 0x40FF00FF},
                  {outerBounds, 0x80FF00FF}};
  for (const auto& o : outlines) {
    const float rect[4] = {o.rect.left, o.rect.top, o.rect.right, o.rect.bottom};
    drawRectOutline(rect, o.colour);
  }
}



namespace {

// The wave class a row names.
const RuntimeClass* waveClassOf(int32_t wave) {
  // Null when the name is unknown, the class is not a Wave or it has no factory, so
  // createWaveObject needs a single test.
  const RuntimeClass* c = RuntimeClassManager::getInstance()->findByName(WaveTable::row(wave).className);
  return c && c->isKindOf(Wave::staticRuntimeClass()) && c->objectFactory ? c : nullptr;
}

}  // namespace

Wave* GameController::createWaveObject() {
  if (wave < 0 || wave >= WaveTable::WAVE_COUNT) OXA_ERROR("Unknown wave.");
  const WaveRow& row = WaveTable::row(wave);
  // Every row names a wave class of this program: one it cannot make is the program's own fault.
  const RuntimeClass* c = waveClassOf(wave);
  Wave* w = c ? dynamic_cast<Wave*>(c->createObject()) : nullptr;
  if (!w) OXA_ERROR("Unknown wave.");
  netRole()->registerObject(w);
  // The variant is set before the replicate and spawn calls, so whatever they trigger already sees
  // it.
  Wave::setVariant(w, row.variant);
  netCallPostReplicate(w);
  netCallPostSpawn(w);
  return w;
}

// The bodies.

void GameController::local_setMessage(int32_t kind, int32_t textId, const std::string& text, float seconds) {
  ChildGroup* messenger = hud ? hud->messenger(kind) : nullptr;
  // An unknown kind is a programming error and is reported; a known kind without a messenger, as
  // when there is no HUD, is passed over quietly.
  if (!messenger && !ControllerHud::isMessengerKind(kind)) OXA_ERROR("Unknown messenger.");
  if (!messenger) return;
  // A text id above 0 wins over the given string and is looked up here, so each machine shows it
  // in its own language.
  const std::string shown = textId > 0 && oxa && oxa->pLanguage ? std::string(oxa->pLanguage->getText(textId)) : text;
  if (messenger->font) messenger->build(shown, seconds);
}

void GameController::local_setPlayerMessage(uint32_t hostId, int32_t kind, int32_t textId, const std::string& text,
                                            float seconds) {
  // The message arrives on every peer that runs this body, and the one whose host id matches shows
  // it.
  if (netRole()->hostUID == hostId) local_setMessage(kind, textId, text, seconds);
}

void GameController::local_damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at) {
  ServerOnlyBlock serverPart;
  if (!serverPart.runs()) return;
  GameObject* previous = nullptr;
  forEachSphereNear(&enemySpheres, SphereArea::everywhere(), [&](HitSphere* sphere) {
    // An enemy can own several spheres. Comparing with the previous owner hits it once, which
    // relies on its spheres standing next to each other in the list.
    if (!sphere->owner || sphere->owner == previous) return false;
    previous = sphere->owner;
    HitSphere::damageOwner(sphere, attacker, damage, kind, at.x, at.y, 0.0f);
    return false;
  });
}

void GameController::local_playMusic(MusicTrack track) {
  // Noted before the tests for sound, so a server or silent role knows the track too and
  // serializeState can pass it to a client that joins later.
  musicTrack = track;
  if (!onClient() || netRole()->bSilent) return;
  if (!gameState || !gameState->settings.bInGameMusic || !oxa || !oxa->pOxaAudio) return;
  OxaAudio& audioService = *oxa->pOxaAudio;
  SoundStream* stream = PlanetData::musicEnum2SoundStream(track);
  // The same stream goes on without a break instead of starting again, for example when
  // netPostReplicate asks for the track already playing.
  if (stream == audioService.pMusic) return;
  if (audioService.pMusic) platform::audio::channelStop(audioService.pMusic->pStream);
  audioService.pMusic = stream;
  if (stream) stream->play();
}

void GameController::local_stopMusic(float seconds) {
  musicTrack = MUSIC_NONE;
  if (onServer() || !THEROLE || netRole()->bSilent || !oxa || !oxa->pOxaAudio) return;
  OxaAudio& audioService = *oxa->pOxaAudio;
  if (!audioService.pMusic) return;
  // The stream is let go while it still fades: with pMusic null, the next local_playMusic does not
  // stop its channel and cut the fade short.
  audioService.pMusic->setVolume(0.0f, seconds);
  audioService.pMusic = nullptr;
}

void GameController::local_spawnWingman() {
  // A second call while a wingman flies makes no second one. The test comes before the draw of the
  // owner, so it must give the same answer on all peers.
  if (wingman.get() || !bWingmanAllowed) return;
  // Every peer makes the ship in this body, so it has the same id everywhere; the owner is
  // drawn from the shared generator, so every peer picks the same player.
  auto* ship = makeByName<OxaBase>(ControllerWingman::WINGMAN_CLASS);
  auto* face = dynamic_cast<ControllerWingman*>(ship);
  if (!face)
    OXA_ERROR(formatString("Class %s is not a wingman the controller can make.", ControllerWingman::WINGMAN_CLASS));
  netRole()->registerObject(ship);
  const MyRootObject* root = MyRootObject::current();
  face->sendEnter(root ? root->findRandomPlayerInfo() : nullptr);
  netCallPostReplicate(ship);
  netCallPostSpawn(ship);
  netAddChild(wingmanLayer, ship);
  wingman.setTarget(ship);
}

void GameController::local_removeWingman() {
  OxaBase* ship = wingman.get();
  wingman.setTarget(nullptr);
  if (ship) ship->destroy();
}

void GameController::local_shake(float strength, float seconds) {
  for (SmoothCamera* c : {backgroundCamera(), gameCamera()}) {
    if (!c) continue;
    // Both cameras get the same shake, so background and play field move together. Setting the
    // time to zero starts it afresh, replacing one still running.
    c->shakeStrength = strength;
    c->shakeDuration = seconds;
    c->shakeTime = 0.0;
  }
}

// The zoom value changes at once, while the cameras travel to it over 1 / rate seconds: 0.25 takes
// 4 seconds, and a rate of 0 or less jumps. At zoom 3 the background camera goes to the place of
// zoom 2, which gives the picture its depth.
void GameController::local_setZoom(float newZoom, float rate) {
  zoom = newZoom;
  const float w = float(LOGICAL_WIDTH);
  const double duration = rate > 0.0f ? 1.0 / double(rate) : 0.0;
  const struct {
    SmoothCamera* camera;
    float z;
  } moves[] = {{backgroundCamera(), -((newZoom + 1.0f) / 2.0f) * w * 0.5f}, {gameCamera(), -newZoom * w * 0.5f}};
  for (const auto& m : moves) {
    if (!m.camera) continue;
    auto* key = new GameCamera(0, 0, m.z);
    key->duration = duration;
    m.camera->addChild(key);
  }
}

void GameController::local_setRotation(float angle, float rate) {
  viewAngle.rate = rate;
  viewAngle.setTarget(angle, 0);
  // The stars get the same target angle as the view.
  if (overlayBlender) GameOverlayBlender::setStarfieldAngle(overlayBlender, angle);
}

void GameController::local_holdObject(OxaBase* object) {
  netAddChild(getHoldingContainer(), object);
  // Intangible while it waits, so it cannot be hit outside the enemy layer; releaseHeldObjects
  // takes this back on the server's next tick.
  if (auto* g = dynamic_cast<GameObject*>(object)) GameObject::setIntangible(g, true);
}

// Sets the three numbers together, so that they agree as the checks on copies and savegames
// demand: 37 becomes planet 3, wave 7. Numbers below 0 or above LAST_WAVE are brought to the
// nearest end.
void GameController::local_setWave(int32_t newWave) {
  wave = newWave < 0 ? 0 : (newWave > LAST_WAVE ? LAST_WAVE : newWave);
  planet = wave / 10;
  waveInPlanet = wave % 10;
  OXA_ASSERT(planet <= NUMPLANETS);
}
