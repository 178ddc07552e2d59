// The solver's look-ahead: once the walk has gone a while without printing a
// completion, it enters a branch only when it knows a completion there. It
// knows one from the witness, the completion it found last, while the
// branch still agrees with it, or else from the completion counter
// (grid/completions.h) run on the branch. A branch with none is skipped, and
// a branch with exactly one is printed from the witness and left.
//
// While completions come often the walk goes straight on: there, looking
// costs more than the few dead branches it would skip.
#ifndef SUDOKU_SOLVER_LOOK_AHEAD_H
#define SUDOKU_SOLVER_LOOK_AHEAD_H

#include <array>

#include "grid/units.h"

class LookAhead {
 public:
  // How many cells the walk fills without printing a completion before it
  // starts to look ahead.
  static constexpr long kPatience = 2048;

  // What lies past a cell just filled.
  enum class Branch {
    kEnter,  // completions, or none looked for yet: the walk goes in
    kOne,    // exactly one, the witness: the walk prints it and leaves
    kNone,   // no completion: the walk leaves
  };

  // For a walk that fills `count` cells of `cells` in order, on a board
  // whose units hold `units` and of which the units in `filling` fill up;
  // it places digit placed[depth] at cells[depth]. All of them are the
  // walk's own, read as they stand at each look.
  LookAhead(const UnitDigits& units, const UnitSet& filling, const std::array<int, kCells>& cells,
            const int& count, const std::array<Digits, kCells>& placed)
      : units_(units), filling_(filling), cells_(cells), count_(count), placed_(placed) {}

  // How many completions the cells from `depth` on have, up to two, with
  // the digits that stand in the units now; the first one found becomes the
  // witness.
  int count_from(int depth);

  // What lies past the cell just filled at `depth`.
  Branch judge(int depth) {
    if (witness_agrees_ > depth) witness_agrees_ = depth;
    if (++steps_since_print_ <= kPatience) return Branch::kEnter;
    const bool known = witness_agrees_ == depth && witness_[depth] == placed_[depth];
    const int found = known ? 2 : count_from(depth + 1);
    if (found == 0) return Branch::kNone;
    // The witness completes this path now: it agrees on every cell filled.
    for (int d = witness_agrees_; d <= depth; ++d) witness_[d] = placed_[d];
    witness_agrees_ = depth + 1;
    return found == 1 ? Branch::kOne : Branch::kEnter;
  }

  // The witness's digit for the cell filled at `depth`.
  [[nodiscard]] Digits witness(int depth) const { return witness_[depth]; }

  // The walk printed a completion: its patience starts again.
  void printed() { steps_since_print_ = 0; }

 private:
  const UnitDigits& units_;
  const UnitSet& filling_;
  const std::array<int, kCells>& cells_;
  const int& count_;
  const std::array<Digits, kCells>& placed_;
  // A completion of the board, one digit per cell filled, and how many of
  // the cells filled so far agree with it.
  std::array<Digits, kCells> witness_{};
  int witness_agrees_ = 0;
  long steps_since_print_ = 0;
};

#endif  // SUDOKU_SOLVER_LOOK_AHEAD_H
