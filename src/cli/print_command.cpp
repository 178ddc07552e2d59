// sudoku-puzzles print.
#include "cli/print_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/command.h"
#include "drawing/pages.h"
#include "drawing/sheet.h"
#include "grid/completions.h"
#include "logic/rater.h"

CLI::App* PrintCommand::add_to(CLI::App& app) {
  auto* print = app.add_subcommand("print", "Lay puzzles out on pages to print and solve");
  print->footer(
      "Reads puzzles as rate does and lays them out on pages: each a grid large enough to\n"
      "write in, its givens in bold, under it its number, level and hardest technique. The\n"
      "format follows --out's extension: .pdf holds every page; .svg and .png hold one, and\n"
      "several pages make FILE-1.svg, FILE-2.svg, ...");
  print->add_option("--out", out_, "The file to write: .pdf, .svg or .png")
      ->required()
      ->check([](const std::string& text) -> std::string {
        return format_of(text) ? "" : "a file ending in .pdf, .svg or .png, not " + text;
      })
      ->option_text("FILE");
  print->add_option("--per-page", per_page_, "Puzzles a page: 1, 2, 4 or 6 (2)")
      ->check(CLI::IsMember({1, 2, 4, 6}))
      ->option_text("N");
  print->add_option("--paper", paper_, "The paper: a4 or letter (a4)")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case))
      ->option_text("a4|letter");
  print->add_flag("--solutions", solutions_, "Add the completions, smaller, on pages of their own");
  print->add_option("--title", title_, "A title at the top of every page")->option_text("TEXT");
  add_puzzle_files(*print, files_);
  return print;
}

namespace {

// Puzzle `number` as the sheet prints it: captioned with its grade, or with
// why it has none, which `trouble` then says ("no completion").
SheetPuzzle sheet_puzzle(int number, const Grid& puzzle, std::string& trouble) {
  const std::string name = "Puzzle " + std::to_string(number);
  SheetPuzzle item{puzzle, name + ": ", std::nullopt, name};
  const PuzzleCompletions completions = completions_of(puzzle);
  switch (completions.kind) {
    case Completions::kNone:
      trouble = "no completion";
      break;
    case Completions::kSeveral:
      trouble = "more than one completion";
      break;
    case Completions::kOne: {
      item.solution = completions.completion;
      const Rating rating = rate(puzzle);
      item.caption += grade_words(rating);
      if (rating.level == Level::kBeyond) item.caption += " (beyond the techniques here)";
      break;
    }
  }
  if (!item.solution) {
    item.caption += "has " + trouble;
    item.solution_caption += ": no single completion";
  }
  return item;
}

}  // namespace

int PrintCommand::run() const {
  std::vector<SheetPuzzle> puzzles;
  bool all_solvable = true;
  const int status = for_each_puzzle(files_, [&](const ListedPuzzle& listed) {
    const int number = static_cast<int>(puzzles.size()) + 1;
    std::string trouble;
    puzzles.push_back(sheet_puzzle(number, listed.puzzle, trouble));
    if (!trouble.empty()) {
      // Printed all the same, as the player asked, but never in silence.
      all_solvable = false;
      complain("puzzle " + std::to_string(number) + " has " + trouble +
               ": it is printed without a solution");
    }
  });
  if (puzzles.empty()) {
    complain("no puzzle to print");
    return kFailed;
  }
  const PageSize paper = paper_ == "letter" ? kLetter : kA4;
  Pages pages(*format_of(out_), paper);
  lay_out_sheet(pages, puzzles, {per_page_, paper, solutions_, title_});
  // The pages of an earlier sheet that these do not replace would read as
  // part of this one: they go, once these are all in place.
  const std::vector<std::filesystem::path> earlier = Pages::files_there(out_, *format_of(out_));
  if (const auto fault = write_all_or_none(pages.files_for(out_), earlier)) {
    complain(*fault);
    return kFailed;
  }
  return all_solvable ? status : kFailed;
}
