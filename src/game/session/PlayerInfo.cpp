#include "game/session/PlayerInfo.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ChildIterator.h"
#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/FontQuad.h"
#include "engine/media/LabelDrawable.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/net/NetRole.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/core/GameMath.h"
#include "game/app/GameState.h"
#include "game/app/ProfileRecord.h"
#include "game/session/GameController.h"
#include "game/session/ControllerHud.h"
#include "game/core/GameObject.h"
#include "game/core/GameRole.h"
#include "game/core/GameRules.h"
#include "game/core/Spawn.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerObject.h"
#include "game/session/SessionScreen.h"
#include "game/session/ShipWeapon.h"
#include "platform/input/DirectInputKeys.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

OXA_IMPLEMENT_HIDDEN_CLASS(PlayerInfo, OxaBase, makeRegisteredObject<PlayerInfo>)

namespace {

constexpr uint32_t PLAYER_COLORS[4] = {0xFFFF00FF, 0xFF80FF00, 0xFFFF8000, 0xFF0080FF};
constexpr int32_t EXTRA_LIFE_THOUSANDS[3] = {1000, 3000, 10000};

// Real time: the time keeper's physical clock (the kill chain is measured in it), else the role's.
double realTime() {
  if (oxa && oxa->pTimeKeeper) return oxa->pTimeKeeper->getPhysicalTime();
  return THEROLE ? netRole()->time : 0.0;
}
double engineTime() {
  if (oxa && oxa->pTimeKeeper) return oxa->pTimeKeeper->getTime();
  return THEROLE ? netRole()->time : 0.0;
}
int32_t engineFrame() { return oxa ? oxa->frameCount : 0; }

// What the record reads of the game controller: its wave statistics and planet.
ProfileRecord* waveStats() {
  GameController* gc = GameController::current();
  return gc ? &gc->waveStats : nullptr;
}
int32_t currentPlanet() {
  GameController* gc = GameController::current();
  return gc ? gc->planet : 0;
}

std::string text(TextId id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

// The line under a bonus's title before the points: the weapon or satellite it names, or the
// count of medals or keys after the key glyph; a value outside its table names nothing.
std::string bonusSubtitle(int32_t kind, int32_t value) {
  constexpr char KEY_GLYPH = 0x0C;
  switch (kind) {
    case 4:
      return value >= 0 && value < 10 ? text(TextId(tid::WEAPONNAME0 + value)) : "";
    case 11:
    case 12:
      return formatString("(%c%d)", KEY_GLYPH, value);
    case 13:
      return value >= 0 && value < 4 ? text(TextId(tid::SATELLITENAME0 + value)) : "";
    default:
      return "";
  }
}

int32_t currentDifficulty() {
  GameRules* rules = GameRules::current();
  return rules ? rules->getDifficulty() : 0;
}

// The bonuses by kind: points = fixed + (value + offset) x perValue, where the early bird
// counts the planet instead of the value; the sound heard and the colour of the marker.
struct BonusRow {
  int32_t fixed, offset, perValue;
  bool bByPlanet;
  const char* sound;
  uint32_t colour;
};
constexpr BonusRow BONUSES[PlayerInfo::BONUS_KINDS] = {
    {0, 0, 500, false, "bonusBeep", 0x800080FF},       // pecking order
    {50000, 0, 0, false, "extraLife", 0x80FF0000},     // extra life
    {0, 0, 0, false, "extraMissile", 0x80FF0000},      // extra missile
    {100000, 0, 0, false, "bonusBeep", 0x80FFFFFF},    // max power
    {0, 1, 1000, false, "bonusBeep", 0x80FF8000},      // weapon switch
    {0, 10, 100, false, "bonusBeep", 0x80FF8000},      // firepower
    {0, 0, 100, false, "bonusBeep", 0x80FF00FF},       // multi-kill
    {0, 0, 0, false, "bonusBeep", 0x80808080},         // charity
    {0, 0, 0, false, "bonusBeep", 0x80FFFF00},         // super size
    {0, 0, 150, false, "bonusBeep", 0x8000FF00},       // clean sweep
    {0, 1, 1000, true, "bonusBeep", 0x8000FFFF},       // early bird
    {0, 0, 0, false, "bonusBeep", 0xCC0000FF},         // career medals
    {0, 0, 0, false, "bonusBeep", 0xFFFFD000},         // key collected
    {0, 0, 0, false, "bonusBeep", 0xCCFF8000},         // satellite
};

// The input samples of the delayed pointer: engine time and steering point.
class InputSample : public OxaBase {
 public:
  InputSample(double t, Vector3 p) : time(t), position(p) {}
  double time;
  Vector3 position;
};

// The world size of one screen pixel, as the ship's labels use it.
float pixelSize() { return PlayerObject::screenPixelSize(); }

}  // namespace

// ---- remote calls ----------------------------------------------------------------------

namespace {

// A kind of the table, and for the satellite bonus a satellite type; an unknown kind from the
// program itself is fatal in the body.
bool isBonus(int32_t kind, int32_t value) {
  if (kind < 0 || kind >= PlayerInfo::BONUS_KINDS) return false;
  return kind != PlayerInfo::BONUS_SATELLITE || (value >= 0 && value < PlayerInfo::SATELLITE_TYPE_COUNT);
}

// The calls of the input and the chat name their record and nothing else ties them to the
// sender, so the server takes them only from the node that owns the record: no client steers
// another player's ship or speaks for another player.
bool fromOwner(PlayerInfo* record, arg::Sender::Value from, const char* where, const char* what) {
  if (!from.bFromPeer || (!record->isPlaceholder() && record->hostUID == from.node)) return true;
  logWarning(where, "node %08x sent %s for player %d of node %08x; dropped.", from.node, what, record->playerID,
             record->hostUID);
  return false;
}

void takeInput(PlayerInfo* record, Vector3 pointer, Vector3 step, bool fire, bool altFire, bool missile, int32_t key,
               char ch, bool resync, arg::Sender::Value from) {
  if (fromOwner(record, from, "PlayerInfo::sendInput", "input"))
    record->local_sendInput(pointer, step, fire, altFire, missile, key, ch, resync);
}

void takeChatMessage(PlayerInfo* record, const std::string& text, arg::Sender::Value from) {
  if (fromOwner(record, from, "PlayerInfo::sendChatMessage", "a chat line")) record->local_sendChatMessage(text);
}

void takeBonus(PlayerInfo* record, std::pair<int32_t, int32_t> bonus) { record->local_giveBonus(bonus.first, bonus.second); }

void takeExtraLifeThresholds(PlayerInfo* record, std::pair<int32_t, int32_t> thresholds) {
  record->local_setExtraLifeThresholds(thresholds.first, thresholds.second);
}

}  // namespace

OXA_REMOTE_CALL(PlayerInfoConstructRPC, &PlayerInfo::local_construct, CallKind::Replicated, arg::Dword<"host">,
                arg::Int<"player id", 0, PlayerInfo::PLAYER_ID_LIMIT - 1>, arg::Text<"name", PlayerInfo::NAME_LIMIT>)
OXA_REMOTE_CALL(PlayerInfoClaimRPC, &PlayerInfo::local_claim, CallKind::Replicated, arg::Dword<"host">,
                arg::Text<"name", PlayerInfo::NAME_LIMIT>)
OXA_REMOTE_CALL(PlayerInfoSendInputRPC, &takeInput, CallKind::ClientRequest, arg::HalfPoint<"pointer">,
                arg::HalfPoint<"step">, arg::Bool<"fire">, arg::Bool<"alternative fire">, arg::Bool<"missile">,
                arg::Int<"key code", 0, KEY_ENTRY_COUNT - 1>, arg::Char<"typed character">, arg::Bool<"resync">,
                arg::Sender)
OXA_REMOTE_CALL(PlayerInfoSendChatMessageRPC, &takeChatMessage, CallKind::ClientRequest,
                arg::Text<"text", PlayerInfo::CHAT_LIMIT>, arg::Sender)
OXA_REMOTE_CALL(PlayerInfoSetPointerPositionRPC, &PlayerInfo::local_setPointerPosition, CallKind::Replicated,
                arg::HalfPoint<"pointer">)
OXA_REMOTE_CALL(PlayerInfoSetPingRPC, &PlayerInfo::local_setPing, CallKind::Replicated, arg::Half<"ping">)
OXA_REMOTE_CALL(PlayerInfoSetLivesRPC, &PlayerInfo::local_setLives, CallKind::Replicated, arg::Int<"lives">)
OXA_REMOTE_CALL(PlayerInfoAddScoreRPC, &PlayerInfo::local_addScore, CallKind::Replicated, arg::Int<"points">)
OXA_REMOTE_CALL(PlayerInfoSetFoodRPC, &PlayerInfo::local_setFood, CallKind::Replicated, arg::Int<"food">)
OXA_REMOTE_CALL(PlayerInfoSetMissilesRPC, &PlayerInfo::local_setMissiles, CallKind::Replicated, arg::Int<"missiles">)
OXA_REMOTE_CALL(PlayerInfoSetExtraLifeThresholdsRPC, &takeExtraLifeThresholds, CallKind::Replicated,
                arg::IntPairIf<"next extra life and step", PlayerInfo::areExtraLifeThresholds>)
OXA_REMOTE_CALL(PlayerInfoGiveBonusRPC, &takeBonus, CallKind::Replicated, arg::IntPairIf<"bonus", isBonus>)

// ---- the record --------------------------------------------------------------------------

PlayerInfo::PlayerInfo() : ship(this) {}

PlayerInfo::~PlayerInfo() {
  if (OxaBase* s = ship.get()) s->destroy();
  inputHistory.destroyChildren();
}

void PlayerInfo::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doRaw(hostUID);
  OxaBase* shipObject = ship.get();
  packet->doPointer2(shipObject);
  packet->doUString(name, -1);
  packet->doInt(playerID);
  packet->doBool(bOutOfGame);
  packet->doInt(score);
  packet->doInt(lives);
  packet->doInt(food);
  packet->doInt(missiles);
  packet->doInt(nextExtraLifeScore);
  packet->doInt(extraLifeStep);
  if (packet->bWriting) return;
  // The name goes into every peer's log and messages: no control bytes from the wire.
  name = cleanPeerText(name);
  if (packet->ok() && (playerID < 0 || playerID >= PLAYER_ID_LIMIT)) {
    logWarning("PlayerInfo::serializeState", "player id %d is out of range; state refused.", playerID);
    packet->fail("player id out of range");
    playerID = 0;
  }
  if (packet->ok() && !areExtraLifeThresholds(nextExtraLifeScore, extraLifeStep)) {
    logWarning("PlayerInfo::serializeState", "extra lives at %d points in steps of %d are out of range; state refused.",
               nextExtraLifeScore, extraLifeStep);
    packet->fail("extra-life thresholds out of range");
    nextExtraLifeScore = extraLifeStep = 0;
  }
  // The record's ship is a ship: anything else (the record itself, say) would be destroyed
  // with the record as if it were its ship.
  if (shipObject && !dynamic_cast<PlayerObject*>(shipObject)) {
    if (packet->ok())
      logWarning("PlayerInfo::serializeState", "object %d of class '%s' is no ship; state refused.",
                 shipObject->objectUID, shipObject->getRuntimeClass()->name.c_str());
    packet->fail("a ship of another class");
    return;  // the record keeps the ship it had
  }
  ship.setTarget(shipObject);
}

