// Saving a form onto a disk that fills up part way: the save fails with a clear error and the old file stays whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "platform/container/FormFile.h"
#include "platform/core/Window.h"
#include "platform/core/Error.h"
#include "tests/faults/FaultFixture.h"
#include "tests/support/SaveTemporaries.h"

namespace qm::faults::test {
namespace {

// Lets the process write files of at most `bytes` while in scope: a write past it fails with EFBIG, as a full
// disk fails with ENOSPC, part way through the file and also for root (who may ignore permissions).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class FullDiskTest : public FaultTest {};

TEST_F(FullDiskTest, ASaveThatRunsOutOfRoomKeepsTheOldFileWhole) {
  calendar = PlaceCalendar();
  const std::string path = PathOf("calendar.form");
  host->Save(path);
  const std::string old = ReadAll(path);
  calendar->SetLanguage(4);
  calendar->SetToolTipText(std::u16string(2000, u'x'));  // the new file is longer than the old
  host->Save(PathOf("new.form"));
  const size_t newSize = ReadAll(PathOf("new.form")).size();
  ASSERT_GT(newSize, old.size());
  for (size_t room : {size_t{0}, size_t{1}, old.size(), newSize / 2, newSize - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(newSize) + " bytes");
    std::string message;
    {
      FileSizeLimit limit(room);
      try {
        host->Save(path);
      } catch (const Error& e) {
        message = e.what();
        EXPECT_EQ(e.Number(), ErrorNumber::DeviceIoError);
      }
    }
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("cannot write"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
  }
  host->Save(path);  // with room again the save lands
  EXPECT_EQ(ReadAll(path).size(), newSize);
}

// A picture is encoded whole before the file is touched: a disk that fills up keeps the old picture, not a cut one.
TEST_F(FullDiskTest, APictureThatRunsOutOfRoomKeepsTheOldPictureWhole) {
  calendar = PlaceCalendar();
  host->GetForm().Show();
  const std::string path = PathOf("calendar.png");
  backend->SnapshotWindowPng(host->Sites()[0]->hWnd(), path);
  const std::string old = ReadAll(path);
  calendar->SetLanguage(4);
  platform::PumpMessages();
  backend->SnapshotWindowPng(host->Sites()[0]->hWnd(), PathOf("new.png"));
  const size_t newSize = ReadAll(PathOf("new.png")).size();
  ASSERT_NE(ReadAll(PathOf("new.png")), old);
  for (size_t room : {size_t{0}, size_t{8}, newSize / 2, newSize - 1}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(newSize) + " bytes");
    std::string message;
    {
      FileSizeLimit limit(room);
      try {
        backend->SnapshotWindowPng(host->Sites()[0]->hWnd(), path);
      } catch (const Error& e) {
        message = e.what();
      }
    }
    EXPECT_EQ(message, path + ": cannot write: the file-size limit was reached");
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(qm::test::SaveTemporaries(dir).empty());
  }
}

}  // namespace
}  // namespace qm::faults::test
