// sudoku-puzzles: the game's companion command. `generate` makes puzzles of a
// chosen level, one a line or as the game's three puzzle files in a folder;
// `rate` grades puzzles by the techniques a person needs to solve them.
//
// Results go to standard output, one a line; everything else goes to
// standard error, after the command's name. Exit status: 0 when all went
// well, 1 when some input or output failed (the rest is still done), 2 for
// wrong arguments.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/puzzle_files.h"
#include "grid/completions.h"
#include "logic/rater.h"
#include "puzzles/generator.h"
#include "puzzles/puzzle_lines.h"

namespace {

constexpr std::string_view kProgram = "sudoku-puzzles";

constexpr int kFailed = 1;  // some input or output failed
constexpr int kWrongUsage = 2;

// Writes a diagnostic line to standard error, after the command's name.
void complain(std::string_view message) { std::cerr << kProgram << ": " << message << '\n'; }

std::string reason_of(int error) {
  return error != 0 ? std::generic_category().message(error) : "input/output error";
}

// --- Standard output ---------------------------------------------------------

// Standard output could not be written: nothing more the command prints can
// reach anyone, so it stops at once.
struct OutputFailed {
  std::string reason;
};

// Writes one line of results and flushes it, so that a failed write is seen
// at the line that failed.
void print_line(std::string_view text) {
  errno = 0;
  std::cout << text << '\n' << std::flush;
  if (!std::cout) throw OutputFailed{reason_of(errno)};
}

// --- Puzzles as text ---------------------------------------------------------

std::string puzzle_text(const Grid& puzzle) {
  std::string text(kCells, '0');
  for (int cell = 0; cell < kCells; ++cell) text[cell] = static_cast<char>('0' + puzzle[cell]);
  return text;
}

// What `rate` prints for a puzzle: its level and the hardest technique it
// needed, or why it has no level.
std::string rating_text(const Grid& puzzle) {
  const int completions = count_completions(puzzle, 2);
  if (completions == 0) return "none";
  if (completions > 1) return "several";
  const Rating rating = rate(puzzle);
  std::string text(level_name(rating.level));
  if (rating.level != Level::kBeyond) (text += ' ') += technique_name(rating.hardest);
  return text;
}

// --- Generating --------------------------------------------------------------

// Counts puzzles made on standard error, when it is a terminal.
class Progress {
 public:
  explicit Progress(int total) : shown_(total > 1 && isatty(STDERR_FILENO) == 1), total_(total) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() {
    // Leaves the terminal's line as it found it.
    if (shown_) std::cerr << '\r' << std::string(line_width_, ' ') << '\r' << std::flush;
  }

  void made(int count) {
    if (!shown_) return;
    const std::string line = std::string(kProgram) + ": " + std::to_string(count) + " of " +
                             std::to_string(total_) + " puzzles";
    line_width_ = line.size();
    std::cerr << '\r' << line << std::flush;
  }

