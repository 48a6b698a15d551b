/*
 * Runs the skill tree form: three tree panels, a description and a fruit panel, sharing the skill
 * points in the save record. Pressing a node sends its id to the description, whose upgrade button
 * sends it on to the form; the form asks for confirmation, buys through Manager_SkillTree and
 * redraws. A reset erases the levels of one tree and pays their cost back. A complete tree opens
 * its fruits, bought at one point per level. InitUI has to run before ResetUI, because it collects
 * the nodes that the costs are summed over.
 */
#include "screens/pilots/skill_state.h"

#include <algorithm>
#include <cmath>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/world/generated/game_entity.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_skill.h"
#include "engine/core/log.h"
#include "engine/gfx/world.h"
#include "engine/gfx/animator.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "rules/manager_ui_helper.h"
#include "screens/pilots/pilot_common.h"

using namespace pilots;

namespace {

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
using Fmt = RuntimeUtilities::Text;
const engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};

const SkillStateConfig* NodeConfig(std::int32_t id) { return Manager_Config_Skill::Instance().GetSkillState(id); }
std::int32_t NodeLevel(std::int32_t id) { return Manager_SkillTree::Instance().GetUserSkillTreeLevel(id); }
// Without player data no tutorial counts as running.
bool TutorialRunning() { return Save().HasPlayerData() && !Save().GuideEnd(); }
std::int32_t SkillPoints() { return Save().HasPlayerData() ? Save().SkillPoint() : 0; }

void SetPointsText(engine::Text* text, const char* format) {
  if (!text) return;
  text->SetText(Fmt::Format(format, SkillPoints()));
  // The number turns grey when there is nothing left to spend.
  text->SetColor(SkillPoints() != 0 ? engine::Color::white() : kGrey);
}

// A node value as the description shows it: whole numbers for percent nodes.
std::string NodeValue(const SkillEffectData& e, std::size_t k) {
  // A level beyond the table reads as 0. Percent values are cut, not rounded, so 12.7 is shown as
  // 12.
  const float v = k < e.attriPerLevel.size() ? e.attriPerLevel[k] : 0.0f;
  if (e.isPercent) return Fmt::Format("{0}", static_cast<std::int64_t>(std::floor(v)));
  return Fmt::Format("{0}", v);
}

}  // namespace

const std::int32_t* SkillStateIdOf(WinData* data, const char* message) {
  // The result points into the message, so it is good only as long as the message lives; handlers
  // copy the id before storing it in a callback. Null means the missing entry was logged and the
  // caller should stop.
  const std::int32_t* id = data ? data->GetAs<std::int32_t>("SkillState") : nullptr;
  if (!id) engine::LogError(message, ": the message carries no \"SkillState\"; nothing changed");
  return id;
}

std::int32_t SkillNodeMaxLevel(const SkillStateConfig& cfg) {
  // The number of values in the first effect is the number of levels: three values make a maximum
  // of 3. A node without effects is simply bought once.
  if (cfg.EffectDatas.empty()) return 1;
  return static_cast<std::int32_t>(cfg.EffectDatas.front().attriPerLevel.size());
}

// ---------------------------------------------------------------------------------------------
// Tree panels.

void SkillStateGroupBaseTrees_2::BindFields(UIFieldBinder& b) { QO_BIND(b, m_Trees_2EffectImage, "Effect"); }
void SkillStateGroupBaseTrees_3::BindFields(UIFieldBinder& b) { QO_BIND(b, m_Trees_3EffectImage, "Effect"); }
void SkillStateGroupBaseTrees_4::BindFields(UIFieldBinder& b) { QO_BIND(b, m_Trees_4EffectImage, "Effect"); }

// The root has the same name as the panel and lies inside it, so tree 3 looks for a child
// "Trees_3" of its own transform.
engine::Transform* SkillStateTreePanel::TreeRoot() const {
  return Sub(transform(), "Trees_" + std::to_string(TreeNumber()));
}
engine::Transform* SkillStateTreePanel::Node(std::int32_t id) const {
  return Sub(TreeRoot(), "Item_" + std::to_string(id));
}
// In tree 2 the node itself carries the image and the button; in the other trees they sit on its
// child "Image".
engine::Transform* SkillStateTreePanel::TapTarget(std::int32_t id) const {
  engine::Transform* node = Node(id);
  return TreeNumber() == 2 ? node : Sub(node, "Image");
}

void SkillStateTreePanel::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // Cleared first, so a second InitUI does not keep entries of the earlier run.
  allSkills.clear();
  for (std::int32_t root : Roots()) Init(root);
}

// Updates the entry of a node or appends it, keeping one entry per config. UnLockNum, AllLevel and
// the cost sum rely on this, since a node listed twice would be counted twice.
void SkillStateTreePanel::SetFlag(const SkillStateConfig* cfg, bool max) {
  for (auto& entry : allSkills)
    if (entry.first == cfg) {
      entry.second = max;
      return;
    }
  allSkills.emplace_back(cfg, max);
}

void SkillStateTreePanel::Init(std::int32_t id) {
  // Each root starts with an empty path, so a node shared by two roots is no cycle.
  std::set<std::int32_t> path;
  Init(id, path);
}

void SkillStateTreePanel::Init(std::int32_t id, std::set<std::int32_t>& path) {
  // A child list that leads back to a node above it is logged and not followed; a node with
  // two parents is registered once.
  if (path.contains(id)) {
    engine::LogError("Skill tree ", TreeNumber(), ": node ", id, " is reached again below itself; not followed");
    return;
  }
  const SkillStateConfig* cfg = NodeConfig(id);
  if (!cfg) {
    engine::LogError("Skill tree ", TreeNumber(), ": no config for node ", id);
    return;
  }
  // Registered before its children, so parents come ahead of them in allSkills.
  SetFlag(cfg, NodeLevel(id) >= SkillNodeMaxLevel(*cfg));
  path.insert(id);
  for (std::int32_t child : cfg->lowerNodes) Init(child, path);
  // Taken off again on the way out, so path holds only the nodes above the current one. If A leads
  // to B and C and both lead to D, D is visited twice without an error; left in the path, its
  // second visit would be logged as a cycle.
  path.erase(id);
}

