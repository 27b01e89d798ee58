// A small control for the fuzz targets: typed properties, an indexed one, a font, and methods that raise an
// event, fail in each way a member can, grow the table while called and call back into it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Dispatch.h"
#include "platform/container/UserControl.h"

namespace qm::fuzz {

class ProbeControl : public platform::UserControl, public std::enable_shared_from_this<ProbeControl> {
 public:
  static constexpr const char* RegisteredName = "FuzzProbe";
  static constexpr platform::DISPID NumberId = 1, FlagId = 2, CaptionId = 3, ScaleId = 4, FaceId = 5, ItemId = 6,
                                    RaiseId = 7, FailId = 8, CrashId = 9, GrowId = 10, NestId = 11;
  static constexpr int32_t ProbeEventId = 1;

  static std::shared_ptr<ProbeControl> Create() { return std::shared_ptr<ProbeControl>(new ProbeControl()); }

  // The settings as one line of text, to compare a control with its reloaded copy.
  std::string Settings() const;

  std::string ClassName() const override { return RegisteredName; }
  void InitProperties() override;
  void ReadProperties(platform::PropertyStore& store) override;
  void WriteProperties(platform::PropertyStore& store) override;
  void Terminate() override { terminated_ = true; }
  platform::IDispatch& Dispatch() override { return dispatch_; }

 protected:
  ProbeControl();

 private:
  void BuildProperties();
  void BuildMethods();
  platform::Variant Raise(std::vector<platform::Variant>& args);

  int16_t number_ = 0;
  bool flag_ = false;
  std::u16string caption_;
  float scale_ = 1.0f;
  platform::FontPtr face_;
  std::array<int32_t, 4> items_{};
  uint32_t color_ = 0x8000000F;
  platform::DispatchTable dispatch_;
  int grown_ = 0;
  int nesting_ = 0;
  bool terminated_ = false;
};

// Registers "FuzzProbe" so that form files can name it.
void RegisterProbeControlClass();

}  // namespace qm::fuzz
