#pragma once

// The framework's `loop yield`: a loop's courtesy to other cooperative threads. The application
// runs no thread but the user-interface thread, so there is nobody to yield to; pending events
// are deliberately not run here, which would let handlers interleave inside loops.
inline void LoopYield() {}
