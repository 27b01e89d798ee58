// Fuzz target of dispatch: arbitrary ids, kinds and variant arguments on the controls of a form, with event
// and notification handlers that re-enter, fail and remove controls; every call must end in a status.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzVariants.h"
#include "fuzz/support/ProbeControl.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "subclass/WinProc.h"
#ifdef QM_FUZZ_HAS_COLORBUTTON
#include "colorbutton/ColorButton.h"
#endif

namespace qm::fuzz {
namespace {

using namespace qm::platform;

// Upper limit on handlers nested inside one another. A handler can invoke members that raise
// further events, so without it the recursion would go on as long as the input lasts. PutThenGet
// also uses the value to silence handlers.
constexpr int MaxSinkDepth = 3;
const char* const TargetClass = "FuzzDispatchTarget";
// The names SetUpRun gives the controls, in the order of Run::controls. "Color1" is on the form
// only when the colour button is built in, so a lookup by these names can come back empty.
const char* const ControlNames[] = {"Probe1", "Subclass1", "Color1"};

LRESULT TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// State of one input, rebuilt for each call of the fuzz entry point. Code outside the entry point
// reaches it through the global run.
struct Run {
  FuzzInput* in = nullptr;
  std::unique_ptr<FormHost> host;
  std::vector<std::shared_ptr<UserControl>> controls;  // held here too, so removed controls can still be called
  std::vector<HWND> windows;
  VariableArena arena;
  std::shared_ptr<IDispatch> object;  // what Dispatch variants hold
  // Handlers now running inside one another; HandlerScript raises it on entry and lowers it on
  // every way out.
  int sinkDepth = 0;
};
// The host's handlers capture nothing and find their state here, so it must be set before SetUpRun
// and stay set until the host is gone.
Run* run = nullptr;

// Casts the pointer, not the reference, so a dispatch of another type gives null and a message
// rather than std::bad_cast.
DispatchTable& TableOf(size_t target) {
  auto* table = dynamic_cast<DispatchTable*>(&run->controls[target]->Dispatch());
  FuzzCheck(table != nullptr, "a control's dispatch is not a table");
  return *table;
}

bool IsKnownStatus(HRESULT s) {
  return s == S_OK || s == DISP_E_MEMBERNOTFOUND || s == DISP_E_BADPARAMCOUNT || s == DISP_E_TYPEMISMATCH ||
         s == DISP_E_OVERFLOW || s == DISP_E_EXCEPTION || s == E_FAIL;
}

// Invokes and checks the status against the table: unknown members, wrong counts, and that nothing but a
// status leaves the call.
HRESULT CheckedInvoke(size_t target, DISPID id, InvokeKind kind, std::vector<Variant>& args, bool withResult,
                      bool withError) {
  DispatchTable& table = TableOf(target);
  // Id and kind must both match, since the get and the put of one property may be separate entries
  // under the same id.
  auto member = std::find_if(table.Members().begin(), table.Members().end(),
                             [&](const DispatchMember& m) { return m.id == id && m.kind == kind; });
  bool found = member != table.Members().end();
  bool isPut = kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef;
  // A put carries the new value as one more argument than the member declares: with argCount 0 a
  // get takes none and a put takes one.
  size_t expectedArgs = found ? static_cast<size_t>(member->argCount) + (isPut ? 1 : 0) : 0;
  // A marker value: if a put leaves anything else here, it wrote a result.
  Variant result(int32_t{0x5EED});
  ExcepInfo error;
  HRESULT status = E_FAIL;
  try {
    status = table.Invoke(id, kind, args, withResult ? &result : nullptr, withError ? &error : nullptr);
  } catch (const std::exception& e) {
    FuzzFail(std::string("Invoke threw: ") + e.what());
  } catch (...) {
    FuzzFail("Invoke threw something");
  }
  FuzzCheck(IsKnownStatus(status), "Invoke gave the unknown status " + std::to_string(status));
  // The missing member is judged first, because expectedArgs means something only for a member
  // that was found.
  if (!found) FuzzCheck(status == DISP_E_MEMBERNOTFOUND, "a missing member answered " + std::to_string(status));
  else if (args.size() != expectedArgs) FuzzCheck(status == DISP_E_BADPARAMCOUNT, "a wrong argument count was taken");
  // These two errors have statuses of their own, DISP_E_OVERFLOW and DISP_E_TYPEMISMATCH, so
  // neither may arrive wrapped as a general exception.
  if (status == DISP_E_EXCEPTION && withError)
    FuzzCheck(error.number != ErrorNumber::Overflow && error.number != ErrorNumber::TypeMismatch,
              "an overflow or type mismatch came as an exception");
  if (isPut && withResult) FuzzCheck(result.Equals(Variant(int32_t{0x5EED})), "a put wrote a result");
  return status;
}

// A quarter of the picks are any 32-bit id, a quarter lie in 0 to 13, and half are ids the table
// really has, so that most calls get past the lookup. An empty table gives 0, as a remainder by
// zero is undefined.
DISPID AnyId(FuzzInput& in, size_t target) {
  const auto& members = TableOf(target).Members();
  switch (in.SmallBelow(4)) {
    case 0: return in.I32();
    case 1: return static_cast<DISPID>(in.SmallBelow(14));
    default: return members.empty() ? 0 : members[in.Byte() % members.size()].id;
  }
}

InvokeKind AnyKind(FuzzInput& in) {
  static const InvokeKind kinds[] = {InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyPut,
                                     InvokeKind::PropertyPutRef};
  // One time in eight the kind is a raw 16-bit number, which need not be an enumerator;
  // CheckedInvoke then finds no such member and expects DISP_E_MEMBERNOTFOUND.
  if (in.SmallBelow(8) == 0) return static_cast<InvokeKind>(in.U16());
  return kinds[in.SmallBelow(4)];
}

std::vector<Variant> AnyArgs(FuzzInput& in) {
  std::vector<Variant> args;
  for (uint8_t n = in.SmallBelow(5); n > 0; --n) args.push_back(AnyVariant(in, run->arena, run->object));
  return args;
}

// Each choice is read in a statement of its own: as arguments of one call they could be evaluated
// in any order, and the same input would mean different calls under different compilers. Runs from
// Step and, nested, from HandlerScript.
void RandomInvoke(FuzzInput& in) {
  size_t target = in.Byte() % run->controls.size();
  DISPID id = AnyId(in, target);
  InvokeKind kind = AnyKind(in);
  std::vector<Variant> args = AnyArgs(in);
  bool withResult = in.SmallBelow(8) != 0;
  bool withError = in.SmallBelow(8) != 0;
  CheckedInvoke(target, id, kind, args, withResult, withError);
}

// What the host's handler does inside an event or a notification; it may throw, which the control's
// caller sees as the failure of the call that raised it.
void HandlerScript(ControlSite* site, std::vector<Variant>* args) {
  FuzzInput& in = *run->in;
  if (run->sinkDepth >= MaxSinkDepth) return;
  ++run->sinkDepth;
  // Lowers the depth in a destructor because case 3 leaves by throwing; a missed decrement would
  // silence the handlers for the rest of the run.
  struct Leave {
    ~Leave() { --run->sinkDepth; }
  } leave;
  for (uint8_t n = in.SmallBelow(4); n > 0; --n) {
    switch (in.SmallBelow(8)) {
      case 0:
        // args is null for a property notification and may be empty for an event; both are ruled
        // out before the remainder is taken.
        if (args && !args->empty()) (*args)[in.Byte() % args->size()].Assign(AnyPlainVariant(in, run->object));
        break;
      case 1: RandomInvoke(in); break;
      case 2: {
        ControlSite* victim = in.Bool() && site ? site : run->host->Find(ControlNames[in.SmallBelow(3)]);
        if (victim) run->host->Remove(*victim);
        break;
      }
      case 3: throw Error(in.Byte(), "the host's handler failed");
      case 4:
        if (!run->windows.empty()) {
          HWND window = run->windows[in.Byte() % run->windows.size()];
          // SendMessageA returns only after the window has handled the message, so a Subclass
          // hooked to this window can raise an event and re-enter this function.
          SendMessageA(window, WM_USER + in.SmallBelow(4), 0, 0);
        }
        break;
      default: break;
    }
  }
}

void SetUpRun(Run& r) {
  r.host = std::make_unique<FormHost>();
  // The handlers are set before any control is added, so events raised during Add already reach
  // the script.
  r.host->onEvent = [](ControlSite& site, int32_t, std::vector<Variant>& args) { HandlerScript(&site, &args); };
  r.host->onPropertyChanged = [](ControlSite& site, const std::string&) { HandlerScript(&site, nullptr); };
  auto probe = ProbeControl::Create();
  auto hook = subclass::Subclass::Create();
  r.host->Add(probe, ControlNames[0], 0, 0, 1200, 600);
  r.host->Add(hook, ControlNames[1], 0, 700, 450, 450);
  // The order is relied on elsewhere: PutThenGet expects the probe at 0, the Subclass at 1 and the
  // colour button at 2, and Step casts entry 1 to Subclass.
  r.controls = {probe, hook};
#ifdef QM_FUZZ_HAS_COLORBUTTON
  auto color = colorbutton::ColorButton::Create();
  r.host->Add(color, ControlNames[2], 1300, 0, 600, 400);
  r.controls.push_back(color);
#endif
  // Points at the probe's dispatch but shares ownership of the probe itself, so a variant holding
  // a copy keeps the whole control alive.
  r.object = std::shared_ptr<IDispatch>(probe, &probe->Dispatch());
  for (int i = 0; i < 2; ++i) r.windows.push_back(CreateWindowExA(0, TargetClass, "", 0, 0, 0, 10, 10, 0));
}

std::string MangledName(FuzzInput& in, size_t target) {
  const auto& members = TableOf(target).Members();
  if (members.empty() || in.SmallBelow(4) == 0) return in.Text(10);
  std::string name = members[in.Byte() % members.size()].name;
  // Flips letters to upper case at random, "Caption" to "CaPtiOn" for instance, since the lookup
  // must ignore case. The cast to unsigned char is needed because toupper is undefined for
  // negative values.
  for (char& c : name)
    if (in.Bool()) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void CheckNames(FuzzInput& in) {
  size_t target = in.Byte() % run->controls.size();
  std::string name = MangledName(in, target);
  // A marker: should the call answer S_OK without writing an id, as with the null pointer below,
  // -7 matches no member unless one has that id, and the last check fails.
  DISPID id = -7;
  HRESULT status = TableOf(target).GetIDsOfNames(name, in.SmallBelow(8) == 0 ? nullptr : &id);
  FuzzCheck(status == S_OK || status == DISP_E_UNKNOWNNAME || status == E_POINTER, "GetIDsOfNames gave an odd status");
  if (status != S_OK) return;
  bool matches = false;
  for (const auto& m : TableOf(target).Members()) {
    // Sizes are compared first, as std::equal would otherwise read past the end of a shorter
    // member name.
    bool same = m.name.size() == name.size() &&
                std::equal(name.begin(), name.end(), m.name.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                });
    // One name may have several entries, such as a get and a put, so a single entry with this id
    // is enough.
    matches = matches || (same && m.id == id);
  }
  FuzzCheck(matches, "GetIDsOfNames gave an id of another name");
}

// Calls by name from run-time code fail only with qm::Error.
void ByName(FuzzInput& in) {
  size_t target = in.Byte() % run->controls.size();
  std::string name = MangledName(in, target);
  IDispatch& d = run->controls[target]->Dispatch();
  try {
    std::vector<Variant> args = AnyArgs(in);
    switch (in.SmallBelow(4)) {
      case 0: GetProperty(d, name, args); break;
      case 1: PutProperty(d, name, AnyVariant(in, run->arena, run->object), args); break;
      case 2: PutPropertyRef(d, name, AnyVariant(in, run->arena, run->object)); break;
      default: CallMethod(d, name, args); break;
    }
  } catch (const Error&) {
  } catch (const std::exception& e) {
    FuzzFail(std::string("a call by name threw something other than qm::Error: ") + e.what());
  }
}

// Put, then get: the property reads back as the value converted, or as before when the put failed.
void PutThenGet(FuzzInput& in) {
  enum class Expect { Int16, Boolean, Text, Int32 };
  struct Case {
    size_t target;
    std::string name;
    Expect expect;
  };
  std::vector<Case> cases = {{0, "Number", Expect::Int16},
                             {0, "Flag", Expect::Boolean},
                             {0, "Caption", Expect::Text},
                             {1, "hwnd", Expect::Int32}};
  if (run->controls.size() > 2) cases.push_back({2, "SelectedColor", Expect::Int32});
  const Case& c = cases[in.Byte() % cases.size()];
  DispatchTable& table = TableOf(c.target);
  DISPID id = 0;
  FuzzCheck(table.GetIDsOfNames(c.name, &id) == S_OK, "a documented property has no id");
  std::vector<Variant> none;
  Variant before;
  if (table.Invoke(id, InvokeKind::PropertyGet, none, &before, nullptr) != S_OK) return;
  Variant value = AnyPlainVariant(in, run->object);
  std::vector<Variant> args{value};
  // Notification handlers may re-enter and change the property; they stay quiet for this check.
  int depth = run->sinkDepth;
  // At the maximum depth HandlerScript returns at once, without reading input. The old depth is
  // put back before the checks.
  run->sinkDepth = MaxSinkDepth;
  HRESULT put = table.Invoke(id, InvokeKind::PropertyPut, args, nullptr, nullptr);
  Variant after;
  HRESULT get = table.Invoke(id, InvokeKind::PropertyGet, none, &after, nullptr);
  run->sinkDepth = depth;
  FuzzCheck(get == S_OK, "a property could not be read after a put");
  if (put != S_OK) {
    FuzzCheck(after.Equals(before), "a failed put changed the property " + c.name);
    return;
  }
  // Reached only after a successful put, so the value must convert to the property's type: 5 put
  // into Flag is expected back as True.
  Variant expected = c.expect == Expect::Int16     ? Variant(value.ToInt16())
                     : c.expect == Expect::Boolean ? Variant::Boolean(value.ToBool())
                     : c.expect == Expect::Text    ? Variant(value.ToString())
                                                   : Variant(value.ToInt32());
  FuzzCheck(after.Equals(expected), "the property " + c.name + " does not read back as the value put");
}

// One step read from the input.
void Step(FuzzInput& in, Run& r) {
  // Three of the twelve choices are random invokes; 11 falls to the default, which checks
  // conversions just as 6 does.
  switch (in.SmallBelow(12)) {
    case 0:
    case 1:
    case 2: RandomInvoke(in); break;
    case 3: CheckNames(in); break;
    case 4: PutThenGet(in); break;
    case 5: ByName(in); break;
    case 6: CheckConversions(AnyVariant(in, r.arena, r.object)); break;
    case 7: {
      bool typed = false;
      // Fills typed before the next statement reads it; within a single call the order of the two
      // would be unspecified.
      Variant target = AnyVariant(in, r.arena, r.object, &typed);
      CheckAssign(target, AnyVariant(in, r.arena, r.object), typed);
      break;
    }
    case 8: {
      HWND window = r.windows[in.Byte() % r.windows.size()];
      // The same four messages that case 9 hooks, so a message sent here can meet a hook set by an
      // earlier step.
      UINT msg = WM_USER + in.SmallBelow(4);
      WPARAM wParam = in.I32();
      SendMessageA(window, msg, wParam, in.I32());
      break;
    }
    case 9: {
      // Point the Subclass at one of the windows and take one of the messages sent to them.
      auto& hook = static_cast<qm::subclass::Subclass&>(*r.controls[1]);
      hook.Sethwnd(in.Bool() ? r.windows[in.Byte() % r.windows.size()] : 0);
      int32_t msg = static_cast<int32_t>(WM_USER + in.SmallBelow(4));
      hook.SetMessages(msg, in.Bool());
      break;
    }
    case 10: PumpMessages(); break;
    default: {
      Variant v = AnyVariant(in, r.arena, r.object);
      CheckConversions(v);
      break;
    }
  }
}

}  // namespace
}  // namespace qm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  using namespace qm::platform;
  // The fuzzer calls this function many times in one process, and the window class is registered
  // only the first time.
  static bool registered = false;
  if (!registered) {
    RegisterClassA(TargetClass, &TargetProc);
    registered = true;
  }
  FuzzInput in(data, size);
  Run r;
  r.in = &in;
  run = &r;
  SetUpRun(r);
  // Handlers read from the same input, so one step may use up all that is left; the cap of 200
  // bounds the time of long inputs.
  for (int steps = 0; !in.Empty() && steps < 200; ++steps) {
    Step(in, r);
  }
  // The host goes first, while run, the input and the controls still exist for any handler it
  // raises. object goes after controls because it still owns the probe. Only then are the windows
  // reset and the hooks counted.
  r.host.reset();
  r.controls.clear();
  r.object.reset();
  ResetWindowLayer();
  // A leftover entry would carry over into the next input, whose result would then depend on this
  // one.
  FuzzCheck(qm::subclass::WinProc::HookCount() == 0, "hook entries are left after every window went");
  run = nullptr;
  return 0;
}
