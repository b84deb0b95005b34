// The conversions' tables (support/real_to_text_cases.h, support/text_to_real_cases.h) through
// the conversion program (tests/programs/conversion_program.cpp) as each system runs it: the
// Linux program, under the names Linux/..., and, where the programs of the system built beside
// this build run here, that system's under the name of its cases (the WebAssembly module under
// node: WebAssembly/...). A table is one run of the program, each case one request.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "programs/conversion_lines.h"
#include "support/child_process.h"
#include "support/printable.h"
#include "support/real80_fields.h"
#include "support/real_to_text_cases.h"
#include "support/text_to_real_cases.h"

namespace test_kit {

// A table shows by its name where a test names its parameters.
void PrintTo(const NamedRealToTextTable& table, std::ostream* out) {
  *out << table.name;
}

}  // namespace test_kit

namespace {

using test_kit::RealToTextCase;
using test_kit::TextToRealCase;

// The command line that runs one system's conversion program.
using ProgramCommand = std::vector<std::string>;

const ProgramCommand LinuxProgram = {PROGRAM_PATH};
#ifdef PROGRAM_BESIDE_COMMAND
const ProgramCommand BesideProgram = {PROGRAM_BESIDE_COMMAND};
#endif

// The exceptions that the program's own control word leaves unmasked: a conversion that raised
// one would have faulted there.
constexpr std::uint16_t ProgramFaults = FpuAllExceptions & ~FpuControlDefault;

std::string textOf(const ConversionLine& line) {
  return std::string(line.chars, line.length);
}

ConversionLine lineOf(const std::string& text) {
  ConversionLine line;
  for (const char ch : text)
    if (line.length < LongestConversionLine)
      line.chars[line.length++] = ch;
  return line;
}

// Runs the program on `requests` and gives its answers, one for each request, without their
// ends: an answer that is missing is an empty line, which is no answer.
std::vector<ConversionLine> answersOf(const ProgramCommand& program,
                                      const std::vector<ConversionLine>& requests) {
  test_kit::ChildRun run;
  run.arguments = program;
  run.inputKind = test_kit::Input::File;
  for (const ConversionLine& request : requests)
    run.input += textOf(request) + '\n';
  const test_kit::ChildResult result = test_kit::runChild(run);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<ConversionLine> answers;
  for (std::size_t start = 0; start < result.output.size();) {
    std::size_t end = result.output.find('\n', start);
    if (end == std::string::npos)
      end = result.output.size();
    const std::size_t next = end + 1;
    if (end > start && result.output[end - 1] == '\r')
      --end;
    answers.push_back(lineOf(result.output.substr(start, end - start)));
    start = next;
  }
  EXPECT_EQ(answers.size(), requests.size());
  answers.resize(requests.size());
  return answers;
}

// Names each test by its table.
struct NameOfTable {
  template <typename Table>
  std::string operator()(
      const ::testing::TestParamInfo<std::tuple<ProgramCommand, Table>>& info) const {
    return std::get<1>(info.param).name;
  }
};

class RealToTextOnProgram
    : public ::testing::TestWithParam<std::tuple<ProgramCommand, test_kit::NamedRealToTextTable>> {
};

std::string describe(const RealToTextCase& c, const ConversionLine& request) {
  return c.what + " (request " + textOf(request) + ")";
}

TEST_P(RealToTextOnProgram, Table) {
  const auto& [program, table] = GetParam();
  const test_kit::RealToTextTable cases = table.cases();
  std::vector<ConversionLine> requests(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const RealToTextCase& c = cases[i];
    appendRealToTextRequest(requests[i], decodeReal80(c.value), c.kind, c.width, c.decimals,
                            c.capacity);
  }
  const std::vector<ConversionLine> answers = answersOf(program, requests);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(describe(cases[i], requests[i]));
    RealToTextAnswer answer;
    if (!readRealToTextAnswer(answers[i], answer)) {
      ADD_FAILURE() << "no answer: \"" << test_kit::printable(textOf(answers[i])) << "\"";
      continue;
    }
    EXPECT_EQ(std::string(answer.text.view()), cases[i].expected);
    EXPECT_EQ(answer.flags & ProgramFaults, 0);
  }
}

