// The 32-bit enums of a trainee's road through the school, also used for the
// side of the street it came from and the direction a queue grows in.
#pragma once

#include <cstdint>

namespace Korvath {

enum class TraineeStatus : std::int32_t { Free = 0, Wait = 1, Moving = 2, Registering = 3, Training = 4 };

enum class TraineeDestination : std::int32_t { None = 0, SpawnArea = 1, RegisteredArea = 2, TrainingArea = 3 };

enum class Direction : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace Korvath
