// Which bullets meet which targets in one frame. The all-pairs form builds every pair of the
// frame in the dispatch order (each player bullet with every enemy, nearest first, then with
// the enemy bullets; then each enemy bullet with the player, then with the player bullets) and
// tests them in one job. The broad-phase form finds the same overlaps through uniform grids:
// it tests only pairs whose bounds touch, in a job over the bullets, and lists the overlaps in
// the all-pairs order, keeping only the first one of a bullet that hits one target a frame.
// Replayed through AppliedHits both forms give the same sequence at any worker count.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "battle/combat/collision_geometry.h"
#include "engine/core/jobs.h"

// One bullet as the collision step sees it: its box with the sine and cosine of its angle and
// its flags, in one record of 40 bytes so that a pass over the bullets reads and writes one
// short stream. Its bounds are worked out where they are needed (the broad phase looks up a
// bullet's targets as its entry is set), its corners only for the bullets whose bounds meet
// something.
struct CollisionBullet {
  CollisionBox box;
  float sine = 0, cosine = 1;
  float closeWidth = 0;            // grow distance of an enemy bullet's graze test
  std::uint8_t collideBullet = 0;  // meets the other side's bullets
  std::uint8_t multiple = 0;       // may apply several hits in one frame
  std::uint8_t targetable = 0;     // the other side's bullets may meet it
  std::uint8_t shoots = 0;         // forms pairs of its own (not a special-shape parent)

  CollisionCorners Corners() const {
    CollisionCorners c;
    CollisionGeometry::Corners(box, sine, cosine, c);
    return c;
  }
  [[gnu::always_inline]] CollisionBounds Bounds() const { return CollisionGeometry::TurnedBounds(box, sine, cosine); }
};
static_assert(sizeof(CollisionBullet) == 40);

// One side's bullets, entry i describing bullet i. An entry set with SetNone takes no part: it
// forms no pairs and no pair meets it.
struct CollisionBullets {
  std::vector<CollisionBullet> entries;

  int size() const { return static_cast<int>(entries.size()); }
  const CollisionBullet& operator[](size_t i) const { return entries[i]; }
  void Clear() { entries.clear(); }
  void Reserve(size_t n) { entries.reserve(n); }
  void Add(const CollisionBox& box, bool collide, bool many, bool canBeMet, bool ownPairs = true, float closeWidth = 0);
  // `n` entries, each to be given by Set or SetNone (different entries may be set on
  // different threads).
  void Resize(size_t n);
  void Set(size_t i, const CollisionBox& box, bool collide, bool many, bool canBeMet, bool ownPairs = true,
           float closeWidth = 0);
  // The same with the sine and cosine of the box's angle given (see CornersAndBounds).
  void Set(size_t i, const CollisionBox& box, float sine, float cosine, bool collide, bool many, bool canBeMet,
           bool ownPairs, float closeWidth) {
    CollisionBullet& e = entries[i];
    e.box = box;
    e.sine = sine;
    e.cosine = cosine;
    e.closeWidth = closeWidth;
    e.collideBullet = collide ? 1 : 0;
    e.multiple = many ? 1 : 0;
    e.targetable = canBeMet ? 1 : 0;
    e.shoots = ownPairs ? 1 : 0;
  }
  void SetNone(size_t i) { entries[i] = {}; }
  // Whether the other side's bullets may meet some entry.
  bool AnyTargetable() const;
};

// The frame's boxes: the enemies that can be hit in dispatch order (nearest first), the
// player, the player's bullets (`mine`) and the enemies' bullets (`theirs`).
struct CollisionFrame {
  std::vector<CollisionBox> enemies;
  CollisionBox player;
  CollisionBullets mine;
  CollisionBullets theirs;

  void Clear();
  // Room for `enemies` enemies and `bullets` bullets a side.
  void Reserve(size_t enemies, size_t bullets);
};

