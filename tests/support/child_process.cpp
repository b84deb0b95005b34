/*
 * Forks children with redirected standard handles and gathers their output and wait status in the
 * parent. runChild sets up pipes and temporary files before the fork, rewires descriptors 0 and 1
 * in the child, then feeds the input, drains the output and reaps the child, in that order.
 * TerminalSession keeps its child on a pseudo-terminal instead: waitFor and finish collect what it
 * shows in screen_, and status_ stays -1 until running has reaped it.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "support/argument_list.h"

namespace test_kit {
namespace {

void writeAll(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      return;
    done += static_cast<size_t>(n);
  }
}

std::string readAll(int descriptor) {
  std::string bytes;
  char chunk[4096];
  ssize_t n;
  while ((n = read(descriptor, chunk, sizeof chunk)) > 0)
    bytes.append(chunk, static_cast<size_t>(n));
  return bytes;
}

std::string temporaryFile(const std::string& contents) {
  char path[] = "/tmp/child-XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0)
    throw std::runtime_error("mkstemp failed");
  writeAll(descriptor, contents);
  close(descriptor);
  return path;
}

void decodeStatus(int status, ChildResult& result) {
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    result.signal = WTERMSIG(status);
}

double now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

}  // namespace

ChildResult runChild(const ChildRun& run) {
  int inputPipe[2] = {-1, -1};
  int outputPipe[2] = {-1, -1};
  std::string inputPath;
  std::string outputPath;
  if (run.inputKind == Input::Pipe && pipe(inputPipe) != 0)
    throw std::runtime_error("pipe");
  if (run.inputKind == Input::File)
    inputPath = temporaryFile(run.input);
  if ((run.outputKind == Output::Pipe || run.outputKind == Output::BrokenPipe) &&
      pipe(outputPipe) != 0)
    throw std::runtime_error("pipe");
  if (run.outputKind == Output::File)
    outputPath = temporaryFile("");
  // With the read end closed before the fork, neither process holds a reader, so the child's first
  // write already meets a broken pipe.
  if (run.outputKind == Output::BrokenPipe)
    close(outputPipe[0]);

  const ArgumentList child(run.arguments);
  const pid_t pid = fork();
  if (pid == 0) {
    switch (run.inputKind) {
      case Input::Pipe:
        dup2(inputPipe[0], 0);
        close(inputPipe[0]);
        close(inputPipe[1]);
        break;
      case Input::File:
        dup2(open(inputPath.c_str(), O_RDONLY), 0);
        break;
      case Input::Closed:
        close(0);
        break;
      case Input::Directory:
        dup2(open("/", O_RDONLY | O_DIRECTORY), 0);
        break;
    }
    switch (run.outputKind) {
      case Output::Pipe:
      case Output::BrokenPipe:
        dup2(outputPipe[1], 1);
        if (run.outputKind == Output::Pipe)
          close(outputPipe[0]);
        close(outputPipe[1]);
        break;
      case Output::File:
        dup2(open(outputPath.c_str(), O_WRONLY), 1);
        break;
      case Output::Closed:
        close(1);
        break;
      case Output::FullDevice:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
    }
    // An ignored signal stays ignored across fork and execv, and the parent ignores SIGPIPE once
    // it has fed a pipe. Without this reset a later child would get EPIPE instead of dying of the
    // signal.
    signal(SIGPIPE, SIG_DFL);
    if (!run.workingDirectory.empty() && chdir(run.workingDirectory.c_str()) != 0)
      _exit(127);
    child.execute();
  }

  ChildResult result;
  if (run.inputKind == Input::Pipe) {
    close(inputPipe[0]);
    // The child may end before it has read everything; the write then fails instead of killing the
    // test process.
    signal(SIGPIPE, SIG_IGN);
    writeAll(inputPipe[1], run.input);
    close(inputPipe[1]);
  }
  if (run.outputKind == Output::Pipe) {
    // The parent's own write end has to go first, or readAll would wait for an end of file that
    // never comes.
    close(outputPipe[1]);
    result.output = readAll(outputPipe[0]);
    close(outputPipe[0]);
  }
  if (run.outputKind == Output::BrokenPipe)
    close(outputPipe[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  decodeStatus(status, result);
  if (run.outputKind == Output::File) {
    const int descriptor = open(outputPath.c_str(), O_RDONLY);
    result.output = readAll(descriptor);
    close(descriptor);
  }
  if (!inputPath.empty())
    unlink(inputPath.c_str());
  if (!outputPath.empty())
    unlink(outputPath.c_str());
  return result;
}

ChildResult runInChild(void (*body)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the test, which
    // would otherwise happen in both processes.
    _exit(0);
  }
  ChildResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  decodeStatus(status, result);
  return result;
}

TerminalSession::TerminalSession(const std::vector<std::string>& arguments, Keys keys) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  const std::string slavePath = ptsname(master_);
  const ArgumentList child(arguments);
  pid_ = fork();
  if (pid_ == 0) {
    // Only a session leader without a controlling terminal can gain one by opening it, so this
    // comes before the open.
    setsid();
    const int slave = open(slavePath.c_str(), O_RDWR);  // becomes the controlling terminal
    // Output goes to the screen as written (no LF to CR LF translation). Typing is echoed and
    // delivered a line at a time, as at a console, or passed on key by key for a program that
    // edits the lines itself.
    termios settings;
    tcgetattr(slave, &settings);
    if (keys == Keys::AsTyped)
      cfmakeraw(&settings);
    settings.c_oflag &= ~OPOST;
    tcsetattr(slave, TCSANOW, &settings);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2)
      close(slave);
    close(master_);
    child.execute();
  }
}

TerminalSession::~TerminalSession() {
  // The pid of a reaped child may already belong to another process, so the kill is limited to one
  // not yet reaped.
  if (status_ == -1 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0)
    close(master_);
}

void TerminalSession::readAvailable(int milliseconds) {
  pollfd descriptor{master_, POLLIN, 0};
  if (poll(&descriptor, 1, milliseconds) <= 0)
    return;
  char chunk[1024];
  const ssize_t n = read(master_, chunk, sizeof chunk);
  if (n > 0)
    screen_.append(chunk, static_cast<size_t>(n));
}

bool TerminalSession::waitFor(const std::string& text, double seconds) {
  const double deadline = now() + seconds;
  // The search covers everything shown since the start, so text that appeared before the call
  // counts at once.
  while (screen_.find(text) == std::string::npos) {
    if (now() > deadline)
      return false;
    readAvailable(100);
  }
  return true;
}

// A control sequence is ESC [, parameter bytes, and one final byte from @ to ~.
std::string TerminalSession::text() const {
  std::string text;
  for (size_t i = 0; i < screen_.size(); ++i) {
    if (screen_[i] != '\x1b' || i + 1 == screen_.size() || screen_[i + 1] != '[') {
      text += screen_[i];
      continue;
    }
    // Skips ESC [ and stops on the final byte, which the outer loop's increment then passes. For
    // ESC [2Jok, i goes from 0 to 2, stops at 3 on J, and copying resumes at 4 with ok. A sequence
    // cut off by the end of the screen is dropped.
    for (i += 2; i < screen_.size() && (screen_[i] < '@' || screen_[i] > '~');)
      ++i;
  }
  return text;
}

void TerminalSession::type(const std::string& keys) {
  writeAll(master_, keys);
}

bool TerminalSession::running() {
  if (status_ != -1)
    return false;
  int status = 0;
  // waitpid yields the status only once, so it is kept in status_ and later calls answer from
  // there.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    return false;
  }
  return true;
}

int TerminalSession::finish(double seconds) {
  const double deadline = now() + seconds;
  // Reading while waiting keeps the child from blocking on a full terminal buffer.
  while (running() && now() < deadline)
    readAvailable(50);
  readAvailable(50);
  // Still running at the deadline: -2 sets this apart from death by a signal, and the destructor
  // kills the child.
  if (status_ == -1)
    return -2;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace test_kit