uint32_t PlayerInfo::colorOfPlayerID(int32_t id) { return PLAYER_COLORS[static_cast<uint32_t>(id) & 3u]; }

uint32_t PlayerInfo::playerID2color() const { return colorOfPlayerID(playerID); }

void PlayerInfo::local_construct(uint32_t uid, int32_t id, const std::string& newName) {
  const int32_t difficulty = currentDifficulty();
  if (difficulty < 0 || difficulty > 2) ::fatalAssertion("GC->difficulty<=2", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  nextExtraLifeScore = EXTRA_LIFE_THOUSANDS[difficulty] * 1000;
  extraLifeStep = nextExtraLifeScore;
  hostUID = uid;
  playerID = id;
  name = cleanPeerText(newName);
  // The ship flies in the controller's ship layer; a session without a controller has none.
  // The body runs on every peer in the same order, so every peer gives the ship the same id.
  GameController* gc = GameController::current();
  if (!gc || !gc->shipLayer) return;
  auto* newShip = spawn<PlayerObject>(gc->shipLayer, [&](PlayerObject* o) { PlayerObject::construct(o, this); });
  ship.setTarget(newShip);
  // Every new player starts with the machine gun at level 0.
  PlayerObject::setWeapon(newShip, ShipWeapon::TYPE_MACHINE_GUN, 0);
}

void PlayerInfo::local_claim(uint32_t uid, const std::string& newName) {
  hostUID = uid;
  name = cleanPeerText(newName);
}

void PlayerInfo::local_addScore(int32_t points) {
  if (bOutOfGame) return;
  // The counters stop at the top of their range rather than wrap.
  score = raiseStored(StoredNumber::SCORE, score, points);
  if (ProfileRecord* stats = waveStats()) stats->score = addSaturated(stats->score, points);
  // Each threshold is raised before its bonus, whose own points may pass the next one. A
  // record without thresholds (never constructed) gives no lives rather than endless ones,
  // and a threshold that has reached the top of the range is the last: the loop ends.
  constexpr int32_t LAST_THRESHOLD = storedTop(StoredNumber::NEXT_EXTRA_LIFE);
  while (score >= nextExtraLifeScore && extraLifeStep > 0 && nextExtraLifeScore < LAST_THRESHOLD) {
    setExtraLifeThresholds(this, raiseStored(StoredNumber::NEXT_EXTRA_LIFE, nextExtraLifeScore, extraLifeStep),
                           raiseStored(StoredNumber::EXTRA_LIFE_STEP, extraLifeStep, extraLifeStepIncrement));
    giveBonus(this, 1, 0);
    setLives(this, raiseStored(StoredNumber::LIVES, lives));
    if (bOutOfGame) break;
  }
  showPoints(points);
}

void PlayerInfo::showPoints(int32_t points) {
  ClientOnlyBlock only;
  GameController* gc = GameController::current();
  if (!only.runs() || points <= 0 || !gc || !gc->unlockables[POINTS_INDICATOR] || !gc->topEffectLayer) return;
  // Read through the ship: a player without one shows nothing.
  auto* shipDrawable = dynamic_cast<Renderable*>(ship.get());
  if (!shipDrawable || !oxa || !oxa->pResourceManager) return;
  const float p = pixelSize();
  auto* label = new LabelDrawable(shipDrawable->position.x, shipDrawable->position.y, 0.0f, formatString("+%d", points),
                                  oxa->pResourceManager->get<FontQuad>("fontSmallOutline"), 0xFF00FF00, 0.0f,
                                  64.0f * p, 0.0f, 0.75);
  label->setScaleXY(p);
  gc->topEffectLayer->addChild(label);
}

void PlayerInfo::local_giveBonus(int32_t kind, int32_t value) {
  if (kind < 0 || kind >= BONUS_KINDS) OXA_ERROR("Unknown bonus");
  const BonusRow& row = BONUSES[kind];
  const int32_t base = row.bByPlanet ? currentPlanet() : value;
  const int32_t points = row.fixed + (base + row.offset) * row.perValue;
  std::string subtitle = bonusSubtitle(kind, value);
  if (points > 0) {
    addScore(this, points);
    if (subtitle.empty()) subtitle = formatThousands(points);
  }
  // The bonus is seen and heard on this player's machine only.
  ClientOnlyBlock only;
  if (!only.runs() || netRole()->hostUID != hostUID) return;
  GameController* gc = GameController::current();
  if (gc && gc->hud) gc->hud->addBonusMessage(text(TextId(tid::BONUSNAME0 + kind)), subtitle, row.colour);
  if (oxa && oxa->pResourceManager) playSoundGlobal(oxa->pResourceManager->get<Sound>(row.sound));
}

void PlayerInfo::local_setFood(int32_t value) {
  food = value;
  if (food < FOOD_PER_MISSILE) return;
  setMissiles(this, raiseStored(StoredNumber::MISSILES, missiles));
  giveBonus(this, 2, 0);
  food = 0;  // what lies above the mark is not carried over
}

void PlayerInfo::local_setLives(int32_t value) {
  if (bOutOfGame) return;
  lives = value;
  {
    ServerOnlyBlock only;
    if (only.runs() && netRole()->gameType == NetRole::GAME_LOCAL && gameState)
      gameState->profiles.current().savedLives = lives;
  }
  if (lives <= 0) bOutOfGame = true;
}

bool PlayerInfo::areExtraLifeThresholds(int32_t next, int32_t step) {
  return next >= 0 && (step == 0 || step >= SMALLEST_EXTRA_LIFE_STEP);
}

void PlayerInfo::local_setExtraLifeThresholds(int32_t next, int32_t step) {
  nextExtraLifeScore = next;
  extraLifeStep = step;
}

void PlayerInfo::registerKill() {
  ++killChain;
  lastKillTime = realTime();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  ProfileRecord* stats = waveStats();
  if (stats && stats->enemiesKilled == 0 && stats->time < 5.0) giveBonus(this, 10, 0);
}

void PlayerInfo::local_sendChatMessage(const std::string& raw) {
  const std::string text = cleanPeerText(raw);
  netRole()->printConsole(formatString("%s %s |   %s", netRole()->isServer() ? "S      " : "     C ",
                                    "PlayerInfo::local_sendChatMessage",
                                    formatString("Chat message: %s", text.c_str()).c_str()));
  if (MyRootObject* root = MyRootObject::current())
    MyRootObject::addSystemMessage(root, formatString("%s: %s", name.c_str(), text.c_str()), true);
  if (auto* own = dynamic_cast<PlayerObject*>(ship.get())) PlayerObject::say(own, 0, text, 0.0);
}

void PlayerInfo::local_sendInput(Vector3 pointer, Vector3 step, bool fire, bool altFire, bool missile, int32_t key,
                                 char ch, bool resync) {
  const int32_t frame = engineFrame();
  if (frame > inputFrame) {
    serverMovement = {0, 0, 0};
    bPreviousFireHeld = bFireHeld;
    bPreviousMissileHeld = bMissileHeld;
  }
  pointerPosition = pointer;
  serverMovement = serverMovement + step;
  bFireHeld = fire;
  bAltFireHeld = altFire;
  bMissileHeld = missile;
  typedKey = key;
  typedChar = ch;
  bResync = resync;
  bFirePressed = fire && !bPreviousFireHeld;
  bMissilePressed = missile && !bPreviousMissileHeld;
  inputFrame = frame;
}

bool PlayerInfo::restoreFromSavegame(int32_t savegameType, SnapshotPacket* packet) {
  packet->doObjectID(this);
  int32_t saved[] = {score, lives, food, nextExtraLifeScore, extraLifeStep, missiles};
  if (savegameType == 0)
    for (int32_t& value : saved) packet->doInt(value);
  else
    packet->doInt(saved[5]);
  auto* own = dynamic_cast<PlayerObject*>(ship.get());
  if (packet->bWriting) {
    if (savegameType == 0 && gameState) gameState->profiles.current().savedLives = lives;
    if (own) own->restoreFromSavegame(savegameType, packet);
    return true;
  }
  // Only counters that play can reach: a savegame whose numbers pass a plain check but could
  // never come from a game (an extra life at every point, a score about to wrap) would break
  // the game that continues it. Both kinds of savegame are checked alike on what they hold.
  const auto [savedScore, savedLives, savedFood, savedNext, savedStep, savedMissiles] = saved;
  const std::pair<StoredNumber, int32_t> waveNumbers[] = {
      {StoredNumber::SCORE, savedScore}, {StoredNumber::LIVES, savedLives},
      {StoredNumber::FOOD, savedFood},   {StoredNumber::EXTRA_LIFE_STEP, savedStep},
      {StoredNumber::NEXT_EXTRA_LIFE, savedNext}};
  std::string range = storedRangeProblem(StoredNumber::MISSILES, savedMissiles);
  if (savegameType == 0) {
    for (const auto& [number, value] : waveNumbers)
      if (range.empty()) range = storedRangeProblem(number, value);
    // Past the last threshold the score may stand at it: the top of the range.
    if (range.empty() && savedNext <= savedScore && savedNext < storedTop(StoredNumber::NEXT_EXTRA_LIFE))
      range = formatString("the next extra life at %d points, not above the score of %d", savedNext, savedScore);
  }
  if (!packet->ok() || !range.empty()) {
    logWarning("PlayerInfo::restoreFromSavegame", "the player's part of savegame type %d is %s; it is refused.",
               savegameType, packet->ok() ? ("out of range (" + range + ")").c_str() : "cut off");
    return false;
  }
  if (savegameType == 0) {
    score = savedScore;
    // A continued game never gives back lives lost after the save was written.
    const int32_t kept = gameState ? gameState->profiles.current().savedLives : savedLives;
    lives = kept < savedLives ? kept : savedLives;
    food = savedFood;
    nextExtraLifeScore = savedNext;
    extraLifeStep = savedStep;
  }
  missiles = savedMissiles;
  if (own) own->restoreFromSavegame(savegameType, packet);
  if (!packet->ok())
    logWarning("PlayerInfo::restoreFromSavegame", "the ship's part of savegame type %d is cut off; it is refused.",
               savegameType);
  return packet->ok();
}

// ---- per frame ---------------------------------------------------------------------------

void PlayerInfo::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  if (!THEROLE) return;
  if (netRole()->isServer()) {
    tickServer();
  } else if (netRole()->hostUID == hostUID) {
    tickClient(dt);
  }
}

