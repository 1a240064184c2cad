// The process killed at a random moment while it writes the store: the store then holds the
// list from before or the list from after the write, never anything else.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "tests/store/StoreFixture.h"

namespace tenun::testing {
namespace {

std::vector<SaveData> Designs(int count, const std::string& prefix) {
  std::vector<SaveData> designs;
  for (int i = 0; i < count; ++i) designs.push_back(Design(prefix + std::to_string(i)));
  return designs;
}

// Runs in the child: saves the two lists by turns until killed. Tells the parent through `ready`
// once the store is open, so that the kill lands among the writes.
[[noreturn]] void SaveForever(const std::filesystem::path& file, const std::string (&texts)[2], int ready) {
  Preferences preferences(file);
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(1);
  for (unsigned long i = 1;; ++i) preferences.Set(SaveManager::kSaveKey, texts[i % 2]);
}

TEST_F(StoreTest, KilledWhileSavingTheStoreHoldsTheListBeforeOrAfter) {
  const SaveState lists[2] = {SaveState{Designs(3, "Lama ")}, SaveState{Designs(15, "Baru ")}};
  const std::string texts[2] = {Helper::Serialize(lists[0]), Helper::Serialize(lists[1])};
  const std::filesystem::path file = folder / "prefs.db";
  { Preferences(file).Set(SaveManager::kSaveKey, texts[0]); }

  std::random_device seedSource;
  const unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int seen[2] = {0, 0};
  for (int round = 0; round < 200; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveForever(file, texts, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
    close(pipeEnds[0]);
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::optional<std::string> stored = Preferences(file).Get(SaveManager::kSaveKey);
    ASSERT_TRUE(stored) << "round " << round;
    const SaveState read = Helper::Deserialize<SaveState>(*stored);
    ASSERT_TRUE(read == lists[0] || read == lists[1]) << "round " << round;
    ++seen[read == lists[1] ? 1 : 0];
  }
  EXPECT_GT(seen[1], 0) << "no kill came after a write";
}

}  // namespace
}  // namespace tenun::testing
