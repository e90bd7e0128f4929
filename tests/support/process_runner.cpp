// posix_spawnp starts the program with its standard input taken from an
// unlinked temporary file (so writing the input can never wait on the child)
// and its standard output and error on two pipes that one poll loop drains
// until both close. A time limit kills the child with SIGKILL; the loop then
// keeps what was already written.
#include "process_runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qdtest {

namespace {

using Clock = std::chrono::steady_clock;

// What a child may still write after it was killed (its own children can
// hold the pipes open): read that long, then give up on the rest.
constexpr auto kDrainAfterKill = std::chrono::seconds(2);

class Fd {
 public:
  Fd() = default;
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

std::string ErrnoText(int error) { return std::strerror(error); }

// An unlinked file holding `input`, positioned at its start.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> InputFile(std::string_view input,
                                                          std::string* error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  if (!file) {
    *error = "cannot create a temporary file for the input: " + ErrnoText(errno);
    return file;
  }
  if ((!input.empty() && std::fwrite(input.data(), 1, input.size(), file.get()) != input.size()) ||
      std::fflush(file.get()) != 0 || lseek(fileno(file.get()), 0, SEEK_SET) != 0 ||
      fcntl(fileno(file.get()), F_SETFD, FD_CLOEXEC) != 0) {
    *error = "cannot write the input to a temporary file: " + ErrnoText(errno);
    file.reset();
  }
  return file;
}

// A close-on-exec copy of fd numbered above the standard streams, which
// the caller may have closed: the child's dup2 onto 0, 1 and 2 then never
// meets a descriptor that is one of them already.
int AboveStandardStreams(int fd) {
  if (fd < 0) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

bool MakePipe(Fd* read_end, Fd* write_end) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end->reset(AboveStandardStreams(fds[0]));
  write_end->reset(AboveStandardStreams(fds[1]));
  return read_end->get() >= 0 && write_end->get() >= 0;
}

std::string Describe(const std::vector<std::string>& command) {
  std::string text;
  for (const std::string& word : command) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

// The last part of the error output, enough to tell why a program failed.
std::string Tail(const std::string& errors) {
  constexpr size_t kMax = 2000;
  if (errors.empty()) return "";
  std::string tail = errors.size() > kMax ? "..." + errors.substr(errors.size() - kMax) : errors;
  return "; its error output:\n" + tail;
}

// Reads both pipes until they close, killing the child at the deadline.
void Drain(pid_t pid, int out_fd, int err_fd, double timeout_seconds, ProcessResult* result) {
  const bool limited = timeout_seconds > 0;
  Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(timeout_seconds));
  bool killed = false;
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result->output, &result->errors};
  char buffer[65536];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Checked on every round: a program that never stops writing never
    // lets poll time out.
    if ((limited || killed) && Clock::now() >= deadline) {
      if (killed) break; // something still holds the pipes open
      kill(pid, SIGKILL);
      killed = true;
      result->timed_out = true;
      deadline = Clock::now() + kDrainAfterKill;
    }
    int wait_ms = -1;
    if (limited || killed) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait_ms = left > 0 ? static_cast<int>(left) + 1 : 0;
    }
    const int ready = poll(fds, 2, wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      kill(pid, SIGKILL); // it could block on a full pipe for ever
      break;
    }
    for (int i = 0; i < 2; i++) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1; // closed (the owner closes the descriptor)
      }
    }
  }
}

} // namespace

std::string MissingProgramMessage(std::string_view program, std::string_view package) {
  std::string message = "the program " + std::string(program) + " is not installed";
  if (!package.empty()) message += " (install the Debian package " + std::string(package) + ")";
  return message;
}

bool ProgramOnPath(std::string_view program) {
  if (program.empty()) return false;
  auto executable = [](const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (program.find('/') != std::string_view::npos) return executable(std::string(program));
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    if (executable(dir + "/" + std::string(program))) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

ProcessResult RunProcess(const std::vector<std::string>& command, std::string_view input,
                         const ProcessOptions& options) {
  ProcessResult result;
  if (command.empty() || command[0].empty()) {
    result.failure = "no program to run";
    return result;
  }
  const std::string& program = command[0];
  if (!ProgramOnPath(program)) {
    result.failure = MissingProgramMessage(program, options.package);
    return result;
  }
  auto input_file = InputFile(input, &result.failure);
  if (!input_file) return result;
  Fd input_fd, out_read, out_write, err_read, err_write;
  input_fd.reset(fcntl(fileno(input_file.get()), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  if (input_fd.get() < 0 || !MakePipe(&out_read, &out_write) || !MakePipe(&err_read, &err_write)) {
    result.failure = "cannot create pipes: " + ErrnoText(errno);
    return result;
  }

  // dup2 clears close-on-exec on the copies, so the child keeps exactly its
  // three standard streams of these.
  FileActions files;
  posix_spawn_file_actions_adddup2(&files.actions, input_fd.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files.actions, out_write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files.actions, err_write.get(), STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawn_error =
      posix_spawnp(&pid, program.c_str(), &files.actions, nullptr, argv.data(), environ);
  out_write.reset();
  err_write.reset();
  if (spawn_error != 0) {
    result.failure = spawn_error == ENOENT
                         ? MissingProgramMessage(program, options.package)
                         : "cannot run " + program + ": " + ErrnoText(spawn_error);
    return result;
  }
  result.started = true;
  Drain(pid, out_read.get(), err_read.get(), options.timeout_seconds, &result);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.failure = "cannot wait for " + program + ": " + ErrnoText(errno);
      return result;
    }
  }
  if (WIFEXITED(status))
    result.exit_status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exit_status = 128 + WTERMSIG(status);

  if (result.timed_out) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", options.timeout_seconds);
    result.failure =
        "«" + Describe(command) + "» did not finish within " + seconds + " s" + Tail(result.errors);
  } else if (result.exit_status != 0) {
    result.failure = "«" + Describe(command) + "» exited with status " +
                     std::to_string(result.exit_status) + Tail(result.errors);
  }
  return result;
}

std::vector<std::string> OutputLines(std::string_view output) {
  std::vector<std::string> lines;
  while (!output.empty()) {
    const size_t end = output.find('\n');
    lines.emplace_back(output.substr(0, end));
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return lines;
}

} // namespace qdtest
