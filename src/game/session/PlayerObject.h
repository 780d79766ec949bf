#pragma once
// The spaceship one player flies. Every peer holds it and ticks it in three parts: the server
// moves the authoritative ship by the movement its owner's client sent and tells the clients
// where it is; the owner's client moves its own copy by the same movement one round trip late,
// so its picture agrees with the server's, and takes the server's position only when told to
// (the player holds the steering point still); every other client glides the ship to each
// position it receives over one network update. The common part dresses the hull and cools
// the weapon.
//
// The ship is never destroyed while its player plays: it walks through its life states and
// comes back. Its owner record links it and destroys it with itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/InterpolatedVector.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/core/GameMath.h"
#include "game/effects/SpaceshipModel.h"
#include "game/effects/SpeechBubble.h"
#include "game/core/GameObject.h"

class PlayerInfo;
class SnapshotPacket;
class ShipWeapon;
class ShipDock;

class PlayerObject : public GameObject {
  OXA_DECLARE_CLASS()
  // Life states; only an entering or living ship is drawn.
  enum LifeState { STATE_WAITING = 1, STATE_ENTERING = 2, STATE_ALIVE = 3, STATE_EXPLODING = 4, STATE_OUT = 5 };
  static constexpr float SPHERE_RADIUS = 18.0f;
  static constexpr int32_t HEAT_COLD = 1000000;

  PlayerObject();
  ~PlayerObject() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;

  // Every peer: the owner and the ship's own sub-objects, then its first life state.
  virtual void local_construct(PlayerInfo* owner);
  // Clients: a position from the server.
  virtual void local_syncPosition(Vector3 p, bool bForce);
  // Every peer: the ship stands at the point at once, without gliding.
  virtual void local_teleport(Vector3 p);

  // ---- weapons, heat and recoil ----
  // Every peer: the old primary weapon goes, a new one of the type and level comes, cold.
  virtual void local_setWeapon(int32_t type, int32_t level);
  // Every peer: the heat clamped to [0, 1].
  virtual void local_setHeat(float value);
  // Every peer; a client shows and plays the overheat.
  virtual void local_setOverheated(bool flag);
  // Every peer: a kick of the drawn ship along its heading that eases back to 0 at the rate
  // (progress per second); a weaker kick never cuts a stronger one short.
  virtual void local_recoil(float strength, float rate);
  // The savegame part of the ship, written or read by the packet's direction.
  virtual void restoreFromSavegame(int32_t savegameType, SnapshotPacket* packet);
  float getHeat() const { return static_cast<float>(heat) / static_cast<float>(HEAT_COLD); }
  bool isOverheated() const { return bOverheated != 0; }
  ShipWeapon* weapon() const;
  // The world size of one screen pixel, for labels drawn over the play field.
  static float screenPixelSize();

  // Remote calls; only the server sends them.
  static void setWeapon(PlayerObject* ship, int32_t type, int32_t level);
  static void setHeat(PlayerObject* ship, float value);
  static void setOverheated(PlayerObject* ship, bool flag);
  static void recoil(PlayerObject* ship, float strength, float rate);
  static void construct(PlayerObject* ship, PlayerInfo* owner);
  static void syncPosition(PlayerObject* ship, Vector3 p, bool bForce);
  static void teleport(PlayerObject* ship, Vector3 p);

