#include <gtest/gtest.h>

#include "app/Script.h"

namespace tenun {
namespace {

TEST(ScriptTest, ReadsEveryCommand) {
  auto result = ParseScript(
      "# a comment\n"
      "tap \"Simpan \\\"baru\\\"\"\n"
      "tap-object Canvas/Menu/Start\n"
      "\n"
      "drag Canvas/List 0 -300.5\n"
      "type \"Kain  Ungu \"\n"
      "wait 0.5\n"
      "frames 3\n"
      "screenshot out/menu.png\n"
      "expect-text \"Name...\"\n"
      "expect-no-text \"Nama...\"\r\n"
      "scene MainMenu");
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.commands.size(), 10u);
  EXPECT_EQ(result.commands[0].argument, "Simpan \"baru\"");
  EXPECT_EQ(result.commands[0].line, 2);
  EXPECT_EQ(result.commands[2].verb, ScriptVerb::Drag);
  EXPECT_EQ(result.commands[2].argument, "Canvas/List");
  EXPECT_EQ(result.commands[2].dy, -300.5f);
  EXPECT_EQ(result.commands[3].argument, "Kain  Ungu ");
  EXPECT_EQ(result.commands[4].number, 0.5);
  EXPECT_EQ(result.commands[8].verb, ScriptVerb::ExpectNoText);
  EXPECT_EQ(result.commands[9].argument, "MainMenu");
}

TEST(ScriptTest, BadLinesNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case& c : {
           Case{"frames 1\njump 3", "line 2: unknown command \"jump\""},
           Case{"tap Start", "line 1: tap: expected a text in double quotes"},
           Case{"tap \"Start", "line 1: tap: the text has no closing quote"},
           Case{"tap \"a\" b", "line 1: tap: unexpected characters after the closing quote"},
           Case{"wait soon", "line 1: wait: expected a number of at least 0"},
           Case{"wait -1", "line 1: wait: expected a number of at least 0"},
           Case{"frames 1.5", "line 1: frames: expected a whole number of frames"},
           Case{"drag Canvas/List 10", "line 1: drag: expected PATH DX DY"},
           Case{"screenshot", "line 1: screenshot: expected an argument"},
       }) {
    EXPECT_EQ(ParseScript(c.script).error, c.error) << c.script;
  }
}

}  // namespace
}  // namespace tenun
