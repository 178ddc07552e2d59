// The names of the techniques and levels.
#include "logic/technique.h"

#include <array>

namespace {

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
