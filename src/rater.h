// The rater: solves a puzzle as a person does, with the easiest technique
// that makes progress at each step, and grades it by the hardest technique
// it needed.
#ifndef SUDOKU_RATER_H
#define SUDOKU_RATER_H

#include <string_view>

#include "units.h"

class CandidateGrid;
struct Step;

// The techniques, easiest first: the order in which the rater tries them.
enum class Technique {
  kNakedSingle,
  kHiddenSingle,
  kPointing,
  kClaiming,
  kNakedPair,
  kHiddenPair,
  kNakedTriple,
  kHiddenTriple,
  kNakedQuad,
  kHiddenQuad,
  kXWing,
  kSwordfish,
  kJellyfish,
  kXYWing,
  kXYZWing,
};

// What a puzzle asks of a player, easiest first. kBeyond: these techniques
// get stuck, and the puzzle needs trial and error.
enum class Level { kEasy, kMedium, kDifficult, kBeyond };

// The level at which a technique is first needed.
Level level_of(Technique technique);

// The technique's name as the command prints it ("naked single", "x-wing").
std::string_view technique_name(Technique technique);

// The level's name as the command prints it ("easy", ..., "beyond").
std::string_view level_name(Level level);

struct Rating {
  Level level;        // kBeyond when the techniques up to the ceiling got stuck
  Technique hardest;  // the hardest technique used; kNakedSingle when none was
};

// Solves `puzzle` with the techniques of `ceiling` and below, and grades it.
// The puzzle must have exactly one completion. A lower ceiling answers
// sooner whether a puzzle is above it: it then rates kBeyond.
Rating rate(const Grid& puzzle, Level ceiling = Level::kDifficult);

// The step that the rater takes next in `grid`: one of the easiest technique
// that makes progress, among those of `ceiling` and below. False when none
// does. Applying the steps one by one (CandidateGrid::apply) is the rater's
// whole solving path, which lets a player be shown, or a test check, each.
bool next_step(const CandidateGrid& grid, Level ceiling, Step& step);

#endif  // SUDOKU_RATER_H
