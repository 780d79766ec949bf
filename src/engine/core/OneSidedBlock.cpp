/*
 * Keeps a stack of marks on the current role: each block saves the mark it finds, puts its own (or
 * none) in place, and restores the saved one when its scope ends.
 */
#include "engine/core/OneSidedBlock.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"

OneSidedBlock::OneSidedBlock(Side aSide, const char* aWhat, std::source_location aWhere)
    : side(aSide), what(aWhat), where(aWhere) {
  // role stays null here, which tells the destructor that there is nothing to restore.
  if (!ONE_SIDED_GUARD || !THEROLE) return;
  role = THEROLE;
  outer = role->oneSided;
  role->oneSided = this;
}

OneSidedBlock::~OneSidedBlock() {
  if (!role) return;
  // Blocks are scopes: the innermost one closes first.
  if (role->oneSided != this)
    fatalAssertion("role->oneSided == this", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  role->oneSided = outer;
}

const OneSidedBlock* OneSidedBlock::innermost(const RemoteCallRole* role) { return role ? role->oneSided : nullptr; }

// SERVER reads "only the server runs" and CLIENT "only clients run"; an empty what drops its comma
// as well.
std::string OneSidedBlock::describe() const {
  return formatString("a block that only %s run%s (%s%s%s:%u in %s)", side == SERVER ? "the server" : "clients",
                      side == SERVER ? "s" : "", what, *what ? ", " : "", extractFileName(where.file_name()).c_str(),
                      unsigned(where.line()), qualifiedFunctionName(where.function_name()).c_str());
}

EveryPeerBlock::EveryPeerBlock() {
  if (!ONE_SIDED_GUARD || !THEROLE) return;
  role = THEROLE;
  lifted = role->oneSided;
  role->oneSided = nullptr;
}

EveryPeerBlock::~EveryPeerBlock() {
  // Uses the role kept at opening, so the mark returns to the same role even if THEROLE has
  // changed since.
  if (role) role->oneSided = lifted;
}
