#pragma once
// The debug console: named commands with a description and an optional integer argument, run
// from the command line (`--console "coin 5"`), standard input or an in-window prompt. A line it
// cannot run (unknown name, bad argument) answers with the list of commands; nothing else happens.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {

class DebugConsole final : public Service {
  public:
    using Handler = std::function<void(std::optional<int> argument)>;

    struct Command {
        std::string name;
        std::string description;
        Handler run;
    };

    // The world's console, made on first use.
    [[nodiscard]] static DebugConsole& Of(World& world);

    // Registers (or replaces) a command. Names are single words.
    void Register(std::string name, std::string description, Handler run);
    void Unregister(std::string_view name);

    // Runs one line ("name" or "name 12"). Returns what the console answers: empty after a command
    // ran, else the reason and the list of commands.
    std::string Execute(std::string_view line);

    [[nodiscard]] const std::vector<Command>& Commands() const { return commands_; }
    [[nodiscard]] std::string Help() const;

  private:
    std::vector<Command> commands_;
};

}  // namespace sw::platform
