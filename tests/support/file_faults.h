// Faults put into the file writer's steps (files/safe_files.h): the Nth
// step from now fails with an errno, or ends the process there as a kill
// would, with nothing flushed or undone.
#ifndef SUDOKU_TESTS_FILE_FAULTS_H
#define SUDOKU_TESTS_FILE_FAULTS_H

#include <unistd.h>

#include <filesystem>

#include "files/safe_files.h"

namespace file_faults {

inline int g_steps_seen = 0;
inline int g_act_at = -1;
inline int g_error = 0;       // the errno the step fails with; 0: the process ends there
inline bool g_every = false;  // whether every step acts, not only the Nth
inline FileStep g_acted_on = FileStep::kCreate;

inline int act_at_nth_step(FileStep step, const std::filesystem::path& /*path*/) {
  const int seen = g_steps_seen++;
  if (!g_every && seen != g_act_at) return 0;
  g_acted_on = step;
  if (g_error == 0) _exit(0);
  return g_error;
}

inline void act_at(int step, int error, bool every = false) {
  g_steps_seen = 0;
  g_act_at = step;
  g_error = error;
  g_every = every;
  set_file_step_hook(act_at_nth_step);
}

}  // namespace file_faults

// The step numbered `step` (from 0) fails with `error`.
inline void fail_at_step(int step, int error) { file_faults::act_at(step, error); }

// The process ends, with status 0, at the step numbered `step`.
inline void end_at_step(int step) { file_faults::act_at(step, 0); }

// Every step fails with `error` from now on.
inline void fail_every_step(int error) { file_faults::act_at(0, error, true); }

// How many steps were taken since the fault was set, and which it failed.
inline int steps_seen() { return file_faults::g_steps_seen; }
inline FileStep step_failed() { return file_faults::g_acted_on; }

inline void no_file_faults() { set_file_step_hook(nullptr); }

#endif  // SUDOKU_TESTS_FILE_FAULTS_H
