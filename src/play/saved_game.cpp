// The game kept between sessions, and the best times.
#include "play/saved_game.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "grid/completions.h"
#include "puzzles/files_together.h"

namespace {

constexpr const char* kHeader = "sudoku-kalvento game 1";

// The most points a kept history may hold: far more than any game makes,
// and a bound on what a damaged file can ask for.
constexpr std::size_t kMostPoints = 1'000'000;

// The levels a game may be of, by name.
constexpr std::array<Level, 6> kLevels = {Level::kEasy,     Level::kMedium,  Level::kDifficult,
                                          Level::kFiendish, Level::kExtreme, Level::kBeyond};

std::optional<Level> level_named(const std::string& name) {
  for (const Level level : kLevels) {
    if (level_name(level) == name) return level;
  }
  return std::nullopt;
}

std::string grid_text(const Grid& grid) {
  std::string text(kCells, '0');
  for (int cell = 0; cell < kCells; ++cell) text[cell] = static_cast<char>('0' + grid[cell]);
  return text;
}

std::optional<Grid> grid_from(const std::string& text) {
  if (text.size() != static_cast<std::size_t>(kCells)) return std::nullopt;
  Grid grid{};
  for (int cell = 0; cell < kCells; ++cell) {
    if (text[cell] < '0' || text[cell] > '9') return std::nullopt;
    grid[cell] = static_cast<std::uint8_t>(text[cell] - '0');
  }
  return grid;
}

std::string marks_text(const Marks& marks) {
  std::string text;
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell > 0) text += ',';
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((marks[cell] & digit_set(digit)) != 0) text += static_cast<char>('0' + digit);
    }
  }
  return text;
}

