/*
 * Counts allocations by defining malloc, calloc and realloc in the program itself, each adding one
 * to a shared atomic counter before handing over to glibc's own entry points. Frees are not
 * subtracted, so the difference of two readings is calls made, not blocks still held.
 */
#include "bench/support/HeapAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

long HeapAllocations() { return g_allocations; }

// operator new goes through malloc, so every allocation passes one of these.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size)
{
    ++g_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++g_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    ++g_allocations;
    return __libc_realloc(p, size);
}
}

void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
