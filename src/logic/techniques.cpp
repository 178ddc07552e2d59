// The ladder: each technique's step finder, in the order of Technique.
#include "logic/techniques.h"

#include <array>

#include "logic/almost_locked_sets.h"
#include "logic/chains.h"
#include "logic/fish.h"
#include "logic/intersections.h"
#include "logic/single_digit.h"
#include "logic/singles.h"
#include "logic/subsets.h"
#include "logic/uniqueness.h"
#include "logic/wings.h"

namespace {

// In the order of Technique, easiest first.
constexpr std::array<StepFinder, kTechniques> kFinders = {
    find_naked_single,     find_hidden_single,    find_pointing,
    find_claiming,         find_naked_pair,       find_hidden_pair,
    find_naked_triple,     find_hidden_triple,    find_naked_quad,
    find_hidden_quad,      find_x_wing,           find_swordfish,
    find_jellyfish,        find_xy_wing,          find_xyz_wing,
    find_skyscraper,       find_two_string_kite,  find_empty_rectangle,
    find_unique_rectangle, find_w_wing,           find_finned_x_wing,
    find_simple_colouring, find_finned_swordfish, find_x_chain,
    find_xy_chain,         find_als_xz,           find_alternating_chain,
};

}  // namespace

StepFinder finder_of(Technique technique) { return kFinders[static_cast<int>(technique)]; }
