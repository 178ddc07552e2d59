// The engine for SSE4.1 (built with -msse4.1 -mssse3): one digit a
// register, a register tested for zero in one instruction.
#include "grid/vector_engine.h"

extern const EngineKernel kSse41Kernel = kernel_of<Sse>("sse4.1");
