// Under the leak checker only: the GL driver is unloaded when the video closes,
// before the check at exit, and what its globals still pointed to would be
// reported as leaked. Called once a renderer is open, this keeps every library
// loaded by then loaded to the end. Elsewhere it does nothing.
#pragma once

namespace Korvath::Engine {

void KeepLibrariesLoadedForTheLeakCheck();

}  // namespace Korvath::Engine
