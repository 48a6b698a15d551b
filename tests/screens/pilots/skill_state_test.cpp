// The skill-tree form opened by tag from its authored template: node locks and sprites, the
// purchase with its achievements, the refund, the tutorial's tree, the description lines and
// the fruits.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "battle/skills/skill_hooks.h"
#include "engine/core/log.h"
#include "screens/pilots/pilot_test_env.h"

namespace {

using qo_test::PilotTest;

// Runs the skill-tree form against a small graph of seven nodes in three trees, which the fixture
// registers before a form is opened. Levels live in Save().SkillTrees and points in
// Save().SkillPoint; the tests set these, show a tree and check what the form makes of them. Buy
// follows the player's path of tree, node, upgrade button and confirmation, while direct calls to
// ConfirmPurchase, OpenFruits or BuyFruitLevel reach the handlers when a button would stop the
// click. Achievement counts and the messages in `sent` show the effects outside the form.
const std::string kSkills = "Assets/Resource/Textures/pics/Skills/Skill_";

std::string Text(engine::Text* t) { return t ? t->text() : std::string("<none>"); }
bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Visible(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }

class SkillStateTest : public PilotTest {
 protected:
  SkillStateTest() {
    // As the binary wires it: a bought level tells the screens.
    SkillHooks::skillPointUpdate = [] { ManagerUIMessages::Instance().SendMessage_SkillPointUpdate(); };
    // Tree 2: 10101 -> 10201, 10202 -> 10401 (both parents) ; tree 3: 20101 and 20102 ;
    // tree 4: 30101.
    Node(10101, {1, 2}, {}, {}, {10201, 10202}, {2.5f, 5.7f}, true);
    // Needed levels match the parents by position: 10201 asks for 10101 at level 1, and 10202
    // below asks for it at level 2.
    Node(10201, {1}, {10101}, {1}, {10401});
    Node(10202, {1}, {10101}, {2}, {10401});
    Node(10401, {2}, {10201, 10202}, {1, 1}, {});
    Node(20101, {1}, {}, {}, {});
    Node(20102, {1}, {}, {}, {});
    Node(30101, {1}, {}, {}, {});
  }

  // The cost list has one entry for each level, so its length is the maximum level: {1, 2} means
  // two levels for 1 and then 2 points. `parents` and `need` run in parallel.
  SkillStateConfig& Node(int id, std::vector<int> cost, std::vector<int> parents, std::vector<int> need,
                         std::vector<int> children, std::vector<float> values = {}, bool percent = false) {
    SkillStateConfig& n = nodes_.emplace_back();
    n.uniqueId = id;
    n.realName = "[Skill." + std::to_string(id) + "]";
    n.truedesc = "[Skill." + std::to_string(id) + ".desc]";
    // Filled with a label and a value, so a line reads like "[SkillNow]=2".
    n.treeDesc = "{0}={1}";
    n.cost = std::move(cost);
    n.upperSkills = std::move(parents);
    n.upperNeedLevel = std::move(need);
    n.lowerNodes = std::move(children);
    SkillEffectData e;
    e.effectType = SkillEffectType::Attributes;
    e.attribute = AttributeType::Health;
    e.obj = ObjType::Player;
    e.isPercent = percent;
    // Without given values each level is worth 10, with as many entries as the cost list, so each
    // level has a value.
    e.attriPerLevel = values.empty() ? std::vector<float>(n.cost.size(), 10.0f) : values;
    n.EffectDatas = {e};
    const std::string base = kSkills + std::to_string(id);
    n.cantSp.key = base + "_Cant.png";
    n.canSp.key = base + "_Can.png";
    n.maxSp.key = base + "_Max.png";
    n.sp.key = base + ".png";
    Manager_Config_Skill::Instance().SkillTree[id] = &n;
    return n;
  }

