#pragma once
// The engine's log. Play code logs nothing; engine services and development tools report data
// errors here ("log and return a safe value"). Tests capture lines with a LogCapture.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

enum class LogLevel { Info, Warning, Error };

// Receives every line; the default sink writes to stderr. Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

void LogLine(LogLevel level, std::string_view text);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Collects log lines for as long as it lives (and keeps them off stderr); nests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    [[nodiscard]] int Count(LogLevel level) const;
    // True when some line contains the fragment.
    [[nodiscard]] bool Contains(std::string_view fragment) const;

  private:
    std::vector<Line> lines_;
    LogSink previous_;
};

}  // namespace sw::platform
