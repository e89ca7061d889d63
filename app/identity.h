#pragma once
// The korvend program's name where the player sees it or finds its files. Changing the data
// folder's names would lose every player's saves.

#include "engine/core/program_identity.h"

namespace Korvend::App {

Engine::ProgramIdentity Identity();

} // namespace Korvend::App
