#pragma once
// The arguments the crab's calls share, each bounded where a peer's value is read. Every
// float is a shared half float: the sender continues with the number the receivers read, so
// the arms' timings agree on every peer. Speeds, rates and durations are positive and finite
// (the arm divides by them, and a zero delay would run a whole throw cycle inside one call);
// counts and kinds stay within what the crab ever asks for.
#include "engine/core/RemoteCall.h"

namespace crab_arg {

// The least positive speed, rate or scale taken: a power of two, which the half float keeps.
constexpr float LEAST = 0x1p-7f;

// Positions in the owner's frame, within a generous play field.
using X = arg::SharedHalf<"x", -4096.0f, 4096.0f>;
using Y = arg::SharedHalf<"y", -4096.0f, 4096.0f>;
template <FieldName Name>
using Angle = arg::SharedHalf<Name, -8.0f, 8.0f>;
template <FieldName Name>
using Scale = arg::SharedHalf<Name, LEAST, 100.0f>;
template <FieldName Name>
using Delay = arg::SharedHalf<Name, 0.0f, 3600.0f>;
template <FieldName Name>
using Rate = arg::SharedHalf<Name, LEAST, 1000.0f>;
// A beam's life: the beam fades in and out over a quarter second at each end.
using Duration = arg::SharedHalf<"duration", 0.5f, 3600.0f>;

constexpr int32_t MOST_THROWS = 16;
constexpr int32_t MOST_CARGO_TYPE = 4;
using Throws = arg::Int<"throws", 0, MOST_THROWS>;
using CargoType = arg::Int<"cargo type", 0, MOST_CARGO_TYPE>;
// Any count builds a chain: outside 1 to 3 only the tip.
using Links = arg::Int<"links", -1000, 1000>;

}  // namespace crab_arg
