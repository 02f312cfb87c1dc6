#pragma once
// A scene fault met in play code tends to repeat every frame, every play or every save. A
// component holds one LogOnce member per kind of fault and reports through it: the first call
// writes the line, every later one is dropped, so the log names the fault without a flood. A
// fault that varies by key (a kind, a slot) keeps one LogOnce per key in a map or an array.

#include <fmt/format.h>

#include <utility>

#include "platform/core/Log.h"

namespace sw::platform {

class LogOnce {
  public:
    template <typename... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        if (Claim()) LogLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        if (Claim()) LogLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // True once the line has been written.
    [[nodiscard]] bool HasLogged() const { return logged_; }

  private:
    bool Claim() {
        if (logged_) return false;
        logged_ = true;
        return true;
    }

    bool logged_ = false;
};

}  // namespace sw::platform
