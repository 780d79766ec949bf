/*
 * Exercises the object tree's base class: ownership, ticking, drawing, picking, timed states,
 * event delivery, weak references and the state copy sent between peers. Most tests build a small
 * tree of probes that log their callbacks as text lines in one shared journal, then compare the
 * whole journal, so the order of calls is checked along with the calls themselves. The fixture
 * empties the journal before its tests and holds a bare engine that lists the live objects. The
 * last two tests compare packet bytes and child links instead.
 */
#include "engine/core/OxaBase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/Context.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaEvent.h"
#include "engine/net/Packet.h"

namespace {
// Shared by the probes of this file. Probes on the stack still write here after a test's last
// check, so the fixture clears it before the next test.
std::vector<std::string> journal;

// An object that writes what happens to it into the journal.
struct Probe : OxaBase {
  // `under` is the fixed answer to the pointer test, so picking can be checked without a real
  // pointer position.
  explicit Probe(std::string n, bool under = false) : name(std::move(n)), bUnder(under) {}
  ~Probe() override { journal.push_back("~" + name); }
  void tick(double t, double dt) override {
    journal.push_back("tick " + name);
    // Only sets the mark. The parent's walk does the destroying, so the rest of this tick still
    // runs on a living object.
    if (bDeleteSelfInTick) bDeleted = true;
    OxaBase::tick(t, dt);
  }
  void render() override {
    journal.push_back("render " + name);
    OxaBase::render();
  }
  bool isUnderPointer() override { return bUnder; }
  bool onPreviewEvent(OxaEvent* e) override { return note("preview", e, handlePreview); }
  bool onEvent(OxaEvent* e) override { return note("event", e, handleEvent); }
  bool onBubbleEvent(OxaEvent* e) override { return note("bubble", e, handleBubble); }
  // `state` already holds the new value when this is called: a switch from 0 to 4 logs "p state
  // 4".
  void onStateChange() override { journal.push_back(name + " state " + std::to_string(state)); }
  bool note(const char* phase, OxaEvent* e, bool result) {
    journal.push_back(std::string(phase) + " " + name + " " + std::to_string(e->type));
    // A copy, so a test can look at the fields after the delivery, when the sender's event may be
    // gone.
    lastEvent = *e;
    return result;
  }
  // The parent owns the child from here on and destroys it with itself. The pointer is returned so
  // that a test can create, attach and keep it in one line.
  Probe* add(Probe* child) {
    addChild(child);
    return child;
  }
  std::string name;
  bool bUnder = false;
  bool bDeleteSelfInTick = false;
  bool handlePreview = false, handleEvent = false, handleBubble = false;
  OxaEvent lastEvent;
};

// The engine is a member, so it exists before the test body makes its first object and outlives
// the body's locals. Objects made in a test therefore find a live list to join and to leave.
class OxaBaseTest : public testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Oxa engine;  // a bare engine: its live-object list only
};

std::vector<std::string> liveNames(Oxa& engine) {
  std::vector<std::string> out;
  for (BasicLink* l = engine.liveObjects.firstChild; l; l = l->next) {
    // A live object of another class gives a null cast and is listed as "?", so a stray object
    // shows up in the comparison instead of being skipped.
    Probe* p = dynamic_cast<Probe*>(static_cast<ObjectLink*>(l)->target);
    out.push_back(p ? p->name : "?");
  }
  return out;
}
}  // namespace

TEST_F(OxaBaseTest, LiveObjectsInCreationOrder) {
  Probe* a = new Probe("a");
  Probe* b = a->add(new Probe("b"));
  Probe c("c");
  EXPECT_EQ(liveNames(engine), (std::vector<std::string>{"a", "b", "c"}));
  a->destroy();  // takes its child b with it
  EXPECT_EQ(liveNames(engine), (std::vector<std::string>{"c"}));
  // The probe's destructor body runs before its base class part, which lets go of the children;
  // hence the parent's line comes before the child's.
  EXPECT_EQ(journal, (std::vector<std::string>{"~a", "~b"}));
  (void)b;
}

