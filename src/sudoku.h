// The state of one game and the functions that the game's units share.
//
// A game lives in four globals, alive from start-up to exit. A board is
// indexed [row][column], both counted from 0, row 0 at the top. A cell holds 0
// when it is empty and 1 to 9 for a digit; any other value is a filled cell
// that equals no digit, stored and printed as it is.
#ifndef SUDOKU_SUDOKU_H
#define SUDOKU_SUDOKU_H

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "units.h"

using Board = int[kSize][kSize];
using Unit = std::array<int, kSize>;  // the cells of one row, column or box

// --- Boards and printing -----------------------------------------------------

extern Board sudoku;  // the puzzle; the solver fills its empty cells only while it searches
extern Board temp;    // the player's board: the puzzle plus the player's entries
extern Board ar;      // the last completion that the solver printed; all 0 if none
extern int check;     // 1 until the player stores a value, then 0 for good

// Prints `board` row by row, each cell followed by " | " and each row by an
// empty line, and copies every cell into `copy` when one is given.
void print_board(const Board& board, Board* copy = nullptr);

// What follows each cell and each row of a printed board.
constexpr std::string_view kCellEnd = " | ";
constexpr std::string_view kRowEnd = "\n\n";

// The longest text that a board prints as: every cell as wide as an int gets.
constexpr std::size_t kMaxCellChars = 11;  // "-2147483648"
constexpr std::size_t kMaxBoardChars =
    kCells * (kMaxCellChars + kCellEnd.size()) + kSize * kRowEnd.size();

// Writes the text that print_board prints for `board` to `out`, which has
// room for kMaxBoardChars, and returns the end of the text.
char* format_board(const Board& board, char* out);

// The printed text of `board` under a header, kept in step with the board
// one cell at a time, for printing the same board many times over as it
// changes: the solver prints its completions so.
class BoardText {
 public:
  BoardText(std::string_view header, const Board& board);

  // Brings the text in step after cell (row, col) of the board changed.
  void update(int row, int col) {
    const int value = board_[row][col];
    if (narrow_ && is_narrow(value)) {
      text_[header_size_ + narrow_offset(row, col)] = static_cast<char>('0' + value);
    } else {
      narrow_ = false;
    }
  }

  // Prints the header and the board as they stand, in one write.
  void print();

  // Whether every value is one character wide, so that each cell, and each
  // row, stands at a fixed place in the text.
  [[nodiscard]] bool narrow() const { return narrow_; }

  // The text of the rows from `row` on, as it stands; only when narrow.
  [[nodiscard]] std::string_view rows_from(int row) const {
    const std::size_t start = header_size_ + narrow_offset(row, 0);
    return {text_.data() + start, size_ - start};
  }

  // Puts `rows`, a text that rows_from(row) gave, in place of the rows from
  // `row` on, without changing the board: only when narrow.
  void set_rows_from(int row, const char* rows);

  // The board as the text last printed shows it: the board itself, unless
  // rows were set from a text.
  void read_board(Board& board) const;

 private:
  static constexpr bool is_narrow(int value) { return value >= 0 && value <= 9; }

  // Where the value of cell (row, col) stands in the board's text when
  // every value is one character wide.
  static constexpr std::size_t narrow_offset(int row, int col) {
    constexpr std::size_t kCellChars = 1 + kCellEnd.size();
    return row * (kSize * kCellChars + kRowEnd.size()) + col * kCellChars;
  }

  const Board& board_;
  std::string text_;  // the header, then room for the longest board
  std::size_t header_size_;
  std::size_t size_ = 0;
  // Whether every cell is one character wide, so that each sits at a fixed
  // place in the text; otherwise the text is made anew for each print.
  bool narrow_ = true;
};

void copy_board(const Board& from, Board& to);

// The cells of a row, of a column, or of the box that holds (row, col), each
// in reading order.
Unit row_of(const Board& board, int row);
Unit column_of(const Board& board, int col);
Unit box_of(const Board& board, int row, int col);

