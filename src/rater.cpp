// The rater's driver: the easiest technique that makes progress, again and
// again, from the easiest after every step; and the names of techniques and
// levels.
#include "rater.h"

#include <algorithm>
#include <array>

#include "candidate_grid.h"
#include "techniques.h"

namespace {

// This must stay the last enumerator of Technique: the count below, 14 + 1 = 15, sizes the name
// table and bounds the loop in next_step.
constexpr Technique kHardestTechnique = Technique::kXYZWing;
constexpr int kTechniques = static_cast<int>(kHardestTechnique) + 1;

// Indexed by the enum's value, so the order must match Technique. A name left out would still
// compile and leave an empty one at the end.
constexpr std::array<std::string_view, kTechniques> kTechniqueNames = {
    "naked single", "hidden single", "pointing",      "claiming",   "naked pair",
    "hidden pair",  "naked triple",  "hidden triple", "naked quad", "hidden quad",
    "x-wing",       "swordfish",     "jellyfish",     "xy-wing",    "xyz-wing",
};

constexpr std::array<std::string_view, 4> kLevelNames = {"easy", "medium", "difficult", "beyond"};

}  // namespace

Level level_of(Technique technique) {
  if (technique <= Technique::kHiddenSingle) return Level::kEasy;
  if (technique <= Technique::kHiddenQuad) return Level::kMedium;
  return Level::kDifficult;
}

std::string_view technique_name(Technique technique) {
  return kTechniqueNames[static_cast<int>(technique)];
}

std::string_view level_name(Level level) { return kLevelNames[static_cast<int>(level)]; }

bool next_step(const CandidateGrid& grid, Level ceiling, Step& step) {
  for (int index = 0; index < kTechniques; ++index) {
    const auto technique = static_cast<Technique>(index);
    // Levels never fall as the index rises, so the first technique above the ceiling ends the
    // search: with kEasy, only indexes 0 and 1 are tried.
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
    // A later step may be easier than an earlier one, so the maximum is kept: pointing followed by
    // a naked single still rates medium.
    hardest = std::max(hardest, step.technique);
    grid.apply(step);
  }
  return {level_of(hardest), hardest};
}
