/*
 * Checks the linked list of children that BasicLink keeps, and the ways ChildIterator walks it.
 * Nodes have one-letter names, so a whole list can be compared as a string, and they write their
 * name to a shared vector when deleted, so the order of destruction can be compared too. Most
 * tests build a list through Fixture, change or walk it, then read it back with names(), which
 * also checks that both directions agree.
 */
#include "engine/core/BasicLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"

namespace {
// A named link that records its own deletion.
struct Node : BasicLink {
  // The log is borrowed and must outlive the node; null turns recording off.
  Node(std::string n, std::vector<std::string>* log) : name(std::move(n)), deaths(log) {}
  ~Node() override {
    if (deaths) deaths->push_back(name);
  }
  std::string name;
  std::vector<std::string>* deaths;
};

// Reads the list forwards by appending and backwards by inserting at the front, so both strings
// match in a sound list. A stale prev or lastChild is caught even when the forward chain is right.
// Each child must be a Node, since the casts are unchecked.
std::string names(const BasicLink& list) {
  std::string out;
  for (BasicLink* l = list.firstChild; l; l = l->next) out += static_cast<Node*>(l)->name;
  std::string back;
  for (BasicLink* l = list.lastChild; l; l = l->prev) back.insert(0, static_cast<Node*>(l)->name);
  EXPECT_EQ(out, back) << "forward and backward chains disagree";
  return out;
}

// The order of the members matters: the list is destroyed before deaths, so nodes deleted along
// with it can still record their names.
struct Fixture {
  std::vector<std::string> deaths;
  BasicLink list;
  std::vector<Node*> nodes;
  // Makes one node per letter, in order; the list owns them and the vector only remembers where
  // they are.
  explicit Fixture(const std::string& letters) {
    for (char c : letters) nodes.push_back(static_cast<Node*>(BasicLink::append(new Node(std::string(1, c), &deaths), &list)));
  }
  // The index is the position at creation, not the present place in the list, and the pointer
  // dangles once that node is deleted.
  Node* operator[](size_t i) { return nodes[i]; }
};
}  // namespace

TEST(BasicLink, AppendInsertRemoveKeepTheChainsWhole) {
  Fixture f("abc");
  EXPECT_EQ(names(f.list), "abc");
  EXPECT_EQ(BasicLink::count(&f.list), 3);
  Node* x = new Node("x", &f.deaths);
  // Inserting before the first child has to move firstChild as well, and leave the new head
  // without a predecessor.
  BasicLink::insertBefore(x, f[0], &f.list);
  EXPECT_EQ(names(f.list), "xabc");
  EXPECT_EQ(x->prev, nullptr);
  Node* y = new Node("y", &f.deaths);
  BasicLink::insertBefore(y, f[2], &f.list);
  EXPECT_EQ(names(f.list), "xabyc");
  BasicLink::remove(f[2], &f.list);
  // Removing only unlinks: the owner is cleared and the node stays alive, so the test deletes it
  // itself.
  EXPECT_EQ(f[2]->owner, nullptr);
  EXPECT_EQ(names(f.list), "xaby");
  delete f[2];
  BasicLink::remove(x, &f.list);
  delete x;
  EXPECT_EQ(names(f.list), "aby");
  for (BasicLink* l = f.list.firstChild; l; l = l->next) EXPECT_EQ(l->owner, &f.list);

  BasicLink single;
  Node* only = new Node("o", nullptr);
  BasicLink::insertBefore(only, nullptr, &single);  // empty list: becomes the only child
  EXPECT_EQ(single.firstChild, only);
  BasicLink::remove(only, &single);
  EXPECT_EQ(single.firstChild, nullptr);
  EXPECT_EQ(single.lastChild, nullptr);
  delete only;
}

TEST(BasicLink, DestructionLeavesTheOwnerAndDeletesChildren) {
  std::vector<std::string> deaths;
  BasicLink root;
  Node* parent = static_cast<Node*>(BasicLink::append(new Node("p", &deaths), &root));
  BasicLink::append(new Node("1", &deaths), parent);
  BasicLink::append(new Node("2", &deaths), parent);
  delete parent;
  EXPECT_EQ(root.firstChild, nullptr);
  // The parent's own destructor body runs before that of its base, so p comes first; the children
  // then go from last to first.
  EXPECT_EQ(deaths, (std::vector<std::string>{"p", "2", "1"}));
}

