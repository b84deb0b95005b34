// Runs a program as a child process with chosen standard handles and collects what it wrote
// to standard output and how it ended.
#pragma once

#include <string>
#include <vector>

namespace test_kit {

enum class Input { Pipe, File, Closed, Directory };
enum class Output { Pipe, File, Closed, FullDevice, BrokenPipe };

struct ChildRun {
  std::vector<std::string> arguments;  // the program's path first
  std::string input;
  Input inputKind = Input::Pipe;
  Output outputKind = Output::Pipe;
};

struct ChildResult {
  std::string output;  // standard output, byte for byte
  int exitCode = -1;   // -1 when the child died of a signal
  int signal = 0;      // the signal that ended it, or 0
};

ChildResult runChild(const ChildRun& run);

// Runs `body` in a forked child of the test, which ends with exit code 0 when body returns.
// Nothing is collected from its standard output.
ChildResult runInChild(void (*body)());

// A child whose standard input and output are a pseudo-terminal, as a person at a console
// would run it.
class TerminalSession {
 public:
  explicit TerminalSession(const std::vector<std::string>& arguments);
  ~TerminalSession();

  // Reads what the terminal shows until `text` has appeared (true) or `seconds` have passed.
  bool waitFor(const std::string& text, double seconds = 20);
  void type(const std::string& keys);
  bool running();
  // Waits for the end and returns the exit code (-1 when it died of a signal).
  int finish(double seconds = 20);
  const std::string& screen() const { return screen_; }

 private:
  void readAvailable(int milliseconds);
  int master_ = -1;
  int pid_ = -1;
  int status_ = -1;
  std::string screen_;
};

}  // namespace test_kit
