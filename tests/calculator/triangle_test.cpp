// The calculator end to end: the built program as a child process, byte for byte on standard
// output, with its exit code. The tests named Linux/... run the Linux executable, those named
// Windows/... the Windows executable under wine and those named WebAssembly/... the WebAssembly
// module under node, with the same expectations; the console dialogue and the system-call pattern
// (triangle_system_calls_test.cpp) are the Linux executable's alone, the console of wine's host
// the Windows executable's.
#include <gtest/gtest.h>

#include "calculator/dialogue.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/each_executable.h"
#include "support/error_report.h"
#include "support/fpu_state.h"
#include "support/program_start.h"
#include "support/symbols.h"

using dialogue::Prompt;
using dialogue::results;
using test_kit::ChildResult;
using test_kit::ChildRun;
using test_kit::ErrorReport;
using test_kit::Input;
using test_kit::Output;
using test_kit::parseErrorReport;
using test_kit::ProgramStart;
using test_kit::SymbolTable;

namespace {

// Routines that the reports name, as the symbol table gives them.
const std::string CheckIo = "checkIo()";
const std::string ReadReal = "readReal(TextStream&)";
const std::string ZerosThenFive = std::string(300, '0') + " 5\n";

ChildResult calculate(const ProgramStart& start, const std::string& input,
                      Input inputKind = Input::Pipe, Output outputKind = Output::Pipe) {
  ChildRun run;
  run.arguments = start.command();
  run.input = input;
  run.inputKind = inputKind;
  run.outputKind = outputKind;
  return test_kit::runChild(run);
}

// A suite parameterised over how the program starts, once for each executable.
class Triangle : public test_kit::OnEachExecutable {
 protected:
  ChildResult calculate(const std::string& input, Input inputKind = Input::Pipe,
                        Output outputKind = Output::Pipe) const {
    return ::calculate(GetParam(), input, inputKind, outputKind);
  }
  void expectInputStatementReport(const ChildResult& result, int errorNumber) const;
};

class InputErrors : public Triangle {};
class Handles : public Triangle {};

struct Dialogue {
  const char* name;
  const char* input;
  const char* perimeter;
  const char* area;
};

class Calculation : public ::testing::TestWithParam<std::tuple<ProgramStart, Dialogue>> {};

TEST_P(Calculation, PrintsPerimeterAndArea) {
  const auto& [start, d] = GetParam();
  const ChildResult result = calculate(start, d.input);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, results(d.perimeter, d.area));
}

const auto Dialogues = ::testing::Values(
    Dialogue{"sides_3_4_5", "3 4 5\n", "12.00", "6.00"},
    Dialogue{"sides_5_12_13", "5 12 13\n", "30.00", "30.00"},
    Dialogue{"fractions", "1.5 2 2.5\n", "6.00", "1.50"},
    // 0.1 * 0.2 in doubles is 0.020000000000000004; half of it rounds to 0.01.
    Dialogue{"double_rounding", "0.1 0.2 0.3\n", "0.60", "0.01"},
    Dialogue{"negative_side", "-3 4 5\n", "6.00", "-6.00"},
    Dialogue{"zeros", "0 0 0\n", "0.00", "0.00"},
    Dialogue{"a_number_a_line", "3\n4\n5\n", "12.00", "6.00"},
    Dialogue{"blank_lines_tabs_and_cr_lf", "\n\n \t\r\n\t 3 \t4   5\r\n", "12.00", "6.00"},
    Dialogue{"more_than_three_numbers", "3 4 5 6 7\n", "12.00", "6.00"},
    Dialogue{"a_second_line_stays_unread", "3 4 5\nthe next line\n", "12.00", "6.00"},
    Dialogue{"no_line_end", "3 4 5", "12.00", "6.00"},
    // The first token keeps 255 zeros, the next one takes the other 45: 0, 0 and 5.
    Dialogue{"a_token_keeps_255_characters", ZerosThenFive.c_str(), "5.00", "0.00"},
    // Beyond 10^35 the result is written in exponent form.
    Dialogue{"exponent_form_beyond_1e35", "1e36 0 0\n", " 1.0000000000000000E+0036", "0.00"});

