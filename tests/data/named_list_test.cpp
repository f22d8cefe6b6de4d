// SPDX-License-Identifier: GPL-3.0-or-later
// Named list: ring invariants, positions, moves between lists, cursor walks and release calls.
#include "data/named_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// Names front to back, checking the ring and the owners on the way.
std::string names(NamedList& list) {
  // Collects the names front to back, joined by commas, checking on each node that prev points to
  // the node before and that owner is this list.
  std::string out;
  uint64_t seen = 0;
  NamedNode* before = endNode(list);
  for (NamedNode* n = first(list); n != endNode(list); n = n->next) {
    EXPECT_EQ(n->prev, before);
    EXPECT_EQ(n->owner, &list);
    before = n;
    if (!out.empty()) out += ',';
    out += n->name;
    // If the ring is broken and the walk never gets back to the head, this stops one node past
    // count instead of looping forever, and the check below then fails.
    if (++seen > count(list)) break;
  }
  // On an empty list, before is still the head, which is what last returns for an empty list.
  EXPECT_EQ(last(list), before);
  EXPECT_EQ(seen, count(list));
  return out;
}

// One node per character of spec, named by that character and appended in order: "abc" gives
// a,b,c.
void fill(NamedList& list, const char* spec) {
  for (const char* p = spec; *p; ++p) addName(list, std::string(1, *p));
}

TEST(NamedList, EmptyListPointsAtItsHead) {
  NamedList list;
  init(list);
  EXPECT_EQ(count(list), 0u);
  EXPECT_EQ(first(list), list.head);
  EXPECT_EQ(last(list), list.head);
  EXPECT_EQ(endNode(list), list.head);
  // The head is a sentinel: it is not counted, it has no owner and it links to itself both ways.
  EXPECT_EQ(list.head->next, list.head);
  EXPECT_EQ(list.head->prev, list.head);
  EXPECT_EQ(list.head->owner, nullptr);
  EXPECT_EQ(cursorNode(list), nullptr);
  // The sentinel is not a member, so contains is false for it.
  EXPECT_FALSE(contains(list, list.head));
  destroy(list);
  EXPECT_EQ(list.head, nullptr);
}

TEST(NamedList, InsertAtPositions) {
  struct Case {
    uint64_t position;
    const char* expected;
  };
  // 0 and 1 mean the front, count puts it before the last, anything past count appends.
  const Case cases[] = {{0, "x,a,b,c"}, {1, "x,a,b,c"}, {2, "a,x,b,c"}, {3, "a,b,x,c"},
                        {4, "a,b,c,x"}, {1000000, "a,b,c,x"}, {UINT64_MAX, "a,b,c,x"}};
  // Positions are 1-based: position p makes the node the p-th, e.g. 2 in "abc" gives a,x,b,c. Even
  // UINT64_MAX appends rather than wrapping around to the front.
  for (const Case& c : cases) {
    NamedList list;
    fill(list, "abc");
    insertAt(list, newNode("x", nullptr, nullptr), c.position);
    EXPECT_EQ(names(list), c.expected) << "position " << c.position;
    EXPECT_EQ(count(list), 4u);
  }
  NamedList empty;
  // On an empty list, any position appends.
  insertAt(empty, newNode("x", nullptr, nullptr), 5);
  EXPECT_EQ(names(empty), "x");
  // A null node is ignored, and the count stays 1.
  insertAt(empty, nullptr, 1);
  EXPECT_EQ(count(empty), 1u);
}

TEST(NamedList, InsertAtMovesANodeFromAnotherList) {
  NamedList from, to;
  fill(from, "abc");
  fill(to, "xy");
  NamedNode* b = find(from, "b");
  // The node leaves "from" and is placed second in "to", and its owner is updated to the new list.
  insertAt(to, b, 2);
  EXPECT_EQ(names(from), "a,c");
  EXPECT_EQ(names(to), "x,b,y");
  EXPECT_EQ(b->owner, &to);
  // Within the same list too: it is first taken out, then placed.
  insertAt(to, b, 100);
  EXPECT_EQ(names(to), "x,y,b");
}

