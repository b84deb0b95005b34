// The run-time frame end to end: the fault program, run as a child process, ends in each way it
// can, and its report is read back against the executable's symbol table. The tests named
// Linux/... run the Linux executable, those named Windows/... the Windows executable under wine,
// where the faults pass through the system's own unhandled-exception filter, and those named
// WebAssembly/... the WebAssembly module under node, whose host delivers its traps as faults.
#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <stdlib.h>

#include "support/case_name.h"
#include "support/child_process.h"
#include "support/each_executable.h"
#include "support/error_report.h"
#include "support/program_start.h"
#include "support/symbols.h"

using test_kit::ChildResult;
using test_kit::ChildRun;
using test_kit::ErrorReport;
using test_kit::parseErrorReport;
using test_kit::ProgramStart;
using test_kit::SymbolTable;

namespace {

const std::string Finalised = "finalise module 2\r\n";
// Routines that the reports name, as the symbol table gives them.
const std::string CheckIo = "checkIo()";
const std::string RaiseRunError = "raiseRunError(unsigned short)";
const std::string RecurseForever = "(anonymous namespace)::recurseForever(int)";

ChildResult runProgram(const ProgramStart& start, const std::vector<std::string>& arguments) {
  ChildRun run;
  run.arguments = start.command(arguments);
  return test_kit::runChild(run);
}

// The Linux executable, for the tests that run it alone.
ChildResult runProgram(const std::vector<std::string>& arguments) {
  return runProgram(test_kit::ThisSystemExecutable, arguments);
}

// The last two frames of every report: the routine that called into the fault, in the main
// program, and the main program's return into startProgram.
void expectOutermostFrames(const SymbolTable& symbols, const ErrorReport& report) {
  ASSERT_GE(report.lines.size(), 2u);
  EXPECT_EQ(symbols.functionAt(report.lines.back()), "startProgram");
  EXPECT_EQ(symbols.functionAt(report.lines[report.lines.size() - 2]), "mainProgram");
}

// A suite parameterised over how the program starts, once for each executable.
class FaultProgram : public test_kit::OnEachExecutable {
 protected:
  ChildResult runProgram(const std::vector<std::string>& arguments) const {
    return ::runProgram(GetParam(), arguments);
  }
  void expectOutermostFrames(const ErrorReport& report) const {
    ::expectOutermostFrames(symbols(), report);
  }
};

class FaultResumption : public FaultProgram {};
class StackOverflow : public FaultProgram {};
class RunErrors : public FaultProgram {};
class ExitSequence : public FaultProgram {};
INSTANTIATE_FOR_EACH_EXECUTABLE(FaultResumption);
INSTANTIATE_FOR_EACH_EXECUTABLE(StackOverflow);
INSTANTIATE_FOR_EACH_EXECUTABLE(RunErrors);
INSTANTIATE_FOR_EACH_EXECUTABLE(ExitSequence);

struct FaultCase {
  const char* kind;
  const char* name;  // the case's name; fault_<name> marks the faulting instruction
  int errorNumber;
  const char* routine;  // the fault program's routine that holds it
  // Where the software unit computes, the operation whose call it strikes at; else null.
  const char* unitOperation;
};

// Why the case has no instruction on the processor of the executable, or null.
const char* absenceOf(const ProgramStart& start, const char* kind) {
  for (const test_kit::AbsentFault& absent : start.faults().absent)
    if (std::string(absent.kind) == kind)
      return absent.reason;
  return nullptr;
}

// The fault's address is that of the faulting instruction, which carries the label fault_<name>;
// where code carries no labels, it lies in the case's routine and, for the software unit's fault,
// is the call of the operation (a report names a call by its own address there).
void expectFaultAt(const ProgramStart& start, const FaultCase& c, std::uint32_t address) {
  const SymbolTable& symbols = start.symbols();
  if (start.faults().mark == test_kit::FaultMark::Label) {
    EXPECT_EQ(address, symbols.addressOf(std::string("fault_") + c.name));
    return;
  }
  EXPECT_EQ(symbols.functionAt(address), c.routine);
  if (c.unitOperation != nullptr) {
    EXPECT_EQ(symbols.callTargetBefore(address), symbols.addressOf(c.unitOperation));
  }
}

class FaultTranslation : public ::testing::TestWithParam<std::tuple<ProgramStart, FaultCase>> {};

TEST_P(FaultTranslation, EndsWithItsNumberReportedAtTheFaultingInstruction) {
  const auto& [start, c] = GetParam();
  if (const char* reason = absenceOf(start, c.kind))
    GTEST_SKIP() << c.kind << ": " << reason;
  const SymbolTable& symbols = start.symbols();
  const ChildResult result = runProgram(start, {c.kind});
  EXPECT_EQ(result.exitCode, c.errorNumber);
  ASSERT_EQ(result.output.rfind(Finalised, 0), 0u) << result.output;
  const ErrorReport report = parseErrorReport(result.output.substr(Finalised.size()));
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(report.errorNumber, c.errorNumber);
  expectFaultAt(start, c, report.errorAddress);
  ASSERT_EQ(report.lines.size(), 3u);  // the fault, its routine's return, the main program's
  EXPECT_EQ(report.lines[0], report.errorAddress);
  expectOutermostFrames(symbols, report);
}

// The software unit's operations, as the symbol table names them.
constexpr const char* Divide = "operator/(Real80, Real80)";
constexpr const char* Multiply = "operator*(Real80, Real80)";

#define ROUTINE(name) "(anonymous namespace)::" name "()"
const auto EachFaultThisProcessorRaises = ::testing::Values(
    FaultCase{"int-divide", "int_divide", 200, ROUTINE("integerDivideByZero"), nullptr},
    FaultCase{"fpu-divide", "fpu_divide", 200, ROUTINE("fpuDivideByZero"), Divide},
    FaultCase{"fpu-overflow", "fpu_overflow", 205, ROUTINE("fpuOverflow"), Multiply},
    FaultCase{"fpu-invalid", "fpu_invalid", 207, ROUTINE("fpuInvalid"), Divide},
    FaultCase{"fpu-stack", "fpu_stack", 207, ROUTINE("fpuStackFault"), nullptr},
    FaultCase{"access", "access", 216, ROUTINE("accessViolation"), nullptr},
    FaultCase{"illegal", "illegal", 217, ROUTINE("illegalInstruction"), nullptr},
    FaultCase{"privileged", "privileged", 217, ROUTINE("privilegedInstruction"), nullptr},
    FaultCase{"into", "into", 215, ROUTINE("integerOverflow"), nullptr},
    FaultCase{"bound", "bound", 201, ROUTINE("boundRange"), nullptr},
    FaultCase{"single-step", "single_step", 217, ROUTINE("singleStep"), nullptr});
#undef ROUTINE

INSTANTIATE_FOR_EACH_EXECUTABLE_WITH(FaultTranslation, EachFaultThisProcessorRaises);

// Compiled code, the halt and all it calls included, relies on the stack alignment that every
// call keeps; the stack pointer of a fault may stand at any word.
TEST_P(FaultResumption, EntersTheHaltOnAnAlignedStackWhereverTheFaultLeftIt) {
  const int errorNumber = GetParam().faults().shiftedFaultErrorNumber;
  for (const char* shift : {"0", "4", "8", "12"}) {
    SCOPED_TRACE(shift);
    const ChildResult result = runProgram({"shifted-fault", shift});
    EXPECT_EQ(result.exitCode, errorNumber);
    EXPECT_EQ(result.output.rfind("halt aligned\r\n" + Finalised, 0), 0u) << result.output;
  }
}

TEST_P(StackOverflow, EndsWith202AndAFullBacktrace) {
  const ChildResult result = runProgram({"stack-overflow"});
  EXPECT_EQ(result.exitCode, 202);
  const ErrorReport report = parseErrorReport(result.output);
  ASSERT_TRUE(report.wellFormed);
  EXPECT_EQ(symbols().functionAt(report.errorAddress), RecurseForever);
  // Standard output is a pipe: the fault's own line, then 257 frames, all of the recursion.
  ASSERT_EQ(report.lines.size(), 1u + 257u);
  for (size_t i = 1; i < report.lines.size(); ++i)
    EXPECT_EQ(symbols().functionAt(report.lines[i]), RecurseForever);
}

TEST(StackOverflow, ASecondOverflowEndsTheProcessInsteadOfLooping) {
  // The exit procedure overflows the stack again, on the reserve the first overflow opened.
  const ChildResult result = runProgram({"stack-overflow-twice"});
  EXPECT_EQ(result.signal, SIGSEGV);
  EXPECT_EQ(result.output.find("Runtime error"), std::string::npos);
}

TEST(DeclinedFaults, DieOfTheirSignalWithoutAReport) {
  const std::pair<const char*, int> cases[] = {{"breakpoint", SIGTRAP}, {"no-frame", SIGSEGV}};
  for (const auto& [kind, signal] : cases) {
    const ChildResult result = runProgram({kind});
    EXPECT_EQ(result.signal, signal) << kind;
    EXPECT_EQ(result.output.find("Runtime error"), std::string::npos) << kind;
  }
}

#ifdef PROGRAM_BESIDE_SYSTEM_WINDOWS
// On Windows a declined fault ends the process with the exception code as its exit code. Under
// wine the Linux side sees its low 8 bits (a non-zero multiple of 256 would read as 1).
class DeclinedFaults : public FaultProgram {};
INSTANTIATE_TEST_SUITE_P(Windows, DeclinedFaults, ::testing::Values(test_kit::BesideExecutable));

// The first overflow used the stack's guard: the second finds none and the system ends the
// process (wine with exit code 1, Windows with the exception code), without a report.
TEST_P(DeclinedFaults, ASecondStackOverflowEndsTheProcessInsteadOfLooping) {
  const ChildResult result = runProgram({"stack-overflow-twice"});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.exitCode, 202);
  EXPECT_EQ(result.output.find("Runtime error"), std::string::npos);
}

