#pragma once
// One background thread that runs jobs one at a time, in the order they were posted: slow file
// work leaves the frame loop, and a later job on the same file always sees what an earlier one
// did. The thread runs only while there is work, so an idle app holds none.
//
// Post and WaitIdle belong to one thread (the main thread); the jobs run on the worker.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tenun {

class OrderedWorker {
 public:
  OrderedWorker() = default;
  // Runs every job posted before, then returns: nothing posted is ever dropped.
  ~OrderedWorker();
  OrderedWorker(const OrderedWorker&) = delete;
  OrderedWorker& operator=(const OrderedWorker&) = delete;

  // A job that throws is logged in one line; the jobs after it still run.
  void Post(std::function<void()> job);
  // Returns once every job posted before has run and the worker thread has ended.
  void WaitIdle();

 private:
  void RunJobs();

  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  std::thread thread_;
};

}  // namespace tenun
