/*
 * Runs a state number with one delayed transition: setState() stores the target and delay, and
 * tickState() counts down and switches. Either way the state is set before onStateChange() runs,
 * so the hook sees the new state and may request the next.
 */
#include "engine/core/StateBase.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyDouble.h"
#include "engine/core/PropertyInt.h"

void StateBase::tickState(double, double dt) {
  timeInState += dt;
  if (stateLeft > 0.0) {
    stateLeft -= dt;
    // With a delay of 0.25 and ticks of 0.1 the switch comes on the third tick; the overshoot is
    // dropped and timeInState restarts at 0.
    if (stateLeft <= 0.0) {
      timeInState = 0.0;
      state = stateGoto;
      onStateChange();
    }
  }
}

void StateBase::setState(int32_t newState, double delay) {
  // Compares with the target, not the current state, so repeated requests do not restart a running
  // delay.
  if (newState == stateGoto) return;
  stateGoto = newState;
  stateLeft = delay;
  if (delay <= 0.0) {
    timeInState = 0.0;
    state = newState;
    onStateChange();
  }
}

void StateBase::addPropertiesTo(PropertyContainer* container) {
  // The pending transition is the server's business: it stays out of network copies.
  container->add(new PropertyInt("state", 0, &state));
  container->add(new PropertyDouble("timeInState", PROP_HALF, &timeInState));
  container->add(new PropertyDouble("stateLeft", PROP_NONET, &stateLeft));
  container->add(new PropertyInt("stateGoto", PROP_NONET, &stateGoto));
}

PropertyContainer* StateBase::createPropertyContainer() {
  PropertyContainer* container = new PropertyContainer("StateBase", 0);
  // The qualified call bypasses overrides, so the container holds just the four properties above.
  StateBase::addPropertiesTo(container);
  return container;
}
