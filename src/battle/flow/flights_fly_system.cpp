/*
 * Moves and turns the active enemies each frame along the steps of their flight config. A step
 * runs in a fixed order: the leg, the shots, an idle time and a closing wait, after which EndStep
 * chooses the next step from a loop or in sequence. The phase is not stored; it follows from
 * timers and counters in EnemyData, where a length of 0 means it is still to be worked out. A
 * position glide suspends this chain, turning does not. Views are moved first, and m_position is
 * read back from them at the end, just before the bounds check.
 */
#include "battle/flow/flights_fly_system.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/manager_map_helper.h"
#include "battle/flow/wave_services.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {

using Utility::Math;

constexpr float kRadToDeg = 57.29578f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
bool IsZero(engine::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
bool IsBodyPart(const EnemyData& enemy) { return enemy.m_enemyType == EnemyType::BodyPart; }

// Rotation goes to this child and movement to the view itself, so turning does not affect the
// path. Callers must expect null.
engine::Transform* RootOf(const FlightData& flight) {
  if (!flight.m_transform) return nullptr;
  return flight.m_transform->Find("root");
}

// The step's speed or acceleration turned by the spawn angle and mirrored.
engine::Vector3 StepVector(float x, float y, const EnemyData& enemy) {
  // The turn comes before the mirroring; the other way round, a mirrored flight would lean to the
  // wrong side. Turn treats its angles in the same order.
  engine::Vector2 v = Math::RotVector2({x, y}, enemy.m_angle);
  if (enemy.m_mirrorX) v.x = -v.x;
  if (enemy.m_mirrorY) v.y = -v.y;
  return {v.x, v.y, 0};
}

// With a view, only the view moves here and m_position keeps its old value until the end of
// FlyOne. Without one, m_position is the only record and is moved directly.
void MoveView(FlightData& flight, engine::Vector3 delta) {
  if (!flight.m_transform) {
    flight.m_position = flight.m_position + delta;
    return;
  }
  flight.m_transform->SetLocalPosition(flight.m_transform->localPosition() + delta);
}

engine::Vector3 Unit2(engine::Vector3 v) {
  const engine::Vector2 u = engine::Vector2(v.x, v.y).normalized();
  return {u.x, u.y, 0};
}

engine::Vector3 Turned(engine::Vector3 v, float angle) {
  const engine::Vector2 r = Math::RotVector2({v.x, v.y}, angle);
  return {r.x, r.y, 0};
}

}  // namespace

FlightsFlySystem::FlightsFlySystem(Contexts& contexts) : contexts_(contexts) {}

void FlightsFlySystem::Initialize() {
  enemies_ = &contexts_.game.GetGroup(GameMatcher::AllOf({GameComponentsLookup::FlightEntityData,
                                                           GameComponentsLookup::EnemyEntityData}));
  buffer_.reserve(256);  // the enemies of a busy wave
}

// Shortens the closing wait of auto steps as the game gets harder. In the infinite mode wave 20
// gives 0.8, and from wave 50 on it stays at 0.5; otherwise level 1 gives 1.0 and level 3 gives
// 0.8.
float FlightsFlySystem::AfterFactor() {
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  if (data->mode == GameModeType::GameInfinite)
    return 1.0f - std::min(0.5f, 0.01f * static_cast<float>(ManagerMapHelper::GetWaveIdx()));
  return 1.1f - 0.1f * static_cast<float>(ManagerMapHelper::TopLevel());
}

// While the grace time runs, its clock advances and the sphere hit is on. Once it is over, or if
// its length is 0, both flags follow the CheckNoDamage skill anew each frame.
void FlightsFlySystem::Grace(FlightData& flight, GameEntity* entity, float dt) {
  if (flight.m_noCheckReal == 0 || Math::CompareFloat(flight.m_noCheck, flight.m_noCheckReal)) {
    const bool noDamage = WaveServices::SkillFlat(SkillEffectType::CheckNoDamage, entity) != 0;
    flight.SetNoCheckDamage(noDamage);
    flight.SetShpereHit(noDamage);
  } else {
    flight.m_noCheck += dt;
    flight.SetShpereHit(true);
  }
}