 private:
  bool shown_;
  int total_;
  std::size_t line_width_ = 0;
};

// The seed asked for, or one drawn and told on standard error so that the
// run can be repeated.
std::uint64_t seed_to_use(const std::optional<std::uint64_t>& asked) {
  if (asked) return *asked;
  std::random_device device;
  constexpr int kHalf = 32;
  const std::uint64_t seed = (std::uint64_t{device()} << kHalf) | device();
  complain("seed " + std::to_string(seed));
  return seed;
}

int print_puzzles(std::uint64_t seed, Level level, int count) {
  PuzzleGenerator generator(seed);
  Progress progress(count);
  for (int made = 1; made <= count; ++made) {
    print_line(puzzle_text(generator.next(level)));
    progress.made(made);
  }
  return 0;
}

// The level of each of the game's stored puzzles, in the order of its
// puzzle files.
constexpr std::array<Level, kStoredLevels> kStoredPuzzleLevels{Level::kEasy, Level::kMedium,
                                                               Level::kDifficult};

// Writes `text` to `path` whole or not at all: to a file beside it first,
// which then takes its name. Returns why it could not be written.
std::optional<std::string> write_whole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path aside = path;
  aside += ".part";
  errno = 0;
  std::FILE* file = std::fopen(aside.c_str(), "w");
  if (file == nullptr) return reason_of(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (written && closed && std::rename(aside.c_str(), path.c_str()) == 0) return std::nullopt;
  const int error = !written ? write_error : !closed ? close_error : errno;
  std::remove(aside.c_str());
  return reason_of(error);
}

int write_puzzle_files(std::uint64_t seed, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    complain(folder.string() + ": " + error.message());
    return kFailed;
  }
  PuzzleGenerator generator(seed);
  Progress progress(kStoredLevels);
  std::array<std::string, kStoredLevels> texts;
  for (int i = 0; i < kStoredLevels; ++i) {
    texts[i] = puzzle_text(generator.next(kStoredPuzzleLevels[i])) + '\n';
    progress.made(i + 1);
  }
  int status = 0;
  for (int i = 0; i < kStoredLevels; ++i) {
    const std::filesystem::path path = folder / kPuzzleFileNames[i];
    if (const auto fault = write_whole(path, texts[i])) {
      complain(path.string() + ": " + *fault);
      status = kFailed;
    }
  }
  return status;
}

// --- Rating ------------------------------------------------------------------

// Rates every puzzle of one list; false when a line was malformed.
bool rate_list(std::istream& in, const std::string& name) {
  bool all_read = true;
  PuzzleLines lines(in);
  PuzzleLine line;
  while (lines.next(line)) {
    if (line.fault) {
      complain(name + ":" + std::to_string(line.number) + ": " + *line.fault);
      all_read = false;
    } else {
      print_line(rating_text(line.puzzle));
    }
  }
  // A list that could not be read to its end was not all rated.
  if (in.bad()) {
    complain(name + ": could not be read to its end");
    all_read = false;
  }
  return all_read;
}

// Rates the puzzles of each file in turn, or of standard input when there
// are none ("-" names it too).
int rate_files(const std::vector<std::string>& files) {
  if (files.empty()) return rate_list(std::cin, "standard input") ? 0 : kFailed;
  int status = 0;
  for (const std::string& name : files) {
    if (name == "-") {
      if (!rate_list(std::cin, "standard input")) status = kFailed;
      continue;
    }
    // A folder opens as a file here, and then reads as if it were empty.
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
      complain(name + ": " + reason_of(EISDIR));
      status = kFailed;
      continue;
    }
    std::ifstream file(name);
    if (!file) {
      complain(name + ": " + reason_of(errno));
      status = kFailed;
    } else if (!rate_list(file, name)) {
      status = kFailed;
    }
  }
  return status;
}

// --- Arguments ---------------------------------------------------------------

constexpr char kUsage[] =
    "usage: sudoku-puzzles generate --level easy|medium|difficult [--count N] [--seed S]\n"
    "       sudoku-puzzles generate --out DIR [--seed S]\n"
    "       sudoku-puzzles rate [FILE...]\n"
    "       sudoku-puzzles --help | --version\n";

// The levels that `generate` makes, easiest first.
constexpr std::array<Level, 3> kLevels = {Level::kEasy, Level::kMedium, Level::kDifficult};

std::vector<std::string> level_names() {
  std::vector<std::string> names;
  names.reserve(kLevels.size());
  for (const Level level : kLevels) names.emplace_back(level_name(level));
  return names;
}

// The level of one of the names above.
Level level_named(std::string_view name) {
  for (const Level level : kLevels) {
    if (level_name(level) == name) return level;
  }
  return Level::kBeyond;
}

// What the command line asks for.
struct Request {
  std::string level;
  int count = 1;
  std::string folder;
  std::optional<std::uint64_t> seed;
  std::vector<std::string> files;
};

