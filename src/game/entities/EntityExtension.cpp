/*
 * Counts entity ids down from zero, which is never handed out.
 */
#include "game/entities/EntityExtension.h"

namespace Korvath::EntityExtension {
namespace {
int s_SerialId = 0;
}

int GenerateSerialId() { return --s_SerialId; }

}  // namespace Korvath::EntityExtension
