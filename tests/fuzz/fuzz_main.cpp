// One libFuzzer program per case; KORVEND_FUZZ_CASE names the case function.
#include "fuzz_cases.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!Korvend::Fuzz::KORVEND_FUZZ_CASE(data, size)) std::abort();
    return 0;
}
