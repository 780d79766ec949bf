#pragma once
// Code that only one side of a session runs, marked for the replicated generator's guard. In
// debug and test builds a draw from the generator inside such a block is a fatal error that
// names the draw and the innermost block: that side alone would move its generator, and the
// peers would fall out of step. Release builds mark nothing.
//
// The engine marks what it dispatches: the role's tick of its tree (each peer's own frame),
// its drawing, the server- and client-only blocks (ServerOnlyBlock, ClientOnlyBlock) and the
// bodies of calls that run on one side only. A body that every peer runs in step (a call that
// travelled, or one that arrived) lifts the marks around it for its duration. Game code marks
// a block chosen by an explicit test of the role:
//   if (onClient()) { OneSidedBlock only(OneSidedBlock::CLIENT); ... }
#include <source_location>
#include <string>

class RemoteCallRole;

#ifdef NDEBUG
inline constexpr bool ONE_SIDED_GUARD = false;
#else
inline constexpr bool ONE_SIDED_GUARD = true;
#endif

class OneSidedBlock {
 public:
  enum Side { SERVER, CLIENT };

  // A block of the current role (THEROLE); without a current role nothing is marked. what
  // names the block in the error, where is where it opens.
  explicit OneSidedBlock(Side side, const char* what = "",
                         std::source_location where = std::source_location::current());
  ~OneSidedBlock();
  OneSidedBlock(const OneSidedBlock&) = delete;
  OneSidedBlock& operator=(const OneSidedBlock&) = delete;

  // The innermost mark of the role's running code, null when it runs on every peer.
  static const OneSidedBlock* innermost(const RemoteCallRole* role);
  // "a block that only the server runs (what, File.cpp:12 in Class::function)".
  std::string describe() const;

  const Side side;
  const char* const what;
  const std::source_location where;

 private:
  RemoteCallRole* role = nullptr;
  const OneSidedBlock* outer = nullptr;
};

// The body of a call that every peer runs in step: the marks around it do not hold inside.
class EveryPeerBlock {
 public:
  EveryPeerBlock();
  ~EveryPeerBlock();
  EveryPeerBlock(const EveryPeerBlock&) = delete;
  EveryPeerBlock& operator=(const EveryPeerBlock&) = delete;

 private:
  RemoteCallRole* role = nullptr;
  const OneSidedBlock* lifted = nullptr;
};
