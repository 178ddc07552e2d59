// The full-screen game's view over ncurses.
#include "play/screen.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <vector>

#include "logic/naming.h"
#include "logic/technique.h"
#include "play/layout.h"

namespace {

// --- The terminal, given back whatever happens -------------------------------

// The terminal's settings before the game changed them, for a crash handler
// to put back: tcsetattr and write are safe in a signal handler; ncurses'
// own calls are not.
struct termios g_saved_terminal;
bool g_have_saved_terminal = false;

// Set by SIGINT, SIGTERM, SIGHUP and SIGQUIT (Ctrl-\): the game is kept and
// ended at the next turn of the loop. SIGQUIT's own end, a core dump, would
// leave the terminal raw in the alternate screen.
volatile std::sig_atomic_t g_stop_asked = 0;

void ask_to_stop(int /*signal*/) { g_stop_asked = 1; }

// After a crash-worthy signal: the terminal back to its settings, out of
// the alternate screen, the cursor shown; then the signal's own end.
void restore_and_die(int signal) {
  if (g_have_saved_terminal) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal);
  static const char kReset[] = "\033[0m\033[?1049l\033[?25h\r\n";
  const ssize_t ignored = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  static_cast<void>(ignored);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// ncurses on, and off again however the game ends.
class Terminal {
 public:
  Terminal() {
    g_have_saved_terminal = tcgetattr(STDIN_FILENO, &g_saved_terminal) == 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, ask_to_stop);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
      std::signal(signal, restore_and_die);
    }
    // Box lines drawn as the terminal's own characters, UTF-8 where it is.
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);  // Esc alone answers a question at once
    curs_set(0);
    timeout(kTickMs);
    if (has_colors()) start_colours();
  }
  ~Terminal() { endwin(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // How long a wait for a key lasts, so that the clock ticks on screen.
  static constexpr int kTickMs = 250;

 private:
  static void start_colours();
};

// The colour pairs, each also drawn readably without colour (see attribute_of).
enum Pair : short {
  kShadePair = 1,  // the cursor's row, column and box
  kSameDigitPair,  // cells that hold the cursor's digit
  kFlaggedPair,    // wrong or clashing entries
  kHintedPair,     // a hint's pattern
  kEntryPair,      // the player's digits
  kMarkPair,       // pencil marks
};

void Terminal::start_colours() {
  start_color();
  use_default_colors();
  // With 256 colours, softer shades of the eight.
  const bool many = COLORS >= 256;
  constexpr short kDarkGrey = 236;
  constexpr short kLightBlue = 75;
  constexpr short kMidGrey = 245;
  init_pair(kShadePair, -1, many ? kDarkGrey : COLOR_BLUE);
  init_pair(kSameDigitPair, COLOR_BLACK, COLOR_CYAN);
  init_pair(kFlaggedPair, COLOR_WHITE, COLOR_RED);
  init_pair(kHintedPair, COLOR_BLACK, COLOR_GREEN);
  init_pair(kEntryPair, many ? kLightBlue : COLOR_CYAN, -1);
  init_pair(kMarkPair, many ? kMidGrey : COLOR_WHITE, -1);
}

// Whether input has ended: a wait for a key gave nothing, yet standard
// input is closed, or readable with nothing in it to read.
bool input_ended() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, 0) <= 0) return false;
  if ((in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  int waiting = 0;
  return ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
}

// The session's key for an ncurses key code.
int key_of(int code) {
  switch (code) {
    case KEY_UP:
      return keys::kUp;
    case KEY_DOWN:
      return keys::kDown;
    case KEY_LEFT:
      return keys::kLeft;
    case KEY_RIGHT:
      return keys::kRight;
    case KEY_BACKSPACE:
      return keys::kBackspace;
    case KEY_DC:
      return keys::kDelete;
    default:
      return code;
  }
}

// --- Drawing -------------------------------------------------------------------

// How a cell is drawn: its colour pair (0 for none) and its attributes.
struct CellLook {
  short pair = 0;
  attr_t attributes = A_NORMAL;
};

CellLook look_of(const Session& session, int cell) {
  const int cursor = session.record().cursor;
  const int digit = session.position().values[cursor];
  CellLook look;
  if (session.flagged()[cell]) {
    look = {kFlaggedPair, A_UNDERLINE};
  } else if (session.hinted()[cell]) {
    look = {kHintedPair, A_STANDOUT};
  } else if (digit != kEmpty && session.position().values[cell] == digit) {
    look = {kSameDigitPair, A_UNDERLINE};
  } else if (share_a_unit(cell, cursor)) {
    look = {kShadePair, A_NORMAL};
  }
  if (cell == cursor) look.attributes |= A_REVERSE;
  if (!has_colors()) look.pair = 0;
  return look;
}

// The frame and the lines between boxes, their crossings joined.
void draw_frame(const Layout& layout) {
  for (int stack = 0; stack <= kBoxSize; ++stack) {
    mvvline(layout.top, layout.line_column(stack), ACS_VLINE, layout.board_rows);
  }
  for (int band = 0; band <= kBoxSize; ++band) {
    const int row = layout.line_row(band);
    mvhline(row, layout.left, ACS_HLINE, layout.board_columns);
    for (int stack = 0; stack <= kBoxSize; ++stack) {
      // Which of the nine crossings: top, middle or bottom; left, middle or right.
      const int across = band == 0 ? 0 : band == kBoxSize ? 2 : 1;
      const int down = stack == 0 ? 0 : stack == kBoxSize ? 2 : 1;
      static const std::array<std::array<chtype, 3>, 3> kCrossings = {{
          {ACS_ULCORNER, ACS_TTEE, ACS_URCORNER},
          {ACS_LTEE, ACS_PLUS, ACS_RTEE},
          {ACS_LLCORNER, ACS_BTEE, ACS_LRCORNER},
      }};
      mvaddch(row, layout.line_column(stack), kCrossings[across][down]);
    }
  }
}

void draw_cell(const Session& session, const Layout& layout, int cell) {
  const CellLook look = look_of(session, cell);
  const ScreenSpot spot = layout.cell_spot(cell);
  attr_t base = look.attributes | COLOR_PAIR(look.pair);
  attron(base);
  for (int row = 0; row < layout.cell_rows; ++row) {
    mvhline(spot.row + row, spot.column, ' ', layout.cell_columns);
  }
  const int value = session.position().values[cell];
  if (value != kEmpty) {
    const bool given = session.is_given(cell);
    attr_t digit_look = given ? A_BOLD : A_NORMAL;
    if (!given && look.pair == 0 && has_colors()) digit_look |= COLOR_PAIR(kEntryPair);
    attron(digit_look);
    const ScreenSpot at = layout.digit_spot(cell);
    mvaddch(at.row, at.column, static_cast<chtype>('0' + value));
    attroff(digit_look);
  } else {
    const Digits marks = session.position().marks[cell];
    const attr_t mark_look = look.pair == 0 && has_colors() ? COLOR_PAIR(kMarkPair) : A_DIM;
    attron(mark_look);
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((marks & digit_set(digit)) == 0) continue;
      const ScreenSpot at = layout.mark_spot(cell, digit);
      mvaddch(at.row, at.column, static_cast<chtype>('0' + digit));
    }
    attroff(mark_look);
  }
  attroff(base);
}

