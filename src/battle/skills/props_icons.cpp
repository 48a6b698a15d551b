// Icon setters: a sprite path from a format and a key, put on an image or a sprite renderer.
#include <algorithm>

#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/sprites_manager.h"
#include "framework/core/runtime_utilities.h"

namespace {
using Text = RuntimeUtilities::Text;

// The sprite path of `key`, in a buffer the next call writes over.
template <typename E>
const std::string& Path(std::string_view format, E key) {
  // The buffer is reused, so the returned reference holds its text only until the next Path call
  // on this thread. Two results can't be kept side by side; setters whose format takes two keys
  // use Text::Format instead.
  thread_local std::string path;
  // Enum keys enter the path as the text EnumName gives, so that text has to match the name of the
  // sprite asset.
  if constexpr (std::is_enum_v<E>) Text::FormatTo(path, format, EnumName(key));
  else Text::FormatTo(path, format, key);
  return path;
}
}  // namespace

// Sets the sprite at once if SpritesManager already has it, otherwise when the load ends; until
// then the image keeps what it shows. Unless keepSize is set, the image also takes the sprite's
// native size, which replaces the size it had.
void ManagerProps::SetImage(const std::string& path, engine::Image* image, bool keepSize) {
  if (!image) return;
  auto& sprites = SpritesManager::Instance();
  auto assign = [keepSize](engine::Image* img, engine::SpritePtr sprite) {
    img->SetSprite(std::move(sprite));
    if (!keepSize) img->SetNativeSize();
  };
  if (auto sprite = sprites.GetSprite(path)) {
    assign(image, std::move(sprite));
    return;
  }
  // The load may end after the widget is gone, so the callback holds a Ref and tests it instead of
  // keeping the raw pointer. It copies assign because the local one ends with this call.
  sprites.LoadSprite(path, [ref = engine::Ref<engine::Image>(image), assign](const engine::SpritePtr& sprite) {
    if (sprite && ref) assign(ref.get(), sprite);
  });
}

// Takes the same two ways as SetImage, at once or after loading, but has no size step.
void ManagerProps::SetRenderer(const std::string& path, engine::SpriteRenderer* renderer) {
  if (!renderer) return;
  auto& sprites = SpritesManager::Instance();
  if (auto sprite = sprites.GetSprite(path)) {
    renderer->SetSprite(std::move(sprite));
    return;
  }
  sprites.LoadSprite(path, [ref = engine::Ref<engine::SpriteRenderer>(renderer)](const engine::SpritePtr& sprite) {
    if (sprite && ref) ref->SetSprite(sprite);
  });
}

using GCD = GameConstData;