// A seed is decimal digits alone, and no more than 64 bits hold: CLI11 on
// its own would read "-1" as 2^64-1 and cut a larger number down to it.
const CLI::Validator kWholeNumber(
    [](const std::string& text) -> std::string {
      std::uint64_t seed = 0;
      const char* end = text.data() + text.size();
      const auto [stop, error] = std::from_chars(text.data(), end, seed);
      if (error == std::errc() && stop == end) return {};
      return "a seed is a whole number from 0 to 2^64-1, not " + text;
    },
    "S");

// Describes the options of `app`, which fill `request`. Returns the `rate`
// subcommand, to tell which one was chosen.
CLI::App* describe_options(CLI::App& app, Request& request) {
  app.set_version_flag("--version", std::string(kProgram) + " " + SUDOKU_VERSION,
                       "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.require_subcommand(1);
  app.footer(
      "Levels: easy needs naked and hidden singles only; medium needs locked candidates or a\n"
      "naked or hidden pair, triple or quad; difficult needs an x-wing, swordfish, jellyfish,\n"
      "xy-wing or xyz-wing. Every puzzle made has exactly one completion.\n"
      "Exit status: 0 all went well, 1 some input or output failed, 2 wrong arguments.");

  auto* generate = app.add_subcommand(
      "generate", "Make puzzles of a level, one a line, or the game's three puzzle files");
  auto* what = generate->add_option_group("what to make");
  auto* level = what->add_option("--level", request.level,
                                 "Print puzzles of this level, one a line: 81 digits in reading "
                                 "order, 0 for an empty cell")
                    ->check(CLI::IsMember(level_names()))
                    ->option_text("easy|medium|difficult");
  auto* folder = what->add_option("--out", request.folder,
                                  "Write sudoku1.txt (easy), sudoku2.txt (medium) and "
                                  "sudoku3.txt (difficult) into this folder, for the game to play")
                     ->option_text("DIR");
  what->require_option(1);
  generate->add_option("--count", request.count, "How many puzzles to print with --level (1)")
      ->check(CLI::PositiveNumber)
      ->needs(level)
      ->excludes(folder)
      ->option_text("N");
  generate
      ->add_option("--seed", request.seed,
                   "Start from this seed (0 to 2^64-1): the same seed gives the same puzzles. "
                   "Without it a seed is drawn and printed on standard error")
      ->check(kWholeNumber)
      ->option_text("S");

  auto* rate = app.add_subcommand(
      "rate", "Rate puzzles, one a line, from the files named or standard input");
  rate->footer(
      "A puzzle is 81 characters in reading order, '1' to '9' for a given and '0' or '.' for\n"
      "an empty cell; blank lines and lines starting with '#' are skipped. Prints one line per\n"
      "puzzle: its level (easy, medium, difficult; beyond when it needs trial and error; none\n"
      "when it has no completion; several when it has more than one), then the hardest\n"
      "technique it needed. A malformed line is reported on standard error; the others are\n"
      "still rated, and the exit status is 1.");
  rate->add_option("FILE", request.files, "Files to read; standard input when none, or '-'");
  return rate;
}

// Runs the command; what it returns is the exit status.
int run(int argc, char** argv) {
  CLI::App app(
      "Makes sudoku puzzles of a chosen level, and rates puzzles by the techniques a "
      "person needs to solve them.",
      std::string(kProgram));
  Request request;
  const CLI::App* rate = describe_options(app, request);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // The command's own --help describes the subcommands' options as well.
    if (!app.get_subcommands().empty()) return app.exit(help);
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::Success& done) {  // --version
    return app.exit(done);
  } catch (const CLI::ParseError& wrong) {
    complain(wrong.what());
    std::cerr << kUsage << "Run 'sudoku-puzzles --help' for more.\n";
    return kWrongUsage;
  }

  try {
    if (*rate) return rate_files(request.files);
    const std::uint64_t seed = seed_to_use(request.seed);
    if (request.level.empty()) return write_puzzle_files(seed, request.folder);
    return print_puzzles(seed, level_named(request.level), request.count);
  } catch (const OutputFailed& failed) {
    complain("cannot write the output: " + failed.reason);
    return kFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& failure) {  // such as memory running out
    complain(failure.what());
    return kFailed;
  }
}
