// Pictures of explained steps, one a step: the grid with its candidates,
// the step's pattern shaded, what it places ringed and what it removes
// struck through, and the step's line of text under the grid.
#ifndef SUDOKU_DRAWING_STEP_PICTURES_H
#define SUDOKU_DRAWING_STEP_PICTURES_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "logic/candidate_grid.h"
#include "logic/step.h"
#include "puzzles/files_together.h"

class StepPictures {
 public:
  // Pictures into the folder `folder`, as PNG when `png`, else SVG.
  StepPictures(std::filesystem::path folder, bool png) : folder_(std::move(folder)), png_(png) {}

  // Draws the next step of puzzle `puzzle` (from 1) with givens `givens`,
  // found in `before` and explained as `line`.
  void add(int puzzle, const Grid& givens, const CandidateGrid& before, const Step& step,
           const std::string& line);

  // Writes the pictures drawn since the last write, all or none: the first
  // puzzle's as step-001.svg, ..., a later puzzle K's as
  // puzzle-00K-step-001.svg, ..., so that the names sort. None when cairo
  // could not draw one of them. Returns what could not be drawn or written.
  std::optional<std::string> write();

  // The step pictures in the folder, of this run or of an earlier one: every
  // file named as write() names them.
  [[nodiscard]] std::vector<std::filesystem::path> pictures_there() const;

  // Removes the step pictures in the folder; returns what could not be
  // removed.
  [[nodiscard]] std::optional<std::string> remove_pictures_there() const;

 private:
  std::filesystem::path folder_;
  bool png_;
  int puzzle_ = 0;  // the puzzle whose steps are drawn
  int steps_ = 0;   // its steps drawn so far
  std::vector<FileText> pictures_;
  std::optional<std::string> fault_;  // the first picture not drawn since the last write, and why
};

#endif  // SUDOKU_DRAWING_STEP_PICTURES_H