void ManagerProps::SetShopWeaponImage(WeaponQuality q, engine::Image* i) { SetImage(Path(GCD::ASSET_SHOP_EquipBorder, q), i); }
void ManagerProps::SetShopWeaponChoosedImage(WeaponQuality q, engine::Image* i) {
  SetImage(Path(GCD::ASSET_SHOP_CHOOSED_EquipBorder, q), i);
}
void ManagerProps::SetShopWeaponIconImage(WeaponType t, engine::Image* i) { SetImage(Path(GCD::ASSET_SHOP_ITEMICON, t), i); }
void ManagerProps::SetShopWeaponIconImage(WeaponType t, engine::SpriteRenderer* r) {
  SetRenderer(Path(GCD::ASSET_SHOP_ITEMICON, t), r);
}
void ManagerProps::SetSupportEquipsImage(WeaponQuality q, engine::Image* i) { SetImage(Path(GCD::ASSET_SUPPORT_EQUIPS, q), i); }
void ManagerProps::SetSupportEquipsImage(WeaponQuality q, engine::SpriteRenderer* r) {
  SetRenderer(Path(GCD::ASSET_SUPPORT_EQUIPS, q), r);
}
void ManagerProps::SetSupportEquipsChoosedImage(WeaponQuality q, engine::Image* i) {
  SetImage(Path(GCD::ASSET_SUPPORT_EQUIPS_CHOOSED, q), i);
}
void ManagerProps::SetSupportShopProp(bool choose, engine::Image* i) {
  SetImage(Path(GCD::ASSET_SUPPORT_SHOP_PROP, choose ? "Choose" : "NotChoose"), i);
}
void ManagerProps::SetSupportEquipIcon(WeaponQuality q, engine::Image* i) { SetImage(Path(GCD::ASSET_SUPPORT_SHOP_ICON, q), i); }
// Counts above 5 share one picture: a count of 7 is formatted as 5.
void ManagerProps::SetWinGamePass(int count, engine::Image* i) { SetImage(Path(GCD::GAME_WIN, std::min(count, 5)), i); }
void ManagerProps::SetRankBG(bool isme, engine::Image* i) { SetImage(Path(GCD::RANK_INFO_BG, isme ? "My" : "Other"), i); }
void ManagerProps::SetRankBG(int rank, engine::Image* i) {
  // Each rank other than 1 and 2 ends up as "third", so rank 4 would look like rank 3.
  SetImage(Path(GCD::RANK_INFO_FIRST3, rank == 1 ? "first" : rank == 2 ? "second" : "third"), i);
}
// The big flag changes the key only for Ages and Mao; the other types use one key for both sizes.
void ManagerProps::SetMoneyChange(MoneyType mt, engine::Image* i, bool big) {
  const char* key = "";
  switch (mt) {
    case MoneyType::Ages: key = big ? "goods_3" : "AgesGold"; break;
    case MoneyType::Mao: key = big ? "goods_4" : "CatFood"; break;
    case MoneyType::GuangGao: key = "ui_goods1"; break;
    case MoneyType::ExpBook: key = "ui_goods2"; break;
    case MoneyType::Gold: key = "ui_GOLD"; break;
    case MoneyType::InfiniteKey: key = "Ticket"; break;
    case MoneyType::EggPoint: key = "EggPoint"; break;
    default: break;
  }
  SetImage(Path(GCD::ASSET_AGES_CATFOOD, key), i);
}
void ManagerProps::SetMoneyBuyBtnChange(MoneyType mt, engine::Image* i) {
  // GuangGao and Ages have keys of their own; each other money type falls through to "CatFood".
  const char* key = mt == MoneyType::GuangGao ? "double" : mt == MoneyType::Ages ? "Ages" : "CatFood";
  SetImage(Path(GCD::ASSET_BUYBTN_AGES_CATFOOD, key), i);
}
void ManagerProps::SetShopMoneyButton(MoneyType mt, engine::Image* i) {
  // The key is a plain number, so Path formats it directly, without EnumName. Types other than
  // Ages and GuangGao share 2.
  SetImage(Path(GCD::ASSET_MAINHALL_SHOP_BUY, mt == MoneyType::Ages ? 1 : mt == MoneyType::GuangGao ? 4 : 2), i);
}
void ManagerProps::SetReviveBtnChange(bool isAges, engine::Image* i) {
  // Uses the same format as SetMoneyBuyBtnChange, so the "Ages" and "CatFood" keys must stay alike
  // in both.
  SetImage(Path(GCD::ASSET_BUYBTN_AGES_CATFOOD, isAges ? "Ages" : "CatFood"), i);
}
void ManagerProps::SetSkillTreeAttackLine(bool can, engine::Image* i, bool isLong) {
  // The format takes the length first and the state second; swapping them would name a different
  // path.
  SetImage(Text::Format(GCD::ASSET_SKILL_LINE_ATTACK, isLong ? "Long" : "Short", can ? "Can" : "Cant"), i);
}
void ManagerProps::SetAchievement(int index, engine::Image* i) { SetImage(Path(GCD::ASSET_ACHIEVEMENT_LEVEL, index), i); }
void ManagerProps::SetAchievementFinish(bool finish, bool canGet, engine::Image* i) {
  // The finish flag is tested first, so a finished achievement shows "Finish" even while canGet is
  // true.
  SetImage(Path(GCD::ASSET_ACHIEVEMENT_FINISH, finish ? "Finish" : canGet ? "CanGet" : "NotFinish"), i);
}
void ManagerProps::SetWarSupplyLockState(engine::Image* i) { SetImage(std::string(GCD::ASSET_WAR_SUPPLY), i); }
void ManagerProps::SetSystemOpenTip(SystemKind system, engine::Image* i) {
  // The folder is spelled out here and not in GameConstData, so moving these textures means
  // changing this line too.
  SetImage("Assets/Resource/Textures/pics/MainHallSystem/" + EnumName(system) + ".png", i);
}
void ManagerProps::SetMonsterIll(EnemyType type, engine::Image* i, bool unLock) {
  SetImage(Text::Format(GCD::ASSET_ILL_MONSTERS, EnumName(type), unLock ? "UnLock" : "Lock"), i);
}
void ManagerProps::SetMonsterIllLock(EnemyType type, engine::Image* i) { SetImage(Path(GCD::ASSET_Ill_MONSTERS_LOCK, type), i); }

