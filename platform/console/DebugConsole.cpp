/*
 * Parses a console line into a command name and an optional whole number, finds the command and
 * runs its handler. Register keeps the list sorted with one entry per name, so Help prints it in
 * name order. Execute checks the name and then the argument before it calls a handler, and its
 * answer is empty only once the handler has run.
 */
#include "platform/console/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace sw::platform {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here, as substr would throw with npos as its start.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

DebugConsole& DebugConsole::Of(World& world) {
    if (DebugConsole* console = world.FindService<DebugConsole>()) return *console;
    return world.AddService(std::make_unique<DebugConsole>());
}

void DebugConsole::Register(std::string name, std::string description, Handler run) {
    Unregister(name);
    commands_.push_back({std::move(name), std::move(description), std::move(run)});
    std::sort(commands_.begin(), commands_.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
}

void DebugConsole::Unregister(std::string_view name) {
    std::erase_if(commands_, [&](const Command& c) { return c.name == name; });
}

std::string DebugConsole::Help() const {
    std::string text = "commands:\n";
    for (const Command& c : commands_)
        text += "  " + c.name + "  " + c.description + "\n";
    return text;
}

std::string DebugConsole::Execute(std::string_view line) {
    line = Trim(line);
    const auto space = line.find_first_of(" \t");
    // Without a space the count is npos and the name is the whole line.
    const std::string_view name = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    auto command =
        std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
    if (command == commands_.end()) {
        return "unknown command '" + std::string(name) + "'\n" + Help();
    }
    std::optional<int> argument;
    if (!rest.empty()) {
        int value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // Parsing stops at the first non-digit, so "12x" reads as 12 but leaves end short and is
        // refused; "+5" and values too big for an int come back as errors.
        if (error != std::errc() || end != rest.data() + rest.size()) {
            return "'" + std::string(rest) + "' is not a whole number\n" + Help();
        }
        argument = value;
    }
    // A copy: the command may register or unregister commands.
    const Handler run = command->run;
    // An omitted argument arrives as nullopt, which the handler can tell from an explicit 0.
    run(argument);
    return {};
}

}  // namespace sw::platform
