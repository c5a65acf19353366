// One fuzz target: RIVET_FUZZ_TARGET(entry) in a file tests/fuzz/targets/<Name>Fuzz.cpp. In
// the fuzz build it is the target's libFuzzer entry; in the suite it registers the entry under
// the file's name, so that the replay runs the target's seeds and past findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTargets.h"

#ifndef RIVET_FUZZ_NAME
#error "a fuzz target's name comes from its file name (CMakeLists.txt)"
#endif

#ifdef RIVET_FUZZ_MAIN
#define RIVET_FUZZ_TARGET(entry)                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
        fuzz::Init();                                                         \
        return 0;                                                             \
    }                                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        entry(std::string_view(reinterpret_cast<const char*>(data), size));   \
        return 0;                                                             \
    }
#else
#define RIVET_FUZZ_TARGET(entry) \
    [[maybe_unused]] static const bool rivetFuzzRegistered = fuzz::Register(RIVET_FUZZ_NAME, &entry);
#endif
