// The pool of skill effect records and of the effect tables of table kinds.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/config/skill_config.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

class SkillPool : public Singleton<SkillPool> {
 public:
  using EffectTable = std::map<int, SkillEffectNeedData*>;

  // A queued record or a new one, reset: no progress, `realTime` as its duration, empty value
  // lists and no layer; with `affectInvoke` one layer of `data` (a ratio when `percent`).
  SkillEffectNeedData* GetSkillEffectData(float realTime, bool percent, float data, bool affectInvoke);
  // Queues the record unchanged (records are reset when taken).
  void RecyleSkillEffectData(SkillEffectNeedData* data);
  // A queued table (empty) or a new one.
  EffectTable GetSkillEffectDataList();
  // Queues every record of the table, then the emptied table.
  void RecyleSkillEffectDataList(EffectTable& table);

  std::size_t queuedRecords() const { return _skillEffectNeedDatas.size(); }

 private:
  friend class Singleton<SkillPool>;
  SkillPool() = default;

  engine::RingQueue<SkillEffectNeedData*> _skillEffectNeedDatas;
  engine::RingQueue<EffectTable> _skillEffectNeedDatasList;
  std::vector<std::unique_ptr<SkillEffectNeedData>> made_;
};
