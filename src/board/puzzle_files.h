// The names of the stored puzzle files, by difficulty level: the game reads
// them from its working directory, and `sudoku-puzzles generate --out`
// writes them.
#ifndef SUDOKU_BOARD_PUZZLE_FILES_H
#define SUDOKU_BOARD_PUZZLE_FILES_H

#include <array>
#include <string_view>

constexpr int kStoredLevels = 3;  // EASY, MEDIUM and DIFFICULT

// Level 1 (EASY) first.
constexpr std::array<std::string_view, kStoredLevels> kPuzzleFileNames{"sudoku1.txt", "sudoku2.txt",
                                                                       "sudoku3.txt"};

#endif  // SUDOKU_BOARD_PUZZLE_FILES_H
