// The hostile buses of the tests and the little of the bus's wire format they need to speak.
#include "tests/platform/access/FakeBus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qm::test {

namespace {

// A message being written, aligned as the wire format wants from its first byte.
struct Wire {
  std::string bytes;
  void Align(size_t to) {
    while (bytes.size() % to) bytes.push_back('\0');
  }
  void Byte(uint8_t b) { bytes.push_back(static_cast<char>(b)); }
  void U32(uint32_t v) {
    Align(4);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Text(const std::string& s) {  // a string or object path
    U32(static_cast<uint32_t>(s.size()));
    bytes += s;
    Byte(0);
  }
  void Signature(const std::string& s) {
    Byte(static_cast<uint8_t>(s.size()));
    bytes += s;
    Byte(0);
  }
  // A header field: its code, then a variant of one basic type.
  void Field(uint8_t code, char type, const std::string& text, uint32_t number = 0) {
    Align(8);
    Byte(code);
    Signature(std::string(1, type));
    if (type == 'u') U32(number);
    else if (type == 'g') Signature(text);
    else Text(text);
  }
};

// The header's fields as `fields` writes them, then the body.
template <typename Fields>
std::string Message(uint8_t type, uint32_t serial, const std::string& body, Fields fields) {
  Wire w;
  w.Byte('l');
  w.Byte(type);
  w.Byte(type == 1 ? 0 : 1);  // calls want replies; the rest want none
  w.Byte(1);
  w.U32(static_cast<uint32_t>(body.size()));
  w.U32(serial);
  w.U32(0);  // the fields' length, written once known
  const size_t start = w.bytes.size();
  fields(w);
  const uint32_t length = static_cast<uint32_t>(w.bytes.size() - start);
  std::memcpy(&w.bytes[12], &length, 4);
  w.Align(8);
  return w.bytes + body;
}

// Sends every byte, waiting while the client's side is full, until `stop` is set or the client went.
bool SendAll(int fd, const std::string& bytes, const std::atomic<bool>& stop) {
  for (size_t sent = 0; sent < bytes.size();) {
    if (stop) return false;
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd out{fd, POLLOUT, 0};
    poll(&out, 1, 50);
  }
  return true;
}

// Reads until `marker` has arrived (or the client went); what came after it stays in `rest`.
bool ReadUntil(int fd, const std::string& marker, std::string& rest) {
  char chunk[4096];
  while (rest.find(marker) == std::string::npos) {
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    rest.append(chunk, static_cast<size_t>(n));
  }
  rest.erase(0, rest.find(marker) + marker.size());
  return true;
}

void Drain(int fd) {
  char chunk[4096];
  while (recv(fd, chunk, sizeof chunk, 0) > 0) {
  }
}

// A real bus's side of the handshake: the client's credentials byte and AUTH line accepted, whatever else it asks
// (passing descriptors) refused, up to its BEGIN.
bool Handshake(int fd, std::string& rest, const std::atomic<bool>& stop) {
  if (!ReadUntil(fd, "\r\n", rest) || !SendAll(fd, "OK 0123456789abcdef0123456789abcdef\r\n", stop)) return false;
  for (;;) {
    const size_t end = rest.find("\r\n");
    if (end == std::string::npos) {
      char chunk[4096];
      const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      rest.append(chunk, static_cast<size_t>(n));
      continue;
    }
    const std::string line = rest.substr(0, end);
    rest.erase(0, end + 2);
    if (line == "BEGIN") return true;
    if (!SendAll(fd, "ERROR\r\n", stop)) return false;
  }
}

// The handshake, then the client's Hello answered with a unique name.
bool Register(int fd, const std::atomic<bool>& stop) {
  std::string rest;
  if (!Handshake(fd, rest, stop)) return false;
  char chunk[4096];
  while (rest.size() < 12) {
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    rest.append(chunk, static_cast<size_t>(n));
  }
  uint32_t serial = 0;
  std::memcpy(&serial, rest.data() + 8, 4);  // the fixed header's serial, little-endian as this machine's
  return SendAll(fd, ReturnWithString(1, serial, ":1.7"), stop);
}

}  // namespace

std::string ReturnWithString(uint32_t serial, uint32_t replySerial, const std::string& text) {
  Wire body;
  body.Text(text);
  return Message(2, serial, body.bytes, [&](Wire& w) {
    w.Field(5, 'u', "", replySerial);
    w.Field(8, 'g', "s");
  });
}

std::string Signal(uint32_t serial) {
  return Message(4, serial, "", [](Wire& w) {
    w.Field(1, 'o', "/org/example/Flood");
    w.Field(2, 's', "org.example.Flood");
    w.Field(3, 's', "Tick");
  });
}

std::string MethodCall(uint32_t serial, const std::string& destination, const std::string& path,
                       const std::string& iface, const std::string& member) {
  return Message(1, serial, "", [&](Wire& w) {
    w.Field(1, 'o', path);
    w.Field(2, 's', iface);
    w.Field(3, 's', member);
    w.Field(6, 's', destination);
  });
}

FakeBus::FakeBus(Peer peer) : peer_(peer) {
  static std::atomic<int> count{0};
  path_ = ::testing::TempDir() + "qm-fake-bus-" + std::to_string(getpid()) + "-" + std::to_string(count++);
  unlink(path_.c_str());
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, path_.c_str(), sizeof where.sun_path - 1);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(listener_, 8) != 0)
    ADD_FAILURE() << "the fake bus could not listen at " << path_;
  acceptor_ = std::thread([this] { Accept(); });
}

