// Bit operations on the small sets that the grid keeps as words: digits of a
// cell or a unit, places of a digit in a unit, units, search slots. One home
// for them, so that the code that uses them reads as the game.
#ifndef SUDOKU_GRID_BITS_H
#define SUDOKU_GRID_BITS_H

#include <array>
#include <cstdint>
#include <type_traits>

// The index of the lowest member of a set that is not empty.
template <typename Word>
int lowest_bit(Word bits) {
  static_assert(std::is_unsigned_v<Word>, "sets are unsigned words");
  if constexpr (sizeof(Word) <= sizeof(unsigned)) {
    return __builtin_ctz(bits);
  } else {
    return __builtin_ctzll(bits);
  }
}

// The lowest member of a set alone (two's complement keeps only it).
template <typename Word>
constexpr Word lowest_member(Word bits) {
  return static_cast<Word>(bits & (Word{0} - bits));
}

// The set without its lowest member: the step of a loop over the members.
template <typename Word>
constexpr Word without_lowest(Word bits) {
  return static_cast<Word>(bits & (bits - 1));
}

// Whether a set has one member or none.
template <typename Word>
constexpr bool at_most_one(Word bits) {
  return without_lowest(bits) == 0;
}

// How many members a set of up to 32 bits has: one instruction where the
// build allows it (the engine's kernels for AVX2 and past), a few
// otherwise.
inline int count_bits(std::uint32_t bits) { return __builtin_popcount(bits); }

// The largest set that small_count counts: ten members, enough for the
// digits 1 to 9 (bit 0 unused) and for the nine places of a unit.
constexpr int kSmallSetBits = 10;

constexpr std::array<std::uint8_t, 1U << kSmallSetBits> make_small_counts() {
  std::array<std::uint8_t, 1U << kSmallSetBits> counts{};
  for (unsigned bits = 1; bits < counts.size(); ++bits) {
    counts[bits] = static_cast<std::uint8_t>(counts[without_lowest(bits)] + 1);
  }
  return counts;
}
// A table, as the portable build has no instruction that counts bits.
inline constexpr auto kSmallCounts = make_small_counts();

// How many members a set of at most kSmallSetBits bits has.
inline int small_count(unsigned bits) { return kSmallCounts[bits]; }

#endif  // SUDOKU_GRID_BITS_H
