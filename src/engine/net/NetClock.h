#pragma once
// The network time source: seconds of running time (the engine's physical time less the time
// it spent paused). Everything in the network layer reads time only through this, so a test
// can drive a whole session with a clock of its own.
class NetClock {
 public:
  virtual ~NetClock() = default;
  virtual double now() const = 0;
};

// A clock that moves only when told to: for tests, tools and replays.
class ManualNetClock : public NetClock {
 public:
  explicit ManualNetClock(double start = 0.0) : time(start) {}
  double now() const override { return time; }
  void set(double t) { time = t; }
  void advance(double dt) { time += dt; }

 private:
  double time;
};
