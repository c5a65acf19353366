// The pool that coroutine frames are carved from: free lists per 64-byte size
// class, refilled from the heap only when a class runs dry.
#include "host/core/Routine.h"

#include <new>

namespace host {

namespace {
constexpr size_t kGranule = 64;
constexpr size_t kClasses = 64;  // frames up to 4 KiB are pooled; larger ones are rare and go to the heap
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[kClasses];
size_t liveBlocks = 0;

size_t ClassOf(size_t size) {
    return (size + kGranule - 1) / kGranule;
}
}  // namespace

void* RoutinePool::Allocate(size_t size) {
    ++liveBlocks;
    size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    return ::operator new(c* kGranule);
}

void RoutinePool::Free(void* block, size_t size) {
    --liveBlocks;
    size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

size_t RoutinePool::LiveBlocks() {
    return liveBlocks;
}

}  // namespace host
