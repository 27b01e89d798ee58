// A host reads the picture of a placed calendar: its size in pixels, its pixels in control colours, a PNG file.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HostCalendarFixture.h"

namespace host {
namespace {

// The pixels of a placed control, read at the size the form gives.
std::vector<uint32_t> PictureOf(IForm& form, IUnknown* control, int32_t& width, int32_t& height) {
  EXPECT_EQ(form.GetPictureSize(control, &width, &height), S_OK);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  EXPECT_EQ(form.GetPicture(control, width, height, pixels.data()), S_OK);
  return pixels;
}

// A colour whose three channels differ, so that swapped red and blue show.
constexpr OLE_COLOR Orange = 0x1080F0;
constexpr OLE_COLOR OrangeSwapped = 0xF08010;
constexpr OLE_COLOR Teal = 0x909000;

TEST_F(HostCalendar, ThePictureHasTheGrantedSizeAndShowsTheSelectionInItsColour) {
  ASSERT_EQ(calendar_->put_SelectedBackColor(Orange), S_OK);
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels = PictureOf(*form_, calendar_.Get(), width, height);
  // 4200 x 3600 twips at 15 twips a pixel.
  EXPECT_EQ(width, 280);
  EXPECT_EQ(height, 240);
  const auto orange = std::count(pixels.begin(), pixels.end(), Orange);
  EXPECT_GT(orange, 100) << "the selected day's cell is filled in SelectedBackColor";
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), OrangeSwapped), 0);

  // Another colour shows on the next picture, in place of the first.
  ASSERT_EQ(calendar_->put_SelectedBackColor(Teal), S_OK);
  pixels = PictureOf(*form_, calendar_.Get(), width, height);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Orange), 0);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Teal), orange);
}

TEST_F(HostCalendar, PicturesRefuseAnotherSizeAControlNotPlacedAndMissingPointers) {
  int32_t width = 0, height = 0;
  ASSERT_EQ(form_->GetPictureSize(calendar_.Get(), &width, &height), S_OK);
  std::vector<uint32_t> pixels(static_cast<size_t>(width + 1) * static_cast<size_t>(height));
  EXPECT_EQ(form_->GetPicture(calendar_.Get(), width + 1, height, pixels.data()), E_INVALIDARG);
  EXPECT_EQ(form_->GetPicture(calendar_.Get(), width, height, nullptr), E_POINTER);
  EXPECT_EQ(form_->GetPictureSize(calendar_.Get(), nullptr, &height), E_POINTER);

  Ref<_qmCalendar> loose = Create<_qmCalendar>(qmCalendarClassId);
  EXPECT_EQ(form_->GetPictureSize(loose.Get(), &width, &height), E_INVALIDARG);
  EXPECT_EQ(form_->SavePicture(loose.Get(), "unused.png"), E_INVALIDARG);
  EXPECT_EQ(form_->SavePicture(calendar_.Get(), nullptr), E_POINTER);
}

TEST_F(HostCalendar, SavePictureWritesAPngOfThePictureOrFails) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-picture-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string path = (folder / "calendar.png").string();
  ASSERT_EQ(form_->SavePicture(calendar_.Get(), path.c_str()), S_OK);
  // The PNG signature, then the header chunk's width and height, big-endian.
  std::ifstream png(path, std::ios::binary);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 280);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 240);
  png.close();
  std::filesystem::remove_all(folder);

  EXPECT_EQ(form_->SavePicture(calendar_.Get(), (folder / "gone" / "calendar.png").string().c_str()), E_FAIL);
}

}  // namespace
}  // namespace host
