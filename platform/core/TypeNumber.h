#pragma once
// A dense number per type, handed out on first use and counted apart for each Family: an index into
// a table (the world's services, the per-class answers of "is this a T") that a lookup reads with a
// load instead of hashing the type's name.

#include <cstddef>

namespace sw::platform {

template <typename Family>
class TypeNumber {
  public:
    template <typename T>
    [[nodiscard]] static std::size_t Of() {
        static const std::size_t number = next_++;
        return number;
    }

  private:
    inline static std::size_t next_ = 0;
};

}  // namespace sw::platform
