// Starting and stopping a private Xvfb: the server writes its display number to a pipe once it accepts clients,
// and a client's first handshake on its socket shows that it answers.
#include "tests/support/PrivateXServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qm::test {

namespace {

// The program's path through PATH, or empty when no folder of PATH has it.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// What the file open at `fd` holds, from its start.
std::string ReadAll(int fd) {
  std::string text;
  char chunk[512];
  ssize_t got = 0;
  for (off_t at = 0; (got = pread(fd, chunk, sizeof chunk, at)) > 0; at += got)
    text.append(chunk, static_cast<size_t>(got));
  return text;
}

// Whether the server on display `number` answers a client's opening handshake (no authorization) with success.
bool Answers(int number) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", number);
  bool answered = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    // Byte order 'l' (least significant first), protocol 11.0, no authorization name or data.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char status = 0;
    answered = write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup) && read(fd, &status, 1) == 1 &&
               status == 1;
  }
  close(fd);
  return answered;
}

}  // namespace

PrivateXServer::PrivateXServer(const std::string& screen) {
  const std::string program = FindProgram("Xvfb");
  if (program.empty())
    throw std::runtime_error("these tests need Xvfb on the PATH (scripts/install-deps.sh installs it)");
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  char logName[] = "/tmp/qm-xvfb-XXXXXX";
  const int logFd = mkstemp(logName);
  if (logFd < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    throw std::runtime_error(std::string("mkstemp: ") + std::strerror(errno));
  }
  // The server's output goes to a file of no name: nothing is left behind, also when the test program is killed.
  unlink(logName);
  // Everything the child needs is made before the fork: after it, only calls safe in a forked child.
  const std::string fdText = std::to_string(pipeFds[1]);
  std::vector<std::string> args = {program, "-displayfd", fdText,      "-screen", "0",       screen,
                                   "-dpi",  "96",         "-nolisten", "tcp",     "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The server ends with the test program, also when the program is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    // The pipe's writing end stays open across exec: the server writes its number there.
    fcntl(pipeFds[1], F_SETFD, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  if (pid_ < 0) {
    close(pipeFds[0]);
    close(logFd);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  // Reading blocks until the server accepts clients, or ends (the pipe then closes unwritten).
  std::string number;
  char c = 0;
  ssize_t got = 0;
  while ((got = read(pipeFds[0], &c, 1)) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty() || !Answers(std::atoi(number.c_str()))) {
    Stop();
    const std::string log = ReadAll(logFd);
    close(logFd);
    throw std::runtime_error("Xvfb did not start or does not answer: " + log);
  }
  close(logFd);
  name_ = ":" + number;
  if (const char* display = std::getenv("DISPLAY")) previousDisplay_ = display;
  setenv("DISPLAY", name_.c_str(), 1);
}

void PrivateXServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

PrivateXServer::~PrivateXServer() {
  Stop();
  if (name_.empty()) return;
  if (previousDisplay_) setenv("DISPLAY", previousDisplay_->c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace qm::test
