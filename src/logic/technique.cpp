// The names of the techniques and levels.
#include "logic/technique.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kTechniques> kTechniqueNames = {
    "naked single",     "hidden single",    "pointing",
    "claiming",         "naked pair",       "hidden pair",
    "naked triple",     "hidden triple",    "naked quad",
    "hidden quad",      "x-wing",           "swordfish",
    "jellyfish",        "xy-wing",          "xyz-wing",
    "skyscraper",       "two-string kite",  "empty rectangle",
    "unique rectangle", "w-wing",           "finned x-wing",
    "simple colouring", "finned swordfish", "x-chain",
    "xy-chain",         "als-xz",           "alternating inference chain",
};

constexpr std::array<std::string_view, 5> kLevelNames = {"easy", "medium", "difficult", "fiendish",
                                                         "beyond"};

}  // namespace

Level level_of(Technique technique) {
  if (technique <= Technique::kHiddenSingle) return Level::kEasy;
  if (technique <= Technique::kHiddenQuad) return Level::kMedium;
  if (technique <= Technique::kXYZWing) return Level::kDifficult;
  return Level::kFiendish;
}

std::string_view technique_name(Technique technique) {
  return kTechniqueNames[static_cast<int>(technique)];
}

std::string_view level_name(Level level) { return kLevelNames[static_cast<int>(level)]; }
