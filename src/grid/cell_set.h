// Sets of cells as bits, for the patterns that ask which cells see all of
// several others: the intersection of their peers is one AND a cell.
#ifndef SUDOKU_GRID_CELL_SET_H
#define SUDOKU_GRID_CELL_SET_H

#include <array>
#include <bitset>

#include "grid/units.h"

// Bit c for cell c. Its members in reading order are the cells in ascending
// number.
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

// Calls `each` with every cell of `cells`, in reading order. An empty set,
// which the chain and set searches meet at almost every try, costs one test.
template <typename Each>
void for_each_cell(const CellSet& cells, Each each) {
  if (cells.none()) return;
  for (int cell = 0; cell < kCells; ++cell) {
    if (cells[cell]) each(cell);
  }
}

#endif  // SUDOKU_GRID_CELL_SET_H
