#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/world.h"

using engine::Registry;

namespace {

struct Item {
  int id = 0;
  int slot = -1;
};

std::vector<int> Visited(Registry<Item>& r) {
  std::vector<int> out;
  r.ForEach([&](Item* p) { out.push_back(p->id); });
  return out;
}

struct RemovalCase {
  const char* name;
  std::vector<int> removed;  // ids, in the order they go
};

// Whatever goes, and in whatever order, the rest stay in creation order, and closing the holes
// keeps every object's slot pointing at it (a later removal finds the right one).
TEST(Registry, RemovalsKeepTheRestInCreationOrder) {
  const std::vector<RemovalCase> cases = {
      {"front first", {0, 1, 2, 3, 4, 5, 6}},
      {"back first", {9, 8, 7, 6, 5, 4, 3}},
      {"every other", {0, 2, 4, 6, 8}},
      {"middle out", {5, 4, 6, 3, 7, 2, 8, 1, 9}},
      {"all", {3, 1, 4, 0, 5, 9, 2, 6, 8, 7}},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Item> items(10);
    Registry<Item> r;
    for (int i = 0; i < 10; ++i) {
      items[i].id = i;
      r.Add(&items[i], items[i].slot);
    }
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int id : c.removed) {
      r.Remove(&items[id], items[id].slot);
      std::erase(expected, id);
      EXPECT_EQ(Visited(r), expected);
      EXPECT_EQ(r.size(), expected.size());
      std::vector<int> snapshot;
      for (Item* p : r.Snapshot()) snapshot.push_back(p->id);
      EXPECT_EQ(snapshot, expected);
    }
    // A second removal of a gone object changes nothing.
    if (!c.removed.empty()) r.Remove(&items[c.removed[0]], items[c.removed[0]].slot);
    EXPECT_EQ(Visited(r), expected);
  }
}

TEST(Registry, RemovalAndAdditionWhileVisitingAreSafe) {
  std::vector<Item> items(8);
  Registry<Item> r;
  for (int i = 0; i < 6; ++i) {
    items[i].id = i;
    r.Add(&items[i], items[i].slot);
  }
  items[6].id = 6;
  items[7].id = 7;
  std::vector<int> seen;
  r.ForEach([&](Item* p) {
    seen.push_back(p->id);
    if (p->id == 1) {
      // Itself, one already visited and one still ahead go; a new one joins at the end.
      r.Remove(&items[1], items[1].slot);
      r.Remove(&items[0], items[0].slot);
      r.Remove(&items[4], items[4].slot);
      r.Remove(&items[2], items[2].slot);
      r.Add(&items[6], items[6].slot);
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 5, 6}));
  EXPECT_EQ(Visited(r), (std::vector<int>{3, 5, 6}));
  r.Add(&items[7], items[7].slot);
  r.Remove(&items[5], items[5].slot);
  EXPECT_EQ(Visited(r), (std::vector<int>{3, 6, 7}));
  EXPECT_EQ(r.size(), 3u);
}

}  // namespace
