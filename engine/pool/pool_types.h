/*
 * Declares the pool's registration step, which RegisterEngineTypes calls at its turn.
 */
#pragma once

namespace Engine {
class TypeRegistry;
void RegisterPoolTypes(TypeRegistry& registry);
} // namespace Engine
