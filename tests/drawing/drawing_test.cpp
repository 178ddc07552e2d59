#include "drawing/drawing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/pages.h"
#include "drawing/step_drawing.h"
#include "drawing/step_pictures.h"
#include "support/puzzles.h"

namespace {

// A page drawn as PNG, read back as a picture.
class PngPage {
 public:
  explicit PngPage(const std::string& bytes) {
    struct Reader {
      const std::string* bytes;
      std::size_t at = 0;
    } reader{&bytes};
    image_ = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* from = static_cast<Reader*>(closure);
          if (from->at + length > from->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, from->bytes->data() + from->at, length);
          from->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
  }
  ~PngPage() { cairo_surface_destroy(image_); }
  PngPage(const PngPage&) = delete;
  PngPage& operator=(const PngPage&) = delete;

  [[nodiscard]] int width() const { return cairo_image_surface_get_width(image_); }
  [[nodiscard]] int height() const { return cairo_image_surface_get_height(image_); }

  // How dark the pixel at (x, y) is: 0 white to 255 black.
  [[nodiscard]] int darkness(int x, int y) const {
    const std::size_t stride = cairo_image_surface_get_stride(image_);
    const unsigned char* row =
        cairo_image_surface_get_data(image_) + static_cast<std::size_t>(y) * stride;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + sizeof pixel * static_cast<std::size_t>(x), sizeof pixel);
    const auto green = static_cast<int>((pixel >> 8) & 0xFFU);
    return 255 - green;
  }

 private:
  cairo_surface_t* image_;
};

// PNG pages are 150 pixels an inch.
constexpr double kPixelsAPoint = 150.0 / 72.0;
constexpr Square kGrid{72, 72, 360};

int pixel(double points) { return static_cast<int>(std::lround(points * kPixelsAPoint)); }

std::string drawn_page(PageSize size) {
  Pages pages(PageFormat::kPng, size);
  const Grid puzzle = grid_of(kUniquePuzzle);
  draw_grid(pages.next_page(), kGrid, puzzle, puzzle);
  return pages.files_for("page.png").front().text;
}

TEST(Drawing, APngPageIsAsLargeAsItsPaper) {
  for (const PageSize size : {kA4, kLetter}) {
    const PngPage page(drawn_page(size));
    EXPECT_EQ(page.width(), pixel(size.width));
    EXPECT_EQ(page.height(), pixel(size.height));
  }
}

constexpr double kCell = kGrid.side / kSize;

TEST(Drawing, BoxLinesAreDarkAlongTheirWholeLength) {
  const PngPage page(drawn_page(kA4));
  for (int line = 0; line <= kSize; line += kBoxSize) {
    // Along each box line, at the middle of every cell it passes.
    for (int along = 0; along < kSize; ++along) {
      const int across = pixel(kGrid.x + line * kCell);
      const int middle = pixel(kGrid.y + (along + 0.5) * kCell);
      EXPECT_GT(page.darkness(across, middle), 200) << "column line " << line << ", row " << along;
      EXPECT_GT(page.darkness(middle, across), 200) << "row line " << line << ", column " << along;
    }
  }
}

// The darkest pixel across the middle of a cell, where a digit's ink is.
int ink_in(const PngPage& page, int cell) {
  const double left = kGrid.x + column_of_cell(cell) * kCell;
  const double middle = kGrid.y + (row_of_cell(cell) + 0.5) * kCell;
  int ink = 0;
  for (int tenth = 3; tenth <= 7; ++tenth) {
    ink = std::max(ink, page.darkness(pixel(left + kCell * tenth / 10), pixel(middle)));
  }
  return ink;
}

TEST(Drawing, CellsAreLightAndAGivenStandsInItsCell) {
  const PngPage page(drawn_page(kA4));
  const Grid puzzle = grid_of(kUniquePuzzle);
  for (int cell = 0; cell < kCells; ++cell) {
    // Near a corner, inside the lines: always light.
    const double left = kGrid.x + column_of_cell(cell) * kCell;
    const double top = kGrid.y + row_of_cell(cell) * kCell;
    EXPECT_LT(page.darkness(pixel(left + kCell * 0.12), pixel(top + kCell * 0.12)), 40) << cell;
    // A given has ink across its middle; an empty cell none.
    EXPECT_EQ(ink_in(page, cell) > 150, puzzle[cell] != kEmpty) << "cell " << cell;
  }
}

