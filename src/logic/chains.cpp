// Chains, found by a breadth-first walk over the grid's links.
//
// A node is a digit in a cell, or (with groups) in two or three cells of a
// box that share a row or column, true when one of those cells holds it.
// A strong link joins two nodes that cannot both be false: a digit's only two
// places in a unit, or a cell's only two candidates. A weak link joins two
// that cannot both be true: one digit in nodes that see each other, or two
// digits of one cell. Assume a start node false; a strong link makes its
// partner true, a weak link then makes the next node false, and so on. Each
// node reached true by that walk is a chain's other end: the start or it
// is true, so a candidate that a true start and a true end would both rule
// out is false.
#include "logic/chains.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "logic/naming.h"

namespace {

// The links a search may use.
enum LinkKind : unsigned {
  kBilocal = 1U << 0,   // a digit's two places in a unit
  kBivalue = 1U << 1,   // a cell's two candidates
  kGroups = 1U << 2,    // nodes that are groups of a box's cells in one line
  kCellWeak = 1U << 3,  // two digits of one cell, as a weak link
};

// How far a search looks. A chain has at most kMostChainNodes nodes, and one
// search visits at most kVisitBudget nodes over all its starts. What the
// bounds give up: a longer chain, or one that the walk would meet only after
// the budget is spent, is not found, and the rater goes on to the next
// technique or rates the puzzle beyond. Chains that long are hard for a player
// to follow anyway; the budget keeps a grid full of links from making rating
// run away.
constexpr int kVisitBudget = 60000;

// The shortest chain that can remove anything: strong, weak, strong.
constexpr int kShortestChainLinks = 3;
constexpr int kShortestChainNodes = kShortestChainLinks + 1;

// The row- or column-part of a box: 9 boxes, 3 rows and 3 columns each.
constexpr int kBoxLines = 2 * kBoxSize;

// The walk's states: a node assumed false (even) or found true (odd).
//
//   state:  0      1     2      3     ...  2n     2n+1
//   node 0 false, true; node 1 false, true; ... node n false, true
constexpr int false_state(int node) { return 2 * node; }
constexpr int true_state(int node) { return 2 * node + 1; }
constexpr bool is_true(int state) { return state % 2 == 1; }
constexpr int node_of_state(int state) { return state / 2; }

// The breadth-first walk's bookkeeping, kept from one start to the next.
struct Walk {
  static constexpr int kRoot = -1;
  explicit Walk(int states) : parent(states, kRoot), depth(states, 0), seen(states, 0) {
    queue.reserve(states);
  }
  std::vector<int> parent;  // the state each was reached from
  std::vector<int> depth;   // links from the start
  std::vector<int> seen;    // the walk that last reached it
  std::vector<int> queue;
  int stamp = 0;  // this walk's number
};

// The nodes of the walk's path to `state`, its start first.
std::vector<int> path_to(const std::vector<int>& parent, int state) {
  std::vector<int> path;
  for (int at = state; at != Walk::kRoot; at = parent[at]) path.push_back(node_of_state(at));
  std::reverse(path.begin(), path.end());
  return path;
}

// Each node's partners by one kind of link, kept flat: built once from the
// links found, then read by every walk.
class LinkLists {
 public:
  // Both ends of each link, each end once, in any order.
  void add(int one, int other) {
    links_.emplace_back(one, other);
    links_.emplace_back(other, one);
  }

  // Sorts the links by node and drops repeats: a pair of places can link the
  // same two nodes in a line and in a box.
  void build(int nodes) {
    std::sort(links_.begin(), links_.end());
    links_.erase(std::unique(links_.begin(), links_.end()), links_.end());
    first_.assign(nodes + 1, 0);
    for (const auto& link : links_) ++first_[link.first + 1];
    for (int node = 0; node < nodes; ++node) first_[node + 1] += first_[node];
    partners_.clear();
    partners_.reserve(links_.size());
    for (const auto& link : links_) partners_.push_back(link.second);
  }

  struct Range {
    const int* first;
    const int* last;
    [[nodiscard]] const int* begin() const { return first; }
    [[nodiscard]] const int* end() const { return last; }
  };
  [[nodiscard]] Range of(int node) const {
    return {partners_.data() + first_[node], partners_.data() + first_[node + 1]};
  }

