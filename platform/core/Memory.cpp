#include "platform/core/Memory.h"

#include <cstdlib>  // names the C library, for the test below
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"

namespace tenun {

// Above a texture row, below the smallest picture: glyph pages and vertex lists stay in the heap.
constexpr int kOwnMappingFrom = 256 * 1024;

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
  // A fixed threshold also switches off the C library's raising of it.
  if (mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) != 1) Log("Large blocks stay in the heap: the C library refused the setting.");
#endif
}

}  // namespace tenun
