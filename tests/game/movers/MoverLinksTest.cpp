// A sequence's owner and a mover's sequence are weak links: either may go first (a role that
// ends its session deletes its objects in any order, and a retired mover outlives its queue),
// and the link then reads null instead of pointing at freed memory.
#include <gtest/gtest.h>

#include "engine/core/Renderable.h"
#include "game/movers/Mover.h"
#include "game/movers/MoverSequence.h"

TEST(MoverLinks, OwnerAndSequenceReadNullOnceGone) {
  MoverSequence sequence;
  auto* owner = new Renderable();
  sequence.local_setOwner(owner);
  Mover retired;
  retired.local_setOwnerSequence(&sequence);
  ASSERT_EQ(retired.getOwner(), owner);
  delete owner;
  EXPECT_EQ(sequence.owner.get(), nullptr);
  EXPECT_EQ(retired.getOwner(), nullptr);

  auto* gone = new MoverSequence();
  Mover mover;
  mover.local_setOwnerSequence(gone);
  delete gone;
  EXPECT_EQ(mover.ownerSequence.get(), nullptr);
  EXPECT_EQ(mover.getOwner(), nullptr);
  EXPECT_EQ(mover.getMoverOwner(), nullptr);
}
