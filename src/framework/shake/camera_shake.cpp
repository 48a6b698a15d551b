/*
 * Shakes a camera by replacing its view matrix, leaving its transform alone. DoShake keeps the
 * list of configs in plan_ and starts the Shake coroutine, which updates its own ShakeState at
 * each step; ApplyView then blends the camera's states into one matrix. When a shake ends, it
 * starts the next config of the plan. Cancelling is either immediate or eased out by the
 * CancelShake coroutine, and the `shaking` and `cancelling` flags decide which calls take effect.
 * Finished states go to spareStates_ for reuse.
 */
#include "framework/shake/camera_shake.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "framework/shake/shake_camera_config.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// Applied from right to left: scale, then rotation, then translation.
engine::Matrix4x4 TRS(engine::Vector3 t, const CameraShake::Quaternion& q, engine::Vector3 s) {
  return engine::Matrix4x4::Translate(t) * q.ToMatrix() * engine::Matrix4x4::Scale(s);
}

}  // namespace

// ---- Quaternion -----------------------------------------------------------------------------

CameraShake::Quaternion CameraShake::Quaternion::operator*(const Quaternion& o) const {
  // The product a * b turns by b first and then by a; swapping the operands gives another
  // rotation.
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Takes degrees and turns about z, then x, then y. Each axis uses the half angle: 90 degrees about
// y gives y = w = 0.707.
CameraShake::Quaternion CameraShake::Quaternion::Euler(engine::Vector3 d) {
  auto axis = [](float degrees, int which) {
    const float half = degrees * engine::kDeg2Rad * 0.5f;
    Quaternion q{0, 0, 0, std::cos(half)};
    (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(half);
    return q;
  };
  return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

float CameraShake::Quaternion::length() const { return std::sqrt(Dot(*this, *this)); }

CameraShake::Quaternion CameraShake::Quaternion::normalized() const {
  const float len = length();
  // A length near zero has no direction to keep, and dividing by it would blow up.
  if (len < 1e-6f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

// Expects a unit quaternion. The first index is the column: 90 degrees about z has z = w = 0.707,
// so m[0][1] is 1 and the x axis lands on y. The fourth row and column keep the values of a
// default Matrix4x4.
engine::Matrix4x4 CameraShake::Quaternion::ToMatrix() const {
  engine::Matrix4x4 m;
  const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y,
              wz = w * z;
  m.m[0][0] = 1 - 2 * (yy + zz);
  m.m[0][1] = 2 * (xy + wz);
  m.m[0][2] = 2 * (xz - wy);
  m.m[1][0] = 2 * (xy - wz);
  m.m[1][1] = 1 - 2 * (xx + zz);
  m.m[1][2] = 2 * (yz + wx);
  m.m[2][0] = 2 * (xz + wy);
  m.m[2][1] = 2 * (yz - wx);
  m.m[2][2] = 1 - 2 * (xx + yy);
  return m;
}

CameraShake::Quaternion CameraShake::Quaternion::LookRotation(engine::Vector3 forward, engine::Vector3 up) {
  const engine::Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return Identity();
  engine::Vector3 r = engine::Vector3::Cross(up, f).normalized();
  // An `up` parallel to `forward` leaves no sideways axis, so there is no basis to build.
  if (r.sqrMagnitude() == 0) return Identity();
  const engine::Vector3 u = engine::Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch divides by four times a component that is large enough, which avoids dividing by
  // nearly zero. No rotation has trace 3, s = 4 and w = 1; a half turn about x has trace -1 and
  // takes the next branch, where s = 4 and x = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

CameraShake::Quaternion CameraShake::Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = engine::Clamp01(t);
  float cosTheta = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Here theta is below about 1.8 degrees and its sine nears zero, so a normalized straight blend
  // replaces the division below.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// ---- CameraShake ----------------------------------------------------------------------------

void CameraShake::Start() {
  shaking = false;
  cancelling = false;
  // View space looks along negative z, so the scale passed to TRS has to flip that axis.
  vOne.z = -1;
}

// A handler must not add to or remove from the list it is called from, as that would invalidate
// this loop.
void CameraShake::Fire(const std::vector<std::function<void()>>& handlers) {
  for (const auto& h : handlers)
    if (h) h();
}

// Only the pointer is kept, so the config must outlive its use here. A null one is caught and
// logged by the list overload.
void CameraShake::DoShake(const ShakeCameraConfig* config) {
  shakeConfig = config;
  plan_.assign(1, config);
  DoShake(plan_, 0);
}

void CameraShake::DoShake(const ShakeList& booms, int index) {
  // Comes before the checks, so a call with a bad index still stops the running shake.
  DoCancelShake();
  if (index < 0 || static_cast<size_t>(index) >= booms.size() || !booms[static_cast<size_t>(index)]) {
    engine::LogError("CameraShake: no shake config at ", index, " of ", booms.size());
    return;
  }
  if (!_camera) {
    engine::LogError("CameraShake: no camera to shake");
    return;
  }
  const engine::Vector3 seed = engine::Random::insideUnitSphere();
  // A chained shake passes plan_ itself. A caller's list is copied because later steps read it
  // after this call has returned.
  if (&booms != &plan_) plan_ = booms;
  shakeConfig = plan_[static_cast<size_t>(index)];
  // The values are copied, so changing the config during a shake does not affect that shake.
  const Params params{shakeConfig->numberOfShakes, shakeConfig->shakeAmount,
                      shakeConfig->rotationAmount,  static_cast<float>(shakeConfig->speed),
                      shakeConfig->decay,           shakeConfig->multiplyByTimeScale};
  StartCoroutine(Shake(params, _camera, seed, index));
}

void CameraShake::DoCancelShake() {
  // An eased cancel already under way is left to finish.
  if (!shaking || cancelling) return;
  shaking = false;
  StopAllCoroutines();
  if (engine::Camera* camera = _camera.get()) {
    if (auto it = shakeCount.find(camera); it != shakeCount.end()) it->second = 0;
    camera->ResetWorldToCameraMatrix();
    DropStates(camera);
  }
}

// Splicing moves the list nodes without allocating or copying.
void CameraShake::DropStates(engine::Camera* camera) { spareStates_.splice(spareStates_.end(), states[camera]); }

void CameraShake::DropState(std::list<ShakeState>& list, std::list<ShakeState>::iterator state) {
  spareStates_.splice(spareStates_.end(), list, state);
}

// `shaking` stays true until CancelShake ends. The stopped shakes leave their states behind for it
// to clear.
void CameraShake::DoCancelShake(float time) {
  if (!shaking || cancelling) return;
  StopAllCoroutines();
  StartCoroutine(CancelShake(time));
}

void CameraShake::ApplyView(engine::Camera* camera) {
  const std::list<ShakeState>& list = states[camera];
  if (list.empty()) return;
  engine::Vector3 sum;
  for (const ShakeState& s : list) sum += s.shakePosition;
  // Negated because the view moves opposite to the camera: offsets of 0.2 and 0.4 on x give -0.3.
  const engine::Vector3 p = -(sum / static_cast<float>(list.size()));
  // Average rotation: signed sum of the states' rotations, normalized.
  Quaternion total{0, 0, 0, 0};
  // Adds each rotation with the sign that brings it nearer the total, so equal rotations stored
  // with opposite signs do not cancel out. The first one meets a zero total and is subtracted,
  // which still stands for the same rotation.
  for (const ShakeState& s : list) {
    const Quaternion& r = s.shakeRotation;
    if (Quaternion::Dot(total, r) > 0)
      total = {total.x + r.x, total.y + r.y, total.z + r.z, total.w + r.w};
    else
      total = {total.x - r.x, total.y - r.y, total.z - r.z, total.w - r.w};
  }
  const float len = total.length();
  // Rotations that cancel out have no usable average, so the first one is taken.
  Quaternion q = len > 0.0001f ? Quaternion{total.x / len, total.y / len, total.z / len, total.w / len}
                               : list.front().shakeRotation;
  q = q.normalized();
  camera->SetWorldToCameraMatrix(TRS(p, q, vOne) * camera->transform()->worldToLocalMatrix());
}

engine::Routine CameraShake::Shake(Params params, engine::Ref<engine::Camera> cameraRef, engine::Vector3 seed,
                                   int index) {
  if (cancelling) co_await engine::Wait::NextFrame();
  engine::Camera* camera = cameraRef.get();
  if (!camera) co_return;
  // The seed only picks directions: 0.7 gives 1 and 0.2 gives -1.
  const float m1 = seed.x > 0.5f ? 1.0f : -1.0f;
  const float m2 = seed.y > 0.5f ? 1.0f : -1.0f;
  const float m3 = seed.z > 0.5f ? 1.0f : -1.0f;
  if (!shaking) {
    shaking = true;
    Fire(cameraShakeStarted);
  }
  shakeCount[camera] += 1;
  int remaining = params.numberOfShakes;
  float strength = 1;
  float t0 = static_cast<float>(engine::Time::time());
  const float scale = params.multiplyByTimeScale ? engine::Time::timeScale() : 1.0f;
  std::list<ShakeState>& list = states[camera];
  const ShakeState start(camera->transform()->position(), Quaternion::Euler(camera->transform()->eulerAngles()));
  if (spareStates_.empty()) {
    list.push_back(start);
  } else {
    list.splice(list.end(), spareStates_, spareStates_.begin());
    list.back() = start;
  }
  // Stays valid while other states are added or removed, so this shake can find its own.
  const auto mine = std::prev(list.end());
  // With no movement configured, the strength test is skipped and the shake lasts for its full
  // count.
  const bool moves = params.shakeAmount.sqrMagnitude() > 0 || params.rotationAmount.sqrMagnitude() > 0;

  for (;;) {
    if (remaining <= 0 || (checkForMinimumValues && moves && strength <= minShakeValue)) break;
    if (!cameraRef) co_return;  // the camera went away with its state
    // The phase in radians: at speed 20 one cycle takes about 0.31 s.
    const float a = (static_cast<float>(engine::Time::time()) - t0) * params.speed;
    const float k = strength * scale;
    // Position uses sine on x and z and cosine on y, and rotation the reverse, so the axes do not
    // all peak together.
    const float s = std::sin(a), c = std::cos(a);
    mine->shakePosition = {s * m1 * params.shakeAmount.x * k, c * m2 * params.shakeAmount.y * k,
                           s * m3 * params.shakeAmount.z * k};
    mine->shakeRotation = Quaternion::Euler({c * m1 * params.rotationAmount.x * k, s * m2 * params.rotationAmount.y * k,
                                             c * m3 * params.rotationAmount.z * k});
    ApplyView(camera);
    // One full cycle is done. With a decay of 0.5 the strength goes 1, 0.5, 0.25; with a decay of
    // 0 only the count ends the shake.
    if (a > kTwoPi) {
      t0 = static_cast<float>(engine::Time::time());
      strength *= 1 - engine::Clamp01(params.decay);
      remaining -= 1;
    }
    co_await RuntimeUtilities::WaitFor::Second_0_0_5;
  }

  // End of this shake.
  int& running = shakeCount[camera];
  running -= 1;
  // Other shakes still drive this camera, so only this state goes and the view is left to them.
  if (running > 0) {
    DropState(list, mine);
  } else {
    // The flag and the view are restored before the handlers run, so they see the camera at rest.
    shaking = false;
    camera->ResetWorldToCameraMatrix();
    DropStates(camera);
    Fire(allCameraShakesCompleted);
  }
  if (static_cast<size_t>(index) + 1 < plan_.size()) DoShake(plan_, index + 1);
}

engine::Routine CameraShake::CancelShake(float time) {
  engine::Camera* camera = _camera.get();
  if (!camera) {
    shaking = false;
    co_return;
  }
  // ApplyView set the view to shake times worldToLocal; multiplying by localToWorld leaves just
  // the shake, with its offset in column 3.
  const engine::Matrix4x4 m = camera->worldToCameraMatrix() * camera->transform()->localToWorldMatrix();
  const engine::Vector3 offset{m.m[3][0], m.m[3][1], m.m[3][2]};
  const engine::Matrix4x4 n = m.InverseAffine() * engine::Matrix4x4::Scale({1, 1, -1});
  const Quaternion rotation =
      Quaternion::LookRotation({n.m[2][0], n.m[2][1], n.m[2][2]}, {n.m[1][0], n.m[1][1], n.m[1][2]});
  offsetCache.assign(1, offset);
  rotationCache.assign(1, rotation);
  // Must follow the reading of the matrix above and the stopping of the coroutines, whose states
  // these were.
  DropStates(camera);
  if (auto it = shakeCount.find(camera); it != shakeCount.end()) it->second = 0;
  float t = 0;
  cancelling = true;
  // The raw pointer cannot tell that the camera was destroyed between frames, so this reference is
  // tested after each wait.
  engine::Ref<engine::Camera> cameraRef(camera);
  // A time of zero or less skips the loop, and with it the division by `time`, and resets the view
  // at once.
  while (t < time) {
    if (!cameraRef) break;
    const float f = engine::Clamp01(t / time);
    const Quaternion world = Quaternion::Euler(camera->transform()->eulerAngles());
    // The offset shrinks evenly: 0.5 s into a 2 s cancel, 0.75 of it is left.
    camera->SetWorldToCameraMatrix(TRS(offset * (1 - f), Quaternion::Slerp(rotation, world, t / time), vOne) *
                                   camera->transform()->worldToLocalMatrix());
    t += engine::Time::deltaTime();
    co_await engine::Wait::NextFrame();
  }
  if (cameraRef) camera->ResetWorldToCameraMatrix();
  shaking = false;
  cancelling = false;
}
