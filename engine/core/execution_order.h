#pragma once
// The execution orders in use, lowest first. Creation, enabling, starting and every per-frame call of
// a frame run lower orders first; equal orders run in creation order (see Runtime::Frame).

namespace Engine::ExecutionOrder {

// The framework's root manager: it sets up every other manager, so it runs before them all.
constexpr int Root = -100;
// A scene's managers (game, level, pools, enemies): the state they reset when created is what
// everything after them reads.
constexpr int Managers = -50;
// The owners of a scene's pieces (the buttons manager): after the game manager, before the pieces
// that look them up when they start.
constexpr int Owners = -45;
// The interface manager: before the screens that reach it.
constexpr int Interface = -20;
// Paged layouts: they place their pages before the pages' own components run.
constexpr int Layout = -10;
// Everything else.
constexpr int Default = 0;

} // namespace Engine::ExecutionOrder
