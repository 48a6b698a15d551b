/*
 * Hands out effect records and tables, reusing returned ones before making new ones. Records made
 * here are owned by made_ for the pool's life, while the queue and the tables hold plain pointers.
 */
#include "battle/skills/skill_pool.h"

SkillEffectNeedData* SkillPool::GetSkillEffectData(float realTime, bool percent, float data, bool affectInvoke) {
  SkillEffectNeedData* rec = nullptr;
  if (!_skillEffectNeedDatas.empty()) {
    rec = _skillEffectNeedDatas.front();
    _skillEffectNeedDatas.pop_front();
  } else {
    made_.push_back(std::make_unique<SkillEffectNeedData>());
    rec = made_.back().get();
  }
  rec->effectTime = 0;
  rec->nowProgress = 0;
  rec->realProgress = realTime;
  rec->alreadyImproveData.clear();
  rec->alreadyImproveRatio.clear();
  rec->nowLayer = 0;
  if (affectInvoke) {
    rec->nowLayer = 1;
    (percent ? rec->alreadyImproveRatio : rec->alreadyImproveData).push_back(data);
  }
  return rec;
}

// A record must be returned once only: queued twice, it would be handed to two users.
void SkillPool::RecyleSkillEffectData(SkillEffectNeedData* data) {
  if (data) _skillEffectNeedDatas.push_back(data);
}

SkillPool::EffectTable SkillPool::GetSkillEffectDataList() {
  if (_skillEffectNeedDatasList.empty()) return {};
  EffectTable t = std::move(_skillEffectNeedDatasList.front());
  _skillEffectNeedDatasList.pop_front();
  t.clear();
  return t;
}

void SkillPool::RecyleSkillEffectDataList(EffectTable& table) {
  for (auto& [idx, rec] : table) RecyleSkillEffectData(rec);
  table.clear();
  _skillEffectNeedDatasList.push_back(std::move(table));
  // A moved-from map has unspecified contents, so this guarantees that the caller's table ends up
  // empty.
  table.clear();
}
