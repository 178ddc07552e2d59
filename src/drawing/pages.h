// Pages drawn with cairo and written as files: a PDF holds every page; an
// SVG or PNG holds one, so several pages make FILE-1.svg, FILE-2.svg, ...
// The bytes are kept until every page is drawn, then written together or
// not at all. Cairo stops drawing at its first error and says so only when
// asked: every page is asked, so that a failed drawing is never written as a
// blank page.
#ifndef SUDOKU_DRAWING_PAGES_H
#define SUDOKU_DRAWING_PAGES_H

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/safe_files.h"

enum class PageFormat { kPdf, kSvg, kPng };

// The format that a file's extension names (.pdf, .svg, .png), if any.
std::optional<PageFormat> format_of(const std::filesystem::path& path);

// A page's size in points (1/72 inch).
struct PageSize {
  double width;
  double height;
};

constexpr PageSize kA4{595.276, 841.890};
constexpr PageSize kLetter{612.0, 792.0};

class Pages {
 public:
  Pages(PageFormat format, PageSize size);
  ~Pages();
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  // Starts a new page and gives what draws on it, in points from the top
  // left; valid until the next page.
  cairo_t* next_page();

  // The files that hold the pages, for `path`: the bytes of each. None when
  // cairo failed to draw or write a page: fault() then says so.
  std::vector<FileText> files_for(const std::filesystem::path& path);

  // Why files_for gave no files, if it did not: "PATH: not written, as cairo
  // could not draw it: " and cairo's words.
  [[nodiscard]] const std::optional<std::string>& fault() const { return fault_; }

  // The files there are now that an earlier sheet written to `path` in
  // `format` made: PATH, and for SVG and PNG its numbered pages, PATH-1,
  // PATH-2, ... before the extension, numbered as files_for() numbers them.
  // A PDF holds every page, so it has no numbered neighbours.
  static std::vector<std::filesystem::path> files_there(const std::filesystem::path& path,
                                                        PageFormat format);

 private:
  void end_page();

  // Keeps `status` when it is the first error.
  void note(cairo_status_t status);

  // Ends the last page and, for a PDF, the document.
  void finish();

  PageFormat format_;
  PageSize size_;
  int pages_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  std::string bytes_;                             // what the surface has written so far
  std::vector<std::string> finished_;             // one page each, for SVG and PNG
  cairo_status_t status_ = CAIRO_STATUS_SUCCESS;  // cairo's first error on these pages
  std::optional<std::string> fault_;              // why files_for gave no files
};

#endif  // SUDOKU_DRAWING_PAGES_H
