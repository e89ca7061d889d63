/*
 * Checks how the program's help text is turned into a roff manual page. ManPage fills the
 * placeholders of a hand-written template and passes the text through RoffText, which escapes what
 * roff would misread. The first two tests pin exact output for made-up input; the last joins the
 * real template with the real help.
 */
#include "app/man_page.h"
#include "app/options.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace Korvend::App {
namespace {

// CLI11's layout, with a name too long for the column and a description that starts with a dot.
constexpr const char* Help = R"(Korvend: a game.
Usage: korvend [OPTIONS]

Options:
  -h,--help                       Print this help message and exit
  --frames INT:POSITIVE           Stop after this many frames (headless default: 600)
  --a-rather-long-option-name TEXT:DIR
                                  Pictures go here (see --screenshot-dir)
  --dots                          .starts with a dot, has a back\slash

Subcommands:
  never an option
)";

// The usage line and the Subcommands section must leave no trace in the page. The long option's
// description, on a line of its own in the help, must still join its option.
TEST(ManPage, EveryOptionOfTheHelpBecomesATaggedParagraphInsideTheHandWrittenParts)
{
    std::string page =
        ManPage(".TH KORVEND 6 \"\" \"korvend @VERSION@\"\n.SH OPTIONS\n@OPTIONS@\n.SH FILES\nsaves\n", Help, "1.2.3");
    EXPECT_EQ(page,
              ".TH KORVEND 6 \"\" \"korvend 1.2.3\"\n"
              ".SH OPTIONS\n"
              ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint this help message and exit\n"
              ".TP\n\\fB\\-\\-frames\\fR \\fIINT:POSITIVE\\fR\nStop after this many frames (headless default: 600)\n"
              ".TP\n\\fB\\-\\-a\\-rather\\-long\\-option\\-name\\fR \\fITEXT:DIR\\fR\n"
              "Pictures go here (see \\-\\-screenshot\\-dir)\n"
              ".TP\n\\fB\\-\\-dots\\fR\n\\&.starts with a dot, has a back\\eslash\n"
              ".SH FILES\nsaves\n");
}

TEST(ManPage, RoffTextKeepsWordsAndMakesOptionNamesMinusSigns)
{
    // A hyphen inside a word stays, but a word that begins with one, even after a bracket, has all
    // its hyphens escaped. A line starting with a dot or quote gets \& in front, as roff would
    // otherwise read it as a request.
    const std::pair<const char*, const char*> cases[] = {
        {"per-user data folder", "per-user data folder"},
        {"see --save-dir", "see \\-\\-save\\-dir"},
        {"(-1 or [-2])", "(\\-1 or [\\-2])"},
        {"'quoted first\n.dot next", "\\&'quoted first\n\\&.dot next"},
        {"C:\\saves", "C:\\esaves"},
    };
    for (auto [text, roff] : cases) EXPECT_EQ(RoffText(text), roff) << text;
}

// The built page from the real template and the program's help: nothing left unfilled, and every
// long option the program takes is listed.
TEST(ManPage, TheShippedPageListsEveryOptionOfTheProgram)
{
    std::string pageTemplate = Engine::Testing::ReadFileBytes(std::string(KORVEND_PACKAGING) + "/korvend.6.in");
    std::string page = ManPage(pageTemplate, HelpText(), KORVEND_VERSION);
    EXPECT_EQ(page.find('@'), std::string::npos);
    // Kept in a variable because the regex iterator points into the string for the whole loop.
    std::string help = HelpText();
    std::regex option("--[a-z-]+");
    int listed = 0;
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it, ++listed) {
        std::string roff = RoffText(it->str());
        // The closing \fR makes the name match in full: a page with only --frames would not
        // satisfy --frame.
        EXPECT_NE(page.find("\\fB" + roff + "\\fR"), std::string::npos) << it->str();
    }
    // Fails if the pattern matched nothing and the loop checked no option.
    EXPECT_GT(listed, 0);
}

} // namespace
} // namespace Korvend::App
