#include "tests/support/system/SystemFixture.h"

#include "start/GlobalData.h"
#include "start/PublisherSettings.h"

SystemFixture::SystemFixture() {
  log_ = std::make_unique<engine::ScopedLogCapture>();
  std::string error;
  auto settings = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error);
  if (!settings) ADD_FAILURE() << error;
  GlobalData::applySettings(settings.value_or(PublisherSettings{}));
  GlobalData::resetForTests();
  wall_ = std::make_shared<engine::ManualWallClock>(kStartMillis);
  engine_ = std::make_unique<engine::Engine>(wall_, kSeed);
}

SystemFixture::~SystemFixture() {
  engine_.reset();
  GlobalData::resetForTests();
  log_.reset();
}

void SystemFixture::stepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    wall_->advanceSeconds(dt);
    engine_->step(dt);
  }
}