 private:
  std::vector<std::pair<int, int>> links_;
  std::vector<int> first_;     // by node: where its partners start
  std::vector<int> partners_;  // every node's partners, node by node
};

struct Node {
  ChainNode chain_node;
  CellSet cells;
  CellSet seen;  // the cells that see every cell of the node
};

class ChainGraph {
 public:
  ChainGraph(const CandidateGrid& grid, unsigned kinds)
      : grid_(grid), kinds_(kinds), digit_cells_(cells_by_digit(grid)) {
    cell_nodes_.fill(kNone);
    group_nodes_.fill(kNone);
    nodes_.reserve(kCells);
    add_strong_links();
    add_weak_links();
    strong_.build(static_cast<int>(nodes_.size()));
    weak_.build(static_cast<int>(nodes_.size()));
  }

  // The shortest chain that removes a candidate, from the first start node
  // that has one that short; its step is of `technique`. With `loops`, the
  // chains that close into a loop.
  bool find(Technique technique, Step& step, bool loops = false);

 private:
  static constexpr int kNone = -1;

  int cell_node(int digit, int cell) { return node_of(digit, &cell, 1); }
  int node_of(int digit, const int* cells, int size);
  void add_strong_links();
  void add_group_links(int unit, int digit, Places places);
  void add_weak_links();
  bool take_removals(int start, int end, Step& step) const;
  // Whether `node` is another node of `start`'s digit in some of its cells: a
  // chain that came back to its own start would read as a riddle.
  [[nodiscard]] bool overlaps(int start, int node) const {
    return node != start && nodes_[node].chain_node.digit == nodes_[start].chain_node.digit &&
           (nodes_[node].cells & nodes_[start].cells).any();
  }
  void record_chain(const std::vector<int>& parent, int state, Step& step) const;
  bool close_loop(const std::vector<int>& parent, int state, int start, Step& step) const;
  void take_from_weak_link(int one, int other, const CellSet& loop,
                           std::array<Digits, kCells>& lost) const;
  bool ends_here(int start, int state, Technique technique, bool loops, const Walk& walk,
                 Step& step) const;
  bool walk_from(int start, int longest, Technique technique, bool loops, Walk& walk, int& budget,
                 Step& step) const;

