// The argument vector that start-up builds: the process's arguments come back word for word
// through the platform's command line, but for the first, which is the executable's path; and
// the split of command lines as Windows programs receive them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/linux/module_file_name.h"
#include "platform/platform.h"
#include "program/argument_vector.h"
#include "program/memory_manager.h"
#include "support/argument_list.h"
#include "support/printable.h"

namespace {

using Words = std::vector<std::string>;

Words argumentVectorWords() {
  Words result;
  for (std::int32_t i = 0; i < argumentCount; ++i)
    result.push_back(argumentVector[i]);
  EXPECT_EQ(argumentVector[argumentCount], nullptr);
  return result;
}

Words argumentsAfterStartUp(const Words& words) {
  test_kit::ArgumentList arguments(words);
  recordProcessArguments(arguments.count(), arguments.pointers());
  recordStartPath(arguments.count(), arguments.pointers());
  buildArgumentVector();
  return argumentVectorWords();
}

Words wordsOfLine(const std::string& line) {
  splitCommandLine(line.c_str());
  return argumentVectorWords();
}

class ArgumentVector : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { initialiseHeap(); }
};

// The path that the process was started by, "program", made absolute.
std::string programPath() {
  char here[4096];
  return std::string(getcwd(here, sizeof here) != nullptr ? here : "") + "/program";
}

TEST_F(ArgumentVector, WordsComeBackAsTheyWereGiven) {
  const std::string path = programPath();
  const Words cases[] = {
      {"program"},
      {"program", "one", "two words", "", "tab\there", " lead", "trail ", " ", "\t"},
      {"program", "a\"b", "say \"hi\"", "x"},
      {"program", "\"", "\"\"", "\"quoted\"", "\"\"\"", "a\"\"b", "\" \""},
      // Backslashes alone, at word ends, inside words, and before quotes.
      {"program", "\\", "\\\\", "a\\", "a b\\", "a b\\\\", "C:\\dir\\", "C:\\Program Files\\"},
      {"program", "a\\b", "a\\\\b c", "a\\\"b", "a\\\\\"b", "\\\"", "\\\\\"", "\"\\", "x\\\" \\"},
      {"program", "\\\\server\\share", "end\\\\\\", "\t\\\t"},
      // Characters below the quote that are neither blank nor TAB belong to the word.
      {"program", "bang!", "\x01\x1F", "~\xFF", "line\nbreak"},
  };
  for (const Words& words : cases) {
    Words expected = words;
    expected[0] = path;
    const Words result = argumentsAfterStartUp(words);
    EXPECT_EQ(result, expected) << test_kit::printable(GetCommandLineA());
  }
  EXPECT_EQ(argumentsAfterStartUp({}), Words{});
}

// The joined line holds the words that fit whole; a word past the limit is left out with all
// that follow it.
TEST_F(ArgumentVector, ALineOverTheLimitGivesTheWordsThatFitWhole) {
  const std::string path = programPath();
  const std::string longWord(40000, 'x');
  EXPECT_EQ(argumentsAfterStartUp({"program", "one", "two words", longWord, "after"}),
            (Words{path, "one", "two words"}));
  EXPECT_EQ(argumentsAfterStartUp({"program", "a\"b", longWord + " \"", "after"}),
            (Words{path, "a\"b"}));
}

struct LineCase {
  std::string line;
  Words words;
};

TEST_F(ArgumentVector, CommandLinesSplitAsWindowsProgramsSplitThem) {
  const LineCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"prog \"a b\" c\\\\\"d", {"prog", "a b", "c\\d"}},
      {"  prog\t\tone  two\t", {"prog", "one", "two"}},
      {"prog \"\" x \"\"", {"prog", "", "x", ""}},
      // Backslashes not before a quote stand for themselves; before one, they are halved.
      {"prog a\\\\b c\\ \\", {"prog", "a\\\\b", "c\\", "\\"}},
      {"prog a\\\"b a\\\\\"b c\" a\\\\\\\"b", {"prog", "a\"b", "a\\b c", "a\\\"b"}},
      {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},
      {"\"C:\\Program Files\\prog.exe\" arg", {"C:\\Program Files\\prog.exe", "arg"}},
      // Quotes anywhere in a word turn quoting on and off.
      {"prog \"a\"b\"c d\" e", {"prog", "abc d", "e"}},
      {"prog ab\"\"c", {"prog", "abc"}},
      // Inside quotes, two quotes in a row are one literal quote and the word stays quoted.
      {"prog \"say \"\"hi\"\"\" x", {"prog", "say \"hi\"", "x"}},
      {"prog \"\"\"\" \"\"\"\"\"\"", {"prog", "\"", "\"\""}},
      // A quote left open runs to the end of the line.
      {"prog a\"b c", {"prog", "ab c"}},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(wordsOfLine(c.line), c.words) << test_kit::printable(c.line);
}

// Only the first CommandLineRoom bytes are read: a word is kept when a blank, a TAB or the NUL
// ends it within them, and a word that runs past them is left out with all that follows.
TEST_F(ArgumentVector, ALineLongerThanACommandLineKeepsTheWordsEndedWithinIt) {
  const std::string room(CommandLineRoom - 1, 'x');
  const std::string tail(100, 'y');
  // Three backslashes and a quote, of which the room holds the first two backslashes.
  const std::string escapeAcrossTheEnd(CommandLineRoom - 4, 'b');
  const LineCase cases[] = {
      {room, {room}},
      {"a " + room, {"a"}},
      {"a \"b c" + room, {"a"}},
      {"a " + escapeAcrossTheEnd + "\\\\\\\" c", {"a"}},
      {room + " " + tail, {room}},
      {room + "\t" + tail, {room}},
      {"\"" + room.substr(2) + "\"" + " " + tail, {room.substr(2)}},
      {"\"" + room.substr(1) + "\" " + tail, {}},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(wordsOfLine(c.line), c.words) << test_kit::printable(c.line.substr(0, 12));
}

}  // namespace
