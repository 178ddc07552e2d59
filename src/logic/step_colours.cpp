// Which candidates a step colours.
#include "logic/step_colours.h"

#include <variant>

CandidateColours candidate_colours(const Pattern& pattern) {
  if (const auto* medusa = std::get_if<MedusaPattern>(&pattern)) return medusa->colours;
  CandidateColours colours{};
  // Simple colouring keeps one digit: each colour is a set of its places.
  if (const auto* colouring = std::get_if<ColouringPattern>(&pattern)) {
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
      for_each_cell(colouring->colours[colour],
                    [&](int cell) { colours[colour][cell] = digit_set(colouring->digit); });
    }
  }
  return colours;
}
