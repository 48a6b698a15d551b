/*
 * Finds which bullets overlap flights or opposing bullets and which enemy bullets graze the
 * player, either by testing every pair or through a broad phase with bounds and grids. The broad
 * phase runs in a fixed order: BeginBroadPhase prepares the targets, NoteTargets records a first
 * hit and a hit count per bullet, possibly from several threads, and FinishBroadPhase adds
 * meetings between bullets and writes the hits. The all-pairs form lists every overlap, while the
 * broad phase keeps just the first one of a bullet without `multiple`. AppliedHits reduces either
 * list to the same hits in the same order.
 */
#include "battle/combat/collision_pairs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/jobs.h"

namespace {

constexpr int kBulletBatch = 64;
// Caps a grid at 128 x 128 = 16384 cells, however widely the boxes are spread.
constexpr int kMaxCells = 128;

template <typename T>
void SizeTo(std::vector<T>& v, size_t n) {
  // Old values stay in place when the size is unchanged, so whoever uses the vector must write an
  // entry before reading it.
  if (v.size() != n) v.resize(n);
}

// Counts the overlapping orders a visit reports and keeps the first of them.
struct OverlapTally {
  // These are references so that a tally can be resumed: FinishBroadPhase binds them to the
  // entries that NoteNear or NoteSide has already filled.
  int& first;
  int& count;
  void operator()(int order, bool overlaps) const {
    if (!overlaps) return;
    ++count;
    first = std::min(first, order);
  }
};

}  // namespace

// A bullet's corners, worked out on first use.
class CollisionPairs::LazyCorners {
 public:
  // Keeps a reference to the bullet, so the bullet must outlive this object and stay unchanged
  // while it is in use.
  explicit LazyCorners(const CollisionBullet& bullet) : bullet_(bullet) {}
  const engine::Vector2* get() {
    if (!made_) {
      corners_ = bullet_.Corners();
      made_ = true;
    }
    return corners_.data();
  }

 private:
  const CollisionBullet& bullet_;
  CollisionCorners corners_;
  bool made_ = false;
};

void CollisionBullets::Add(const CollisionBox& box, bool collide, bool many, bool canBeMet, bool ownPairs,
                           float closeWidth) {
  entries.emplace_back();
  Set(entries.size() - 1, box, collide, many, canBeMet, ownPairs, closeWidth);
}

// Entries that survive the resize keep their former contents; each index has to be given to Set
// before the frame is checked.
void CollisionBullets::Resize(size_t n) {
  if (entries.size() != n) entries.resize(n);
}

void CollisionBullets::Set(size_t i, const CollisionBox& box, bool collide, bool many, bool canBeMet, bool ownPairs,
                           float closeWidth) {
  float sine, cosine;
  CollisionGeometry::SineCosine(box, sine, cosine);
  Set(i, box, sine, cosine, collide, many, canBeMet, ownPairs, closeWidth);
}

// Scans the whole side in the worst case, which is why HasPair leaves this question until last.
bool CollisionBullets::AnyTargetable() const {
  return std::any_of(entries.begin(), entries.end(), [](const CollisionBullet& e) { return e.targetable != 0; });
}

void CollisionFrame::Clear() {
  enemies.clear();
  player = {};
  mine.Clear();
  theirs.Clear();
}

// Both sides get room for the full bullet count, since either one may hold nearly all of them.
void CollisionFrame::Reserve(size_t enemyCount, size_t bullets) {
  enemies.reserve(enemyCount);
  mine.Reserve(bullets);
  theirs.Reserve(bullets);
}

void CollisionPairs::PairArrays::Clear() {
  target.clear();
  bullet.clear();
  pair.clear();
  result.clear();
}

// ---- grid ----

int CollisionGrid::CellX(float x) const {
  const float f = (x - originX_) * inverseCell_;
  // The negated comparison sends NaN to cell 0 as well as values left of the origin. Clamping
  // happens before the conversion to int, which is undefined for a float out of range. With origin
  // 0, cell size 2 and 5 columns, x = -3 gives 0, x = 5 gives 2 and x = 100 gives 4.
  if (!(f > 0)) return 0;
  return f >= static_cast<float>(columns_ - 1) ? columns_ - 1 : static_cast<int>(f);
}

