// The bridge's answers to method calls without a bus, for a program that makes the calls itself (the bridge's
// fuzz target): the same answers, the same checks of arguments, the same requested actions.
#pragma once
#include <dbus/dbus.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/access/AtspiBridge.h"

namespace qm::platform {

class AtspiCalls {
 public:
  // Loads the bus library (which the program has linked or can load) and answers as the application `appName`
  // with the bus name ":1.1"; throws nothing, and answers nothing (Loaded() is false) without the library.
  explicit AtspiCalls(const std::string& appName);
  ~AtspiCalls();
  AtspiCalls(const AtspiCalls&) = delete;
  AtspiCalls& operator=(const AtspiCalls&) = delete;

  bool Loaded() const { return impl_ != nullptr; }
  // The answer to a method call (a return or an error, the caller's to release), or nullptr when the call names
  // no object of ours.
  DBusMessage* Answer(DBusMessage* call);
  // Runs the actions and focus moves that answered calls asked for, as the bridge's next turn would; what they
  // throw as qm::Error is theirs and let go of.
  void RunRequested();

  // The paths of every object there is now: the application, each window, each part of a table (the first
  // `maxParts` of each).
  static std::vector<std::string> ObjectPaths(int32_t maxParts);
  // Whether a path names an object of ours (alive or gone), and whether that object still exists.
  static bool IsOurs(const std::string& path);
  static bool IsAlive(const std::string& path);
  // Whether a call's arguments fit the method, as the bridge checks them before answering.
  static bool ArgumentsFit(const char* iface, const char* member, const char* signature);

 private:
  std::unique_ptr<AtspiBridge::Impl> impl_;
};

}  // namespace qm::platform