  SkillState* Open() {
    bool shown = false;
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_SkillState, UIFormShowMode::Normal, UIRoot::Up(),
                                            [&] { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) screen.Frames(1);
    EXPECT_TRUE(shown);
    screen.Frames(3);
    return dynamic_cast<SkillState*>(ManagerWindows::Instance().GetForm(UIFormTag::UIForm_SkillState));
  }
  engine::Transform* Item(SkillState* f, int tree, int id) { return f->Tree(tree)->Node(id); }
  engine::GameObject* Tap(SkillState* f, int tree, int id) { return f->Tree(tree)->TapTarget(id)->gameObject(); }
  // Buys one level of `id` through the description's upgrade button and the confirmation.
  void Buy(SkillState* f, int tree, int id) {
    // The node has to be on the tree being shown before it can be tapped.
    f->SkillTreeShow(tree);
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(screen.Click(Tap(f, tree, id)));
    ASSERT_TRUE(screen.Click(f->m_DescSkillStateGroupBaseDesc->m_SkillDescupgradeButton));
    ASSERT_TRUE(screen.Click(f->m_ImagesubmitButton));
  }
  // An achievement never counted has no entry, and that reads as 0 here.
  int Achieved(int id) { return Save().Achievements().contains(id) ? Save().Achievements().at(id) : 0; }

