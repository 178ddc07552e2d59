// The rater's driver: the easiest technique that makes progress, again and
// again, from the easiest after every step.
#include "logic/rater.h"

#include <algorithm>

#include "logic/techniques.h"

namespace {

// Walks from `grid` to its end, calling `taken` with the grid before each
// step and the step, and returns the grade.
template <typename Taken>
Rating walk_steps(CandidateGrid& grid, Level ceiling, Taken taken) {
  Step step;
  Technique hardest = kEasiestTechnique;
  while (!grid.solved()) {
    if (!next_step(grid, ceiling, step)) return {Level::kBeyond, hardest};
    hardest = std::max(hardest, step.technique);
    taken(grid, step);
    grid.apply(step);
  }
  return {level_of(hardest), hardest};
}

}  // namespace

std::string grade_words(const Rating& rating) {
  std::string words(level_name(rating.level));
  if (rating.level != Level::kBeyond) {
    words += " (" + std::string(technique_name(rating.hardest)) + ")";
  }
  return words;
}

std::string grade_record(const Rating& rating) {
  std::string record(level_name(rating.level));
  if (rating.level != Level::kBeyond) (record += ' ') += technique_name(rating.hardest);
  return record;
}

bool next_step(const CandidateGrid& grid, Level ceiling, Step& step) {
  for (const TechniqueRow& row : technique_rows()) {
    if (row.level > ceiling) break;
    if (row.find(grid, step)) return true;
  }
  return false;
}

SolvingPath solving_path(const Grid& puzzle, Level ceiling) {
  SolvingPath path{{Level::kEasy, kEasiestTechnique}, {}, CandidateGrid(puzzle)};
  path.rating = walk_steps(path.end, ceiling, [&](const CandidateGrid& before, const Step& step) {
    path.steps.push_back({before, step});
  });
  return path;
}

Rating rate(const Grid& puzzle, Level ceiling) {
  CandidateGrid grid(puzzle);
  return walk_steps(grid, ceiling, [](const CandidateGrid&, const Step&) {});
}
