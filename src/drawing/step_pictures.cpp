// Pictures of explained steps.
#include "drawing/step_pictures.h"

#include <cstdio>
#include <system_error>

#include "drawing/drawing.h"
#include "drawing/pages.h"
#include "drawing/step_drawing.h"

namespace {

constexpr double kMargin = 24;     // points around the grid
constexpr double kGridSide = 378;  // points: 42 a cell
constexpr double kTextSize = 11;

}  // namespace

void StepPictures::add(int puzzle, const Grid& givens, const CandidateGrid& before,
                       const Step& step, const std::string& line) {
  if (puzzle != puzzle_) {
    puzzle_ = puzzle;
    steps_ = 0;
  }
  // Room under the grid for every line of the step's words: a chain's can
  // take eight.
  const auto lines = static_cast<double>(wrap_text(line, kGridSide, kTextSize).size());
  const PageSize size{kGridSide + 2 * kMargin,
                      kGridSide + 2 * kMargin + kTextSize + lines * line_height(kTextSize)};
  Pages page(png_ ? PageFormat::kPng : PageFormat::kSvg, size);
  cairo_t* cairo = page.next_page();
  draw_step(cairo, Square{kMargin, kMargin, kGridSide}, before, givens, step);
  draw_wrapped_text(cairo, kMargin, kMargin + kGridSide + kTextSize, kGridSide, line, kTextSize);
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "step-%03d.%s", ++steps_, png_ ? "png" : "svg");
  const std::string prefix = puzzle == 1 ? "" : "puzzle-" + std::to_string(puzzle) + "-";
  for (FileText& file : page.files_for(folder_ / (prefix + name.data()))) {
    pictures_.push_back(std::move(file));
  }
}

std::optional<std::string> StepPictures::write() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return folder_.string() + ": " + error.message();
  auto fault = write_all_or_none(pictures_);
  pictures_.clear();
  return fault;
}
