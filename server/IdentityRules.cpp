/*
 * Stateless checks on text: two test the form of a phone or identity number without asking whether
 * it was ever issued, and the third counts the code points of a UTF-8 text.
 */
#include "server/IdentityRules.h"

namespace server {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IdentityRules::isMainlandMobile(std::string_view phone) {
  if (phone.size() != 11 || phone[0] != '1' || phone[1] < '3' || phone[1] > '9') return false;
  for (char c : phone)
    if (!isDigit(c)) return false;
  return true;
}

bool IdentityRules::isIdCardNumber(std::string_view number) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  // Indexed by the weighted sum modulo 11: seventeen ones sum to 100, 100 % 11 is 1, so the last
  // character must be '0'.
  static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
  if (number.size() != 18) return false;
  int sum = 0;
  for (int i = 0; i < 17; ++i) {
    if (!isDigit(number[static_cast<std::size_t>(i)])) return false;
    sum += (number[static_cast<std::size_t>(i)] - '0') * kWeights[i];
  }
  char last = number[17];
  if (last == 'x') last = 'X';
  return last == kCheck[sum % 11];
}

std::size_t IdentityRules::characterCount(std::string_view utf8) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character counts
  // once.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace server
