// Forcing chains and nets, found by following every candidate of the grid
// through the singles it forces, each premise once, and reading the
// branches for a break or for an end they share.
#include "logic/forcing.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "logic/naming.h"

namespace {

using Kind = ForcingPattern::Kind;

constexpr std::int16_t kNoPlacement = -1;

// The placements of a branch that one of its ends rests on, in the order
// they were made, and whether any of them rests on two or more before it.
struct Trace {
  std::vector<int> placements;
  bool joins = false;
};

// A premise, a digit assumed in a cell, followed through the singles it
// forces until nothing more is forced or the grid breaks. Every candidate
// the branch takes out is kept with the placement that took it, so that
// each end can be traced back to the premise through what it rests on.
class Branch {
 public:
  Branch(const CandidateGrid& start, int cell, int digit) : start_(&start), grid_(start) {
    for (auto& by : removed_by_) by.fill(kNoPlacement);
    for (int cell_index = 0; cell_index < kCells; ++cell_index) {
      const CellUnits& units = kUnitsOf[cell_index];
      const Digits held = digit_set(start.value(cell_index));
      for (const int unit : {units.row, units.column, units.box}) placed_in_[unit] |= held;
    }
    pending_.push_back(
        {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit), kNoUnit});
    for (std::size_t next = 0; next < pending_.size() && !breaks(); ++next) {
      if (grid_.value(pending_[next].cell) == kEmpty) place(pending_[next]);
    }
  }

  [[nodiscard]] bool breaks() const { return empty_cell_ >= 0 || empty_unit_ != kNoUnit; }
  [[nodiscard]] const Implication& premise() const { return placed_.front(); }
  [[nodiscard]] bool places(int cell, int digit) const { return grid_.value(cell) == digit; }
  [[nodiscard]] bool removes(int cell, int digit) const {
    return removed_by_[cell][digit - 1] != kNoPlacement;
  }

  // What the break rests on. A chain may meet itself there, from two sides.
  [[nodiscard]] Trace to_break() const {
    std::vector<int> ends;
    if (empty_cell_ >= 0) {
      for (Digits rest = start_->candidates(empty_cell_); rest != 0; rest = without_lowest(rest)) {
        ends.push_back(removed_by_[empty_cell_][lowest_digit(rest) - 1]);
      }
    } else {
      for (const int cell : kUnitCells[empty_unit_]) {
        if ((start_->candidates(cell) & digit_set(missing_digit_)) != 0) {
          ends.push_back(removed_by_[cell][missing_digit_ - 1]);
        }
      }
    }
    constexpr std::size_t kSidesOfAChain = 2;
    Trace trace = closure(ends);
    trace.joins = trace.joins || distinct(ends) > kSidesOfAChain;
    return trace;
  }

  // What the placement of `digit` in `cell` rests on.
  [[nodiscard]] Trace to_placement(int cell, int digit) const {
    const auto at = std::find_if(placed_.begin(), placed_.end(), [&](const Implication& single) {
      return single.cell == cell && single.digit == digit;
    });
    return closure({static_cast<int>(at - placed_.begin())});
  }

  // What the placement that takes `digit` out of `cell` rests on.
  [[nodiscard]] Trace to_removal(int cell, int digit) const {
    return closure({removed_by_[cell][digit - 1]});
  }

  // The branch as a step records it: the traced placements, and where it
  // breaks when it is traced to its break.
  [[nodiscard]] ForcingBranch record(const Trace& trace, bool to_its_break) const {
    ForcingBranch branch;
    for (const int index : trace.placements) branch.implications.push_back(placed_[index]);
    if (to_its_break) {
      branch.empty_cell = empty_cell_;
      branch.empty_unit = empty_unit_;
      branch.missing_digit = missing_digit_;
    }
    return branch;
  }

 private:
  static std::size_t distinct(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    return static_cast<std::size_t>(std::unique(indices.begin(), indices.end()) - indices.begin());
  }

  // The placements that placement `index` rests on: for a cell's last
  // candidate, those that took its others; for a digit's last place in a
  // unit, those that took the digit from the unit's other cells.
  [[nodiscard]] std::vector<int> parents_of(int index) const {
    std::vector<int> parents;
    const Implication& single = placed_[index];
    if (index == 0) return parents;
    if (single.unit == kNoUnit) {
      const Digits others = start_->candidates(single.cell) & ~digit_set(single.digit);
      for (Digits rest = others; rest != 0; rest = without_lowest(rest)) {
        parents.push_back(removed_by_[single.cell][lowest_digit(rest) - 1]);
      }
    } else {
      for (const int cell : kUnitCells[single.unit]) {
        if (cell != single.cell && (start_->candidates(cell) & digit_set(single.digit)) != 0) {
          parents.push_back(removed_by_[cell][single.digit - 1]);
        }
      }
    }
    return parents;
  }

