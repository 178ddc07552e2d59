// The one place where the engine's instruction set is chosen: from the
// processor's own report, at the first use, so that one build runs on any
// x86-64 and takes what each processor offers. The choice cannot be made
// when the program is built: the Debian package runs on processors it has
// never seen, and valgrind, which runs the tests, hides AVX-512 from the
// program it watches.
#include "grid/engine.h"

#include <algorithm>
#include <array>

namespace {

struct Choice {
  const EngineKernel* kernel;
  bool (*runs_here)();
};

}  // namespace

#if defined(__x86_64__)
extern const EngineKernel kSse2Kernel;
extern const EngineKernel kSse41Kernel;
extern const EngineKernel kAvx2Kernel;
extern const EngineKernel kAvx512Kernel;

namespace {

// Slowest first. __builtin_cpu_supports asks the processor (cpuid) and
// the system (which registers it saves), once for the whole program; GCC
// answers an int, clang a bool.
const std::array<Choice, 4> kChoices{{
    {&kSse2Kernel, [] { return true; }},
    {&kSse41Kernel,
     [] {
       return static_cast<bool>(__builtin_cpu_supports("sse4.1")) &&
              static_cast<bool>(__builtin_cpu_supports("ssse3"));
     }},
    {&kAvx2Kernel,
     [] {
       return static_cast<bool>(__builtin_cpu_supports("avx2")) &&
              static_cast<bool>(__builtin_cpu_supports("popcnt"));
     }},
    {&kAvx512Kernel,
     [] {
       return static_cast<bool>(__builtin_cpu_supports("popcnt")) &&
              static_cast<bool>(__builtin_cpu_supports("avx512f")) &&
              static_cast<bool>(__builtin_cpu_supports("avx512vl")) &&
              static_cast<bool>(__builtin_cpu_supports("avx512bw"));
     }},
}};

}  // namespace
#else
namespace {
const std::array<Choice, 0> kChoices{};
}  // namespace
#endif

namespace {

const EngineKernel* fastest_here() {
  const EngineKernel* fastest = nullptr;
  for (const Choice& choice : kChoices) {
    if (choice.runs_here()) fastest = choice.kernel;
  }
  return fastest;
}

const EngineKernel*& kernel_in_use() {
  static const EngineKernel* kernel = fastest_here();
  return kernel;
}

}  // namespace

const EngineKernel* engine_kernel() { return kernel_in_use(); }

std::vector<const EngineKernel*> engine_kernels_here() {
  std::vector<const EngineKernel*> here;
  for (const Choice& choice : kChoices) {
    if (choice.runs_here()) here.push_back(choice.kernel);
  }
  return here;
}

bool force_engine_kernel(std::string_view name) {
  if (name == "none") {
    kernel_in_use() = nullptr;
    return true;
  }
  const std::vector<const EngineKernel*> here = engine_kernels_here();
  const auto named = std::find_if(here.begin(), here.end(), [name](const EngineKernel* kernel) {
    return kernel->name == name;
  });
  if (named == here.end()) return false;
  kernel_in_use() = *named;
  return true;
}

void choose_engine_kernel() { kernel_in_use() = fastest_here(); }
