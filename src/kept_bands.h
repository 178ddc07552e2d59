// The solver's memory of the last rows it printed: the text of the last
// band's completions, or of its last two rows', for each set of digits
// standing above them, so that the search prints them again rather than
// search them again when the same digits come back.
#ifndef SUDOKU_KEPT_BANDS_H
#define SUDOKU_KEPT_BANDS_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "units.h"

// The first rows of the last rows whose completions the search keeps: the
// last band, and its last two rows.
constexpr std::array<int, 2> kKeptTailRows{kSize - kBoxSize, kSize - 2};
constexpr int kKeptTails = kKeptTailRows.size();

// The completions of the last rows that the search printed, as printed, kept
// for each set of digits standing in the columns and the last band's boxes:
// one after another in one pool, found through an open table. The search
// looks here each time it comes to those rows, so a look costs one or two
// cache lines.
class KeptBands {
 public:
  // `pool` tells apart the pools of the kinds of rows kept.
  explicit KeptBands(int pool) : pool_(shared_pool(pool)) { pool_.clear(); }

  // The digits standing in the columns and in the last band's boxes, nine
  // bits a unit.
  struct Key {
    std::uint64_t low = 0;   // columns 0 to 6
    std::uint64_t high = 0;  // columns 7 and 8, the boxes, and the mark of a used slot
  };

  static Key key_of(const UnitDigits& units) {
    constexpr std::array<int, kKeyUnits> kUnitsOfKey{
        kColumnUnits,     kColumnUnits + 1, kColumnUnits + 2, kColumnUnits + 3,
        kColumnUnits + 4, kColumnUnits + 5, kColumnUnits + 6, kColumnUnits + 7,
        kColumnUnits + 8, kUnits - 3,       kUnits - 2,       kUnits - 1};
    Key key;
    for (int i = 0; i < kKeyUnits; ++i) {
      std::uint64_t& part = i < kUnitsInLow ? key.low : key.high;
      part = part << kSize | units.in(kUnitsOfKey[i]) >> 1;
    }
    key.high |= kUsed;
    return key;
  }

  // The completions kept for `key`: an empty range when the digits have
  // none, and two null pointers when nothing is kept for them.
  [[nodiscard]] std::pair<const char*, const char*> find(const Key& key) const {
    if (slots_.empty()) return {nullptr, nullptr};
    for (std::size_t at = slot_of(key);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.key.high == 0) return {nullptr, nullptr};
      if (slot.key.low == key.low && slot.key.high == key.high) {
        return {pool_.data() + slot.first, pool_.data() + slot.end};
      }
    }
  }

  // Where the completions to keep next go: each is added at the end.
  std::vector<char>& pool() { return pool_; }

  // Keeps the completions added to the pool from `first` on for `key`.
  void keep(const Key& key, std::size_t first) {
    // Enough for the band's completions under many sets of column digits;
    // past it, the search starts keeping afresh. Sets of digits with no
    // completion take no room in the pool, so their number has a bound too.
    constexpr std::size_t kMostKept = std::size_t{1} << 23;
    constexpr std::size_t kMostKeys = std::size_t{1} << 20;
    if (pool_.size() > kMostKept || used_ >= kMostKeys) {
      pool_.clear();
      slots_.assign(slots_.size(), Slot{});
      used_ = 0;
      return;
    }
    if (2 * (used_ + 1) > slots_.size()) grow();
    std::size_t at = slot_of(key);
    while (slots_[at].key.high != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = {key, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(pool_.size())};
    ++used_;
  }

 private:
  static constexpr int kKeyUnits = kSize + kBoxSize;
  static constexpr int kUnitsInLow = 7;
  static constexpr std::uint64_t kUsed = std::uint64_t{1} << 63;

  struct Slot {
    Key key;  // a free slot's is all 0
    std::uint32_t first = 0;
    std::uint32_t end = 0;
  };

  [[nodiscard]] std::size_t slot_of(const Key& key) const {
    // The top bits of a product, which every bit of the key reaches.
    const std::uint64_t hash = (key.low ^ key.high * 0xC2B2AE3D27D4EB4FU) * 0x9E3779B97F4A7C15U;
    return hash >> (kHashBits - slot_bits_);
  }

  void grow() {
    constexpr std::size_t kFirstSlots = 1024;
    std::vector<Slot> old(std::max(kFirstSlots, 2 * slots_.size()));
    slot_bits_ = __builtin_ctzll(old.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key.high == 0) continue;
      std::size_t at = slot_of(slot.key);
      while (slots_[at].key.high != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  static constexpr int kHashBits = 64;
  std::vector<Slot> slots_;  // 2 to the power slot_bits_, at most half used
  int slot_bits_ = 0;
  // One search runs at a time. The pool runs to megabytes, which the next
  // search reuses rather than ask the system for them afresh.
  static std::vector<char>& shared_pool(int pool) {
    static std::array<std::vector<char>, kKeptTails> pools;
    return pools[pool];
  }

  std::vector<char>& pool_;
  std::size_t used_ = 0;
};

#endif  // SUDOKU_KEPT_BANDS_H
