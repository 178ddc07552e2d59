// The engine as every x86-64 runs it: SSE2, one digit a register.
#include "grid/vector_engine.h"

extern const EngineKernel kSse2Kernel = kernel_of<Sse>("sse2");