  std::deque<SkillStateConfig> nodes_;
};

TEST_F(SkillStateTest, ANodeIsLockedUntilEveryParentHasItsLevelAndShowsTheSpriteOfItsState) {
  struct Case {
    std::vector<std::pair<int, int>> levels;
    int node;
    std::string sprite;
    bool max;
  };
  // The suffixes do not follow the state by name: "_Cant" is locked, "_Can" is open at level 0,
  // and "_Max" is levelled but below the maximum. A full node has the sprite without a suffix and
  // its "Max" mark on.
  const std::vector<Case> cases = {
      {{}, 10101, "_Can", false},                      // a root is never locked
      {{}, 10201, "_Cant", false},
      {{{10101, 1}}, 10201, "_Can", false},
      {{{10101, 1}}, 10202, "_Cant", false},           // needs 10101 at level 2
      {{{10101, 1}}, 10101, "_Max", false},            // levelled, below the maximum
      {{{10101, 2}}, 10101, "", true},
      {{{10101, 2}, {10201, 1}}, 10401, "_Cant", false},  // one of two parents
      {{{10101, 2}, {10201, 1}, {10202, 1}}, 10401, "_Can", false},
  };
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  for (const Case& c : cases) {
    // Levels of the case before would otherwise unlock nodes in this one.
    Save().SkillTrees().clear();
    for (auto [id, level] : c.levels) Save().SkillTrees()[id] = level;
    f->SkillTreeShow(2);
    screen.Frames(40);  // the sprites load
    SCOPED_TRACE(c.node);
    // The configs name .png files, while the sprite found on the node reports an .svg key.
    EXPECT_EQ(screen.SpriteKey(Tap(f, 2, c.node)), kSkills + std::to_string(c.node) + c.sprite + ".svg");
    EXPECT_EQ(Item(f, 2, c.node)->Find("Max")->gameObject()->activeSelf(), c.max);
  }
}

// The two levels cost 1 and 2, so 3 points fall to 2 and then to nothing. Achievement 17 counts
// the first level bought and stays at 1 after the second.
TEST_F(SkillStateTest, BuyingALevelSpendsThePointsAndCountsTheFirstLevelOnce) {
  Save().SkillPoint(3);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  sent.clear();
  Buy(f, 2, 10101);
  EXPECT_EQ(Save().SkillTrees().at(10101), 1);
  EXPECT_EQ(Save().SkillPoint(), 2);
  EXPECT_EQ(Achieved(17), 1);
  EXPECT_GE(Count(UIMessageTag::SKILLPOINT_UPDATE), 1);
  EXPECT_EQ(Text(f->m_NumberTextText), "X 2");
  EXPECT_EQ(Text(f->m_DescSkillStateGroupBaseDesc->m_BorderlevelText), "1/2");
  Buy(f, 2, 10101);
  EXPECT_EQ(Save().SkillTrees().at(10101), 2);
  EXPECT_EQ(Achieved(17), 1);
  // At the maximum the button is off.
  EXPECT_FALSE(screen.Interactable(f->m_DescSkillStateGroupBaseDesc->m_SkillDescupgradeButton));
}

TEST_F(SkillStateTest, TheLevelUpBurstMarksTheBoughtNodeAndGoesWhenAnotherIsTapped) {
  Save().SkillPoint(3);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  SkillStateTreePanel* tree = f->Tree(2);
  engine::Image* burst = tree->EffectImage();
  ASSERT_NE(burst, nullptr);
  Buy(f, 2, 10101);
  ASSERT_TRUE(screen.Active(burst));
  // Compares x and y within half a unit and leaves z out.
  auto near = [](engine::Vector3 a, engine::Vector3 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; };
  EXPECT_TRUE(near(burst->transform()->position(), Item(f, 2, 10101)->position()));
  // A locked node tapped for its description, then the bought node's level bought again.
  ASSERT_TRUE(screen.Click(Tap(f, 2, 10202)));
  EXPECT_FALSE(screen.Active(burst)) << "tapping another node ends the burst";
  // Bought by id while 10202 is the node last tapped, so the burst has to follow the id bought and
  // not the selection.
  f->ConfirmPurchase(10101);
  ASSERT_TRUE(screen.Active(burst));
  EXPECT_TRUE(near(burst->transform()->position(), Item(f, 2, 10101)->position())) << "not on the locked node";
  EXPECT_FALSE(near(burst->transform()->position(), Item(f, 2, 10202)->position()));
}

TEST_F(SkillStateTest, NothingBoughtCountsNothingAndALockedNodeIsRefused) {
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  Save().SkillPoint(0);
  f->ConfirmPurchase(10101);  // not affordable
  EXPECT_EQ(Achieved(17), 0);
  // More than the 2 points node 10401 costs, so only its parents can be the reason for the
  // refusal.
  Save().SkillPoint(5);
  f->ConfirmPurchase(10401);  // parents below their levels
  EXPECT_FALSE(Save().SkillTrees().contains(10401));
  EXPECT_EQ(Save().SkillPoint(), 5);
  EXPECT_EQ(Achieved(17), 0);
}

// Achievements 18, 19 and 20 stand for the trees 2, 3 and 4, and 21 for all three being complete.
TEST_F(SkillStateTest, CompletedTreesCountTheirAchievementsAfterEveryPurchase) {
  Save().SkillPoint(20);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  Buy(f, 3, 20101);
  EXPECT_EQ(Achieved(19), 0);
  Buy(f, 3, 20102);
  EXPECT_EQ(Achieved(19), 1);
  Buy(f, 4, 30101);
  EXPECT_EQ(Achieved(19), 2);  // counted again after every purchase until it is complete
  EXPECT_EQ(Achieved(20), 1);
  EXPECT_EQ(Achieved(21), 0);
  // 10101 is bought twice because 10202 needs it at level 2. Only 10401 is then missing, so tree 2
  // is not yet complete.
  for (int id : {10101, 10101, 10201, 10202}) Buy(f, 2, id);
  EXPECT_EQ(Achieved(18), 0);
  // An achievement waiting for its award is not counted again.
  Save().NotGetAwardAcms().push_back(20);
  // Read here because the purchases in between have raised it; what matters is that the next one
  // does not.
  const int twenty = Achieved(20);
  Buy(f, 2, 10401);
  EXPECT_EQ(Achieved(18), 1);
  EXPECT_EQ(Achieved(21), 1);
  EXPECT_EQ(Achieved(20), twenty);
  EXPECT_EQ(Achieved(17), 1);
}

TEST_F(SkillStateTest, ARefundReturnsTheShownTreesPointsOnly) {
  Save().SkillTrees()[10101] = 2;
  Save().SkillTrees()[10201] = 1;
  Save().SkillTrees()[20101] = 1;
  Save().SkillPoint(1);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  f->SkillTreeShow(2);
  // 10101 at level 2 took 1 + 2 points and 10201 took 1, so 4 come back. The point in tree 3 is
  // not part of it.
  EXPECT_EQ(f->Tree(2)->allcost, 4);
  EXPECT_TRUE(screen.Click(f->m_ResetSkillBtnButton));
  EXPECT_EQ(Text(f->m_ImageDesc2Text), "[ResetSkillPoint]|4");
  const int saves = store_.saves;
  EXPECT_TRUE(screen.Click(f->m_ImageYesButton));
  EXPECT_EQ(Save().SkillPoint(), 5);
  // A refund removes the entries instead of setting them to 0.
  EXPECT_FALSE(Save().SkillTrees().contains(10101));
  EXPECT_FALSE(Save().SkillTrees().contains(10201));
  EXPECT_EQ(Save().SkillTrees().at(20101), 1);
  EXPECT_GT(store_.saves, saves);
  EXPECT_FALSE(Visible(f->m_ResetImage));
  // Nothing left to refund: the dialog stays and nothing changes.
  EXPECT_TRUE(screen.Click(f->m_ResetSkillBtnButton));
  EXPECT_TRUE(screen.Click(f->m_ImageYesButton));
  EXPECT_EQ(Save().SkillPoint(), 5);
  EXPECT_TRUE(Visible(f->m_ResetImage));
}

TEST_F(SkillStateTest, TheTutorialOpensOnTreeFourAndKeepsThePlayerThere) {
  // Written before opening, since the form picks its tree and asks for the tutorial talk as it
  // opens.
  Save().GuideEnd(false);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  screen.Frames(5);
  EXPECT_EQ(f->lastShowingTree, f->Tree(4));
  EXPECT_FALSE(Visible(f->m_ResetSkillBtnButton));
  ASSERT_TRUE(Last(UIMessageTag::GuideTalks));
  EXPECT_EQ(std::any_cast<GuideStep>(Last(UIMessageTag::GuideTalks)->at("Step")), GuideStep::SkillTree);
  // During the tutorial Close sends the next talk step instead of closing, as the checks after it
  // show.
  f->Close();
  EXPECT_EQ(std::any_cast<GuideStep>(Last(UIMessageTag::GuideTalks)->at("Step")), GuideStep::SkillIn);
  EXPECT_TRUE(f->IsShowing());
  // "Tree" 1 (the hall's) leaves the tree shown.
  Send().SendMessage_SkillStateShowTree(1);
  EXPECT_EQ(f->lastShowingTree, f->Tree(4));
  EXPECT_TRUE(Visible(f->Tree(4)));
}

TEST_F(SkillStateTest, TheDescriptionShowsTheValueNowAndNext) {
  struct Case {
    int level;
    std::string now, next, sprite;
  };
  // Node 10101 is worth 2.5 at level 1 and 5.7 at level 2. The fraction is cut, not rounded, so
  // these read 2 and 5. At level 2 there is no next value, and the line is empty.
  const std::vector<Case> cases = {
      {0, "[SkillNow1]", "[SkillNext]=2", "_Can"},
      {1, "[SkillNow]=2", "[SkillNext]=5", ""},  // a percent node shows whole numbers
      {2, "[SkillNow]=5", "", ""},
  };
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  auto* desc = f->m_DescSkillStateGroupBaseDesc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Save().SkillTrees()[10101] = c.level;
    Send().SendMessage_SkillStateDesc(10101);
    screen.Frames(40);
    EXPECT_EQ(Text(desc->m_SkillDescattributeText), c.now);
    EXPECT_EQ(Text(desc->m_SkillDescnextAttrText), c.next);
    // From level 1 on the description uses the sprite without a suffix, unlike the node in the
    // tree, which shows "_Max" until it is full.
    EXPECT_EQ(screen.SpriteKey(desc->m_BorderpicImage), kSkills + "10101" + c.sprite + ".svg");
  }
  // Id 0 means no node and hides the description.
  Send().SendMessage_SkillStateDesc(0);
  EXPECT_FALSE(Visible(desc));
}