int exitCodeSeen(std::uint32_t code) {
  return (code & 0xFF) != 0 || code == 0 ? static_cast<int>(code & 0xFF) : 1;
}

TEST_P(DeclinedFaults, EndTheProcessWithTheExceptionCodeWithoutAReport) {
  const std::pair<const char*, std::uint32_t> cases[] = {{"breakpoint", 0x80000003},
                                                         {"no-frame", 0xC0000005}};
  for (const auto& [kind, code] : cases) {
    const ChildResult result = runProgram({kind});
    EXPECT_EQ(result.exitCode, exitCodeSeen(code)) << kind;
    EXPECT_EQ(result.output.find("Runtime error"), std::string::npos) << kind;
  }
}
#endif

TEST_P(RunErrors, APendingIoCodeIsReportedRightAfterTheCheck) {
  const ChildResult result = runProgram({"io-error"});
  EXPECT_EQ(result.exitCode, 105);
  const ErrorReport report = parseErrorReport(result.output);
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(report.errorNumber, 105);
  EXPECT_EQ(symbols().callTargetBefore(report.errorAddress), symbols().addressOf(CheckIo));
  EXPECT_EQ(symbols().functionAt(report.errorAddress), "(anonymous namespace)::pendingIoError()");
  ASSERT_EQ(report.lines.size(), 3u);
  EXPECT_EQ(report.lines[0], report.errorAddress);
  expectOutermostFrames(report);
}

