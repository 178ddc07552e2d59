// The engine for AVX-512 (built with -mavx512f -mavx512vl -mavx512bw
// -mpopcnt): four digits a register.
#include "grid/vector_engine.h"

extern const EngineKernel kAvx512Kernel = kernel_of<Avx512>("avx512");
