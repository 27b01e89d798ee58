// The bus's NameHasOwner over a socket of our own: the address, the EXTERNAL handshake and two method calls in
// the D-Bus wire format, little-endian, read back in whichever byte order the bus writes.
#include "platform/access/detail/NameProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qm::platform::detail {

namespace {

using Clock = std::chrono::steady_clock;

// Replies to these two calls are a few dozen bytes; anything far larger is no bus this probe understands.
constexpr size_t MostMessageBytes = 64 * 1024;

struct UnixAddress {
  bool abstract = false;
  std::string path;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value of an address with its %XX escapes resolved; nothing when an escape is broken.
std::optional<std::string> Unescaped(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The unix socket addresses of a list ("unix:path=/run/user/1000/bus;tcp:host=..."), in its order.
std::vector<UnixAddress> UnixAddresses(const std::string& list) {
  std::vector<UnixAddress> found;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    start = end + 1;
    if (entry.rfind("unix:", 0) != 0) continue;
    std::optional<UnixAddress> address;
    for (size_t key = 5; key < entry.size();) {
      size_t stop = entry.find(',', key);
      if (stop == std::string::npos) stop = entry.size();
      const std::string pair = entry.substr(key, stop - key);
      key = stop + 1;
      const size_t equals = pair.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = pair.substr(0, equals);
      if (name != "path" && name != "abstract") continue;
      std::optional<std::string> value = Unescaped(pair.substr(equals + 1));
      if (value && !value->empty()) address = UnixAddress{name == "abstract", *value};
    }
    if (address) found.push_back(*address);
  }
  return found;
}

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  while (true) {
    const int ready = poll(&p, 1, MsLeft(deadline));
    if (ready > 0) return (p.revents & events) != 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool WriteAll(int fd, const std::string& bytes, Clock::time_point deadline) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadline)) continue;
    return false;
  }
  return true;
}

// Reads what has arrived onto `into`; false at the end of the stream, an error or the deadline.
bool ReadMore(int fd, std::string& into, Clock::time_point deadline) {
  char chunk[4096];
  while (true) {
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      into.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLIN, deadline)) continue;
    return false;
  }
}

int Connect(const UnixAddress& address, Clock::time_point deadline) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  const size_t offset = address.abstract ? 1 : 0;
  if (address.path.size() + offset >= sizeof where.sun_path) return -1;
  std::memcpy(where.sun_path + offset, address.path.data(), address.path.size());
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.path.size() + (address.abstract ? 0 : 1));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0) return fd;
  if ((errno == EINPROGRESS || errno == EAGAIN) && WaitFor(fd, POLLOUT, deadline)) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
  }
  close(fd);
  return -1;
}