TEST_F(SkillStateTest, FruitsShowTheirBonusAndALevelCostsOnePoint) {
  // The bonus grows by less each time: 5, then 4.3, 4, 3.5 and 3.1.
  const float figures[] = {0, 5, 9.3f, 13.3f, 16.8f, 19.9f};
  for (int n = 0; n <= 5; ++n) {
    // Starts at a value outside the table, so a call that leaves it unwritten fails, even for n =
    // 0.
    float v = -1;
    Manager_UIHelper::GetFruitEffect(FruitEffectType::MainDamage, n, v);
    EXPECT_FLOAT_EQ(v, figures[n]) << n;
  }
  for (int id : {10101, 10201, 10202, 10401}) Save().SkillTrees()[id] = 2;  // tree 2 complete
  for (int t = 0; t < 7; ++t) Save().SkillFruits()[t] = 0;
  // One point pays for exactly one fruit level, so the second attempt below has nothing to spend.
  Save().SkillPoint(1);
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  f->SkillTreeShow(2);
  EXPECT_TRUE(f->Tree(2)->Complete());
  EXPECT_TRUE(screen.Interactable(f->m_ExtendButton));
  EXPECT_TRUE(screen.Click(f->m_ExtendButton));
  auto* fruits = f->m_FruitConfirmSkillStateGroupBaseFruitConfirm;
  ASSERT_TRUE(Visible(fruits));
  EXPECT_TRUE(Visible(fruits->m_FruitConfirmAttackRectTransform));
  EXPECT_EQ(Text(fruits->m_FruitConfirmTitleText), "[Skill.AttackFruit]");
  EXPECT_EQ(Text(fruits->m_AttackAttack_1RectTransform->Find("Curr")->gameObject()->GetComponent<engine::Text>()),
            "[SkillFruitCurr]|0");
  EXPECT_TRUE(screen.Click(fruits->m_Attack_1DetailButton));
  // Fruit level 0 gives nothing, and the next level gives the first step of the table, 5.
  EXPECT_EQ(Text(fruits->m_CurrEffectNumText), "+0%");
  EXPECT_EQ(Text(fruits->m_NextEffectNumText), "+5%");
  sent.clear();
  EXPECT_TRUE(screen.Click(fruits->m_LevelUpupgradeButton));
  EXPECT_TRUE(screen.Click(fruits->m_ImagesubmitButton));
  EXPECT_EQ(Save().SkillFruits().at(0), 1);
  EXPECT_EQ(Save().SkillPoint(), 0);
  EXPECT_EQ(Count(UIMessageTag::SKILLPOINT_UPDATE), 1);
  EXPECT_EQ(Text(f->m_NumberTextText), "X 0");  // the form's count follows
  EXPECT_EQ(Text(fruits->m_NextEffectNumText), "+9.3%");
  EXPECT_FALSE(screen.Interactable(fruits->m_LevelUpupgradeButton));
  fruits->BuyFruitLevel(FruitEffectType::MainDamage);  // without points nothing happens
  EXPECT_EQ(Save().SkillFruits().at(0), 1);
  // The close button closes the fruits first, then the form.
  f->Close();
  EXPECT_FALSE(Visible(fruits));
  EXPECT_TRUE(f->IsShowing());
}

