// The argument vector that start-up builds: the process's arguments come back word for word
// through the platform's command line, but for the first, which is the executable's path.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/process_start.h"
#include "runtime/memory_manager.h"

namespace {

std::vector<std::string> argumentsAfterStartUp(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words)
    arguments.push_back(word.data());
  arguments.push_back(nullptr);
  recordProcessArguments(static_cast<int>(words.size()), arguments.data());
  buildArgumentVector();
  std::vector<std::string> result;
  for (std::int32_t i = 0; i < argumentCount; ++i)
    result.push_back(argumentVector[i]);
  EXPECT_EQ(argumentVector[argumentCount], nullptr);
  return result;
}

std::string executablePath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

TEST(ArgumentVector, WordsComeBackAsTheyWereGiven) {
  initialiseHeap();
  const std::string path = executablePath();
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
