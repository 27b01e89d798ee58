// Fuzz target of the form-file reader: a refused file changes neither the form nor the file; an accepted one
// saves, reloads to the same settings and saves to the same bytes; too deep or too large files are refused.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ProbeControl.h"
#include "platform/container/FormFile.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"
#ifdef QM_FUZZ_HAS_COLORBUTTON
#include "colorbutton/ColorButton.h"
#endif
#ifdef QM_FUZZ_HAS_CALENDAR
#include "calendar/Calendar.h"
#endif

namespace qm::fuzz {
namespace {

using namespace qm::platform;
using nlohmann::ordered_json;

const char* const ClassNames[] = {"FuzzProbe", "ColorButton", "Nope", "", "qmCalendar"};
// The probe's keys, then the calendar's.
const char* const StoredKeys[] = {"Number",
                                  "Flag",
                                  "Caption",
                                  "Scale",
                                  "Color",
                                  "Face",
                                  "Item0",
                                  "Item3",
                                  "Other",
                                  "SelectedForeColor",
                                  "SelectedBackColor",
                                  "DblClckEvent",
                                  "SnglClckEvent",
                                  "ReturnkeyEvent",
                                  "Language",
                                  "FirstDayOfWeek",
                                  "Font",
                                  "ToolTipText"};
constexpr uint8_t StoredKeyCount = sizeof StoredKeys / sizeof StoredKeys[0];

// Mostly a known class: calendars most often, the probe and the colour button, now and then one that is unknown.
const char* AnyClassName(FuzzInput& in) {
  const uint8_t pick = in.SmallBelow(8);
  if (pick % 4 == 3) return ClassNames[2];
  return pick >= 4 ? ClassNames[4] : ClassNames[in.SmallBelow(2)];
}

// A folder of this process for the form files, removed at exit.
const std::string& Folder() { return FuzzFolder("form"); }

std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FuzzCheck(static_cast<bool>(out), "cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The deepest nesting of lists and objects in JSON text, strings skipped, counted independently of the parser.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Every property a control shows without arguments, read through its dispatch, plus its place: what a
// reloaded form must give back. Built by appending (GCC 12 warns falsely on a literal added to a temporary).
std::string Settings(FormHost& host) {
  std::string out;
  for (const auto& site : host.Controls()) {
    out.append(site->Control().ClassName()).append(" ").append(site->Name()).append(" ");
    out.append(std::to_string(site->Left())).append(",").append(std::to_string(site->Top())).append(",");
    out.append(std::to_string(site->Width())).append(",").append(std::to_string(site->Height()));
    auto* table = dynamic_cast<DispatchTable*>(&site->Control().Dispatch());
    for (const DispatchMember& m : table ? table->Members() : std::vector<DispatchMember>{}) {
      if (m.kind != InvokeKind::PropertyGet || m.argCount != 0) continue;
      std::vector<Variant> none;
      Variant value;
      HRESULT status = table->Invoke(m.id, m.kind, none, &value, nullptr);
      out.append(" ").append(m.name).append("=").append(std::to_string(status)).append(":");
      out.append(std::to_string(static_cast<int>(value.Type())));
      try {
        out.append(":").append(ToUtf8(value.ToString()));
      } catch (const Error&) {
      }
    }
    if (auto* probe = dynamic_cast<ProbeControl*>(&site->Control())) out.append(" ").append(probe->Settings());
    out += "\n";
  }
  return out;
}

ordered_json AnyJsonValue(FuzzInput& in, int depth) {
  switch (in.SmallBelow(depth > 2 ? 6 : 8)) {
    case 0: return nullptr;
    case 1: return in.Bool();
    case 2: return in.I32() >> in.SmallBelow(32);
    case 3: return in.U64();
    case 4: {
      double d = in.AnyDouble();
      if (std::isfinite(d) && in.Bool()) return d;
      const double whole = in.I32();
      return whole / (1 + in.Byte());
    }
    case 5: return in.Text(10);
    case 6: {
      ordered_json font = {{"font", in.Bool() ? "DejaVu Sans" : in.Text(6)}};
      for (const char* key : {"size", "bold", "italic", "underline", "strikethrough", "weight"})
        if (in.Bool()) font[key] = AnyJsonValue(in, depth + 1);
      return font;
    }
    default: return ordered_json::array({AnyJsonValue(in, depth + 1)});
  }
}

// A form file built from choices: mostly well formed, so that the loading code past the parser is reached.
std::string BuiltForm(FuzzInput& in) {
  ordered_json doc = {{"format", in.SmallBelow(16) ? "qmcontrols-form" : "other"},
                      {"version", in.SmallBelow(16) ? 1 : 2}};
  ordered_json controls = ordered_json::array();
  for (uint8_t n = in.SmallBelow(4); n > 0; --n) {
    ordered_json c = {{"class", AnyClassName(in)},
                      {"name", in.Bool() ? "C" + std::to_string(in.SmallBelow(4)) : in.Text(4)}};
    for (const char* key : {"left", "top", "width", "height"})
      if (in.Bool()) c[key] = in.SmallBelow(8) ? ordered_json(in.U16()) : AnyJsonValue(in, 1);
    if (in.SmallBelow(4) == 0) c["tooltip"] = in.Text(8);
    ordered_json properties = ordered_json::object();
    for (uint8_t k = in.SmallBelow(5); k > 0; --k) {
      const char* key = StoredKeys[in.Byte() % StoredKeyCount];
      properties[key] = AnyJsonValue(in, 1);
    }
    if (in.SmallBelow(4)) properties["SelectedColor"] = AnyJsonValue(in, 1);
    c["properties"] = properties;
    controls.push_back(c);
  }
  doc["controls"] = controls;
  // Text from the input may be no UTF-8: it is replaced here, and the raw inputs reach the parser with it.
  std::string text = doc.dump(in.Bool() ? 2 : -1, ' ', false, ordered_json::error_handler_t::replace);
  // A few bytes changed afterwards reach the parser's own error paths.
  for (uint8_t n = in.SmallBelow(3) == 0 ? in.SmallBelow(4) : 0; n > 0 && !text.empty(); --n) {
    size_t at = in.U16() % text.size();
    text[at] = static_cast<char>(in.Byte());
  }
  return text;
}

// Input that starts with a printable byte is the file itself; a control byte first chooses a built form
// (0 to 29), one far deeper than the limit (30) or one larger than the limit (31).
std::string InputText(FuzzInput& in) {
  if (in.Peek() >= 0x20) return in.Rest();
  uint8_t mode = in.Byte();
  if (mode == 30) {
    std::string text(1000u + in.U16(), '[');
    return text + in.Rest();
  }
  if (mode == 31) {
    std::string text = in.Rest();
    text.resize(FormFileMaxBytes + 1 + in.Byte(), ' ');
    return text;
  }
  return BuiltForm(in);
}

void StartForm(FormHost& host) {
  host.Add(ProbeControl::Create(), "Before", 0, 0, 900, 600);
#ifdef QM_FUZZ_HAS_COLORBUTTON
  host.Add(colorbutton::ColorButton::Create(), "Colour", 1000, 0, 600, 400);
#endif
#ifdef QM_FUZZ_HAS_CALENDAR
  host.Add(calendar::qmCalendar::Create(), "Calendar", 0, 700, 4200, 3600);
#endif
}

void CheckRefused(FormHost& host, const std::vector<ControlSite*>& sitesBefore, const std::string& settingsBefore,
                  const std::string& savedBefore, const std::string& inputPath, const std::string& text) {
  std::vector<ControlSite*> sites;
  for (const auto& s : host.Controls()) sites.push_back(s.get());
  FuzzCheck(sites == sitesBefore, "a refused form file changed the controls");
  FuzzCheck(Settings(host) == settingsBefore, "a refused form file changed the controls' settings");
  FuzzCheck(ReadBytes(inputPath) == text, "loading changed the form file on disk");
  host.Save(PathOf("after-refusal.json"));
  FuzzCheck(ReadBytes(PathOf("after-refusal.json")) == savedBefore, "the form saves otherwise after a refused file");
}

void CheckAccepted(FormHost& host, const std::string& text) {
  FuzzCheck(text.size() <= FormFileMaxBytes, "a file larger than the limit was accepted");
  FuzzCheck(NestingDepth(text) <= FormFileMaxDepth, "a file nested deeper than the limit was accepted");
  std::string settings = Settings(host);
  host.Save(PathOf("a.json"));
  std::string saved = ReadBytes(PathOf("a.json"));
  host.Save(PathOf("a2.json"));
  FuzzCheck(ReadBytes(PathOf("a2.json")) == saved, "saving twice gave different bytes");
  try {
    host.Load(PathOf("a.json"));
  } catch (const Error& e) {
    FuzzFail(std::string("a saved form does not load: ") + e.what());
  }
  FuzzCheck(Settings(host) == settings, "a reloaded form has other settings:\n" + settings + "---\n" + Settings(host));
  host.Save(PathOf("b.json"));
  FuzzCheck(ReadBytes(PathOf("b.json")) == saved, "a reloaded form saves to other bytes");
}

}  // namespace
}  // namespace qm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  using namespace qm::platform;
  static bool registered = false;
  if (!registered) {
    RegisterProbeControlClass();
#ifdef QM_FUZZ_HAS_COLORBUTTON
    qm::colorbutton::RegisterColorButtonClass();
#endif
#ifdef QM_FUZZ_HAS_CALENDAR
    qm::calendar::RegisterCalendarClass();
#endif
    registered = true;
  }
  FuzzInput in(data, size);
  std::string text = InputText(in);
  {
    FormHost host;
    StartForm(host);
    host.Save(PathOf("before.json"));
    std::string savedBefore = ReadBytes(PathOf("before.json"));
    std::string settingsBefore = Settings(host);
    std::vector<ControlSite*> sitesBefore;
    for (const auto& s : host.Controls()) sitesBefore.push_back(s.get());
    std::string inputPath = PathOf("input.json");
    WriteBytes(inputPath, text);
    bool accepted = false;
    try {
      host.Load(inputPath);
      accepted = true;
    } catch (const qm::Error& e) {
      FuzzTrace(std::string("refused: ") + e.what());
      FuzzCheck(std::string(e.what()).find(inputPath) != std::string::npos, "a refusal does not name the file");
    } catch (const std::exception& e) {
      FuzzFail(std::string("loading threw something other than qm::Error: ") + e.what());
    }
    if (accepted) FuzzTrace("accepted:\n" + Settings(host));
    if (accepted) CheckAccepted(host, text);
    else CheckRefused(host, sitesBefore, settingsBefore, savedBefore, inputPath, text);
  }
  ResetWindowLayer();
  return 0;
}
