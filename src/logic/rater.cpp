// The rater's driver: the easiest technique that makes progress, again and
// again, from the easiest after every step.
#include "logic/rater.h"

#include <algorithm>

#include "logic/techniques.h"

std::string grade_words(const Rating& rating) {
  std::string words(level_name(rating.level));
  if (rating.level != Level::kBeyond)
    words += " (" + std::string(technique_name(rating.hardest)) + ")";
  return words;
}

bool next_step(const CandidateGrid& grid, Level ceiling, Step& step) {
  for (int index = 0; index < kTechniques; ++index) {
    const auto technique = static_cast<Technique>(index);
    if (level_of(technique) > ceiling) break;
    if (finder_of(technique)(grid, step)) return true;
  }
  return false;
}

Rating rate(const Grid& puzzle, Level ceiling) {
  CandidateGrid grid(puzzle);
  Step step;
  Technique hardest = Technique::kNakedSingle;
  while (!grid.solved()) {
    if (!next_step(grid, ceiling, step)) return {Level::kBeyond, hardest};
    hardest = std::max(hardest, step.technique);
    grid.apply(step);
  }
  return {level_of(hardest), hardest};
}
