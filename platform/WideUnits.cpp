#include "platform/WideUnits.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace {

// Byte j of the words of pixels 16k .. 16k + 15 (k = 0 .. 3): byte j % 4 of
// pixel 16k + j / 4, from the first byte table's (0 on), the second's (64
// on) or the third's (the same place in its own register).
struct WordOrder
{
    alignas(64) unsigned char bytes[4][64];
    constexpr WordOrder() : bytes()
    {
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 64; ++j)
                bytes[k][j] = static_cast<unsigned char>(16 * k + j / 4 + ((j & 3) == 1 ? 64 : 0));
    }
};
constexpr WordOrder kWordOrder;

// GCC's intrinsics pass their undefined fill-ins through masked forms.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The roots of sixteen pixels of a stretch, as bytes capped at 255; va
// steps on by sixteen pixels.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m128i WideRoots(__m512i& va, __m512 vq,
                                                                                 __m512i vstep)
{
    const __m512 pa = _mm512_cvtepi32_ps(_mm512_srai_epi32(va, 9));
    const __m512i root = _mm512_cvttps_epi32(_mm512_sqrt_ps(_mm512_fmadd_ps(pa, pa, vq)));
    va = _mm512_add_epi32(va, vstep);
    return _mm512_cvtusepi32_epi8(root);
}

// Sixty-four pixels at a time: their roots sixteen in a register, capped at
// 255 as they are narrowed to bytes; each byte of the words looked up in its
// table of 256 (four registers, two two-register permutes and a choice by
// the root's top bit), and the three bytes put together into words. The
// pixels past n are not written; of the last sixty-four, a sixteen wholly
// past n is not worked out either.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) QxRootWordEnds
WideRootWords(DWORD* p, int a, int step, int nq2, int n, const unsigned char (*bytes)[256])
{
    const __m512i b0 = _mm512_loadu_si512(bytes[0]), b1 = _mm512_loadu_si512(bytes[0] + 64),
                  b2 = _mm512_loadu_si512(bytes[0] + 128), b3 = _mm512_loadu_si512(bytes[0] + 192);
    const __m512i g0 = _mm512_loadu_si512(bytes[1]), g1 = _mm512_loadu_si512(bytes[1] + 64),
                  g2 = _mm512_loadu_si512(bytes[1] + 128), g3 = _mm512_loadu_si512(bytes[1] + 192);
    const __m512i r0 = _mm512_loadu_si512(bytes[2]), r1 = _mm512_loadu_si512(bytes[2] + 64),
                  r2 = _mm512_loadu_si512(bytes[2] + 128), r3 = _mm512_loadu_si512(bytes[2] + 192);
    const __m512i vstep = _mm512_set1_epi32(16 * step);
    __m512i va = _mm512_add_epi32(
        _mm512_set1_epi32(a),
        _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                           _mm512_set1_epi32(step)));
    const __m512 vq = _mm512_set1_ps(static_cast<float>(nq2));
    constexpr __mmask64 kLowTwo = 0x3333333333333333ull, kThird = 0x4444444444444444ull;
    __m512i first = _mm512_setzero_si512(), last = first;
    int nLastLane = 0;
    for (int i = 0; i < n; i += 64) {
        const int left = n - i;
        // The last sixty-four work out only the sixteens they store (most
        // runs are short: the roots of the rest would be thrown away).
        __m128i q0, q1, q2, q3;
        if (left > 48) {
            q0 = WideRoots(va, vq, vstep);
            q1 = WideRoots(va, vq, vstep);
            q2 = WideRoots(va, vq, vstep);
            q3 = WideRoots(va, vq, vstep);
        } else {
            q0 = WideRoots(va, vq, vstep);
            q1 = left > 16 ? WideRoots(va, vq, vstep) : q0;
            q2 = left > 32 ? WideRoots(va, vq, vstep) : q0;
            q3 = q0;
        }
        const __m512i index = _mm512_inserti64x4(
            _mm512_castsi256_si512(_mm256_inserti128_si256(_mm256_castsi128_si256(q0), q1, 1)),
            _mm256_inserti128_si256(_mm256_castsi128_si256(q2), q3, 1), 1);
        const __mmask64 high = _mm512_movepi8_mask(index);
        const __m512i b = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(b0, index, b1),
                                                 _mm512_permutex2var_epi8(b2, index, b3));
        const __m512i g = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(g0, index, g1),
                                                 _mm512_permutex2var_epi8(g2, index, g3));
        const __m512i r = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(r0, index, r1),
                                                 _mm512_permutex2var_epi8(r2, index, r3));
        for (int k = 0; k < 4 && 16 * k < left; ++k) {
            const __m512i order = _mm512_loadu_si512(kWordOrder.bytes[k]);
            const __m512i words =
                _mm512_mask_permutexvar_epi8(_mm512_maskz_permutex2var_epi8(kLowTwo, b, order, g), kThird, order, r);
            DWORD* q = p + i + 16 * k;
            if (i == 0 && k == 0)
                first = words;
            if (left - 16 * k >= 16)
                _mm512_storeu_si512(q, words);
            else
                _mm512_mask_storeu_epi32(q, static_cast<__mmask16>((1u << (left - 16 * k)) - 1), words);
            if (left - 16 * k <= 16) {
                last = words;
                nLastLane = left - 16 * k - 1;
            }
        }
    }
    return QxRootWordEnds{static_cast<DWORD>(_mm_cvtsi128_si32(_mm512_castsi512_si128(first))),
                          static_cast<DWORD>(_mm_cvtsi128_si32(_mm512_castsi512_si128(
                              _mm512_permutexvar_epi32(_mm512_set1_epi32(nLastLane), last))))};
}

#pragma GCC diagnostic pop

} // namespace

bool QxWideUnitsPresent()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
           && __builtin_cpu_supports("avx512vbmi");
}

QxRootWordEnds QxWideRootWords(DWORD* p, int a, int step, int nq2, int n, const unsigned char (*bytes)[256])
{
    return WideRootWords(p, a, step, nq2, n, bytes);
}

#else

bool QxWideUnitsPresent()
{
    return false;
}

// Never called where the units are missing; the same words one at a time.
QxRootWordEnds QxWideRootWords(DWORD* p, int a, int step, int nq2, int n, const unsigned char (*bytes)[256])
{
    for (int i = 0; i < n; ++i, a += step) {
        const int pa = a >> 9;
        const int r = static_cast<int>(std::sqrt(static_cast<float>(pa * pa + nq2)));
        const int k = r < 255 ? r : 255;
        p[i] = bytes[0][k] | (static_cast<DWORD>(bytes[1][k]) << 8) | (static_cast<DWORD>(bytes[2][k]) << 16);
    }
    return QxRootWordEnds{p[0], p[n - 1]};
}

#endif
