/*
 * Checks two singleton bases: Singleton for plain classes, and MonoSingleton, whose instance is a
 * component on an engine object. The classes in singleton_test write their construction, init and
 * destruction into one shared Trace list, which the tests clear first and then compare as an
 * ordered record. A plain instance outlives the test that created it, so the recorded order
 * depends on which access comes first. The MonoSingleton tests run in a fixture with its own
 * Engine, and the objects in its scene decide whether Instance finds, attaches or creates the
 * component.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/core/mono_singleton.h"
#include "framework/core/singleton.h"

namespace singleton_test {

// The function-local static is built on first use, so the list exists before a constructor pushes
// into it.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Dependency : public Singleton<Dependency> {
 public:
  // The constructor replaces this 0 with 7, so a reader that gets 7 knows that the constructor has
  // run.
  int value = 0;

 private:
  // The base creates the object through the private constructor, which it can reach only as a
  // friend.
  friend class Singleton<Dependency>;
  Dependency() : value(7) { Trace().push_back("Dependency()"); }
  void OnSingletonInit() override { Trace().push_back("Dependency.init"); }
};

class Manager : public Singleton<Manager> {
 public:
  int fromDependency = 0;
  int initCount = 0;

 private:
  friend class Singleton<Manager>;
  Manager() { Trace().push_back("Manager()"); }
  void OnSingletonInit() override {
    ++initCount;
    Trace().push_back("Manager.init");
    // This runs after the two trace entries of Manager, so those of Dependency follow them in the
    // record.
    fromDependency = Dependency::Instance().value;  // another singleton is created first
  }
};

// A public constructor would let callers make further instances, so Instance must refuse this
// class.
class PublicCtor : public Singleton<PublicCtor> {
 public:
  PublicCtor() = default;
};

// The constructor is private but takes an argument, so the base has none it can call. The error is
// the same as for a public one.
class NeedsArgument : public Singleton<NeedsArgument> {
  friend class Singleton<NeedsArgument>;
  explicit NeedsArgument(int) {}
};

class ReadsItself : public Singleton<ReadsItself> {
  friend class Singleton<ReadsItself>;
  ReadsItself() = default;
  // The instance is not finished at this point. The nested call must raise an error, not recurse
  // or hand out the unfinished object.
  void OnSingletonInit() override { ReadsItself::Instance(); }
};

class Resettable : public Singleton<Resettable> {
 public:
  ~Resettable() override { Trace().push_back("~Resettable"); }

 private:
  friend class Singleton<Resettable>;
  Resettable() { Trace().push_back("Resettable()"); }
  void OnSingletonInit() override { Trace().push_back("Resettable.init"); }
};

// The type's name becomes the name of the created object, so renaming this class means changing
// the strings in the tests below.
class SceneManagerProbe : public MonoSingleton<SceneManagerProbe> {
 public:
  int id = 0;
};

class OtherProbe : public MonoSingleton<OtherProbe> {};

}  // namespace singleton_test

namespace {

using namespace singleton_test;

TEST(Singleton, ConstructorThenInitOnceThenStored) {
  Trace().clear();
  // Must be the first access to Manager and Dependency in the process, because the trace only
  // records their creation.
  Manager& m = Manager::Instance();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Manager()", "Manager.init", "Dependency()", "Dependency.init"}));
  EXPECT_EQ(m.fromDependency, 7);
  EXPECT_EQ(&Manager::Instance(), &m);
  EXPECT_EQ(&Dependency::Instance(), &Dependency::Instance());
  EXPECT_EQ(Trace().size(), 4u);  // later accesses run neither
  EXPECT_EQ(m.initCount, 1);
}

TEST(Singleton, ResetDestroysTheInstanceAndTheNextAccessCreatesItAnew) {
  Trace().clear();
  Resettable::ResetInstance();  // none yet: nothing happens
  EXPECT_TRUE(Trace().empty());
  Resettable::Instance();
  Resettable::ResetInstance();
  Resettable& fresh = Resettable::Instance();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Resettable()", "Resettable.init", "~Resettable", "Resettable()",
                                               "Resettable.init"}));
  EXPECT_EQ(&Resettable::Instance(), &fresh);
  // Leaves no instance behind. Otherwise the reset at the start of a repeated run would write a
  // destructor entry into the cleared trace.
  Resettable::ResetInstance();
}

// The plain function pointer hides the singleton's type, so that different classes fit into one
// table through Access<T>.
struct ErrorCase {
  const char* name;
  std::string (*access)();
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

template <typename T>
std::string Access() {
  try {
    T::Instance();
  } catch (const SingletonError& e) {
    return e.what();
  }
  // A missing error comes back as text and shows up as an ordinary mismatch with the expected
  // message.
  return "no error";
}

class SingletonErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SingletonErrorTest, RaisesEveryTime) {
  EXPECT_EQ(GetParam().access(), GetParam().message) << GetParam().name;
  // A failed creation must leave nothing stored, or this second access would return an instance
  // instead of raising again.
  EXPECT_EQ(GetParam().access(), GetParam().message) << GetParam().name << " (again)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingletonErrorTest,
    ::testing::Values(
        ErrorCase{"public", &Access<PublicCtor>, "Non-Public Constructor() not found! in singleton_test::PublicCtor"},
        ErrorCase{"argument", &Access<NeedsArgument>,
                  "Non-Public Constructor() not found! in singleton_test::NeedsArgument"},
        ErrorCase{"reads itself", &Access<ReadsItself>,
                  "Singleton instance read during its own creation in singleton_test::ReadsItself"}));

// GoogleTest builds a new fixture for each test, so every test starts with a new Engine.
class MonoSingletonTest : public ::testing::Test {
 protected:
  engine::Engine eng;
};

TEST_F(MonoSingletonTest, CreatesANamedObjectKeptAcrossSceneLoads) {
  EXPECT_FALSE(SceneManagerProbe::HasInstance());
  SceneManagerProbe* p = SceneManagerProbe::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name(), "SceneManagerProbe");
  EXPECT_TRUE(p->gameObject()->persistent());
  EXPECT_EQ(SceneManagerProbe::Instance(), p);
  EXPECT_TRUE(SceneManagerProbe::HasInstance());
  eng.LoadEmptyScene();
  EXPECT_EQ(SceneManagerProbe::Instance(), p);
}

TEST_F(MonoSingletonTest, HasInstanceCreatesNothing) {
  // The number of root objects is taken before the query, since a query that created an object
  // would raise it.
  const auto roots = eng.roots().size();
  EXPECT_FALSE(OtherProbe::HasInstance());
  EXPECT_EQ(eng.roots().size(), roots);
}

TEST_F(MonoSingletonTest, UsesAComponentPlacedInTheScene) {
  // The name differs from the type's name, so the component can only be found by its type.
  auto* holder = engine::GameObject::Create("Anything");
  auto* placed = holder->AddComponent<SceneManagerProbe>();
  placed->id = 3;
  EXPECT_TRUE(SceneManagerProbe::HasInstance());
  EXPECT_EQ(SceneManagerProbe::Instance(), placed);
  EXPECT_FALSE(holder->persistent());  // a found component lives with its scene
}

TEST_F(MonoSingletonTest, SeveralInTheSceneLogsAndTakesTheFirst) {
  auto* first = engine::GameObject::Create("A")->AddComponent<SceneManagerProbe>();
  engine::GameObject::Create("B")->AddComponent<SceneManagerProbe>();
  engine::LogCapture logs;
  EXPECT_EQ(SceneManagerProbe::Instance(), first);
  EXPECT_TRUE(logs.ContainsAt(engine::LogLevel::Error, "SceneManagerProbeMore than 1!"));
  EXPECT_EQ(eng.roots().size(), 2u);  // nothing removed, nothing created
}

TEST_F(MonoSingletonTest, AddsToAnActiveObjectNamedLikeTheType) {
  // The matching object is a child, so persistence is set on its root. The component joins the
  // existing object, and the count of roots stays at 1.
  auto* root = engine::GameObject::Create("Root");
  auto* named = engine::GameObject::Create("SceneManagerProbe", root);
  SceneManagerProbe* p = SceneManagerProbe::Instance();
  EXPECT_EQ(p->gameObject(), named);
  EXPECT_TRUE(root->persistent());
  EXPECT_EQ(eng.roots().size(), 1u);
}

TEST_F(MonoSingletonTest, IgnoresAnInactiveObjectNamedLikeTheType) {
  auto* inactive = engine::GameObject::Create("SceneManagerProbe");
  inactive->SetActive(false);
  SceneManagerProbe* p = SceneManagerProbe::Instance();
  EXPECT_NE(p->gameObject(), inactive);
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsReplacedByAFreshOne) {
  SceneManagerProbe* p = SceneManagerProbe::Instance();
  p->id = 5;
  engine::GameObject* obj = p->gameObject();
  engine::GameObject::DestroyImmediate(obj);
  EXPECT_FALSE(SceneManagerProbe::HasInstance());
  SceneManagerProbe* fresh = SceneManagerProbe::Instance();
  ASSERT_NE(fresh, nullptr);
  // The reset id proves that the component is new. Comparing addresses would not, because freed
  // memory can be reused.
  EXPECT_EQ(fresh->id, 0);
  EXPECT_EQ(fresh->gameObject()->name(), "SceneManagerProbe");
}

}  // namespace