TEST_P(RunErrors, AnUnsupportedStreamModeRaises102InsideTheBinding) {
  const ChildResult result = runProgram({"bad-mode"});
  EXPECT_EQ(result.exitCode, 102);
  const ErrorReport report = parseErrorReport(result.output);
  ASSERT_TRUE(report.wellFormed) << result.output;
  EXPECT_EQ(symbols().callTargetBefore(report.errorAddress), symbols().addressOf(RaiseRunError));
  // The call is the routine's last instruction, so the address after it may already lie past
  // the routine's end: the call itself lies inside.
  EXPECT_EQ(symbols().functionAt(report.errorAddress - 1), "bindStream(TextStream&, int, void*)");
  expectOutermostFrames(report);
}

TEST_P(RunErrors, TheBacktraceFollowsEveryFrameOutward) {
  const ChildResult result = runProgram({"deep", "20"});
  EXPECT_EQ(result.exitCode, 42);
  const ErrorReport report = parseErrorReport(result.output);
  ASSERT_TRUE(report.wellFormed);
  // The error's own line, twenty recursion frames (the innermost is where raiseRunError was
  // called), the routine that began the recursion, and the main program.
  ASSERT_EQ(report.lines.size(), 1u + 20u + 1u + 1u);
  EXPECT_EQ(symbols().callTargetBefore(report.errorAddress), symbols().addressOf(RaiseRunError));
  for (size_t i = 1; i < 20; ++i)
    EXPECT_EQ(symbols().functionAt(report.lines[i]), "(anonymous namespace)::raiseAtDepth(int)");
  expectOutermostFrames(report);
}

// A terminal is a character device: under wine the program gets a console of wine's console
// host, whose start takes seconds.
TEST_P(RunErrors, OnATerminalTheBacktraceStopsAfterNineFrames) {
  test_kit::TerminalSession terminal(GetParam().command({"deep", "20"}));
  EXPECT_EQ(terminal.finish(60), 42);
  const ErrorReport report = parseErrorReport(terminal.text());
  ASSERT_TRUE(report.wellFormed) << terminal.screen();
  EXPECT_EQ(report.lines.size(), 1u + 9u);
}