  const CandidateGrid& grid_;
  unsigned kinds_;
  std::array<CellSet, kSize> digit_cells_;
  std::vector<Node> nodes_;
  LinkLists strong_;
  LinkLists weak_;
  std::array<int, static_cast<std::size_t>(kSize) * kCells> cell_nodes_{};  // by (digit - 1, cell)
  std::array<int, static_cast<std::size_t>(kSize) * kSize * kBoxLines>
      group_nodes_{};  // by (digit - 1, box, line)
};

// The node of `digit` in `size` cells (one cell, or a group in one box and
// line), made on first asking.
int ChainGraph::node_of(int digit, const int* cells, int size) {
  const int first = cells[0];
  int& slot = [&]() -> int& {
    if (size == 1) return cell_nodes_[(digit - 1) * kCells + first];
    const bool in_row = row_of_cell(cells[1]) == row_of_cell(first);
    const int line =
        in_row ? row_of_cell(first) % kBoxSize : kBoxSize + column_of_cell(first) % kBoxSize;
    return group_nodes_[((digit - 1) * kSize + box_of_cell(first)) * kBoxLines + line];
  }();
  if (slot != kNone) return slot;
  slot = static_cast<int>(nodes_.size());
  Node node;
  node.chain_node.digit = static_cast<std::uint8_t>(digit);
  node.seen.set();
  for (int i = 0; i < size; ++i) {
    node.chain_node.cells[node.chain_node.size++] = static_cast<std::uint8_t>(cells[i]);
    node.cells.set(cells[i]);
    node.seen &= peer_sets()[cells[i]];
  }
  nodes_.push_back(node);
  return slot;
}

void ChainGraph::add_strong_links() {
  if ((kinds_ & kBilocal) != 0) {
    for (int unit = 0; unit < kUnits; ++unit) {
      for (int digit = 1; digit <= kSize; ++digit) {
        const Places places = grid_.places(unit, digit);
        if (small_count(places) == 2) {
          const auto [one, other] = cells_at_two_places(unit, places);
          strong_.add(cell_node(digit, one), cell_node(digit, other));
        } else if ((kinds_ & kGroups) != 0 && small_count(places) > 2) {
          add_group_links(unit, digit, places);
        }
      }
    }
  }
  if ((kinds_ & kBivalue) != 0) {
    for (int cell = 0; cell < kCells; ++cell) {
      const Digits digits = grid_.candidates(cell);
      if (digit_count(digits) == 2) {
        strong_.add(cell_node(lowest_digit(digits), cell),
                    cell_node(lowest_digit(without_lowest(digits)), cell));
      }
    }
  }
}

// A unit whose places of `digit` fall in two parts, each in one box and line:
// a row's or column's places in two boxes, a box's in two of its rows or two
// of its columns. One part or the other holds the digit.
void ChainGraph::add_group_links(int unit, int digit, Places places) {
  // A line's parts are its boxes; a box's are its rows, then its columns.
  const int ways = unit >= kBoxUnits ? 2 : 1;
  for (int way = 0; way < ways; ++way) {
    const bool by_column = way == 1;
    std::array<std::array<int, kBoxSize>, kBoxSize> parts{};
    std::array<int, kBoxSize> sizes{};
    for (Places rest = places; rest != 0; rest = without_lowest(rest)) {
      const int place = first_place(rest);
      const int part = by_column ? place % kBoxSize : place / kBoxSize;
      parts[part][sizes[part]++] = kUnitCells[unit][place];
    }
    std::array<int, kBoxSize> filled{};
    int count = 0;
    for (int part = 0; part < kBoxSize; ++part) {
      if (sizes[part] > 0) filled[count++] = part;
    }
    if (count == 2) {
      strong_.add(node_of(digit, parts[filled[0]].data(), sizes[filled[0]]),
                  node_of(digit, parts[filled[1]].data(), sizes[filled[1]]));
    }
  }
}

// Weak links between the nodes that strong links made: a chain passes a node
// by a strong link, so no other node can take part in one.
void ChainGraph::add_weak_links() {
  const int count = static_cast<int>(nodes_.size());
  for (int one = 0; one < count; ++one) {
    const Node& first = nodes_[one];
    for (int other = one + 1; other < count; ++other) {
      const Node& second = nodes_[other];
      if (first.chain_node.digit == second.chain_node.digit) {
        if ((first.cells & second.cells).none() && (second.cells & ~first.seen).none()) {
          weak_.add(one, other);
        }
      } else if ((kinds_ & kCellWeak) != 0 && first.chain_node.size == 1 &&
                 second.chain_node.size == 1 &&
                 first.chain_node.cells[0] == second.chain_node.cells[0]) {
        weak_.add(one, other);
      }
    }
  }
}

// The candidates that a true `start` and a true `end` would both rule out,
// taken into `step`: a digit they share, from the cells that see both; or, for
// two digits in single cells, the other digits of a shared cell, or each
// end's digit from the other end when they see each other.
bool ChainGraph::take_removals(int start, int end, Step& step) const {
  const ChainNode& first = nodes_[start].chain_node;
  const ChainNode& last = nodes_[end].chain_node;
  if (first.digit == last.digit) {
    const CellSet hit = nodes_[start].seen & nodes_[end].seen & digit_cells_[first.digit - 1];
    remove_from_cells(grid_, hit, digit_set(first.digit), step);
    return step.makes_progress();
  }
  if (first.size != 1 || last.size != 1) return false;
  const int one = first.cells[0];
  const int other = last.cells[0];
  const Digits both = digit_set(first.digit) | digit_set(last.digit);
  if (one == other) {
    step.remove(one, grid_.candidates(one) & ~both);
  } else if (share_a_unit(one, other)) {
    step.remove(one, grid_.candidates(one) & digit_set(last.digit));
    step.remove(other, grid_.candidates(other) & digit_set(first.digit));
  }
  return step.makes_progress();
}

void ChainGraph::record_chain(const std::vector<int>& parent, int state, Step& step) const {
  ChainPattern chain;
  for (const int node : path_to(parent, state)) {
    chain.add(nodes_[node].chain_node);
    step.cells |= nodes_[node].cells;
  }
  step.pattern = chain;
}

// The candidates that a weak link of a loop rules out, with one of its ends
// true, added to `lost`: of one digit, the cells outside the loop that see
// both ends; of two digits of a cell, the cell's others.
void ChainGraph::take_from_weak_link(int one, int other, const CellSet& loop,
                                     std::array<Digits, kCells>& lost) const {
  const ChainNode& first = nodes_[one].chain_node;
  const ChainNode& second = nodes_[other].chain_node;
  if (first.digit == second.digit) {
    const CellSet hit =
        nodes_[one].seen & nodes_[other].seen & digit_cells_[first.digit - 1] & ~loop;
    for_each_cell(hit, [&](int cell) { lost[cell] |= digit_set(first.digit); });
  } else {
    const int cell = first.cells[0];
    lost[cell] |= grid_.candidates(cell) & ~(digit_set(first.digit) | digit_set(second.digit));
  }
}

// Whether the walk's chain to `state` closes into a loop: its end is
// weakly linked to its start, and no candidate stands in it twice. If so,
// each weak link of the loop takes what it rules out into `step`.
bool ChainGraph::close_loop(const std::vector<int>& parent, int state, int start,
                            Step& step) const {
  const auto partners = weak_.of(node_of_state(state));
  if (std::find(partners.begin(), partners.end(), start) == partners.end()) return false;
  const std::vector<int> path = path_to(parent, state);
  CellSet loop;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Node& node = nodes_[path[i]];
    loop |= node.cells;
    for (std::size_t j = i + 1; j < path.size(); ++j) {
      const Node& other = nodes_[path[j]];
      if (other.chain_node.digit == node.chain_node.digit && (other.cells & node.cells).any()) {
        return false;
      }
    }
  }
  std::array<Digits, kCells> lost{};
  for (std::size_t i = 1; i < path.size(); i += 2) {
    take_from_weak_link(path[i], path[(i + 1) % path.size()], loop, lost);
  }
  for (int cell = 0; cell < kCells; ++cell) step.remove(cell, lost[cell]);
  return step.makes_progress();
}