std::vector<std::int32_t> SkillStateTreePanel::NodeIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& [cfg, max] : allSkills) ids.push_back(cfg->uniqueId);
  return ids;
}

// Sums the levels bought in this tree; ConfirmPurchase uses a sum of 0 to recognise a first
// purchase.
std::int32_t SkillStateTreePanel::UnLockNum() const {
  std::int32_t sum = 0;
  for (const auto& [cfg, max] : allSkills) sum += NodeLevel(cfg->uniqueId);
  return sum;
}

std::int32_t SkillStateTreePanel::AllLevel() const {
  std::int32_t sum = 0;
  // One cost entry stands for one level, so costs 1, 1, 2 count as 3 levels, not 4 points.
  for (const auto& [cfg, max] : allSkills) sum += static_cast<std::int32_t>(cfg->cost.size());
  return sum;
}

// Redraws the tree from the save and recomputes allcost, the amount a reset pays back.
void SkillStateTreePanel::ResetUI() {
  AnimDefault();
  allcost = 0;
  for (const auto& [cfg, max] : allSkills) {
    // The level is capped at the number of prices so that the loop stays inside cost. With costs
    // 1, 2, 3 and level 2 the node adds 1 + 2 = 3.
    const std::int32_t level = std::min<std::int32_t>(NodeLevel(cfg->uniqueId), static_cast<std::int32_t>(cfg->cost.size()));
    for (std::int32_t k = 0; k < level; ++k) allcost += cfg->cost[static_cast<std::size_t>(k)];
  }
  for (std::int32_t root : Roots()) SetItems(root);
}

// A node is open once all its parents have the level it asks for; without parents it is always
// open.
bool SkillStateTreePanel::Locked(const SkillStateConfig& cfg) {
  for (std::size_t i = 0; i < cfg.upperSkills.size(); ++i) {
    // A parent with no entry in upperNeedLevel needs level 1. Parents a and b with the single
    // entry 3 mean a at 3 and b at 1.
    const std::int32_t need = i < cfg.upperNeedLevel.size() ? cfg.upperNeedLevel[i] : 1;
    if (NodeLevel(cfg.upperSkills[i]) < need) return true;
  }
  return false;
}

void SkillStateTreePanel::SetLine(std::int32_t parent, std::int32_t id, bool can) {
  engine::Transform* line = Sub(TreeRoot(), "Line_" + std::to_string(parent) + "_" + std::to_string(id));
  // A pair without a drawn line in the template is skipped.
  if (!line) return;
  // Tree 2 changes the look of a single image, while the other trees switch between two children.
  if (TreeNumber() == 2) {
    ManagerProps::SetSkillTreeAttackLine(can, line->gameObject()->GetComponent<engine::Image>(), id == 10601);
  } else {
    Show(Sub(line, "Can"), can);
    Show(Sub(line, "Cant"), !can);
  }
}

void SkillStateTreePanel::SetItems(std::int32_t id) {
  // A new set for each call. Unlike the path in Init it is never shortened, because a node has to
  // be drawn only once however many parents lead to it.
  std::set<std::int32_t> drawn;
  SetItems(id, drawn);
}

void SkillStateTreePanel::SetItems(std::int32_t id, std::set<std::int32_t>& drawn) {
  if (!drawn.insert(id).second) return;  // a second parent or a cycle: drawn once
  const SkillStateConfig* cfg = NodeConfig(id);
  if (!cfg) {
    engine::LogError("Skill tree ", TreeNumber(), ": no config for node ", id, "; its branch is not drawn");
    return;
  }
  engine::Transform* node = Node(id);
  if (!node) {
    engine::LogError("Skill tree ", TreeNumber(), ": the template has no node \"Item_", id, "\"; its branch is not drawn");
    return;
  }
  const std::int32_t level = NodeLevel(id), max = SkillNodeMaxLevel(*cfg);
  engine::Transform* target = TapTarget(id);
  // The node may lack a tap target; image and button are then skipped and the children are still
  // drawn.
  auto* image = target ? target->gameObject()->GetComponent<engine::Image>() : nullptr;
  const bool locked = Locked(*cfg);
  std::string sprite;
  // A locked node loses its full mark and all lines leading to it go dark, even those from parents
  // that meet their level.
  if (locked) {
    SetFlag(cfg, false);
    Show(Sub(node, "Max"), false);
    sprite = cfg->cantSp.key;
    for (std::int32_t parent : cfg->upperSkills) SetLine(parent, id, false);
  } else {
    // With a maximum of 3, level 0 takes canSp, levels 1 and 2 take maxSp and level 3 takes sp.
    sprite = level == 0 ? cfg->canSp.key : (level < max ? cfg->maxSp.key : cfg->sp.key);
    Show(Sub(node, "Max"), level >= max);
    SetFlag(cfg, level >= max);
    // The lines light up with the first level bought, not when the node becomes available.
    for (std::int32_t parent : cfg->upperSkills) SetLine(parent, id, level > 0);
  }
  if (image) ManagerProps::SetImage(sprite, image);
  if (auto* btn = target ? target->gameObject()->GetComponent<engine::Button>() : nullptr)
    RegisterButton(btn, [this, node, id] {
      // All animators are stopped before this node's is started; the other way round the new one
      // would be stopped as well.
      AnimDefault();
      if (auto* anim = node->gameObject()->GetComponentInChildren<engine::Animator>(true)) anim->SetEnabled(true);
      ChooseEffect(node);
      // The description panel listens for this message, so the tree needs no pointer to it.
      Messages().SendMessage_SkillStateDesc(id);
    });
  // Children are visited below locked nodes too, so the whole tree is drawn.
  for (std::int32_t child : cfg->lowerNodes) SetItems(child, drawn);
}

// Returns the panel to rest: no animation, opaque images and no level-up effect.
void SkillStateTreePanel::AnimDefault() {
  for (auto* anim : gameObject()->GetComponentsInChildren<engine::Animator>(true)) anim->SetEnabled(false);
  for (auto* img : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
    engine::Color c = img->color();
    // An animator switched off halfway can leave an image partly transparent, so alpha is put back
    // by hand.
    c.a = 1;
    img->SetColor(c);
  }
  // A finished or stopped level-up burst goes, rather than standing opaque over its old node.
  if (engine::Image* effect = EffectImage()) effect->gameObject()->SetActive(false);
}

