/*
 * Pins the reader rules on one shared sample: a value of the right type comes through, a present
 * key of another type reads as zero, false or no text, and an absent key gives the caller's
 * default. The remaining tests cover what surrounds the readers: parsing text that holds no
 * object, replacing keys in place of duplicating them, and dumping.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace {

using engine::Json;
using engine::JsonObject;

// 4294967296 is 2^32, too large for a 32-bit int, and 200.0 is parsed as a floating value although
// it is whole. Both therefore read as 0 through getInt.
const JsonObject kSample = Json::parseObject(R"({
  "int": 200, "neg": -7, "text": "200", "frac": 12.5, "fracZero": 200.0, "big": 4294967296,
  "t": true, "f": false, "null": null, "obj": {"a": 1}, "arr": [1], "str": "OK", "zh": "未知错误"
})");

struct IntCase {
  const char* key;
  int expected;
};

TEST(JsonReaders, IntegerCoercions) {
  // The default is 42 so that the two failures differ: 0 means present but unusable, 42 means
  // absent.
  const IntCase cases[] = {
      {"int", 200}, {"neg", -7}, {"text", 0}, {"frac", 0}, {"fracZero", 0}, {"big", 0},
      {"t", 0},     {"null", 0}, {"obj", 0},  {"arr", 0},  {"missing", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::getInt(kSample, c.key, 42), c.expected) << c.key;
  EXPECT_EQ(Json::getInt64(kSample, "big"), 4294967296LL);
}

TEST(JsonReaders, TextBoolAndDoubleCoercions) {
  struct Case {
    const char* key;
    std::optional<std::string> text;
    bool boolean;
    double number;
  };
  // The loop passes true and -1 as defaults, values no failing row expects, so a reader that
  // wrongly used its default would show.
  const Case cases[] = {
      {"int", std::nullopt, false, 200},   {"text", "200", false, 0},      {"frac", std::nullopt, false, 12.5},
      {"t", std::nullopt, true, 0},        {"f", std::nullopt, false, 0},  {"null", std::nullopt, false, 0},
      {"zh", "未知错误", false, 0},        {"str", "OK", false, 0},        {"obj", std::nullopt, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json::getString(kSample, c.key), c.text) << c.key;
    EXPECT_EQ(Json::getBool(kSample, c.key, true), c.boolean) << c.key;
    EXPECT_DOUBLE_EQ(Json::getDouble(kSample, c.key, -1), c.number) << c.key;
  }
  EXPECT_EQ(Json::getString(kSample, "missing"), std::nullopt);
  EXPECT_TRUE(Json::getBool(kSample, "missing", true));
  EXPECT_DOUBLE_EQ(Json::getDouble(kSample, "missing", -1), -1);
  // Unlike the number and boolean readers, getStringOr gives its fallback for a present key of the
  // wrong type too.
  EXPECT_EQ(Json::getStringOr(kSample, "int", "fallback"), "fallback");
}

TEST(JsonReaders, NonObjectTextsParseToEmptyObjects) {
  for (const char* text : {"", "not json", "[1,2]", "42", "\"s\"", "null", "{\"a\":", "HTTP/1.1 404 Not Found"}) {
    const JsonObject o = Json::parseObject(text);
    EXPECT_TRUE(o.is_object()) << text;
    EXPECT_TRUE(o.empty()) << text;
    // Readers on the result (or on a non-object) never throw.
    EXPECT_EQ(Json::getInt(o, "code", 5), 5);
  }
  EXPECT_EQ(Json::getInt(JsonObject::array({1}), "code", 5), 5);
  EXPECT_EQ(Json::getObject(kSample, "arr"), JsonObject::object());
  EXPECT_EQ(Json::getObject(kSample, "obj")["a"], 1);
}

TEST(JsonReaders, SetMovesAReplacedKeyToTheEnd) {
  JsonObject o = JsonObject::object();
  Json::set(o, "token", "a");
  Json::set(o, "platform", 1);
  Json::set(o, "timestamp", 5);
  // An update in place would leave token first. The key order is part of the dumped text, so it is
  // compared as a whole string.
  Json::set(o, "token", "b");
  EXPECT_EQ(Json::dump(o), R"({"platform":1,"timestamp":5,"token":"b"})");

  // Setting a key on a number discards the number and starts a new object.
  JsonObject notAnObject = 3;
  Json::set(notAnObject, "k", true);
  EXPECT_EQ(Json::dump(notAnObject), R"({"k":true})");
}

TEST(JsonReaders, DumpIsCompactUtf8AndSurvivesInvalidBytes) {
  JsonObject o = JsonObject::object();
  o["msg"] = "请重试";
  EXPECT_EQ(Json::dump(o), "{\"msg\":\"请重试\"}");
  // The bytes 0xff and 0xfe never occur in valid UTF-8, so the dump cannot simply insist on
  // well-formed text.
  o["bad"] = std::string("\xff\xfe", 2);
  EXPECT_NO_THROW(Json::dump(o));
}

}  // namespace
