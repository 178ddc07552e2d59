// The one reader of the player's answers: every number the game asks for
// comes through here.
#include <climits>
#include <iostream>

#include "sudoku.h"

namespace {

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Takes a word one character at a time, so that a word of any length costs no
// memory, and tells at its end whether it was a whole decimal int.
class WordValue {
 public:
  void take(int c) {
    if (c == '-' || c == '+') {
      if (!at_start_) whole_ = false;
      negative_ = c == '-';
    } else if (c >= '0' && c <= '9') {
      has_digit_ = true;
      // One step past the magnitude of INT_MIN is already out of range.
      if (magnitude_ <= kLimit) magnitude_ = magnitude_ * 10 + (c - '0');
    } else {
      whole_ = false;
    }
    at_start_ = false;
  }

  std::optional<int> value() const {
    const long long limit = negative_ ? kLimit : kLimit - 1;
    if (!whole_ || !has_digit_ || magnitude_ > limit) return std::nullopt;
    return static_cast<int>(negative_ ? -magnitude_ : magnitude_);
  }

 private:
  static constexpr long long kLimit = -static_cast<long long>(INT_MIN);

  long long magnitude_ = 0;
  bool negative_ = false;
  bool has_digit_ = false;
  bool at_start_ = true;
  bool whole_ = true;
};

}  // namespace

std::optional<int> read_number() {
  std::cout.flush();
  std::streambuf& in = *std::cin.rdbuf();
  constexpr int kEnd = std::char_traits<char>::eof();
  for (;;) {
    int c = in.sgetc();
    while (c != kEnd && is_blank(c)) c = in.snextc();
    if (c == kEnd) {
      std::cin.setstate(std::ios::eofbit | std::ios::failbit);
      return std::nullopt;
    }
    WordValue word;
    for (; c != kEnd && !is_blank(c); c = in.snextc()) word.take(c);
    if (const auto number = word.value()) return number;
  }
}

bool input_ended() { return std::cin.fail(); }