// The old mark is cleared first, so choosing the same node again leaves it marked.
// PlayLevelUpEffect takes its position from lastChoose, so this must run before it.
void SkillStateTreePanel::ChooseEffect(engine::Transform* node) {
  if (lastChoose) Show(Sub(lastChoose, "Choose"), false);
  Show(Sub(node, "Choose"), true);
  lastChoose = node;
}

// Presses the first root's button, so the default choice takes the same path as a tap. SetItems
// registers that handler, so ResetUI has to run first.
void SkillStateTreePanel::SetDefaultChoose() {
  const auto roots = Roots();
  if (roots.empty()) return;
  engine::Transform* target = TapTarget(roots.front());
  if (auto* btn = target ? target->gameObject()->GetComponent<engine::Button>() : nullptr) btn->Press();
}

void SkillStateTreePanel::PlayLevelUpEffect() {
  engine::Image* effect = EffectImage();
  if (!effect || !lastChoose) return;
  // ResetUI has just hidden the effect through AnimDefault, so it is switched on again here.
  // Without a chosen node there is no place to play it.
  effect->gameObject()->SetActive(true);
  // The node's place as laid out now (a tree just shown has not been laid out yet).
  engine::GfxWorld::Get().UpdateLayout();
  effect->transform()->SetPosition(lastChoose->position());
  if (auto* anim = effect->GetComponent<engine::Animator>()) {
    anim->SetEnabled(true);
    anim->Play("LevelUp", -1, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The form.

void SkillState::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_CloseBtnButton, "Top/CloseBtn");
  QO_BIND(b, m_LastTreeButton, "LastTree");
  QO_BIND(b, m_NextTreeButton, "NextTree");
  QO_BIND(b, m_ResetSkillBtnButton, "Bottom/ResetSkillBtn");
  QO_BIND(b, m_ExtendButton, "Bottom/Extend");
  QO_BIND(b, m_NumberTextText, "Top/Number/Text");
  QO_BIND(b, m_ResetImage, "Reset");
  QO_BIND(b, m_ImageDesc1Text, "Reset/Image/Desc1");
  QO_BIND(b, m_ImageDesc2Text, "Reset/Image/Desc2");
  QO_BIND(b, m_ImageYesButton, "Reset/Image/Yes");
  QO_BIND(b, m_ImageNoButton, "Reset/Image/No");
  QO_BIND(b, m_SubmitImage, "Submit");
  QO_BIND(b, m_ImageTextText, "Submit/Image/Text");
  QO_BIND(b, m_ImagesubmitButton, "Submit/Image/submit");
  QO_BIND(b, m_ImagecancelButton, "Submit/Image/cancel");
  QO_BIND(b, m_FruitTipImage, "FruitTip");
  QO_BIND(b, m_DescSkillStateGroupBaseDesc, "Desc");
  QO_BIND(b, m_Trees_2SkillStateGroupBaseTrees_2, "Trees_2");
  QO_BIND(b, m_Trees_3SkillStateGroupBaseTrees_3, "Trees_3");
  QO_BIND(b, m_Trees_4SkillStateGroupBaseTrees_4, "Trees_4");
  QO_BIND(b, m_FruitConfirmSkillStateGroupBaseFruitConfirm, "FruitConfirm");
}

// Any number other than 2, 3 or 4 gives null; SkillTreeShow uses that to reject a wrong number
// from a message.
SkillStateTreePanel* SkillState::Tree(int tree) const {
  switch (tree) {
    case 2: return m_Trees_2SkillStateGroupBaseTrees_2;
    case 3: return m_Trees_3SkillStateGroupBaseTrees_3;
    case 4: return m_Trees_4SkillStateGroupBaseTrees_4;
    default: return nullptr;
  }
}

// Null when no tree is shown; callers then fall back to tree 4.
SkillStateTreePanel* SkillState::VisibleTree() const {
  for (int tree : {2, 3, 4})
    if (Shown(Tree(tree))) return Tree(tree);
  return nullptr;
}

void SkillState::InitUI() {
  UIFormBase::InitUI();
  const UIFormTag tag = GetUIFormTag();
  m_DescSkillStateGroupBaseDesc->InitUI(tag);
  for (int tree : {2, 3, 4}) Tree(tree)->InitUI(tag);
  m_FruitConfirmSkillStateGroupBaseFruitConfirm->InitUI(tag);
  RegisterButton(m_CloseBtnButton, [this] { Close(); });
  RegisterButton(m_LastTreeButton, [this] {
    // Tree 2 stands in before a tree has been shown. Going back runs 2, 4, 3, 2 and going forward
    // 2, 3, 4, 2.
    const int shown = lastShowingTree ? lastShowingTree->TreeNumber() : 2;
    SkillTreeShow(shown == 2 ? 4 : shown - 1);
  });
  RegisterButton(m_NextTreeButton, [this] {
    const int shown = lastShowingTree ? lastShowingTree->TreeNumber() : 2;
    SkillTreeShow(shown == 4 ? 2 : shown + 1);
  });
  RegisterButton(m_ResetSkillBtnButton, [this] { OnReceive_ResetSkill(); });
  // The Yes button is not wired here, because its handler carries the refund, which is known only
  // when the reset dialog opens.
  RegisterButton(m_ImageNoButton, [this] { Show(m_ResetImage, false); });
  RegisterButton(m_ExtendButton, [this] { OpenFruits(); });
  if (auto* tip = m_FruitTipImage->GetComponent<engine::Button>()) RegisterButton(tip, [this] { Show(m_FruitTipImage, false); });
  RegisterMessage(UIMessageTag::SKILLPOINT_UPDATE, &SkillState::OnRecive_SkillPointUpdate);
  // Goes straight to the description panel, so the panel must exist as a bound field before this
  // registration.
  RegisterMessage(UIMessageTag::SKILLSTATE_DESC,
                  MessageDelegate(m_DescSkillStateGroupBaseDesc, &SkillStateGroupBaseDesc::OnRecive_ShowSkillDesc));
  RegisterMessage(UIMessageTag::SKILLSTATE_SUBMIT, &SkillState::OnRecive_SkillStateSubmit);
  RegisterMessage(UIMessageTag::SKILLSTATE_SHOWTREE, &SkillState::OnRecive_SkillTreeShow);
  if (!ContentOn()) Show(m_ExtendButton, false);
}

void SkillState::ShowAdMarker() {
  Show(Sub(m_ResetSkillBtnButton->transform(), "AD"), Save().HasPlayerData() && Save().ADPropNum() > 0);
}

void SkillState::WriteSkillPoint() { SetPointsText(m_NumberTextText, "X {0}"); }

void SkillState::ResetUI() {
  UIFormBase::ResetUI();
  RefreshUI(false);
  // During the tutorial the form opens on tree 4, starts the talk and hides the reset button;
  // otherwise it opens on tree 2. Both branches set the button, as the form can be reopened after
  // the tutorial has ended.
  if (!TutorialRunning()) {
    SkillTreeShow(2);
    Show(m_ResetSkillBtnButton, true);
  } else {
    SkillTreeShow(4);
    OpenWindow(UIFormTag::UIForm_GuideTalks, UIFormShowMode::StackHideLast, UIRoot::Up(),
               [] { Messages().SendMessage_GuideTalks(GuideStep::SkillTree); });
    Show(m_ResetSkillBtnButton, false);
  }
  ShowAdMarker();
}

// Redraws what is visible after a purchase or a reset. It also closes the reset dialog.
void SkillState::RefreshUI(bool playEffect) {
  for (int tree : {2, 3, 4}) {
    SkillStateTreePanel* panel = Tree(tree);
    // Hidden trees can wait, since SkillTreeShow redraws a tree when it is brought up.
    if (!Shown(panel)) continue;
    panel->ResetUI();
    // Has to follow ResetUI, which would hide the effect again.
    if (playEffect) panel->PlayLevelUpEffect();
  }
  Show(m_ResetImage, false);
  ShowAdMarker();
  WriteSkillPoint();
}

void SkillState::SkillTreeShow(int tree) {
  SkillStateTreePanel* panel = Tree(tree);
  // An unknown number keeps the tree shown last.
  if (!panel) {
    if (lastShowingTree) Show(lastShowingTree, true);
    return;
  }
  if (lastShowingTree) Show(lastShowingTree, false);
  // Exactly one tree stays visible, which VisibleTree and RefreshUI depend on.
  for (int t : {2, 3, 4}) Show(Tree(t), t == tree);
  lastShowingTree = panel;
  // Redrawing registers the node buttons, and only then can the default node be pressed.
  panel->ResetUI();
  panel->SetDefaultChoose();
  const bool full = panel->Complete();
  // Trees 2, 3 and 4 belong to fruit groups 1, 2 and 3. The button responds only when the tree is
  // complete.
  ManagerProps::SetSkillFruitBtn(tree - 1, full, m_ExtendButton->GetComponent<engine::Image>());
  m_ExtendButton->SetInteractable(full);
  Show(lastShowingTree, true);
}

void SkillState::OnRecive_SkillPointUpdate(WinData*) { WriteSkillPoint(); }

void SkillState::OnRecive_SkillTreeShow(WinData* data) {
  const std::int32_t* tree = data ? data->GetAs<std::int32_t>("Tree") : nullptr;
  if (!tree) {
    engine::LogError("SKILLSTATE_SHOWTREE: the message carries no \"Tree\"; nothing changed");
    return;
  }
  SkillTreeShow(*tree);
}

// Opens the confirmation for the next level of a node. Nothing is bought until the submit button
// calls ConfirmPurchase.
void SkillState::OnRecive_SkillStateSubmit(WinData* data) {
  const std::int32_t* idp = SkillStateIdOf(data, "SKILLSTATE_SUBMIT");
  if (!idp) return;
  // Copied out of the message, because the button handler below runs later.
  const std::int32_t id = *idp;
  const SkillStateConfig* cfg = NodeConfig(id);
  if (!cfg) {
    engine::LogError("SKILLSTATE_SUBMIT: no config for node ", id, "; nothing changed");
    return;
  }
  const std::int32_t level = NodeLevel(id);
  // The current level is the index of the next price: at level 2, cost[2] is the price of the
  // third level. At the end of the list there is nothing to sell. The tree's display takes its
  // maximum from the effect values, so both lists have to be of equal length.
  if (level < 0 || level >= static_cast<std::int32_t>(cfg->cost.size())) return;  // at its maximum
  Show(m_SubmitImage, true);
  m_ImageTextText->SetText(LocalizationComponent::GS("[SkillCostCheck]", cfg->cost[static_cast<std::size_t>(level)],
                                                     LocalizationComponent::GS(cfg->realName)));
  // Registered for each request, since the handler is tied to this node's id.
  RegisterButton(m_ImagesubmitButton, [this, id] { ConfirmPurchase(id); });
  RegisterButton(m_ImagecancelButton, [this] { Show(m_SubmitImage, false); });
}

// Buys one level and updates everything that depends on it: achievements, trees, description and
// tutorial.
void SkillState::ConfirmPurchase(std::int32_t id) {
  Show(m_SubmitImage, false);
  const SkillStateConfig* cfg = NodeConfig(id);
  if (!cfg || !Save().HasPlayerData()) return;
  // The lock is tested here again, because the confirmation was opened by a message that does not
  // check it.
  if (SkillStateTreePanel::Locked(*cfg)) {
    engine::LogWarning("Skill tree: node ", id, " is locked; nothing bought");
    return;
  }
  // Has to be determined before the purchase, since afterwards at least one level is bought.
  bool nothingYet = true;
  for (int tree : {2, 3, 4}) nothingYet = nothingYet && Tree(tree)->UnLockNum() == 0;
  // The level before and after tells whether the purchase went through.
  const std::int32_t before = NodeLevel(id);
  Manager_SkillTree::Instance().UpdateUserSkillState(id);
  if (NodeLevel(id) == before) return;  // not affordable or at its maximum: nothing changed
  // The first level bought anywhere.
  if (nothingYet) UnLockSkillAchievement(17);
  // The burst marks the bought node, whichever node was tapped last.
  for (int tree : {2, 3, 4})
    if (engine::Transform* node = Tree(tree)->Node(id); node && Shown(Tree(tree))) Tree(tree)->ChooseEffect(node);
  // Comes after ChooseEffect, because the effect is placed on the node chosen last.
  RefreshUI(true);
  // The description still shows the old level and price, so it is asked to draw the node again.
  Messages().SendMessage_SkillStateDesc(id);
  // Indexed by tree - 2: tree 2 unlocks 18, tree 3 unlocks 19 and tree 4 unlocks 20. Trees
  // completed earlier are passed again on each purchase; UnLockSkillAchievement drops those
  // already listed.
  const std::int32_t completion[] = {18, 19, 20};
  bool all = true;
  for (int tree : {2, 3, 4}) {
    const bool done = Tree(tree)->Complete();
    all = all && done;
    if (done) UnLockSkillAchievement(completion[tree - 2]);
  }
  if (all) UnLockSkillAchievement(21);
  // The tutorial ends with a successful purchase; the returns above leave it running.
  if (TutorialRunning()) ManagerPlayGuide::Instance().EndGuide();
}

void SkillState::UnLockSkillAchievement(std::int32_t id) {
  const auto& waiting = Save().NotGetAwardAcms();
  const auto& claimed = Save().HasGetAwardAcms();
  // An achievement already waiting or claimed is not counted again, which lets callers report the
  // same one repeatedly.
  if (std::find(waiting.begin(), waiting.end(), id) != waiting.end()) return;
  if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) return;
  // A missing entry starts at 0 through the index operator, so the first report makes it 1.
  Save().Achievements()[id] += 1;
  Manager_UIHelper::Instance().CheckAchievement(id);
}

