// Wings: a pivot and two pincers, one of which must hold the digit they share.
#include "logic/wings.h"

#include <array>

namespace {

// A wing's step: `z` leaves the cells that see both pincers, and for an
// xyz-wing the pivot as well. `wing` is the pivot and its two pincers. False
// when no such cell has z.
bool take_from_common_peers(const CandidateGrid& grid, Technique technique, Digits pattern_digits,
                            const std::array<int, 3>& wing, Digits z, Step& step) {
  const auto [pivot, pincer, other] = wing;
  step.start(technique, pattern_digits);
  for (const int cell : wing) step.add_to_pattern(cell);
  // An xy-wing's pivot has no z, so its pincers' common peers will do; an
  // xyz-wing's has, so only the cells that see it too.
  const int seen_first = technique == Technique::kXYZWing ? pivot : pincer;
  for (const int cell : kPeersOf[seen_first]) {
    if (cell != pincer && cell != other && share_a_unit(cell, pincer) &&
        share_a_unit(cell, other)) {
      step.remove(cell, grid.candidates(cell) & z);
    }
  }
  return step.makes_progress();
}

// A pivot with candidates x and y, a peer of it (a pincer) with x and z, and
// another with y and z: whichever digit the pivot takes, one pincer is z,
// so z leaves every cell that sees both pincers.
bool find_xy_wing_at(const CandidateGrid& grid, int pivot, Step& step) {
  const Digits xy = grid.candidates(pivot);
  for (const int pincer : kPeersOf[pivot]) {
    const Digits xz = grid.candidates(pincer);
    if (digit_count(xz) != 2 || digit_count(xz & xy) != 1) continue;
    const Digits z = xz & ~xy;
    const Digits yz = (xy & ~xz) | z;
    for (const int other : kPeersOf[pivot]) {
      if (grid.candidates(other) == yz && take_from_common_peers(grid, Technique::kXYWing, xy | z,
                                                                 {pivot, pincer, other}, z, step)) {
        return true;
      }
    }
  }
  return false;
}

// A pivot with candidates x, y and z, a peer of it with x and z, and another
// with y and z: one of the three is z, so z leaves every cell that sees all
// three.
bool find_xyz_wing_at(const CandidateGrid& grid, int pivot, Step& step) {
  const Digits xyz = grid.candidates(pivot);
  const auto& peers = kPeersOf[pivot];
  const auto is_pincer = [&](int cell) {
    const Digits digits = grid.candidates(cell);
    return digit_count(digits) == 2 && (digits & ~xyz) == 0;
  };
  for (int first = 0; first < kPeers; ++first) {
    if (!is_pincer(peers[first])) continue;
    for (int second = first + 1; second < kPeers; ++second) {
      const Digits xz = grid.candidates(peers[first]);
      const Digits yz = grid.candidates(peers[second]);
      if (is_pincer(peers[second]) && yz != xz &&
          take_from_common_peers(grid, Technique::kXYZWing, xyz,
                                 {pivot, peers[first], peers[second]}, xz & yz, step)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool find_xy_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    if (digit_count(grid.candidates(pivot)) == 2 && find_xy_wing_at(grid, pivot, step)) return true;
  }
  return false;
}

bool find_xyz_wing(const CandidateGrid& grid, Step& step) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    if (digit_count(grid.candidates(pivot)) == 3 && find_xyz_wing_at(grid, pivot, step)) {
      return true;
    }
  }
  return false;
}