// An overlapping pair. For a player bullet (`enemySide` false) the target is enemy `target`
// or, with `bulletTarget`, enemy bullet `target`; for an enemy bullet it is the player or, with
// `bulletTarget`, player bullet `target`.
struct CollisionHit {
  bool enemySide = false;
  int bullet = 0;
  bool bulletTarget = false;
  int target = 0;
  bool operator==(const CollisionHit&) const = default;
};

// A uniform grid over bounds: each query visits every stored index whose bounds touch the
// query's, once. Storage is kept between builds.
class CollisionGrid {
 public:
  void Build(const std::vector<CollisionBounds>& bounds);
  // The bounds of the bullets that may be met (worked out and kept by the grid).
  void Build(const CollisionBullets& bullets);
  // Room for `n` indexes (more when boxes span several cells).
  void Reserve(size_t n);
  // Calls visit(index) for each stored index whose bounds touch the finite bounds `q` and for
  // each unbounded index (any order).
  template <typename Fn>
  void Query(const CollisionBounds& q, Fn&& visit) const;
  // Indexes with non-finite bounds: every query must test them.
  const std::vector<int>& unbounded() const { return unbounded_; }
  // The bounds of the finite stored bounds, when there are some.
  const CollisionBounds& extent() const { return extent_; }
  bool empty() const { return items_.empty() && unbounded_.empty(); }

 private:
  int CellX(float x) const;
  int CellY(float y) const;

  template <typename BoundsOf>
  void Build(int n, BoundsOf&& boundsOf);

  const std::vector<CollisionBounds>* bounds_ = nullptr;
  std::vector<CollisionBounds> bulletBounds_;  // the bullets' bounds, when built over bullets
  CollisionBounds extent_;  // of the finite stored bounds: a query apart from it meets none
  float originX_ = 0, originY_ = 0, inverseCell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<int> offsets_;  // per cell, into items_; one more than cells
  std::vector<int> items_;
  std::vector<int> cursor_;
  std::vector<int> unbounded_;
};

class CollisionPairs {
 public:
  // Every pair in dispatch order, tested in one job; the overlapping ones in that order.
  void FindAllPairs(const CollisionFrame& frame, std::vector<CollisionHit>& hits);
  // The overlaps found through the grids, in dispatch order; a bullet that is not `multiple`
  // keeps only its first.
  void FindBroadPhase(const CollisionFrame& frame, std::vector<CollisionHit>& hits);
  // FindBroadPhase in three steps, so that a bullet's targets are looked up where its entry is
  // set: BeginBroadPhase once the frame's enemies and player are in and both sides are sized,
  // for a job over both sides (the player's bullets first) split into `runs` runs;
  // NoteTargets for the entries from..to-1 of a side once they are set, from the run that holds
  // their indexes (different runs on different threads); then FinishBroadPhase adds the meetings
  // of bullets with bullets and lists the same hits.
  void BeginBroadPhase(const CollisionFrame& frame, int runs);
  void NoteTargets(const CollisionFrame& frame, bool enemySide, int from, int to, int run);
  void FinishBroadPhase(const CollisionFrame& frame, std::vector<CollisionHit>& hits);
  // Per enemy bullet: whether its box meets the player's box grown by its close width.
  void FindGrazesAllPairs(const CollisionFrame& frame, std::vector<std::uint8_t>& grazes);
  void FindGrazesBroadPhase(const CollisionFrame& frame, std::vector<std::uint8_t>& grazes);

  // Whether the bullet forms at least one pair in the all-pairs form (so its slowed speed is
  // considered for restoring).
  static bool HasPair(const CollisionFrame& frame, bool enemySide, int bullet);
  // Room for frames of `enemies` enemies and `bullets` bullets a side, so that frames within
  // those numbers allocate nothing.
  void Reserve(size_t enemies, size_t bullets);

  // The pair-job arrays of the all-pairs form: one entry per pair.
  struct PairArrays {
    std::vector<const CollisionCorners*> target;
    std::vector<const CollisionCorners*> bullet;
    std::vector<CollisionHit> pair;
    std::vector<std::uint8_t> result;
    void Clear();
  };

