// The one reader of the player's answers: every number the game asks for
// comes through here.
#include "game/console.h"

#include <climits>
#include <iostream>

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// The magnitude of INT_MIN, the largest that an int can take.
constexpr long long kMaxMagnitude = -static_cast<long long>(INT_MIN);

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

// Reads the word that starts at the next character, to its end, and gives its
// value when the whole word is a decimal int. A word of any length costs no
// memory: digits stop counting once the number is out of range anyway.
std::optional<int> take_word(std::streambuf& in) {
  int c = in.sgetc();
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = in.snextc();

  bool has_digit = false;
  bool whole = true;
  long long magnitude = 0;
  for (; c != kEnd && !is_blank(c); c = in.snextc()) {
    if (!is_decimal_digit(c)) {
      whole = false;
    } else {
      has_digit = true;
      if (magnitude <= kMaxMagnitude) magnitude = magnitude * 10 + (c - '0');
    }
  }

  const long long limit = negative ? kMaxMagnitude : kMaxMagnitude - 1;
  if (!whole || !has_digit || magnitude > limit) return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<int> read_number() {
  std::cout.flush();
  std::streambuf& in = *std::cin.rdbuf();
  for (;;) {
    int c = in.sgetc();
    while (c != kEnd && is_blank(c)) c = in.snextc();
    if (c == kEnd) {
      std::cin.setstate(std::ios::eofbit | std::ios::failbit);
      return std::nullopt;
    }
    if (const auto number = take_word(in)) return number;
  }
}

bool input_ended() { return std::cin.fail(); }
