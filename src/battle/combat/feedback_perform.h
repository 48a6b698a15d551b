// Hit and death feedback: floating numbers and texts that pop out of a flight, and the
// explosion of a destroyed flight with its camera shake and the delay before its wreck goes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/world/contexts.h"
#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ring_queue.h"
#include "framework/assets/model_slot.h"
#include "framework/core/singleton.h"

class Controller_LerpPos;
class EnemyData;
namespace engine {
class RectTransform;
class Text;
}

// Number kinds of NumberJump.
enum class NumberKind : int {
  Physical = 0, ShieldHit = 1, Text = 2, Fire = 3, Ice = 4, Thunder = 5, ShieldBroken = 6
};

class Manager_Perform : public Singleton<Manager_Perform> {
 public:
  void OnSingletonInit() override;

  // What a number of kind `from` shows.
  struct NumberLook {
    std::string text;
    engine::Color color;
    std::string icon;  // "Fire", "Ice", "Thunder" or empty
  };
  // False for a kind outside 0-6. `col` all zero means white.
  static bool Look(int number, int from, bool criti, engine::Color col, std::string_view desc, NumberLook& out);
  // Where a number starts: the flight's position when the hit lies more than 1 away, else the
  // hit point.
  static engine::Vector3 StartPosition(engine::Vector3 hit, engine::Vector3 flight);
  // The hop of jump direction `idx` (doubled for a critical number).
  static engine::Vector3 JumpOffset(int idx, bool criti);

  // Shows a number (or text) from a number template on the number layer, at the screen point
  // of its start; null for a kind outside 0-6 or while the template is still loading.
  engine::Transform* NumberJump(int number, engine::Vector3 initPos1, engine::Vector3 initPos2, int from,
                                bool criti, engine::Color col = engine::Color(0, 0, 0, 0), std::string_view desc = "");

  // The camera shake, level and removal delay of an explosion level.
  struct BoomPlan {
    std::vector<int> shakes;  // shake config ids, in order; empty: no shake
    FlightBoom level = FlightBoom::Burst_1;
    float delay = 0.2f;
  };
  static const BoomPlan& Boom(FlightBoom boom);

  // Death feedback: the explosion of any enemy kind, except a boss that goes on to a next phase.
  void Shake(GameEntity* flight, EnemyData* enemyData);
  // The explosion: the shake request (when no shake runs or the running one is weaker), the
  // burst object at the flight, its sounds by the sound setting, and the wreck's removal delay.
  void Effect(GameEntity* flight, EnemyData* enemyData);

  // Where the next number jumps (0-4).
  int jumpIdx = 0;
  // Seconds a number or a burst stays before it returns to its pool, when its template has no
  // release component of its own; a number fades out over its last kNumberFade seconds.
  static constexpr float kNumberLife = 0.6f;
  static constexpr float kNumberFade = 0.25f;
  static constexpr float kBurstLife = 1.6f;
  // At most this many numbers show at once: a new one sends the oldest back to its pool.
  static constexpr int kMaxNumbers = 16;
  // The sorting order of the canvas the numbers are drawn on: over the battle's views, under
  // every form (the HUD stays readable).
  static constexpr int kNumberLayerOrder = -1;
  static constexpr float kShadowAlpha = 0.8f;

  // Returns the numbers and bursts whose time is up to their pools and fades the numbers'
  // last moments; a ticker made with the number layer calls it once a frame.
  void ReleaseDue();
  // Numbers showing.
  int liveNumbers() const { return static_cast<int>(numbers_.size()); }

  // The screen-covering canvas "NumberLayer" that numbers are shown on, scaled as the forms
  // are, made on first use.
  engine::Transform* NumberLayer();
  // Where a world point lies on the number layer, in its units from the centre (the point
  // itself without a main camera).
  static engine::Vector3 OnLayer(engine::Vector3 world);

 private:
  friend class Singleton<Manager_Perform>;
  Manager_Perform() = default;
  // Starts the template's load when needed; whether it is loaded (kept in `slot` once true).
  bool Ready(std::string_view key, ModelSlot* slot = nullptr);
  // The parts of a number model that NumberJump sets, found once per model (null where the
  // model has none).
  struct NumberParts {
    engine::GameObject* raw = nullptr;
    engine::Ref<engine::GameObject> model;
    engine::Text* labels[2] = {nullptr, nullptr};  // text, shadow
    engine::GameObject* icon = nullptr;
    engine::RectTransform* rect = nullptr;
    Controller_LerpPos* lerp = nullptr;
    bool releasesItself = false;  // has a release component of its own
    // The model's activation lines, gathered again when its component list changed (lines are
    // only fetched: a change further down costs useless fetches, nothing more).
    std::uint64_t linesVersion = 0;
    engine::ActivationLines lines;
  };
  NumberParts& PartsOf(engine::Transform* model);
  // Queues `model` to return to the pool of `key` after `seconds` of game time; a number's
  // parts when the caller found them already.
  void ReleaseLater(std::string_view key, engine::Transform* model, float seconds, NumberParts* parts = nullptr);

  // A model waiting for its return; numbers keep their labels to fade them.
  struct Timed {
    std::string_view key;
    engine::Ref<engine::GameObject> model;
    double due = 0;
    engine::Text* labels[2] = {nullptr, nullptr};
    // A number's lines, fetched one jump before its return (none for other models).
    engine::ActivationLines lines;
  };
  static void Return(const Timed& timed);

  Contexts* _contexts = nullptr;
  engine::Ref<engine::GameObject> numberLayer_;
  engine::Ref<engine::GameObject> ticker_;
  // In the order shown, so each queue is also in the order due (one life per queue).
  engine::RingQueue<Timed> numbers_;
  engine::RingQueue<Timed> bursts_;
  std::set<std::string, std::less<>> requested_;
  ModelSlot numberSlots_[2];  // the number's model and the text's
  std::vector<NumberParts> numberParts_;  // of the pooled numbers; a dead model's entry is reused
};
