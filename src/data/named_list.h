// SPDX-License-Identifier: GPL-3.0-or-later
// The game's general container: a ring of named nodes, each pointing at a caller's record.
//
// Interface (positions are 1-based; "member" = linked into this list, never the head):
//   NamedNode: name, data, owner, next, prev, release.  NamedList: count, head, cursor.
//   Nodes:  newNode(name, size) / newNode(name, data, release) / newNode(data, release),
//           destroyNode(node) (hands data to release, empties the name), freeNode(node)
//           (destroyNode + free; for nodes that are in no list), nodeData(node).
//   List:   init, destroy, add, addName, insertAt, clear, count, first, last, endNode,
//           contains, find, indexOf, indexOfNode, nodeAt, unlink, unlinkAt, unlinkName,
//           moveTo, moveIndexTo, moveNameTo, forEach, removeIf,
//           setCursor, cursorNode, cursorData, cursorValid, next, prev.
// A NamedList starts usable (its head is made on first use) and destroys itself when it goes
// out of scope. The list never frees a node's data itself: only a node's release callback does,
// when the node is destroyed. Walk with: for (n = first(l); n != endNode(l); n = n->next).
#pragma once

#include <cstdint>
#include <string>

struct NamedList;

using ReleaseFn = void (*)(void* data);

struct NamedNode {
  std::string name;
  void* data = nullptr;
  NamedList* owner = nullptr;
  NamedNode* next = nullptr;
  NamedNode* prev = nullptr;
  ReleaseFn release = nullptr;
};

struct NamedList {
  uint64_t count = 0;
  NamedNode* head = nullptr;  // made by init, or on first use
  NamedNode* cursor = nullptr;

  NamedList() = default;
  ~NamedList();
  // Nodes point back at their list, so a move re-points them; copies make no sense.
  NamedList(NamedList&& other) noexcept;
  NamedList& operator=(NamedList&& other) noexcept;
  NamedList(const NamedList&) = delete;
  NamedList& operator=(const NamedList&) = delete;
};

// Nodes. A node made with a size holds a zero-filled block from std::calloc and has no release
// callback, so the block is the caller's to std::free (or to hand a release callback).
NamedNode* newNode(const std::string& name, uint64_t size);
NamedNode* newNode(const std::string& name, void* data, ReleaseFn release);
NamedNode* newNode(void* data, ReleaseFn release);
void destroyNode(NamedNode* node);
void freeNode(NamedNode* node);
void* nodeData(const NamedNode* node);

// List.
void init(NamedList& list);
void destroy(NamedList& list);
NamedNode* add(NamedList& list, void* data, const std::string& name, ReleaseFn release);
NamedNode* addName(NamedList& list, const std::string& name);
void insertAt(NamedList& list, NamedNode* node, uint64_t position);
void clear(NamedList& list);
uint64_t count(const NamedList& list);
NamedNode* first(NamedList& list);
NamedNode* last(NamedList& list);
NamedNode* endNode(NamedList& list);
bool contains(const NamedList& list, const NamedNode* node);
NamedNode* find(NamedList& list, const std::string& name);
uint64_t indexOf(NamedList& list, const std::string& name);
uint64_t indexOfNode(NamedList& list, const NamedNode* node);
NamedNode* nodeAt(NamedList& list, uint64_t position);
NamedNode* unlink(NamedList& list, NamedNode* node);
NamedNode* unlinkAt(NamedList& list, uint64_t position);
NamedNode* unlinkName(NamedList& list, const std::string& name);
void moveTo(NamedList& list, NamedNode* node, uint64_t position);
void moveIndexTo(NamedList& list, uint64_t from, uint64_t to);
void moveNameTo(NamedList& list, const std::string& name, uint64_t position);

// Cursor: one per list.
bool setCursor(NamedList& list, NamedNode* node);
NamedNode* cursorNode(const NamedList& list);
void* cursorData(const NamedList& list);
bool cursorValid(const NamedList& list);
NamedNode* next(NamedList& list);
NamedNode* prev(NamedList& list);

// Calls fn(data) for each node front to back. The successor is read before the call, so fn may
// unlink or destroy the node it is given (but not the one after it).
template <class Fn>
void forEach(NamedList& list, Fn&& fn) {
  if (!list.head) return;
  for (NamedNode* n = list.head->next; n != list.head;) {
    NamedNode* following = n->next;
    fn(n->data);
    n = following;
  }
}

// The same for a list that is only read: fn gets each node's data as a pointer to const.
template <class Fn>
void forEach(const NamedList& list, Fn&& fn) {
  if (!list.head) return;
  for (const NamedNode* n = list.head->next; n != list.head; n = n->next)
    fn(static_cast<const void*>(n->data));
}

// Unlinks, destroys and frees every node whose data the predicate answers non-zero for.
template <class Pred>
void removeIf(NamedList& list, Pred&& pred) {
  if (!list.head) return;
  for (NamedNode* n = list.head->next; n != list.head;) {
    NamedNode* following = n->next;
    // The predicate may have taken the node out itself; then it is no longer ours to free.
    if (pred(n->data) && unlink(list, n)) freeNode(n);
    n = following;
  }
}