INSTANTIATE_FOR_EACH_EXECUTABLE_WITH(Calculation, Dialogues);

// The report of a run-time error raised by the check after the input statement: its address
// lies in the main program right after the call of checkIo.
void Triangle::expectInputStatementReport(const ChildResult& result, int errorNumber) const {
  EXPECT_EQ(result.exitCode, errorNumber);
  ASSERT_EQ(result.output.rfind(Prompt, 0), 0u) << result.output;
  const ErrorReport report = parseErrorReport(result.output.substr(Prompt.size()));
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(result.output.find("Runtime error"), Prompt.size());
  EXPECT_EQ(report.errorNumber, errorNumber);
  EXPECT_EQ(symbols().functionAt(report.errorAddress), "mainProgram");
  EXPECT_EQ(symbols().callTargetBefore(report.errorAddress), symbols().addressOf(CheckIo));
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[0], report.errorAddress);
  EXPECT_EQ(symbols().functionAt(report.lines[1]), "startProgram");
}

TEST_P(InputErrors, ATextThatIsNoNumberEndsWith106) {
  for (const char* input : {"3,5 4 5\n", "abc\n", "x 4 5\n", "3 4 5x\n", "3 4"}) {
    SCOPED_TRACE(input);
    expectInputStatementReport(calculate(input), 106);
  }
}

TEST_P(InputErrors, AFirstLengthBeyondTheDoubleRangeFaultsInTheSecondRead) {
  const ChildResult result = calculate("1e400 3 4\n");
  EXPECT_EQ(result.exitCode, 205);
  ASSERT_EQ(result.output.rfind(Prompt, 0), 0u);
  const ErrorReport report = parseErrorReport(result.output.substr(Prompt.size()));
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(report.errorNumber, 205);
  if (test_kit::CompilerWaitsAfterX87Stores && GetParam().faults().real80OnX87) {
    // Where the compiler's own stores wait (support/fpu_state.h), it strikes at the store of the
    // first length, in the main program.
    EXPECT_EQ(symbols().functionAt(report.errorAddress), "mainProgram");
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(symbols().functionAt(report.lines[1]), "startProgram");
    return;
  }
  EXPECT_EQ(symbols().functionAt(report.errorAddress), ReadReal);
  ASSERT_EQ(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], report.errorAddress);
  EXPECT_EQ(symbols().functionAt(report.lines[1]), "mainProgram");
  EXPECT_EQ(symbols().callTargetBefore(report.lines[1]), symbols().addressOf(ReadReal));
  EXPECT_EQ(symbols().functionAt(report.lines[2]), "startProgram");
}

TEST_P(InputErrors, AThirdLengthBeyondTheDoubleRangeFaultsAtThePerimeter) {
  const ChildResult result = calculate("3 4 1e400\n");
  EXPECT_EQ(result.exitCode, 205);
  EXPECT_EQ(result.output.find("Obvod"), std::string::npos);
  const ErrorReport report = parseErrorReport(result.output.substr(Prompt.size()));
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(symbols().functionAt(report.errorAddress), "mainProgram");
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(symbols().functionAt(report.lines[1]), "startProgram");
}

TEST_P(InputErrors, ANumberBeyondTheReal80RangeFaultsInTheConversion) {
  for (const char* input : {"1e5000\n", "2e4932 1 1\n", "1e4933x\n", "1e-4933\n", "0e4933\n",
                            "1e99999999999999999999\n"}) {
    SCOPED_TRACE(input);
    const ChildResult result = calculate(input);
    EXPECT_EQ(result.exitCode, 205);
    const ErrorReport report = parseErrorReport(result.output.substr(Prompt.size()));
    ASSERT_TRUE(report.wellFormed) << result.output;
    EXPECT_EQ(report.errorNumber, 205);
    // The backtrace passes through the reader's call in the main program.
    ASSERT_GE(report.lines.size(), 3u);
    EXPECT_EQ(symbols().callTargetBefore(report.lines[report.lines.size() - 2]),
              symbols().addressOf(ReadReal));
  }
}

