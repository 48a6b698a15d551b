// Every picture that the content names is there: a sprite key of a record or template resolves
// to a file (a ".png" key may be served by the ".svg" of the same name).
#include <gtest/gtest.h>

#include "../../support/temp_folder.h"
#include "sprite_keys.h"

namespace {

const std::vector<std::string> kLanguages{"ChineseSimplified", "English"};

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "  " + line + "\n";
  return text;
}

TEST(SpriteKeysTest, EverySpriteTheContentNamesHasAFile) {
  const auto keys = SpriteKeysNamed(QO_CONTENT_DIR, kLanguages);
  EXPECT_GT(keys.size(), 100u) << "the content names its pictures";
  const std::vector<std::string> problems = UnservedSpriteKeys(QO_CONTENT_DIR, kLanguages);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(SpriteKeysTest, AKeyWithoutAFileIsReportedWithTheFilesNamingIt) {
  qo_test::TempFolder root;
  root.Write("Assets/Configs/Weapon_1.asset",
             R"({"$type": "WeaponConfig", "obj": {"$ref": "Assets/pics/Weapon_1.png"},
                 "nested": [{"sprite": "Assets/pics/Gone.png"}]})");
  root.Write("Assets/UI/Form.prefab", R"({"name": "Form", "components": [{"$type": "Image",
             "sprite": {"$ref": "Assets/Textures/{0}/Title.png"}}]})");
  root.Write("Assets/pics/Weapon_1.svg", "<svg/>");
  root.Write("Assets/Textures/English/Title.png", "png");
  const std::vector<std::string> problems = UnservedSpriteKeys(root.path().string(), kLanguages);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "sprite Assets/Textures/ChineseSimplified/Title.png has no file (named by Assets/UI/Form.prefab)",
                          "sprite Assets/pics/Gone.png has no file (named by Assets/Configs/Weapon_1.asset)"}));
}

}  // namespace
