// Test support: an output buffer for running the game in-process without a
// terminal. It throws the printed text away, counting it, and can stop the
// game: the empty puzzle's completions never end, so whoever runs the game on
// arbitrary boards sets a limit.
#ifndef SUDOKU_TESTS_BOUNDED_OUTPUT_H
#define SUDOKU_TESTS_BOUNDED_OUTPUT_H

#include <array>
#include <streambuf>

class BoundedOutput : public std::streambuf {
 public:
  // Thrown from a write once more than the limit has been printed. A stream
  // passes it on when its exceptions include badbit.
  struct Full {};

  // No limit when `limit` is 0.
  explicit BoundedOutput(long long limit = 0) : limit_(limit) { start_buffer(); }

  [[nodiscard]] long long taken() const { return taken_ + (pptr() - pbase()); }

 protected:
  // Keeps a buffer as a file's stream does, so that small writes cost what
  // they cost when the game prints to a file.
  int_type overflow(int_type c) override {
    taken_ += pptr() - pbase();
    start_buffer();
    if (limit_ > 0 && taken_ > limit_) throw Full{};
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  void start_buffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  std::array<char, 8192> buffer_{};
  long long limit_;
  long long taken_ = 0;
};

#endif  // SUDOKU_TESTS_BOUNDED_OUTPUT_H