  // Every placement that `ends` rest on, the ends included, in order.
  [[nodiscard]] Trace closure(const std::vector<int>& ends) const {
    Trace trace;
    std::vector<char> taken(placed_.size(), 0);
    std::vector<int> waiting = ends;
    while (!waiting.empty()) {
      const int index = waiting.back();
      waiting.pop_back();
      if (taken[index] != 0) continue;
      taken[index] = 1;
      const std::vector<int> parents = parents_of(index);
      trace.joins = trace.joins || distinct(parents) > 1;
      waiting.insert(waiting.end(), parents.begin(), parents.end());
    }
    for (int index = 0; index < static_cast<int>(placed_.size()); ++index) {
      if (taken[index] != 0) trace.placements.push_back(index);
    }
    return trace;
  }

  // Places the single and takes its digit from its peers; queues the
  // singles that this leaves, or notes where the grid breaks.
  void place(const Implication& single) {
    const auto index = static_cast<std::int16_t>(placed_.size());
    placed_.push_back(single);
    const int cell = single.cell;
    const int digit = single.digit;
    const Digits bit = digit_set(digit);
    // The units whose places of these digits changed: to look at for a
    // digit's last place, or for none.
    std::array<Digits, kUnits> changed{};
    const Digits others = grid_.candidates(cell) & ~bit;
    for (Digits rest = others; rest != 0; rest = without_lowest(rest)) {
      removed_by_[cell][lowest_digit(rest) - 1] = index;
    }
    const CellUnits& own = kUnitsOf[cell];
    for (const int unit : {own.row, own.column, own.box}) {
      changed[unit] |= others;
      placed_in_[unit] |= bit;
    }
    std::array<int, kPeers> losers{};
    int lost = 0;
    for (const int peer : kPeersOf[cell]) {
      if ((grid_.candidates(peer) & bit) != 0) {
        removed_by_[peer][digit - 1] = index;
        losers[lost++] = peer;
      }
    }
    grid_.place(cell, digit);
    for (int i = 0; i < lost; ++i) {
      const int peer = losers[i];
      const Digits left = grid_.candidates(peer);
      if (left == 0) {
        empty_cell_ = peer;
        return;
      }
      if (digit_count(left) == 1) {
        pending_.push_back({static_cast<std::uint8_t>(peer),
                            static_cast<std::uint8_t>(lowest_digit(left)), kNoUnit});
      }
      const CellUnits& units = kUnitsOf[peer];
      for (const int unit : {units.row, units.column, units.box}) changed[unit] |= bit;
    }
    for (int unit = 0; unit < kUnits; ++unit) {
      for (Digits rest = changed[unit] & ~placed_in_[unit]; rest != 0;
           rest = without_lowest(rest)) {
        const int missing = lowest_digit(rest);
        const Places places = grid_.places(unit, missing);
        if (places == 0) {
          empty_unit_ = unit;
          missing_digit_ = missing;
          return;
        }
        if (small_count(places) == 1) {
          pending_.push_back({static_cast<std::uint8_t>(kUnitCells[unit][first_place(places)]),
                              static_cast<std::uint8_t>(missing), unit});
        }
      }
    }
  }

  const CandidateGrid* start_;
  CandidateGrid grid_;
  // By cell and digit - 1: the placement that took the candidate out.
  std::array<std::array<std::int16_t, kSize>, kCells> removed_by_{};
  std::array<Digits, kUnits> placed_in_{};  // by unit: the digits it holds
  std::vector<Implication> placed_;         // the premise, then each single placed
  std::vector<Implication> pending_;        // singles found, to place in turn
  int empty_cell_ = -1;
  int empty_unit_ = kNoUnit;
  int missing_digit_ = 0;
};

// What a forcing step concludes: a digit placed, or a candidate taken out.
struct Conclusion {
  bool place = false;
  int cell = 0;
  int digit = 0;
};