// Opens the reset dialog for the visible tree and fixes what a Yes will refund.
void SkillState::OnReceive_ResetSkill() {
  Show(m_ResetImage, true);
  Show(Sub(m_ImageYesButton->transform(), "AD"), Save().HasPlayerData() && Save().ADPropNum() > 0);
  SkillStateTreePanel* panel = VisibleTree();
  if (!panel) panel = Tree(4);
  const int tree = panel->TreeNumber();
  const char* keys[] = {"[ResetSkillPoint1]", "[ResetSkillPoint2]", "[ResetSkillPoint3]"};
  // The three keys match trees 2, 3 and 4.
  m_ImageDesc1Text->SetText(LocalizationComponent::GS(keys[tree - 2]));
  // allcost dates from the panel's last ResetUI, which runs when a tree is shown and after each
  // purchase. The node list is copied along with it, so the refund and the nodes erased belong to
  // the same tree.
  const std::int32_t count = panel->allcost;
  allSkills = panel->allSkills;
  m_ImageDesc2Text->SetText(LocalizationComponent::GS("[ResetSkillPoint]", count));
  RegisterButton(m_ImageYesButton, [this, count, tree] {
    // With nothing spent there is nothing to pay back and the press has no effect.
    if (count == 0) return;
    Reward(count, tree);
  });
}

