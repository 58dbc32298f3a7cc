#include "game/ui/SavedAmount.h"

#include "game/entry/GameEntry.h"

namespace Korvath::SavedAmount {

double Read(std::string_view key) { return SettingExtension::GetAmount(GameEntry::Setting(), key); }

}  // namespace Korvath::SavedAmount
