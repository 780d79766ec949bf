/*
 * Feeds hand-made input frames to the pointer dispatcher and compares the exact sequence of events
 * its objects receive. The fixture builds a root with two overlapping targets and an idle panel,
 * and each frame() call writes one input state, runs update() on the tree and returns what the
 * targets recorded. Mouse state, pointer position, focus and the last press carry over from frame
 * to frame, so the calls inside a test only make sense in the order written.
 */
#include "engine/core/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaEvent.h"
#include "engine/core/OxaInput.h"

using namespace archivetest;

namespace {

// Shared by all targets, so entries show the order across objects. It is emptied only in SetUp, at
// the start of frame() and by hand.
std::vector<std::string> events;

const char* typeName(int type) {
  switch (type) {
    case EVENT_REFLOST: return "reflost";
    case EVENT_FOCUSLOST: return "lost";
    case EVENT_FOCUSGAINED: return "gained";
    case EVENT_CLICK: return "click";
    case EVENT_DRAG: return "drag";
    case EVENT_KEY: return "key";
    case EVENT_MOVE: return "move";
    default: return "?";
  }
}

// An object that is under the pointer when told so and writes down the events it handles.
struct Target : OxaBase {
  explicit Target(std::string n, bool under = false) : name(std::move(n)), bUnder(under) {}
  bool isUnderPointer() override { return bUnder; }
  // A pick of its own (as a widget may have) that can report an object inside a disabled one.
  OxaBase* pickUnderPointer(int* skip) override { return forcedPick ? forcedPick : OxaBase::pickUnderPointer(skip); }
  // A lost reference is refused before anything is recorded, so it leaves no line in the expected
  // lists. For a lost focus, other is the next focus and is cast unchecked: whatever takes the
  // focus here has to be a Target.
  bool onEvent(OxaEvent* e) override {
    if (e->type == EVENT_REFLOST) return false;
    std::string line = std::string(typeName(e->type)) + " " + name;
    if (e->type == EVENT_FOCUSLOST) line += std::string(" -> ") + (e->other ? static_cast<Target*>(e->other)->name : "none");
    events.push_back(line);
    return true;
  }
  Target* add(Target* child) {
    addChild(child);
    return child;
  }
  std::string name;
  bool bUnder;
  // Overrides the search through the tree while it is set. Null falls back to the normal pick.
  OxaBase* forcedPick = nullptr;
};

class DispatchTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    events.clear();
    writeFile("BVM.cfg", "[OxaInput]\nbTrackJoystick=No\n");
    reader().bDirectDisk = true;
    engineservices::start(engine, SERVICES, options);
    input = engine.pOxaInput;
    dispatcher = engine.pPointerDispatcher;
    // Events sent to the dispatcher itself (no focus) reach its delegate.
    dispatcher->delegate = &sink;
    root = new Target("root");
    back = root->add(new Target("back", true));
    // Both children are under the pointer; the tests expect the one added last to win.
    front = root->add(new Target("front", true));
    empty = root->add(new Target("panel"));
  }
  void TearDown() override {
    delete root;
    engineservices::stop(engine, SERVICES);
    ArchiveTest::TearDown();
  }
  // One frame: button 0 as given, the pointer at position, the given key held.
  std::vector<std::string> frame(bool button0, Vector3 position, int key = 0) {
    events.clear();
    // The old state has to be saved before the button changes, because a press or release exists
    // only as a difference between the two.
    input->previousMouseState = input->mouseState;
    input->mouseState.rgbButtons[0] = button0 ? 0x80 : 0;
    // The movement is taken against the old position, so this must come before the position is
    // overwritten.
    input->mouseMove = position - input->mousePosition;
    input->mousePosition = position;
    std::memcpy(input->previousKeyState, input->keyState, sizeof input->keyState);
    // A key lasts one frame unless it is passed again.
    std::memset(input->keyState, 0, sizeof input->keyState);
    if (key) input->keyState[key] = 0x80;
    input->repeatTimer = 1.0;  // no repeats inside these few frames
    dispatcher->update(root);
    return events;
  }
  using Events = std::vector<std::string>;

  static constexpr unsigned SERVICES = engineservices::SETTINGS | engineservices::POINTER | engineservices::INPUT;
  OxaInput* input = nullptr;
  PointerDispatcher* dispatcher = nullptr;
  Target sink{"dispatcher"};
  Target* root = nullptr;
  Target* back = nullptr;
  Target* front = nullptr;
  Target* empty = nullptr;
};

}  // namespace

using PointerDispatch = DispatchTest;

