// The record as one JSON object: each field under its name, a map or list as the number of its
// entries, dates as "YYYY-MM-DDTHH:MM:SS".
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class PlayerData;

nlohmann::ordered_json PlayerDataJson(const PlayerData& record);

// The headless report line: {"save": {<fields>..., "userId": <id>}} on one line.
std::string RenderSaveLine(const PlayerData& record, std::int32_t userId);

class PlayerDataHelper;
// The report line of the held record under the current user id, with "saved": whether that
// record is what its file holds (PlayerDataHelper::IsSaved); {"save": null, "userId": id,
// "saved": false} when no record is held.
std::string RenderSaveLine(PlayerDataHelper& save);