int CollisionGrid::CellY(float y) const {
  const float f = (y - originY_) * inverseCell_;
  if (!(f > 0)) return 0;
  return f >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(f);
}

void CollisionGrid::Build(const std::vector<CollisionBounds>& bounds) {
  // Keeps just the address, so the vector must stay alive and unmoved for as long as the grid
  // reads it.
  bounds_ = &bounds;
  Build(static_cast<int>(bounds.size()), [&bounds](size_t i) { return &bounds[i]; });
}

void CollisionGrid::Build(const CollisionBullets& bullets) {
  const size_t n = bullets.entries.size();
  bulletBounds_.resize(n);
  // Bounds are made for untargetable bullets too, so that a position in bulletBounds_ equals the
  // bullet's index; the callback below keeps those bullets out of the cells.
  for (size_t i = 0; i < n; ++i) bulletBounds_[i] = bullets.entries[i].Bounds();
  bounds_ = &bulletBounds_;
  Build(bullets.size(), [this, &bullets](size_t i) {
    return bullets.entries[i].targetable ? &bulletBounds_[i] : nullptr;
  });
}

// boundsOf(i): the bounds of index i, or null when it is left out.
template <typename BoundsOf>
void CollisionGrid::Build(int n, BoundsOf&& boundsOf) {
  items_.clear();
  unbounded_.clear();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  int finite = 0;
  for (int i = 0; i < n; ++i) {
    const CollisionBounds* b = boundsOf(static_cast<size_t>(i));
    if (!b) continue;
    if (!b->finite) {
      // A box with a NaN or infinite coordinate has no meaningful cell range, so it is set aside
      // as a candidate for every query.
      unbounded_.push_back(i);
      continue;
    }
    if (finite == 0) {
      minX = b->minX, minY = b->minY, maxX = b->maxX, maxY = b->maxY;
    } else {
      minX = std::min(minX, b->minX), minY = std::min(minY, b->minY);
      maxX = std::max(maxX, b->maxX), maxY = std::max(maxY, b->maxY);
    }
    ++finite;
  }
  if (finite == 0) {
    // With no finite box there are no cells, and extent_ keeps the value of an earlier build.
    // BeginBroadPhase therefore asks empty() before it reads the extent.
    columns_ = rows_ = 0;
    return;
  }
  extent_ = {minX, minY, maxX, maxY, true};
  // The lower limit keeps the area above zero when the boxes' common extent is flat, so the cell
  // size below can be inverted.
  const float w = std::max(maxX - minX, 1e-3f), h = std::max(maxY - minY, 1e-3f);
  // About two stored boxes per cell, at most kMaxCells cells a side.
  float cell = std::sqrt(w * h * 2.0f / static_cast<float>(finite));
  // For 100 boxes over 100 x 50 the size is sqrt(100 * 50 * 2 / 100) = 10, giving 11 x 6 cells.
  // For 100 boxes in a strip of 1000 x 0.001 the root is only about 0.14, so w / 128 = 7.8 takes
  // over and holds the column count down.
  cell = std::max({cell, w / kMaxCells, h / kMaxCells, 1e-3f});
  originX_ = minX;
  originY_ = minY;
  inverseCell_ = 1.0f / cell;
  // The added 1 makes room for the far edge, and the clamp is still needed: when the cell is
  // exactly w / 128 the sum would be 129.
  columns_ = std::clamp(static_cast<int>(w * inverseCell_) + 1, 1, kMaxCells);
  rows_ = std::clamp(static_cast<int>(h * inverseCell_) + 1, 1, kMaxCells);
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  // Calls cell(index, c) for every cell c that stored box `index` covers.
  auto eachCell = [&](auto&& cell) {
    for (int i = 0; i < n; ++i) {
      const CollisionBounds* b = boundsOf(static_cast<size_t>(i));
      if (!b || !b->finite) continue;
      // CellX and CellY do not decrease as the coordinate grows, so the range from the minimum to
      // the maximum covers the box even after clamping. A box that spans several cells is stored
      // in each of them.
      const int x0 = CellX(b->minX), x1 = CellX(b->maxX), y0 = CellY(b->minY), y1 = CellY(b->maxY);
      for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) cell(i, static_cast<size_t>(cy * columns_ + cx));
    }
  };
  // Cells share one array, laid out by counting first. Counts go one place to the right so that
  // the running sum turns them into starts: counts 2, 0, 3 become offsets 0, 2, 2, 5, and the
  // third cell owns items 2 to 4.
  offsets_.assign(cells + 1, 0);
  eachCell([this](int, size_t c) { ++offsets_[c + 1]; });
  for (size_t c = 0; c < cells; ++c) offsets_[c + 1] += offsets_[c];
  items_.resize(static_cast<size_t>(offsets_[cells]));
  // The fill advances a copy of the starts, because offsets_ must still mark the cell ranges
  // afterwards.
  cursor_.assign(offsets_.begin(), offsets_.end() - 1);
  eachCell([this](int i, size_t c) { items_[static_cast<size_t>(cursor_[c]++)] = i; });
}