// A launcher that opens a standard descriptor that it finds closed (node, on /dev/null) gives the
// program none closed.
TEST_P(Handles, AFailingStandardOutputEndsWith101) {
  for (Output kind : {Output::Closed, Output::FullDevice, Output::BrokenPipe}) {
    if (kind == Output::Closed && !GetParam().seesClosedDescriptors())
      continue;
    const ChildResult result = calculate("3 4 5\n", Input::Pipe, kind);
    EXPECT_EQ(result.exitCode, 101) << static_cast<int>(kind);
  }
}

// The failed read leaves an empty token, which is no number: 106 replaces the read's code.
TEST_P(Handles, AFailingStandardInputLeavesNoNumber) {
  if (GetParam().seesClosedDescriptors())
    expectInputStatementReport(calculate("", Input::Closed), 106);
  expectInputStatementReport(calculate("", Input::Directory), 106);
}

TEST_P(Handles, RedirectedFilesWorkLikePipes) {
  const ChildResult result = calculate("3 4 5\n", Input::File, Output::File);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, results("12.00", "6.00"));
}

INSTANTIATE_FOR_EACH_EXECUTABLE(InputErrors);
INSTANTIATE_FOR_EACH_EXECUTABLE(Handles);

TEST(Console, APersonSeesTheDialogueAndTheProgramWaitsForEnter) {
  test_kit::TerminalSession console({test_kit::ProgramPath});
  ASSERT_TRUE(console.waitFor(Prompt));
  console.type("3 4 5\n");
  ASSERT_TRUE(console.waitFor("Obsah trojuholnika je 6.00\r\n"));
  // The echo is the terminal's own: the typed line with the LF that Enter gave.
  EXPECT_EQ(console.screen(),
            Prompt + "3 4 5\nObvod trojuholnika je 12.00\r\nObsah trojuholnika je 6.00\r\n");
  EXPECT_TRUE(console.running());
  console.type("\n");
  EXPECT_EQ(console.finish(), 0);
}

TEST(Console, AReportOnTheConsoleHasTheSameLines) {
  test_kit::TerminalSession console({test_kit::ProgramPath});
  ASSERT_TRUE(console.waitFor(Prompt));
  console.type("abc\n");
  EXPECT_EQ(console.finish(), 106);
  const ErrorReport report = parseErrorReport(console.screen());
  ASSERT_TRUE(report.wellFormed) << console.screen();
  EXPECT_EQ(report.lines.size(), 2u);
}

// Wine gives the Windows program on a terminal a console of its own console host, which echoes
// the typed line with CR LF and writes control sequences around every piece of output; wine's
// own messages share the terminal. The dialogue is therefore looked for in its order.
class WindowsConsole : public test_kit::OnEachExecutable {};

TEST_P(WindowsConsole, APersonSeesTheDialogueAndTheProgramWaitsForEnter) {
  test_kit::TerminalSession console(GetParam().command(), test_kit::Keys::AsTyped);
  ASSERT_TRUE(console.waitFor(Prompt, 60)) << console.screen();  // the host starts in seconds
  console.type("3 4 5\r");
  ASSERT_TRUE(console.waitFor("Obsah trojuholnika je 6.00\r\n")) << console.screen();
  const std::string text = console.text();
  const size_t echo = text.find("3 4 5\r\n", text.find(Prompt));
  ASSERT_NE(echo, std::string::npos) << console.screen();
  EXPECT_NE(text.find("Obvod trojuholnika je 12.00\r\nObsah trojuholnika je 6.00\r\n", echo),
            std::string::npos)
      << console.screen();
  EXPECT_TRUE(console.running());
  console.type("\r");
  EXPECT_EQ(console.finish(), 0);
}

// Builds without the Windows executables have no case of it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowsConsole);
TEST_KIT_WITH_WINDOWS(INSTANTIATE_TEST_SUITE_P(Windows, WindowsConsole,
                                               ::testing::Values(::test_kit::BesideExecutable)));

}  // namespace