void FlightsFlySystem::Execute() {
  if (!enemies_) Initialize();
  if (WaveServices::NoEnemyWork()) return;
  const float dt = engine::Time::deltaTime();

  float timeStop = 0;
  engine::Vector3 playerPos;
  // The player comes first, because its time-stop skill and position are inputs to every enemy's
  // step below.
  if (GameEntity* player = GameEntityHelper::Instance().MySelf(); player && player->hasFlightEntityData()) {
    FlightData& flight = *player->flightEntityData().flight;
    Grace(flight, player, dt);
    timeStop = WaveServices::SkillFlat(SkillEffectType::TimeStaticStop, player);
    playerPos = flight.m_position;
  }
  for (GameEntity* entity : enemies_->GetEntities(buffer_)) {
    if (!entity->isEnabled() || entity->isIsDelete()) continue;
    FlyOne(entity, dt, timeStop, playerPos);
  }
}

// Only sets the goal of the rotation glide; FlyOne advances it afterwards. Auto steps without a
// rotTime follow the player, all others turn to the authored angle.
void FlightsFlySystem::Turn(GameEntity* entity, FlightData& flight, EnemyData& enemy, const ::FlightFly& step,
                            engine::Vector3 playerPos) {
  if (!entity->hasTransformLerpRot()) entity->AddTransformLerpRot(0, 0, {}, {});
  ::TransformLerpRot& glide = entity->transformLerpRot();
  if (step.isAuto && step.rotTime == 0) {
    // Aims while shots are left and again once the idle time is over. With shotIdleDelay set, the
    // time in between goes to the bullet-facing branch below.
    const bool aiming = enemy.m_shotCount < step.shotCount || !step.shotIdleDelay ||
                        Math::CompareFloat(enemy.m_shotIdle, step.shotIdle);
    const engine::Vector3 q = flight.m_position;
    // The - 90 makes an angle of 0 point up: for a player straight above, atan2 gives 90 and the
    // aim is 0.
    const float aim = Math::LimitRot(std::atan2(playerPos.y - q.y, playerPos.x - q.x) * kRadToDeg - 90.0f);
    if (aiming) {
      // The stored goal may lie outside the normal range after the shift below. Without this the
      // comparison would differ each frame and restart the glide.
      glide.lerpRot.z = Math::LimitRot(glide.lerpRot.z);
      float target = aim;
      if (target != glide.lerpRot.z) {
        glide.nowRot.z = Math::LimitRot(glide.nowRot.z);
        // Takes the short way round: a target 340 degrees below the current angle is raised by
        // 360, which leaves a turn of 20.
        if (std::fabs(target - glide.nowRot.z) > 180.0f) target += target > glide.nowRot.z ? -360.0f : 360.0f;
        // rotCircle is the time for a full circle, so 2 seconds and a turn of 90 degrees give 0.5.
        const float length = step.rotCircle * std::fabs(target - glide.nowRot.z) / 360.0f;
        entity->ReplaceTransformLerpRot(0, length, glide.nowRot, {0, 0, target});
      }
      return;
    }
    // Idling after its shots: face the way its own bullets fly that is nearest to the player.
    WaveServices::GetEnemyBulletRot(flight.m_index, rotations_);
    if (rotations_.empty()) return;
    const engine::Vector3* best = &rotations_.front();
    float bestDiff = 1e9f;
    for (const engine::Vector3& r : rotations_) {
      float d = std::fabs(Math::LimitRot(r.z) - aim);
      // Differences wrap too: 340 degrees apart is really 20.
      d = std::min(d, 360.0f - d);
      if (d < bestDiff) {
        bestDiff = d;
        best = &r;
      }
    }
    // Copied before the clear, since best points into rotations_.
    const engine::Vector3 rot = *best;
    rotations_.clear();
    if (!IsBodyPart(enemy))
      if (engine::Transform* root = RootOf(flight)) root->SetLocalEulerAngles(rot);
    // Start and goal are equal and the length is 0, so FlyOne has nothing left to turn and the
    // view keeps this angle.
    entity->ReplaceTransformLerpRot(0, 0, rot, rot);
    return;
  }
  // Mirroring in x negates the angle, mirroring in y takes it from 180: 30 becomes -30, and with
  // both it becomes 210. This keeps the facing in line with the velocity from StepVector.
  float a = step.angle + enemy.m_angle;
  if (enemy.m_mirrorX) a = -a;
  if (enemy.m_mirrorY) {
    a = 180.0f - a;
    if (a > 360.0f) a -= 360.0f;
  }
  const float target = Math::LimitRot(a);
  if (target != glide.lerpRot.z) entity->ReplaceTransformLerpRot(0, step.rotTime, glide.nowRot, {0, 0, target});
}

