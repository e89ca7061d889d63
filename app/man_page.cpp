/*
 * Builds the manual page by reading the help text back into options and writing them out as roff.
 * ManPage fills the placeholders of the template; the option part goes through ParseHelp, which
 * splits the lines, and OptionsSection, which formats them with RoffText doing the escaping.
 */
#include "app/man_page.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace Korvend::App {
namespace {

struct HelpOption {
    std::string names; // "-h,--help"
    std::string type;  // "INT:POSINT", or empty for a flag
    std::string description;
};

std::string Trim(std::string_view s)
{
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// Option lines are indented and start with '-'; indented lines that do not carry on the one above.
std::vector<HelpOption> ParseHelp(std::string_view help)
{
    std::vector<HelpOption> options;
    std::istringstream in{std::string(help)};
    std::string line;
    while (std::getline(in, line)) {
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        std::string text = Trim(line);
        // Unindented lines before the first option, such as the usage line and headings, are
        // passed over; after it the first one with text ends the list.
        if (!indented) {
            if (!text.empty() && !options.empty()) break; // a later section of the help
            continue;
        }
        if (text.empty()) continue;
        if (text[0] != '-') {
            // Text ahead of the first option has nothing to belong to and is dropped.
            if (!options.empty()) options.back().description += (options.back().description.empty() ? "" : " ") + text;
            continue;
        }
        // The description starts after the first gap of two or more spaces.
        auto gap = text.find("  ");
        // From "--seed UINT   Seed of the generator" the head is "--seed UINT", giving the name
        // "--seed" and the type "UINT". With no gap the whole line is the head, and the
        // description comes from the lines below.
        std::string head = Trim(text.substr(0, gap));
        HelpOption option;
        if (gap != std::string::npos) option.description = Trim(text.substr(gap));
        auto space = head.find(' ');
        option.names = head.substr(0, space);
        if (space != std::string::npos) option.type = Trim(head.substr(space));
        options.push_back(std::move(option));
    }
    return options;
}

std::string OptionsSection(std::string_view help)
{
    std::string out;
    for (auto& option : ParseHelp(help)) {
        out += ".TP\n";
        std::string names;
        std::istringstream parts(option.names);
        for (std::string name; std::getline(parts, name, ',');)
            names += (names.empty() ? "" : ", ") + ("\\fB" + RoffText(name) + "\\fR");
        if (!option.type.empty()) names += " \\fI" + RoffText(option.type) + "\\fR";
        out += names + "\n" + RoffText(option.description) + "\n";
    }
    return out;
}

void ReplaceAll(std::string& s, std::string_view what, std::string_view with)
{
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // cannot loop.
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

} // namespace

std::string RoffText(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    bool optionWord = false;
    for (char c : text) {
        // roff takes a '.' or an apostrophe in the first column for a request; \& prints nothing
        // and moves it out of that column.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        // In "--save-dir" the first '-' sets the flag, which holds up to the next blank or
        // bracket, so all three hyphens become \-. In "per-user" the '-' follows a letter and
        // stays plain.
        if (c == ' ' || c == '\t' || c == '\n' || c == '(' || c == '[') optionWord = false;
        else if (c == '-' && (lineStart || out.empty() || !std::isalnum(static_cast<unsigned char>(out.back()))))
            optionWord = true;
        if (c == '\\') out += "\\e";
        else if (c == '-' && optionWord) out += "\\-";
        else out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string ManPage(std::string_view pageTemplate, std::string_view help, std::string_view version)
{
    std::string page(pageTemplate);
    ReplaceAll(page, "@VERSION@", version);
    std::string options = OptionsSection(help);
    // The placeholder is matched with its line end because the section brings its own; otherwise
    // an empty line would be left behind.
    ReplaceAll(page, "@OPTIONS@\n", options);
    return page;
}

} // namespace Korvend::App
