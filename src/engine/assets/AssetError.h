// The error a failed asset read raises inside the asset module. It never leaves
// the module through a load: AssetManager turns it into the failure answer.
#pragma once

#include <stdexcept>
#include <string>

namespace Korvath::Engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Korvath::Engine
