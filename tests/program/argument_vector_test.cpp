// The argument vector that start-up builds: the process's arguments come back word for word
// through the platform's command line, but for the first, which is the executable's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/process.h"
#include "program/argument_vector.h"
#include "program/memory_manager.h"
#include "support/argument_list.h"

namespace {

std::vector<std::string> argumentsAfterStartUp(const std::vector<std::string>& words) {
  test_kit::ArgumentList arguments(words);
  recordProcessArguments(arguments.count(), arguments.pointers());
  buildArgumentVector();
  std::vector<std::string> result;
  for (std::int32_t i = 0; i < argumentCount; ++i)
    result.push_back(argumentVector[i]);
  EXPECT_EQ(argumentVector[argumentCount], nullptr);
  return result;
}

TEST(ArgumentVector, WordsComeBackAsTheyWereGiven) {
  initialiseHeap();
  const std::string path = test_kit::ownExecutablePath();
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> vector;
  } cases[] = {
      {{}, {}},
      {{"program"}, {path}},
      {{"program", "one", "two words", "", "tab\there", " lead", "trail "},
       {path, "one", "two words", "", "tab\there", " lead", "trail "}},
      // Characters below the quote that are neither blank nor TAB belong to the word.
      {{"program", "bang!", "\x01\x1F", "~\xFF"}, {path, "bang!", "\x01\x1F", "~\xFF"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(argumentsAfterStartUp(c.words), c.vector);
}

}  // namespace