namespace {
const char* ElementName(ManagerProps::ElementType e) {
  switch (e) {
    case ManagerProps::ElementType::Fire: return "Fire";
    case ManagerProps::ElementType::Thunder: return "Thunder";
    case ManagerProps::ElementType::Ice: return "Ice";
  }
  return "";
}
// Makes a widget that was hidden visible again, since setting a sprite alone would not activate
// its object. Null is accepted, as in SetImage and SetRenderer.
void Show(engine::Component* widget) {
  if (widget && widget->gameObject()) widget->gameObject()->SetActive(true);
}
}  // namespace

void ManagerProps::SetWeaponElement(ElementType element, engine::Image* i) {
  Show(i);
  SetImage(Path(GCD::ASSET_EQUIPS_ELEMENT, ElementName(element)), i);
}
void ManagerProps::SetWeaponElement(ElementType element, engine::SpriteRenderer* r) {
  Show(r);
  SetRenderer(Path(GCD::ASSET_EQUIPS_ELEMENT, ElementName(element)), r);
}
void ManagerProps::SetWeaponDetailElement(ElementType element, engine::Image* i, bool isPoint) {
  Show(i);
  // The isPoint flag wins over the element: with it set, all three elements show the same "Point"
  // picture.
  SetImage(Path(GCD::ASSET_DETAIL_ELEMENT, isPoint ? "Point" : ElementName(element)), i);
}
void ManagerProps::SetSkillUpdateButton(bool max, engine::Image* i) {
  // The one setter here that passes keepSize, so the button stays the same size when it changes
  // between its two pictures.
  SetImage(Path(GCD::ASSET_SKILL_BUTTON, max ? "LevelUpClick" : "LevelUp"), i, true);
}
void ManagerProps::SetWeaponDetailBorder(WeaponQuality q, engine::Image* i) { SetImage(Path(GCD::ASSET_WEAPON_DETAIL, q), i); }
void ManagerProps::SetStandingsBorder(bool max, bool can, engine::Image* i) {
  // The max flag wins over can, so a maxed entry shows "Max" whatever can says.
  SetImage(Path(GCD::ASSET_STANDINGS_BORDER, max ? "Max" : can ? "Can" : "Cant"), i);
}
void ManagerProps::SetStandingsGetBtn(bool max, engine::Image* i) {
  SetImage(Path(GCD::ASSET_STANDINGS_GETBTN, max ? "Max" : "Can"), i);
}
void ManagerProps::SetSkillFruitBtn(int from, bool open, engine::Image* i) {
  // Values of from other than 1 and 2 count as "Support", so there is no error for an unknown
  // branch.
  SetImage(Text::Format(GCD::ASSET_SKILLFRUIT, from == 1 ? "Attack" : from == 2 ? "Defense" : "Support",
                        open ? "Open" : "Not"),
           i);
}