TEST_F(PointerDispatch, PressAndReleaseInPlaceClicks) {
  const Vector3 p(100, 100, 0);
  EXPECT_EQ(frame(false, p), Events{"move dispatcher"});
  EXPECT_EQ(dispatcher->underPointer.get(), front);
  EXPECT_EQ(frame(true, p), Events{"gained front"});
  EXPECT_EQ(dispatcher->focus.get(), front);
  EXPECT_EQ(frame(false, p), Events{"click front"});
  EXPECT_EQ(frame(true, p), Events{});  // pressing the focus again: no focus events
  // The release is 1 unit off on both axes, about 1.4 from the press, and still clicks. The click
  // comes before the move.
  EXPECT_EQ(frame(false, Vector3(101, 101, 0)), (Events{"click front", "move front"}));
}

TEST_F(PointerDispatch, DragFarEnoughIsNoClickUnlessItComesBack) {
  const Vector3 p(100, 100, 0);
  frame(false, p);
  frame(true, p);
  EXPECT_EQ(frame(true, Vector3(103, 100, 0)), (Events{"move front", "drag front"}));
  EXPECT_EQ(frame(false, Vector3(103, 100, 0)), Events{});  // released 3 units away
  frame(true, p);
  frame(true, Vector3(105, 100, 0));
  // The drag went 5 units away but ends 1 unit from the press, so the distance at release decides,
  // not the farthest point.
  frame(true, Vector3(101, 100, 0));
  EXPECT_EQ(frame(false, Vector3(101, 100, 0)), Events{"click front"});
  // The wheel counts as movement too.
  frame(true, p);
  EXPECT_EQ(frame(false, Vector3(100, 100, 120)), (Events{"move front"}));
}

TEST_F(PointerDispatch, PressOnNothingDropsTheFocus) {
  const Vector3 p(100, 100, 0);
  frame(false, p);
  frame(true, p);
  frame(false, p);
  front->bUnder = back->bUnder = false;
  // Nobody follows as focus, so other is null and the line ends in "none".
  EXPECT_EQ(frame(true, p), Events{"lost front -> none"});
  EXPECT_EQ(dispatcher->focus.get(), nullptr);
  EXPECT_EQ(frame(false, p), Events{"click dispatcher"});
}

TEST_F(PointerDispatch, DisabledContainerKeepsTheFocusAndHiddenFocusIsDropped) {
  const Vector3 p(100, 100, 0);
  front->bUnder = false;
  frame(true, p);
  EXPECT_EQ(dispatcher->focus.get(), back);
  frame(false, p);

  // A press on an object inside a disabled container leaves the focus where it was.
  Target* inner = empty->add(new Target("inner", true));
  // The normal pick is bypassed so that the dispatcher itself has to notice the disabled parent.
  root->forcedPick = inner;
  empty->bDisabled = true;
  EXPECT_EQ(frame(true, p), Events{});
  EXPECT_EQ(dispatcher->underPointer.get(), inner);
  EXPECT_EQ(dispatcher->focus.get(), back);
  frame(false, p);
  empty->bDisabled = false;
  // With the panel enabled the same press moves the focus. The old focus hears first and is told
  // who follows.
  EXPECT_EQ(frame(true, p), (Events{"lost back -> inner", "gained inner"}));
  frame(false, p);

  // The focus (here through its container) becomes hidden: the next update takes it away.
  empty->bHidden = true;
  EXPECT_EQ(frame(false, p), Events{"lost inner -> none"});
  EXPECT_EQ(dispatcher->focus.get(), nullptr);
}

TEST_F(PointerDispatch, TabPicksTheObjectBehind) {
  const Vector3 p(100, 100, 0);
  frame(false, p);
  // Without the key this press would choose front. The focus changes before keys are sent, so the
  // same update already delivers the key to back.
  EXPECT_EQ(frame(true, p, DIK_TAB), (Events{"gained back", "key back"}));
  EXPECT_EQ(dispatcher->focus.get(), back);
}

TEST_F(PointerDispatch, KeysGoToTheFocusWhenTheyGoDown) {
  const Vector3 p(100, 100, 0);
  frame(true, p);
  frame(false, p);
  EXPECT_EQ(frame(false, p, DIK_A), Events{"key front"});
  EXPECT_EQ(frame(false, p, DIK_A), Events{});  // held, repeat time not yet reached
  // Called outside frame(), so its events land in the list that the previous frame left empty.
  dispatcher->setFocus(back);
  EXPECT_EQ(events, (Events{"lost front -> back", "gained back"}));
}

TEST_F(PointerDispatch, DestroyedFocusEmptiesItselfWithoutFocusLost) {
  const Vector3 p(100, 100, 0);
  frame(true, p);
  frame(false, p);
  events.clear();
  // Both dispatcher references point at front here and must empty themselves, or the next update
  // would use a dead object.
  delete front;
  front = nullptr;
  EXPECT_EQ(dispatcher->focus.get(), nullptr);
  EXPECT_EQ(dispatcher->underPointer.get(), nullptr);
  EXPECT_EQ(events, Events{});
  EXPECT_EQ(frame(false, Vector3(50, 50, 0)), Events{"move dispatcher"});
}
