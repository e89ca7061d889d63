#include "app/options.h"
#include "app/program.h"

int main(int argc, char** argv)
{
    Korvend::App::Options options;
    if (auto exitCode = Korvend::App::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.checkContent) return Korvend::App::CheckContent(options);
    return Korvend::App::Run(options);
}
