// SPDX-License-Identifier: GPL-3.0-or-later
// TypedList: every operation on every one of the ten element types, and the link invariants.
#include "engine/typed_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Every member of every instance is compiled, used or not.
template class TypedList<int8_t>;
template class TypedList<int16_t>;
template class TypedList<int32_t>;
template class TypedList<int64_t>;
template class TypedList<uint8_t>;
template class TypedList<uint16_t>;
template class TypedList<uint32_t>;
template class TypedList<uint64_t>;
template class TypedList<float>;
template class TypedList<double>;

namespace {

// Dereferencing an iterator gives a pointer to the element, hence **it. removeIf's predicate also
// takes T*.
template <class T>
std::vector<T> values(const TypedList<T>& list) {
  std::vector<T> out;
  // Walk both ways: the prev links must mirror the next links.
  for (auto it = list.begin(); it != list.end(); ++it) out.push_back(**it);
  std::vector<T> backwards;
  // The backward walk starts at end().prev(), the last element, and ends when -- wraps back to
  // end(), so end joins both ends of the chain.
  for (auto it = list.end().prev(); it != list.end(); --it) backwards.insert(backwards.begin(), **it);
  EXPECT_EQ(out, backwards);
  EXPECT_EQ(list.size(), out.size());
  return out;
}

template <class T>
class TypedListTest : public ::testing::Test {};

using ElementTypes = ::testing::Types<int8_t, int16_t, int32_t, int64_t, uint8_t, uint16_t,
                                      uint32_t, uint64_t, float, double>;
// Each TYPED_TEST below runs once for every one of the ten types in ElementTypes.
TYPED_TEST_SUITE(TypedListTest, ElementTypes);

TYPED_TEST(TypedListTest, Operations) {
  using T = TypeParam;
  using V = std::vector<T>;
  TypedList<T> list;
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.begin() == list.end());

  list.pushBack(T(2));
  list.pushBack(T(3));
  list.pushFront(T(1));
  EXPECT_EQ(values(list), (V{1, 2, 3}));
  EXPECT_EQ(list.front(), T(1));
  EXPECT_EQ(list.back(), T(3));

  // insert places 9 before the second element and returns an iterator to the new element.
  auto at = list.insert(list.begin().next(), T(9));
  EXPECT_EQ(**at, T(9));
  EXPECT_EQ(values(list), (V{1, 9, 2, 3}));
  // The count form inserts 2 copies of 7 before end, i.e. at the back.
  list.insert(list.end(), 2, T(7));
  EXPECT_EQ(values(list), (V{1, 9, 2, 3, 7, 7}));

  // erase returns an iterator to the element that followed the erased one.
  auto after = list.erase(at);
  EXPECT_EQ(**after, T(2));
  list.popFront();
  list.popBack();
  EXPECT_EQ(values(list), (V{2, 3, 7}));

  list.pushBack(T(2));
  // remove deletes every equal element, so both 2s go.
  list.remove(T(2));
  EXPECT_EQ(values(list), (V{3, 7}));
  list.insert(list.begin(), 3, T(5));
  list.removeIf([](T* v) { return *v == T(5) || *v == T(3); });
  EXPECT_EQ(values(list), (V{7}));

  TypedList<T> other;
  // Range insert copies [begin, end) from another list.
  other.insert(other.begin(), list.begin(), list.end());
  other.pushBack(T(8));
  EXPECT_EQ(values(other), (V{7, 8}));
  other.erase(other.begin(), other.end());
  EXPECT_EQ(other.size(), 0u);

  list.clear();
  EXPECT_TRUE(list.begin() == list.end());
  // removeIf and remove on an empty list must do nothing.
  list.removeIf([](T*) { return 1; });  // on an empty list: nothing
  list.remove(T(0));
}

TYPED_TEST(TypedListTest, Assign) {
  using T = TypeParam;
  using V = std::vector<T>;
  TypedList<T> source;
  for (int i = 1; i <= 4; ++i) source.pushBack(T(i));

  TypedList<T> longer;
  for (int i = 0; i < 6; ++i) longer.pushBack(T(0));
  // Assigning the 4-element source to this 6-element list reuses the first nodes in place and
  // drops the other two, so an iterator to the front stays equal to begin.
  auto kept = longer.begin();  // overwritten in place, not replaced
  longer = source;
  EXPECT_EQ(values(longer), (V{1, 2, 3, 4}));
  EXPECT_TRUE(kept == longer.begin());

  TypedList<T> shorter;
  shorter.pushBack(T(9));
  shorter = source;
  EXPECT_EQ(values(shorter), (V{1, 2, 3, 4}));
  TypedList<T>& same = shorter;
  // Self-assignment through a reference leaves the contents intact.
  shorter = same;
  EXPECT_EQ(values(shorter), (V{1, 2, 3, 4}));

  TypedList<T> copy(source);
  EXPECT_EQ(values(copy), (V{1, 2, 3, 4}));

  TypedList<T> range;
  // The range starts at the second element and stops before the last, giving 2,3.
  range.assign(source.begin().next(), source.end().prev());
  EXPECT_EQ(values(range), (V{2, 3}));

  range.assign(3, T(6));
  EXPECT_EQ(values(range), (V{6, 6, 6}));
  range.assign(1, T(5));
  EXPECT_EQ(values(range), (V{5}));
  // A count of 0 empties the list.
  range.assign(0, T(5));
  EXPECT_EQ(range.size(), 0u);
}

}  // namespace
