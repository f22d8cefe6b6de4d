// SPDX-License-Identifier: GPL-3.0-or-later
// TypedList<T>: a circular doubly linked list of plain values through a sentinel, one template
// for the engine's ten numeric element types (aliases at the end).
//
//   construct / destroy (clear) / copy-assign (overwrite pairwise, append or erase the rest),
//   assign(first, last), assign(n, value), size (walks), begin, end (the sentinel), front, back,
//   pushFront, pushBack, popFront, popBack (never on an empty list: test begin() != end()),
//   insert(pos, value) -> iterator to the new node, insert(pos, n, value),
//   insert(pos, first, last), erase(pos) -> iterator after it, erase(first, last), clear,
//   remove(value), removeIf(pred) (pred takes a pointer to the value; nonzero erases).
//   Iterator: next, prev, ++, --, * (a pointer to the value), ==, != (node identity).
// Each node is allocated on its own (links plus the value) and freed when erased.
#pragma once

#include <cstdint>

template <class T>
class TypedList {
  struct Link {
    Link* prev;
    Link* next;
  };
  struct Node : Link {
    T value;
  };

 public:
  class Iterator {
   public:
    Iterator() = default;
    T* operator*() const { return &static_cast<Node*>(link_)->value; }
    Iterator& operator++() {
      link_ = link_->next;
      return *this;
    }
    Iterator& operator--() {
      link_ = link_->prev;
      return *this;
    }
    Iterator next() const { return Iterator(link_->next); }
    Iterator prev() const { return Iterator(link_->prev); }
    bool operator==(const Iterator& other) const { return link_ == other.link_; }
    bool operator!=(const Iterator& other) const { return link_ != other.link_; }

   private:
    friend class TypedList;
    explicit Iterator(Link* link) : link_(link) {}
    Link* link_ = nullptr;
  };

  TypedList() { sentinel_.prev = sentinel_.next = &sentinel_; }
  ~TypedList() { clear(); }
  TypedList(const TypedList& other) : TypedList() { *this = other; }
  TypedList& operator=(const TypedList& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }

  // Overwrites values pairwise, then appends what the source has left or erases the surplus.
  // The source range must not be a part of this list.
  void assign(Iterator first, Iterator last) {
    Iterator at = begin();
    for (; first != last && at != end(); ++first, ++at) *(*at) = *(*first);
    if (first != last) {
      insert(end(), first, last);
    } else {
      erase(at, end());
    }
  }

  void assign(uint64_t n, const T& value) {
    Iterator at = begin();
    for (; n != 0 && at != end(); --n, ++at) *(*at) = value;
    if (n != 0) {
      insert(end(), n, value);
    } else {
      erase(at, end());
    }
  }

  uint64_t size() const {
    uint64_t n = 0;
    for (const Link* l = sentinel_.next; l != &sentinel_; l = l->next) ++n;
    return n;
  }

  Iterator begin() const { return Iterator(sentinel_.next); }
  Iterator end() const { return Iterator(const_cast<Link*>(&sentinel_)); }
  T& front() { return static_cast<Node*>(sentinel_.next)->value; }
  T& back() { return static_cast<Node*>(sentinel_.prev)->value; }

  void pushFront(const T& value) { insert(begin(), value); }
  void pushBack(const T& value) { insert(end(), value); }
  void popFront() { erase(begin()); }
  void popBack() { erase(Iterator(sentinel_.prev)); }

  Iterator insert(Iterator pos, const T& value) {
    Node* node = new Node;
    node->value = value;
    Link* at = pos.link_;
    node->prev = at->prev;
    node->next = at;
    at->prev->next = node;
    at->prev = node;
    return Iterator(node);
  }

  void insert(Iterator pos, uint64_t n, const T& value) {
    for (; n != 0; --n) insert(pos, value);
  }

  void insert(Iterator pos, Iterator first, Iterator last) {
    for (; first != last; ++first) insert(pos, *(*first));
  }

  Iterator erase(Iterator pos) {
    Link* at = pos.link_;
    Link* following = at->next;
    at->prev->next = at->next;
    at->next->prev = at->prev;
    delete static_cast<Node*>(at);
    return Iterator(following);
  }

  void erase(Iterator first, Iterator last) {
    while (first != last) first = erase(first);
  }

  void clear() { erase(begin(), end()); }

  void remove(const T& value) {
    for (Iterator at = begin(); at != end();) {
      Iterator following = at.next();
      if (*(*at) == value) erase(at);
      at = following;
    }
  }

  template <class Pred>
  void removeIf(Pred&& pred) {
    for (Iterator at = begin(); at != end();) {
      Iterator following = at.next();
      if (pred(*at)) erase(at);
      at = following;
    }
  }

 private:
  Link sentinel_;
};

using TypedListInt8 = TypedList<int8_t>;
using TypedListInt16 = TypedList<int16_t>;
using TypedListInt32 = TypedList<int32_t>;
using TypedListInt64 = TypedList<int64_t>;
using TypedListUInt8 = TypedList<uint8_t>;
using TypedListUInt16 = TypedList<uint16_t>;
using TypedListUInt32 = TypedList<uint32_t>;
using TypedListUInt64 = TypedList<uint64_t>;
using TypedListSingle = TypedList<float>;
using TypedListDouble = TypedList<double>;
