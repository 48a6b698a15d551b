/*
 * Fetches ranking lists over HTTP and keeps the last list of each kind in memory. RankRequest
 * either answers from that cache or starts one request, whose reply OnReply checks and parses.
 * Both routes end in ShowRank, which stores the list, updates the positions and runs the callback.
 * The kind travels in the member rankType, which ShowRank reads to choose its slot, so it must be
 * set before the call. The hour of the last fetch lives in the engine preferences, while the lists
 * last only as long as the object.
 */
#include "framework/account/rank.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/account/login_data.h"
#include "framework/account/service_settings.h"

const char* ToString(RankType type) {
  switch (type) {
    case RankType::Default: return "Default";
    case RankType::TotalScoreRank: return "TotalScoreRank";
    case RankType::TotalWaveRank: return "TotalWaveRank";
    case RankType::PassCountWithTimeRank: return "PassCountWithTimeRank";
  }
  return "";
}

void Rank::Awake() {
  const ServiceSettings& s = ServiceSettings::Current();
  hostUrl = s.rankHost;
  timeoutSeconds = s.rankTimeoutSeconds;
}

void Rank::OnDestroy() {
  request.Cancel();
  requesting_ = false;
  MonoSingleton<Rank>::OnDestroy();
}

// Default has neither a key nor a slot, so its lists are never cached and ShowRank drops them
// without calling back.
const std::string* Rank::KeyOf(RankType type) const {
  switch (type) {
    case RankType::TotalScoreRank: return &lastRequestRankTime1;
    case RankType::TotalWaveRank: return &lastRequestRankTime2;
    case RankType::PassCountWithTimeRank: return &lastRequestRankTime3;
    default: return nullptr;
  }
}

std::optional<RankDatas>* Rank::SlotOf(RankType type) {
  switch (type) {
    case RankType::TotalScoreRank: return &rank1;
    case RankType::TotalWaveRank: return &rank2;
    case RankType::PassCountWithTimeRank: return &rank3;
    default: return nullptr;
  }
}

const RankDatas* Rank::Cached(RankType type) const {
  // The const_cast only lets this const method share SlotOf, which hands out an address and
  // changes nothing.
  const std::optional<RankDatas>* slot = const_cast<Rank*>(this)->SlotOf(type);
  return slot && *slot ? &**slot : nullptr;
}

void Rank::RankRequest(Callback callback, bool force) {
  const RankType type = rankType;
  if (!force) {
    const std::string* key = KeyOf(type);
    const std::optional<RankDatas>* slot = SlotOf(type);
    // The stored hour can outlive the list it belongs to, so a filled slot is required too. A list
    // fetched at hour 14 is served at hours 14 and 15 and requested again at 16.
    if (key && slot && *slot) {
      const int fetchHour = engine::Prefs::GetInt(*key, 0);
      if (CacheServes(engine::Clock::Now().hour, fetchHour)) {
        // ShowRank assigns to this same slot, so it gets a copy and not a reference into the slot.
        const RankDatas cached = **slot;
        ShowRank(cached, callback);
        return;
      }
    }
  }
  const int uid = LoginData::Instance().GetUserId();
  // The cache branch returns before this check, so a cached list is delivered even without a user
  // id.
  if (uid == 0 || requesting_) return;
  std::optional<std::string> url =
      ServiceUrl::Build(hostUrl, "/rank",
                        {{"userId", std::to_string(uid)},
                         {"rankType", std::to_string(static_cast<int>(type))},
                         {"gameType", gameType}});
  if (!url) {
    engine::LogError("ranking service: the host setting '", hostUrl, "' is not usable");
    if (callback) callback(nullptr);
    return;
  }
  requesting_ = true;
  engine::Ref<Rank> self(this);
  request = engine::Http::Get(*url, timeoutSeconds, [self, type, callback](const engine::HttpResponse& reply) {
    // The reply uses the kind captured at the start and is dropped when the reference no longer
    // yields a Rank.
    if (Rank* me = self.get()) me->OnReply(reply, type, callback);
  });
}

void Rank::OnReply(const engine::HttpResponse& reply, RankType type, const Callback& callback) {
  // Cleared before any check, so every early return below leaves the way open for the next
  // request.
  requesting_ = false;
  if (!reply.ok()) {
    engine::LogError("获取排行榜失败 ", engine::ToString(reply.result),
                     reply.status ? " " + std::to_string(reply.status) : std::string(), " ", reply.error);
    if (callback) callback(nullptr);
    return;
  }
  std::string why;
  std::optional<RankResponse> res = ServiceReplies::ParseRank(reply.body, &why);
  if (!res) {
    engine::LogError("ranking service: ", why, "; the list is kept as it was");
    return;
  }
  if (res->errorCode != 0) {
    engine::LogError("获取排行榜错误 ", res->errorCode);
    return;
  }
  std::optional<RankDatas> list = ServiceReplies::ParseRankDatas(res->rankData, &why);
  if (!list) {
    engine::LogError("ranking service: ", why, "; the list is kept as it was");
    return;
  }
  // The kind the reply answers, whatever was asked for since.
  const RankType asked = rankType;
  // ShowRank files by rankType. A reply for kind 1 that arrives after rankType became 2 still
  // lands in rank1, and the later choice is then put back.
  rankType = type;
  ShowRank(*list, callback);
  rankType = asked;
  if (const std::string* key = KeyOf(type)) {
    // Reached only after a valid list, so a failed fetch leaves the earlier hour in place.
    engine::Prefs::SetInt(*key, engine::Clock::Now().hour);
    engine::Prefs::Save();
  }
}

void Rank::ShowRank(const RankDatas& list, const Callback& callback) {
  std::optional<RankDatas>* slot = SlotOf(rankType);
  if (!slot) return;
  *slot = list;
  if (!list.datas.empty()) {
    // The last row supplies the position: a final rowNo of 37 makes GetR1 return 37. An empty list
    // keeps the earlier value, 500 at first.
    if (rankType == RankType::TotalScoreRank) r1 = list.datas.back().rowNo;
    if (rankType == RankType::TotalWaveRank) r2 = list.datas.back().rowNo;
  }
  // The pointer leads to the cached copy, so it stays usable after this call, but its contents
  // change with the next list of that kind.
  if (callback) callback(&**slot);
}

std::string Rank::ToJson(const RankInfo& info) {
  nlohmann::json j = {{"gameName", info.gameName},
                      {"totalScore", info.totalScore},
                      {"totalWave", info.totalWave},
                      {"passCount", info.passCount},
                      {"passTime", info.passTime}};
  // Writes one compact line. Invalid UTF-8 in the name is replaced, where the default handler
  // would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Rank::RankUpload(const RankInfo& info) {
  const int uid = LoginData::Instance().GetUserId();
  if (uid == 0) return;
  engine::LogDebug("rank upload ", uid, " ", ToJson(info));
}