TEST(BasicLink, PickRandomDrawsOnlyWhenThereIsAChoice) {
  BasicLink empty;
  // The generator state is global, so the test sets it to get a known sequence.
  seedGameRandom(0);
  EXPECT_EQ(BasicLink::pickRandom(&empty), nullptr);
  Fixture one("a");
  EXPECT_EQ(BasicLink::pickRandom(&one.list), one[0]);
  EXPECT_EQ(gameRandomState, 0u) << "a single child needs no draw";
  Fixture five("abcde");
  // The draws from state 0 are 38, 7719, 54006: positions 3, 4 and 1 of five.
  EXPECT_EQ(BasicLink::pickRandom(&five.list), five[3]);
  // One step from state 0 gives 0 * 214013 + 2531011. Its upper half is 38, and 38 modulo 5 picks
  // position 3.
  EXPECT_EQ(gameRandomState, 2531011u) << "exactly one draw";
  EXPECT_EQ(BasicLink::pickRandom(&five.list), five[4]);
  EXPECT_EQ(BasicLink::pickRandom(&five.list), five[1]);
}

// Which links a walk hands out and which stay in the list, by flags.
TEST(ChildIterator, WalksByFlags) {
  // The strings give the names the walk hands out, those still listed afterwards and those
  // deleted, the last in order of deletion: a backward walk meets d before b.
  struct Case { int flags; const char* handed; const char* left; const char* destroyed; };
  // Marked deleted: b and d. Hidden: e.
  for (const Case& c : {Case{0, "acf", "abcdef", ""},
                        Case{ITER_DESTROYDELETED, "acf", "acef", "bd"},
                        Case{ITER_INCLUDEHIDDEN, "acef", "abcdef", ""},
                        Case{ITER_BACKWARD, "fca", "abcdef", ""},
                        Case{ITER_BACKWARD | ITER_DESTROYDELETED | ITER_INCLUDEHIDDEN, "feca", "acef", "db"}}) {
    // Walks may delete nodes, so every case starts with a new list.
    Fixture f("abcdef");
    f[1]->bDeleted = f[3]->bDeleted = true;
    f[4]->bHidden = true;
    std::string handed;
    for (ChildIterator it(&f.list, c.flags); !it.bEnd; it.advance()) handed += static_cast<Node*>(it.current)->name;
    EXPECT_EQ(handed, c.handed) << "flags " << c.flags;
    EXPECT_EQ(names(f.list), c.left) << "flags " << c.flags;
    std::string destroyed;
    // Read while the fixture still lives, so deaths holds just what the walk destroyed and not the
    // nodes that go with the list.
    for (const std::string& d : f.deaths) destroyed += d;
    EXPECT_EQ(destroyed, c.destroyed) << "flags " << c.flags;
  }
}

// The body of a walk may delete, unlink or mark links, and append new ones.
TEST(ChildIterator, ToleratesChangesDuringTheWalk) {
  {
    // Marking the following siblings: they are skipped and destroyed, never handed out.
    Fixture f("abcde");
    std::string handed;
    for (ChildIterator it(&f.list, ITER_DESTROYDELETED); !it.bEnd; it.advance()) {
      Node* n = static_cast<Node*>(it.current);
      handed += n->name;
      // b and d are marked while the walk stands on a, so the iterator has to see flags set after
      // it started.
      for (BasicLink* l = n->next; l; l = l->next) {
        if (static_cast<Node*>(l)->name == "b" || static_cast<Node*>(l)->name == "d") l->bDeleted = true;
      }
    }
    EXPECT_EQ(handed, "ace");
    EXPECT_EQ(names(f.list), "ace");
  }
  {
    // Destroying the current link outright, and marking oneself for the next step.
    Fixture f("abcd");
    std::string handed;
    for (ChildIterator it(&f.list, ITER_DESTROYDELETED); !it.bEnd; it.advance()) {
      Node* n = static_cast<Node*>(it.current);
      handed += n->name;
      if (n->name == "b") {
        // With current cleared, the walk must still find c, so its way forward cannot depend on
        // the node just deleted.
        it.current = nullptr;  // the body owns what it destroys
        delete n;
      } else if (n->name == "c") {
        // c has already been handed out, so it appears in the result, but it is destroyed when the
        // walk moves on, which leaves a and d.
        n->bDeleted = true;
      }
    }
    EXPECT_EQ(handed, "abcd");
    EXPECT_EQ(names(f.list), "ad");
  }
  {
    // Links appended during the walk are reached by it.
    Fixture f("ab");
    std::string handed;
    for (ChildIterator it(&f.list); !it.bEnd; it.advance()) {
      handed += static_cast<Node*>(it.current)->name;
      // Appended once, while the walk stands on a; z then follows b, and the walk must not stop at
      // the end it had at the start.
      if (handed.size() == 1) BasicLink::append(new Node("z", &f.deaths), &f.list);
    }
    EXPECT_EQ(handed, "abz");
  }
}
