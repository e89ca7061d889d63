/*
 * Fills in the names that Program::Start gives the runtime for the window title and save folder.
 */
#include "app/identity.h"

namespace Korvend::App {

Engine::ProgramIdentity Identity()
{
    Engine::ProgramIdentity identity;
    identity.title = "Korvend";
    identity.organisation = "Korvend";
    identity.application = "Korvend";
    identity.fileStem = "korvend";
    return identity;
}

} // namespace Korvend::App
