// Strict parsing of korvath's command line, through CLI11: "--opt value" and
// "--opt=value" alike; an unknown option, a missing value or a malformed number
// is an error with a message naming it, never a guess. Given twice, an option
// takes its last value.
#pragma once

#include "engine/app/ApplicationOptions.h"

#include <span>
#include <string>
#include <string_view>

namespace Korvath::Engine {

struct CommandLineResult {
    ApplicationOptions options;
    bool help = false;
    bool version = false;
    std::string error;  // empty when the line was valid
};

class CommandLine {
public:
    // args excludes the program name.
    [[nodiscard]] static CommandLineResult Parse(std::span<const std::string_view> args);
    [[nodiscard]] static std::string Usage();
};

}  // namespace Korvath::Engine
