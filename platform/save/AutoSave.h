#pragma once
// The automatic-save manager: objects register a key with a way to write their state out and a
// way to take it back; SaveAll writes every registered object in one batch and LoadAll hands
// each object its stored value. A development aid (the TestAutoSave behaviour); the game's own
// saving goes through the game manager in a fixed order.
//
// Usage rules
// - Register returns a Registration; the object stays registered while the Registration lives
//   (or until Unregister()). A Registration may outlive its AutoSave harmlessly.
// - Registering a key that is already registered logs a warning and replaces the older entry
//   (the newest object wins), whose Registration then does nothing.
// - Objects are saved and loaded in the order they registered in.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"

namespace sw::platform {

class AutoSave {
  public:
    using SaveFunction = std::function<nlohmann::json()>;
    using LoadFunction = std::function<void(const nlohmann::json&)>;

    class Registration {
      public:
        Registration() = default;
        ~Registration() { Unregister(); }
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        void Unregister();
        [[nodiscard]] bool Active() const;

      private:
        friend class AutoSave;
        struct State;
        Registration(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    AutoSave();
    ~AutoSave();
    AutoSave(const AutoSave&) = delete;
    AutoSave& operator=(const AutoSave&) = delete;

    [[nodiscard]] Registration Register(std::string key, SaveFunction save, LoadFunction load);

    // Writes every registered object in one batch; true when the batch reached the file.
    bool SaveAll(SaveStore& store) const;
    // Hands each registered object its stored value; objects whose key is absent (or whose value
    // is not JSON) are skipped. Returns how many were loaded.
    int LoadAll(const SaveStore& store) const;

    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] std::vector<std::string> RegisteredKeys() const;

  private:
    std::shared_ptr<Registration::State> state_;
};

}  // namespace sw::platform