// Advances one enemy by one frame. An enemy without a config or without steps is left where it is.
void FlightsFlySystem::FlyOne(GameEntity* entity, float dt, float timeStop, engine::Vector3 playerPos) {
  FlightData& flight = *entity->flightEntityData().flight;
  EnemyData& enemy = *entity->enemyEntityData().enemy;
  const FlightConfig* config = Manager_Config_Flight::Instance().GetFlight(flight.m_configId);
  if (!config || config->flightFlies.empty()) return;
  if (enemy.m_flyIdx < 0 || enemy.m_flyIdx >= static_cast<int>(config->flightFlies.size())) {
    engine::LogError("FlightsFlySystem: flight ", config->uniqueId, " has no step ", enemy.m_flyIdx,
                     "; it continues with its last step");
    enemy.m_flyIdx = static_cast<int>(config->flightFlies.size()) - 1;
  }
  // The leading :: is needed because inside this class FlightFly names the method, not the config
  // type.
  const ::FlightFly& step = config->flightFlies[static_cast<std::size_t>(enemy.m_flyIdx)];

  if (enemy.m_requireTime > 0) enemy.m_rateTime += dt;
  Grace(flight, entity, dt);
  // Time stop spares enemies on their first step, so they still fly in. The grace time and the
  // rate clock above run on for all.
  if (enemy.m_flyIdx > 0 && timeStop > 0) return;

  Turn(entity, flight, enemy, step, playerPos);
  if (entity->hasTransformLerpRot()) {
    ::TransformLerpRot& glide = entity->transformLerpRot();
    if (!Math::CompareFloat(glide.now, glide.lerpTime)) {
      glide.now += dt;
      // nowRot is written back each frame, so the fraction applies to the angle still left. An
      // auto step covers the share dt of it, 2 percent at 0.02 s; other steps reach a fraction of
      // 1 at the end and land on the goal.
      const float f = step.isAuto ? Clamp01(dt) : (glide.lerpTime == 0 ? 1.0f : Clamp01(glide.now / glide.lerpTime));
      glide.nowRot = {0, 0, glide.nowRot.z + (glide.lerpRot.z - glide.nowRot.z) * f};
      if (!IsBodyPart(enemy))
        if (engine::Transform* root = RootOf(flight)) root->SetLocalEulerAngles(glide.nowRot);
    }
  }

  bool gliding = false;
  if (entity->hasTransformLerpPos()) {
    ::TransformLerpPos& glide = entity->transformLerpPos();
    if (!Math::CompareFloat(glide.now, glide.lerpTime)) {
      glide.now += dt;
      const float f = glide.lerpTime == 0 ? 1.0f : Clamp01(glide.now / glide.lerpTime);
      // Unlike the rotation, nowPos keeps the starting point, so this glide runs evenly.
      const engine::Vector3 p = glide.nowPos + (glide.lerpPos - glide.nowPos) * f;
      if (flight.m_transform) {
        flight.m_transform->SetLocalPosition(p);
      } else {
        flight.m_position = p;
      }
      gliding = true;
    }
  }

  if (!gliding) {
    bool inLoop = false;
    if (enemy.m_loopIdx != -1) {
      if (enemy.m_loopIdx >= 0 && enemy.m_loopIdx < static_cast<int>(config->flightLoops.size())) {
        const FlightFlyLoop& loop = config->flightLoops[static_cast<std::size_t>(enemy.m_loopIdx)];
        // The enemy counts as in the loop only if its current step is the one the loop expects;
        // until then it walks the steps in sequence.
        if (enemy.m_loopChild >= 0 && enemy.m_loopChild < static_cast<int>(loop.loopList.size()) &&
            enemy.m_flyIdx == loop.loopList[static_cast<std::size_t>(enemy.m_loopChild)]) {
          // Each pass of such a loop begins with a glide back to rePos, mirrored like the path.
          // Setting m_rePos orders it once; EndStep clears it for the next pass.
          if (loop.isRe && !enemy.m_rePos) {
            engine::Vector3 to = loop.rePos;
            if (enemy.m_mirrorX) to.x = -to.x;
            if (enemy.m_mirrorY) to.y = -to.y;
            const engine::Vector3 from = flight.m_transform ? flight.m_transform->localPosition() : flight.m_position;
            entity->ReplaceTransformLerpPos(0, loop.reTime, from, to, false);
            enemy.m_loopChild = 0;
            enemy.m_rePos = true;
            return;
          }
          inLoop = true;
        }
      } else {
        engine::LogError("FlightsFlySystem: flight ", config->uniqueId, " has no loop ", enemy.m_loopIdx,
                         "; it leaves its loops");
        enemy.m_loopIdx = -1;
      }
    }

    // Worked out once per step, when first needed. A beforeTime of 0 leaves it at 0, and the step
    // has no leg.
    if (enemy.m_beforeStopReal == 0) {
      if (!step.isAuto) {
        const float t = step.beforeTime;
        if (t != 0) {
          if (step.beforePosDelta == 0) {
            enemy.m_beforeStopReal = t;
          } else {
            // Flights of a formation stop beforePosDelta apart. For a braking leg of 2 s with v 10
            // and a 4, the path is 20 - 8 = 12; with a delta of 2, flight 2 has to stop at 8.
            const engine::Vector3 s = enemy.m_velocity * t + enemy.m_accele * (t * t / 2.0f);
            const float d = s.magnitude() - step.beforePosDelta * static_cast<float>(enemy.m_idx);
            const float v = enemy.m_velocity.magnitude();
            const float a = enemy.m_accele.magnitude();
            // Solves v*t - a*t*t/2 = d using magnitudes, so the acceleration counts as braking.
            // The smaller root is the first arrival: for v 10, a 4 and d 8 the square root is 6
            // and the time (10 - 6) / 4 = 1.
            const float root = std::sqrt(v * v - 2.0f * a * d);
            const float real = Math::GetFloatTwo(std::min(std::fabs((-v - root) / a), std::fabs((root - v) / a)));
            // Zero acceleration divides by zero, and a distance beyond the braking path puts a
            // negative number under the root; neither yields a usable time.
            if (!std::isfinite(real)) {
              engine::LogError("FlightsFlySystem: step ", enemy.m_flyIdx, " of flight ", config->uniqueId,
                               " has no leg length for its position offset; the leg lasts ", t, " s");
              enemy.m_beforeStopReal = t;
            } else {
              if (real > t)
                engine::LogError("FlightsFlySystem: step ", enemy.m_flyIdx, " of flight ", config->uniqueId,
                                 " stops after its leg time (", real, " > ", t, ")");
              enemy.m_beforeStopReal = real;
            }
          }
        }
      } else {
        engine::Vector3 pos;
        enemy.m_beforeStopReal = CalAutoBeforeStopTime(flight, enemy, step, pos);
      }
    }

    const float factor = step.isAuto ? AfterFactor() : 1.0f;
    // For example, afterTime 2 with factor 0.8 gives 1.6, which beats a limit of 1.5; flight 3
    // with an offset of 0.2 then waits 2.2 in all.
    if (enemy.m_afterStopReal == 0)
      enemy.m_afterStopReal = std::max(step.afterTimeLimit, step.afterTime * factor) +
                              step.afterOffset * static_cast<float>(enemy.m_idx);

    // The order of these branches is the order of a step's phases, and only one of them runs per
    // frame.
    if (!Math::CompareFloat(enemy.m_beforeStop, enemy.m_beforeStopReal)) {
      enemy.m_beforeStop += dt;
      FlightFly(flight, enemy, dt);
    } else if (step.shotCount < 0 || enemy.m_shotCount < step.shotCount) {
      if (step.isAuto) FlightSwing(step, flight, enemy, playerPos, dt);
    } else if (!Math::CompareFloat(enemy.m_shotIdle, step.shotIdle)) {
      enemy.m_shotIdle += dt;
    } else if (!Math::CompareFloat(enemy.m_afterStop, enemy.m_afterStopReal)) {
      enemy.m_afterStop += dt;
      if (step.isAuto) FlightSwing(step, flight, enemy, playerPos, dt);
    } else {
      EndStep(entity, flight, enemy, *config, inLoop, factor);
    }
  }

  // A body part's local position is relative to its parent, so its world position is taken
  // instead.
  if (flight.m_transform)
    flight.m_position = IsBodyPart(enemy) ? flight.m_transform->position() : flight.m_transform->localPosition();
  CheckBounds(entity, flight.m_position, enemy.m_enemyType);
}

