// Steps told in a player's words, through their technique's row.
#include "logic/step_words.h"

#include "logic/naming.h"
#include "logic/techniques.h"

std::string explain_step(const Step& step, const CandidateGrid& before) {
  const TechniqueRow& row = row_of(step.technique);
  std::string line(row.name);
  line += ':';
  if (step.placed_cell >= 0) {
    line += ' ' + cell_name(step.placed_cell) + '=' + std::to_string(step.placed_digit);
  }
  for (int i = 0; i < step.removal_count; ++i) {
    const Removal& removal = step.removals[i];
    for (Digits rest = removal.digits; rest != 0; rest = without_lowest(rest)) {
      line += ' ' + cell_name(removal.cell) + "<>" + std::to_string(lowest_digit(rest));
    }
  }
  return line + " -- " + row.words.why(step, before);
}

std::string nudge_towards(const Step& step, const CandidateGrid& before) {
  const TechniqueRow& row = row_of(step.technique);
  return std::string(row.name) + ": look at " + row.words.where(step, before);
}

bool writes_a_chain(const Step& step) {
  return std::holds_alternative<ChainPattern>(step.pattern) ||
         std::holds_alternative<WWingPattern>(step.pattern);
}
