// Pictures of explained steps.
#include "drawing/step_pictures.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <system_error>
#include <utility>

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
  std::array<char, 32> prefix{};
  if (puzzle > 1) std::snprintf(prefix.data(), prefix.size(), "puzzle-%03d-", puzzle);
  const std::filesystem::path path = folder_ / (std::string(prefix.data()) + name.data());
  std::vector<FileText> files = page.files_for(path);
  if (!fault_) fault_ = page.fault();
  for (FileText& file : files) pictures_.push_back(std::move(file));
}

std::optional<std::string> StepPictures::write() {
  if (fault_) {
    pictures_.clear();
    return std::exchange(fault_, std::nullopt);
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return folder_.string() + ": " + error.message();
  auto fault = write_all_or_none(pictures_);
  pictures_.clear();
  return fault;
}

namespace {

// Whether a file's name is one that write() gives: step-NNN.svg or .png,
// after puzzle-NNN- for a later puzzle.
bool is_step_picture(const std::string& name) {
  static const std::regex kName(R"((puzzle-[0-9]+-)?step-[0-9]+\.(svg|png))");
  return std::regex_match(name, kName);
}

}  // namespace

std::vector<std::filesystem::path> StepPictures::pictures_there() const {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error) && is_step_picture(entry->path().filename().string())) {
      found.push_back(entry->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> StepPictures::remove_pictures_there() const {
  for (const std::filesystem::path& picture : pictures_there()) {
    std::error_code error;
    std::filesystem::remove(picture, error);
    if (error) return picture.string() + ": " + error.message();
  }
  return std::nullopt;
}
