// The step: one move of a technique, as a player could be shown it.
#ifndef SUDOKU_LOGIC_STEP_H
#define SUDOKU_LOGIC_STEP_H

#include <algorithm>
#include <array>
#include <cstdint>

#include "grid/units.h"
#include "logic/technique.h"

// The most cells a pattern holds: a colouring can take in most of the grid.
constexpr int kMostPatternCells = kCells;

// The most nodes of a chain: the chain searches look no further (chains.h).
constexpr int kMostChainNodes = 20;

// The most cells of a chain's node: a group is the cells of one box in one row
// or column.
constexpr int kMostNodeCells = kBoxSize;

// A node of a chain: a digit in a cell, or in a group of cells of one box that
// share a row or column, true when one of them holds the digit.
struct ChainNode {
  std::uint8_t digit = 0;
  std::uint8_t size = 0;  // how many of `cells` are in use
  std::array<std::uint8_t, kMostNodeCells> cells{};

  // The node of `digit` in one cell.
  static ChainNode of_cell(int digit, int cell) {
    ChainNode node;
    node.digit = static_cast<std::uint8_t>(digit);
    node.size = 1;
    node.cells[0] = static_cast<std::uint8_t>(cell);
    return node;
  }
};

// Candidates that a step takes out of one cell.
struct Removal {
  std::uint8_t cell;  // the cell that loses them
  Digits digits;      // the candidates it loses
};

// One move of a technique: the pattern it saw, and the digit it places or the
// candidates it removes. Fixed arrays, not heap vectors, since the rater makes
// many steps for every puzzle it grades.
struct Step {
  Technique technique = Technique::kNakedSingle;          // the technique that found it
  std::array<std::uint8_t, kMostPatternCells> pattern{};  // the cells the technique saw
  int pattern_size = 0;                                   // how many of `pattern` are in use
  // Where a pattern of two parts splits: the first part is pattern[0] to
  // pattern[first_part - 1] (one colour of a colouring, the first of two
  // almost locked sets); 0 for a pattern of one part.
  int first_part = 0;
  // A chain's nodes in order. Links alternate, strong first: nodes 0 and 1
  // cannot both be false, nodes 1 and 2 cannot both be true, and so on.
  std::array<ChainNode, kMostChainNodes> chain{};
  int chain_length = 0;  // how many of `chain` are in use
  Digits digits = 0;     // the pattern's digits (the single's digit, the pair's two, ...)
  int placed_cell = -1;  // the cell a single fills, or -1 when the step removes candidates
  int placed_digit = 0;  // the digit it places there
  std::array<Removal, kCells> removals{};  // the candidates the step takes out, a cell once
  int removal_count = 0;                   // how many of `removals` are in use

  // Starts a new step of `found_by`, with no pattern and no outcome yet.
  void start(Technique found_by, Digits pattern_digits) {
    technique = found_by;
    digits = pattern_digits;
    pattern_size = 0;
    first_part = 0;
    chain_length = 0;
    placed_cell = -1;
    placed_digit = 0;
    removal_count = 0;
  }

  void add_to_pattern(int cell) { pattern[pattern_size++] = static_cast<std::uint8_t>(cell); }

  // Adds the node to the chain, and its cells to the pattern once each.
  void add_to_chain(const ChainNode& node) {
    chain[chain_length++] = node;
    for (int i = 0; i < node.size; ++i) {
      const std::uint8_t cell = node.cells[i];
      if (std::find(pattern.begin(), pattern.begin() + pattern_size, cell) ==
          pattern.begin() + pattern_size) {
        add_to_pattern(cell);
      }
    }
  }

  // Does nothing when `taken` is empty, so callers may pass any intersection.
  void remove(int cell, Digits taken) {
    if (taken != 0) removals[removal_count++] = {static_cast<std::uint8_t>(cell), taken};
  }

  void place(int cell, int digit) {
    placed_cell = cell;
    placed_digit = digit;
  }

  // Whether the step changes the grid: it places a digit or removes a candidate.
  [[nodiscard]] bool makes_progress() const { return placed_cell >= 0 || removal_count > 0; }
};

#endif  // SUDOKU_LOGIC_STEP_H
