/*
 * Throws a spinning piece of food whose picture is chosen by a frame index. The index arrives by
 * the launch call or by a state copy, is checked by isKnownFood on both ways, and is turned into a
 * skin by showFood. Each tick moves the food on every peer; the server then handles hits and
 * removal, and clients add the spin.
 */
#include "game/projectiles/BulletLaunchFood.h"

#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletLaunchFood, Bullet, makeRegisteredObject<BulletLaunchFood>)

OXA_REMOTE_CALL(BulletLaunchFoodLaunchRPC, &BulletLaunchFood::local_launch, CallKind::Replicated,
                arg::IntIf<"food", BulletLaunchFood::isKnownFood>, launch_arg::At, launch_arg::Heading,
                launch_arg::Speed)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
const char* const SHEET = "ironchefProjectiles";
}  // namespace

BulletLaunchFood::BulletLaunchFood() {
  const float sense = (gameRandom() & 1u) ? 1.0f : -1.0f;
  // The low random bit picks the direction. A fraction of 0.5 gives 6 pi radians per second, or
  // three turns a second.
  spinRate = sense * (4.0f * PI + 4.0f * PI * gameRandomFraction());
}

bool BulletLaunchFood::isKnownFood(int32_t index) {
  Texture* sheet = findOptionalFrames(SHEET);
  // A sheet of 12 frames accepts 0 to 11. The optional lookup lets a peer without the sheet still
  // accept the call.
  return index >= 0 && (!sheet || index < static_cast<int32_t>(sheet->skins.size()));
}

// Each edge is judged by its own axis. Beyond the right edge with d.x = -1 the food is coming in
// and stays, but if it is also below the bottom edge with d.y = 0 it counts as leaving.
bool BulletLaunchFood::isLeaving(Vector3 at, Vector3 d, const EdgeRect& field) {
  return (at.x > field.right && d.x >= 0.0f) || (at.x < field.left && d.x <= 0.0f) ||
         (at.y > field.top && d.y >= 0.0f) || (at.y < field.bottom && d.y <= 0.0f);
}

void BulletLaunchFood::launch(BulletLaunchFood* food, int32_t index, Vector3 at, float heading, float speed) {
  BulletLaunchFoodLaunchRPC::send(food, index, at, heading, speed);
}

void BulletLaunchFood::showFood() {
  Texture* sheet = findFrames(SHEET);
  // Checked again here because isKnownFood accepts any index from 0 when there is no sheet; the
  // present skin then stays.
  if (!sheet || foodIndex < 0 || foodIndex >= static_cast<int32_t>(sheet->skins.size())) return;
  Skin* frame = sheet->skins[static_cast<size_t>(foodIndex)];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

void BulletLaunchFood::local_launch(int32_t food, Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  foodIndex = food;
  showFood();
  position = at;
  updateXform();
  setAngle(newHeading);
  rotation.z = newHeading;
  updateXform();
  speed = newSpeed;
}

void BulletLaunchFood::netPostReplicate() {
  Bullet::netPostReplicate();
  // A state copy changes only foodIndex, so the matching skin is set here, once the copy has been
  // read.
  showFood();
}

void BulletLaunchFood::tick(double, double dt) {
  const auto step = static_cast<float>(dt);
  position = position + heading * (speed * step);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstPlayerSphere(this, position, HIT_RADIUS);
      if (bDeleted) return;
      // bVisible has to reflect the position just reached before it is used below.
      refreshVisibility();
      GameField* gc = GameField::current();
      if (!bVisible && gc && isLeaving(position, heading, gc->getPlayfieldBounds())) {
        bDeleted = true;
        return;
      }
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The spin turns the picture only; the flight follows heading, which this leaves alone.
  rotation.z += spinRate * step;
  updateXform();
}

void BulletLaunchFood::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // Read into locals first, so a refused or broken packet leaves the present food and speed
  // unchanged.
  int32_t index = foodIndex;
  float s = speed;
  packet->doInt(index);
  packet->doHalfFloat(s);
  if (packet->bWriting || !packet->ok()) return;
  // A food index that names no frame of the sheet refuses the copy.
  if (!isKnownFood(index)) {
    logWarning("BulletLaunchFood::serializeState", "food %d refused.", index);
    packet->fail("food index out of range");
    return;
  }
  foodIndex = index;
  speed = s;
}
