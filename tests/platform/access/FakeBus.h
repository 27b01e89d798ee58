// A bus of the test's own on a local socket that behaves as a broken or hostile peer: silent, flooding,
// truncating, answering garbage, or registering the client properly and then flooding or no longer reading.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

enum class Peer {
  Silent,            // takes the connection, reads, never answers
  FloodsHandshake,   // answers the first line with an endless stream of bytes
  Truncates,         // half an answer to the handshake, then nothing
  Garbage,           // accepts the handshake, then answers with bytes that are no message
  Rejects,           // refuses every way of authenticating
  FloodsAfterHello,  // registers the client, then sends signals without end
  StopsReading,      // registers the client, then sends it calls without end and reads nothing more
  HangsAfterHello,   // registers the client, then reads all it sends and answers nothing (a registry that hangs)
};

// Serves every connection to it in a thread of its own until destroyed.
class FakeBus {
 public:
  explicit FakeBus(Peer peer);
  ~FakeBus();
  FakeBus(const FakeBus&) = delete;
  FakeBus& operator=(const FakeBus&) = delete;

  // "unix:path=..." of its socket.
  std::string Address() const { return "unix:path=" + path_; }

 private:
  void Accept();
  void Serve(int client);

  Peer peer_;
  std::string path_;
  int listener_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::vector<std::thread> served_;
  std::mutex clientsLock_;
  std::vector<int> clients_;
};

// One message of the bus's wire format, little-endian: a method return to `replySerial` carrying one string, a
// signal, or a method call of `member` on `path` (each with the serial given).
std::string ReturnWithString(uint32_t serial, uint32_t replySerial, const std::string& text);
std::string Signal(uint32_t serial);
std::string MethodCall(uint32_t serial, const std::string& destination, const std::string& path,
                       const std::string& iface, const std::string& member);

}  // namespace qm::test