std::optional<Marks> marks_from(const std::string& text) {
  Marks marks{};
  int cell = 0;
  for (const char c : text) {
    if (c == ',') {
      if (++cell >= kCells) return std::nullopt;
    } else if (c >= '1' && c <= '9') {
      marks[cell] |= digit_set(c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (cell != kCells - 1) return std::nullopt;
  return marks;
}

// Reads "KEY VALUE" from the next line into `value`; false when the line is
// missing or holds another key.
bool read_field(std::istream& in, const char* key, std::string& value) {
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::string prefix = std::string(key) + ' ';
  if (line.rfind(prefix, 0) != 0) return false;
  value = line.substr(prefix.size());
  return true;
}

// A whole number from `least` to `most`, written in decimal digits alone.
std::optional<long> number_from(const std::string& text, long least, long most) {
  if (text.empty() || text.size() > 18 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const long number = std::strtol(text.c_str(), nullptr, 10);
  if (number < least || number > most) return std::nullopt;
  return number;
}

// One point of a game, "point VALUES MARKS", whose values keep the givens of
// `puzzle`.
std::optional<Position> point_from(const std::string& line, const Grid& puzzle) {
  constexpr std::size_t kStart = 6;  // after "point "
  if (line.rfind("point ", 0) != 0) return std::nullopt;
  const std::size_t gap = line.find(' ', kStart);
  if (gap == std::string::npos) return std::nullopt;
  const std::optional<Grid> values = grid_from(line.substr(kStart, gap - kStart));
  const std::optional<Marks> marks = marks_from(line.substr(gap + 1));
  if (!values || !marks) return std::nullopt;
  for (int cell = 0; cell < kCells; ++cell) {
    if (puzzle[cell] != kEmpty && (*values)[cell] != puzzle[cell]) return std::nullopt;
  }
  return Position{*values, *marks};
}

// The number on the next line, "KEY NUMBER", from `least` to `most`.
std::optional<long> number_field(std::istream& in, const char* key, long least, long most) {
  std::string field;
  if (!read_field(in, key, field)) return std::nullopt;
  return number_from(field, least, most);
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::string game_text(const GameRecord& record) {
  std::string text = std::string(kHeader) + "\n";
  text += "level " + std::string(level_name(record.level)) + "\n";
  text += "puzzle " + grid_text(record.puzzle) + "\n";
  text += "elapsed " + std::to_string(record.elapsed_ms) + "\n";
  text += "cursor " + std::to_string(record.cursor) + "\n";
  text += std::string("pencil ") + (record.pencil ? "1" : "0") + "\n";
  text += "current " + std::to_string(record.current) + "\n";
  for (const Position& point : record.history) {
    text += "point " + grid_text(point.values) + " " + marks_text(point.marks) + "\n";
  }
  return text;
}

std::optional<GameRecord> game_from_text(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  GameRecord record;
  std::string field;
  if (!read_field(in, "level", field)) return std::nullopt;
  const std::optional<Level> level = level_named(field);
  if (!read_field(in, "puzzle", field)) return std::nullopt;
  const std::optional<Grid> puzzle = grid_from(field);
  if (!level || !puzzle) return std::nullopt;
  record.level = *level;
  record.puzzle = *puzzle;
  constexpr long kMostMs = 1'000'000'000'000L;  // some thirty years
  const std::optional<long> elapsed = number_field(in, "elapsed", 0, kMostMs);
  const std::optional<long> cursor = number_field(in, "cursor", 0, kCells - 1);
  const std::optional<long> pencil = number_field(in, "pencil", 0, 1);
  const std::optional<long> current = number_field(in, "current", 0, kMostPoints - 1);
  if (!elapsed || !cursor || !pencil || !current) return std::nullopt;
  record.elapsed_ms = *elapsed;
  record.cursor = static_cast<int>(*cursor);
  record.pencil = *pencil == 1;
  record.current = static_cast<std::size_t>(*current);
  while (std::getline(in, line)) {
    if (record.history.size() >= kMostPoints) return std::nullopt;
    const std::optional<Position> point = point_from(line, record.puzzle);
    if (!point) return std::nullopt;
    record.history.push_back(*point);
  }
  if (record.current >= record.history.size()) return std::nullopt;
  if (completions_of(record.puzzle).kind != Completions::kOne) return std::nullopt;
  return record;
}

std::string best_times_text(const BestTimes& best) {
  std::string text;
  for (const Level level : kLevels) {
    const long ms = best[static_cast<int>(level)];
    if (ms > 0) text += std::string(level_name(level)) + " " + std::to_string(ms) + "\n";
  }
  return text;
}

BestTimes best_times_from_text(const std::string& text) {
  BestTimes best{};
  std::istringstream in(text);
  std::string name;
  std::string ms;
  // A line that makes no sense is passed over: a best time is no game.
  while (in >> name >> ms) {
    const std::optional<Level> level = level_named(name);
    const std::optional<long> time = number_from(ms, 1, 1'000'000'000'000L);
    if (level && time) best[static_cast<int>(*level)] = *time;
  }
  return best;
}

std::filesystem::path state_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::filesystem::path(state) / "sudoku-kalvento";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "state" / "sudoku-kalvento";
  }
  return {};
}

std::optional<GameRecord> GameStore::load(std::string& notice) const {
  notice.clear();
  std::error_code error;
  if (!std::filesystem::exists(game_path(), error)) return std::nullopt;
  const std::optional<std::string> text = read_file(game_path());
  std::optional<GameRecord> record;
  if (text) record = game_from_text(*text);
  if (record) return record;
  // Kept aside under a name of its own, for the player to look at.
  std::filesystem::path aside = game_path();
  aside += ".unreadable";
  for (int number = 2; std::filesystem::exists(aside, error); ++number) {
    aside = game_path();
    aside += ".unreadable-" + std::to_string(number);
  }
  std::filesystem::rename(game_path(), aside, error);
  notice = error ? "The kept game " + game_path().string() +
                       " cannot be read, nor moved aside: " + error.message()
                 : "The kept game could not be read; it is kept as " + aside.string();
  return std::nullopt;
}

BestTimes GameStore::load_best_times() const {
  const std::optional<std::string> text = read_file(best_times_path());
  return text ? best_times_from_text(*text) : BestTimes{};
}

std::optional<std::string> GameStore::save(const GameRecord& record, const BestTimes& best) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return folder_.string() + ": " + error.message();
  return write_all_or_none(
      {{game_path(), game_text(record)}, {best_times_path(), best_times_text(best)}});
}