// Chooses the next step and resets the enemy for it. The factor is that of the step just ended,
// also for the next step's closing wait.
void FlightsFlySystem::EndStep(GameEntity* entity, FlightData& flight, EnemyData& enemy, const FlightConfig& config,
                               bool inLoop, float endedFactor) {
  const int lastStep = static_cast<int>(config.flightFlies.size()) - 1;
  int t = enemy.m_flyIdx;
  bool ended = false;
  if (inLoop) {
    const FlightFlyLoop& loop = config.flightLoops[static_cast<std::size_t>(enemy.m_loopIdx)];
    // A flight without a total HP counts as whole (no division by zero).
    const float hp = flight.m_totalHP > 0 ? flight.m_currentHP / flight.m_totalHP : 1.0f;
    bool leave = true;
    // The loop is left at the end of the current step, even in mid-pass, once the HP share is down
    // to loopBlood: 40 of 100 HP leaves a loop with 0.5.
    if (hp > loop.loopBlood) {
      const int lastChild = static_cast<int>(loop.loopList.size()) - 1;
      if (enemy.m_loopChild != lastChild) {
        ++enemy.m_loopChild;
        t = loop.loopList[static_cast<std::size_t>(enemy.m_loopChild)];
        // loopTime counts whole passes, and -1 repeats without end. With 3, m_loopCount goes 0, 1,
        // 2 and the third pass is the last.
        leave = false;
      } else if (loop.loopTime == -1 || enemy.m_loopCount < loop.loopTime - 1) {
        ++enemy.m_loopCount;
        t = loop.loopList.front();
        enemy.m_loopChild = 0;
        enemy.m_rePos = false;
        leave = false;
      }
    }
    if (leave) {
      t = loop.loopEnd;
      // Loops are taken in config order; after the last one, -1 lets the flight go on in sequence
      // from loopEnd.
      if (enemy.m_loopIdx != static_cast<int>(config.flightLoops.size()) - 1) {
        ++enemy.m_loopIdx;
      } else {
        enemy.m_loopIdx = -1;
      }
      enemy.m_loopChild = 0;
      enemy.m_loopCount = 0;
      enemy.m_rePos = false;
    }
  } else if (t != lastStep) {
    ++t;
    enemy.m_loopCount = 0;
    enemy.m_loopChild = 0;
  } else {
    // The last step has no successor. An auto step starts over with a new point further down,
    // while any other keeps its timers and velocity.
    ended = true;
  }

  if (t < 0 || t > lastStep) {
    engine::LogError("FlightsFlySystem: flight ", config.uniqueId, " names step ", t,
                     ", which it does not have; its path ends");
    enemy.m_flyIdx = lastStep;
    return;
  }
  enemy.m_flyIdx = t;
  const ::FlightFly& next = config.flightFlies[static_cast<std::size_t>(t)];
  const float afterReal = std::max(next.afterTimeLimit, endedFactor * next.afterTime) +
                          next.afterOffset * static_cast<float>(enemy.m_idx);
  if (!ended) {
    // Must come before CalAutoBeforeStopTime below, which takes its speed from the new velocity.
    enemy.SetVelocity(StepVector(next.speedX, next.speedY, enemy));
    enemy.SetAccele(StepVector(next.accelerationX, next.accelerationY, enemy));
    // The zero makes FlyOne work out the new leg's length.
    enemy.m_beforeStop = enemy.m_beforeStopReal = 0;
    enemy.m_shotCount = 0;
    enemy.m_shotIdle = 0;
    enemy.m_afterStop = 0;
    enemy.m_afterStopReal = afterReal;
    if (!config.support.empty() && t == config.supportShow)
      WaveServices::CreateSupport(flight.m_index, &config.support, true);
    flight.SetNoCheck(next.noCheckTime);
    // Clears the roaming area, so an auto step draws a new one from its own limits.
    enemy.SetAutoBound(0, 0, 0, 0);
  }
  if (next.isAuto) {
    engine::Vector3 pos;
    enemy.m_beforeStopReal = CalAutoBeforeStopTime(flight, enemy, next, pos);
    enemy.m_beforeStop = 0;
    enemy.m_shotIdle = 0;
    enemy.m_afterStop = 0;
    enemy.m_shotCount = 0;
    enemy.m_afterStopReal = afterReal;
  }
  WaveServices::ResetFlightShotRecord(&next.shots, entity);
  enemy.m_stop = false;
}

