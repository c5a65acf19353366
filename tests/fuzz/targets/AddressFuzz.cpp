/*
 * Hooks fuzz::Address up as a libFuzzer entry or a replayed target.
 */
#include "targets/FuzzMain.h"

RIVET_FUZZ_TARGET(fuzz::Address)
