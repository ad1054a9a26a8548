#include "toolkit/foundation/kept_child.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/foundation/process_exception.h"
#include "toolkit/foundation/socket_send.h"

namespace toolkit {
namespace {

// The thread every kept child is started from. The kernel's "end me with my
// parent" is tied to the thread that forked, not to the process, so that
// thread must never end before the program does. Made on first use and never
// destroyed; it holds no signal, so signals go to the program's own threads.
class Spawner {
 public:
  static Spawner& instance() {
    static Spawner* const spawner = new Spawner;
    return *spawner;
  }

  // Runs `task` on the spawner's thread and waits for it.
  void run(std::function<void()> task) {
    // An exception thrown by the task is carried to done.get() and rethrown on the calling thread.
    // Waiting there also lets a task capture the caller's locals by reference.
    std::packaged_task<void()> packaged(std::move(task));
    std::future<void> done = packaged.get_future();
    {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(packaged));
    }
    wake_.notify_one();
    done.get();
  }

 private:
  Spawner() {
    std::thread([this] {
      sigset_t all;
      ::sigfillset(&all);
      ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
      for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !tasks_.empty(); });
        std::packaged_task<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Released before the task runs, so other threads can queue theirs meanwhile.
        lock.unlock();
        task();
      }
    }).detach();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> tasks_;
};

// Setting fd to -1 makes a second call harmless; closeAll() counts on that for ends closed
// earlier.
void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// What the forked child is handed; everything made before fork(), since the
// child may only make calls that are safe after it.
struct ChildStart {
  char* const* argv;
  char* const* environment;
  pid_t parent;
  int input;
  int output;
  int error;
  int report;
  int passed;  // -1: none
};

// The environment: ours, with `added` set over it, as "NAME=value" strings.
std::vector<std::string> environmentWith(const QMap<QString, QString>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (!added.contains(QString::fromLocal8Bit(name))) entries.push_back(text);
  }
  for (auto it = added.cbegin(); it != added.cend(); ++it) {
    entries.push_back(QFile::encodeName(it.key()).toStdString() + '=' +
                      QFile::encodeName(it.value()).toStdString());
  }
  return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the forked child, before exec: only calls that are safe after fork().
[[noreturn]] void becomeChild(const ChildStart& start) {
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) ::sigaction(signal, &fallback, nullptr);
  }
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the line above took effect.
  if (::getppid() != start.parent) ::_exit(127);
  if (::dup2(start.input, 0) < 0 || ::dup2(start.output, 1) < 0 || ::dup2(start.error, 2) < 0)
    ::_exit(127);
  if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    rlimit limit{};
    const rlim_t last =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? limit.rlim_cur : 65536;
    for (int fd = 3; fd < static_cast<int>(last); ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  if (start.passed >= 0 && ::fcntl(start.passed, F_SETFD, 0) != 0) ::_exit(127);
  // execvpe looks the program up on our PATH, not on the one it is handed.
  ::execvpe(start.argv[0], start.argv, start.environment);
  const int failure = errno;
  [[maybe_unused]] const ssize_t written = ::write(start.report, &failure, sizeof failure);
  ::_exit(127);
}

}  // namespace

