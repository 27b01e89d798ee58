// The standard font page: installed faces from fontconfig, the page's layout, loading and applying the Font.
#include "platform/container/FontPage.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>

#include "platform/automation/Dispatch.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

// Lets the user choose a font for the first selected control. PageInitialize fills the face and
// size lists, so it has to run before PageSelectionChanged, which copies the control's font into
// loaded_ and selects its values. ChosenFont lays the controls' values over a copy of loaded_ and
// serves both the sample and PageApplyChanges. The lists and check boxes report to Edited, which
// showing_ silences while the page sets them itself.
constexpr float PageWidthTwips = 5925;
constexpr float PageHeightTwips = 3495;
constexpr float SampleTop = 300, SampleBottom = 120;  // the sample frame's room above and below its text

bool LessNoCase(const std::string& a, const std::string& b) {
  // Compares byte by byte. The cast is needed because std::tolower is undefined for negative
  // values, which UTF-8 bytes above 127 are where char is signed.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Built on the sort order itself, so names equal here, such as "Arial" and "ARIAL", end up side by
// side after sorting.
bool SameNoCase(const std::string& a, const std::string& b) { return !LessNoCase(a, b) && !LessNoCase(b, a); }

// The entry before which `value` keeps the list sorted (the list's own order, here case-blind).
template <typename T, typename Less>
int32_t SortedPlace(const std::vector<T>& list, const T& value, Less less) {
  // Gives the index of the first entry not less than the value, or the list's size when it belongs
  // last: 8.25 in 8, 9, 10 gives 1.
  return static_cast<int32_t>(std::lower_bound(list.begin(), list.end(), value, less) - list.begin());
}

std::vector<std::string> FaceNames(const ComboBox& combo) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(std::max(combo.ListCount(), 0)));
  for (int32_t i = 0; i < combo.ListCount(); ++i) names.push_back(ToUtf8(combo.List(i)));
  return names;
}

}  // namespace

std::vector<std::string> InstalledFaces() {
  std::vector<std::string> faces;
  EnsureFontConfiguration();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // A family may carry several names (its localised or style-grouped ones): the first is its own.
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family && *family)
        faces.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(faces.begin(), faces.end(), LessNoCase);
  faces.erase(std::unique(faces.begin(), faces.end(), SameNoCase), faces.end());
  return faces;
}

std::u16string FormatPoints(double points) {
  // Rounds to whole hundredths, and to_chars then writes the shortest form: 8.254 becomes 825,
  // then "8.25", while 10 gives "10".
  double hundredths = RoundHalfEvenValue(points * 100) / 100;
  char text[32];
  auto [end, status] = std::to_chars(text, text + sizeof text, hundredths);
  if (status != std::errc()) return u"?";
  return ToUtf16(std::string(text, end));
}

FontPage::FontPage() : PropertyPage(u"Font", PageWidthTwips, PageHeightTwips) {
  PlaceControls();
  WireEdits();
}

void FontPage::PlaceControls() {
  lblFace.Move(120, 120, 2760, 255);
  cboFace.Move(120, 375, 2760, 315);
  cboFace.SetTabIndex(0);
  lblSize.Move(3000, 120, 1080, 255);
  cboSize.Move(3000, 375, 1080, 315);
  cboSize.SetTabIndex(1);
  fraStyle.Move(120, 900, 2760, 2475);
  int32_t tab = 2;
  float top = 360;
  for (CheckBox* box : {&chkBold, &chkItalic, &chkUnderline, &chkStrikethrough}) {
    box->Move(240, top, 2400, 285);
    box->SetTabIndex(tab++);
    top += 420;
  }
  fraSample.Move(3000, 900, 2805, 2475);
  lblSample.SetAlignment(Alignment::Center);
  for (Control* c :
       std::initializer_list<Control*>{&lblFace, &cboFace, &lblSize, &cboSize, &fraStyle, &chkBold, &chkItalic,
                                       &chkUnderline, &chkStrikethrough, &fraSample, &lblSample})
    c->SetVisible(true);
}

void FontPage::WireEdits() {
  cboFace.onClick = [this] { Edited(); };
  cboSize.onClick = [this] { Edited(); };
  for (CheckBox* box : {&chkBold, &chkItalic, &chkUnderline, &chkStrikethrough}) box->onClick = [this] { Edited(); };
}

void FontPage::PageInitialize() {
  cboFace.Clear();
  for (const std::string& face : InstalledFaces()) cboFace.AddItem(ToUtf16(face));
  cboSize.Clear();
  // Entry i of cboSize stands for sizes_[i], so both are cleared, filled and inserted into
  // together.
  sizes_.clear();
  for (double size : StandardFontSizes) {
    sizes_.push_back(size);
    cboSize.AddItem(FormatPoints(size));
  }
}