TEST(RunErrors, AFailedReadEndsWithTheMappedKernelCode) {
  const std::pair<test_kit::Input, int> cases[] = {
      {test_kit::Input::Closed, 6},     // invalid handle
      {test_kit::Input::Directory, 5},  // access denied
  };
  for (const auto& [input, code] : cases) {
    ChildRun run;
    run.arguments = {test_kit::ProgramPath, "read-line"};
    run.inputKind = input;
    const ChildResult result = test_kit::runChild(run);
    EXPECT_EQ(result.exitCode, code);
    const ErrorReport report = parseErrorReport(result.output);
    ASSERT_TRUE(report.wellFormed) << result.output;
    EXPECT_EQ(report.errorNumber, code);
  }
}

TEST_P(RunErrors, TheHeapRaises204ForAnInvalidRequestAnd203WhenItGetsNoMemory) {
  const std::pair<const char*, int> cases[] = {{"allocate-nothing", 204},
                                               {"allocate-too-much", 203}};
  for (const auto& [kind, code] : cases) {
    const ChildResult result = runProgram({kind});
    EXPECT_EQ(result.exitCode, code) << kind;
    const ErrorReport report = parseErrorReport(result.output);
    ASSERT_TRUE(report.wellFormed) << result.output;
    EXPECT_EQ(symbols().callTargetBefore(report.errorAddress), symbols().addressOf(RaiseRunError));
  }
}

// The first word of the argument vector is the program's full path, however the program was
// started: a relative path is made absolute against the working directory the kernel resolved it
// in (whose path the kernel gives with its links resolved), and loses the "./" at its start; a
// ".." stays, since only the links it passes would tell where it leads.
TEST(StartUp, TheFirstArgumentIsTheProgramsFullPath) {
  const std::string::size_type slash = test_kit::ProgramPath.rfind('/');
  const std::string folder = test_kit::ProgramPath.substr(0, slash);
  const std::string name = test_kit::ProgramPath.substr(slash + 1);
  char resolved[PATH_MAX];
  ASSERT_NE(realpath(folder.c_str(), resolved), nullptr);
  const std::string resolvedPath = std::string(resolved) + "/" + name;
  const std::string lastFolder = folder.substr(folder.rfind('/') + 1);
  const struct {
    std::string startPath;
    std::string workingDirectory;
    std::string argumentZero;
  } cases[] = {
      {test_kit::ProgramPath, "/", test_kit::ProgramPath},
      {name, folder, resolvedPath},
      {"./" + name, folder, resolvedPath},
      {"../" + lastFolder + "/" + name, folder,
       std::string(resolved) + "/../" + lastFolder + "/" + name},
  };
  for (const auto& c : cases) {
    ChildRun run;
    run.arguments = {c.startPath, "argument-zero"};
    run.workingDirectory = c.workingDirectory;
    const ChildResult result = test_kit::runChild(run);
    EXPECT_EQ(result.exitCode, 0) << c.startPath;
    EXPECT_EQ(result.output, c.argumentZero + "\r\nend\r\n" + Finalised) << c.startPath;
  }
}

TEST_P(ExitSequence, ExitProceduresRunInChainThenModulesAreFinalised) {
  const ChildResult result = runProgram({"exit-procedures"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "end\r\nexit procedure 1\r\nexit procedure 2\r\n" + Finalised);
}

TEST_P(ExitSequence, AnErrorDuringTheExitSequenceReplacesTheEarlierOne) {
  const ChildResult result = runProgram({"error-in-exit"});
  EXPECT_EQ(result.exitCode, 77);
  ASSERT_EQ(result.output.rfind("failing exit procedure\r\n" + Finalised, 0), 0u) << result.output;
  const ErrorReport report = parseErrorReport(result.output);
  ASSERT_TRUE(report.wellFormed);
  EXPECT_EQ(report.errorNumber, 77);
  EXPECT_EQ(result.output.find("Runtime error 55"), std::string::npos);
}

TEST_P(ExitSequence, AnErrorAtAddressZeroWritesNoReport) {
  const ChildResult result = runProgram({"zero-address"});
  EXPECT_EQ(result.exitCode, 66);
  EXPECT_EQ(result.output, Finalised);
}

}  // namespace
