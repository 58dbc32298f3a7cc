// Under the leak checker only (a no-op otherwise): keeps every library loaded
// so far loaded to the end of the process. The GL driver is unloaded when the
// video closes, before the check at exit, and what its globals still pointed to
// would be reported as leaked. Call it once a renderer is open.
#pragma once

namespace Korvath::Engine {

void KeepLibrariesLoadedForTheLeakCheck();

}  // namespace Korvath::Engine
