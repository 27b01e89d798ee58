// The designer's window: a form file's calendars in design mode, a tool bar, the property pages and saving.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/DesignInput.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"

namespace qm::qmcal {

// The key that opens the property pages, as on every form designer's desktop: F4.
constexpr int16_t PropertiesKey = platform::VK_F4;

class DesignForm {
 public:
  // Opens the form file at `path` in design mode (the container's user mode false), or, when no file is
  // there, a new form with one calendar granted the default size, unsaved until saved. A file that does not
  // load, or holds no calendar, throws qm::Error naming the file. The window stays hidden until Run.
  explicit DesignForm(std::string path);
  ~DesignForm();
  DesignForm(const DesignForm&) = delete;
  DesignForm& operator=(const DesignForm&) = delete;

  // Shows the window modally until Close, Escape or the window's closing; with unsaved changes each of them asks
  // first whether to save them, discard them or go on designing.
  void Run();

  // The calendar the property pages and the about command are for: the first, or the one last clicked.
  platform::ControlSite& Selected() const { return *selected_; }
  // The calendars of the form in placement order.
  const std::vector<platform::ControlSite*>& Calendars() const { return calendars_; }
  // Shows the selected calendar's pages ("General", then the font page) modally.
  void ShowProperties();
  // Shows the about box through the selected calendar's About method.
  void ShowAbout();
  // Writes the form file through a new file renamed over the old one; false, with the reason shown in the
  // tool bar and passed to onError, when it cannot be written.
  bool Save();
  // A property changed since the form was opened or last saved, or the form was never saved.
  bool HasUnsavedChanges() const { return unsaved_; }
  // The user chose to close without saving them.
  bool ChangesDiscarded() const { return discarded_; }
  const std::string& Path() const { return path_; }

  platform::Form& GetForm() { return form_.GetForm(); }
  platform::FormHost& Host() { return form_.Host(); }
  platform::PushButton& PropertiesButton() { return *properties_; }
  platform::PushButton& AboutButton() { return *about_; }
  platform::PushButton& SaveButton() { return *save_; }
  platform::PushButton& CloseButton() { return *close_; }
  // The line under the buttons: the selected calendar and whether there are unsaved changes.
  platform::Label& Status() { return *status_; }

  // A file that could not be saved, with the reason.
  std::function<void(const std::string& message)> onError;

 private:
  void Open();
  void BuildToolBar();
  void Layout();
  void Select(platform::ControlSite& site);
  void DrawSelection(platform::HDC hdc);
  // The line says the error, or the selection and whether the changes are unsaved or were just saved.
  void ShowStatus(const std::string& error = "", bool saved = false);
  void KeyDown(int16_t& key, int16_t shift);
  // Whether the window may close now: nothing unsaved, or the question answered Save (and saved) or Discard.
  bool ReadyToClose();

  std::string path_;
  CalendarForm form_;
  std::vector<platform::ControlSite*> calendars_;
  platform::ControlSite* selected_ = nullptr;
  std::unique_ptr<platform::PushButton> properties_, about_, save_, close_;
  std::unique_ptr<platform::Label> status_;
  std::unique_ptr<DesignInput> input_;
  bool unsaved_ = false;
  bool discarded_ = false;
};

}  // namespace qm::qmcal
