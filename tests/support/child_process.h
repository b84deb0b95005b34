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
  std::string workingDirectory;        // the child's; the test's own when empty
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

// How a terminal hands on what is typed. A Linux program reads it a line at a time, edited and
// echoed by the terminal. Wine's console host edits and echoes the lines itself and needs every
// key as it comes: it leaves the terminal as it finds it, and a terminal that edits lines turns
// Enter into LF, which the host does not take for Enter.
enum class Keys { ByLine, AsTyped };

// A child whose standard input and output are a pseudo-terminal, as a person at a console
// would run it.
class TerminalSession {
 public:
  explicit TerminalSession(const std::vector<std::string>& arguments, Keys keys = Keys::ByLine);
  ~TerminalSession();

  // Reads what the terminal shows until `text` has appeared (true) or `seconds` have passed.
  bool waitFor(const std::string& text, double seconds = 20);
  void type(const std::string& keys);
  bool running();
  // Waits for the end and returns the exit code (-1 when it died of a signal).
  int finish(double seconds = 20);
  const std::string& screen() const { return screen_; }
  // The screen without the terminal's control sequences, which a console host writes around
  // every piece of output.
  std::string text() const;

 private:
  void readAvailable(int milliseconds);
  int master_ = -1;
  int pid_ = -1;
  int status_ = -1;
  std::string screen_;
};

}  // namespace test_kit
