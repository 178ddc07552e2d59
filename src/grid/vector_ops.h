// The thin layer of vector operations that the completion engine is written
// against (grid/vector_engine.h), once for each instruction set it is built
// for. Each layer is compiled only in the unit whose flags enable its
// instructions (grid/engine_*.cpp); nothing else includes this header.
//
// A register holds kChunks chunks of four 32-bit lanes; every operation is
// lane by lane, except the two that move lanes within each chunk and the one
// that swaps whole chunks. The engine keeps one digit in each chunk.
#ifndef SUDOKU_GRID_VECTOR_OPS_H
#define SUDOKU_GRID_VECTOR_OPS_H

#include <immintrin.h>

#include <cstdint>

// The lanes of a chunk, as the shuffles name them.
constexpr int kChunkLanes = 4;

// The same lane moves in every layer: the first three lanes of a chunk
// turned by one or by two, the fourth kept.
constexpr int kTurnByOne = _MM_SHUFFLE(3, 0, 2, 1);  // lanes (1, 2, 0, 3)
constexpr int kTurnByTwo = _MM_SHUFFLE(3, 1, 0, 2);  // lanes (2, 0, 1, 3)

#if defined(__SSE2__)
// 128 bits: one chunk. With SSE4.1 a register is tested for zero in one
// instruction; without, through a compare and a mask.
struct Sse {
  using Reg = __m128i;
  static constexpr int kChunks = 1;
  static constexpr int kFoldSteps = 0;
  static Reg load(const std::uint32_t* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  }
  static void store(std::uint32_t* to, Reg v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
  }
  static Reg splat(std::uint32_t word) { return _mm_set1_epi32(static_cast<int>(word)); }
  static Reg zero() { return _mm_setzero_si128(); }
  static Reg both(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg either(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg differ(Reg a, Reg b) { return _mm_xor_si128(a, b); }
  // a without the bits of b
  static Reg without(Reg a, Reg b) { return _mm_andnot_si128(b, a); }
  static Reg minus(Reg a, Reg b) { return _mm_sub_epi32(a, b); }
  template <int kBits>
  static Reg down(Reg v) {
    return _mm_srli_epi32(v, kBits);
  }
  template <int kBits>
  static Reg up(Reg v) {
    return _mm_slli_epi32(v, kBits);
  }
  template <int kOrder>
  static Reg turn(Reg v) {
    return _mm_shuffle_epi32(v, kOrder);
  }
  template <int kStep>
  static Reg swap_chunks(Reg v) {
    return v;
  }
  static bool is_zero(Reg v) {
#if defined(__SSE4_1__)
    return _mm_testz_si128(v, v) != 0;
#else
    return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
#endif
  }
};
#endif

#if defined(__AVX2__)
// 256 bits: two chunks, two digits side by side.
struct Avx2 {
  using Reg = __m256i;
  static constexpr int kChunks = 2;
  static constexpr int kFoldSteps = 1;
  static Reg load(const std::uint32_t* from) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  }
  static void store(std::uint32_t* to, Reg v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
  }
  static Reg splat(std::uint32_t word) { return _mm256_set1_epi32(static_cast<int>(word)); }
  static Reg zero() { return _mm256_setzero_si256(); }
  static Reg both(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  static Reg either(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  static Reg differ(Reg a, Reg b) { return _mm256_xor_si256(a, b); }
  static Reg without(Reg a, Reg b) { return _mm256_andnot_si256(b, a); }
  static Reg minus(Reg a, Reg b) { return _mm256_sub_epi32(a, b); }
  template <int kBits>
  static Reg down(Reg v) {
    return _mm256_srli_epi32(v, kBits);
  }
  template <int kBits>
  static Reg up(Reg v) {
    return _mm256_slli_epi32(v, kBits);
  }
  template <int kOrder>
  static Reg turn(Reg v) {
    return _mm256_shuffle_epi32(v, kOrder);
  }
  template <int kStep>
  static Reg swap_chunks(Reg v) {
    static_assert(kStep == 0, "two chunks swap in one step");
    return _mm256_permute2x128_si256(v, v, 1);
  }
  static bool is_zero(Reg v) { return _mm256_testz_si256(v, v) != 0; }
};
#endif

#if defined(__AVX512F__)
// 512 bits: four chunks, four digits side by side. The shifts and shuffles
// take their unselected lanes from the source itself (the mask selects all
// of them): GCC 12's plain forms start from an undefined register, which it
// then warns of.
struct Avx512 {
  using Reg = __m512i;
  static constexpr int kChunks = 4;
  static constexpr int kFoldSteps = 2;
  static constexpr __mmask16 kAllLanes = 0xFFFF;
  static Reg load(const std::uint32_t* from) { return _mm512_loadu_si512(from); }
  static void store(std::uint32_t* to, Reg v) { _mm512_storeu_si512(to, v); }
  static Reg splat(std::uint32_t word) { return _mm512_set1_epi32(static_cast<int>(word)); }
  static Reg zero() { return _mm512_setzero_si512(); }
  static Reg both(Reg a, Reg b) { return _mm512_and_si512(a, b); }
  static Reg either(Reg a, Reg b) { return _mm512_or_si512(a, b); }
  static Reg differ(Reg a, Reg b) { return _mm512_xor_si512(a, b); }
  // a & ~b in one ternary-logic instruction (A = 0xF0, B = 0xCC).
  static Reg without(Reg a, Reg b) { return _mm512_ternarylogic_epi32(a, b, b, 0x30); }
  static Reg minus(Reg a, Reg b) { return _mm512_sub_epi32(a, b); }
  template <int kBits>
  static Reg down(Reg v) {
    return _mm512_mask_srli_epi32(v, kAllLanes, v, kBits);
  }
  template <int kBits>
  static Reg up(Reg v) {
    return _mm512_mask_slli_epi32(v, kAllLanes, v, kBits);
  }
  template <int kOrder>
  static Reg turn(Reg v) {
    return _mm512_mask_shuffle_epi32(v, kAllLanes, v, static_cast<_MM_PERM_ENUM>(kOrder));
  }
  // Step 0 swaps neighbouring chunks, step 1 the two halves.
  template <int kStep>
  static Reg swap_chunks(Reg v) {
    static_assert(kStep == 0 || kStep == 1, "four chunks swap in two steps");
    return _mm512_mask_shuffle_i32x4(
        v, kAllLanes, v, v, kStep == 0 ? _MM_SHUFFLE(2, 3, 0, 1) : _MM_SHUFFLE(1, 0, 3, 2));
  }
  static bool is_zero(Reg v) { return _mm512_test_epi32_mask(v, v) == 0; }
};
#endif

#endif  // SUDOKU_GRID_VECTOR_OPS_H