// Puts the four globals back to their start-up values, so that one process
// can play several games.
void reset_game();

// --- Console input -----------------------------------------------------------

// Reads the next whitespace-separated word of standard input that is a whole
// decimal int, skipping every other word. Flushes standard output first, so
// that the question is on the screen before the game waits. Gives nothing
// once standard input has ended.
std::optional<int> read_number();

// Whether a read has found standard input at its end.
bool input_ended();

// --- Puzzle input ------------------------------------------------------------

// Whether the digits 1 to 9 each occur at most once in a row, a column, or the
// box that holds (row, col) of `sudoku`: 1 if so, else 0.
int check_sudoku_row(int row);
int check_sudoku_column(int col);
int check_sudoku_grid(int row, int col);

// Whether the typed puzzle in `sudoku` may be played: no row, column or box
// repeats a digit. Says so when it may not.
bool accept_typed_puzzle();

// Reads the 81 digits of a stored puzzle into `board`, skipping the blanks,
// tabs and line breaks between them and nothing after the last. Returns why
// the text holds no puzzle, or nothing when it holds one.
std::optional<std::string> read_puzzle(std::istream& in, Board& board);

// Prints the menu of difficulty levels and reads the player's level.
std::optional<int> ask_level();

// Fills `sudoku` with the stored puzzle of `level` (1 EASY, 2 MEDIUM,
// 3 DIFFICULT) and leaves it empty for any other level. The puzzle comes from
// its file in the working directory, or from the copy built into the game
// when that file cannot be opened. Returns false, having said why, when the
// file holds no puzzle.
bool load_stored_puzzle(int level);

// --- Solver ------------------------------------------------------------------

// 1 if `value` is nowhere in the row, column, or box of (row, col) of
// `sudoku`, else 0.
int checkrow(int row, int value);
int checkcolumn(int col, int value);
int checkgrid(int row, int col, int value);

// Prints every completion of `sudoku` from cell (row, col) on, in row-major
// order of cells and ascending order of values, each under its own header,
// and leaves the last one in `ar` and `sudoku` as it found it. When the
// output stops the search by throwing, `ar` holds the completion it was
// printing.
void solvesudoku(int row, int col);

// Sets a function that the solver calls every kStepsPerWatch steps of its
// look-ahead for completions, or none (nullptr, as the game runs). The
// function may throw to end the search: a harness that plays the game on
// arbitrary input bounds its time so, for on a board with few givens and no
// completion the look-ahead can go on for years, as the game allows.
constexpr long kStepsPerWatch = 4096;
void watch_search(void (*watch)());

// Goes on to the cell after (row, col) in row-major order.
void navigate(int row, int col);

// Prints `sudoku` as a completion and copies it into `ar`.
void display();

// --- Play --------------------------------------------------------------------

// The player's menu: stores values in the empty cells of `temp` until the
// player asks for the solution or standard input ends.
void user_Solve_Sudoku();

// Whether `board` completes `sudoku`: it keeps the givens, and every empty
// cell of the puzzle holds a digit that stands nowhere else in its row,
// column, or box. These are exactly the boards that the solver prints.
bool is_completion(const Board& board);

// Says whether the player's board `temp` is a completion of the puzzle.
void give_verdict();

// --- Game --------------------------------------------------------------------

constexpr int kExitPlayed = 0;         // the game ran to its end, or input ended
constexpr int kExitBadPuzzleFile = 1;  // a stored puzzle file holds no puzzle
constexpr int kExitCannotWrite = 1;    // standard output could not be written

// Plays one game from the start banner to the verdict and returns the exit
// status. A write to standard output that fails ends the game at once: it
// says so on standard error, the one place left, and returns
// kExitCannotWrite.
int play_game();

#endif  // SUDOKU_SUDOKU_H
