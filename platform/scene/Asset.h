#pragma once
// A data asset: a file under assets/ holding one object of a registered type (a data sheet, a
// table, a catalogue). Assets are loaded once and shared; code refers to them with Ref<T>.

#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace sw::platform {

class Asset : public Object {
public:
    [[nodiscard]] const std::string& GetPath() const { return path_; }
    // Problems worth reporting in the asset's values (the loader logs each with the file name).
    [[nodiscard]] virtual std::vector<std::string> Validate() const { return {}; }

private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace sw::platform
