// What the host tests share: the library loaded with dlopen, a registry file of their own, an event sink.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <qm/Calendar.h>
#include <qm/Host.h>
#include <qm/Server.h>
#include <qm/TypeInfo.h>

namespace host {

using namespace qm::api;

// The shared library and its four exports, found by name.
struct Library {
  void* handle = nullptr;
  DllRegisterServerFn Register = nullptr;
  DllUnregisterServerFn Unregister = nullptr;
  DllGetClassObjectFn GetClassObject = nullptr;
  DllCanUnloadNowFn CanUnloadNow = nullptr;

  // Loaded once for the whole program: a host keeps a library it may still hold objects of.
  static const Library& Get() {
    static const Library library = Load();
    return library;
  }

 private:
  static Library Load() {
    Library l;
    l.handle = ::dlopen(QM_CALENDAR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
      ADD_FAILURE() << "dlopen: " << ::dlerror();
      return l;
    }
    l.Register = reinterpret_cast<DllRegisterServerFn>(::dlsym(l.handle, "DllRegisterServer"));
    l.Unregister = reinterpret_cast<DllUnregisterServerFn>(::dlsym(l.handle, "DllUnregisterServer"));
    l.GetClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(l.handle, "DllGetClassObject"));
    l.CanUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(l.handle, "DllCanUnloadNow"));
    return l;
  }
};

// A new object of a class of the library through its class object, asked for by T's identity.
template <class T>
Ref<T> Create(const Guid& clsid) {
  Ref<IClassFactory> factory;
  EXPECT_EQ(Library::Get().GetClassObject(&clsid, &IClassFactory::Iid, factory.OutVoid()), S_OK);
  Ref<T> object;
  if (factory) {
    EXPECT_EQ(factory->CreateInstance(T::Iid, object.OutVoid()), S_OK);
  }
  return object;
}

// A folder of its own for the registry file, named to the library by QM_REGISTRY_FILE while it lives.
class TemporaryRegistry {
 public:
  TemporaryRegistry() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-host-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/registry.json";
    ::setenv(RegistryFileVariable, path_.c_str(), 1);
  }
  ~TemporaryRegistry() {
    ::unsetenv(RegistryFileVariable);
    std::filesystem::remove_all(folder_);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// One event as a sink received it: its id and its arguments' values.
struct Received {
  DISPID id;
  std::vector<int16_t> args;
};

// A sink that records every event and lets the test write into the by-reference arguments.
class Sink : public IDispatch {
 public:
  std::vector<Received> events;
  // Runs inside Invoke with the event's id and its arguments as passed.
  std::function<void(DISPID id, Variant* args, uint32_t count)> onEvent;

  HRESULT QueryInterface(const Guid& iid, void** object) override {
    if (!(iid == IUnknown::Iid || iid == IDispatch::Iid)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }  // lives on the test's stack
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char16_t* const*, uint32_t, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID id, uint16_t kind, Variant* args, uint32_t count, Variant*, ExceptionInfo*) override {
    EXPECT_EQ(kind, InvokeKind::Method);
    Received r{id, {}};
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_EQ(args[i].type, VarType::ByRef | VarType::I2) << "argument " << i << " of event " << id;
      r.args.push_back(*args[i].refI2);
    }
    events.push_back(r);
    if (onEvent) onEvent(id, args, count);
    return S_OK;
  }

  uint32_t refs = 1;
};

// UTF-16 text of a published string.
inline std::u16string Text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }
// ASCII text for test messages.
inline std::string Ascii(const std::u16string& s) { return std::string(s.begin(), s.end()); }

}  // namespace host
