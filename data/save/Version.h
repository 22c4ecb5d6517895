#pragma once

// The program's version texts.
class Version {
 public:
  static constexpr const char* version = "1.0";
  static constexpr const char* bundleVersion = "2019052801";
};