void PlayerInfo::tickServer() {
  NetRole* r = netRole();
  if (realTime() > lastKillTime + 1.0) {
    ProfileRecord* stats = waveStats();
    if (stats && stats->missilesUsed == 0) {
      if (killChain > 3) giveBonus(this, 6, killChain);
      stats->largestMultikill = std::max(stats->largestMultikill, killChain);
    }
    killChain = 0;
  }
  if (r->bStepThisFrame && r->stepCount % 10 == 0) setPointerPosition(this, pointerPosition);
  if (r->bStepThisFrame && r->stepCount % 20 == 0 && !isPlaceholder()) {
    if (Node* node = r->findNode(hostUID)) setPing(this, static_cast<float>(node->ping));
  }
  if (bDiscardInput || inputFrame < engineFrame()) {
    bFirePressed = bMissilePressed = false;
    serverMovement = {0, 0, 0};
    typedKey = 0;
    typedChar = 0;
    bDiscardInput = false;
  }
}

float PlayerInfo::keyboardAcceleration(int32_t sensitivity) {
  return static_cast<float>(sensitivity) / 4.0f * 8192.0f + 2048.0f;
}

void PlayerInfo::steerByKeys(bool left, bool right, bool up, bool down, float a, double dt) {
  const auto step = static_cast<float>(a * dt);
  if (left) keyboardVelocity.x -= step;
  if (right) keyboardVelocity.x += step;
  if (up) keyboardVelocity.y += step;
  if (down) keyboardVelocity.y -= step;
  // Released, the point coasts to a stop at half the acceleration; held, it gains the other half.
  auto coast = [&](float& v) {
    const float brake = static_cast<float>(a / 2 * dt);
    if (v > 0) v = std::min(std::max(v - brake, 0.0f), maxKeyboardSpeed);
    else if (v < 0) v = std::max(std::min(v + brake, 0.0f), -maxKeyboardSpeed);
  };
  coast(keyboardVelocity.x);
  coast(keyboardVelocity.y);
}

