#include "platform/io/OrderedWorker.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace tenun {

OrderedWorker::~OrderedWorker() { WaitIdle(); }

void OrderedWorker::Post(std::function<void()> job) {
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;
    // The last thread found the queue empty and has left its loop (or is about to return).
    finished = std::move(thread_);
    running_ = true;
    thread_ = std::thread([this] { RunJobs(); });
  }
  if (finished.joinable()) finished.join();
}

void OrderedWorker::WaitIdle() {
  std::thread finished;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    finished = std::move(thread_);
  }
  if (finished.joinable()) finished.join();
}

void OrderedWorker::RunJobs() {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        running_ = false;
        idle_.notify_all();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      Log(std::string("A background file job failed: ") + error.what());
    } catch (...) {
      Log("A background file job failed.");
    }
  }
}

}  // namespace tenun