FakeBus::~FakeBus() {
  stopping_ = true;
  shutdown(listener_, SHUT_RDWR);
  {
    // Wakes the peers that wait on a client that is still there.
    const std::lock_guard lock(clientsLock_);
    for (int client : clients_) shutdown(client, SHUT_RDWR);
  }
  acceptor_.join();
  for (std::thread& t : served_) t.join();
  close(listener_);
  unlink(path_.c_str());
}

void FakeBus::Accept() {
  for (;;) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0 || stopping_) {
      if (client >= 0) close(client);
      return;
    }
    {
      const std::lock_guard lock(clientsLock_);
      clients_.push_back(client);
    }
    served_.emplace_back([this, client] {
      Serve(client);
      const std::lock_guard lock(clientsLock_);
      clients_.erase(std::find(clients_.begin(), clients_.end(), client));
      close(client);
    });
  }
}

// Each peer keeps at it until the client hangs up or the bus is destroyed.
void FakeBus::Serve(int client) {
  std::string rest;
  switch (peer_) {
    case Peer::Silent: Drain(client); return;
    case Peer::FloodsHandshake: {
      const std::string stream(1 << 16, 'x');
      ReadUntil(client, "\r\n", rest);
      while (SendAll(client, stream, stopping_)) {
      }
      return;
    }
    case Peer::Truncates:
      if (ReadUntil(client, "\r\n", rest)) SendAll(client, "OK 0123", stopping_);
      Drain(client);
      return;
    case Peer::Garbage:
      if (Handshake(client, rest, stopping_)) SendAll(client, std::string(4096, '\x7f'), stopping_);
      Drain(client);
      return;
    case Peer::Rejects:
      while (ReadUntil(client, "\r\n", rest) && SendAll(client, "REJECTED EXTERNAL\r\n", stopping_)) {
      }
      return;
    case Peer::FloodsAfterHello:
      if (!Register(client, stopping_)) return;
      for (uint32_t serial = 2; SendAll(client, Signal(serial), stopping_); ++serial) {
      }
      return;
    case Peer::HangsAfterHello:
      if (Register(client, stopping_)) Drain(client);
      return;
    case Peer::StopsReading:
      if (!Register(client, stopping_)) return;
      // Calls the client answers, whose answers nobody reads: the client's queue to this bus only grows.
      for (uint32_t serial = 2; SendAll(client,
                                        MethodCall(serial, ":1.7", "/org/a11y/atspi/accessible/root",
                                                   "org.a11y.atspi.Accessible", "GetChildren"),
                                        stopping_);
           ++serial) {
      }
      return;
  }
}

}  // namespace qm::test
