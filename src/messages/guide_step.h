// The steps of the tutorial, carried by the GuideTalks message.
#pragma once

#include <cstdint>

enum class GuideStep : std::int32_t {
  None = 0,
  FirstLoad1 = 1,
  SkipImg = 2,
  FirstLoad2 = 3,
  FirstLoadLeave = 4,
  SecondStepStart = 5,
  CheckName = 6,
  ThirdStepStart = 7,
  BoyTalk = 8,
  SkillTree = 9,
  SkillIn = 10,
  EndGuide = 11
};
