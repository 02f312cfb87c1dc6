/*
 * Runs one verb against a save file and turns the outcome into an exit status. The word count is
 * checked first, then the value to set is parsed, then the reading verbs check that the file
 * exists, and only then is the store opened. Each failure returns at once, so later steps rely on
 * the earlier checks. Results go to stdout and problems to stderr, which keeps the output usable
 * in a pipe.
 */
#include "app/SaveCommand.h"

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/save/SaveStore.h"
#include "platform/scene/BoundedJson.h"

namespace sw::app {

int RunSaveCommand(const std::filesystem::path& file, const std::vector<std::string>& words) {
    const std::string verb = words.empty() ? "" : words[0];
    // The count includes the verb itself, so `set KEY JSON` wants 3. Zero stands for an unknown or
    // absent verb and leads to the usage text.
    const std::size_t wanted = verb == "list"                      ? 1
                               : verb == "get" || verb == "delete" ? 2
                               : verb == "set"                     ? 3
                                                                   : 0;
    if (wanted == 0 || words.size() != wanted) {
        std::fprintf(stderr,
                     "usage: sugarworks save list | get KEY | set KEY JSON | delete KEY [--save FILE]\n");
        return 2;
    }
    // Check the value before the file is touched: a bad value changes nothing.
    nlohmann::json value;
    if (verb == "set") {
        platform::Result<nlohmann::json> parsed = platform::ParseBoundedJson(words[2]);
        if (!parsed) {
            std::fprintf(stderr, "sugarworks save: the value is not valid JSON: %s\n",
                         parsed.ErrorMessage().c_str());
            return 1;
        }
        value = std::move(parsed.Value());
    }
    // Only the reading verbs insist on an existing file; set and delete go on to open the store
    // without this check.
    if ((verb == "get" || verb == "list") && !std::filesystem::exists(file)) {
        std::fprintf(stderr, "sugarworks save: %s does not exist\n", file.c_str());
        return 1;
    }
    // A running game holds the file; its next save would overwrite what is set here. A game that
    // is just quitting lets go within moments, so wait a little before refusing.
    platform::SaveStoreOptions options;
    options.lockWait = SAVE_COMMAND_LOCK_WAIT;
    const std::unique_ptr<platform::SaveStore> store = platform::SaveStore::Open(file, options);
    if (!store->IsOpen()) {
        std::fprintf(stderr, "sugarworks save: %s\n", store->OpenProblem().c_str());
        return 1;
    }
    if (verb == "list") {
        for (const std::string& key : store->Keys())
            std::cout << key << "\n";
        return 0;
    }
    // `list` has returned by now, and the other verbs passed the count with at least two words, so
    // index 1 exists.
    const std::string& key = words[1];
    if (verb == "get") {
        std::optional<nlohmann::json> stored = store->LoadJson(key);
        if (!stored) {
            std::fprintf(stderr, "sugarworks save: no value under %s\n", key.c_str());
            return 1;
        }
        std::cout << stored->dump() << "\n";
        return 0;
    }
    const bool done = verb == "set" ? store->SaveJson(key, value) : store->Delete(key);
    if (!done) {
        std::fprintf(stderr, "sugarworks save: could not write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sw::app