// The panel: the status, then the message, wrapped to the panel's width.
void draw_panel(const Session& session, const Layout& layout) {
  const GameRecord& record = session.record();
  std::vector<std::string> status = {std::string(level_name(record.level)),
                                     clock_text(record.elapsed_ms),
                                     std::to_string(session.empty_cells()) + " empty"};
  if (record.pencil) status.emplace_back("pencil mode");
  status.emplace_back("? for the keys");
  // Beside the board, a line each; under it, all on one line.
  const bool beside = layout.panel.column > 0;
  if (!beside) {
    std::string line;
    for (const std::string& part : status) line += (line.empty() ? "" : "   ") + part;
    status = {line};
  }
  int row = layout.panel.row;
  attron(A_BOLD);
  for (const std::string& line : status) {
    mvaddnstr(row++, layout.panel.column, line.c_str(), layout.panel_columns);
  }
  attroff(A_BOLD);
  if (beside) ++row;
  const int last = layout.panel.row + layout.panel_rows;
  for (const std::string& line : wrap_words(session.message(), layout.panel_columns)) {
    if (row >= last) break;
    mvaddnstr(row++, layout.panel.column, line.c_str(), layout.panel_columns);
  }
}

void draw_help(const Layout& layout) {
  const std::vector<std::string>& lines = Session::help_lines();
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  const int height = static_cast<int>(lines.size()) + 4;
  const int top = std::max(0, (layout.board_rows - height) / 2);
  const int left = std::max(0, (COLS - width - 4) / 2);
  for (int row = 0; row < height; ++row) mvhline(top + row, left, ' ', width + 4);
  // A frame, so that the help stands apart from the board under it.
  WINDOW* frame = subwin(stdscr, height, width + 4, top, left);
  if (frame != nullptr) {
    box(frame, 0, 0);
    delwin(frame);
  }
  attron(A_BOLD);
  mvaddstr(top + 1, left + 2, "Keys (any key closes this)");
  attroff(A_BOLD);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    mvaddstr(top + 3 + static_cast<int>(i), left + 2, lines[i].c_str());
  }
}