// A step's words broken between words into lines that fit, none lost.
TEST(Drawing, WrapsTextIntoLinesThatFit) {
  const std::string text =
      "xy-chain: r3c2<>8 -- (8)r3c5 = (3)r3c5 - (3)r1c5 = (4)r1c5 - (4)r1c2 = (9)r1c2 - "
      "(9)r6c2 = (8)r6c2 (= not both false, - not both true): r3c5 is 8 or r6c2 is 8, so a cell "
      "that sees both cannot be 8";
  constexpr double kWidth = 378;
  constexpr double kSize = 11;
  const std::vector<std::string> lines = wrap_text(text, kWidth, kSize);
  ASSERT_GE(lines.size(), 3U);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_EQ(wrap_text(line, kWidth, kSize).size(), 1U) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text);
  EXPECT_LT(wrap_text(text, 2 * kWidth, kSize).size(), lines.size());
}

// A chain's link never ends a line: it goes with the node after it.
TEST(Drawing, KeepsAChainsLinksWithTheirNodes) {
  const std::string text =
      "alternating inference chain: r2c2<>8 -- (8)r6c2 = (3)r6c2 - (3)r5c1 = (5)r5c1 - (5)r4c2 = "
      "(5)r4c9 - (5)r2c9 = (8)r2c9 (= not both false, - not both true): r6c2 is 8 or r2c9 is 8";
  for (const double width : {150.0, 200.0, 260.0, 378.0}) {
    for (const std::string& line : wrap_text(text, width, 11)) {
      const std::string end = line.substr(line.size() - 2);
      EXPECT_TRUE(end != " =" && end != " -") << width << ": " << line;
    }
  }
}

// Only the placed digit's cell and one far cell hold a candidate: nothing
// may be drawn on the way between them, as a ring drawn on from the last
// text once drew a line across the grid.
TEST(Drawing, APlacedDigitsRingDrawsNoLineAcrossTheGrid) {
  CandidateGrid grid;
  constexpr int kPlaced = 0;        // r1c1
  constexpr int kFar = kCells - 1;  // r9c9, drawn last
  for (int cell = 0; cell < kCells; ++cell) grid.remove(cell, kAllDigits);
  CandidateGrid before;
  for (int cell = 0; cell < kCells; ++cell) {
    before.remove(cell, cell == kPlaced || cell == kFar ? kAllDigits & ~digit_set(9) : kAllDigits);
  }
  Step step;
  step.start(Technique::kNakedSingle);
  step.pattern = SinglePattern{};
  step.cells.set(kPlaced);
  step.place(kPlaced, 9);
  Pages pages(PageFormat::kPng, kA4);
  draw_step(pages.next_page(), kGrid, before, Grid{}, step);
  const PngPage page(pages.files_for("step.png").front().text);
  // Along the diagonal, inside the cells between the two.
  for (int cell = 1; cell < kSize - 1; ++cell) {
    for (const double within : {0.3, 0.5, 0.7}) {
      const double at = (cell + within) * kCell;
      EXPECT_LT(page.darkness(pixel(kGrid.x + at), pixel(kGrid.y + at)), 40)
          << "r" << cell + 1 << "c" << cell + 1;
    }
  }
}

// The files' names, one after another, each checked to hold something.
std::string names_of(const std::vector<FileText>& files) {
  std::string names;
  for (const FileText& file : files) {
    names += (names.empty() ? "" : " ") + file.path.string();
    EXPECT_FALSE(file.text.empty()) << file.path;
  }
  return names;
}

