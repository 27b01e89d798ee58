// A private X server (Xvfb) for tests that show windows: on a display number it picks itself, so tests never share
// a server, and stopped by its process id.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace qm::test {

class PrivateXServer {
 public:
  // Starts Xvfb with one screen (WIDTHxHEIGHTxDEPTH) at 96 dots per inch, waits until it answers a client and
  // points DISPLAY at it. Throws std::runtime_error saying why when it cannot (Xvfb missing, or it ended).
  explicit PrivateXServer(const std::string& screen = "1024x768x24");
  // Stops the server and gives DISPLAY back as it was.
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // The display's name, ":N".
  const std::string& Name() const { return name_; }

 private:
  void Stop();

  pid_t pid_ = -1;
  std::string name_;
  std::optional<std::string> previousDisplay_;
};

}  // namespace qm::test
