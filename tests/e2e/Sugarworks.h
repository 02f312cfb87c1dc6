#pragma once
// Runs the real `sugarworks` executable for the end-to-end tests: each test gets a fresh folder
// with its own save file (and analytics.jsonl beside it), and the game's own assets.
//
//   Outcome out = Sugarworks({"run", "--autopilot", "--seconds", "30", "--summary", Summary("a")});
//   nlohmann::json a = ReadSummary("a");

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace sw::e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Outcome {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

class Sugarworks : public testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("sw-e2e-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path save = dir / "save.db";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something failed
    }

    // Starts again from nothing: the save file, its companions and the analytics go.
    void FreshSave() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("save.db", 0) == 0 || name == "analytics.jsonl") fs::remove(entry.path());
        }
    }

    // Runs `sugarworks ARGS --save <this test's file> --assets <the game's, or those given>`,
    // without a display whatever the test's own environment has, so that `play` stays headless.
    Outcome Run(std::vector<std::string> args, const std::string& assets = SW_SOURCE_ASSETS) const {
        args.insert(args.begin(), SW_EXECUTABLE);
        for (const char* extra : {"--save", save.c_str(), "--assets", assets.c_str()})
            args.emplace_back(extra);
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<char*> env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view variable(*entry);
            if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=")) continue;
            env.push_back(*entry);
        }
        env.push_back(nullptr);
        pid_t child = 0;
        Outcome outcome;
        if (posix_spawn(&child, SW_EXECUTABLE, &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            if (waitpid(child, &status, 0) == child && WIFEXITED(status))
                outcome.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        return outcome;
    }

    // A run that must succeed; its summary.
    Json RunForSummary(std::vector<std::string> args, const std::string& name) const {
        const fs::path file = dir / (name + ".json");
        args.insert(args.end(), {"--summary", file.string()});
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::ifstream in(file);
        if (!in) return Json();
        return Json::parse(in, nullptr, false);
    }

    // The save file's keys, through `sugarworks save list`.
    std::set<std::string> Keys() const {
        const Outcome outcome = Run({"save", "list"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::set<std::string> keys;
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) keys.insert(line);
        return keys;
    }
    // A stored value, through `sugarworks save get`; null when it is absent.
    Json Stored(const std::string& key) const {
        const Outcome outcome = Run({"save", "get", key});
        if (outcome.status != 0) return Json();
        return Json::parse(outcome.out, nullptr, false);
    }
    void Store(const std::string& key, const Json& value) const {
        const Outcome outcome = Run({"save", "set", key, value.dump()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }

    // The analytics lines written beside the save file, oldest first.
    std::vector<Json> AnalyticsLines() const {
        std::vector<Json> lines;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(Json::parse(line, nullptr, false));
        return lines;
    }

    // The keys a level's participants write: its wallet, facilities, tutorial and entry flag.
    static bool IsLevelKey(const std::string& key) {
        for (const char* prefix : {"PlayerRes/", "Facility/", "Tutorial/", "LevelSequence/"})
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The first facility of `type` in a summary; null when there is none.
    static Json FacilityOf(const Json& summary, const std::string& type) {
        for (const Json& facility : summary.value("facilities", Json::array()))
            if (facility.value("type", "") == type) return facility;
        return Json();
    }

  private:
    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}  // namespace sw::e2e