void PlayerInfo::tickClient(double dt) {
  auto* r = netRole();
  OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  const bool bSecond = MyRootObject::isSecondLocalPlayer(r);
  const int set = bSecond ? 1 : 0;
  const GameSettings* settings = gameState ? &gameState->settings : nullptr;
  auto held = [input](int32_t key) {
    return input && key > 0 && key < KEY_ENTRY_COUNT && (input->keyState[key] & 0x80) != 0;
  };
  auto action = [&](int index) { return settings ? held(settings->keys[index][set]) : false; };
  const float p = pixelSize();
  steerByKeys(action(0), action(1), action(2), action(3), keyboardAcceleration(settings ? settings->sensitivity : 2),
              dt);
  rawPointer = rawPointer + keyboardVelocity * static_cast<float>(p * dt);
  MyRootObject* root = MyRootObject::current();
  if (input && !(root && root->isChatOpen())) {
    if (!bSecond) {
      rawPointer.x += input->mouseMove.x * p;
      rawPointer.y += input->mouseMove.y * p;
      auto button = [&](int index) {
        const int32_t b = settings ? settings->mouseButtons[index] : index;
        return b >= 0 && b < 3 && (input->mouseState.rgbButtons[b] & 0x80) != 0;
      };
      bPendingFire |= button(0);
      bPendingAltFire |= button(1);
      bPendingMissile |= button(2);
    }
    bPendingFire |= action(4);
    bPendingAltFire |= action(5);
    bPendingMissile |= action(6);
    if (settings && settings->bSatelliteAutoFire) bPendingAltFire |= bPendingFire;
    if (const int key = input->findPressedKey(); key != 0) {
      pendingKey = key;
      pendingChar = input->keyToChar(key);
    }
  }
  updateDelayedPointer(dt);
  if (!r->bStepThisFrame) return;
  addInputSample(engineTime(), rawPointer);
  // Where the player points as the pointer layer shows it, so that the pause screens of the
  // others draw it there; a role without a screen has no pointer.
  const SessionScreen* screen = SessionScreen::current();
  const Vector3 screenPointer =
      screen && screen->pointerLayer ? screen->pointerLayer->pointerPosition : Vector3{0, 0, 0};
  const bool resync = rawPointer.x == lastSentPointer.x && rawPointer.y == lastSentPointer.y &&
                      rawPointer.z == lastSentPointer.z;
  sendInput(this, {screenPointer.x, screenPointer.y, 0}, rawPointer - lastSentPointer, bPendingFire, bPendingAltFire,
            bPendingMissile, pendingKey, pendingChar, resync);
  lastSentPointer = rawPointer;
  bPendingFire = bPendingAltFire = bPendingMissile = false;
  pendingKey = 0;
  pendingChar = 0;
}