TEST(Pages, OneFileForAPdfAndOneAPageForSvgAndPng) {
  for (const auto& [format, name, expected] :
       {std::tuple{PageFormat::kPdf, "week.pdf", "week.pdf week.pdf"},
        std::tuple{PageFormat::kSvg, "week.svg", "week-1.svg week-2.svg"},
        std::tuple{PageFormat::kPng, "out/week.png", "out/week-1.png out/week-2.png"}}) {
    Pages pages(format, kA4);
    pages.next_page();
    pages.next_page();
    std::string names = names_of(pages.files_for(name));
    if (format == PageFormat::kPdf) names += " " + names;
    EXPECT_EQ(names, expected);
    EXPECT_EQ(pages.fault(), std::nullopt) << name;
  }
}

// --- Drawings that fail ----------------------------------------------------------

// A drawing cairo cannot make: on the first of two pages, the text or the
// page size it refuses. Cairo then draws nothing more on that page.
struct FailedDrawing {
  const char* name;
  PageFormat format;
  PageSize size;
  std::string text;
  const char* file;
};

void PrintTo(const FailedDrawing& c, std::ostream* out) { *out << c.name; }

class FailedDrawingTest : public testing::TestWithParam<FailedDrawing> {};

TEST_P(FailedDrawingTest, GivesNoFileAndSaysWhy) {
  const FailedDrawing& it = GetParam();
  Pages pages(it.format, it.size);
  draw_centred_text(pages.next_page(), kGrid.x, kGrid.y, it.text, 18, true);
  const Grid puzzle = grid_of(kUniquePuzzle);
  draw_grid(pages.next_page(), kGrid, puzzle, puzzle);
  EXPECT_TRUE(pages.files_for(it.file).empty());
  const std::string fault = pages.fault().value_or("no fault");
  EXPECT_EQ(fault.rfind(std::string(it.file) + ": not written, as cairo could not draw it: ", 0),
            0U)
      << fault;
}

// A byte that cannot start UTF-8, a lead byte with nothing after it, and a
// surrogate, which UTF-8 never holds.
INSTANTIATE_TEST_SUITE_P(
    Pages, FailedDrawingTest,
    testing::Values(
        FailedDrawing{"pdf_title_not_utf8", PageFormat::kPdf, kA4, "\xFF", "week.pdf"},
        FailedDrawing{"svg_title_cut_short", PageFormat::kSvg, kA4, "Week \xC3", "week.svg"},
        FailedDrawing{"png_surrogate", PageFormat::kPng, kLetter, "\xED\xA0\x80", "week.png"},
        FailedDrawing{
            "png_too_large_to_make", PageFormat::kPng, {100'000, 100}, "Week 51", "week.png"}),
    [](const testing::TestParamInfo<FailedDrawing>& info) { return std::string(info.param.name); });

// A folder of its own for a test's pictures, gone after it.
class StepPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sudoku-pictures-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

// A step picture that cairo could not draw is a fault at once, and the run's
// pictures are placed all or none: nothing of that run is left in the folder.
TEST_F(StepPicturesTest, OneThatCannotBeDrawnIsToldAndNoneIsPlaced) {
  CandidateGrid before;
  Step step;
  step.start(Technique::kNakedSingle);
  step.pattern = SinglePattern{};
  step.cells.set(0);
  step.place(0, 1);
  {
    StepPictures pictures(folder_, false);
    EXPECT_EQ(pictures.add(1, Grid{}, before, step, "naked single: r1c1=1"), std::nullopt);
    const std::string fault =
        pictures.add(1, Grid{}, before, step, "naked single: r1c1=1 \xFF").value_or("no fault");
    EXPECT_EQ(fault.rfind((folder_ / "step-002.svg").string() + ": not written", 0), 0U) << fault;
    EXPECT_TRUE(pictures.pictures_there().empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  StepPictures pictures(folder_, false);
  EXPECT_EQ(pictures.add(2, Grid{}, before, step, "naked single: r1c1=1"), std::nullopt);
  EXPECT_EQ(pictures.commit(), std::nullopt);
  EXPECT_EQ(pictures.pictures_there(),
            std::vector<std::filesystem::path>{folder_ / "puzzle-002-step-001.svg"});
}

}  // namespace