void draw(const Session& session) {
  erase();
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  const Layout layout = layout_for(rows, columns);
  if (!layout.fits) {
    const std::string words = "terminal too small";
    const std::string need =
        "(" + std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) + " at least)";
    mvaddnstr(rows / 2 - 1, std::max(0, (columns - static_cast<int>(words.size())) / 2),
              words.c_str(), columns);
    mvaddnstr(rows / 2, std::max(0, (columns - static_cast<int>(need.size())) / 2), need.c_str(),
              columns);
    refresh();
    return;
  }
  draw_frame(layout);
  for (int cell = 0; cell < kCells; ++cell) draw_cell(session, layout, cell);
  draw_panel(session, layout);
  if (session.mode() == Mode::kHelp) draw_help(layout);
  refresh();
}

// Keeps the game after each change, and whole at the end; a fault is told
// on the message line while it lasts, and a save that succeeds after one
// says so.
class Keeper {
 public:
  Keeper(Session& session, GameStore& store)
      : session_(session), store_(store), kept_times_(session.best_times()) {}

  void keep(bool whole) {
    const Session::Changes changes = session_.take_changes();
    if (!whole && !changes.any) return;
    const std::optional<std::string> failed =
        whole ? store_.save_whole(session_.record())
              : store_.save(session_.record(), changes.points_kept);
    if (failed && (!faults_.game || session_.message().empty())) {
      session_.tell("The game could not be kept: " + *failed);
    } else if (!failed && faults_.game) {
      session_.tell("The game is kept again");
    }
    faults_.game = failed;
    keep_beside();
  }

  [[nodiscard]] const KeepFaults& faults() const { return faults_; }

 private:
  // The settings and the best times, each in a file of its own: neither
  // stops the game from being kept.
  void keep_beside() {
    if (session_.take_settings_changed()) {
      if (const auto failed = store_.save_settings(session_.settings())) {
        session_.tell("The settings could not be kept: " + *failed);
      }
    }
    if (session_.best_times() == kept_times_) return;
    faults_.best_times = store_.save_best_times(session_.best_times());
    if (faults_.best_times) {
      session_.tell("The best times could not be kept: " + *faults_.best_times);
    } else {
      kept_times_ = session_.best_times();
    }
  }

  Session& session_;
  GameStore& store_;
  BestTimes kept_times_;  // as their file holds them
  KeepFaults faults_;
};

}  // namespace

KeepFaults play_in_terminal(Session& session, GameStore& store, const std::string& notice) {
  using Clock = std::chrono::steady_clock;
  Keeper keeper(session, store);
  {
    Terminal terminal;
    if (!notice.empty()) session.tell(notice);
    auto last = Clock::now();
    while (session.mode() != Mode::kQuit && g_stop_asked == 0) {
      draw(session);
      const int code = getch();
      const auto now = Clock::now();
      session.add_time(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
      last = now;
      if (code == ERR) {
        if (input_ended()) break;
        continue;
      }
      if (code == KEY_RESIZE) continue;
      session.press(key_of(code));
      keeper.keep(false);
    }
  }
  keeper.keep(true);
  return keeper.faults();
}
