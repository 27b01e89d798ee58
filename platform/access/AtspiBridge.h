// The accessibility bridge: the run time's windows, controls and their parts on the desktop's accessibility bus.
#pragma once
#include <memory>
#include <string>

namespace qm::platform {

struct AtspiOptions {
  // The application's name as assistive technologies list it.
  std::string appName;
  // The accessibility bus to use; empty looks for the desktop's (AT_SPI_BUS_ADDRESS, then the address the window
  // system publishes, then the session bus where there is no window system to ask).
  std::string busAddress;
  // The bus library, loaded only when there is a bus to connect to (the program never links it).
  std::string library = "libdbus-1.so.3";
  // How long the start may wait for the buses in all (connecting, authenticating, registering, each reply).
  int deadlineMs = 1000;
};

class AtspiBridge {
 public:
  // Connects and registers the application, or returns nullptr: silently when no accessibility bus runs, none
  // can be reached or the bus library cannot be loaded; with one line on standard error (once in the process's
  // life) when a bus was reached but did not take the application by the deadline. Without a bus named or
  // published the library is not loaded, and where the session bus was asked in vain it is unloaded again.
  // While it lives it hears the window layer of this thread and waits in its event loop; a bus that stops taking
  // what it is sent for longer than the deadline is let go of, with the same line.
  static std::unique_ptr<AtspiBridge> Start(const AtspiOptions& options);
  ~AtspiBridge();
  AtspiBridge(const AtspiBridge&) = delete;
  AtspiBridge& operator=(const AtspiBridge&) = delete;

  // The bus connection's descriptor (for loops other than the run time's own) and one non-blocking turn:
  // answers what arrived, runs requested actions, sends the events of what changed.
  int Fd() const;
  void Dispatch();
  // The name the application has on the bus.
  std::string UniqueName() const;

  struct Impl;

 private:
  explicit AtspiBridge(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::platform
