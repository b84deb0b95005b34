/*
 * Forks the program with pipes for its standard input and output and steps it from one system-call
 * stop to the next until it ends. Stops come in pairs: the entry supplies the call's number,
 * descriptor and byte count, and the exit supplies the result that completes the record. Output is
 * gathered at these same stops, so one loop serves both the tracing and the pipe.
 */
#include "support/system_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/argument_list.h"

#include "processor_kit/traced_registers.h"

namespace test_kit {
namespace {

// Appends whatever the (non-blocking) descriptor holds now.
void drain(int descriptor, std::string& bytes) {
  char chunk[4096];
  ssize_t n;
  // Ends at -1 when the pipe is empty for now, or at 0 once its writers have closed.
  while ((n = read(descriptor, chunk, sizeof chunk)) > 0)
    bytes.append(chunk, static_cast<size_t>(n));
}

}  // namespace

TracedRun traceTransfers(const std::vector<std::string>& arguments, const std::string& input) {
  int inputPipe[2];
  int outputPipe[2];
  if (pipe(inputPipe) != 0 || pipe(outputPipe) != 0)
    throw std::runtime_error("pipe");
  const ArgumentList child(arguments);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inputPipe[0], 0);
    dup2(outputPipe[1], 1);
    // A write end of the input left open here would keep the program from ever reading end of
    // file.
    close(inputPipe[0]), close(inputPipe[1]), close(outputPipe[0]), close(outputPipe[1]);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    child.execute();
  }
  close(inputPipe[0]);
  close(outputPipe[1]);
  fcntl(outputPipe[0], F_SETFL, O_NONBLOCK);
  // The input fits in the pipe: write it all and close, so the program meets its end.
  if (write(inputPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    throw std::runtime_error("input too long for a pipe");
  close(inputPipe[1]);

  TracedRun run;
  int status = 0;
  waitpid(pid, &status, 0);  // the stop before exec
  // Sets bit 7 in the signal of system-call stops: 0x85, where a plain SIGTRAP is 5.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD));
  bool entering = true;
  TransferCall pending{};
  bool tracking = false;
  while (true) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    if (waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status))
      break;
    // Other stops, such as the one after exec, must not flip `entering`.
    if (!(WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)))
      continue;
    user_regs_struct registers;
    ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
    if (entering) {
      const long number = tracedCallNumber(registers);
      const long descriptor = tracedFirstArgument(registers);
      tracking = (number == SYS_read || number == SYS_write) && descriptor <= 2;
      pending = {number == SYS_write, static_cast<int>(descriptor), tracedThirdArgument(registers),
                 0};
    } else if (tracking) {
      pending.result = tracedResult(registers);
      run.calls.push_back(pending);
    }
    entering = !entering;
    // Collect output as it comes so that a full pipe never stops the program.
    drain(outputPipe[0], run.output);
  }
  // A program killed by a signal keeps the exitCode of -1.
  if (WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  drain(outputPipe[0], run.output);
  close(outputPipe[0]);
  return run;
}

}  // namespace test_kit
