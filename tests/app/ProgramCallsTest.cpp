// Every declared remote call of the program, as a hostile peer would write it: for each of its
// arguments, each value the declaration refuses (a number out of its range, a full float that
// is no number, an object of no class the call names) fails the reading with a "WARNING: "
// line that names the call and the argument; the honest form of the same call reads cleanly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/RemoteCall.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/Packet.h"

namespace {

// The objects the written calls name, found by their ids as a peer's role would find them.
class Objects : public PacketObjectResolver {
 public:
  OxaBase* findObject(uint32_t uid) override {
    auto found = byId.find(uid);
    return found == byId.end() ? nullptr : found->second;
  }
  std::map<uint32_t, OxaBase*> byId;
};

}  // namespace

TEST(ProgramCalls, EveryDeclaredArgumentRefusesWhatItCannotTake) {
  nettest::NetEngine env;
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  OxaBase target, stranger;
  target.objectUID = 7;
  stranger.objectUID = 99;
  Objects objects;
  objects.byId = {{7, &target}, {99, &stranger}};

  int declared = 0, refusals = 0;
  for (RuntimeClass* c : m->classArray) {
    if (!c->messageFactory || !c->bListed) continue;
    std::unique_ptr<RPC> probe(c->createMessage());
    auto* call = dynamic_cast<DeclaredCallBase*>(probe.get());
    if (!call) continue;
    ++declared;
    {
      Packet honest(Packet::FLAG_NETWORK);
      call->target = &target;
      call->serializeArgs(&honest);
      honest.rewindToRead();
      honest.objectResolver = &objects;
      std::unique_ptr<RPC> reader(c->createMessage());
      reader->serializeArgs(&honest);
      EXPECT_TRUE(honest.ok()) << c->cppName << " refuses its own honest form: " << honest.failure();
      EXPECT_EQ(reader->target, &target) << c->cppName;
    }
    for (int field = 0; field < call->fieldCount(); ++field) {
      for (int k = 0;; ++k) {
        Packet hostile(Packet::FLAG_NETWORK);
        std::unique_ptr<RPC> writer(c->createMessage());
        writer->target = &target;
        if (!static_cast<DeclaredCallBase*>(writer.get())->writeRefusedArgument(&hostile, field, k, &stranger)) break;
        ++refusals;
        const std::string line =
            std::string("WARNING: ") + c->cppName + "::serializeArgs(): " + call->fieldName(field) + " ";
        const int before = env.countInLog(line);
        hostile.rewindToRead();
        hostile.objectResolver = &objects;
        std::unique_ptr<RPC> reader(c->createMessage());
        reader->serializeArgs(&hostile);
        EXPECT_FALSE(hostile.ok()) << c->cppName << " took refused value " << k << " of " << call->fieldName(field);
        EXPECT_EQ(env.countInLog(line) - before, 1) << line;
      }
    }
  }
  // The program declares its calls this way, and they have limits to test.
  EXPECT_GT(declared, 0);
  EXPECT_GT(refusals, 0);
}