// Uses no fixture, because the fixture would create an engine and the first assertion needs the
// global pointer to be null.
TEST(OxaBaseWithoutEngine, ObjectsNeedNoEngineAndMayOutliveIt) {
  ASSERT_EQ(oxa, nullptr);
  {
    OxaBase loose;
    EXPECT_EQ(loose.liveLink.owner, nullptr);
    EXPECT_EQ(loose.liveLink.target, &loose);
  }
  OxaBase* survivor;
  {
    Oxa engine;
    survivor = new OxaBase();
    EXPECT_EQ(engine.liveObjects.firstChild, &survivor->liveLink);
  }
  // The engine's end unhooked the link. A link still naming its old list here would make the
  // delete below write into freed memory.
  EXPECT_EQ(survivor->liveLink.owner, nullptr);
  delete survivor;  // must not touch the engine's list, which is gone
}

TEST_F(OxaBaseTest, ChildThatMarksItselfInTickIsDestroyedBeforeRendering) {
  Probe root("root");
  root.add(new Probe("a"));
  Probe* b = root.add(new Probe("b"));
  root.add(new Probe("c"));
  b->bDeleteSelfInTick = true;
  root.tick(0, 0.1);
  root.render();
  // "~b" stands between the ticks of b and c: the marked child goes as soon as its own tick
  // returns, not after the whole walk.
  EXPECT_EQ(journal, (std::vector<std::string>{"tick root", "tick a", "tick b", "~b", "tick c", "render root",
                                               "render a", "render c"}));
  EXPECT_EQ(BasicLink::count(&root), 2);
}

TEST_F(OxaBaseTest, DeletingSiblingsDuringTickWalk) {
  // A child marks its later siblings: they are neither ticked nor kept.
  struct Marker : Probe {
    using Probe::Probe;
    void tick(double t, double dt) override {
      Probe::tick(t, dt);
      // Marking leaves the links untouched, so this loop and the parent's walk, which is still
      // standing on this child, can both go on following `next`.
      for (BasicLink* l = next; l; l = l->next) l->bDeleted = true;
    }
  };
  Probe root("root");
  root.add(new Probe("a"));
  root.add(new Marker("m"));
  root.add(new Probe("x"));
  root.add(new Probe("y"));
  root.tick(0, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick root", "tick a", "tick m", "~x", "~y"}));
  EXPECT_EQ(BasicLink::count(&root), 2);
}

TEST_F(OxaBaseTest, WeakReferencesClearOnDestruction) {
  Probe holderA("holderA"), holderB("holderB");
  // `silent` has no holder to tell. It must still be cleared when the target dies, but adds no
  // line to the journal.
  ObjectRef refA(&holderA), refB(&holderB), silent(nullptr);
  Probe* target = new Probe("target");
  refA.setTarget(target);
  refB.setTarget(target);
  silent.setTarget(target);
  EXPECT_EQ(BasicLink::count(&target->referrers), 3);
  target->destroy();
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(refB.get(), nullptr);
  EXPECT_EQ(silent.get(), nullptr);
  // Type 0 is EVENT_REFLOST. The events come after the target's own destructor body, in the order
  // in which the references were set.
  EXPECT_EQ(journal, (std::vector<std::string>{"~target", "event holderA 0", "event holderB 0"}));
  EXPECT_EQ(holderA.lastEvent.type, EVENT_REFLOST);
  EXPECT_EQ(holderA.lastEvent.link, &refA);
  EXPECT_EQ(holderA.lastEvent.target, &holderA);
  EXPECT_EQ(holderA.lastEvent.sender, nullptr);
}

TEST_F(OxaBaseTest, WeakReferenceRetargetingAndClearing) {
  Probe holder("holder"), first("first"), second("second");
  ObjectRef ref(&holder);
  ref.setTarget(&first);
  ref.setTarget(&second);
  EXPECT_TRUE(journal.empty()) << "moving between targets sends nothing";
  // Retargeting must take the reference out of the first target's list; otherwise that target's
  // later destruction would clear a reference that no longer points to it.
  EXPECT_EQ(first.referrers.firstChild, nullptr);
  EXPECT_EQ(second.referrers.firstChild, &ref);
  ref.setTarget(nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"event holder 0"}));
  EXPECT_EQ(second.referrers.firstChild, nullptr);
  ref.setTarget(nullptr);
  EXPECT_EQ(journal.size(), 1u) << "clearing an empty reference sends nothing";
}

