/*
 * Runs a composite of systems through its three steps and compares the order in which members
 * write to one shared string. Each fake appends a step letter and its name, so one string shows
 * which calls came and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ecs/systems.h"

namespace {

namespace ecs = engine::ecs;

struct AllSteps : ecs::IInitializeSystem, ecs::IExecuteSystem, ecs::ICleanupSystem {
  AllSteps(std::string* log, std::string name) : log(log), name(std::move(name)) {}
  void Initialize() override { *log += "i" + name; }
  void Execute() override { *log += "e" + name; }
  void Cleanup() override { *log += "c" + name; }
  std::string* log;
  std::string name;
};

struct ExecuteOnly : ecs::IExecuteSystem {
  explicit ExecuteOnly(std::string* log) : log(log) {}
  void Execute() override { *log += "eX"; }
  std::string* log;
};

TEST(EcsSystems, StepsRunInOrderOfAddingAndNestedCompositesTakePart) {
  std::string log;
  auto a = std::make_shared<AllSteps>(&log, "A");
  auto inner = std::make_shared<ecs::Systems>();
  inner->Add(std::make_shared<AllSteps>(&log, "B"));
  ecs::Systems root;
  // `a` is added twice and so runs twice, while the execute-only member leaves no mark in the
  // other steps.
  root.Add(a).Add(std::make_shared<ExecuteOnly>(&log)).Add(inner).Add(a);
  root.Initialize();
  EXPECT_EQ(log, "iAiBiA");
  log.clear();
  root.Execute();
  EXPECT_EQ(log, "eAeXeBeA");
  log.clear();
  root.Cleanup();
  EXPECT_EQ(log, "cAcBcA");
}

}  // namespace
