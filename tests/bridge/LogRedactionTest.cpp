// What the request, answer and message log lines keep of personal data.
#include <gtest/gtest.h>

#include "bridge/LogRedaction.h"

namespace {

// Each case pairs private values with one value that must survive, so blanking the whole line
// would fail as well.
TEST(LogRedaction, NamesAndNumbersOfPeopleNeverReachTheLog) {
  const struct {
    const char* what;
    const char* text;
    const char* kept;  // a value that stays readable
  } cases[] = {
      {"login answer", R"({"code":200,"user":{"userId":"u-1","idcardName":"张三","idcardNumber":"110101199001011234"}})",
       "u-1"},
      {"real-name request", R"({"idcardName":"张三","idcardNumber":"110101199001011234","username":"13800000000"})",
       "13800000000"},
      {"request header", R"({"onlyId":"u-7","realName":{"realNameFlag":true,"name":"张三","idCard":"110101199001011234"}})",
       "u-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The third case nests its data under the keys name and idCard instead of idcardName and
    // idcardNumber, so both spellings must be covered.
    const std::string line = LogRedaction::text(c.text, true);
    EXPECT_EQ(line.find("张三"), std::string::npos) << line;
    EXPECT_EQ(line.find("110101199001011234"), std::string::npos) << line;
    // In the second case even an all-digit username has to stay.
    EXPECT_NE(line.find(c.kept), std::string::npos) << line;
  }
}

}  // namespace
