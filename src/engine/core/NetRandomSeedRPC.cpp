/*
 * Draws a 32-bit seed, sends it as a remote call and, on execution, hands it to the role's
 * generator.
 */
#include "engine/core/NetRandomSeedRPC.h"

#include "engine/core/GameRandom.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyDWORD.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(NetRandomSeedRPC, RPC, makeRegisteredMessage<NetRandomSeedRPC>)

void NetRandomSeedRPC::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doRaw(seed);
}

void NetRandomSeedRPC::describeArgs(PropertyContainer* container) {
  container->add(new PropertyDWORD("", 0, &seed));
}

void NetRandomSeedRPC::execute() { THEROLE->seedRandom(seed); }

void NetRandomSeedRPC::send(OxaBase* target, uint32_t seed) {
  NetRandomSeedRPC message(target, seed);
  RPC::call(message);
}

uint32_t NetRandomSeedRPC::drawSeed() {
  // Two separate statements fix the order of the draws; inside one expression the compiler could
  // make them in either order.
  const uint32_t low = gameRandom();
  const uint32_t high = gameRandom();
  // Draws of 0x1234 and then 0x0005 give 0x00051234.
  return low | (high << 16);
}
