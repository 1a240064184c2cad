#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tenun {
namespace {

TEST(CommandLineTest, ReadsTheModes) {
  CommandLine window = ParseCommandLine({"--data-dir", "/tmp/d", "--scene", "Gallery", "--size", "1600x1000"});
  EXPECT_EQ(window.error, "");
  EXPECT_EQ(window.dataDir, "/tmp/d");
  EXPECT_EQ(window.scene, "Gallery");
  EXPECT_EQ(window.width, 1600);
  EXPECT_EQ(window.height, 1000);

  CommandLine driver = ParseCommandLine({"--headless", "--size", "1080x1920", "--script", "s.txt"});
  EXPECT_EQ(driver.error, "");
  EXPECT_TRUE(driver.headless);
  EXPECT_EQ(driver.script, "s.txt");

  CommandLine designs = ParseCommandLine({"--data-dir", "d", "designs", "import", "--scene"});
  EXPECT_TRUE(designs.designsCommand);
  EXPECT_EQ(designs.designs, (std::vector<std::string>{"import", "--scene"}));
}

TEST(CommandLineTest, RejectsWhatItCannotRead) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--size", "big"}, {"--size", "0x10"}, {"--data-dir"}, {"--frobnicate"}, {"--script", "s"}, {"--headless"}}) {
    EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
  }
}

}  // namespace
}  // namespace tenun
