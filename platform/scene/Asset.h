#pragma once
// A data asset: a file under assets/ holding one object of a registered type (a data sheet, a
// table, a catalogue). Assets are loaded once and shared; code refers to them with Ref<T>.

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace sw::platform {

class AssetDatabase;

class Asset : public Object {
  public:
    [[nodiscard]] const std::string& GetPath() const { return path_; }
    // Called once after the fields are read, for assets whose content is more than their fields
    // (an audio clip's samples from a sound file beside it). Returns the problems met; the loader
    // logs each with the file name and keeps the asset, which should then hold a safe value.
    virtual std::vector<std::string> LoadContent(const AssetDatabase& /*database*/) { return {}; }
    // Problems worth reporting in the asset's values (the loader logs each with the file name).
    [[nodiscard]] virtual std::vector<std::string> Validate() const { return {}; }

  private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace sw::platform