void FlightsFlySystem::FlightFly(FlightData& flight, EnemyData& enemy, float dt) {
  float u = dt;
  // The last frame of a leg overshoots and only its remainder counts: with dt 0.02 and a clock of
  // 1.01 against 1.0, the move covers 0.01 s. Stops thus do not depend on the frame rate.
  if (enemy.m_beforeStop > enemy.m_beforeStopReal) u = dt - (enemy.m_beforeStop - enemy.m_beforeStopReal);
  MoveView(flight, enemy.m_velocity * u + enemy.m_accele * (u * u / 2.0f));
  // Updated after the move, which needs the velocity at the start of the frame.
  enemy.m_velocity = enemy.m_velocity + enemy.m_accele * u;
}

// Picks a random point, turns the velocity towards it at unchanged speed and returns the travel
// time, 2 s for a distance of 10 at speed 5. It also restarts the swing. An enemy at rest stays
// where it is and gets 0.
float FlightsFlySystem::CalAutoBeforeStopTime(FlightData& flight, EnemyData& enemy, const ::FlightFly& step,
                                              engine::Vector3& newPos) {
  newPos = flight.m_position;
  if (IsZero(enemy.m_velocity)) {
    enemy.SetAutoBound(0, 0, 0, 0);
    enemy.SetAutoFly({}, true);
    return 0;
  }
  using Rand = RuntimeUtilities::Random;
  if (!enemy.NoAutoBound()) {
    newPos = {Rand::GetRandom(enemy.m_minX, enemy.m_maxX), Rand::GetRandom(enemy.m_minY, enemy.m_maxY), 0};
  } else {
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    const float minX = data->leftBound + 2, maxX = data->rightBound - 2;
    const float h = data->upBound - data->bottomBound;
    // The limits are shares of the height measured from the top, so autoMaxY gives the lower edge.
    // With bounds 10 and -10, 0.1 and 0.4 give y from 2 to 8.
    const float minY = data->upBound - h * step.autoMaxY, maxY = data->upBound - h * step.autoMinY;
    newPos = {Rand::GetRandom(minX, maxX), Rand::GetRandom(minY, maxY), 0};
    enemy.SetAutoBound(minX, maxX, minY, maxY);
    enemy.m_swingPos = newPos;
  }
  enemy.m_swing = 0;
  // Chooses between two swing patterns: 2 is one, any other value the other.
  enemy.m_swingTag = Rand::GetRandom(1, 3);
  const float speed = enemy.m_velocity.magnitude();
  const engine::Vector3 to = newPos - flight.m_position;
  const float distance = engine::Vector2(to.x, to.y).magnitude();
  enemy.m_velocity = Unit2(to) * speed;
  return speed == 0 ? 0 : distance / speed;
}

