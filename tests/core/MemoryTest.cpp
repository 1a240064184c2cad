#include "platform/core/Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tenun {
namespace {

// A block the size of a snapshot read back, freed and asked for again and again (as each save
// does): each time in a mapping of its own, which goes back to the system when freed, never left
// behind in the heap.
TEST(MemoryTest, ALargeBlockFreedAndAskedForAgainGetsAMappingOfItsOwnEachTime) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the C library's own allocator is not the one in use";
#else
  ReturnLargeBlocksToTheSystem();
  constexpr size_t kPicture = 1024 * 1024 * 3;
  for (int round = 0; round < 3; ++round) {
    const size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(kPicture);
    ASSERT_NE(block, nullptr);
    std::memset(block, round, kPicture);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "round " << round;
    std::free(block);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore) << "round " << round;
  }
#endif
}

}  // namespace
}  // namespace tenun
