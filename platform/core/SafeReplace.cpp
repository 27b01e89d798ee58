// Replacing a file whole or not at all: an exclusive temporary beside it, flushed, renamed over it.
#include "platform/core/SafeReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/MessageText.h"

namespace qm::platform {

namespace {

// Symbolic links followed before the path counts as a loop, as the kernel counts them.
constexpr int MaxLinkHops = 40;
// The longest name a folder entry may have (NAME_MAX on the file systems we know).
constexpr size_t MaxNameBytes = 255;
// What the temporary adds to the target's name: ".", the marker, a pid of up to 10 digits, "-", 16 hex digits.
constexpr size_t TemporarySuffixBytes = 1 + SafeReplaceMarker.size() + 10 + 1 + 16;

[[noreturn]] void Fail(const std::string& subject, const std::string& reason) {
  throw Error(ErrorNumber::DeviceIoError, PrintableText(subject) + ": " + reason);
}

// Why no new file can be made beside the target: the folder is named, for its permissions are the cause.
std::string InFolder(const std::string& folder, int error) {
  return "no file can be made in the folder " + PrintableText(folder) + " (" + SystemErrorText(error) + ")";
}

// Removes the temporary unless the rename took it.
class TemporaryName {
 public:
  TemporaryName(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  ~TemporaryName() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }
  const std::string& Name() const { return name_; }
  void Release() { name_.clear(); }

 private:
  int folder_;
  std::string name_;
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links at `path` ends in (which need not exist yet).
std::string FinalTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops <= MaxLinkHops; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      Fail(current, "cannot write: " + SystemErrorText(errno));
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) Fail(current, "cannot write: " + SystemErrorText(errno));
    target.resize(static_cast<size_t>(length));
    current = !target.empty() && target.front() == '/' ? target : FolderOf(current) + "/" + target;
  }
  Fail(path, "cannot write: " + SystemErrorText(ELOOP));
}

// Refuses what a save must not replace; the old file's status, or none when there is no file yet.
bool CheckTarget(const std::string& target, struct stat& st) {
  if (NameOf(target).empty()) Fail(target, "cannot write: the path names a folder");
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    Fail(target, "cannot write: " + SystemErrorText(errno));
  }
  if (S_ISDIR(st.st_mode)) Fail(target, "cannot write: it is a folder");
  if (!S_ISREG(st.st_mode)) Fail(target, "cannot write: it is not a regular file (a device, pipe or socket)");
  // A file marked read-only stays as it is, also for a user whom permissions do not stop.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(target, "cannot write: the file is read-only");
  if (::access(target.c_str(), W_OK) != 0) Fail(target, "cannot write: " + SystemErrorText(errno));
  return true;
}

uint64_t RandomBits() {
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == sizeof bits) return bits;
  // No entropy yet this early after boot: the clock and a counter still make a name others cannot plant in
  // advance with certainty, and O_EXCL makes a planted one fail instead of being used.
  static uint64_t counter = 0;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
         (++counter * 0x9E3779B97F4A7C15u);
}

// ".NAME.qmtmp-" with NAME cut so that the whole temporary name stays within the longest name allowed.
std::string TemporaryPrefix(const std::string& name) {
  std::string prefix = ".";
  prefix.append(name, 0, MaxNameBytes - TemporarySuffixBytes);
  prefix.append(SafeReplaceMarker);
  return prefix;
}

std::string NewTemporaryName(const std::string& prefix) {
  char tail[40];
  std::snprintf(tail, sizeof tail, "%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(RandomBits()));
  return prefix + tail;
}

// Whether `name` is a temporary of a save, ".NAME.qmtmp-PID-RANDOM", and of which process.
pid_t SaverOf(const std::string& name) {
  const size_t marker = name.rfind(SafeReplaceMarker);
  if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 1) return 0;
  const char* digits = name.c_str() + marker + SafeReplaceMarker.size();
  if (*digits < '0' || *digits > '9') return 0;
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || *end != '-' || std::strlen(end + 1) != 16) return 0;
  return static_cast<pid_t>(pid);
}

// Removes the temporaries of earlier saves into the folder whose process is gone (a save killed part way), of
// every file there, once per process and folder: reading a folder of thousands of files at every save would
// make each save cost more than the last. A folder is known by its device, its number and the name it was reached
// by: one made anew under another name is read again even where its number was reused.
void RemoveStaleTemporaries(int folder, const std::string& folderPath) {
  struct stat self {};
  if (::fstat(folder, &self) != 0) return;
  static std::mutex mutex;
  static std::set<std::tuple<dev_t, ino_t, std::string>> swept;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (!swept.emplace(self.st_dev, self.st_ino, folderPath).second) return;
  }
  int listing = ::dup(folder);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return;
  }
  ::rewinddir(dir);
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const pid_t pid = SaverOf(name);
    if (pid == 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(folder, name.c_str(), 0);
  }
  ::closedir(dir);
}

// A write past the file-size limit is an EFBIG error instead of a signal that ends the process, unless the
// program chose a handler of its own.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

void WriteAll(int fd, std::string_view contents, const std::string& target) {
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(target, "cannot write: " + SystemErrorText(errno));
    if (n == 0) Fail(target, "cannot write: " + SystemErrorText(ENOSPC));
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void SafeReplaceFile(const std::string& path, std::string_view contents) {
  if (path.empty()) Fail("\"\"", "cannot write: no file name");
  // The system reads a name up to its first NUL: the rest would be dropped and another file written.
  if (path.find('\0') != std::string::npos) Fail(path, "cannot write: the name holds a NUL character");
  IgnoreFileSizeSignal();
  const std::string target = FinalTarget(path);
  struct stat old {};
  const bool exists = CheckTarget(target, old);
  const std::string folderPath = FolderOf(target);
  FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) Fail(target, "cannot write: " + InFolder(folderPath, errno));
  const std::string name = NameOf(target);
  const std::string prefix = TemporaryPrefix(name);
  RemoveStaleTemporaries(folder.Get(), folderPath);

  // A name taken by someone else, even a planted link, makes the open fail: then another name is drawn.
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = NewTemporaryName(prefix);
    fd = ::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) Fail(target, "cannot write: " + InFolder(folderPath, errno));
  }
  if (fd < 0) Fail(target, "cannot write: " + InFolder(folderPath, EEXIST));
  FileDescriptor file(fd);
  TemporaryName cleanup(folder.Get(), temporary);

  if (exists) {
    // The owner first: changing it clears the set-id bits, which the mode then restores where allowed.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      if (::fchown(file.Get(), old.st_uid, old.st_gid) != 0) old.st_mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchmod(file.Get(), old.st_mode & 07777) != 0) Fail(target, "cannot write: " + SystemErrorText(errno));
  }
  WriteAll(file.Get(), contents, target);
  if (::fsync(file.Get()) != 0) Fail(target, "cannot write: " + SystemErrorText(errno));
  if (file.Close() != 0) Fail(target, "cannot write: " + SystemErrorText(errno));
  if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0)
    Fail(target, "cannot replace the file: " + SystemErrorText(errno));
  cleanup.Release();
  // The rename is on disk only once the folder is: a crash now keeps either the old file or the new one. Some
  // file systems refuse to flush a folder; the file is replaced then all the same.
  ::fsync(folder.Get());
}

}  // namespace qm::platform
