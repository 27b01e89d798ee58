// The settings' bytes read setting by setting, every length checked against what is left.
#include "platform/backend/desktop/xlib/XSettings.h"

#include <cstdint>

namespace qm::platform {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool Ok() const { return ok_; }
  void SetBigEndian(bool big) { big_ = big; }
  uint32_t Card(size_t bytes) {
    if (!Take(bytes)) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
      const auto byte = static_cast<uint8_t>(data_[at_ - bytes + (big_ ? i : bytes - 1 - i)]);
      value = value << 8 | byte;
    }
    return value;
  }
  std::string_view Bytes(size_t length) {
    if (!Take(length)) return {};
    return data_.substr(at_ - length, length);
  }
  // Skips to the next multiple of four, as each name and string is padded.
  void Align() { Take((4 - at_ % 4) % 4); }
  void Skip(size_t bytes) { Take(bytes); }

 private:
  bool Take(size_t bytes) {
    if (!ok_ || bytes > data_.size() - at_) return ok_ = false;
    at_ += bytes;
    return true;
  }
  std::string_view data_;
  size_t at_ = 0;
  bool big_ = false, ok_ = true;
};

// The setting `name` of type `wanted` (0 integer, 1 string, 2 colour), handed to `take` with the reader at its
// value; false when the data holds none such.
template <class Take>
bool FindSetting(std::string_view data, std::string_view name, uint32_t wanted, Take take) {
  Reader in(data);
  in.SetBigEndian(in.Card(1) == 1);
  in.Skip(3);
  in.Card(4);  // the serial
  const uint32_t count = in.Card(4);
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    const uint32_t type = in.Card(1);
    in.Skip(1);
    const std::string_view settingName = in.Bytes(in.Card(2));
    in.Align();
    in.Card(4);                  // the serial of its last change
    if (type > 2) return false;  // a type of no known size: nothing after it can be read
    if (in.Ok() && type == wanted && settingName == name) return take(in);
    if (type == 0) {
      in.Card(4);
    } else if (type == 1) {
      in.Bytes(in.Card(4));
      in.Align();
    } else {
      in.Skip(8);
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> XSettingsString(std::string_view data, std::string_view name) {
  std::optional<std::string> found;
  FindSetting(data, name, 1, [&](Reader& in) {
    const std::string_view value = in.Bytes(in.Card(4));
    if (in.Ok()) found = std::string(value);
    return in.Ok();
  });
  return found;
}

std::optional<int32_t> XSettingsInteger(std::string_view data, std::string_view name) {
  std::optional<int32_t> found;
  FindSetting(data, name, 0, [&](Reader& in) {
    const uint32_t value = in.Card(4);
    if (in.Ok()) found = static_cast<int32_t>(value);
    return in.Ok();
  });
  return found;
}

}  // namespace qm::platform
