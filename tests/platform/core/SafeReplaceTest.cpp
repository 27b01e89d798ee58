// Saving through the safe-replace helper onto what a hostile or unlucky folder holds: links, devices, limits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/core/MessageText.h"
#include "platform/core/SafeReplace.h"
#include "tests/support/SaveTemporaries.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;

// Every test saves into a fresh temporary folder through SafeReplaceFile, then looks at what the
// folder holds: contents, links, mode, owner and leftover temporaries. Refusal turns the error of
// a failed save into its text for matching. InChild runs what must not touch the test process,
// such as a lowered limit, a changed user or a first save into a folder, and hands the verdict
// back as an exit status. Cases that need another user's identity or ownership are skipped unless
// run as root.
constexpr uid_t Nobody = 65534;

class SafeReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a mutable
    // string.
    std::string pattern = (fs::temp_directory_path() / "qm-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The owner's rights are put back first, as a folder without them could not be emptied. Errors
    // are dropped so that cleaning up does not throw.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next step reads or replaces it.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The text of the error the save throws, "" when it saves.
  static std::string Refusal(const std::string& path, const std::string& text) {
    try {
      SafeReplaceFile(path, text);
      return "";
    } catch (const Error& e) {
      // The error number is checked here for every refusal, which leaves the callers only the text
      // to compare.
      EXPECT_EQ(e.Number(), ErrorNumber::DeviceIoError);
      return e.what();
    }
  }
  // Runs `body` in a child process: its exit status, or 128 + the signal that ended it.
  static int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers copied
    // from the parent, and keeps it from going on with the remaining tests.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 137, which no body here returns by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path dir;
};

