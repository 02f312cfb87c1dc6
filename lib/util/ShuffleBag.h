#pragma once
// A list that hands out its items in random order without repeats: Next() gives every item once
// per pass before any comes out again, then a new pass begins with all of them eligible (so the
// last item of one pass may also be the first of the next).
//
//   ShuffleBag<int> bag{1, 2, 3};
//   int a = bag.Next(), b = bag.Next(), c = bag.Next();   // 1, 2 and 3 in some order
//
// The items at indices above `cursor` have come out in this pass. Changing the list's length
// starts a new pass; reading and overwriting items leaves the pass alone. The random picks come
// from the library's engine (GameUtil::RandomEngine), so a seeded run repeats.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "lib/util/GameUtil.h"

namespace sw::lib {

template <typename T>
class ShuffleBag {
  public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    ShuffleBag() = default;
    ShuffleBag(std::initializer_list<T> initial)
        : ShuffleBag(std::span<const T>(initial.begin(), initial.size())) {}
    explicit ShuffleBag(std::span<const T> initial) {
        for (const T& item : initial)
            Add(item);
    }

    // The next item at random; the default T when the bag is empty.
    T Next() {
        if (cursor <= 0) {
            // The last one left of the pass sits at index 0; handing it out ends the pass.
            cursor = Count() - 1;
            return data.empty() ? T{} : data[0];
        }
        std::uniform_int_distribution<std::int32_t> pick(0, cursor);
        const auto i = static_cast<std::size_t>(pick(GameUtil::RandomEngine()));
        const auto last = static_cast<std::size_t>(cursor);
        // The taken item goes to the drawn end of the list, the one it displaces into its place.
        std::swap(data[i], data[last]);
        --cursor;
        return data[last];
    }

    [[nodiscard]] std::int32_t Cursor() const { return cursor; }

    void Add(T item) {
        data.push_back(std::move(item));
        reShuffle();
    }
    void Insert(std::int32_t index, T item) {
        assert(index >= 0 && index <= Count() && "ShuffleBag::Insert index out of range");
        data.insert(data.begin() + index, std::move(item));
        reShuffle();
    }
    void RemoveAt(std::int32_t index) {
        assert(InRange(index) && "ShuffleBag::RemoveAt index out of range");
        data.erase(data.begin() + index);
        reShuffle();
    }
    // Removes the first item equal to `item`. When there is none, nothing changes, the pass
    // included.
    bool Remove(const T& item) {
        const auto found = std::find(data.begin(), data.end(), item);
        if (found == data.end()) return false;
        data.erase(found);
        reShuffle();
        return true;
    }
    // Starts a new pass: every item is eligible again.
    void reShuffle() { cursor = Count() - 1; }
    void Clear() {
        data.clear();
        reShuffle();
    }

    // Reading and overwriting items leaves the pass as it is.
    [[nodiscard]] const T& operator[](std::int32_t index) const {
        assert(InRange(index) && "ShuffleBag index out of range");
        return data[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] T& operator[](std::int32_t index) {
        assert(InRange(index) && "ShuffleBag index out of range");
        return data[static_cast<std::size_t>(index)];
    }
    // -1 when absent.
    [[nodiscard]] std::int32_t IndexOf(const T& item) const {
        const auto found = std::find(data.begin(), data.end(), item);
        return found == data.end() ? -1 : static_cast<std::int32_t>(found - data.begin());
    }
    [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Copies the items in list order into `array` from `arrayIndex` on; the array must have room.
    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
        assert(arrayIndex >= 0 && static_cast<std::size_t>(arrayIndex) + data.size() <= array.size() &&
               "ShuffleBag::CopyTo needs room for every item");
        std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
    }
    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(data.size()); }
    [[nodiscard]] bool IsReadOnly() const { return false; }

    // In list order.
    [[nodiscard]] iterator begin() { return data.begin(); }
    [[nodiscard]] iterator end() { return data.end(); }
    [[nodiscard]] const_iterator begin() const { return data.begin(); }
    [[nodiscard]] const_iterator end() const { return data.end(); }

  private:
    [[nodiscard]] bool InRange(std::int32_t index) const { return index >= 0 && index < Count(); }

    std::vector<T> data;
    // The highest index still eligible in this pass.
    std::int32_t cursor = -1;
};

}  // namespace sw::lib
