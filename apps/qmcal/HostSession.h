// The scripted headless host: one form with one calendar, driven by host commands, reporting what happens.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/HostScript.h"
#include "platform/automation/Variant.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/UnhandledError.h"

namespace qm::qmcal {

class HostSession {
 public:
  // A headless screen at `dpi` whose today is the machine's, and a form with a calendar granted the default size.
  HostSession(std::ostream& out, int32_t dpi);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Runs every line of a script; returns 2 when a line was not a command, else 3 when a file command (save, load,
  // snapshot) failed or memory ran out, else 0.
  int RunScript(std::istream& in);
  // Runs one line, numbered for messages; false when it was not a command.
  bool RunLine(const std::string& line, int lineNumber);

  // The verbs, each running one command read by its row of HostVerbs(), which names them.
  void New(const HostCommand& c);
  void Resize(const HostCommand& c);
  void Set(const HostCommand& c);
  void Get(const HostCommand& c);
  void SetFont(const HostCommand& c);
  void Call(const HostCommand& c);
  void Press(const HostCommand& c);
  void Release(const HostCommand& c);
  void Click(const HostCommand& c);
  void DoubleClick(const HostCommand& c);
  void Move(const HostCommand& c);
  void KeyDown(const HostCommand& c);
  void KeyPress(const HostCommand& c);
  void Tick(const HostCommand& c);
  void On(const HostCommand& c);
  void Save(const HostCommand& c);
  void Load(const HostCommand& c);
  void Snapshot(const HostCommand& c);
  void Repaints(const HostCommand& c);

 private:
  void Place(float height, float width);
  void FitForm();
  void OnEvent(int32_t eventId, std::vector<platform::Variant>& args);
  // A point in twips on the calendar's drawing surface as screen pixels.
  platform::POINT ToScreen(double x, double y);
  platform::POINT PointOf(const HostCommand& c);
  void FocusSurface();
  void PrintError(int32_t number, const std::string& text);

  std::ostream& out_;
  int64_t repaints_ = 0;  // full repaints of every calendar the session placed or loaded
  std::unique_ptr<platform::HeadlessBackend> backend_;
  // Reports errors that escape a delivery; gone with the session also when its constructor fails.
  std::optional<platform::ScopedUnhandledErrorHandler> reporting_;
  std::unique_ptr<CalendarForm> form_;
  // What the host's handler of each event assigns to which argument.
  std::map<std::string, std::map<std::string, platform::Variant>> assignments_;
  bool failed_ = false;  // a file command failed or memory ran out
};

}  // namespace qm::qmcal
