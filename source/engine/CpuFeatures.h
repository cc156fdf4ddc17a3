#pragma once

/** Which vector instructions this processor has, found once when the library loads, and the
    target attributes of the loops compiled for them. The decimator, the formant bank and the
    voice bank each compile their loop once more for AVX2 (and the first and last for AVX-512)
    and pick one at run time; every width gives the same samples, bit for bit. */

#if defined(__x86_64__) || defined(__i386__)
#define VOZOZ_X86 1
/** Compiles one function for AVX2 processors. */
#define VOZOZ_TARGET_AVX2 __attribute__ ((target ("avx2")))
/** Compiles one function for AVX-512 processors (with the 256-bit forms of AVX-512VL). */
#define VOZOZ_TARGET_AVX512 __attribute__ ((target ("avx2,avx512f,avx512vl,avx512dq")))
#else
#define VOZOZ_X86 0
#endif

namespace cpu
{
/** True when the processor runs AVX2 code. */
bool hasAvx2() noexcept;
/** True when it also runs the AVX-512 code (AVX-512F, VL and DQ). */
bool hasAvx512() noexcept;
} // namespace cpu
