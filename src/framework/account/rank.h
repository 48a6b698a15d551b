// The ranking client: fetches the three ranking lists from the ranking service, keeps the last
// list of each kind for the process (served again within the hour after its fetch hour) and
// remembers the player's own positions in the score and wave lists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/http.h"
#include "framework/account/service_replies.h"
#include "framework/core/mono_singleton.h"

enum class RankType : std::int32_t {
  Default = 0,
  TotalScoreRank = 1,
  TotalWaveRank = 2,
  PassCountWithTimeRank = 3,
};

// The player's best results, prepared for upload on a new record.
struct RankInfo {
  std::string gameName;
  int totalScore = 0;
  int totalWave = 0;
  int passCount = 0;
  int passTime = 0;
};

class Rank : public MonoSingleton<Rank> {
 public:
  const char* typeName() const override { return "Rank"; }

  // Receives the list, or null after a failed request.
  using Callback = std::function<void(const RankDatas*)>;

  // The ranking service's host (with its scheme) and the request's time-out, from the settings
  // at creation.
  std::string hostUrl;
  float timeoutSeconds = 10.0f;
  std::string gameType = "quellorbits";
  // The kind the next request asks for.
  RankType rankType = RankType::PassCountWithTimeRank;

  // Preference keys holding the hour (0-23) of the last successful fetch of kinds 1, 2 and 3.
  const std::string lastRequestRankTime1 = "TotalScoreRankRequest";
  const std::string lastRequestRankTime2 = "TotalWaveRankRequest";
  const std::string lastRequestRankTime3 = "PassCountWithTimeRankRequest";

  // Delivers the list of `rankType` to `callback`: from the cache unless `force` while the
  // current hour is at most the fetch hour + 1, else from the service. Nothing happens (the
  // callback never runs) without a user id, while a request is in flight, or when the reply
  // carries an error code or is malformed; a failed connection calls back with null.
  void RankRequest(Callback callback, bool force);
  // Caches the list as the current kind's, updates the own position and calls back.
  void ShowRank(const RankDatas& list, const Callback& callback);
  // With a user id recorded, logs "rank upload <id> <record as JSON>"; sends nothing.
  void RankUpload(const RankInfo& info);

  int GetR1() const { return r1; }
  int GetR2() const { return r2; }
  bool requestRunning() const { return requesting_; }
  // The cached list of a kind (null when none).
  const RankDatas* Cached(RankType type) const;

  // Whether a list fetched in hour `fetchHour` still serves at hour `nowHour`.
  static bool CacheServes(int nowHour, int fetchHour) { return nowHour <= fetchHour + 1; }
  // The record as the JSON text RankUpload writes.
  static std::string ToJson(const RankInfo& info);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const std::string* KeyOf(RankType type) const;
  std::optional<RankDatas>* SlotOf(RankType type);
  void OnReply(const engine::HttpResponse& reply, RankType type, const Callback& callback);

  std::optional<RankDatas> rank1, rank2, rank3;
  int r1 = 500;
  int r2 = 500;
  bool requesting_ = false;
  engine::HttpRequest request;
};

const char* ToString(RankType type);
