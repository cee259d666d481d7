// One libFuzzer target of DecoderTargets.h, chosen when it is built (EVENKEEL_FUZZ_TARGET).
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/DecoderTargets.h"

namespace {

const keel::fuzz::DecoderTarget& Target() {
    static const keel::fuzz::DecoderTarget* target =
        keel::fuzz::FindDecoderTarget(EVENKEEL_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "No decoder target named %s\n", EVENKEEL_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused input is logged; at thousands of inputs a second that is only noise.
    spdlog::set_level(spdlog::level::off);
    Target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target().run({reinterpret_cast<const char*>(data), size});
    return 0;
}
