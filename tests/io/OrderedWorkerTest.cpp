// The ordered worker: one job at a time, in posting order, none dropped.
#include "platform/io/OrderedWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"

namespace tenun {
namespace {

TEST(OrderedWorkerTest, JobsRunOneAtATimeInPostingOrder) {
  std::vector<int> order;  // touched by the worker only, read after WaitIdle
  std::atomic<int> running{0};
  bool overlapped = false;
  OrderedWorker worker;
  for (int i = 0; i < 500; ++i) {
    worker.Post([&, i] {
      if (running.fetch_add(1) != 0) overlapped = true;
      order.push_back(i);
      running.fetch_sub(1);
    });
    if (i % 97 == 0) worker.WaitIdle();  // the thread ends and a later post starts another
  }
  worker.WaitIdle();
  std::vector<int> expected(500);
  for (int i = 0; i < 500; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(overlapped);
}

TEST(OrderedWorkerTest, TheDestructorRunsEveryJobPostedBefore) {
  std::vector<int> done;
  {
    OrderedWorker worker;
    for (int i = 0; i < 50; ++i) worker.Post([&done, i] { done.push_back(i); });
  }
  EXPECT_EQ(done.size(), 50u);
}

TEST(OrderedWorkerTest, AFailingJobIsLoggedAndTheNextOneRuns) {
  LogQuiet quiet;
  LogCapture log;
  bool later = false;
  OrderedWorker worker;
  worker.Post([] { throw std::runtime_error("disk gone"); });
  worker.Post([&] { later = true; });
  worker.WaitIdle();
  EXPECT_TRUE(later);
  EXPECT_EQ(log.Count("A background file job failed: disk gone"), 1u);
}

TEST(OrderedWorkerTest, WaitingWithNothingPostedReturns) {
  OrderedWorker worker;
  worker.WaitIdle();
  worker.WaitIdle();
}

}  // namespace
}  // namespace tenun
