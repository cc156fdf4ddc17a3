// Counts heap allocations and mutex locks made by the thread that asks for it. Every malloc
// family function, operator new and pthread_mutex_lock of this test binary comes through here
// (the executable's definitions take precedence over the C library's).

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>
#include <pthread.h>

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
    // glibc keeps its own entry to the lock under an older symbol version.
    int vozoz_real_pthread_mutex_lock (pthread_mutex_t*);
    __asm__(".symver vozoz_real_pthread_mutex_lock,__pthread_mutex_lock@GLIBC_2.2.5");
}

// Exported so that calls from shared libraries reach these definitions too.
#define VOZOZ_INTERPOSE __attribute__ ((visibility ("default")))

namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long locks = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

namespace realtime
{
void startCounting() noexcept
{
    allocations = 0;
    locks = 0;
    counting = true;
}

Counts stopCounting() noexcept
{
    counting = false;
    return { allocations, locks };
}
} // namespace realtime

extern "C"
{
    VOZOZ_INTERPOSE void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    VOZOZ_INTERPOSE void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    VOZOZ_INTERPOSE void* realloc (void* pointer, size_t size)
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    VOZOZ_INTERPOSE void free (void* pointer)
    {
        __libc_free (pointer);
    }

    VOZOZ_INTERPOSE int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    VOZOZ_INTERPOSE void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    VOZOZ_INTERPOSE int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        if (counting)
            ++locks;
        return vozoz_real_pthread_mutex_lock (mutex);
    }
}

VOZOZ_INTERPOSE void* operator new (std::size_t size)
{
    noteAllocation();
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

VOZOZ_INTERPOSE void* operator new[] (std::size_t size)
{
    return operator new (size);
}

VOZOZ_INTERPOSE void operator delete (void* pointer) noexcept
{
    __libc_free (pointer);
}

VOZOZ_INTERPOSE void operator delete[] (void* pointer) noexcept
{
    __libc_free (pointer);
}

VOZOZ_INTERPOSE void operator delete (void* pointer, std::size_t) noexcept
{
    __libc_free (pointer);
}

VOZOZ_INTERPOSE void operator delete[] (void* pointer, std::size_t) noexcept
{
    __libc_free (pointer);
}
