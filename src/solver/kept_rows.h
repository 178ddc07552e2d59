// The solver's memory of the last rows it printed: the text of the last
// band's completions, or of its last two rows', for each set of digits
// standing above them, so that the walk prints them again rather than
// search them again when the same digits come back.
//
// The completions of the last rows from a row on depend only on the digits
// that stand in the columns and in the last band's boxes when the walk comes
// to that row: the rows from it on hold only givens then. A board with many
// completions comes back to the same set many times.
#ifndef SUDOKU_SOLVER_KEPT_ROWS_H
#define SUDOKU_SOLVER_KEPT_ROWS_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/bits.h"
#include "grid/units.h"
#include "solver/board_text.h"

// The first of the last rows whose completions the walk keeps: the last
// band, and its last two rows.
constexpr std::array<int, 2> kKeptRowsStarts{kSize - kBoxSize, kSize - 2};
constexpr int kKeptRowsKinds = kKeptRowsStarts.size();

// The completions of one kind of last rows that the walk printed, as
// printed, kept for each set of digits standing in the columns and the last
// band's boxes: one after another in one pool, found through an open table
// (open addressing, linear probing). The walk looks here each time it comes
// to those rows, so a look costs one or two cache lines.
class KeptRows {
 public:
  // `kind` indexes kKeptRowsStarts.
  explicit KeptRows(int kind) : first_row_(kKeptRowsStarts[kind]), pool_(shared_pool(kind)) {
    pool_.clear();
  }

  // The first of the rows.
  [[nodiscard]] int first_row() const { return first_row_; }

  // The depth at which a walk that fills `count` cells of `cells` in order
  // comes to the rows, when it fills cells before them; otherwise -1.
  [[nodiscard]] int depth_in(const std::array<int, kCells>& cells, int count) const {
    const int start = cell_at(first_row_, 0);
    for (int depth = 1; depth < count; ++depth) {
      if (cells[depth - 1] < start && cells[depth] >= start) return depth;
    }
    return -1;
  }

  // The completions kept for the digits that stand in `units` as the walk
  // comes to the rows: a range of texts, each as long as the rows' text, and
  // empty when the digits have none. When nothing is kept for them, gives
  // nothing, and keeps what the walk prints from here until it leaves the
  // rows (stop_keeping).
  std::optional<std::pair<const char*, const char*>> look_up(const UnitDigits& units) {
    key_ = key_of(units);
    const auto found = find(key_);
    if (found.first == nullptr) {
      keeping_ = true;
      from_ = pool_.size();
      return std::nullopt;
    }
    return found;
  }

  // Keeps the rows of the completion that `text` is about to print, when
  // the walk is keeping them.
  void add_printed(const BoardText& text) {
    if (!keeping_) return;
    const std::string_view rows = text.rows_from(first_row_);
    pool_.insert(pool_.end(), rows.begin(), rows.end());
  }

  // The walk leaves the rows, having printed all their completions for the
  // digits it looked up last: keeps those, when it was keeping them.
  void stop_keeping() {
    if (!keeping_) return;
    keeping_ = false;
    keep(key_, from_);
  }

 private:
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
    slot_bits_ = lowest_bit(old.size());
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
  static std::vector<char>& shared_pool(int kind) {
    static std::array<std::vector<char>, kKeptRowsKinds> pools;
    return pools[kind];
  }

  int first_row_;
  std::vector<char>& pool_;
  std::size_t used_ = 0;
  // Whether the walk is in the rows and keeps what it prints, for which
  // digits, and from where in the pool.
  bool keeping_ = false;
  Key key_;
  std::size_t from_ = 0;
};

#endif  // SUDOKU_SOLVER_KEPT_ROWS_H
