#include "engine/core/StateBase.h"

void StateBase::tickState(double, double dt) {
  timeInState += dt;
  if (stateLeft > 0.0) {
    stateLeft -= dt;
    if (stateLeft <= 0.0) {
      timeInState = 0.0;
      state = stateGoto;
      onStateChange();
    }
  }
}

void StateBase::setState(int32_t newState, double delay) {
  if (newState == stateGoto) return;
  stateGoto = newState;
  stateLeft = delay;
  if (delay <= 0.0) {
    timeInState = 0.0;
    state = newState;
    onStateChange();
  }
}
