#pragma once
// The three modes of the register panel (the third is spelled so on purpose:
// it is the name the rest of the code base knows).
enum class RegisterType : int {
  REGISTER = 0,
  LOGIN = 1,
  CHANE_PWD = 2,
};
