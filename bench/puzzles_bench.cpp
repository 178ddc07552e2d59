// Times the companion command's work: the rater's time per puzzle, the
// generator's puzzles per second at each level, and printing 100 puzzles
// to one PDF.
//
//   make bench     (or build the target puzzles_bench and run it)
//
// The rater is timed on the top95 list of hard puzzles when the shared
// bench folder beside the source holds it, and on puzzles the generator made
// for each level. The generator's figures count, beside its puzzles per
// second, how many dug puzzles it threw away for each one kept: they rated
// below the level they were dug for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "logic/rater.h"
#include "puzzles/generator.h"
#include "puzzles/puzzle_reader.h"
#ifdef SUDOKU_WITH_CAIRO
#include "puzzles/pages.h"
#include "puzzles/sheet.h"
#endif

namespace {

constexpr std::uint64_t kSeed = 20261215;
constexpr int kPuzzlesPerLevel = 200;

std::vector<Grid> read_list(const char* path) {
  std::vector<Grid> puzzles;
  std::ifstream file(path);
  PuzzleReader lines(file);
  ListedPuzzle line;
  while (lines.next(line)) {
    if (!line.fault) puzzles.push_back(line.puzzle);
  }
  return puzzles;
}

std::vector<Grid> generated(Level level) {
  PuzzleGenerator generator(kSeed);
  std::vector<Grid> puzzles;
  puzzles.reserve(kPuzzlesPerLevel);
  for (int made = 0; made < kPuzzlesPerLevel; ++made) puzzles.push_back(generator.next(level));
  return puzzles;
}

// Rates each puzzle of the list once per iteration, and reports the mean
// time per puzzle.
void rate_each(benchmark::State& state, const std::vector<Grid>& puzzles) {
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles to rate");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    for (const Grid& puzzle : puzzles) benchmark::DoNotOptimize(rate(puzzle));
  }
  state.counters["per_puzzle"] = benchmark::Counter(
      static_cast<double>(puzzles.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RateTop95(benchmark::State& state) {
  static const std::vector<Grid> puzzles = read_list(SUDOKU_TOP95);
  rate_each(state, puzzles);
}
BENCHMARK(BM_RateTop95)->Unit(benchmark::kMillisecond);

void BM_RateGenerated(benchmark::State& state, Level level) {
  const std::vector<Grid> puzzles = generated(level);
  rate_each(state, puzzles);
}
BENCHMARK_CAPTURE(BM_RateGenerated, easy, Level::kEasy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RateGenerated, medium, Level::kMedium)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RateGenerated, difficult, Level::kDifficult)->Unit(benchmark::kMillisecond);

// One puzzle per iteration, from one generator that goes on from puzzle to
// puzzle as the command's does.
void BM_Generate(benchmark::State& state, Level level) {
  PuzzleGenerator generator(kSeed);
  std::int64_t kept = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    benchmark::DoNotOptimize(generator.next(level));
    ++kept;
  }
  state.SetItemsProcessed(kept);
  state.counters["thrown_away_per_kept"] =
      static_cast<double>(generator.thrown_away()) / static_cast<double>(kept);
}
BENCHMARK_CAPTURE(BM_Generate, easy, Level::kEasy)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_Generate, medium, Level::kMedium)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_Generate, difficult, Level::kDifficult)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

#ifdef SUDOKU_WITH_CAIRO
// Lays 100 generated puzzles out on one PDF, two a page with their
// solutions, as `sudoku-puzzles print --solutions` does, to the bytes of
// the file.
void BM_PrintHundredToPdf(benchmark::State& state) {
  constexpr int kPrinted = 100;
  std::vector<Grid> puzzles = generated(Level::kMedium);
  puzzles.resize(kPrinted);
  SheetLayout layout;
  layout.solutions = true;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    Pages pages(PageFormat::kPdf, kA4);
    lay_out_sheet(pages, puzzles, layout);
    benchmark::DoNotOptimize(pages.files_for("sheet.pdf"));
  }
}
BENCHMARK(BM_PrintHundredToPdf)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
