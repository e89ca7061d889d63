#include "app/options.h"
#include "app/page_options.h"
#include "app/program.h"
#include "engine/platform/host.h"

#include <cstdio>

int main(int argc, char** argv)
{
    Korvend::App::Options options;
    // In a page the options come from its address; a key that will not do is named and left out.
    if (auto query = Engine::Host::PageQuery()) {
        auto page = Korvend::App::ReadPageOptions(*query);
        for (auto& problem : page.problems) std::fprintf(stderr, "%s\n", problem.c_str());
        options = page.options;
    } else if (auto exitCode = Korvend::App::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    if (options.checkContent) return Korvend::App::CheckContent(options);
    // Where the platform drives the frames on after main, there is nothing to return yet.
    return Korvend::App::Run(options).value_or(0);
}
