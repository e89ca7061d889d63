// Writes korvend.6 from the page's template and the program's own --help (a build step).

#include "app/man_page.h"
#include "app/options.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream pageTemplate;
    pageTemplate << in.rdbuf();
    // A template that could not be opened has left its fail state on the stream.
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::string page = Korvend::App::ManPage(pageTemplate.str(), Korvend::App::HelpText(), KORVEND_VERSION);
    // Binary mode keeps each line end a single '\n' on systems where text mode would rewrite it.
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    // Closing writes out what is still buffered, so a full disk shows in the check below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