TEST_F(OxaBaseTest, ReferencesHeldByADyingObjectLeaveTheirTargets) {
  struct Holder : Probe {
    // The reference is a member of the derived class, so it is destroyed before the Probe part.
    // That part could still log an event at that moment, which is why the journal can prove that
    // none is sent.
    Holder() : Probe("holder"), ref(this) {}
    ObjectRef ref;
  };
  Probe target("target");
  Holder* holder = new Holder();
  holder->ref.setTarget(&target);
  delete holder;
  EXPECT_EQ(target.referrers.firstChild, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"~holder"})) << "the dying holder gets no event";
}

TEST_F(OxaBaseTest, TimedStateMachine) {
  Probe p("p");
  p.setState(0, 0);
  EXPECT_TRUE(journal.empty()) << "same target as pending: nothing";
  // With steps of 0.5 the first three ticks reach 1.5 and change nothing; the fourth reaches 2.0
  // and switches, and the time in the new state starts again from 0.
  p.setState(4, 2.0);
  for (int i = 1; i <= 3; ++i) {
    p.tickState(0, 0.5);
    EXPECT_EQ(p.state, 0) << "tick " << i;
  }
  p.tickState(0, 0.5);
  EXPECT_EQ(p.state, 4);
  EXPECT_EQ(p.timeInState, 0.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"p state 4"}));
  p.tickState(0, 0.25);
  EXPECT_EQ(p.timeInState, 0.25);
  EXPECT_EQ(journal.size(), 1u) << "the transition fires once";
  p.setState(4, 1.0);
  EXPECT_EQ(journal.size(), 1u) << "already reached";
  p.setState(7, -1.0);
  EXPECT_EQ(p.state, 7) << "a negative delay switches at once";
  EXPECT_EQ(journal.back(), "p state 7");
  // A later request replaces a pending one.
  p.setState(8, 1.0);
  // Replaces both the target and the delay: after one tick of 0.5 the state is 9, and 8 is never
  // entered.
  p.setState(9, 0.5);
  p.tickState(0, 0.5);
  EXPECT_EQ(p.state, 9);
}

TEST_F(OxaBaseTest, PickingCountsHitsChildrenFirstAndStopsAtDisabled) {
  Probe root("root", true);
  Probe* a = root.add(new Probe("a", true));
  Probe* b = root.add(new Probe("b", true));
  Probe* bChild = b->add(new Probe("bc", true));
  root.add(new Probe("c", false));
  struct Case { int skip; OxaBase* want; };
  // The hits in order are bc, b, a, root: later siblings come before earlier ones, and children
  // before their parent. c is not under the pointer and uses up no skip, so a skip of 4 runs past
  // the four hits and gives null.
  for (const Case& c : {Case{0, bChild}, Case{1, b}, Case{2, a}, Case{3, &root}, Case{4, nullptr}}) {
    // The count is passed by address and may be changed by the call, so every case works on its
    // own copy.
    int skip = c.skip;
    EXPECT_EQ(root.pickUnderPointer(&skip), c.want) << "skip " << c.skip;
  }
  b->bDisabled = true;
  int skip = 0;
  EXPECT_EQ(root.pickUnderPointer(&skip), a) << "nothing below a disabled object";
  root.bDisabled = true;
  skip = 0;
  EXPECT_EQ(root.pickUnderPointer(&skip), nullptr);
}