// Root may write to a file of mode 0444 and could rename over a device or a pipe, so these
// refusals have to come from looking at the target, not from a failing system call.
TEST_F(SafeReplaceTest, WhatIsNoRegularFileIsRefusedAndStaysAsItWas) {
  Write(PathOf("locked"), "kept");
  ::chmod(PathOf("locked").c_str(), 0444);
  ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0644), 0);
  fs::create_directory(PathOf("folder"));
  struct Row {
    const char* name;
    std::string path;
    std::string reason;
  } rows[] = {
      {"a device", "/dev/null", "not a regular file"},
      {"a pipe", PathOf("pipe"), "not a regular file"},
      {"a folder", PathOf("folder"), "it is a folder"},
      {"a path ending in a slash", PathOf("folder") + "/", "names a folder"},
      {"a read-only file, also for root", PathOf("locked"), "read-only"},
      {"a missing folder", PathOf("missing/x"), "no file can be made in the folder " + PathOf("missing") + " ("},
      {"a name over the longest allowed", PathOf(std::string(256, 'n')), "too long"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string message = Refusal(row.path, "new");
    // Position 0 means that the message starts with the path in its printable form; the reason may
    // stand anywhere after it.
    EXPECT_EQ(message.find(PrintableText(row.path) + ": cannot write: "), 0u) << message;
    EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  // The targets are looked at again because a replacement by rename would have turned them into
  // regular files without any error.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe")));
  EXPECT_TRUE(fs::is_directory(PathOf("folder")));
  EXPECT_EQ(Read(PathOf("locked")), "kept");
  EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
}

TEST_F(SafeReplaceTest, ALinkIsFollowedToItsFileWhichIsReplacedWhileTheLinksStay) {
  fs::create_directory(PathOf("real"));
  Write(PathOf("real/form.json"), "old");
  // A chain: an absolute link to a relative one.
  fs::create_symlink("real/form.json", PathOf("relative"));
  // form.json leads to the link "relative", whose own target counts from the folder holding that
  // link, and so ends at real/form.json.
  fs::create_symlink(PathOf("relative"), PathOf("form.json"));
  SafeReplaceFile(PathOf("form.json"), "new");
  EXPECT_TRUE(fs::is_symlink(PathOf("form.json")));
  EXPECT_TRUE(fs::is_symlink(PathOf("relative")));
  EXPECT_EQ(Read(PathOf("real/form.json")), "new");
  // The temporary is looked for beside the final file, not beside the link: a rename replaces
  // atomically only within one file system.
  EXPECT_TRUE(qm::test::SaveTemporaries(PathOf("real")).empty());
  // A dangling link makes its file; a loop is refused.
  fs::create_symlink("real/made.json", PathOf("dangling"));
  SafeReplaceFile(PathOf("dangling"), "made");
  EXPECT_EQ(Read(PathOf("real/made.json")), "made");
  // The two links name each other, so following them never reaches a file.
  fs::create_symlink("loop-b", PathOf("loop-a"));
  fs::create_symlink("loop-a", PathOf("loop-b"));
  EXPECT_NE(Refusal(PathOf("loop-a"), "x").find("too many symbolic links"), std::string::npos);
}

TEST_F(SafeReplaceTest, ALinkPlantedWhereTheTemporaryUsedToBeChangesNothingElse) {
  const std::string path = PathOf("form.json");
  Write(path, "old");
  Write(PathOf("victim"), "victim");
  // The link bears a name that can be foretold from the path and the process id. A save that
  // opened that name for writing would follow it and overwrite "victim".
  fs::create_symlink(PathOf("victim"), path + ".tmp-" + std::to_string(::getpid()));
  SafeReplaceFile(path, "new");
  EXPECT_EQ(Read(PathOf("victim")), "victim");
  EXPECT_EQ(Read(path), "new");
  EXPECT_FALSE(fs::is_symlink(path));
}

TEST_F(SafeReplaceTest, TheModeAndTheOwnerAreKept) {
  // The mode is printed in decimal for the file name: 0640 gives "mode-416".
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    const std::string path = PathOf("mode-" + std::to_string(mode));
    Write(path, "old");
    ::chmod(path.c_str(), mode);
    SafeReplaceFile(path, "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits and keeps the permissions together with the set-id and
    // sticky bits, so one of those appearing would fail as well.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(Read(path), "new");
  }
  // Only the ownership part is skipped; the modes above have been checked for any user by then.
  if (::geteuid() != 0) GTEST_SKIP() << "keeping another user's ownership needs root";
  const std::string path = PathOf("theirs");
  Write(path, "old");
  ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
  SafeReplaceFile(path, "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, Nobody);
  EXPECT_EQ(st.st_gid, Nobody);
}

TEST_F(SafeReplaceTest, AWriteOverTheFileSizeLimitIsAnErrorNotASignal) {
  const std::string path = PathOf("form.json");
  Write(path, "old");
  // The child keeps SIGXFSZ's default action, which would end it without the helper.
  const int status = InChild([&] {
    // A signal ignored by the parent stays ignored across fork, so the default is set explicitly;
    // otherwise the case could pass without testing the helper.
    std::signal(SIGXFSZ, SIG_DFL);
    // 1000 bytes against a limit of 100 make the write fail partway. Both the soft and the hard
    // limit are lowered, which is why it happens in a child.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = Refusal(path, std::string(1000, 'x'));
    return message.find(path + ": cannot write: the file-size limit was reached") == 0 ? 0 : 1;
  });
  // 0 says that the child lived and saw the expected text; death by the signal would give 128 plus
  // its number.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(path), "old");
  EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
}

TEST_F(SafeReplaceTest, AFolderThatMayNotBeWrittenIsNamedAsTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "the case runs as another user, which needs root";
  // The file is nobody's and writable; the folder holding it is not theirs.
  const std::string path = PathOf("form.json");
  Write(path, "old");
  ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
  ::chmod(dir.c_str(), 0755);
  // mkdtemp makes the folder for its owner alone. With 0755 the other user can reach the file but
  // cannot create a name beside it, which is what a replacement needs even when the file itself is
  // writable.
  const int status = InChild([&] {
    // The group goes first: once the user id is no longer root's, changing the group is not
    // permitted. Status 2 tells a failed switch from a wrong message.
    if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) return 2;
    const std::string message = Refusal(path, "new");
    const std::string cause = "no file can be made in the folder " + dir.string() + " (Permission denied)";
    return message.find(cause) != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(path), "old");
}

TEST_F(SafeReplaceTest, NamesUpToTheLongestAllowedSave) {
  // These lengths leave little or no room for a longer temporary name. A dot, a dash and 16
  // characters around 245 already make 263, over a limit of 255, so the full file name cannot
  // simply be extended.
  for (size_t length : {size_t{245}, size_t{250}, size_t{NAME_MAX}}) {
    SCOPED_TRACE(length);
    const std::string path = PathOf(std::string(length, 'n'));
    SafeReplaceFile(path, "first");
    // The first save creates the file and the second replaces it, so both ways are tried at each
    // length.
    SafeReplaceFile(path, "second");
    EXPECT_EQ(Read(path), "second");
    fs::remove(path);
  }
  EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
}

// The folder is read once per process: at its first save, for the temporaries of every file there. The checks run
// in a child, whose folders none of this program's other tests has saved into.
TEST_F(SafeReplaceTest, TemporariesOfKilledSavesAreRemovedOncePerFolderAndLiveOnesKept) {
  // A child that has exited and been waited for leaves a process id that belongs to nobody;
  // without the wait it would remain as a zombie and still count as existing.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  auto temporary = [&](const fs::path& folder, const std::string& file, pid_t pid, char fill) {
    return (folder / ("." + file + std::string(SafeReplaceMarker) + std::to_string(pid) + "-" + std::string(16, fill)))
        .string();
  };
  const fs::path second = dir / "second";
  fs::create_directory(second);
  const std::string stale = temporary(dir, "form.json", dead, 'a');
  // The parent of the test process is running throughout, so its id stands for a save still under
  // way.
  const std::string live = temporary(dir, "form.json", ::getppid(), 'a');
  const std::string other = temporary(dir, "other.json", dead, 'a');
  // The same dead process as in "stale" but another ending, so this file can be written after the
  // first save and watched on its own.
  const std::string later = temporary(dir, "form.json", dead, 'b');
  const std::string elsewhere = temporary(second, "form.json", dead, 'a');
  const int status = InChild([&] {
    for (const std::string& p : {stale, live, other, elsewhere}) Write(p, "partial");
    SafeReplaceFile(PathOf("form.json"), "new");
    // "other" must be gone although only form.json was saved: the sweep covers the temporaries of
    // all files in the folder.
    const bool first = !fs::exists(stale) && !fs::exists(other) && fs::exists(live) &&
                       Read(PathOf("form.json")) == "new";
    Write(later, "partial");
    SafeReplaceFile(PathOf("form.json"), "newer");
    SafeReplaceFile(PathOf("other.json"), "new");
    const bool once = fs::exists(later);
    SafeReplaceFile((second / "form.json").string(), "new");
    const bool perFolder = !fs::exists(elsewhere);
    // Each check has its own bit, so one status reports them together: if only the second fails,
    // the child exits with 2.
    return (first ? 0 : 1) | (once ? 0 : 2) | (perFolder ? 0 : 4);
  });
  EXPECT_EQ(status & 1, 0) << "the first save left a dead save's temporary or removed a live one";
  EXPECT_EQ(status & 2, 0) << "a later save into the same folder read it again";
  EXPECT_EQ(status & 4, 0) << "the first save into another folder did not sweep it";
  // A bit above the lowest three comes from none of the checks, as when a signal ended the child.
  EXPECT_EQ(status & ~7, 0) << "the child failed: " << status;
}

}  // namespace
}  // namespace qm::platform