// The search: every candidate followed once, then the sets of premises of
// which one holds read for what their branches share. The step whose
// branches hold the fewest implications in all is taken; of two alike, the
// first met, contradictions before cells before units, each in grid order.
class ForcingSearch {
 public:
  ForcingSearch(const CandidateGrid& grid, bool joins_allowed)
      : grid_(grid), joins_allowed_(joins_allowed) {
    for (int cell = 0; cell < kCells; ++cell) {
      for (Digits rest = grid.candidates(cell); rest != 0; rest = without_lowest(rest)) {
        const int digit = lowest_digit(rest);
        branch_of_[cell][digit - 1] = std::make_unique<Branch>(grid, cell, digit);
      }
    }
  }

  bool find(Technique technique, Step& step) {
    for (int cell = 0; cell < kCells; ++cell) {
      for (Digits rest = grid_.candidates(cell); rest != 0; rest = without_lowest(rest)) {
        const int digit = lowest_digit(rest);
        const Branch& followed = branch(cell, digit);
        if (followed.breaks()) {
          consider({Kind::kContradiction, cell, kNoUnit, digit, {}}, {&followed},
                   {false, cell, digit});
        }
      }
    }
    for (int cell = 0; cell < kCells; ++cell) {
      std::vector<const Branch*> premises;
      for (Digits rest = grid_.candidates(cell); rest != 0; rest = without_lowest(rest)) {
        premises.push_back(&branch(cell, lowest_digit(rest)));
      }
      consider_shared({Kind::kCell, cell, kNoUnit, 0, {}}, premises);
    }
    for (int unit = 0; unit < kUnits; ++unit) {
      for (int digit = 1; digit <= kSize; ++digit) {
        std::vector<const Branch*> premises;
        for (Places rest = grid_.places(unit, digit); rest != 0; rest = without_lowest(rest)) {
          premises.push_back(&branch(kUnitCells[unit][first_place(rest)], digit));
        }
        consider_shared({Kind::kUnit, -1, unit, digit, {}}, premises);
      }
    }
    if (best_cost_ == INT_MAX) return false;
    step.start(technique);
    if (best_.conclusion.place) {
      step.place(best_.conclusion.cell, best_.conclusion.digit);
    } else {
      step.remove(best_.conclusion.cell, digit_set(best_.conclusion.digit));
    }
    ForcingPattern pattern = best_.pattern;
    const bool to_its_break = pattern.kind == Kind::kContradiction;
    for (const Branch* premise : best_.premises) {
      pattern.branches.push_back(
          premise->record(trace(*premise, pattern.kind, best_.conclusion), to_its_break));
      for (const Implication& single : pattern.branches.back().implications) {
        step.cells.set(single.cell);
      }
      if (pattern.branches.back().empty_cell >= 0)
        step.cells.set(pattern.branches.back().empty_cell);
    }
    step.pattern = std::move(pattern);
    return true;
  }

 private:
  struct Found {
    ForcingPattern pattern;  // its kind and where its premises are, without branches yet
    std::vector<const Branch*> premises;
    Conclusion conclusion;
  };

  [[nodiscard]] const Branch& branch(int cell, int digit) const {
    return *branch_of_[cell][digit - 1];
  }

  // What the premise's branch rests on up to its end: its break, for a
  // contradiction; else the placement or removal concluded.
  static Trace trace(const Branch& premise, Kind kind, const Conclusion& conclusion) {
    if (kind == Kind::kContradiction) return premise.to_break();
    return conclusion.place ? premise.to_placement(conclusion.cell, conclusion.digit)
                            : premise.to_removal(conclusion.cell, conclusion.digit);
  }

  // A set of premises of which one holds, none of which breaks: whatever
  // all their branches place, or all take out, is so.
  void consider_shared(const ForcingPattern& pattern, const std::vector<const Branch*>& premises) {
    constexpr std::size_t kFewestPremises = 2;
    if (premises.size() < kFewestPremises) return;
    for (const Branch* premise : premises) {
      if (premise->breaks()) return;
    }
    const auto all = [&](auto holds) {
      return std::all_of(premises.begin(), premises.end(), holds);
    };
    for (int cell = 0; cell < kCells; ++cell) {
      for (Digits rest = grid_.candidates(cell); rest != 0; rest = without_lowest(rest)) {
        const int digit = lowest_digit(rest);
        if (all([&](const Branch* premise) { return premise->places(cell, digit); })) {
          consider(pattern, premises, {true, cell, digit});
        } else if (all([&](const Branch* premise) { return premise->removes(cell, digit); })) {
          consider(pattern, premises, {false, cell, digit});
        }
      }
    }
  }

