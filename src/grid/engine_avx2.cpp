// The engine for AVX2 (built with -mavx2 -mpopcnt): two digits a register.
#include "grid/vector_engine.h"

extern const EngineKernel kAvx2Kernel = kernel_of<Avx2>("avx2");
