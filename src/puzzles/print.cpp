// sudoku-puzzles print.
#include "puzzles/print.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>

#include "grid/completions.h"
#include "logic/rater.h"
#include "puzzles/command.h"
#include "puzzles/drawing.h"
#include "puzzles/pages.h"

namespace {

constexpr double kMargin = 40;       // points around the page
constexpr double kTitleSize = 18;    // points
constexpr double kFooterSize = 9;    // the page number
constexpr double kCaptionSize = 11;  // under each puzzle
constexpr int kSolutionsAcross = 3;  // solutions a page: 3 by 4
constexpr int kSolutionsDown = 4;

// A puzzle to print, with what is said under it and its completion.
struct Printed {
  Grid puzzle;
  std::string caption;  // "Puzzle 3: medium (pointing)"
  bool solved;          // whether it has one completion
  Grid completion;
};

Printed printed(int number, const Grid& puzzle) {
  Printed item{puzzle, "Puzzle " + std::to_string(number) + ": ", false, {}};
  const int completions = count_completions(puzzle, 2, &item.completion);
  if (completions == 0) {
    item.caption += "has no completion";
  } else if (completions > 1) {
    item.caption += "has more than one completion";
  } else {
    item.solved = true;
    const Rating rating = rate(puzzle);
    item.caption += std::string(level_name(rating.level));
    if (rating.level != Level::kBeyond) {
      item.caption += " (" + std::string(technique_name(rating.hardest)) + ")";
    } else {
      item.caption += " (needs trial and error)";
    }
  }
  return item;
}

// The puzzles across and down a page, for each number a page.
std::array<int, 2> layout_of(int per_page) {
  switch (per_page) {
    case 1:
      return {1, 1};
    case 2:
      return {1, 2};
    case 4:
      return {2, 2};
    default:
      return {2, 3};
  }
}

// The title at the top of a page and its number at the bottom; returns the
// room left between them: its top and bottom.
std::array<double, 2> draw_frame(cairo_t* cairo, PageSize size, const std::string& title,
                                 int page) {
  double top = kMargin;
  if (!title.empty()) {
    draw_centred_text(cairo, size.width / 2, top + kTitleSize, title, kTitleSize, true);
    top += kTitleSize * 2;
  }
  draw_centred_text(cairo, size.width / 2, size.height - kMargin / 2,
                    "page " + std::to_string(page), kFooterSize, false);
  return {top, size.height - kMargin - kFooterSize};
}

// Lays out `count` items in pages of `across` by `down`, drawing each with
// `draw` in its square, with room for a caption under it.
template <typename Draw>
void lay_out(Pages& pages, PageSize size, const std::string& title, int& page, int count,
             std::array<int, 2> grid, double caption_size, Draw draw) {
  const int per_page = grid[0] * grid[1];
  cairo_t* cairo = nullptr;
  std::array<double, 2> room{};
  for (int item = 0; item < count; ++item) {
    if (item % per_page == 0) {
      cairo = pages.next_page();
      room = draw_frame(cairo, size, title, ++page);
    }
    const int slot = item % per_page;
    const double slot_width = (size.width - 2 * kMargin) / grid[0];
    const double slot_height = (room[1] - room[0]) / grid[1];
    const double side = std::min(slot_width * 0.9, slot_height - caption_size * 3);
    const double x = kMargin + (slot % grid[0]) * slot_width + (slot_width - side) / 2;
    const double y = room[0] + (slot / grid[0]) * slot_height + caption_size;
    draw(cairo, item, Square{x, y, side});
  }
}

}  // namespace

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
      ->check(CLI::IsMember({"a4", "letter"}))
      ->option_text("a4|letter");
  print->add_flag("--solutions", solutions_, "Add the completions, smaller, on pages of their own");
  print->add_option("--title", title_, "A title at the top of every page")->option_text("TEXT");
  print->add_option("FILE", files_, "Files to read; standard input when none, or '-'")
      ->option_text("...");
  return print;
}

int PrintCommand::run() const {
  std::vector<Printed> items;
  int status = for_each_puzzle(files_, [&](const ListedPuzzle& listed) {
    items.push_back(printed(static_cast<int>(items.size()) + 1, listed.puzzle));
  });
  if (items.empty()) {
    complain("no puzzle to print");
    return kFailed;
  }
  const PageSize size = paper_ == "letter" ? kLetter : kA4;
  Pages pages(*format_of(out_), size);
  int page = 0;
  lay_out(pages, size, title_, page, static_cast<int>(items.size()), layout_of(per_page_),
          kCaptionSize, [&](cairo_t* cairo, int item, const Square& at) {
            draw_grid(cairo, at, items[item].puzzle, items[item].puzzle);
            draw_centred_text(cairo, at.x + at.side / 2, at.y + at.side + kCaptionSize * 1.8,
                              items[item].caption, kCaptionSize, false);
          });
  if (solutions_) {
    lay_out(pages, size, title_, page, static_cast<int>(items.size()),
            {kSolutionsAcross, kSolutionsDown}, kCaptionSize,
            [&](cairo_t* cairo, int item, const Square& at) {
              const Printed& it = items[item];
              if (it.solved) draw_grid(cairo, at, it.completion, it.puzzle);
              const std::string caption = "Puzzle " + std::to_string(item + 1) +
                                          (it.solved ? "" : ": no single completion");
              draw_centred_text(cairo, at.x + at.side / 2, at.y + at.side + kCaptionSize * 1.6,
                                caption, kCaptionSize * 0.9, false);
            });
  }
  if (const auto fault = write_all_or_none(pages.files_for(out_))) {
    complain(*fault);
    return kFailed;
  }
  return status;
}