// A hidden object and its children are left out of every walk: neither ticked, drawn nor
// picked, until shown again.
TEST_F(OxaBaseTest, HiddenChildIsNeitherTickedDrawnNorPicked) {
  Probe root("root");
  Probe* a = root.add(new Probe("a", true));
  Probe* b = root.add(new Probe("b", true));
  b->add(new Probe("bc", true));
  b->bHidden = true;
  root.tick(0, 0.1);
  root.render();
  int skip = 0;
  // Were b visible, its child bc would be the first hit; with b hidden the pick falls through to
  // the earlier sibling a.
  EXPECT_EQ(root.pickUnderPointer(&skip), a);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick root", "tick a", "render root", "render a"}));
  journal.clear();
  b->bHidden = false;
  root.render();
  EXPECT_EQ(journal, (std::vector<std::string>{"render root", "render a", "render b", "render bc"}));
}

// The nearest context counts from the object itself up through its owners.
TEST_F(OxaBaseTest, FindContextStartsAtTheObjectItself) {
  // Only the outer context is on the stack. The others hang below it, directly or through `inner`,
  // and are destroyed with it.
  Context outer;
  auto* inner = new Context();
  BasicLink::append(inner, &outer);
  Probe* inOuter = new Probe("o");
  BasicLink::append(inOuter, &outer);
  Probe* deep = new Probe("d");
  Probe* middle = new Probe("m");
  BasicLink::append(middle, inner);
  middle->add(deep);
  const struct {
    OxaBase* object;
    Context* want;
  } cases[] = {{&outer, &outer}, {inner, inner}, {inOuter, &outer}, {middle, inner}, {deep, inner}};
  for (const auto& c : cases) EXPECT_EQ(c.object->findContext(), c.want);
}

TEST_F(OxaBaseTest, FindContextOutsideEveryContextIsFatal) {
  // This style runs the test binary anew for the dying child, so the check does not depend on
  // threads alive in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Probe root("root");
  Probe* child = root.add(new Probe("child"));
  EXPECT_DEATH(child->findContext(), "Could not find any Context object.");
}

TEST_F(OxaBaseTest, ThreePhaseDelivery) {
  Probe root("root");
  Probe* mid = root.add(new Probe("mid"));
  Probe* leaf = mid->add(new Probe("leaf"));
  OxaEvent e;
  e.type = EVENT_CLICK;
  OxaBase::deliverEvent(leaf, &e);
  // Type 4 is EVENT_CLICK. Preview goes from the root down to the target's parent, the target gets
  // the event itself, and the bubble climbs back from the parent to the root.
  EXPECT_EQ(journal, (std::vector<std::string>{"preview root 4", "preview mid 4", "event leaf 4", "bubble mid 4",
                                               "bubble root 4"}));
  journal.clear();
  mid->handleBubble = true;
  OxaBase::deliverEvent(leaf, &e);
  EXPECT_EQ(journal.back(), "bubble mid 4") << "a taken bubble goes no further";
  journal.clear();
  root.handlePreview = true;
  OxaBase::deliverEvent(leaf, &e);
  // A taken preview ends the whole delivery: neither the target nor the bubble phase sees the
  // event.
  EXPECT_EQ(journal, (std::vector<std::string>{"preview root 4"}));
  journal.clear();
  root.handlePreview = false;
  root.bDisabled = true;  // a disabled grandparent swallows the event
  // True means taken, though no handler ran: the journal stays empty.
  EXPECT_TRUE(leaf->previewEvent(&e));
  OxaBase::deliverEvent(leaf, &e);
  EXPECT_TRUE(journal.empty());
  // Without its own handler an object passes events to its delegate.
  OxaBase plain;
  Probe delegate("delegate");
  delegate.handleEvent = true;
  plain.delegate = &delegate;
  EXPECT_TRUE(plain.onEvent(&e));
  EXPECT_EQ(journal.back(), "event delegate 4");
}

