// Running host commands against the calendar: properties, methods, input at screen pixels, time, the form file.
#include "apps/qmcal/HostSession.h"

#include <istream>
#include <new>
#include <ostream>

#include "apps/qmcal/HostVerbs.h"
#include "apps/qmcal/Report.h"
#include "calendar/DispatchIds.h"
#include "calendar/MonthMath.h"
#include "platform/automation/Dispatch.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

using platform::Variant;

namespace {
// Where the form lies on the headless screen, twips from its top-left corner.
constexpr float FormLeft = 900, FormTop = 900;
}  // namespace

// The order matters: the backend exists before any window, and the error handler and both
// callbacks are in place before the calendar is placed and messages are pumped, so whatever those
// steps raise is printed. The callbacks hold this session's address.
HostSession::HostSession(std::ostream& out, int32_t dpi) : out_(out) {
  platform::ScreenMetrics screen;
  screen.dpi = dpi;
  backend_ = std::make_unique<platform::HeadlessBackend>(screen);
  backend_->SetToday(platform::RealClock().Today());
  // An error that escapes the calendar while input or a timer is delivered is reported where it happens,
  // and the delivery goes on, as in a program with a message loop.
  reporting_.emplace([this](std::exception_ptr error) {
    // Rethrowing is how the error's type is found out. An Error is only printed and leaves the
    // exit status alone; running out of memory also sets failed_, which makes the status 3.
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      PrintError(e.Number(), e.what());
    } catch (const std::bad_alloc&) {
      PrintError(ErrorNumber::OutOfMemory, "Out of memory");
      failed_ = true;
    }
  });
  form_ = std::make_unique<CalendarForm>();
  form_->CountRepaintsIn(&repaints_);
  form_->Host().onEvent = [this](platform::ControlSite&, int32_t id, std::vector<Variant>& args) { OnEvent(id, args); };
  form_->Host().onPropertyChanged = [this](platform::ControlSite&, const std::string& name) {
    out_ << "changed " << name << "\n";
  };
  Place(DefaultCalendarHeight, DefaultCalendarWidth);
  form_->GetForm().Show();
  platform::PumpMessages();
}

// The form goes first, while the error handler and the assignments are still there. Left to the
// reverse order of declaration, assignments_ would be destroyed before the form whose events
// OnEvent looks up in it.
HostSession::~HostSession() {
  form_.reset();
  reporting_.reset();
}

// Line numbers start at 1 and count skipped lines too, so they match the script as an editor shows
// it.
int HostSession::RunScript(std::istream& in) {
  std::string line;
  // Stays false once a line was not a command. In the loop RunLine stands to the left of &&, so
  // that the lines after a bad one still run; the other way round they would be short-circuited
  // away.
  bool allCommands = true;
  // Lines are made valid UTF-8 as they are read: every name and text of the script is valid text from there on.
  // Output that can no longer be written ends the script (the command reports it).
  for (int number = 1; out_ && std::getline(in, line); ++number)
    allCommands = RunLine(ValidUtf8(line), number) && allCommands;
  // A bad line outweighs a failed command: a script with both ends with 2.
  if (!allCommands) return 2;
  return failed_ ? 3 : 0;
}

// The line is parsed in full before anything runs, so a malformed one does not touch the calendar.
// The result tells only whether the line was a command: one that ran and failed still returns
// true.
bool HostSession::RunLine(const std::string& line, int lineNumber) {
  if (IsSkippedLine(line)) return true;
  HostCommand command;
  try {
    command = ParseHostCommand(Tokenize(line));
  } catch (const ScriptError& e) {
    out_ << "error: line " << lineNumber << ": " << platform::PrintableText(e.what(), platform::MessageLineMaxBytes)
         << "\n";
    return false;
  }
  // Decides what an Error means for the exit status: a failed load prints its error and leads to
  // 3, a failed set prints its error and changes nothing else.
  const bool fileCommand = command.verb->writesOrReadsFiles;
  // A command that fails leaves the session as it was and the script goes on.
  try {
    (this->*command.verb->run)(command);
  } catch (const Error& e) {
    PrintError(e.Number(), e.what());
    failed_ = failed_ || fileCommand;
  } catch (const std::bad_alloc&) {
    PrintError(ErrorNumber::OutOfMemory, "Out of memory");
    failed_ = true;
  }
  // Each command's output goes out before the next line is read, for a caller that feeds standard
  // input line by line.
  out_.flush();
  return true;
}

