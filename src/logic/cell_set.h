// Sets of cells as bits, for the patterns that ask which cells see all of
// several others: the intersection of their peers is one AND a cell.
#ifndef SUDOKU_LOGIC_CELL_SET_H
#define SUDOKU_LOGIC_CELL_SET_H

#include <array>
#include <bitset>

#include "grid/units.h"
#include "logic/candidate_grid.h"

// Bit c for cell c.
using CellSet = std::bitset<kCells>;

// The peers of each cell.
inline const std::array<CellSet, kCells>& peer_sets() {
  static const std::array<CellSet, kCells> sets = [] {
    std::array<CellSet, kCells> peers{};
    for (int cell = 0; cell < kCells; ++cell) {
      for (const int peer : kPeersOf[cell]) peers[cell].set(peer);
    }
    return peers;
  }();
  return sets;
}

// For each digit (index digit - 1), the empty cells that may still take it.
inline std::array<CellSet, kSize> cells_by_digit(const CandidateGrid& grid) {
  std::array<CellSet, kSize> cells{};
  for (int cell = 0; cell < kCells; ++cell) {
    for (Digits open = grid.candidates(cell); open != 0; open = without_lowest(open)) {
      cells[lowest_digit(open) - 1].set(cell);
    }
  }
  return cells;
}

#endif  // SUDOKU_LOGIC_CELL_SET_H
