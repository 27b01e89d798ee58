// The fault-injection fixture: a calendar on a shown headless form, its drawing recorded, the container's seam.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calendar/Calendar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/ControlSite.h"
#include "platform/container/FormHost.h"
#include "platform/draw/DrawOp.h"
#include "subclass/Subclass.h"

namespace qm::faults::test {

// Fails the k-th call (counting from 1) of one container service while it is in scope; counts every call.
class SiteFault {
 public:
  SiteFault(platform::SiteService service, int failAt);
  ~SiteFault();
  int Calls() const { return calls_; }
  bool Fired() const { return fired_; }

 private:
  platform::SiteService service_;
  int failAt_;
  int calls_ = 0;
  bool fired_ = false;
};

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh calendar placed on the form as "qmCalendar1", recorded into `log`.
  std::shared_ptr<calendar::qmCalendar> PlaceCalendar(const std::string& name = "qmCalendar1");
  // A path in this test's own folder.
  std::string PathOf(const std::string& file) const;
  // Whether anything was drawn or invalidated since the last Quiet() call.
  bool Repainted() const { return !log.empty() || backend->Invalidations() != invalidations_; }
  void Quiet() {
    log.clear();
    invalidations_ = backend->Invalidations();
  }

  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<platform::FormHost> host;
  std::shared_ptr<calendar::qmCalendar> calendar;
  std::shared_ptr<subclass::Subclass> hook;  // a test's Subclass control, when it places one
  platform::DrawLog log;
  std::filesystem::path dir;

 private:
  int64_t invalidations_ = 0;
};

std::string ReadAll(const std::string& path);

}  // namespace qm::faults::test