void HostSession::PrintError(int32_t number, const std::string& text) {
  out_ << "error " << number << " " << platform::PrintableText(text, platform::MessageLineMaxBytes) << "\n";
}

// The form is fitted afterwards because FitForm takes the size the site has by then, not the one
// asked for.
void HostSession::Place(float height, float width) {
  form_->PlaceNew(0, 0, height, width);
  FitForm();
}

void HostSession::FitForm() { form_->GetForm().Move(FormLeft, FormTop, form_->Site().Width(), form_->Site().Height()); }

// With no numbers both defaults apply; with a height alone the width follows from the calendar's
// shape. The handlers' assignments and the repaint count are not reset and carry over to the new
// calendar.
void HostSession::New(const HostCommand& c) {
  Place(c.numbers.size() > 0 ? static_cast<float>(c.numbers[0]) : DefaultCalendarHeight,
        c.numbers.size() > 1   ? static_cast<float>(c.numbers[1])
        : c.numbers.size() > 0 ? calendar::ShapeWidth(c.numbers[0])
                               : DefaultCalendarWidth);
}

void HostSession::Resize(const HostCommand& c) {
  // The width first: the height decides the shape, and the calendar keeps its width 7/6 of it.
  if (c.numbers.size() > 1) form_->Site().SetWidth(static_cast<float>(c.numbers[1]));
  form_->Site().SetHeight(static_cast<float>(c.numbers[0]));
  FitForm();
}

void HostSession::Set(const HostCommand& c) {
  platform::PutProperty(form_->Calendar().Dispatch(), c.name, c.values.at(0));
}

// The command is const, so the call gets its own copy of the arguments.
void HostSession::Call(const HostCommand& c) {
  std::vector<Variant> args = c.values;
  platform::CallMethod(form_->Calendar().Dispatch(), c.name, args);
}

void HostSession::Tick(const HostCommand& c) { backend_->Advance(static_cast<int64_t>(c.numbers.at(0))); }

// Assignments are kept by event and argument: a second value for the same argument replaces the
// first, and clear drops all of the event's arguments at once.
void HostSession::On(const HostCommand& c) {
  if (c.clear) assignments_.erase(c.name);
  else assignments_[c.name][c.argument] = c.values.at(0);
}

void HostSession::Save(const HostCommand& c) { form_->Host().Save(c.name); }

// The form is fitted again, since the loaded calendar may have another size.
void HostSession::Load(const HostCommand& c) {
  form_->Load(c.name);
  FitForm();
}

void HostSession::Snapshot(const HostCommand& c) {
  if (c.screen) backend_->SnapshotScreenPng(c.name);
  else backend_->SnapshotWindowPng(form_->ControlWindow(), c.name);
}

void HostSession::Repaints(const HostCommand&) { out_ << "repaints " << repaints_ << "\n"; }

// The value is fetched before anything is printed, so a property that fails leaves only its error
// line.
void HostSession::Get(const HostCommand& c) {
  Variant value = platform::GetProperty(form_->Calendar().Dispatch(), c.name);
  out_ << c.name << " = " << FormatScriptValue(value) << "\n";
}

// All three attributes are set, false ones included, so nothing carries over from an earlier font
// command. No size is set: it stays as Font::Create gives it.
void HostSession::SetFont(const HostCommand& c) {
  platform::FontPtr font = platform::Font::Create(c.name);
  font->SetBold(c.bold);
  font->SetItalic(c.italic);
  font->SetUnderline(c.underline);
  platform::PutPropertyRef(form_->Calendar().Dispatch(), calendar::MemberName::Font, Variant(font));
}