// The EXTERNAL handshake: this process's user id, as the bus learns it from the socket too.
bool Authenticate(int fd, Clock::time_point deadline) {
  std::string hexUid;
  for (char digit : std::to_string(getuid())) {
    static constexpr char Hex[] = "0123456789abcdef";
    hexUid += Hex[static_cast<unsigned char>(digit) >> 4];
    hexUid += Hex[static_cast<unsigned char>(digit) & 0xF];
  }
  if (!WriteAll(fd, std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n", deadline)) return false;
  std::string line;
  while (line.find("\r\n") == std::string::npos) {
    if (line.size() > 512 || !ReadMore(fd, line, deadline)) return false;
  }
  return line.rfind("OK ", 0) == 0 && line.size() == line.find("\r\n") + 2 && WriteAll(fd, "BEGIN\r\n", deadline);
}

// A method call of the bus itself, in the little-endian wire format.
class Call {
 public:
  Call(uint32_t serial, const char* member, const std::string* argument) {
    bytes_ = {'l', 1, 0, 1};
    Put32(0);  // the body's length, set below
    Put32(serial);
    Put32(0);  // the header fields' length, set below
    Field(1, 'o', "/org/freedesktop/DBus");
    Field(2, 's', "org.freedesktop.DBus");
    Field(3, 's', member);
    Field(6, 's', "org.freedesktop.DBus");
    if (argument) Field(8, 'g', "s");
    Set32(12, static_cast<uint32_t>(bytes_.size() - 16));
    Align(8);
    const size_t body = bytes_.size();
    if (argument) String(*argument);
    Set32(4, static_cast<uint32_t>(bytes_.size() - body));
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Align(size_t n) {
    while (bytes_.size() % n) bytes_ += '\0';
  }
  void Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void Set32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void String(const std::string& s) {
    Align(4);
    Put32(static_cast<uint32_t>(s.size()));
    bytes_ += s;
    bytes_ += '\0';
  }
  void Field(char code, char type, const std::string& value) {
    Align(8);
    bytes_ += code;
    bytes_ += std::string{'\1', type, '\0'};
    if (type == 'g') {
      bytes_ += static_cast<char>(value.size());
      bytes_ += value;
      bytes_ += '\0';
    } else {
      String(value);
    }
  }
  std::string bytes_;
};

// A message read back: its kind, the call it answers and the first 32-bit value of its body.
struct Reply {
  uint8_t type = 0;
  uint32_t replySerial = 0;
  std::string signature;
  std::optional<uint32_t> first;
};

class Reader {
 public:
  Reader(const std::string& bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
  std::optional<uint32_t> U32(size_t at) const {
    if (at + 4 > bytes_.size()) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = static_cast<unsigned char>(bytes_[at + static_cast<size_t>(i)]);
      v |= big_ ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return v;
  }

 private:
  const std::string& bytes_;
  bool big_;
};

size_t Aligned(size_t at, size_t n) { return (at + n - 1) / n * n; }

// The length of the whole first message of `bytes` once its fixed header is in; 0 when it is not yet, nothing
// when it is no message this probe takes.
std::optional<size_t> MessageLength(const std::string& bytes) {
  if (bytes.size() < 16) return 0;
  if (bytes[0] != 'l' && bytes[0] != 'B') return std::nullopt;
  const Reader read(bytes, bytes[0] == 'B');
  const size_t fields = *read.U32(12), body = *read.U32(4);
  if (fields > MostMessageBytes || body > MostMessageBytes) return std::nullopt;
  return Aligned(16 + fields, 8) + body;
}

// The header fields and body of one whole message; nothing when a field is of a type this probe cannot skip.
std::optional<Reply> Parse(const std::string& message) {
  const Reader read(message, message[0] == 'B');
  Reply reply;
  reply.type = static_cast<uint8_t>(message[1]);
  const size_t end = 16 + *read.U32(12);
  for (size_t at = 16; at < end;) {
    at = Aligned(at, 8);
    if (at + 4 > end) return std::nullopt;
    const char code = message[at];
    const size_t length = static_cast<unsigned char>(message[at + 1]);
    if (length != 1 || at + 4 > end) return std::nullopt;
    const char type = message[at + 2];
    at += 4;
    if (type == 'u') {
      at = Aligned(at, 4);
      const std::optional<uint32_t> value = read.U32(at);
      if (!value) return std::nullopt;
      if (code == 5) reply.replySerial = *value;
      at += 4;
    } else if (type == 's' || type == 'o') {
      at = Aligned(at, 4);
      const std::optional<uint32_t> size = read.U32(at);
      if (!size || at + 4 + *size + 1 > end) return std::nullopt;
      at += 4 + *size + 1;
    } else if (type == 'g') {
      if (at >= end) return std::nullopt;
      const size_t size = static_cast<unsigned char>(message[at]);
      if (at + 1 + size + 1 > end) return std::nullopt;
      if (code == 8) reply.signature = message.substr(at + 1, size);
      at += 1 + size + 1;
    } else {
      return std::nullopt;
    }
  }
  reply.first = read.U32(Aligned(end, 8));
  return reply;
}

NameOwner AskOn(int fd, const std::string& name, Clock::time_point deadline) {
  if (!Authenticate(fd, deadline)) return NameOwner::Unknown;
  constexpr uint32_t Asked = 2;
  if (!WriteAll(fd, Call(1, "Hello", nullptr).Bytes() + Call(Asked, "NameHasOwner", &name).Bytes(), deadline))
    return NameOwner::Unknown;
  std::string pending;
  while (true) {
    const std::optional<size_t> length = MessageLength(pending);
    if (!length) return NameOwner::Unknown;
    if (*length == 0 || pending.size() < *length) {
      if (pending.size() > MostMessageBytes || !ReadMore(fd, pending, deadline)) return NameOwner::Unknown;
      continue;
    }
    const std::optional<Reply> reply = Parse(pending.substr(0, *length));
    pending.erase(0, *length);
    if (!reply) return NameOwner::Unknown;
    if (reply->replySerial != Asked) continue;  // Hello's answer, the name the bus gave us, signals
    if (reply->type != 2 || reply->signature != "b" || !reply->first) return NameOwner::Unknown;
    return *reply->first ? NameOwner::Owned : NameOwner::None;
  }
}

}  // namespace

NameOwner ProbeNameOwner(const std::string& address, const std::string& name, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (const UnixAddress& unix : UnixAddresses(address)) {
    const int fd = Connect(unix, deadline);
    if (fd < 0) continue;
    const NameOwner owner = AskOn(fd, name, deadline);
    close(fd);
    return owner;
  }
  return NameOwner::Unknown;
}

}  // namespace qm::platform::detail
