/*
 * Edits a field's UTF-8 text by whole code points. Typed input is split by lead byte, filtered by
 * content type and held to the character limit, while setText skips both checks. A call that
 * changes the text notifies the listeners once, at its end, from a copy of the list, so a handler
 * may add listeners meanwhile.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

size_t codePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte counts as one, so loops stepping by this length always advance.
  return 1;
}

size_t countCodePoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += codePointLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

bool allowed(InputContentType type, const std::string& cp) {
  if (cp.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(cp[0]);
  if (c < 0x20 || c == 0x7F) return false;  // control characters never enter a field
  switch (type) {
    case InputContentType::IntegerNumber:
    case InputContentType::Phone: return cp.size() == 1 && c >= '0' && c <= '9';
    default: return true;
  }
}

}  // namespace

void InputField::setText(const std::string& t) {
  // The limit is for typing: text the game fills in (a remembered password) is kept whole.
  if (t == text_) return;
  text_ = t;
  notifyChanged();
}

void InputField::setFocused(bool f) {
  if (focused_ == f) return;
  focused_ = f;
  if (!f) {
    auto copy = endEdit_;
    for (auto& h : copy) h(text_);
  }
}

void InputField::typeText(const std::string& utf8) {
  if (!interactable) return;
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = codePointLength(static_cast<unsigned char>(utf8[i]));
    const std::string cp = utf8.substr(i, len);
    i += len;
    // A refused code point is skipped and the rest still tried: "1a2" typed into a Phone field
    // adds "12".
    if (!allowed(contentType, cp)) continue;
    if (characterLimit > 0 && countCodePoints(text_) >= static_cast<size_t>(characterLimit)) break;
    text_ += cp;
    changed = true;
  }
  if (changed) notifyChanged();
}

void InputField::backspace() {
  if (!interactable || text_.empty()) return;
  // Moves back over continuation bytes (10xxxxxx) to the lead byte: for a final two-byte
  // character, both bytes go.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  notifyChanged();
}

std::string InputField::displayText() const {
  if (contentType != InputContentType::Password) return text_;
  std::string out;
  for (size_t n = countCodePoints(text_); n > 0; --n) out += "*";
  return out;
}

void InputField::notifyChanged() {
  auto copy = valueChanged_;
  for (auto& h : copy) h(text_);
}

}  // namespace engine
