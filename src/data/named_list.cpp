// SPDX-License-Identifier: GPL-3.0-or-later
// The named list: a ring of nodes through a sentinel head, with one cursor.
#include "data/named_list.h"

#include <cstdlib>
#include <utility>

namespace {

// The sentinel is made on first use, so any call on a fresh NamedList works without init.
NamedNode* headOf(NamedList& list) {
  if (!list.head) init(list);
  return list.head;
}

// Links node between two neighbours and claims it for list; the node must be in no ring at this
// point, or the links and counts of both lists go wrong.
void linkBetween(NamedList& list, NamedNode* node, NamedNode* before, NamedNode* after) {
  node->prev = before;
  node->next = after;
  before->next = node;
  after->prev = node;
  node->owner = &list;
  ++list.count;
}

}  // namespace

NamedList::~NamedList() { destroy(*this); }

NamedList::NamedList(NamedList&& other) noexcept { *this = std::move(other); }

NamedList& NamedList::operator=(NamedList&& other) noexcept {
  if (this == &other) return *this;
  destroy(*this);
  count = other.count;
  head = other.head;
  cursor = other.cursor;
  other.count = 0;
  other.head = nullptr;
  other.cursor = nullptr;
  if (head) {
    // Nodes record their list by address, so each must now point to this list, or contains and
    // unlink would reject it.
    for (NamedNode* n = head->next; n != head; n = n->next) n->owner = this;
  }
  return *this;
}

NamedNode* newNode(const std::string& name, uint64_t size) {
  NamedNode* node = new NamedNode;
  node->name = name;
  // A size of 0 leaves data null; any other size gets a zero-filled block.
  if (size != 0) node->data = std::calloc(1, static_cast<size_t>(size));
  return node;
}

NamedNode* newNode(const std::string& name, void* data, ReleaseFn release) {
  NamedNode* node = new NamedNode;
  node->name = name;
  node->data = data;
  node->release = release;
  return node;
}

NamedNode* newNode(void* data, ReleaseFn release) { return newNode(std::string(), data, release); }

// Data is given up only through release; a node without one just drops its pointer, which is why
// eff_class's clear deletes each value string itself before freeNode.
void destroyNode(NamedNode* node) {
  if (!node) return;
  if (node->data) {
    // Clear the pointer first so a release callback that looks at the node sees it given up.
    void* data = node->data;
    node->data = nullptr;
    if (node->release) node->release(data);
  }
  // Swapping with an empty string frees the name's storage now instead of keeping its capacity.
  std::string().swap(node->name);
}

void freeNode(NamedNode* node) {
  if (!node) return;
  destroyNode(node);
  delete node;
}

void* nodeData(const NamedNode* node) { return node ? node->data : nullptr; }

void init(NamedList& list) {
  if (list.head) {
    clear(list);
  } else {
    // An empty ring: the sentinel points to itself both ways, so first() equals endNode().
    list.head = new NamedNode;
    list.head->next = list.head;
    list.head->prev = list.head;
  }
  list.count = 0;
  list.cursor = nullptr;
}

void destroy(NamedList& list) {
  if (!list.head) return;
  clear(list);
  delete list.head;
  list.head = nullptr;
  list.cursor = nullptr;
  list.count = 0;
}

NamedNode* add(NamedList& list, void* data, const std::string& name, ReleaseFn release) {
  NamedNode* head = headOf(list);
  NamedNode* node = newNode(name, data, release);
  // Linking between the last node and the sentinel appends at the end.
  linkBetween(list, node, head->prev, head);
  return node;
}

NamedNode* addName(NamedList& list, const std::string& name) {
  return add(list, nullptr, name, nullptr);
}

void insertAt(NamedList& list, NamedNode* node, uint64_t position) {
  if (!node) return;
  NamedNode* head = headOf(list);
  if (node == head) return;  // the sentinel is never a member of anything
  // A node already in a list, this one included, leaves it first, so positions count among the
  // remaining nodes.
  if (node->owner) unlink(*node->owner, node);
  NamedNode* after = head->next;
  NamedNode* before = after->prev;
  // Positions count from 1: 0 and 1 put the node first, and any position past the last appends.
  // With A B C and position 2, the walk stops with after on B, so the node lands between A and B.
  if (position != 0) {
    uint64_t counter = 1;
    while (after != head && counter != position) {
      before = after;
      after = after->next;
      ++counter;
    }
  }
  linkBetween(list, node, before, after);
}