// Lets an auto enemy drift around during its shots and closing wait. The first call picks a new
// point; after that the count in m_swing decides the move.
void FlightsFlySystem::FlightSwing(const ::FlightFly& step, FlightData& flight, EnemyData& enemy,
                                   engine::Vector3 myselfPos, float dt) {
  if (IsZero(enemy.m_velocity)) return;
  const engine::Vector3 q = flight.m_position;
  const engine::Vector3 p = myselfPos;
  engine::Vector3 move;
  if (enemy.m_swing == 0) {
    engine::Vector3 dest;
    CalAutoBeforeStopTime(flight, enemy, step, dest);
    enemy.m_swingPos = dest;
    move = (enemy.m_swingPos - q) * (2 * dt);
  } else {
    // A phase lasts 15 calls and the cycle 150, counted in frames rather than seconds: count 80 is
    // phase 5, count 155 phase 0 again. Phases without a move are pauses.
    const int phase = (enemy.m_swing / 15) % 10;
    const bool tag1 = enemy.m_swingTag != 2;
    const engine::Vector3 toPlayer = p - q;
    switch (phase) {
      // Covers a share of the remaining distance and so slows down near the point; the other
      // phases move at a fixed speed.
      case 0: move = (enemy.m_swingPos - q) * (2 * dt); break;
      case 1: move = Unit2(toPlayer) * (2 * dt); break;
      case 2: move = Unit2(q - p) * ((tag1 ? 2 : 4) * dt); break;
      case 5: move = tag1 ? Unit2(Turned(toPlayer, -90)) * (2 * dt) : Unit2(toPlayer) * (2 * dt); break;
      case 6: if (tag1) move = Unit2(Turned(toPlayer, 90)) * (4 * dt); break;
      case 7: if (!tag1) move = Unit2(Turned(toPlayer, 90)) * (2 * dt); break;
      case 8: move = Unit2(Turned(toPlayer, -90)) * (2 * dt); break;
      default: break;
    }
  }
  move.z = 0;
  MoveView(flight, move);
  // Also leaves 0 behind after a new point was picked; otherwise each call would pick another.
  ++enemy.m_swing;
  WaveServices::LimitFlightPos(&flight);
}

// Flags enemies that are past twice a field bound: with a left bound of -5, anything below x =
// -10. Bosses and body parts are exempt.
void FlightsFlySystem::CheckBounds(GameEntity* flight, engine::Vector3 flightPos, EnemyType enemyType) {
  if (enemyType == EnemyType::Boss || enemyType == EnemyType::BodyPart) return;
  const GameData* data = GameEntityHelper::Instance().GetGameData();
  if (flightPos.x < 2 * data->leftBound || flightPos.x > 2 * data->rightBound || flightPos.y > 2 * data->upBound ||
      flightPos.y < 2 * data->bottomBound)
    flight->isIsDelete(true);
}