  // Keeps the step if its branches are cheaper than the best so far.
  void consider(const ForcingPattern& pattern, const std::vector<const Branch*>& premises,
                const Conclusion& conclusion) {
    int cost = 0;
    for (const Branch* premise : premises) {
      const Trace found = trace(*premise, pattern.kind, conclusion);
      if (found.joins && !joins_allowed_) return;
      cost += static_cast<int>(found.placements.size());
      if (cost >= best_cost_) return;
    }
    best_cost_ = cost;
    best_ = {pattern, premises, conclusion};
  }

  const CandidateGrid& grid_;
  bool joins_allowed_;
  std::array<std::array<std::unique_ptr<Branch>, kSize>, kCells> branch_of_{};
  Found best_;
  int best_cost_ = INT_MAX;
};

}  // namespace

bool find_forcing_chain(const CandidateGrid& grid, Step& step) {
  return ForcingSearch(grid, false).find(Technique::kForcingChain, step);
}

bool find_forcing_net(const CandidateGrid& grid, Step& step) {
  return ForcingSearch(grid, true).find(Technique::kForcingNet, step);
}

int forcing_size(const ForcingPattern& forcing) {
  int size = 0;
  for (const ForcingBranch& branch : forcing.branches) {
    size += static_cast<int>(branch.implications.size());
  }
  return size;
}

// --- Words ----------------------------------------------------------------------

namespace {

// "r1c5=3" for a cell's last candidate, "r2c4=5 (box 2)" for a digit's last
// place in a unit.
std::string implication_text(const Implication& single) {
  std::string text = cell_name(single.cell) + '=' + std::to_string(single.digit);
  if (single.unit != kNoUnit) text += " (" + unit_name(single.unit) + ')';
  return text;
}

// The branch as its implications in turn: "r4c4=2 -> r5c5=3 -> r6c6=7".
std::string branch_text(const ForcingBranch& branch) {
  std::string text;
  for (const Implication& single : branch.implications) {
    text += (text.empty() ? "" : " -> ") + implication_text(single);
  }
  return text;
}

std::string break_text(const ForcingBranch& branch) {
  if (branch.empty_cell >= 0) return cell_name(branch.empty_cell) + " has no candidate left";
  return unit_name(branch.empty_unit) + " has no place left for " +
         std::to_string(branch.missing_digit);
}

std::string conclusion_text(const Step& step) {
  if (step.placed_cell >= 0) {
    return cell_name(step.placed_cell) + " is " + std::to_string(step.placed_digit);
  }
  return cell_name(step.removals[0].cell) + " cannot be " +
         std::to_string(lowest_digit(step.removals[0].digits));
}

}  // namespace

std::string why_forcing(const Step& step, const CandidateGrid& before) {
  const auto& forcing = std::get<ForcingPattern>(step.pattern);
  if (forcing.kind == Kind::kContradiction) {
    const ForcingBranch& branch = forcing.branches.front();
    return branch_text(branch) + ", and " + break_text(branch) + ": so " +
           cell_name(branch.premise().cell) + " cannot be " +
           std::to_string(branch.premise().digit);
  }
  std::string text;
  if (forcing.kind == Kind::kCell) {
    text = cell_name(forcing.cell) + " is " + digits_named(before.candidates(forcing.cell), "or");
  } else {
    std::vector<int> places;
    for (const ForcingBranch& branch : forcing.branches) places.push_back(branch.premise().cell);
    text = unit_name(forcing.unit) + " has its " + std::to_string(forcing.digit) + " at " +
           listed(
               [&] {
                 std::vector<std::string> names;
                 names.reserve(places.size());
                 for (const int cell : places) names.push_back(cell_name(cell));
                 return names;
               }(),
               "or");
  }
  text += ": ";
  for (std::size_t i = 0; i < forcing.branches.size(); ++i) {
    text += (i == 0 ? "" : "; ") + branch_text(forcing.branches[i]);
  }
  return text + "; so whichever holds, " + conclusion_text(step);
}

std::string where_forcing(const Step& step, const CandidateGrid& /*before*/) {
  const auto& forcing = std::get<ForcingPattern>(step.pattern);
  switch (forcing.kind) {
    case Kind::kContradiction:
      return "what " + std::to_string(forcing.digit) + " in " + cell_name(forcing.cell) +
             " would force";
    case Kind::kCell:
      return "what each candidate of " + cell_name(forcing.cell) + " would force";
    case Kind::kUnit:
      break;
  }
  return "what each place of " + std::to_string(forcing.digit) + " in " + unit_name(forcing.unit) +
         " would force";
}
