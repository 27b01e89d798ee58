// The designer's window: opening the form in design mode, the tool bar, selection, property pages, about, saving.
#include "apps/qmcal/DesignForm.h"

#include "apps/qmcal/DesignClose.h"

#include <algorithm>
#include <filesystem>

#include "calendar/DispatchIds.h"
#include "platform/automation/Dispatch.h"
#include "platform/core/Backend.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/ColorScheme.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/TextRenderer.h"
#include "propertypage/CalendarPages.h"

namespace qm::qmcal {

namespace {
// The window's measures in twips.
constexpr float Margin = 120;
constexpr float Gap = 90;
constexpr float ButtonWidth = 1125;
constexpr float ButtonHeight = 375;
constexpr float StatusHeight = 255;
constexpr uint32_t SelectionFrameColor = 0x00D77800;  // 0x00BBGGRR
constexpr platform::OLE_COLOR ErrorColor = 0x0000C0;

void TakeOutOfTabOrder(platform::HWND hwnd) {
  if (platform::Control* control = platform::ControlFromWindow(hwnd)) control->SetTabIndex(-1);
  for (platform::HWND child : platform::GetChildren(hwnd)) TakeOutOfTabOrder(child);
}

std::shared_ptr<platform::IDispatch> DispatchOf(platform::ControlSite& site) {
  const std::shared_ptr<platform::UserControl>& control = site.ControlPtr();
  return std::shared_ptr<platform::IDispatch>(control, &control->Dispatch());
}
}  // namespace

DesignForm::DesignForm(std::string path) : path_(std::move(path)) {
  Open();
  BuildToolBar();
  // Every control of the form is being designed, not used; a press on a calendar selects it.
  input_ = std::make_unique<DesignInput>([this](platform::ControlSite& site) { Select(site); });
  for (const auto& site : Host().Controls()) input_->Guard(*site);
  Select(*calendars_.front());
  Layout();
  // What the user changes from here on is unsaved too.
  Host().onPropertyChanged = [this](platform::ControlSite&, const std::string&) {
    unsaved_ = true;
    ShowStatus();
  };
}

DesignForm::~DesignForm() {
  Host().onPropertyChanged = nullptr;
  input_.reset();
}

void DesignForm::Open() {
  // Design mode before any control is made: the controls see it from their first look at the ambients.
  Host().SetUserMode(false);
  std::error_code error;
  if (std::filesystem::exists(path_, error)) {
    form_.Load(path_);
  } else {
    form_.PlaceNew(Margin, Margin, DefaultCalendarHeight, DefaultCalendarWidth);
    // A form that was never saved is work that closing would lose, edited or not.
    unsaved_ = true;
  }
  for (const auto& site : Host().Controls()) {
    // A control being designed takes no keys: only a calendar's own window is a tab stop, to select it.
    TakeOutOfTabOrder(site->hWnd());
    if (!dynamic_cast<calendar::qmCalendar*>(&site->Control())) continue;
    site->Window().SetTabIndex(static_cast<int32_t>(calendars_.size()));
    calendars_.push_back(site.get());
  }
}

void DesignForm::BuildToolBar() {
  platform::Form& form = GetForm();
  const std::string title = std::filesystem::path(path_).filename().string() + " - qmcal design";
  form.SetCaption(platform::ToUtf16(title));
  platform::SetWindowTextA(form.hWnd(), title);
  form.SetKeyPreview(true);
  properties_ = std::make_unique<platform::PushButton>(form.hWnd(), u"Properties...");
  about_ = std::make_unique<platform::PushButton>(form.hWnd(), u"About...");
  save_ = std::make_unique<platform::PushButton>(form.hWnd(), u"Save");
  close_ = std::make_unique<platform::PushButton>(form.hWnd(), u"Close");
  status_ = std::make_unique<platform::Label>(form.hWnd());
  status_->SetTabIndex(-1);
  status_->SetStatusLine(true);
  // The calendars come first in the Tab ring, then the buttons.
  auto tabIndex = static_cast<int32_t>(calendars_.size());
  for (platform::PushButton* button : {properties_.get(), about_.get(), save_.get(), close_.get()}) {
    button->SetTabIndex(tabIndex++);
    button->SetVisible(true);
  }
  status_->SetVisible(true);
  properties_->onClick = [this] { ShowProperties(); };
  about_->onClick = [this] { ShowAbout(); };
  save_->onClick = [this] { Save(); };
  close_->onClick = [this] {
    if (ReadyToClose()) GetForm().Unload();
  };
  form.onQueryClose = [this] { return ReadyToClose(); };
  form.onKeyDown = [this](int16_t& key, int16_t shift) { KeyDown(key, shift); };
  form.onPaintBackground = [this](platform::HDC hdc) { DrawSelection(hdc); };
}

// The selected calendar is framed in the selection blue, two pixels wide and three outside its edges.
void DesignForm::DrawSelection(platform::HDC hdc) {
  platform::DeviceContext* dc = platform::GetDC(hdc);
  if (!dc || !selected_) return;
  platform::RECT r{};
  platform::GetWindowRect(selected_->hWnd(), &r);
  platform::POINT origin{0, 0};
  platform::ClientToScreen(GetForm().hWnd(), &origin);
  const int32_t left = r.left - origin.x - 5, top = r.top - origin.y - 5;
  const int32_t right = r.right - origin.x + 5, bottom = r.bottom - origin.y + 5;
  // On a high-contrast desktop the frame is in its selection colour, which stands out from its background.
  const uint32_t colour = platform::IsHighContrast() ? platform::ResolveColor(platform::SystemColor::Highlight)
                                                     : SelectionFrameColor;
  platform::FillPixels(*dc, left, top, right, top + 2, colour);
  platform::FillPixels(*dc, left, bottom - 2, right, bottom, colour);
  platform::FillPixels(*dc, left, top, left + 2, bottom, colour);
  platform::FillPixels(*dc, right - 2, top, right, bottom, colour);
}

void DesignForm::Layout() {
  // The tool bar lies under the controls, which keep the places the form file gives them.
  float right = 0, bottom = 0;
  for (const auto& site : Host().Controls()) {
    right = std::max(right, site->Left() + site->Width());
    bottom = std::max(bottom, site->Top() + site->Height());
  }
  const float top = bottom + Margin;
  float left = Margin;
  for (platform::PushButton* button : {properties_.get(), about_.get(), save_.get(), close_.get()}) {
    button->Move(left, top, ButtonWidth, ButtonHeight);
    left += ButtonWidth + Gap;
  }
  const float width = std::max(right, left - Gap) + Margin;
  const float statusTop = top + ButtonHeight + Gap;
  status_->Move(Margin, statusTop, width - 2 * Margin, StatusHeight);
  const float height = statusTop + StatusHeight + Margin;
  const platform::ScreenMetrics& screen = platform::GetScreen();
  GetForm().Move(std::max(0.0f, (screen.WidthTwips() - width) / 2), std::max(0.0f, (screen.HeightTwips() - height) / 3),
                 width, height);
}

void DesignForm::Select(platform::ControlSite& site) {
  if (std::find(calendars_.begin(), calendars_.end(), &site) == calendars_.end()) return;
  selected_ = &site;
  ShowStatus();
  platform::InvalidateRect(GetForm().hWnd());
}

void DesignForm::ShowStatus(const std::string& error, bool saved) {
  if (!error.empty()) {
    // A high-contrast desktop's one text colour: the dark red would be faint on its black.
    status_->SetForeColor(platform::IsHighContrast() ? platform::SystemColor::ButtonText : ErrorColor);
    status_->SetCaption(platform::ToUtf16("Not saved: " + error));
    return;
  }
  status_->SetForeColor(platform::SystemColor::ButtonText);
  status_->SetCaption(platform::ToUtf16(selected_->Name() + " selected" +
                                        (unsaved_ ? ", unsaved changes"
                                         : saved  ? ", saved"
                                                  : "")));
}

void DesignForm::KeyDown(int16_t& key, int16_t shift) {
  if (key == PropertiesKey && shift == 0) {
    key = 0;
    ShowProperties();
    return;
  }
  // Escape is Close's own: a cancel button among the form's controls is being designed, not used.
  if (key == platform::VK_ESCAPE) {
    key = 0;
    close_->Press();
    return;
  }
  // Return presses the tool bar's button with the focus, as Space does, and no default button of the form.
  if (key != platform::VK_RETURN) return;
  key = 0;
  const platform::HWND focus = platform::GetFocus();
  for (platform::PushButton* button : {properties_.get(), about_.get(), save_.get(), close_.get()})
    if (button->hWnd() == focus) button->Press();
}

void DesignForm::ShowProperties() {
  std::unique_ptr<platform::PageFrame> frame = propertypage::MakeCalendarPageFrame({DispatchOf(*selected_)});
  platform::SetWindowTextA(frame->hWnd(), selected_->Name() + " Properties");
  frame->SetCaption(platform::ToUtf16(selected_->Name() + " Properties"));
  frame->ShowModal();
}

void DesignForm::ShowAbout() {
  std::vector<platform::Variant> none;
  platform::CallMethod(*DispatchOf(*selected_), calendar::MemberName::About, none);
}

bool DesignForm::Save() {
  try {
    Host().Save(path_);
  } catch (const Error& e) {
    ShowStatus(e.what());
    if (onError) onError(e.what());
    return false;
  }
  unsaved_ = false;
  ShowStatus("", true);
  return true;
}

bool DesignForm::ReadyToClose() {
  // An end nobody can be asked about (a signal, the display gone) closes at once; the changes are named then.
  const platform::Backend* backend = platform::GetBackend();
  if (!unsaved_ || discarded_ || (backend && backend->QuitRequested())) return true;
  switch (AskToSaveChanges(GetForm().hWnd(), std::filesystem::path(path_).filename().string())) {
    case CloseChoice::Save: return Save();
    case CloseChoice::Discard: discarded_ = true; return true;
    case CloseChoice::Cancel: break;
  }
  return false;
}

void DesignForm::Run() { platform::ShowModal(GetForm()); }

}  // namespace qm::qmcal
