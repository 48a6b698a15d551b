/*
 * Walks the fields of a record into one ordered JSON object and wraps it as a single report line.
 * Both renderers build the object with PlayerDataJson and put the user id inside it; with no
 * record held, the id sits beside a null save instead.
 */
#include "data/save/save_json.h"

#include <type_traits>
#include <vector>

#include "data/save/player_data.h"
#include "data/save/save_data.h"

namespace {

template <typename T>
struct IsCollection : std::false_type {};
template <typename T>
struct IsCollection<std::vector<T>> : std::true_type {};
template <typename K, typename V>
struct IsCollection<engine::nrbf::OrderedMap<K, V>> : std::true_type {};

}  // namespace

nlohmann::ordered_json PlayerDataJson(const PlayerData& record) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  PlayerData::ForEachField(record, [&out](const char* name, const auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    // The branch is chosen per field type at compile time, so the plain assignment is compiled
    // only for types that are neither collections nor dates.
    if constexpr (IsCollection<T>::value) {
      out[name] = field.size();
    } else if constexpr (std::is_same_v<T, SaveDate>) {
      out[name] = save_date::ToIso(field);
    } else {
      out[name] = field;
    }
  });
  return out;
}

std::string RenderSaveLine(const PlayerData& record, std::int32_t userId) {
  nlohmann::ordered_json save = PlayerDataJson(record);
  save["userId"] = userId;
  nlohmann::ordered_json line;
  line["save"] = std::move(save);
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string RenderSaveLine(PlayerDataHelper& save) {
  nlohmann::ordered_json line;
  if (!save.HasPlayerData()) {
    line["save"] = nullptr;
    line["userId"] = save.CurrentUserId();
  } else {
    nlohmann::ordered_json record = PlayerDataJson(*save.record());
    record["userId"] = save.CurrentUserId();
    line["save"] = std::move(record);
  }
  line["saved"] = save.IsSaved();
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
