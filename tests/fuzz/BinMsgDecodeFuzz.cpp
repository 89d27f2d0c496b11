/*
 * Hands each fuzz input to CheckDecode and aborts on a reported problem, so libFuzzer records the
 * input as a crash.
 */
#include "fuzz/BinMsgChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto problem = Persistence::Testing::CheckDecode(std::span(data, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
