#pragma once
// SSE2 for the surface kernels. x86-64 always has it. A 32-bit x86 build is
// made for processors that may lack it, so there the vector functions alone are
// compiled for SSE2 (VEMORA_SSE2_FUNCTION) and called only when
// SurfaceKernels::HasSSE2() says the processor has it; the portable code stays
// for the rest. Internal to the bitmap code.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VEMORA_SSE2 1
#define VEMORA_SSE2_FUNCTION
#define VEMORA_SSE2_INLINE inline
#elif defined(__i386__) && defined(__GNUC__)
#include <emmintrin.h>
#define VEMORA_SSE2 1
#define VEMORA_SSE2_FUNCTION __attribute__((target("sse2")))
// Helpers taking vectors are always inlined into their SSE2 callers, so no
// vector crosses a call under the plain 32-bit convention.
#define VEMORA_SSE2_INLINE inline __attribute__((target("sse2"), always_inline))
#else
#define VEMORA_SSE2 0
#endif

// SSSE3 (byte shuffles, byte multiply-adds) is on most x86 processors but not
// all that run the program, so its functions alone are compiled for it and
// called only when SurfaceKernels::HasSSSE3() says the processor has it, on
// x86-64 as on 32-bit x86.
#if VEMORA_SSE2 && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VEMORA_SSSE3 1
#define VEMORA_SSSE3_FUNCTION __attribute__((target("ssse3")))
// AVX2 likewise, chosen when SurfaceKernels::HasAVX2() says the processor and
// the system have it.
#define VEMORA_AVX2 1
#define VEMORA_AVX2_FUNCTION __attribute__((target("avx2")))
#else
#define VEMORA_SSSE3 0
#define VEMORA_AVX2 0
#endif
