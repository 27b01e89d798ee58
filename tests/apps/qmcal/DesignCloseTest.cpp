// Closing the designer with unsaved changes: Escape, Close and the window's closing each ask first, and the answer
// saves, discards or keeps designing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "apps/qmcal/DesignForm.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/core/Accessible.h"
#include "platform/core/Window.h"
#include "tests/support/ScreenPoints.h"

namespace qm::qmcal {
namespace {

using platform::HWND;

enum class Closing { Escape, CloseButton, Window };
enum class Answer { Save, Discard, Cancel };

struct Outcome {
  std::string question;              // the question's title and its buttons, as a reader finds them
  bool openAfterFirstAnswer = true;  // the designer after the first answer
  bool fileWritten = false;
  bool discarded = false;
};

// A new form (unsaved until saved) closed one way, the question answered by keys: Return saves (the default
// button), Tab then Return discards, Escape cancels; after a Cancel the designer is closed again and discards.
Outcome CloseAndAnswer(platform::HeadlessBackend& backend, const std::string& path, Closing closing, Answer answer) {
  std::remove(path.c_str());
  DesignForm designer(path);
  Outcome outcome;
  int questions = 0;
  auto close = [&](Closing how) {
    switch (how) {
      case Closing::Escape: backend.KeyDown(platform::VK_ESCAPE); break;
      case Closing::CloseButton: backend.Click(::qm::test::CentreOf(designer.CloseButton().hWnd())); break;
      case Closing::Window: platform::SendMessageA(designer.GetForm().hWnd(), platform::WM_CLOSE, 0, 0); break;
    }
  };
  backend.SetModalDriver([&](HWND form) {
    if (form == designer.GetForm().hWnd()) {
      close(closing);
      outcome.openAfterFirstAnswer = designer.GetForm().Loaded();
      if (outcome.openAfterFirstAnswer) close(Closing::Escape);
      return;
    }
    if (questions++ == 0) {
      const platform::AccessibleNode node = platform::GetAccessibleProvider(form)->Describe();
      outcome.question = node.name + (node.role == platform::AccessRole::Dialog ? " (dialog):" : ":");
      for (HWND child : platform::GetChildren(form))
        outcome.question += " " + platform::GetAccessibleProvider(child)->Describe().name;
    }
    const Answer now = questions == 1 ? answer : Answer::Discard;
    if (now == Answer::Discard) backend.KeyDown(platform::VK_TAB);
    backend.KeyDown(now == Answer::Cancel ? platform::VK_ESCAPE : platform::VK_RETURN);
  });
  designer.Run();
  outcome.fileWritten = std::ifstream(path).good();
  outcome.discarded = designer.ChangesDiscarded();
  std::remove(path.c_str());
  return outcome;
}

TEST(DesignClose, UnsavedChangesAreSavedDiscardedOrKeptAsTheQuestionIsAnswered) {
  platform::HeadlessBackend backend;
  const std::string path = ::testing::TempDir() + "design-close.json";
  const struct {
    Closing closing;
    Answer answer;
    bool open, written, discarded;
  } cases[] = {
      {Closing::Escape, Answer::Save, false, true, false},    {Closing::Escape, Answer::Discard, false, false, true},
      {Closing::Escape, Answer::Cancel, true, false, true},   {Closing::CloseButton, Answer::Save, false, true, false},
      {Closing::Window, Answer::Discard, false, false, true}, {Closing::Window, Answer::Cancel, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.closing)) + "/" + std::to_string(static_cast<int>(c.answer)));
    const Outcome outcome = CloseAndAnswer(backend, path, c.closing, c.answer);
    EXPECT_EQ(outcome.question,
              "Unsaved changes - qmcal design (dialog): Save the changes to design-close.json before closing? Save "
              "Discard Cancel");
    EXPECT_EQ(outcome.openAfterFirstAnswer, c.open);
    EXPECT_EQ(outcome.fileWritten, c.written);
    EXPECT_EQ(outcome.discarded, c.discarded);
  }
}

}  // namespace
}  // namespace qm::qmcal