TEST(NamedList, FindAndPositions) {
  NamedList list;
  fill(list, "abcb");
  // nodeAt counts from 1, so the first "b" of "abcb" is node 2.
  NamedNode* firstB = nodeAt(list, 2);
  EXPECT_EQ(find(list, "b"), firstB);
  // indexOf gives the position of the first match and 0 when none is found, which is why positions
  // start at 1.
  EXPECT_EQ(indexOf(list, "b"), 2u);
  EXPECT_EQ(indexOf(list, "B"), 0u);  // case-sensitive
  EXPECT_EQ(find(list, "z"), nullptr);
  EXPECT_EQ(indexOfNode(list, nodeAt(list, 4)), 4u);
  // The head, null and nodes of other lists all give 0.
  EXPECT_EQ(indexOfNode(list, list.head), 0u);
  EXPECT_EQ(indexOfNode(list, nullptr), 0u);
  EXPECT_EQ(nodeAt(list, 0), nullptr);
  EXPECT_EQ(nodeAt(list, 5), nullptr);
  EXPECT_EQ(nodeAt(list, 1)->name, "a");

  NamedList other;
  fill(other, "a");
  // Membership goes by node and owner, not by name: other's "a" is not contained even though list
  // has an "a".
  EXPECT_FALSE(contains(list, first(other)));
  EXPECT_EQ(indexOfNode(list, first(other)), 0u);
}

TEST(NamedList, UnlinkOnlyTakesMembers) {
  NamedList list, other;
  fill(list, "abc");
  fill(other, "z");
  // unlink and its variants return null and change nothing for the head, a foreign node, null,
  // position 0, a position past count and a missing name.
  EXPECT_EQ(unlink(list, list.head), nullptr);
  EXPECT_EQ(unlink(list, first(other)), nullptr);
  EXPECT_EQ(unlink(list, nullptr), nullptr);
  EXPECT_EQ(unlinkAt(list, 0), nullptr);
  EXPECT_EQ(unlinkAt(list, 4), nullptr);
  EXPECT_EQ(unlinkName(list, "q"), nullptr);
  EXPECT_EQ(names(list), "a,b,c");
  EXPECT_EQ(names(other), "z");

  NamedNode* b = unlinkAt(list, 2);
  ASSERT_NE(b, nullptr);
  // An unlinked node is fully detached, with owner and links cleared, which is how the second
  // unlink below sees it as a non-member.
  EXPECT_EQ(b->owner, nullptr);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_EQ(names(list), "a,c");
  EXPECT_EQ(unlink(list, b), nullptr);  // no longer a member
  // After unlinking, the node is the caller's to free.
  freeNode(b);
  NamedNode* c = unlinkName(list, "c");
  ASSERT_NE(c, nullptr);
  freeNode(c);
  EXPECT_EQ(names(list), "a");
}

TEST(NamedList, Moves) {
  NamedList list;
  fill(list, "abcd");
  // The node is taken out first and then placed: in the remaining b,c,d, position 3 puts a before
  // d.
  moveTo(list, find(list, "a"), 3);
  EXPECT_EQ(names(list), "b,c,a,d");
  // The node at position 4 (d) moves to the front.
  moveIndexTo(list, 4, 1);
  EXPECT_EQ(names(list), "d,b,c,a");
  moveNameTo(list, "b", 99);
  EXPECT_EQ(names(list), "d,c,a,b");
  // Nothing happens for a stranger, a missing position or a missing name.
  NamedList other;
  fill(other, "z");
  moveTo(list, first(other), 1);
  moveIndexTo(list, 9, 1);
  moveNameTo(list, "q", 1);
  EXPECT_EQ(names(list), "d,c,a,b");
  EXPECT_EQ(names(other), "z");
}

TEST(NamedList, CursorWalk) {
  NamedList list;
  // A new list has a null cursor, and next and prev return null.
  EXPECT_EQ(next(list), nullptr);  // null cursor
  EXPECT_EQ(prev(list), nullptr);
  fill(list, "abc");
  // The head cannot be the cursor: setCursor returns false and the cursor stays null.
  EXPECT_FALSE(setCursor(list, list.head));
  EXPECT_EQ(cursorNode(list), nullptr);

  std::string walked;
  ASSERT_TRUE(setCursor(list, first(list)));
  // cursorValid turns false once the cursor steps onto the head, and the count check ends the loop
  // at once on an empty list.
  while (count(list) != 0 && cursorValid(list)) {
    walked += cursorNode(list)->name;
    next(list);
  }
  EXPECT_EQ(walked, "abc");
  EXPECT_EQ(cursorNode(list), list.head);  // after the last node the cursor is on the head
  EXPECT_FALSE(cursorValid(list));

  ASSERT_TRUE(setCursor(list, last(list)));
  // prev returns the node the cursor stood on (c) and leaves the cursor on the one before it (b).
  EXPECT_EQ(prev(list)->name, "c");
  EXPECT_EQ(cursorNode(list)->name, "b");

  // A setCursor to a stranger keeps the cursor.
  NamedList other;
  fill(other, "z");
  EXPECT_FALSE(setCursor(list, first(other)));
  EXPECT_EQ(cursorNode(list)->name, "b");
}