// textToReal's tables, with the exceptions that each case must raise and those it must not.
struct TextToRealTableOnProgram {
  const char* name;
  test_kit::TextToRealTable (*cases)();
  std::uint16_t raised;
  std::uint16_t notRaised;
};

const TextToRealTableOnProgram TextToRealTables[] = {
    {"ValuesAndErrorPositions", test_kit::syntaxCases, 0, ProgramFaults},
    {"RoundsAtEveryStepPastTwoToThe64", test_kit::roundsAtEveryStepPastTwoToThe64, 0,
     ProgramFaults},
    {"SetsTheOverflowFlag", test_kit::overflowCases, FpuOverflow, 0},
};

void PrintTo(const TextToRealTableOnProgram& table, std::ostream* out) {
  *out << table.name;
}

class TextToRealOnProgram
    : public ::testing::TestWithParam<std::tuple<ProgramCommand, TextToRealTableOnProgram>> {};

// The answers of the program to textToReal of each text.
std::vector<TextToRealAnswer> textToRealOf(const ProgramCommand& program,
                                           const std::vector<std::string>& texts) {
  std::vector<ConversionLine> requests(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    appendTextToRealRequest(requests[i], countedText(texts[i]));
  const std::vector<ConversionLine> answers = answersOf(program, requests);
  std::vector<TextToRealAnswer> results(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!readTextToRealAnswer(answers[i], results[i])) {
      ADD_FAILURE() << "text \"" << test_kit::printable(texts[i]) << "\": no answer: \""
                    << test_kit::printable(textOf(answers[i])) << "\"";
      results[i] = {{false, 0, 0}, -1, 0xFFFF};
    }
  }
  return results;
}

TEST_P(TextToRealOnProgram, Table) {
  const auto& [program, table] = GetParam();
  const test_kit::TextToRealTable cases = table.cases();
  std::vector<std::string> texts;
  for (const TextToRealCase& c : cases)
    texts.push_back(c.text);
  const std::vector<TextToRealAnswer> answers = textToRealOf(program, texts);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("text \"" + test_kit::printable(cases[i].text) + "\"");
    EXPECT_EQ(answers[i].errorPosition, cases[i].errorPosition);
    EXPECT_EQ(answers[i].value, cases[i].expected);
    EXPECT_EQ(answers[i].flags & table.raised, table.raised);
    EXPECT_EQ(answers[i].flags & table.notRaised, 0);
  }
}

class TextToRealShortOfTheOverflow : public ::testing::TestWithParam<ProgramCommand> {};

TEST_P(TextToRealShortOfTheOverflow, LeavesNoFlag) {
  const std::vector<std::string> texts = test_kit::textsShortOfTheOverflow();
  const std::vector<TextToRealAnswer> answers = textToRealOf(GetParam(), texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_FALSE(answers[i].flags & FpuOverflow);
    EXPECT_EQ(answers[i].errorPosition, 0);
    EXPECT_NE(answers[i].value.exponent, Real80Fields::ExponentSpecial);
  }
}

// Instantiates the suites for one program, under `prefix`.
#define INSTANTIATE_ON_PROGRAM(prefix, program)                                                 \
  INSTANTIATE_TEST_SUITE_P(prefix, RealToTextOnProgram,                                         \
                           ::testing::Combine(::testing::Values(program),                       \
                                              ::testing::ValuesIn(test_kit::RealToTextTables)), \
                           NameOfTable());                                                      \
  INSTANTIATE_TEST_SUITE_P(                                                                     \
      prefix, TextToRealOnProgram,                                                              \
      ::testing::Combine(::testing::Values(program), ::testing::ValuesIn(TextToRealTables)),    \
      NameOfTable());                                                                           \
  INSTANTIATE_TEST_SUITE_P(prefix, TextToRealShortOfTheOverflow, ::testing::Values(program))
// The prefix as the build names it, expanded before it is pasted into the suites' names.
#define INSTANTIATE_ON_PROGRAM_NAMED(prefix, program) INSTANTIATE_ON_PROGRAM(prefix, program)

INSTANTIATE_ON_PROGRAM(Linux, LinuxProgram);
#ifdef PROGRAM_BESIDE_COMMAND
INSTANTIATE_ON_PROGRAM_NAMED(PROGRAM_BESIDE_CASES, BesideProgram);
#endif

}  // namespace