void clear(NamedList& list) {
  if (!list.head) return;
  while (list.head->next != list.head) {
    NamedNode* node = list.head->next;
    unlink(list, node);
    freeNode(node);
  }
  list.count = 0;
  list.cursor = nullptr;
}

uint64_t count(const NamedList& list) { return list.count; }

NamedNode* first(NamedList& list) { return headOf(list)->next; }

NamedNode* last(NamedList& list) { return headOf(list)->prev; }

NamedNode* endNode(NamedList& list) { return headOf(list); }

// Membership is read from owner in constant time; the sentinel never counts.
bool contains(const NamedList& list, const NamedNode* node) {
  return node && node != list.head && node->owner == &list;
}

// Linear, exact match; with duplicate names the earliest wins.
NamedNode* find(NamedList& list, const std::string& name) {
  if (!list.head) return nullptr;
  for (NamedNode* n = list.head->next; n != list.head; n = n->next) {
    if (n->name == name) return n;
  }
  return nullptr;
}

// Returns the position counted from 1, or 0 when absent, since 0 is never a position.
uint64_t indexOf(NamedList& list, const std::string& name) {
  if (!list.head) return 0;
  uint64_t i = 1;
  for (NamedNode* n = list.head->next; n != list.head; n = n->next, ++i) {
    if (n->name == name) return i;
  }
  return 0;
}

uint64_t indexOfNode(NamedList& list, const NamedNode* node) {
  if (!contains(list, node)) return 0;
  uint64_t i = 1;
  for (NamedNode* n = list.head->next; n != list.head; n = n->next, ++i) {
    if (n == node) return i;
  }
  return 0;
}

NamedNode* nodeAt(NamedList& list, uint64_t position) {
  // Positions outside 1 to count give null without walking.
  if (!list.head || position == 0 || position > list.count) return nullptr;
  NamedNode* n = list.head->next;
  for (uint64_t i = 1; i < position && n != list.head; ++i) n = n->next;
  return n == list.head ? nullptr : n;
}

NamedNode* unlink(NamedList& list, NamedNode* node) {
  if (!contains(list, node)) return nullptr;
  node->prev->next = node->next;
  node->next->prev = node->prev;
  // A cursor left on a node that leaves the list would walk into freed memory. Park it on the
  // node before, so that the walk's next() goes on with the node that followed the removed one.
  if (list.cursor == node) list.cursor = node->prev;
  node->owner = nullptr;
  node->next = nullptr;
  node->prev = nullptr;
  --list.count;
  return node;
}

NamedNode* unlinkAt(NamedList& list, uint64_t position) {
  return unlink(list, nodeAt(list, position));
}

NamedNode* unlinkName(NamedList& list, const std::string& name) {
  return unlink(list, find(list, name));
}

void moveTo(NamedList& list, NamedNode* node, uint64_t position) {
  if (!unlink(list, node)) return;
  insertAt(list, node, position);
}

void moveIndexTo(NamedList& list, uint64_t from, uint64_t to) {
  // to counts after the node is removed: with A B C, moving 1 to 3 gives B C A.
  NamedNode* node = unlinkAt(list, from);
  if (node) insertAt(list, node, to);
}

void moveNameTo(NamedList& list, const std::string& name, uint64_t position) {
  NamedNode* node = unlinkName(list, name);
  if (node) insertAt(list, node, position);
}

// Only a member node can hold the cursor; for any other node the cursor stays where it was.
bool setCursor(NamedList& list, NamedNode* node) {
  if (!contains(list, node)) return false;
  list.cursor = node;
  return true;
}

NamedNode* cursorNode(const NamedList& list) { return list.cursor; }

void* cursorData(const NamedList& list) { return list.cursor ? list.cursor->data : nullptr; }

bool cursorValid(const NamedList& list) { return contains(list, list.cursor); }

// Returns the node the cursor was on and moves on. After the last node the cursor rests on the
// sentinel, which cursorValid rejects; findKey stops there.
NamedNode* next(NamedList& list) {
  NamedNode* at = list.cursor;
  if (!at) return nullptr;
  list.cursor = at->next;
  return at;
}

NamedNode* prev(NamedList& list) {
  NamedNode* at = list.cursor;
  if (!at) return nullptr;
  list.cursor = at->prev;
  return at;
}
