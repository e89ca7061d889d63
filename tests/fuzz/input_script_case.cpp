/*
 * Feeds arbitrary bytes to the input script parser: a refusal must carry an error text, and an
 * accepted script must parse again from its written form with equal events.
 */
#include "fuzz_cases.h"

#include "engine/input/input_script.h"

#include <string>
#include <string_view>

namespace Korvend::Fuzz {

bool InputScriptCase(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::InputScript script;
    std::string error;
    if (!Engine::ParseInputScript(text, "fuzz.txt", script, error)) return !error.empty();
    Engine::InputScript again;
    if (!Engine::ParseInputScript(Engine::WriteInputScript(script), "written.txt", again, error)) return false;
    return again.events == script.events;
}

} // namespace Korvend::Fuzz
