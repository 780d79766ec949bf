#pragma once
// The small timed state machine that every object carries: a state number, the time spent in
// it and one pending transition.
#include <cstdint>

class PropertyContainer;

class StateBase {
 public:
  StateBase() = default;
  virtual ~StateBase() = default;
  // Counts time in the state and performs a pending transition when its delay runs out.
  virtual void tickState(double t, double dt);
  virtual void onStateChange() {}
  // Appends the object's properties to the container: the base class's first, then its own.
  virtual void addPropertiesTo(PropertyContainer* container);

  // A transition to newState after delay seconds (at once when the delay is not positive).
  // Asking again for the state already pending or reached changes nothing.
  void setState(int32_t newState, double delay);
  // A new container "StateBase" with the four state properties; the caller deletes it.
  PropertyContainer* createPropertyContainer();

  int32_t state = 0;
  double timeInState = 0.0;
  double stateLeft = 0.0;
  int32_t stateGoto = 0;
};
