// The process's fontconfig configuration: the desktop's as the library reads it, or a few known font files.
#include "platform/draw/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace qm::platform {

namespace {

std::mutex configuring;
// A configuration of ours is current (the library cannot be asked without loading its own).
bool configured = false;

// The rendering and style rules of a desktop's default configuration that matter for the faces a program pins;
// the folders and caches go before them.
constexpr const char* PinnedRules = R"(
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

// The system's font caches, then the user's, as a default configuration names them.
constexpr const char* CacheFolders = R"(
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
)";

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

bool HasAny(FcStrList* list) {
  const bool any = list && FcStrListNext(list) != nullptr;
  if (list) FcStrListDone(list);
  return any;
}

// The configuration file with its includes and the fonts of its folders, or nothing where the library's own start
// would fill in what the file leaves out (no file, no folder, no cache).
ConfigPtr LoadDesktopConfiguration() {
  ConfigPtr config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue)) return nullptr;
  if (!HasAny(FcConfigGetFontDirs(config.get())) || !HasAny(FcConfigGetCacheDirs(config.get()))) return nullptr;
  if (!FcConfigBuildFonts(config.get())) return nullptr;
  return config;
}

// A code point of UTF-16 text at `i`, moving `i` past it; a lone surrogate is itself.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000)
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i++] - 0xDC00);
  return unit;
}

// Whether every character of the text that is drawn (not a control character) is in one of the fonts.
bool Covers(FcFontSet* fonts, std::u16string_view texts) {
  for (size_t i = 0; i < texts.size();) {
    const char32_t c = NextCodePoint(texts, i);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
    bool found = false;
    for (int f = 0; f < fonts->nfont && !found; ++f) {
      FcCharSet* charset = nullptr;
      found = FcPatternGetCharSet(fonts->fonts[f], FC_CHARSET, 0, &charset) == FcResultMatch &&
              FcCharSetHasChar(charset, static_cast<FcChar32>(c));
    }
    if (!found) return false;
  }
  return true;
}

bool HasFamily(FcFontSet* fonts, const std::string& family) {
  for (int f = 0; f < fonts->nfont; ++f) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (name && FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  }
  return false;
}

}  // namespace

void EnsureFontConfiguration() {
  const std::lock_guard<std::mutex> hold(configuring);
  if (configured) return;
  configured = true;
  // The current configuration holds its own reference to what is set.
  if (ConfigPtr config = LoadDesktopConfiguration()) FcConfigSetCurrent(config.get());
  else FcInit();
}

bool PinFonts(const PinnedFonts& fonts) {
  const std::lock_guard<std::mutex> hold(configuring);
  if (configured || fonts.folders.empty()) return false;
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const std::string& folder : fonts.folders) xml += "  <dir>" + XmlEscaped(folder) + "</dir>\n";
  xml += CacheFolders;
  xml += PinnedRules;
  ConfigPtr config(FcConfigCreate());
  if (!config || !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config.get()))
    return false;
  FcFontSet* found = FcConfigGetFonts(config.get(), FcSetSystem);
  if (!found || found->nfont == 0 || !Covers(found, fonts.texts)) return false;
  for (const std::string& family : fonts.families)
    if (!HasFamily(found, family)) return false;
  configured = FcConfigSetCurrent(config.get()) == FcTrue;
  return configured;
}

}  // namespace qm::platform
