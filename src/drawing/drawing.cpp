// Grids and steps drawn with cairo.
#include "drawing/drawing.h"

#include <sstream>
#include <vector>

namespace {

constexpr const char* kFace = "DejaVu Sans";
constexpr double kThinLine = 0.6;   // points, between cells
constexpr double kThickLine = 2.2;  // points, between boxes and around

void set_font(cairo_t* cairo, double size, bool bold) {
  cairo_select_font_face(cairo, kFace, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, size);
}

// A digit centred in the box of side `side` whose top-left is (x, y).
void draw_digit(cairo_t* cairo, double x, double y, double side, int digit) {
  const std::string text = std::to_string(digit);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  cairo_move_to(cairo, x + (side - extents.width) / 2 - extents.x_bearing,
                y + (side - extents.height) / 2 - extents.y_bearing);
  cairo_show_text(cairo, text.c_str());
}

void draw_lines(cairo_t* cairo, const Square& at) {
  const double cell = at.side / kSize;
  cairo_set_source_rgb(cairo, 0, 0, 0);
  for (int line = 0; line <= kSize; ++line) {
    cairo_set_line_width(cairo, line % kBoxSize == 0 ? kThickLine : kThinLine);
    cairo_move_to(cairo, at.x + line * cell, at.y);
    cairo_line_to(cairo, at.x + line * cell, at.y + at.side);
    cairo_stroke(cairo);
    cairo_move_to(cairo, at.x, at.y + line * cell);
    cairo_line_to(cairo, at.x + at.side, at.y + line * cell);
    cairo_stroke(cairo);
  }
}

// Where a candidate stands in its cell: the top-left of its ninth.
struct Spot {
  double x;
  double y;
  double side;
};

Spot spot_of(const Square& at, int cell, int digit) {
  const double cell_side = at.side / kSize;
  const double third = cell_side / kBoxSize;
  // Digits 1 to 3 across the top third, 4 to 6 the middle, 7 to 9 the bottom.
  const int across = (digit - 1) % kBoxSize;
  const int down = (digit - 1) / kBoxSize;
  return {at.x + column_of_cell(cell) * cell_side + across * third,
          at.y + row_of_cell(cell) * cell_side + down * third, third};
}

void shade(cairo_t* cairo, const Square& at, int cell, double red, double green, double blue) {
  const double cell_side = at.side / kSize;
  cairo_set_source_rgb(cairo, red, green, blue);
  cairo_rectangle(cairo, at.x + column_of_cell(cell) * cell_side,
                  at.y + row_of_cell(cell) * cell_side, cell_side, cell_side);
  cairo_fill(cairo);
}

}  // namespace

void draw_grid(cairo_t* cairo, const Square& at, const Grid& grid, const Grid& bold) {
  const double cell = at.side / kSize;
  for (int index = 0; index < kCells; ++index) {
    if (grid[index] == kEmpty) continue;
    const bool given = bold[index] != kEmpty;
    set_font(cairo, cell * 0.62, given);
    cairo_set_source_rgb(cairo, given ? 0 : 0.25, given ? 0 : 0.25, given ? 0 : 0.25);
    draw_digit(cairo, at.x + column_of_cell(index) * cell, at.y + row_of_cell(index) * cell, cell,
               grid[index]);
  }
  draw_lines(cairo, at);
}

void draw_step(cairo_t* cairo, const Square& at, const CandidateGrid& before, const Step& step) {
  for_each_cell(step.cells, [&](int cell) { shade(cairo, at, cell, 0.80, 0.88, 1.0); });
  if (step.placed_cell >= 0) shade(cairo, at, step.placed_cell, 0.80, 0.95, 0.80);
  const double cell = at.side / kSize;
  for (int index = 0; index < kCells; ++index) {
    if (before.value(index) != kEmpty) {
      set_font(cairo, cell * 0.62, true);
      cairo_set_source_rgb(cairo, 0, 0, 0);
      draw_digit(cairo, at.x + column_of_cell(index) * cell, at.y + row_of_cell(index) * cell, cell,
                 before.value(index));
      continue;
    }
    set_font(cairo, cell * 0.27, false);
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((before.candidates(index) & digit_set(digit)) == 0) continue;
      const Spot spot = spot_of(at, index, digit);
      cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
      draw_digit(cairo, spot.x, spot.y, spot.side, digit);
    }
  }
  // The digit placed, ringed in green.
  if (step.placed_cell >= 0) {
    const Spot spot = spot_of(at, step.placed_cell, step.placed_digit);
    cairo_set_source_rgb(cairo, 0.0, 0.55, 0.0);
    cairo_set_line_width(cairo, 1.4);
    cairo_arc(cairo, spot.x + spot.side / 2, spot.y + spot.side / 2, spot.side * 0.48, 0, 6.2832);
    cairo_stroke(cairo);
  }
  // Each candidate removed, in red and struck through.
  for (int i = 0; i < step.removal_count; ++i) {
    const Removal& removal = step.removals[i];
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((removal.digits & digit_set(digit)) == 0) continue;
      const Spot spot = spot_of(at, removal.cell, digit);
      cairo_set_source_rgb(cairo, 1, 1, 1);
      cairo_rectangle(cairo, spot.x + 0.5, spot.y + 0.5, spot.side - 1, spot.side - 1);
      cairo_fill(cairo);
      set_font(cairo, cell * 0.27, true);
      cairo_set_source_rgb(cairo, 0.85, 0.0, 0.0);
      draw_digit(cairo, spot.x, spot.y, spot.side, digit);
      cairo_set_line_width(cairo, 1.2);
      cairo_move_to(cairo, spot.x + spot.side * 0.12, spot.y + spot.side * 0.88);
      cairo_line_to(cairo, spot.x + spot.side * 0.88, spot.y + spot.side * 0.12);
      cairo_stroke(cairo);
    }
  }
  draw_lines(cairo, at);
}

void draw_centred_text(cairo_t* cairo, double x, double baseline, const std::string& text,
                       double size, bool bold) {
  set_font(cairo, size, bold);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  cairo_move_to(cairo, x - extents.x_advance / 2, baseline);
  cairo_show_text(cairo, text.c_str());
}

std::vector<std::string> wrap_text(const std::string& text, double width, double size) {
  // A scratch surface, only to measure the words in the font they are drawn in.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cairo = cairo_create(scratch);
  set_font(cairo, size, false);
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    std::string longer = line;
    if (!longer.empty()) longer += ' ';
    longer += word;
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, longer.c_str(), &extents);
    if (extents.x_advance > width && !line.empty()) {
      lines.push_back(line);
      longer = word;
    }
    line = longer;
  }
  if (!line.empty()) lines.push_back(line);
  cairo_destroy(cairo);
  cairo_surface_destroy(scratch);
  return lines;
}

double line_height(double size) { return size * 1.35; }

double draw_wrapped_text(cairo_t* cairo, double x, double top, double width,
                         const std::string& text, double size) {
  const std::vector<std::string> lines = wrap_text(text, width, size);
  set_font(cairo, size, false);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  double baseline = top + size;
  for (const std::string& line : lines) {
    cairo_move_to(cairo, x, baseline);
    cairo_show_text(cairo, line.c_str());
    baseline += line_height(size);
  }
  return baseline - top - size;
}