KeptChild::KeptChild(const QStringList& command, const KeptChildOptions& options)
    : endsWholeGroup_(options.endsWholeGroup) {
  sequence_.check();
  if (command.isEmpty() || command.first().isEmpty()) {
    throw ProcessException("Cannot start a process without a program");
  }
  std::vector<std::string> arguments;
  for (const QString& argument : command)
    arguments.push_back(QFile::encodeName(argument).toStdString());
  const std::vector<char*> argv = pointersTo(arguments);
  std::vector<std::string> variables = environmentWith(options.environment);
  const std::vector<char*> environment = pointersTo(variables);

  // Standard input is a socket, so that a write to a child that has ended
  // fails (MSG_NOSIGNAL) rather than raising SIGPIPE in the program.
  int inputPair[2] = {-1, -1};
  int outputPipe[2] = {-1, -1};
  int errorPipe[2] = {-1, -1};
  int reportPipe[2] = {-1, -1};
  // With an output file, both streams are that file, opened once for both
  // (outputPipe[1] and errorPipe[1] then stay closed).
  int outputFile = -1;
  const auto closeAll = [&] {
    for (int* pair : {inputPair, outputPipe, errorPipe, reportPipe}) {
      closeQuietly(pair[0]);
      closeQuietly(pair[1]);
    }
    closeQuietly(outputFile);
  };
  const bool toFile = !options.outputFile.isEmpty();
  const bool made =
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) == 0 &&
      (toFile ? (outputFile = ::open(QFile::encodeName(options.outputFile).constData(),
                                     O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)) >= 0
              : ::pipe2(outputPipe, O_CLOEXEC) == 0 && ::pipe2(errorPipe, O_CLOEXEC) == 0) &&
      ::pipe2(reportPipe, O_CLOEXEC) == 0;
  if (!made) {
    const std::string message = std::strerror(errno);
    closeAll();
    throw ProcessException("Cannot start " + arguments.front() + ": " + message);
  }

  pid_t pid = -1;
  int forkFailure = 0;
  const ChildStart start{.argv = argv.data(),
                         .environment = environment.data(),
                         .parent = ::getpid(),
                         .input = inputPair[1],
                         .output = toFile ? outputFile : outputPipe[1],
                         .error = toFile ? outputFile : errorPipe[1],
                         .report = reportPipe[1],
                         .passed = options.passedDescriptor.value_or(-1)};
  Spawner::instance().run([&] {
    pid = ::fork();
    if (pid == 0) becomeChild(start);
    if (pid < 0) forkFailure = errno;
  });
  if (pid < 0) {
    closeAll();
    throw ProcessException("Cannot start " + arguments.front() + ": " + std::strerror(forkFailure));
  }
  closeQuietly(inputPair[1]);
  closeQuietly(outputPipe[1]);
  closeQuietly(errorPipe[1]);
  closeQuietly(reportPipe[1]);
  closeQuietly(outputFile);
  int execFailure = 0;
  ssize_t got = 0;
  do {
    got = ::read(reportPipe[0], &execFailure, sizeof execFailure);
  } while (got < 0 && errno == EINTR);
  closeQuietly(reportPipe[0]);
  if (got == sizeof execFailure) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    closeAll();
    throw ProcessException("Cannot start " + arguments.front() + ": " + std::strerror(execFailure));
  }
  pid_ = pid;
  input_ = inputPair[0];
  output_ = outputPipe[0];
  error_ = errorPipe[0];
}

KeptChild::~KeptChild() {
  sequence_.check();
  closeQuietly(input_);
  closeQuietly(output_);
  closeQuietly(error_);
  if (!exitStatus_) {
    kill();
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
    }
  }
}

void KeptChild::kill() {
  sequence_.check();
  // Not yet reaped, so its process id (and group id) is still its own.
  if (exitStatus_) return;
  ::kill(endsWholeGroup_ ? -static_cast<pid_t>(pid_) : static_cast<pid_t>(pid_), SIGKILL);
}

bool KeptChild::write(const QByteArray& bytes) {
  sequence_.check();
  return sendAll(input_, bytes);
}

void KeptChild::closeInput() {
  sequence_.check();
  closeQuietly(input_);
}

// Waits without limit until an open stream is ready, then reads up to 16384 bytes from each ready
// one. Both streams are watched whichever one the caller wants, so a child stuck on a full error
// pipe cannot stall a reader waiting for its output. Returns false when both streams are closed or
// poll() fails for a reason other than an interruption.
bool KeptChild::pump() {
  pollfd watched[2];
  int count = 0;
  for (const int fd : {output_, error_}) {
    if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
  }
  if (count == 0) return false;
  if (::poll(watched, count, -1) < 0) return errno == EINTR;
  for (int i = 0; i < count; ++i) {
    if (watched[i].revents == 0) continue;
    const bool isOutput = watched[i].fd == output_;
    char chunk[16384];
    const ssize_t n = ::read(watched[i].fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // End of file or a read error closes the stream; the -1 left in its field tells readLine()
    // that no more will come.
    if (n <= 0) {
      closeQuietly(isOutput ? output_ : error_);
      continue;
    }
    (isOutput ? outputBuffer_ : errorBuffer_).append(chunk, n);
  }
  return true;
}

std::optional<QByteArray> KeptChild::readLine(Stream stream) {
  sequence_.check();
  QByteArray& buffer = stream == Stream::output ? outputBuffer_ : errorBuffer_;
  const int& fd = stream == Stream::output ? output_ : error_;
  for (;;) {
    const qsizetype end = buffer.indexOf('\n');
    if (end >= 0) {
      QByteArray line = buffer.left(end);
      buffer.remove(0, end + 1);
      return line;
    }
    if (fd < 0) {
      if (buffer.isEmpty()) return std::nullopt;
      return std::exchange(buffer, QByteArray());
    }
    if (!pump()) return std::nullopt;
  }
}

void KeptChild::reap(int status) {
  // An exit with code 3 is stored as 3, an end by SIGKILL as -9, so a negative value means a
  // signal.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::optional<int> KeptChild::waitForEnd(std::chrono::milliseconds timeout) {
  sequence_.check();
  if (exitStatus_) return exitStatus_;
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
    if (ended == pid_) {
      reap(status);
      return exitStatus_;
    }
    if (ended < 0 && errno != EINTR) {
      // Reaped by somebody else: it has ended, its status is lost.
      exitStatus_ = -SIGKILL;
      return exitStatus_;
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace toolkit