// Two separate conditions: first the tree is incomplete with the switch on, then the tree is
// complete with the switch off.
TEST_F(SkillStateTest, TheFruitsWaitForACompleteTreeAndForTheSwitch) {
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  f->SkillTreeShow(3);
  EXPECT_FALSE(screen.Interactable(f->m_ExtendButton));
  // Called past the disabled button. An incomplete tree answers with the tip instead of the
  // fruits.
  f->OpenFruits();
  EXPECT_TRUE(Visible(f->m_FruitTipImage));
  EXPECT_FALSE(Visible(f->m_FruitConfirmSkillStateGroupBaseFruitConfirm));
  gm->OpenCaDanPoint = false;
  Save().SkillTrees()[20101] = 1;
  Save().SkillTrees()[20102] = 1;
  f->OpenFruits();
  EXPECT_FALSE(Visible(f->m_FruitConfirmSkillStateGroupBaseFruitConfirm));
}

TEST_F(SkillStateTest, AChildListThatLeadsBackIsFollowedOnceAndLogged) {
  // nodes_[6] is 30101, the seventh node the fixture made. It is changed before the form opens and
  // walks the child lists.
  nodes_[6].lowerNodes = {30101};  // 30101 lists itself
  engine::LogCapture log;
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  f->SkillTreeShow(4);
  EXPECT_TRUE(log.Contains("node 30101 is reached again below itself"));
  // The node is kept once even though it was reached twice.
  EXPECT_EQ(f->Tree(4)->allSkills.size(), 1u);
}

TEST_F(SkillStateTest, MessagesWithoutTheirKeysAreLoggedAndChangeNothing) {
  SkillState* f = Open();
  ASSERT_NE(f, nullptr);
  // Enough points for a purchase, so an unchanged balance at the end means that nothing was
  // bought.
  Save().SkillPoint(3);
  engine::LogCapture log;
  const int saves = store_.saves;
  for (UIMessageTag tag : {UIMessageTag::SKILLSTATE_SUBMIT, UIMessageTag::SKILLSTATE_DESC, UIMessageTag::SKILLSTATE_SHOWTREE})
    ManagerMessages::Instance().SendMessage(tag);
  Send().SendMessage_SkillStateSubmit(99999);  // no config
  EXPECT_TRUE(log.Contains("SKILLSTATE_SUBMIT: the message carries no \"SkillState\""));
  EXPECT_TRUE(log.Contains("SKILLSTATE_DESC: the message carries no \"SkillState\""));
  EXPECT_TRUE(log.Contains("SKILLSTATE_SHOWTREE: the message carries no \"Tree\""));
  EXPECT_TRUE(log.Contains("no config for node 99999"));
  EXPECT_FALSE(Visible(f->m_SubmitImage));
  EXPECT_EQ(store_.saves, saves);
  EXPECT_EQ(Save().SkillPoint(), 3);
}

}  // namespace
