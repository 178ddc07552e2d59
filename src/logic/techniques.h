// The ladder: one row per technique, easiest first, in the order of
// Technique. A row is all there is to know of a technique outside its
// family's file: its name as printed, its level, its finder and its words.
// Adding a technique is a family file (or a finder and words in one) and a
// row; the help, the README's list and the rater's order follow the rows.
#ifndef SUDOKU_LOGIC_TECHNIQUES_H
#define SUDOKU_LOGIC_TECHNIQUES_H

#include <array>
#include <string_view>

#include "logic/family.h"
#include "logic/technique.h"

struct TechniqueRow {
  Technique technique;
  std::string_view name;  // as the command prints it
  Level level;            // the level at which it is first needed
  double score;           // its base on the difficulty scale (step_score)
  StepFinder find;
  Words words;
};

// Every row, in ladder order: the rater tries them so.
const std::array<TechniqueRow, kTechniques>& technique_rows();

// The row of `technique`.
const TechniqueRow& row_of(Technique technique);

// A step's difficulty, on one scale from 1.0 for a full house upward: its
// technique's base score, plus for a chain 0.1 for every two nodes past four,
// for joined almost locked sets or a death blossom 0.1 for every cell past
// three (at most 0.8), and for forcing
// 0.1 for every four implications past four. Only the fiendish and extreme
// levels' techniques take charges, and no fiendish step reaches the extreme
// bases, so the levels' ranges never overlap: easy 1.0 to 2.3, medium 2.6 to
// 3.8, difficult 4.0 to 5.0, fiendish 5.5 to 8.3, extreme 8.5 and up.
double step_score(const Step& step);

// The first level whose steps may take charges: from there on the rater
// compares steps by score rather than by their technique's place alone.
constexpr Level kChargedLevel = Level::kFiendish;

#endif  // SUDOKU_LOGIC_TECHNIQUES_H
