/*
 * Probes AVX2 and AVX-512 F, VL and DQ once at static initialisation on x86; elsewhere both flags
 * are false.
 */
#include "CpuFeatures.h"

namespace
{
#if VOZOZ_X86
const bool avx2 = __builtin_cpu_supports ("avx2");
const bool avx512 = avx2 && __builtin_cpu_supports ("avx512f") &&
                    __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512dq");
#else
const bool avx2 = false;
const bool avx512 = false;
#endif
} // namespace

bool cpu::hasAvx2() noexcept
{
    return avx2;
}

bool cpu::hasAvx512() noexcept
{
    return avx512;
}