 private:
  class LazyCorners;
  // Call visit(order, overlaps) for each candidate of a bullet whose bounds are `q`, `order`
  // being the candidate's place among the bullet's pairs: its targets (enemies / the player),
  // then the other side's bullets.
  template <typename Fn>
  void VisitMineTargets(const CollisionFrame& frame, const CollisionBounds& q, LazyCorners& p, Fn&& visit) const;
  template <typename Fn>
  void VisitMineBullets(const CollisionFrame& frame, const CollisionBullet& b, const CollisionBounds& q, LazyCorners& p,
                        Fn&& visit) const;
  template <typename Fn>
  void VisitTheirTargets(const CollisionBounds& q, LazyCorners& p, Fn&& visit) const;
  template <typename Fn>
  void VisitTheirBullets(const CollisionFrame& frame, const CollisionBullet& b, const CollisionBounds& q, LazyCorners& p,
                         Fn&& visit) const;
  template <bool kEnemySide>
  void NoteSide(const CollisionFrame& frame, int from, int to, int run);
  // NoteTargets of one bullet that forms pairs and whose bounds may meet a target.
  void NoteNear(const CollisionFrame& frame, bool enemySide, int i, int run);
  void EmitAll(const CollisionFrame& frame, bool enemySide, int i, std::vector<CollisionHit>& hits);
  // The hits of bullet k (over both sides) from its noted first hit and count.
  void Emit(const CollisionFrame& frame, int k, std::vector<CollisionHit>& hits);

  PairArrays pairs_;
  std::vector<CollisionCorners> allMineCorners_, allTheirCorners_;
  CollisionCorners allPlayerCorners_{};
  std::vector<CollisionCorners> allEnemyCorners_;
  std::vector<CollisionBounds> enemyBounds_;
  std::vector<CollisionCorners> enemyCorners_;
  CollisionCorners playerCorners_{};
  CollisionBounds playerBounds_;
  // What a bullet of each side must keep apart from to meet no target (NaN: all may meet one):
  // the enemies' grid's extent for the player's bullets, the player's bounds for the others.
  CollisionBounds mineReach_, theirReach_;
  CollisionGrid enemyGrid_, mineGrid_, theirGrid_;
  std::vector<int> firstHit_, hitCount_;  // per bullet, the player's first
  engine::RunLists<int> found_;           // per run, the bullets that meet a target
  // Whether a noted bullet of the side meets the other side's bullets.
  std::atomic<bool> mineMeetBullets_{false}, theirsMeetBullets_{false};
  std::vector<int> scratch_;
};

// The pairs whose hit is applied, in order: a pair applies when its bullet has applied none
// yet this frame or is `multiple`.
void AppliedHits(const CollisionFrame& frame, const std::vector<CollisionHit>& hits,
                 std::vector<CollisionHit>& applied);

template <typename Fn>
void CollisionGrid::Query(const CollisionBounds& q, Fn&& visit) const {
  for (int index : unbounded_) visit(index);
  if (items_.empty() || !CollisionGeometry::BoundsTouch(q, extent_)) return;
  const std::vector<CollisionBounds>& bounds = *bounds_;
  const int x0 = CellX(q.minX), x1 = CellX(q.maxX), y0 = CellY(q.minY), y1 = CellY(q.maxY);
  // A query within one cell meets each stored index there once: the low corner of a shared
  // area lies inside the query, so in that cell.
  const bool oneCell = x0 == x1 && y0 == y1;
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      const int cell = cy * columns_ + cx;
      for (int k = offsets_[static_cast<size_t>(cell)]; k < offsets_[static_cast<size_t>(cell) + 1]; ++k) {
        const int index = items_[static_cast<size_t>(k)];
        const CollisionBounds& t = bounds[static_cast<size_t>(index)];
        if (!CollisionGeometry::BoundsTouch(q, t)) continue;
        // Report the pair only in the cell holding the low corner of the shared area.
        if (!oneCell &&
            (CellX(q.minX > t.minX ? q.minX : t.minX) != cx || CellY(q.minY > t.minY ? q.minY : t.minY) != cy))
          continue;
        visit(index);
      }
    }
  }
}
