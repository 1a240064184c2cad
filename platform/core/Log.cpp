#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tenun {
namespace {

struct LogSinks {
  std::ofstream file;
  int quiet = 0;
  std::vector<LogCapture*> captures;
};

LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

}  // namespace

void Log(std::string_view line) {
  LogSinks& sinks = Sinks();
  if (sinks.quiet == 0) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (sinks.file.is_open()) {
    sinks.file << line << '\n';
    sinks.file.flush();
  }
  for (LogCapture* capture : sinks.captures) capture->lines_.emplace_back(line);
}

void SetLogFile(const std::filesystem::path& file) {
  LogSinks& sinks = Sinks();
  sinks.file.close();
  if (!file.empty()) sinks.file.open(file, std::ios::app);
}

LogQuiet::LogQuiet() { ++Sinks().quiet; }
LogQuiet::~LogQuiet() { --Sinks().quiet; }

LogCapture::LogCapture() { Sinks().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = Sinks().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

size_t LogCapture::Count(std::string_view line) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace tenun