void PlayerInfo::addInputSample(double time, Vector3 position) {
  auto* sample = new InputSample(time, position);
  inputHistory.addChild(sample);
}

void PlayerInfo::updateDelayedPointer(double dt) {
  NetRole* r = netRole();
  if (r->nodes.empty()) return;
  updateDelayedPointerAt(engineTime(), r->nodes.front()->ping, dt);
}

void PlayerInfo::updateDelayedPointerAt(double now, double roundTrip, double dt) {
  const double tPast = now - roundTrip;
  previousDelayedPointer = delayedPointer;
  movementStep = {0, 0, 0};
  while (auto* first = static_cast<InputSample*>(inputHistory.getFirstChild())) {
    if (first->time >= tPast - 1.0) break;
    inputHistory.removeChild(first);
    delete first;
  }
  auto* newest = static_cast<InputSample*>(inputHistory.getLastChild());
  if (!newest) return;
  InputSample* s = newest;
  while (s && !(s->time < tPast)) s = static_cast<InputSample*>(s->prev);
  auto blend = [](Vector3 a, Vector3 b, double f) {
    const auto c = static_cast<float>(std::clamp(f, 0.0, 1.0));
    return a + (b - a) * c;
  };
  if (!s) {
    delayedPointer = static_cast<InputSample*>(inputHistory.getFirstChild())->position;
  } else if (s == newest) {
    delayedPointer = blend(s->position, rawPointer, (tPast - s->time) / (now - s->time));
  } else {
    auto* n = static_cast<InputSample*>(s->next);
    delayedPointer = blend(s->position, n->position, (tPast - s->time) / (n->time - s->time));
  }
  movementStep = delayedPointer - previousDelayedPointer;
  if (dt <= 0) return;
  auto normalize = [this, dt](float step) {
    const double v = (step / dt + maxKeyboardSpeed) / (2.0 * maxKeyboardSpeed);
    return static_cast<float>(-1.0 + 2.0 * std::clamp(v, 0.0, 1.0));
  };
  normalizedVelocity.x = normalize(movementStep.x);
  normalizedVelocity.y = normalize(movementStep.y);
  normalizedVelocity.z = 0;
}