void FontPage::PageSelectionChanged() {
  Variant value = GetProperty(*SelectedControl(), "Font");
  FontPtr font = value.IsEmpty() || value.IsNull() ? nullptr : value.ToFont();
  loaded_ = font ? font->Clone() : Font::Create();
  // Setting the controls below can raise their onClick. Without this flag Edited would mark the
  // page changed, and draw the sample from half-set controls, although the user touched nothing.
  showing_ = true;
  SelectFace(loaded_->Name());
  SelectSize(loaded_->Size());
  chkBold.SetValue(loaded_->Bold() ? 1 : 0);
  chkItalic.SetValue(loaded_->Italic() ? 1 : 0);
  chkUnderline.SetValue(loaded_->Underline() ? 1 : 0);
  chkStrikethrough.SetValue(loaded_->Strikethrough() ? 1 : 0);
  showing_ = false;
  // Edited did nothing while showing_ was set, so the sample is brought up to date here.
  UpdateSample();
}

void FontPage::PageApplyChanges() { PutPropertyRef(*SelectedControl(), "Font", Variant(ChosenFont())); }

FontPtr FontPage::ChosenFont() const {
  // Starting from a copy keeps the attributes the page has no control for. Before the first
  // PageSelectionChanged there is no loaded font, and a new one stands in.
  FontPtr font = loaded_ ? loaded_->Clone() : Font::Create();
  if (cboFace.ListIndex() >= 0) font->SetName(ToUtf8(cboFace.Text()));
  // Takes the number from sizes_ and not from the rounded text, so a size of 8.254 shown as "8.25"
  // is applied as 8.254.
  if (cboSize.ListIndex() >= 0) font->SetSize(sizes_[static_cast<size_t>(cboSize.ListIndex())]);
  // Bold is set only when changed, so that a weight such as light or semibold survives an apply.
  if ((chkBold.Value() != 0) != font->Bold()) font->SetBold(chkBold.Value() != 0);
  font->SetItalic(chkItalic.Value() != 0);
  font->SetUnderline(chkUnderline.Value() != 0);
  font->SetStrikethrough(chkStrikethrough.Value() != 0);
  return font;
}

void FontPage::SelectFace(const std::string& name) {
  std::vector<std::string> names = FaceNames(cboFace);
  auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameNoCase(n, name); });
  if (found != names.end()) {
    cboFace.SetListIndex(static_cast<int32_t>(found - names.begin()));
    return;
  }
  // A face that is not installed (a stored form from elsewhere) is shown and kept as it is.
  int32_t place = SortedPlace(names, name, LessNoCase);
  // Inserting at the sorted place keeps the list in order for the next such search; the entry
  // stays until PageInitialize clears the list.
  cboFace.AddItem(ToUtf16(name), place);
  cboFace.SetListIndex(place);
}

void FontPage::SelectSize(double points) {
  auto found = std::find(sizes_.begin(), sizes_.end(), points);
  if (found == sizes_.end()) {
    // The iterator is taken anew because insert invalidates the old one. The same index goes to
    // the list: 8.25 lands at 1 in both, between 8 and 9.
    found = sizes_.insert(sizes_.begin() + SortedPlace(sizes_, points, std::less<double>()), points);
    cboSize.AddItem(FormatPoints(points), static_cast<int32_t>(found - sizes_.begin()));
  }
  cboSize.SetListIndex(static_cast<int32_t>(found - sizes_.begin()));
}

void FontPage::Edited() {
  if (showing_) return;
  UpdateSample();
  Site().MarkPageChanged();
}

void FontPage::UpdateSample() {
  FontPtr font = ChosenFont();
  // The sample sits in the middle of its frame, whatever its size.
  const ScreenMetrics& screen = GetScreen();
  // The text is measured in pixels, the label is placed in twips.
  const float lineHeight = static_cast<float>(MeasureText(*font, screen.dpi, ToUtf8(lblSample.Caption())).height) *
                           screen.TwipsPerPixelY();
  // A frame 2475 high leaves 2055. A line of 255 then starts at 300 + 900 = 1200; one of 3000
  // starts at 300 and is cut to 2055.
  const float room = fraSample.Height() - SampleTop - SampleBottom;
  const float top = SampleTop + std::max(0.0f, (room - lineHeight) / 2);
  lblSample.Move(120, top, fraSample.Width() - 240, std::min(lineHeight, room));
  lblSample.SetFont(font);
}

}  // namespace qm::platform
