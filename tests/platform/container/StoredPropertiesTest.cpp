// Stored properties keep the order keys were first written in, and their index stays right across removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/container/FormFile.h"
#include "platform/container/StoredProperties.h"

namespace qm::platform {
namespace {

std::vector<std::string> Keys(const StoredProperties& p) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : p.Entries()) keys.push_back(key);
  return keys;
}

TEST(StoredProperties, SetRemoveAndFindAgreeWithTheOrderOfFirstWriting) {
  StoredProperties p;
  for (const char* key : {"A", "B", "C", "D"}) p.Set(key, Variant(static_cast<int32_t>(key[0])));
  p.Set("B", Variant(int32_t{7}));  // in place, not moved to the end
  p.Remove("A");                    // every later key moves down one place
  p.Remove("missing");
  p.Set("A", Variant(int32_t{1}));  // a removed key written again comes last
  EXPECT_EQ(Keys(p), (std::vector<std::string>{"B", "C", "D", "A"}));
  const struct {
    const char* key;
    int32_t value;
  } rows[] = {{"A", 1}, {"B", 7}, {"C", 'C'}, {"D", 'D'}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    ASSERT_NE(p.Find(row.key), nullptr);
    EXPECT_EQ(p.Find(row.key)->ToInt32(), row.value);
  }
  p.Remove("D");
  EXPECT_EQ(p.Find("D"), nullptr);
  EXPECT_EQ(p.Find("A")->ToInt32(), 1);
}

// A control with a great many stored keys: each is found with its value, a key written twice keeps the last.
TEST(StoredProperties, AFormFileOfManyKeysKeepsEveryOne) {
  constexpr int Count = 50000;
  std::string text = R"({"format": "qmcontrols-form", "version": 1, "controls": [{"class": "X", "name": "x",
      "properties": {)";
  // Appended piece by piece (GCC 12 warns falsely on a literal added to a temporary).
  for (int i = 0; i < Count; ++i)
    text.append("\"K").append(std::to_string(i)).append("\": ").append(std::to_string(i)).append(", ");
  text += R"("K7": "again"}}]})";
  StoredForm form = ParseFormFile(text, "many.json");
  const StoredProperties& p = form.controls.at(0).properties;
  EXPECT_EQ(p.Entries().size(), static_cast<size_t>(Count));
  for (int i : {0, 1, Count / 2, Count - 1}) {
    const std::string key = std::string("K").append(std::to_string(i));
    ASSERT_NE(p.Find(key), nullptr) << key;
    EXPECT_EQ(p.Find(key)->ToInt32(), i);
  }
  EXPECT_EQ(p.Find("K7")->ToString(), u"again");
}

}  // namespace
}  // namespace qm::platform
