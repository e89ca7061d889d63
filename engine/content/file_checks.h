#pragma once
// Checks of the content files that string fields name (fonts, sounds), so that a file the game
// would fail to use at run time is reported when the content loads.

#include <string>
#include <string_view>

namespace Engine {

class Runtime;

// What is wrong with the font `relative` ("fonts/DejaVuSans.ttf"), or nothing.
std::string FontFileProblem(Runtime& runtime, std::string_view relative);
// What is wrong with the clip `name` ("Hit", the file sounds/Hit.wav), or nothing; an empty name is no clip.
std::string SoundFileProblem(Runtime& runtime, std::string_view name);

} // namespace Engine
