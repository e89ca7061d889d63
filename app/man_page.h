#pragma once
// The manual page, korvend.6: the hand-written parts of packaging/korvend.6.in around an OPTIONS
// section made from the program's own --help, so the page cannot list options the program lacks.

#include <string>
#include <string_view>

namespace Korvend::App {

// The template with its "@VERSION@" replaced and its "@OPTIONS@" line turned into one tagged
// paragraph per option of `help` (CLI11's layout: names and argument type, then the description,
// which may go on over indented lines).
std::string ManPage(std::string_view pageTemplate, std::string_view help, std::string_view version);

// Plain text made safe for roff: backslashes kept, no line taken for a request, and the hyphens of
// option names (words starting with '-') written as minus signs, so they can be copied.
std::string RoffText(std::string_view text);

} // namespace Korvend::App
