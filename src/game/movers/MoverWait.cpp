/*
 * Keeps its starting pose and passes the duration on to Mover as a lifetime, so this class needs
 * no update of its own; the duration is sent as a float.
 */
#include "game/movers/MoverWait.h"

#include "engine/core/RemoteCall.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverWait, Mover, makeRegisteredObject<MoverWait>)

OXA_REMOTE_CALL(MoverWaitSetDurationRPC, &MoverWait::local_setDuration, CallKind::Replicated,
                arg::SharedHalf<"duration">)

void MoverWait::setDuration(MoverWait* mover, double seconds) {
  MoverWaitSetDurationRPC::send(mover, static_cast<float>(seconds));
}

void MoverWait::local_begin(Vector3 pos, float rot, OxaBase*) { local_place(pos, rot); }

void MoverWait::local_setDuration(double seconds) { Mover::setLifetime(this, seconds); }