// Carries out the reset: levels go, points come back, and active skills of the erased nodes are
// removed.
void SkillState::Reward(std::int32_t count, int tree) {
  if (count == 0 || !Save().HasPlayerData()) return;
  std::set<std::int32_t> ids;
  for (const auto& [cfg, max] : allSkills) ids.insert(cfg->uniqueId);
  for (std::int32_t id : ids) Save().SkillTrees().erase(id);
  // With 4 points left and costs of 1 and 2 paid, the balance becomes 7.
  Save().SkillPoint(Save().SkillPoint() + count);
  // Runs after the erase and the refund, because it reads both from the save; allcost of the
  // visible tree is recomputed here as well.
  RefreshUI(false);
  for (GameEntity* skill : Manager_Skill::Instance().GetMySkills())
    if (skill->hasUnique() && ids.contains(skill->unique().id)) skill->isIsDelete(true);
  // Presses the first root again, so the description shows a node at its new level.
  if (SkillStateTreePanel* panel = Tree(tree)) panel->SetDefaultChoose();
  Messages().SendMessage_SkillPointUpdate();
  Save().SaveData();
}

void SkillState::OpenFruits() {
  if (!ContentOn()) return;
  SkillStateTreePanel* panel = VisibleTree();
  if (!panel) panel = Tree(4);
  // An incomplete tree shows the tip instead of the fruits.
  if (!panel->Complete()) {
    Show(m_FruitTipImage, true);
    return;
  }
  Show(m_FruitConfirmSkillStateGroupBaseFruitConfirm, true);
  // Tree 2 opens group 1, tree 3 group 2 and tree 4 group 3.
  m_FruitConfirmSkillStateGroupBaseFruitConfirm->OnReceive_ShowSkillFruits(panel->TreeNumber() - 1);
}

// Leaves in stages: the tutorial holds the form open and sends a talk instead, an open fruit panel
// is closed first, and only then does the form give way to the main hall.
void SkillState::Close() {
  if (TutorialRunning()) {
    Messages().SendMessage_GuideTalks(GuideStep::SkillIn);
    return;
  }
  if (Shown(m_FruitConfirmSkillStateGroupBaseFruitConfirm)) {
    // Called before the panel is hidden, to drop its highlighted entry.
    m_FruitConfirmSkillStateGroupBaseFruitConfirm->OnCloseUI();
    Show(m_FruitConfirmSkillStateGroupBaseFruitConfirm, false);
    return;
  }
  OpenWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom(), [] {
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
  });
}

// ---------------------------------------------------------------------------------------------
// Description.