bool ChainGraph::find(Technique technique, Step& step, bool loops) {
  Walk walk(2 * static_cast<int>(nodes_.size()));
  int budget = kVisitBudget;
  // Each start's shortest chain, as long as it is shorter than the best so
  // far: the first start with the shortest chain there is wins.
  int longest = kMostChainNodes;
  bool found = false;
  Step shorter;
  for (int start = 0; start < static_cast<int>(nodes_.size()) && budget >= 0; ++start) {
    if (!walk_from(start, longest, technique, loops, walk, budget, shorter)) continue;
    step = shorter;
    found = true;
    longest = std::get<ChainPattern>(step.pattern).length - 2;
    if (longest < kShortestChainNodes) break;
  }
  return found;
}

// Whether the walk's chain from `start` to the true `state` is long enough
// and takes something, as a chain or (with `loops`) a loop: if so, it is
// written to `step`.
bool ChainGraph::ends_here(int start, int state, Technique technique, bool loops, const Walk& walk,
                           Step& step) const {
  step.start(technique);
  if (walk.depth[state] < kShortestChainLinks) return false;
  const bool takes = loops ? close_loop(walk.parent, state, start, step)
                           : take_removals(start, node_of_state(state), step);
  if (!takes) return false;
  record_chain(walk.parent, state, step);
  std::get<ChainPattern>(step.pattern).loop = loops;
  return true;
}

// The walk from `start` assumed false, over chains of at most `longest`
// nodes: true, with the step written, at the first chain that removes
// something.
bool ChainGraph::walk_from(int start, int longest, Technique technique, bool loops, Walk& walk,
                           int& budget, Step& step) const {
  ++walk.stamp;
  walk.queue.assign(1, false_state(start));
  walk.seen[false_state(start)] = walk.stamp;
  walk.parent[false_state(start)] = Walk::kRoot;
  walk.depth[false_state(start)] = 0;
  for (std::size_t head = 0; head < walk.queue.size(); ++head) {
    if (--budget < 0) return false;
    const int state = walk.queue[head];
    const int node = node_of_state(state);
    if (is_true(state)) {
      if (ends_here(start, state, technique, loops, walk, step)) return true;
      // A weak and a strong link more must stay within the longest chain.
      if (walk.depth[state] + 2 >= longest) continue;
    }
    for (const int next : is_true(state) ? weak_.of(node) : strong_.of(node)) {
      const int reached = is_true(state) ? false_state(next) : true_state(next);
      if (walk.seen[reached] == walk.stamp || overlaps(start, next)) continue;
      walk.seen[reached] = walk.stamp;
      walk.parent[reached] = state;
      walk.depth[reached] = walk.depth[state] + 1;
      walk.queue.push_back(reached);
    }
  }
  return false;
}

}  // namespace