TEST(NamedList, CursorSurvivesRemovingItsNode) {
  // A walk that drops the node it stands on goes on with the following one, and never reads
  // the freed node.
  NamedList list;
  fill(list, "abcd");
  std::string kept;
  setCursor(list, first(list));
  // The final "a,d" shows that c was still visited after b was removed under the cursor, and that
  // d was reached after c was removed.
  while (count(list) != 0 && cursorValid(list)) {
    NamedNode* n = cursorNode(list);
    if (n->name == "b" || n->name == "c") {
      freeNode(unlink(list, n));
    } else {
      kept += n->name;
    }
    next(list);
  }
  EXPECT_EQ(kept, "ad");
  EXPECT_EQ(names(list), "a,d");
}

// Counts release calls. countRelease also deletes the int handed to add.
int releases = 0;
void countRelease(void* data) {
  ++releases;
  delete static_cast<int*>(data);
}

TEST(NamedList, ReleaseCallbackRunsOnceForEveryDestroyedNode) {
  releases = 0;
  {
    NamedList list;
    // Duplicate names are allowed; every node here is called "n".
    for (int i = 0; i < 6; ++i) add(list, new int(i), "n", countRelease);
    // The predicate is nonzero for the odd values 1, 3 and 5, so three nodes are released.
    removeIf(list, [](void* d) { return *static_cast<int*>(d) % 2; });
    EXPECT_EQ(releases, 3);
    EXPECT_EQ(count(list), 3u);
    std::vector<int> left;
    forEach(list, [&](void* d) { left.push_back(*static_cast<int*>(d)); });
    EXPECT_EQ(left, (std::vector<int>{0, 2, 4}));
    removeIf(list, [](void*) { return 1; });
    EXPECT_EQ(count(list), 0u);
    EXPECT_EQ(first(list), list.head);
    EXPECT_EQ(releases, 6);
    // One node is left for the list's destructor to release.
    add(list, new int(7), "n", countRelease);
  }  // going out of scope destroys the last one
  EXPECT_EQ(releases, 7);

  // Without a callback the record stays the caller's.
  int record = 5;
  NamedList list;
  // With a null release, clear drops the node and never touches the record, which lives on the
  // stack here.
  add(list, &record, "r", nullptr);
  clear(list);
  EXPECT_EQ(record, 5);
  EXPECT_EQ(count(list), 0u);
}

TEST(NamedList, ForEachMayUnlinkTheNodeItIsGiven) {
  NamedList list;
  // The nodes are named "0" to "3", so the callback can find each node by its value.
  for (int i = 0; i < 4; ++i) add(list, new int(i), std::to_string(i), countRelease);
  releases = 0;
  // The walk carries on after the callback unlinks and frees the node it was given: 1 and 3 go,
  // and 0 and 2 stay.
  forEach(list, [&](void* d) {
    if (*static_cast<int*>(d) == 1 || *static_cast<int*>(d) == 3) {
      freeNode(unlink(list, find(list, std::to_string(*static_cast<int*>(d)))));
    }
  });
  EXPECT_EQ(names(list), "0,2");
  EXPECT_EQ(releases, 2);
  // Releases the two remaining nodes through countRelease, which deletes their ints.
  clear(list);
}

TEST(NamedList, NodeConstructors) {
  // newNode(name, size) allocates a zeroed block of that many bytes with no release callback, so
  // the test frees the block and nulls data itself before freeNode.
  NamedNode* sized = newNode("blk", 16);
  ASSERT_NE(sized->data, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<unsigned char*>(sized->data)[i], 0);
  EXPECT_EQ(sized->release, nullptr);
  std::free(sized->data);  // the block is the caller's
  sized->data = nullptr;
  freeNode(sized);

  // A size of 0 gives no block at all.
  NamedNode* none = newNode("zero", 0);
  EXPECT_EQ(nodeData(none), nullptr);
  freeNode(none);

  int x = 0;
  // The data and release overload leaves the name empty.
  NamedNode* anon = newNode(&x, nullptr);
  EXPECT_EQ(anon->name, "");
  EXPECT_EQ(nodeData(anon), &x);
  freeNode(anon);
}

TEST(NamedList, MoveKeepsOwnersRight) {
  NamedList a;
  fill(a, "xyz");
  // The moved-from list is left empty and still usable, and names(b) checks that every node's
  // owner is now b.
  NamedList b(std::move(a));
  EXPECT_EQ(count(a), 0u);
  EXPECT_EQ(names(b), "x,y,z");
  EXPECT_TRUE(contains(b, first(b)));
  NamedList c;
  fill(c, "q");
  // Move assignment over a non-empty list: the nodes end up owned by c.
  c = std::move(b);
  EXPECT_EQ(names(c), "x,y,z");
}

}  // namespace