void SkillStateGroupBaseDesc::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_NumberTextText, "Number/Text");
  QO_BIND(b, m_SkillDescnickText, "SkillDesc/nick");
  QO_BIND(b, m_SkillDescdescText, "SkillDesc/desc");
  QO_BIND(b, m_BorderlevelText, "SkillDesc/Border/level");
  QO_BIND(b, m_BorderpicImage, "SkillDesc/Border/pic");
  QO_BIND(b, m_SkillDescattributeText, "SkillDesc/attribute");
  QO_BIND(b, m_SkillDescnextAttrText, "SkillDesc/nextAttr");
  QO_BIND(b, m_upgradeNumRectTransform, "SkillDesc/upgrade/upgradeNum");
  QO_BIND(b, m_SkillDescupgradeButton, "SkillDesc/upgrade");
  QO_BIND(b, m_upgradeTextText, "SkillDesc/upgrade/Text");
  QO_BIND(b, m_NumTextText, "SkillDesc/upgrade/upgradeNum/Num/Text");
  QO_BIND(b, m_NumIconImage, "SkillDesc/upgrade/upgradeNum/Num/Icon");
}

void SkillStateGroupBaseDesc::OnRecive_ShowSkillDesc(WinData* data) {
  if (const std::int32_t* id = SkillStateIdOf(data, "SKILLSTATE_DESC")) ShowSkillDesc(*id);
}

void SkillStateGroupBaseDesc::ShowSkillDesc(std::int32_t id) {
  // Id 0 stands for no node and hides the panel.
  Show(transform(), id != 0);
  if (id == 0) return;
  SetPointsText(m_NumberTextText, "x {0}");
  const SkillStateBase* base = Manager_SkillCreator::Instance().GetSkillConfig(id);
  // The cast gives null both for a missing config and for one of another type; NodeConfig is then
  // tried.
  const auto* cfg = dynamic_cast<const SkillStateConfig*>(base);
  if (!cfg) cfg = NodeConfig(id);
  if (!cfg) {
    engine::LogError("SKILLSTATE_DESC: no config for node ", id);
    return;
  }
  const std::int32_t max = SkillNodeMaxLevel(*cfg), level = NodeLevel(id);
  const std::int32_t points = SkillPoints();
  const auto costAt = [cfg](std::int32_t l) {
    // A level outside the price list costs 0, so a node at its maximum can be asked about without
    // a range test.
    return l >= 0 && l < static_cast<std::int32_t>(cfg->cost.size()) ? cfg->cost[static_cast<std::size_t>(l)] : 0;
  };
  m_SkillDescnickText->SetText(LocalizationComponent::GS(cfg->realName));
  m_SkillDescdescText->SetText(LocalizationComponent::GS(cfg->truedesc));
  auto* buttonImage = m_SkillDescupgradeButton->GetComponent<engine::Image>();
  // A locked node shows the price of its next level in red but cannot be bought, however many
  // points are held.
  if (SkillStateTreePanel::Locked(*cfg)) {
    Show(m_upgradeNumRectTransform, true);
    m_BorderlevelText->SetText("");
    ManagerProps::SetImage(cfg->cantSp.key, m_BorderpicImage);
    m_SkillDescattributeText->SetText(LocalizationComponent::GS("[SkillUnlockAll]"));
    m_SkillDescnextAttrText->SetText("");
    m_SkillDescupgradeButton->SetInteractable(false);
    m_NumTextText->SetText(Fmt::Format("X {0}", costAt(level)));
    m_NumTextText->SetColor(priceRed);
    m_upgradeTextText->SetColor(labelGreen);
    if (buttonImage) buttonImage->SetColor(grey);
    m_NumIconImage->SetColor(grey);
    ManagerProps::SetSkillUpdateButton(false, buttonImage);
  } else {
    m_BorderlevelText->SetText(Fmt::Format("{0}/{1}", level, max));
    if (cfg->EffectDatas.empty()) {
      m_SkillDescattributeText->SetText("");
      m_SkillDescnextAttrText->SetText("");
    } else {
      const SkillEffectData& e = cfg->EffectDatas.front();
      // treeDesc is a format with two places, the label first and the value second; line fills it
      // for any level.
      const std::string format = LocalizationComponent::GS(cfg->treeDesc);
      const auto line = [&](const char* label, std::size_t k) {
        return Fmt::Format(format, LocalizationComponent::GS(label), NodeValue(e, k));
      };
      // The value of level n is stored at n - 1. With values 5, 10, 15, level 2 shows 10 as
      // current and 15 as next, and level 3 shows 15 with no next line. The max(0, ...) covers an
      // empty table, which NodeValue prints as 0.
      if (level >= max) {
        m_SkillDescattributeText->SetText(line("[SkillNow]", static_cast<std::size_t>(std::max(0, max - 1))));
        m_SkillDescnextAttrText->SetText("");
      } else if (level > 0) {
        m_SkillDescattributeText->SetText(line("[SkillNow]", static_cast<std::size_t>(level - 1)));
        m_SkillDescnextAttrText->SetText(line("[SkillNext]", static_cast<std::size_t>(level)));
      } else {
        // Before the first purchase there is no current value, so a fixed text takes its place.
        m_SkillDescnextAttrText->SetText(line("[SkillNext]", 0));
        m_SkillDescattributeText->SetText(LocalizationComponent::GS("[SkillNow1]"));
      }
      Show(m_upgradeNumRectTransform, level != max);
    }
    if (level < max) {
      // Exactly enough points will do: 3 points buy a level that costs 3.
      const bool affordable = points >= costAt(level);
      m_SkillDescupgradeButton->SetInteractable(affordable);
      m_NumTextText->SetText(Fmt::Format("X {0}", costAt(level)));
      m_NumTextText->SetColor(affordable ? lightCyan : priceRed);
      m_upgradeTextText->SetColor(affordable ? lightCyan : labelGreen);
      if (buttonImage) buttonImage->SetColor(affordable ? engine::Color::white() : grey);
      m_NumIconImage->SetColor(affordable ? engine::Color::white() : grey);
      ManagerProps::SetSkillUpdateButton(false, buttonImage);
    } else {
      m_SkillDescupgradeButton->SetInteractable(false);
      m_upgradeTextText->SetColor(lightCyan);
      m_NumTextText->SetColor(lightCyan);
      m_NumIconImage->SetColor(engine::Color::white());
      if (buttonImage) buttonImage->SetColor(engine::Color::white());
      ManagerProps::SetSkillUpdateButton(true, buttonImage);
    }
    // Also replaces the locked picture that another node may have left here.
    ManagerProps::SetImage(level == 0 ? cfg->canSp.key : cfg->sp.key, m_BorderpicImage);
  }
  m_upgradeTextText->SetText(LocalizationComponent::GS(level < max ? "[SkillLevelUp]" : "[SkillLevelMax]"));
  // One button serves all nodes, so it is tied to the id shown last. It only asks for the
  // purchase; the form decides.
  RegisterButton(m_SkillDescupgradeButton, [id] { Messages().SendMessage_SkillStateSubmit(id); });
}