bool find_x_chain(const CandidateGrid& grid, Step& step) {
  return ChainGraph(grid, kBilocal).find(Technique::kXChain, step);
}

bool find_xy_chain(const CandidateGrid& grid, Step& step) {
  return ChainGraph(grid, kBivalue).find(Technique::kXYChain, step);
}

bool find_x_cycle(const CandidateGrid& grid, Step& step) {
  return ChainGraph(grid, kBilocal).find(Technique::kXCycle, step, true);
}

bool find_nice_loop(const CandidateGrid& grid, Step& step) {
  return ChainGraph(grid, kBilocal | kBivalue | kGroups | kCellWeak)
      .find(Technique::kNiceLoop, step, true);
}

bool find_alternating_chain(const CandidateGrid& grid, Step& step) {
  return ChainGraph(grid, kBilocal | kBivalue | kGroups | kCellWeak)
      .find(Technique::kAlternatingChain, step);
}

// --- Words ----------------------------------------------------------------------

std::string why_chain(const Step& step, const CandidateGrid& /*before*/) {
  const auto& chain = std::get<ChainPattern>(step.pattern);
  if (chain.loop) {
    // Each weak link, with its one true end: "r1c5 or r3c6 is 5", "r5c1 is 1 or 4".
    std::string claims;
    bool in_a_cell = false;  // whether a weak link joins two digits of one cell
    for (int i = 1; i < chain.length; i += 2) {
      const ChainNode& one = chain.nodes[i];
      const ChainNode& other = chain.nodes[(i + 1) % chain.length];
      claims += claims.empty() ? "" : "; ";
      if (one.digit == other.digit) {
        const bool a_group = one.size > 1 || other.size > 1;
        claims += node_cells(one) + (a_group ? ", or " : " or ") + node_cells(other) + " is " +
                  std::to_string(one.digit);
      } else {
        claims += cell_name(one.cells[0]) + " is " + std::to_string(one.digit) + " or " +
                  std::to_string(other.digit);
        in_a_cell = true;
      }
    }
    return chain_text(chain) +
           ": the links close into a loop, which holds read either way round, so each - link "
           "has one true end (" +
           claims + "), and what sees both ends of one cannot be their digit" +
           (in_a_cell ? ", nor a cell that is both ends of one anything else" : "");
  }
  const ChainNode& first = chain.first();
  const ChainNode& last = chain.last();
  const std::string text = chain_text(chain) + ": ";
  const auto claim = [](const ChainNode& node) {
    return node_cells(node) + " is " + std::to_string(node.digit);
  };
  if (first == last) {
    return text + "were " + node_name(first) + " false, it would be true, so " + claim(first) +
           ", and a cell that sees all of it cannot be " + std::to_string(first.digit);
  }
  // A group's claim has an "or" of its own: a comma keeps the two apart.
  const bool a_group = first.size > 1 || last.size > 1;
  const std::string ends = text + claim(first) + (a_group ? ", or " : " or ") + claim(last);
  if (first.digit == last.digit) {
    return ends + ", so a cell that sees both cannot be " + std::to_string(first.digit);
  }
  if (first.cells[0] == last.cells[0]) {
    return ends + ", so " + cell_name(first.cells[0]) + " can hold nothing else";
  }
  return ends + ", and the two see each other, so neither can take the other's digit";
}

std::string where_chain_digit(const Step& step, const CandidateGrid& /*before*/) {
  return "the " + std::to_string(std::get<ChainPattern>(step.pattern).first().digit) + "s";
}

std::string where_bivalue_cells(const Step& /*step*/, const CandidateGrid& /*before*/) {
  return "the cells with two candidates";
}

std::string where_chain_start(const Step& step, const CandidateGrid& /*before*/) {
  const ChainNode& start = std::get<ChainPattern>(step.pattern).first();
  return "the " + std::to_string(start.digit) + " in " + node_cells(start);
}