// The event is printed with the values it came with, before the script's assignments change them.
// After on KeyPress KeyAscii = 0, an event with 65 prints "event KeyPress 65" and only then is its
// argument assigned 0. An id not in the table is printed as a number and gets no assignment.
void HostSession::OnEvent(int32_t eventId, std::vector<Variant>& args) {
  const HostEvent* event = FindHostEvent(eventId);
  out_ << "event " << (event ? event->name : std::to_string(eventId));
  for (const Variant& a : args) out_ << " " << platform::ToUtf8(a.Value().ToString());
  out_ << "\n";
  if (!event) return;
  auto assigned = assignments_.find(event->name);
  if (assigned == assignments_.end()) return;
  for (size_t i = 0; i < event->arguments.size() && i < args.size(); ++i) {
    auto value = assigned->second.find(event->arguments[i]);
    if (value != assigned->second.end()) args[i].Assign(value->second);
  }
}

// Twips become pixels of the surface, then of the screen. At 96 dots per inch a pixel is 15 twips,
// so x = 300 lies 20 pixels from the surface's left edge.
platform::POINT HostSession::ToScreen(double x, double y) {
  const platform::ScreenMetrics& s = platform::GetScreen();
  platform::POINT p{RoundToInt32(x / s.TwipsPerPixelX()), RoundToInt32(y / s.TwipsPerPixelY())};
  platform::ClientToScreen(form_->SurfaceWindow(), &p);
  return p;
}

// Without coordinates the pointer's present place is used, already in screen pixels and so not
// converted.
platform::POINT HostSession::PointOf(const HostCommand& c) {
  if (c.numbers.size() >= 2) return ToScreen(c.numbers[0], c.numbers[1]);
  platform::POINT cursor;
  platform::GetCursorPos(&cursor);
  return cursor;
}

void HostSession::Press(const HostCommand& c) { backend_->Press(PointOf(c), c.button); }

void HostSession::Release(const HostCommand& c) {
  platform::POINT at = PointOf(c);
  // The pointer is taken to the given point before the button goes up, so a drag ends with a move
  // there; without a point it is there already.
  if (c.numbers.size() >= 2) backend_->MoveTo(at);
  backend_->Release(at, c.button);
}

void HostSession::Click(const HostCommand& c) { backend_->Click(PointOf(c)); }

void HostSession::DoubleClick(const HostCommand& c) { backend_->DoubleClick(PointOf(c)); }

void HostSession::Move(const HostCommand& c) {
  platform::POINT cursor;
  platform::GetCursorPos(&cursor);
  backend_->MoveTo(
      platform::POINT{cursor.x + static_cast<int32_t>(c.numbers[0]), cursor.y + static_cast<int32_t>(c.numbers[1])});
}

// Focus that is already on a window of this form is left alone, whichever window it is; otherwise
// the keys would have no target in the form.
void HostSession::FocusSurface() {
  platform::HWND focus = platform::GetFocus();
  if (!focus || platform::GetTopLevel(focus) != form_->GetForm().hWnd()) platform::SetFocus(form_->SurfaceWindow());
}

void HostSession::KeyDown(const HostCommand& c) {
  FocusSurface();
  backend_->KeyDown(static_cast<int16_t>(c.numbers[0]), static_cast<int16_t>(c.numbers[1]));
}

void HostSession::KeyPress(const HostCommand& c) {
  FocusSurface();
  // Codes reach 65535, beyond int16_t, so the cast goes through uint16_t to keep the 16 bits:
  // 40000 is passed as -25536.
  backend_->KeyPress(static_cast<int16_t>(static_cast<uint16_t>(c.numbers[0])));
}

}  // namespace qm::qmcal