// ---------------------------------------------------------------------------------------------
// Fruits.

void SkillStateGroupBaseFruitConfirm::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_FruitConfirmAttackRectTransform, "Attack");
  QO_BIND(b, m_FruitConfirmDefenseRectTransform, "Defense");
  QO_BIND(b, m_FruitConfirmSupportRectTransform, "Support");
  QO_BIND(b, m_AttackAttack_1RectTransform, "Attack/Attack_1");
  QO_BIND(b, m_AttackAttack_2RectTransform, "Attack/Attack_2");
  QO_BIND(b, m_AttackAttack_3RectTransform, "Attack/Attack_3");
  QO_BIND(b, m_DefenseDefense_1RectTransform, "Defense/Defense_1");
  QO_BIND(b, m_DefenseDefense_2RectTransform, "Defense/Defense_2");
  QO_BIND(b, m_SupportSupport_1RectTransform, "Support/Support_1");
  QO_BIND(b, m_SupportSupport_2RectTransform, "Support/Support_2");
  QO_BIND(b, m_Attack_1DetailButton, "Attack/Attack_1/Detail");
  QO_BIND(b, m_Attack_2DetailButton, "Attack/Attack_2/Detail");
  QO_BIND(b, m_Attack_3DetailButton, "Attack/Attack_3/Detail");
  QO_BIND(b, m_Defense_1DetailButton, "Defense/Defense_1/Detail");
  QO_BIND(b, m_Defense_2DetailButton, "Defense/Defense_2/Detail");
  QO_BIND(b, m_Support_1DetailButton, "Support/Support_1/Detail");
  QO_BIND(b, m_Support_2DetailButton, "Support/Support_2/Detail");
  QO_BIND(b, m_FruitConfirmTitleText, "Title");
  QO_BIND(b, m_FruitConfirmLevelUpImage, "LevelUp");
  QO_BIND(b, m_LevelUpTitleText, "LevelUp/Title");
  QO_BIND(b, m_CurrEffectTypeText, "LevelUp/Curr/EffectType");
  QO_BIND(b, m_NextEffectTypeText, "LevelUp/Next/EffectType");
  QO_BIND(b, m_CurrLevelText, "LevelUp/Curr/Level");
  QO_BIND(b, m_CurrEffectNumText, "LevelUp/Curr/EffectNum");
  QO_BIND(b, m_NextLevelText, "LevelUp/Next/Level");
  QO_BIND(b, m_NextEffectNumText, "LevelUp/Next/EffectNum");
  QO_BIND(b, m_LevelUpupgradeButton, "LevelUp/upgrade");
  QO_BIND(b, m_NumTextText, "LevelUp/upgrade/Num/Text");
  QO_BIND(b, m_NumberNumText, "Number/Num");
  QO_BIND(b, m_FruitConfirmSubmitImage, "Submit");
  QO_BIND(b, m_ImagesubmitButton, "Submit/Image/submit");
  QO_BIND(b, m_ImagecancelButton, "Submit/Image/cancel");
}

std::vector<SkillStateGroupBaseFruitConfirm::Entry> SkillStateGroupBaseFruitConfirm::Entries(
    engine::Transform* group) const {
  using F = FruitEffectType;
  if (group == m_FruitConfirmAttackRectTransform)
    return {{m_AttackAttack_1RectTransform, F::MainDamage},
            {m_AttackAttack_2RectTransform, F::SecondDamage},
            {m_AttackAttack_3RectTransform, F::WingmanDamage}};
  if (group == m_FruitConfirmDefenseRectTransform)
    return {{m_DefenseDefense_1RectTransform, F::PhysicTol}, {m_DefenseDefense_2RectTransform, F::ElementTol}};
  // Any group other than attack and defense gets the support entries, matching the fallback in
  // SetSkillFruitInfo.
  return {{m_SupportSupport_1RectTransform, F::ExpImprove}, {m_SupportSupport_2RectTransform, F::AgesImprove}};
}

void SkillStateGroupBaseFruitConfirm::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  using F = FruitEffectType;
  // Pairs each detail button with its fruit and its entry. The pairs must agree with Entries, or
  // the level shown on an entry would belong to another fruit than the one its button opens.
  const std::tuple<engine::Button*, F, engine::Transform*> rows[] = {
      {m_Attack_1DetailButton, F::MainDamage, m_AttackAttack_1RectTransform},
      {m_Attack_2DetailButton, F::SecondDamage, m_AttackAttack_2RectTransform},
      {m_Attack_3DetailButton, F::WingmanDamage, m_AttackAttack_3RectTransform},
      {m_Defense_1DetailButton, F::PhysicTol, m_DefenseDefense_1RectTransform},
      {m_Defense_2DetailButton, F::ElementTol, m_DefenseDefense_2RectTransform},
      {m_Support_1DetailButton, F::ExpImprove, m_SupportSupport_1RectTransform},
      {m_Support_2DetailButton, F::AgesImprove, m_SupportSupport_2RectTransform},
  };
  for (const auto& [btn, type, entry] : rows)
    RegisterButton(btn, [this, type = type, entry = entry] {
      OpenFruitDetail(type);
      SetChooseEffect(entry);
    });
  RegisterButton(m_LevelUpupgradeButton, [this] {
    Show(m_FruitConfirmSubmitImage, true);
    // currEffect is read at the press, so the confirmation is for the fruit opened last.
    OpenLevelUpConfirm(currEffect);
  });
  RegisterButton(m_ImagecancelButton, [this] { Show(m_FruitConfirmSubmitImage, false); });
}