  // --- Life cycle: damage, explosion, re-entry, speech ---
  // Any hit on a living, unprotected ship destroys it: the damage comes back unchanged; in any
  // other case nothing happens and 0 comes back, so a second hit in the same frame is free.
  int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at, HitSphere* sphere) override;
  // Announces the state to every peer with a message of the ship's own, whose clients start
  // their clock in the state when it arrives.
  void onStateChange() override;
  // The entry actions of the life states, on every peer.
  void local_onStateChange() override;
  // Every peer: both sides of a crash take 5000 of kind 1.
  void local_onCrash(HitSphere* own, HitSphere* other) override;
  // Clients: a line in the speech bubble (a positive text id wins over the text).
  virtual void local_say(int32_t textId, const std::string& text, double duration);
  // Remote call to the clients; only the server sends it.
  static void say(PlayerObject* ship, int32_t textId, const std::string& text, double duration);
  static constexpr int SAY_LIMIT = 256;
  static constexpr int32_t CRASH_DAMAGE = 5000;
  static constexpr int32_t CRASH_KIND = 1;
  static constexpr double CORONA_SECONDS = 3.0;
  // Any attachment that protects the ship (the corona after entry) keeps it from harm.
  bool isProtected() const;
  // The power level a weapon keeps after its ship's death.
  static int32_t levelAfterDeath(int32_t level);
  // Where the ship re-enters: the ray from `from` straight behind the ship leaves the outer
  // ship bounds, and is moved forward by a quarter of the play field's half diagonal (start);
  // the same ray leaves the play field at edge. The ship is drawn `edge` less 50 units behind
  // start and eases forward onto it.
  struct Reentry {
    Vector3 start;
    Vector3 edge;
    float recoil;
  };
  static Reentry reentryFor(Vector3 from, float angle, const EdgeRect& outer, const EdgeRect& playfield);
  // The missile launcher the ship carries; registered, owned, outside the tree.
  ObjectRef specialWeapon;
  // Shown by local_say; made by a client that can draw at its first line, it follows the ship.
  std::unique_ptr<SpeechBubble> speechBubble;
  // The last line said here, whether or not this machine draws it.
  std::string lastSaid;
  // --- end of the life cycle ---

  // --- Satellite docks ---
  // The six docks around the ship, in creation order: offset, the dock that must be full
  // first (0 for none, else its number), the game option that unlocks it (-1: always open).
  struct DockPlace {
    float x, y;
    int prerequisite;
    int unlockable;
  };
  static constexpr int DOCK_COUNT = 6;
  static constexpr int32_t DOCK_KIND = 1;
  static const DockPlace DOCK_PLACES[DOCK_COUNT];
  // Free satellites nearer than this to a free dock are offered (150 units, squared).
  static constexpr float DOCKING_REACH_SQUARED = 22500.0f;
  // Every peer, every tick: hides every dock; while the ship flies, offers the free satellite
  // nearest to a dock that can take it: the docks that can take it show, the nearest spins,
  // and the server docks the satellite once it lies inside that dock.
  void updateDocks();
  // The first dock in creation order at the strictly smallest distance that is free for the
  // satellite, and that squared distance; null and 0 when none is free for it.
  ShipDock* findNearestFreeDock(OxaBase* satellite, float* distanceSquared) const;
  // Whether any dock holds a satellite.
  bool hasActiveAttachment() const;
  // The docks in creation order.
  std::vector<ShipDock*> dockList() const;
  // --- end of the satellite docks ---

  // The owner record, or null while none is linked (before the construct call, or after the
  // record has gone): the ship then keeps its place and skips what needs its player.
  PlayerInfo* owner() const;
  // The ship's player is the one this client role plays.
  bool isLocalShip() const;
  // The ship's movement bounds of this frame: the game controller's.
  static EdgeRect currentShipBounds();
  // The view's angle of this frame: the game controller's, pi/2 without one.
  static float currentViewAngle();

  // Heading from the view angle; the drawn position adds the recoil along it.
  void placeShip();
  void clampToPlayfield();
  int getViewQuadrant() const;

  // The base position in the play field (z stays 0); the drawn one adds the recoil.
  Vector3 basePosition{0, 0, 0};
  int32_t heat = HEAT_COLD;            // millionths; 1.0 is cold, 0 or less overheats
  int32_t coolingRate = 350000;        // millionths per second
  int32_t bOverheated = 0;             // 0 or 1
  SpaceshipModel model;
  // Registered containers the ship owns: its attachments and its satellite docks. Weak, since
  // a role ending its session deletes its objects in any order.
  ObjectRef attachments;
  ObjectRef docks;
  // The primary weapon, owned: made by local_setWeapon, destroyed with the ship.
  ObjectRef primaryWeapon;
  // Where the player's input is taking the ship right now (the ship follows a round trip late).
  Renderable predictorMarker;
  float tilt = 0.0f;
  InterpolatedVector positionSmoother;
  // Along the heading; negative pushes the ship back.
  InterpolatedValue recoilOffset{2, 1.0f, false};

 private:
  // Server: a player out of lives joins in again with a press of fire while a wave is played.
  void tickRespawnOnFire();
  void tickServer(double t, double dt);
  // Server: the lock sets at heat 0 and lifts only once the heat is back at 1.0.
  void tickOverheat();
  void tickClient(double t, double dt);
  void tickCommon(double t, double dt);
  // The ship's model at the ship's pose.
  void placeModel();
  // Life cycle: the entry actions and the client's explosion.
  void enterWaiting();
  void enterEntering();
  void enterExploding();
  void enterOutOfLives();
  void explodeOnClient();
  // Satellite docks: the six made by the construct call on every peer.
  void makeDocks(PlayerInfo* newOwner);
  // Clients: the speech bubble over the drawn ship, one screen pixel a unit.
  void placeSpeechBubble();
  // The attachments drawn behind the ship, or those in front of it.
  void renderAttachments(bool bBehind);
};