TEST_F(OxaBaseTest, TreeOperationsAndFactory) {
  Probe root("root");
  Probe* a = root.add(new Probe("a"));
  root.add(new Probe("b"));
  root.removeChild(a);
  EXPECT_EQ(a->owner, nullptr);
  EXPECT_EQ(BasicLink::count(&root), 1);
  root.destroyChildren();
  EXPECT_EQ(root.lastChild, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"~b"}));
  // Removing a child only detaches it and hands it back to the caller, so the destroyed parent
  // would no longer free it.
  delete a;

  BasicLink* made = OxaBase::staticRuntimeClass()->createObject();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getRuntimeClass(), OxaBase::staticRuntimeClass());
  // A fresh object has no id yet; -1 marks it as unregistered, and the state copy leaves such
  // children out.
  EXPECT_EQ(static_cast<OxaBase*>(made)->objectUID, -1);
  EXPECT_TRUE(OxaBase::staticRuntimeClass()->isKindOf(BasicLink::staticRuntimeClass()));
  made->destroy();
  // An unregistered subclass reports its nearest registered base.
  EXPECT_EQ(root.getRuntimeClass()->name, "OxaBase");
}

namespace {
struct Registry : PacketObjectResolver {
  std::map<uint32_t, OxaBase*> objects;
  // Looks before indexing, since the map's [] would insert a null entry for an unknown id.
  OxaBase* findObject(uint32_t uid) override { return objects.count(uid) ? objects[uid] : nullptr; }
};
std::vector<uint8_t> written(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }
}  // namespace

// A parent whose children are all this peer's own is written as one without children, so peers
// with and without such local effects write the same state.
TEST_F(OxaBaseTest, StateCopyCarriesRegisteredChildrenOnly) {
  struct Case { std::vector<int> childIds; std::vector<uint8_t> bytes; };
  // In the last case 0x01 says that a list follows, 0x05 is id 5, and 0xAC 0x02 is 300 in groups
  // of seven bits, lowest first (44 with the continuation bit, then 2 * 128). 0x00 ends the list,
  // and the child with -1 leaves no trace.
  for (const Case& c : {Case{{}, {0x00}}, Case{{-1}, {0x00}}, Case{{5, -1, 300}, {0x01, 0x05, 0xAC, 0x02, 0x00}}}) {
    OxaBase parent;
    for (int id : c.childIds) {
      OxaBase* child = new OxaBase();
      child->objectUID = id;
      parent.addChild(child);
    }
    Packet p;
    parent.serializeState(&p);
    EXPECT_EQ(written(p), c.bytes) << c.childIds.size() << " children";
  }
}

TEST_F(OxaBaseTest, StateCopyReadAppendsKnownFreeChildren) {
  OxaBase copy, a, b, elsewhere, owner;
  a.objectUID = 5;
  b.objectUID = 6;
  elsewhere.objectUID = 8;
  owner.addChild(&elsewhere);
  Registry registry;
  registry.objects = {{5, &a}, {6, &b}, {8, &elsewhere}, {9, &copy}};
  // ids 5, 7 (unknown here), 8 (already owned), 9 (the object itself), 6, end.
  Packet p;
  uint8_t bit = 1;
  p.doBit(bit, 0);
  // The closing 0 is the end mark, so it cannot serve as an object's id.
  for (uint32_t id : {5u, 7u, 8u, 9u, 6u, 0u}) p.doUInt(id);
  p.rewindToRead();
  p.objectResolver = &registry;
  // The same method writes or reads, depending on the packet's direction; after the rewind it
  // reads, and looks the ids up through the resolver.
  copy.serializeState(&p);
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(p.remaining(), 0) << "the unknown id does not end the list";
  EXPECT_EQ(copy.firstChild, &a);
  EXPECT_EQ(copy.lastChild, &b);
  EXPECT_EQ(elsewhere.owner, &owner) << "an owned object is not taken over";
  // These objects live on the stack. They must be detached before the scope ends, or their parents
  // would destroy them as owned children.
  copy.removeChild(&a);
  copy.removeChild(&b);
  owner.removeChild(&elsewhere);
}