// ---- all pairs ----

void CollisionPairs::FindAllPairs(const CollisionFrame& frame, std::vector<CollisionHit>& hits) {
  hits.clear();
  PairArrays& p = pairs_;
  p.Clear();
  const int enemies = static_cast<int>(frame.enemies.size());
  allEnemyCorners_.resize(frame.enemies.size());
  for (size_t e = 0; e < frame.enemies.size(); ++e) frame.enemies[e].Corners(allEnemyCorners_[e].data());
  frame.player.Corners(allPlayerCorners_.data());
  auto cornersOf = [](const CollisionBullets& side, std::vector<CollisionCorners>& out) {
    // Both corner arrays reach their final size before `add` takes addresses in them; a later
    // resize could leave those pointers dangling.
    out.resize(side.entries.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = side.entries[i].Corners();
  };
  cornersOf(frame.mine, allMineCorners_);
  cornersOf(frame.theirs, allTheirCorners_);
  auto add = [&p](const CollisionCorners& target, const CollisionCorners& bullet, CollisionHit pair) {
    p.target.push_back(&target);
    p.bullet.push_back(&bullet);
    p.pair.push_back(pair);
  };
  // The order of these loops defines pair order: the player's bullets first, each against the
  // enemies and then the targetable enemy bullets, followed by the enemies' bullets, each against
  // the player and then the targetable player bullets. The broad phase reproduces this order with
  // its order numbers.
  for (int i = 0; i < frame.mine.size(); ++i) {
    const CollisionBullet& b = frame.mine[static_cast<size_t>(i)];
    const CollisionCorners& corners = allMineCorners_[static_cast<size_t>(i)];
    // This stops the bullet from looking for targets; as a target of the other side it is judged
    // by `targetable` alone.
    if (!b.shoots) continue;
    for (int e = 0; e < enemies; ++e) add(allEnemyCorners_[static_cast<size_t>(e)], corners, {false, i, false, e});
    if (!b.collideBullet) continue;
    for (int j = 0; j < frame.theirs.size(); ++j) {
      if (frame.theirs[static_cast<size_t>(j)].targetable)
        add(allTheirCorners_[static_cast<size_t>(j)], corners, {false, i, true, j});
    }
  }
  for (int i = 0; i < frame.theirs.size(); ++i) {
    const CollisionBullet& b = frame.theirs[static_cast<size_t>(i)];
    const CollisionCorners& corners = allTheirCorners_[static_cast<size_t>(i)];
    if (!b.shoots) continue;
    add(allPlayerCorners_, corners, {true, i, false, 0});
    if (!b.collideBullet) continue;
    for (int j = 0; j < frame.mine.size(); ++j) {
      if (frame.mine[static_cast<size_t>(j)].targetable)
        add(allMineCorners_[static_cast<size_t>(j)], corners, {true, i, true, j});
    }
  }
  const int n = static_cast<int>(p.pair.size());
  p.result.assign(static_cast<size_t>(n), 0);
  // Threads write just their own result slot and append nothing. The loop after this one collects
  // the hits serially, which keeps pair order whatever the thread timing.
  engine::Jobs::parallel_for(0, n, [&p](int k) {
    const size_t s = static_cast<size_t>(k);
    p.result[s] = CollisionGeometry::Overlap(p.bullet[s]->data(), p.target[s]->data()) ? 1 : 0;
  }, 256);
  for (int k = 0; k < n; ++k) {
    if (p.result[static_cast<size_t>(k)]) hits.push_back(p.pair[static_cast<size_t>(k)]);
  }
}

void CollisionPairs::FindGrazesAllPairs(const CollisionFrame& frame, std::vector<std::uint8_t>& grazes) {
  const int n = frame.theirs.size();
  grazes.assign(static_cast<size_t>(n), 0);
  engine::Jobs::parallel_for(0, n, [&frame, &grazes](int i) {
    const size_t s = static_cast<size_t>(i);
    const CollisionBullet& b = frame.theirs[s];
    if (!b.shoots) return;
    CollisionCorners grown;
    // The grown box depends on the bullet's own closeWidth, so the player's corners cannot be
    // shared between bullets here.
    frame.player.Grown(b.closeWidth).Corners(grown.data());
    grazes[s] = CollisionGeometry::Overlap(b.Corners().data(), grown.data()) ? 1 : 0;
  }, 256);
}

bool CollisionPairs::HasPair(const CollisionFrame& frame, bool enemySide, int bullet) {
  const CollisionBullet& b = (enemySide ? frame.theirs : frame.mine)[static_cast<size_t>(bullet)];
  // Answers whether FindAllPairs would form at least one pair for this bullet, not whether it
  // hits. An enemy bullet that shoots has the player as a target; a player bullet needs an enemy,
  // or collideBullet together with a targetable enemy bullet.
  if (!b.shoots) return false;
  if (enemySide) return true;
  if (!frame.enemies.empty()) return true;
  if (!b.collideBullet) return false;
  return frame.theirs.AnyTargetable();
}

void CollisionGrid::Reserve(size_t n) {
  offsets_.reserve(kMaxCells + 1);
  cursor_.reserve(kMaxCells);
  // Room for four cells per box, as when a box straddles one grid line on each axis. Wider boxes
  // still fit because the vector grows.
  items_.reserve(4 * n);
  unbounded_.reserve(n);
  bulletBounds_.reserve(n);
}

void CollisionPairs::Reserve(size_t enemies, size_t bullets) {
  enemyBounds_.reserve(enemies);
  enemyCorners_.reserve(enemies);
  allEnemyCorners_.reserve(enemies);
  enemyGrid_.Reserve(enemies);
  mineGrid_.Reserve(bullets);
  theirGrid_.Reserve(bullets);
  for (auto* v : {&firstHit_, &hitCount_, &scratch_}) v->reserve(bullets);
}

// ---- broad phase ----

void CollisionPairs::BeginBroadPhase(const CollisionFrame& frame, int runs) {
  const size_t enemies = frame.enemies.size();
  SizeTo(enemyBounds_, enemies);
  SizeTo(enemyCorners_, enemies);
  for (size_t e = 0; e < enemies; ++e) {
    // The corners are kept for the exact tests and the bounds go into the grid; both come from the
    // same points, so they agree.
    frame.enemies[e].Corners(enemyCorners_[e].data());
    enemyBounds_[e] = CollisionGeometry::Bounds(enemyCorners_[e].data());
  }
  frame.player.Corners(playerCorners_.data());
  playerBounds_ = CollisionGeometry::Bounds(playerCorners_.data());
  enemyGrid_.Build(enemyBounds_);
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // ApartFrom finds no gap to NaN bounds, so with this reach no bullet is skipped early. It stands
  // in when there are no finite enemies, when an enemy is unbounded, or when the player's bounds
  // are not finite.
  const CollisionBounds all{kNaN, kNaN, kNaN, kNaN, false};
  // A query visits the unbounded enemies whatever its bounds.
  mineReach_ = enemyGrid_.unbounded().empty() && !enemyGrid_.empty() ? enemyGrid_.extent() : all;
  theirReach_ = playerBounds_.finite ? playerBounds_ : all;
  // Both sides share one numbering k, with the player's bullets first: with 3 of them, enemy
  // bullet 1 has k = 4.
  const size_t n = static_cast<size_t>(frame.mine.size() + frame.theirs.size());
  SizeTo(firstHit_, n);
  SizeTo(hitCount_, n);
  found_.Reset(runs, n);
  // The flags are lowered for each frame before any run starts; NoteSide only ever raises them.
  mineMeetBullets_.store(false, std::memory_order_relaxed);
  theirsMeetBullets_.store(false, std::memory_order_relaxed);
}

// For a player bullet: the enemies (order: the enemy's place), then the enemy bullets (order:
// enemies + the bullet's index).
template <typename Fn>
void CollisionPairs::VisitMineTargets(const CollisionFrame& frame, const CollisionBounds& q, LazyCorners& p,
                                      Fn&& visit) const {
  const int enemies = static_cast<int>(frame.enemies.size());
  auto enemy = [&](int e) { visit(e, CollisionGeometry::Overlap(p.get(), enemyCorners_[static_cast<size_t>(e)].data())); };
  // Bounds that are not finite cannot select cells, so the bullet gets the exact test against each
  // enemy instead. The visitors need no particular order of calls: OverlapTally takes the minimum
  // and EmitAll sorts.
  if (!q.finite) {
    for (int e = 0; e < enemies; ++e) enemy(e);
    return;
  }
  enemyGrid_.Query(q, enemy);
}

template <typename Fn>
void CollisionPairs::VisitMineBullets(const CollisionFrame& frame, const CollisionBullet& b, const CollisionBounds& q,
                                      LazyCorners& p, Fn&& visit) const {
  // theirGrid_ holds this frame's bullets only once FinishBroadPhase has built it, so this must
  // not be called from the noting step.
  if (!b.collideBullet) return;
  const int enemies = static_cast<int>(frame.enemies.size());
  auto bullet = [&](int j) {
    // Adding the enemy count places meetings with bullets behind all enemies: with 3 enemies,
    // enemy bullet 1 has order 4.
    visit(enemies + j, CollisionGeometry::Overlap(p.get(), frame.theirs[static_cast<size_t>(j)].Corners().data()));
  };
  if (!q.finite) {
    // The grid leaves untargetable bullets out by itself; this path bypasses the grid and has to
    // check them here.
    for (int j = 0; j < frame.theirs.size(); ++j)
      if (frame.theirs[static_cast<size_t>(j)].targetable) bullet(j);
    return;
  }
  theirGrid_.Query(q, bullet);
}

// For an enemy bullet: the player (order 0), then its candidate player bullets (order 1 + index).
template <typename Fn>
void CollisionPairs::VisitTheirTargets(const CollisionBounds& q, LazyCorners& p, Fn&& visit) const {
  // The bounds may rule the player out only when both are finite; otherwise the exact test
  // decides.
  if (!q.finite || !playerBounds_.finite || CollisionGeometry::BoundsTouch(q, playerBounds_)) {
    visit(0, CollisionGeometry::Overlap(p.get(), playerCorners_.data()));
  }
}

template <typename Fn>
void CollisionPairs::VisitTheirBullets(const CollisionFrame& frame, const CollisionBullet& b, const CollisionBounds& q,
                                       LazyCorners& p, Fn&& visit) const {
  if (!b.collideBullet) return;
  auto bullet = [&](int j) {
    // Order 0 belongs to the player, so player bullet j is reported as 1 + j.
    visit(1 + j, CollisionGeometry::Overlap(p.get(), frame.mine[static_cast<size_t>(j)].Corners().data()));
  };
  if (!q.finite) {
    for (int j = 0; j < frame.mine.size(); ++j)
      if (frame.mine[static_cast<size_t>(j)].targetable) bullet(j);
    return;
  }
  mineGrid_.Query(q, bullet);
}

void CollisionPairs::EmitAll(const CollisionFrame& frame, bool enemySide, int i, std::vector<CollisionHit>& hits) {
  // The tally kept just the first order and the count, so the visits are repeated here to gather
  // all orders. This relies on the bullet grids being built already if the bullet can meet
  // bullets, which holds when Emit is called from FinishBroadPhase.
  scratch_.clear();
  auto collect = [this](int order, bool overlaps) {
    if (overlaps) scratch_.push_back(order);
  };
  const CollisionBullet& b = (enemySide ? frame.theirs : frame.mine)[static_cast<size_t>(i)];
  const CollisionBounds q = b.Bounds();
  LazyCorners p(b);
  if (enemySide) {
    VisitTheirTargets(q, p, collect);
    VisitTheirBullets(frame, b, q, p, collect);
  } else {
    VisitMineTargets(frame, q, p, collect);
    VisitMineBullets(frame, b, q, p, collect);
  }
  // Grid visits go by cell, so sorting is what restores pair order. With 3 enemies, the orders 4
  // and 1 become enemy 1, then enemy bullet 4 - 3 = 1.
  std::sort(scratch_.begin(), scratch_.end());
  const int enemies = static_cast<int>(frame.enemies.size());
  for (int order : scratch_) {
    if (enemySide) {
      hits.push_back(order == 0 ? CollisionHit{true, i, false, 0} : CollisionHit{true, i, true, order - 1});
    } else {
      hits.push_back(order < enemies ? CollisionHit{false, i, false, order} : CollisionHit{false, i, true, order - enemies});
    }
  }
}

void CollisionPairs::NoteNear(const CollisionFrame& frame, bool enemySide, int i, int run) {
  const size_t k = static_cast<size_t>(enemySide ? frame.mine.size() + i : i);
  const CollisionBullet& b = (enemySide ? frame.theirs : frame.mine)[static_cast<size_t>(i)];
  // INT_MAX stands for no hit and loses to any real order in the minimum, also when
  // FinishBroadPhase resumes the tally.
  int first = INT_MAX, count = 0;
  OverlapTally note{first, count};
  const CollisionBounds q = b.Bounds();
  LazyCorners p(b);
  if (enemySide) {
    VisitTheirTargets(q, p, note);
  } else {
    VisitMineTargets(frame, q, p, note);
  }
  firstHit_[k] = first;
  hitCount_[k] = count;
  // Each run appends to its own list, so no lock is needed. FindBroadPhase hands out ascending
  // ranges, which leaves the k values ascending within a list.
  if (count > 0) found_[run].push_back(static_cast<int>(k));
}

template <bool kEnemySide>
void CollisionPairs::NoteSide(const CollisionFrame& frame, int from, int to, int run) {
  const CollisionBullets& side = kEnemySide ? frame.theirs : frame.mine;
  const CollisionBounds reach = kEnemySide ? theirReach_ : mineReach_;
  const int base = kEnemySide ? frame.mine.size() : 0;
  bool meets = false;
  for (int i = from; i < to; ++i) {
    const CollisionBullet& b = side[static_cast<size_t>(i)];
    const size_t k = static_cast<size_t>(base + i);
    if (!b.shoots) {
      // firstHit_ may stay stale here, because it is read only for a bullet with a count above
      // zero or one that shoots.
      hitCount_[k] = 0;
      continue;
    }
    // This has to come before the reach test: a bullet far from every flight may still meet
    // another bullet, and the flag decides whether the grid for that is built.
    meets |= b.collideBullet != 0;
    // Most bullets are far from every target: they are told apart from the targets' reach by
    // their anchor, without their bounds.
    if (CollisionGeometry::ApartFrom(b.box, b.sine, b.cosine, reach)) {
      // The first hit must be reset although the count is 0, since a later meeting with a bullet
      // takes the minimum with this entry.
      firstHit_[k] = INT_MAX;
      hitCount_[k] = 0;
      continue;
    }
    NoteNear(frame, kEnemySide, i, run);
  }
  // Set only when not yet set: a flag that many runs raise is then read, not written, by all.
  std::atomic<bool>& flag = kEnemySide ? theirsMeetBullets_ : mineMeetBullets_;
  if (meets && !flag.load(std::memory_order_relaxed)) flag.store(true, std::memory_order_relaxed);
}

void CollisionPairs::NoteTargets(const CollisionFrame& frame, bool enemySide, int from, int to, int run) {
  // `from` and `to` index the chosen side, not the shared numbering. Concurrent calls need
  // separate ranges and separate runs below the number given to BeginBroadPhase, and together they
  // must cover all bullets before FinishBroadPhase, which would otherwise read counts of an
  // earlier frame.
  if (enemySide) {
    NoteSide<true>(frame, from, to, run);
  } else {
    NoteSide<false>(frame, from, to, run);
  }
}

void CollisionPairs::FinishBroadPhase(const CollisionFrame& frame, std::vector<CollisionHit>& hits) {
  hits.clear();
  const int mine = frame.mine.size(), theirs = frame.theirs.size();
  const bool mineMeet = mineMeetBullets_.load(std::memory_order_relaxed);
  const bool theirsMeet = theirsMeetBullets_.load(std::memory_order_relaxed);
  // The grids are crossed: player bullets that can meet bullets search the enemies' grid and the
  // other way round. A frame without such bullets pays for neither.
  if (mineMeet) theirGrid_.Build(frame.theirs);
  if (theirsMeet) mineGrid_.Build(frame.mine);
  if (mineMeet || theirsMeet) {
    // Each bullet's meetings with the other side's bullets come after its targets in pair order.
    engine::Jobs::parallel_for(0, mine + theirs, [&](int k) {
      const bool enemySide = k >= mine;
      if (!(enemySide ? theirsMeet : mineMeet)) return;
      const CollisionBullet& b = enemySide ? frame.theirs[static_cast<size_t>(k - mine)] : frame.mine[static_cast<size_t>(k)];
      if (!b.shoots || !b.collideBullet) return;
      // Continues the entry from the noting step. An iteration touches the entry of its own k
      // alone, so the loop can run in parallel.
      OverlapTally note{firstHit_[static_cast<size_t>(k)], hitCount_[static_cast<size_t>(k)]};
      const CollisionBounds q = b.Bounds();
      LazyCorners p(b);
      if (enemySide) {
        VisitTheirBullets(frame, b, q, p, note);
      } else {
        VisitMineBullets(frame, b, q, p, note);
      }
    }, kBulletBatch);
  }
  // Without meetings between bullets the runs' lists already name every bullet with a hit.
  // Otherwise a bullet may have got its first hit in the loop above and be absent from them, so
  // all counts are scanned in order of k.
  if (!mineMeet && !theirsMeet) {
    found_.ForEach([&](int k) { Emit(frame, k, hits); });
    return;
  }
  for (int k = 0; k < mine + theirs; ++k)
    if (hitCount_[static_cast<size_t>(k)] != 0) Emit(frame, k, hits);
}

void CollisionPairs::Emit(const CollisionFrame& frame, int k, std::vector<CollisionHit>& hits) {
  const size_t s = static_cast<size_t>(k);
  const int mine = frame.mine.size();
  const bool enemySide = k >= mine;
  const int i = enemySide ? k - mine : k;
  // Must be called with a count above zero, or the first order would still be INT_MAX. A bullet
  // with `multiple` but a single hit takes the short way too, because that hit is the first one.
  const bool many = (enemySide ? frame.theirs : frame.mine)[static_cast<size_t>(i)].multiple != 0;
  if (many && hitCount_[s] > 1) {
    EmitAll(frame, enemySide, i, hits);
    return;
  }
  const int order = firstHit_[s];
  const int enemies = static_cast<int>(frame.enemies.size());
  if (enemySide) {
    hits.push_back(order == 0 ? CollisionHit{true, i, false, 0} : CollisionHit{true, i, true, order - 1});
  } else {
    hits.push_back(order < enemies ? CollisionHit{false, i, false, order} : CollisionHit{false, i, true, order - enemies});
  }
}

void CollisionPairs::FindBroadPhase(const CollisionFrame& frame, std::vector<CollisionHit>& hits) {
  const int mine = frame.mine.size(), n = mine + frame.theirs.size();
  // The number of runs is taken from the same count and batch size as the loop below, so each run
  // index has its list in found_.
  BeginBroadPhase(frame, engine::Jobs::Runs(n, kBulletBatch));
  engine::Jobs::parallel_runs(0, n, [this, &frame, mine](int run, int lo, int hi) {
    // A run may straddle the two sides. With 100 player bullets, the run from 64 to 128 notes
    // player bullets 64 to 99 and then enemy bullets 0 to 27.
    if (lo < mine) NoteTargets(frame, false, lo, std::min(hi, mine), run);
    if (hi > mine) NoteTargets(frame, true, std::max(lo, mine) - mine, hi - mine, run);
  }, kBulletBatch);
  FinishBroadPhase(frame, hits);
}

void CollisionPairs::FindGrazesBroadPhase(const CollisionFrame& frame, std::vector<std::uint8_t>& grazes) {
  const int n = frame.theirs.size();
  grazes.assign(static_cast<size_t>(n), 0);
  if (n == 0) return;
  float widest = 0;
  for (const CollisionBullet& b : frame.theirs.entries) {
    // A width that is not finite would spoil the common reach, so it is left out here and its
    // bullet goes to the exact test below.
    if (b.shoots && std::isfinite(b.closeWidth)) widest = std::max(widest, b.closeWidth);
  }
  // One box grown by the widest closeWidth serves as a quick rejection for all bullets. With a
  // player half width of 1 and widths 0.5 and 2, the reach extends 3 to each side; a bullet with
  // 0.5 that touches it is then tested against its own 1.5.
  const CollisionBounds reach = CollisionGeometry::Bounds(frame.player.Grown(widest));
  engine::Jobs::parallel_for(0, n, [&](int i) {
    const size_t s = static_cast<size_t>(i);
    const CollisionBullet& b = frame.theirs[s];
    if (!b.shoots) return;
    const float c = b.closeWidth;
    if (std::isfinite(c) && c <= widest && reach.finite) {
      const CollisionBounds q = b.Bounds();
      if (q.finite && !CollisionGeometry::BoundsTouch(q, reach)) return;
    }
    CollisionCorners grown;
    frame.player.Grown(c).Corners(grown.data());
    grazes[s] = CollisionGeometry::Overlap(b.Corners().data(), grown.data()) ? 1 : 0;
  }, kBulletBatch);
}

void AppliedHits(const CollisionFrame& frame, const std::vector<CollisionHit>& hits, std::vector<CollisionHit>& applied) {
  // Expects hits grouped by bullet, as both searches deliver them, because just the last applied
  // bullet is remembered.
  applied.clear();
  bool lastSide = false;
  int last = -1;
  for (const CollisionHit& h : hits) {
    const bool many = (h.enemySide ? frame.theirs : frame.mine)[static_cast<size_t>(h.bullet)].multiple != 0;
    // The side is compared as well, since both sides count from 0. For bullets without `multiple`,
    // the hits player bullet 2 on enemy 0, player bullet 2 on enemy 3 and enemy bullet 2 on the
    // player leave the first and the third.
    const bool repeat = last == h.bullet && lastSide == h.enemySide;
    if (repeat && !many) continue;
    applied.push_back(h);
    last = h.bullet;
    lastSide = h.enemySide;
  }
}