void SkillStateGroupBaseFruitConfirm::OnReceive_ShowSkillFruits(int group) {
  switch (group) {
    case 1: OpenUI(m_FruitConfirmAttackRectTransform); break;
    case 2: OpenUI(m_FruitConfirmDefenseRectTransform); break;
    case 3: OpenUI(m_FruitConfirmSupportRectTransform); break;
    default: break;
  }
}

// The last group is hidden before the new one is shown, so opening the same group again leaves it
// visible. SetSkillFruitInfo finds the group by its visibility and therefore comes last.
void SkillStateGroupBaseFruitConfirm::OpenUI(engine::Transform* group) {
  if (lastShowingUI) Show(lastShowingUI, false);
  Show(group, true);
  lastShowingUI = group;
  SetSkillFruitInfo();
}

namespace {
float FruitFigure(FruitEffectType type, std::int32_t level) {
  // Starts at 0, so a call that does not write the figure yields 0.
  float v = 0;
  Manager_UIHelper::GetFruitEffect(type, level, v);
  return v;
}
std::int32_t FruitLevel(FruitEffectType type) {
  if (!Save().HasPlayerData()) return 0;
  const auto& fruits = Save().SkillFruits();
  const auto it = fruits.find(static_cast<std::int32_t>(type));
  // A fruit never bought has level 0; the lookup adds nothing to the save.
  return it == fruits.end() ? 0 : it->second;
}
std::string FruitName(FruitEffectType type) {
  const auto& names = GameConstData::Instance().FruitTypeString;
  const auto it = names.find(type);
  return it == names.end() ? std::string() : it->second;
}
}  // namespace

// Redraws the title and the current figures of the visible group. It also hides the level-up box,
// so a caller that wants it open has to open it afterwards.
void SkillStateGroupBaseFruitConfirm::SetSkillFruitInfo() {
  engine::Transform* group = Shown(m_FruitConfirmAttackRectTransform)    ? m_FruitConfirmAttackRectTransform
                             : Shown(m_FruitConfirmDefenseRectTransform) ? m_FruitConfirmDefenseRectTransform
                                                                         : m_FruitConfirmSupportRectTransform;
  const char* title = group == m_FruitConfirmAttackRectTransform    ? "[Skill.AttackFruit]"
                      : group == m_FruitConfirmDefenseRectTransform ? "[Skill.DefenseFruit]"
                                                                    : "[Skill.SupportFruit]";
  m_FruitConfirmTitleText->SetText(LocalizationComponent::GS(title));
  for (const Entry& e : Entries(group))
    if (auto* curr = SubGet<engine::Text>(e.entry, "Curr"))
      curr->SetText(LocalizationComponent::GS("[SkillFruitCurr]", FruitFigure(e.type, FruitLevel(e.type))));
  Show(m_FruitConfirmLevelUpImage, false);
  SetSkillPointNum();
}

void SkillStateGroupBaseFruitConfirm::SetSkillPointNum() { m_NumberNumText->SetText(Fmt::Format("{0}", SkillPoints())); }

void SkillStateGroupBaseFruitConfirm::OpenFruitDetail(FruitEffectType type) {
  // Kept for the upgrade button, whose handler has no fruit of its own.
  currEffect = type;
  Show(m_FruitConfirmLevelUpImage, true);
  const std::int32_t n = FruitLevel(type);
  const std::string name = FruitName(type);
  m_LevelUpTitleText->SetText(name);
  m_CurrEffectTypeText->SetText(name);
  m_NextEffectTypeText->SetText(name);
  m_CurrLevelText->SetText(Fmt::Format("{0}", n));
  m_CurrEffectNumText->SetText(Fmt::Format("+{0}%", FruitFigure(type, n)));
  m_NextLevelText->SetText(Fmt::Format("{0}", n + 1));
  // Shows the present level beside the one after it, for example 2 and 3; this panel sets no upper
  // limit.
  m_NextEffectNumText->SetText(Fmt::Format("+{0}%", FruitFigure(type, n + 1)));
  m_LevelUpupgradeButton->SetInteractable(SkillPoints() > 0);
  m_NumTextText->SetColor(SkillPoints() <= 0 ? Manager_UIHelper::Instance().deepRed : enable);
}

// Clears the old highlight before setting the new one, so a second tap on the same entry leaves it
// chosen.
void SkillStateGroupBaseFruitConfirm::SetChooseEffect(engine::Transform* entry) {
  if (lastChoose) {
    Show(Sub(lastChoose, "NotChoose"), true);
    Show(Sub(lastChoose, "Choose"), false);
  }
  Show(Sub(entry, "NotChoose"), false);
  Show(Sub(entry, "Choose"), true);
  lastChoose = entry;
}

void SkillStateGroupBaseFruitConfirm::OpenLevelUpConfirm(FruitEffectType type) {
  // Registered each time so that submit buys the fruit this confirmation was opened for.
  RegisterButton(m_ImagesubmitButton, [this, type] { BuyFruitLevel(type); });
}

// Spends one skill point on one level of a fruit.
void SkillStateGroupBaseFruitConfirm::BuyFruitLevel(FruitEffectType type) {
  // Tested again at the press, since the points may have been spent after the confirmation was
  // opened.
  if (SkillPoints() <= 0) return;
  // A level of 2 becomes 3, and a first purchase creates the entry with 1. Level and points are
  // both changed before SaveData, so the save holds the pair.
  Save().SkillFruits()[static_cast<std::int32_t>(type)] = FruitLevel(type) + 1;
  Save().SkillPoint(Save().SkillPoint() - 1);
  Show(m_FruitConfirmSubmitImage, false);
  Save().SaveData();
  // The form's point count follows the spent point.
  Messages().SendMessage_SkillPointUpdate();
  // The order matters: this call hides the level-up box, and OpenFruitDetail brings it back with
  // the new level.
  SetSkillFruitInfo();
  OpenFruitDetail(type);
}

void SkillStateGroupBaseFruitConfirm::OnCloseUI() {
  // The highlight goes with the choice, the entry itself stays.
  if (lastChoose) {
    Show(Sub(lastChoose, "NotChoose"), true);
    Show(Sub(lastChoose, "Choose"), false);
  }
  // Forgotten so that the next opening starts with no chosen entry.
  lastChoose = nullptr;
}
