// Pictures of explained steps, one a step: the grid with its candidates,
// the step's pattern shaded, what it places ringed and what it removes
// struck through, and the step's line of text under the grid.
#ifndef SUDOKU_DRAWING_STEP_PICTURES_H
#define SUDOKU_DRAWING_STEP_PICTURES_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/safe_files.h"
#include "logic/candidate_grid.h"
#include "logic/step.h"

class StepPictures {
 public:
  // Pictures into the folder `folder`, as PNG when `png`, else SVG.
  StepPictures(std::filesystem::path folder, bool png) : folder_(std::move(folder)), png_(png) {}

  // Draws the next step of puzzle `puzzle` (from 1) with givens `givens`,
  // found in `before` and explained as `line`, and writes it beside its
  // place, to take it at commit(): the first puzzle's as step-001.svg, ...,
  // a later puzzle K's as puzzle-00K-step-001.svg, ..., so that the names
  // sort. Returns what could not be written.
  [[nodiscard]] std::optional<std::string> add(int puzzle, const Grid& givens,
                                               const CandidateGrid& before, const Step& step,
                                               const std::string& line);

  // Puts every picture drawn in its place, all or none; then the step
  // pictures of an earlier run that these did not replace go, so that the
  // folder holds this run's alone. Returns what went wrong.
  [[nodiscard]] std::optional<std::string> commit();

  // How many pictures were drawn and wait for commit().
  [[nodiscard]] std::size_t drawn() const { return pictures_.size(); }

  // The step pictures in the folder, of this run or of an earlier one: every
  // file named as add() names them.
  [[nodiscard]] std::vector<std::filesystem::path> pictures_there() const;

 private:
  std::filesystem::path folder_;
  bool png_;
  int puzzle_ = 0;  // the puzzle whose steps are drawn
  int steps_ = 0;   // its steps drawn so far
  FileSet pictures_;
};

#endif  // SUDOKU_DRAWING_STEP_PICTURES_H
