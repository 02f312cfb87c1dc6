#pragma once
// The outcome of an operation on outside input: a value, or an error message with its context.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sw::platform {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    [[nodiscard]] bool Ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return Ok(); }
    [[nodiscard]] T& Value() { return std::get<T>(state_); }
    [[nodiscard]] const T& Value() const { return std::get<T>(state_); }
    [[nodiscard]] const std::string& ErrorMessage() const { return std::get<Error>(state_).message; }

  private:
    std::variant<T, Error> state_;
};

struct Done {};
using Status = Result<Done>;
inline Status OkStatus() {
    return Done{};
}

}  // namespace sw::platform
