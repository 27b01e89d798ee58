/// \file
/// The base of the published interfaces: identities, status codes, and the reference-counted IUnknown.
#pragma once
#include <cstdint>

/// The published interface: the dispatch interfaces, their values and statuses, and the server exports.
namespace qm::api {

/// A 128-bit identity of a class, an interface or a library, as {data1-data2-data3-data4[0..1]-data4[2..7]}.
struct Guid {
  uint32_t data1;    ///< the first 32 bits
  uint16_t data2;    ///< the next 16 bits
  uint16_t data3;    ///< the next 16 bits
  uint8_t data4[8];  ///< the last 64 bits, byte by byte
};

/// Whether two identities are the same.
constexpr bool operator==(const Guid& a, const Guid& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.data4[i] != b.data4[i]) return false;
  return true;
}

/// Every call returns a status: 0 and above is success, below 0 failure.
using HRESULT = int32_t;
/// Whether a status is a success (0 and above).
constexpr bool Succeeded(HRESULT status) { return status >= 0; }
/// Whether a status is a failure (below 0).
constexpr bool Failed(HRESULT status) { return status < 0; }

constexpr HRESULT S_OK = 0;                                          ///< success
constexpr HRESULT S_FALSE = 1;                                       ///< success, answering no
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);      ///< not implemented
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);  ///< the object has no such interface
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);      ///< a null pointer where one was needed
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);         ///< an unspecified failure
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);   ///< an argument out of its range
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);  ///< the library has no such class
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(
    0x80020003);  ///< no member of that id, or not of that kind
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(
    0x80020005);  ///< an argument of a type the member cannot take
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);  ///< no member of that name
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(
    0x80020009);  ///< the member failed: its error is in the ExceptionInfo
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);       ///< a value out of the range of its type
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);  ///< the wrong number of arguments

/// A member's own error, as the function tables return it: 0x800A0000 plus the error number (1..65535).
constexpr HRESULT ErrorStatus(int32_t errorNumber) {
  return static_cast<HRESULT>(0x800A0000u | (static_cast<uint32_t>(errorNumber) & 0xFFFFu));
}
/// The error number inside such a status, or 0 for any other status.
constexpr int32_t ErrorNumberOf(HRESULT status) {
  return (static_cast<uint32_t>(status) & 0xFFFF0000u) == 0x800A0000u ? static_cast<int32_t>(status & 0xFFFF) : 0;
}

/// The base of every object the library hands out. An object starts with one reference, owned by whoever
/// received it; AddRef and Release count references, and the last Release frees the object.
class IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0xC6542BFF, 0x4ED6, 0x4AB9, {0xB3, 0x78, 0x75, 0x19, 0xBD, 0x67, 0xB2, 0x45}};

  /// Another interface of the same object, with a reference of its own; E_NOINTERFACE (and nullptr) when the
  /// object has none of that identity.
  virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
  /// Adds a reference; answers the new count (for diagnostics only).
  virtual uint32_t AddRef() = 0;
  /// Drops a reference, freeing the object with the last; answers the count left (for diagnostics only).
  virtual uint32_t Release() = 0;

 protected:
  /// Objects go by Release only.
  ~IUnknown() = default;
};

/// Holds one reference to an interface and releases it when it goes; for hosts written in C++.
template <class T>
class Ref {
 public:
  /// Holds nothing.
  Ref() = default;
  /// Takes over a reference the caller owns.
  explicit Ref(T* owned) : p_(owned) {}
  /// Another reference to the same object.
  Ref(const Ref& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  /// Takes the other's reference over.
  Ref(Ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  /// Holds what the other holds, releasing what this held.
  Ref& operator=(Ref other) noexcept {
    T* old = p_;
    p_ = other.p_;
    other.p_ = old;
    return *this;
  }
  /// Releases the reference held.
  ~Ref() { Reset(); }

  /// Releases the reference held and holds nothing.
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  /// The slot for a call that hands out a reference (releases what was held).
  T** Out() {
    Reset();
    return &p_;
  }
  /// Out() for a call that takes a void**.
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  /// The interface held, or nullptr.
  T* Get() const { return p_; }
  /// The interface held, for its calls.
  T* operator->() const { return p_; }
  /// The interface held.
  T& operator*() const { return *p_; }
  /// Whether an interface is held.
  explicit operator bool() const { return p_ != nullptr; }

  /// Another interface of the object held, or an empty Ref.
  template <class U>
  Ref<U> As() const {
    Ref<U> other;
    if (p_) p_->QueryInterface(U::Iid, other.OutVoid());
    return other;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace qm::api