// ---- stubs -------------------------------------------------------------------------------

void PlayerInfo::construct(PlayerInfo* record, uint32_t uid, int32_t id, const std::string& n) {
  PlayerInfoConstructRPC::send(record, uid, id, n);
}
void PlayerInfo::claim(PlayerInfo* record, uint32_t uid, const std::string& n) { PlayerInfoClaimRPC::send(record, uid, n); }
void PlayerInfo::sendInput(PlayerInfo* record, Vector3 pointer, Vector3 step, bool fire, bool altFire, bool missile,
                           int32_t key, char ch, bool resync) {
  PlayerInfoSendInputRPC::send(record, pointer, step, fire, altFire, missile, key, ch, resync, {});
}
void PlayerInfo::sendChatMessage(PlayerInfo* record, const std::string& text) {
  PlayerInfoSendChatMessageRPC::send(record, text, {});
}
void PlayerInfo::setPointerPosition(PlayerInfo* record, Vector3 position) {
  PlayerInfoSetPointerPositionRPC::send(record, position);
}
void PlayerInfo::setPing(PlayerInfo* record, float seconds) { PlayerInfoSetPingRPC::send(record, seconds); }
void PlayerInfo::setLives(PlayerInfo* record, int32_t v) { PlayerInfoSetLivesRPC::send(record, v); }
void PlayerInfo::setExtraLifeThresholds(PlayerInfo* record, int32_t next, int32_t step) {
  PlayerInfoSetExtraLifeThresholdsRPC::send(record, {next, step});
}
void PlayerInfo::addScore(PlayerInfo* record, int32_t points) { PlayerInfoAddScoreRPC::send(record, points); }
void PlayerInfo::giveBonus(PlayerInfo* record, int32_t kind, int32_t value) {
  PlayerInfoGiveBonusRPC::send(record, {kind, value});
}
void PlayerInfo::setFood(PlayerInfo* record, int32_t v) { PlayerInfoSetFoodRPC::send(record, v); }
void PlayerInfo::setMissiles(PlayerInfo* record, int32_t v) { PlayerInfoSetMissilesRPC::send(record, v); }
