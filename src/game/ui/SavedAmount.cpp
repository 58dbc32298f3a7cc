#include "game/ui/SavedAmount.h"

#include "framework/setting/SettingManager.h"
#include "game/flow/GameEntry.h"

#include <charconv>
#include <string>

namespace Korvath::SavedAmount {

double Read(std::string_view key) {
    const std::string text = GameEntry::Setting().GetString(std::string(key), "0");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? value : 0;
}

}  // namespace Korvath::SavedAmount
