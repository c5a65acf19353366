// Counts every heap allocation of the process by interposing the C allocator;
// operator new, SDL, SQLite and Box2D all end up here.
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> trap{false};
// RIVET_BENCH_TRAP=all: every allocation of a measured frame stops, not only its first.
const bool trapAll = [] {
    const char* v = std::getenv("RIVET_BENCH_TRAP");
    return v && std::strcmp(v, "all") == 0;
}();

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Under a debugger, the first allocation of a measured frame stops where it is made.
    if (trapAll ? trap.load(std::memory_order_relaxed) : trap.exchange(false, std::memory_order_relaxed))
        std::raise(SIGTRAP);
}
}  // namespace

namespace bench {
uint64_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
void TrapAllocations(bool on) {
    trap.store(on, std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {
void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    Count();
    return __libc_realloc(block, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;
}
void free(void* block) {
    __libc_free(block);
}
}
