// The ladder: each technique's step finder, in the order of Technique.
#include "logic/techniques.h"

#include <array>

#include "logic/fish.h"
#include "logic/intersections.h"
#include "logic/singles.h"
#include "logic/subsets.h"
#include "logic/wings.h"

namespace {

// In the order of Technique, easiest first.
constexpr std::array<StepFinder, kTechniques> kFinders = {
    find_naked_single, find_hidden_single, find_pointing,      find_claiming,   find_naked_pair,
    find_hidden_pair,  find_naked_triple,  find_hidden_triple, find_naked_quad, find_hidden_quad,
    find_x_wing,       find_swordfish,     find_jellyfish,     find_xy_wing,    find_xyz_wing,
};

}  // namespace

StepFinder finder_of(Technique technique) { return kFinders[static_cast<int>(technique)]; }
