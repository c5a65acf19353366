// The libFuzzer side of one target: its main is libFuzzer's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTargets.h"

// Defines the two C functions libFuzzer looks up by name: the first runs fuzz::Init once before
// the first input, the second passes each input to the entry as a view of libFuzzer's own buffer,
// valid only during that call.
#define RIVET_FUZZ_TARGET(entry)                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
        fuzz::Init();                                                         \
        return 0;                                                             \
    }                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        entry(std::string_view(reinterpret_cast<const char*>(data), size));   \
        return 0;                                                             \
    }
