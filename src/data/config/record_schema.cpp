/*
 * Maps JSON fields to config struct members and lists the record types that can be created by
 * name. FindRecordType turns a type name into a row whose functions create an empty record and
 * fill it through the matching Read overload. For a nested struct, RecordReader::ReadValue makes a
 * child reader and calls that struct's overload, so the overloads reach one another through the
 * reader. None of them calls Finish; that is left to the code that made the reader. A second table
 * covers framework types, which are checked by their own Parse instead of a Read overload.
 */
#include "data/config/record_schema.h"

#include <array>

#include "framework/account/user_names.h"

// The quoted string is the JSON key and is matched exactly, case included. A file with "speedx"
// leaves v.speedX at its default and Finish reports an unknown field, so renaming a member is free
// but renaming a string changes the file format.
void Read(RecordReader& r, ShotPot& v) {
  r("speedX", v.speedX);
  r("speedY", v.speedY);
  r("acceX", v.acceX);
  r("acceY", v.acceY);
  r("moveTime", v.moveTime);
  r("angle", v.angle);
  r("rotTime", v.rotTime);
}

// The order of the calls does not affect the values read, because each call looks its field up by
// name. A new member needs its own call: without one it keeps its default and Finish reports the
// file's field as unknown.
void Read(RecordReader& r, FlightShot& v) {
  r("shotTime", v.shotTime);
  r("RandomShotTime", v.RandomShotTime);
  r("shotRate", v.shotRate);
  r("bulletDB", v.bulletDB);
  r("shotAngle", v.shotAngle);
  r("potLoop", v.potLoop);
  r("potLogics", v.potLogics);
  r("animKey", v.animKey);
}

// The key damageRatio also occurs in TriggerBulletData without a clash: each nested object gets a
// child reader with its own list of taken fields, so a key has to be unique just within its
// object.
void Read(RecordReader& r, BulletStateData& v) {
  r("t0", v.t0);
  r("offsetX", v.offsetX);
  r("offsetY", v.offsetY);
  r("stateChange", v.stateChange);
  r("stateAngle", v.stateAngle);
  r("stateAngleOffset", v.stateAngleOffset);
  r("randomAngleOffset", v.randomAngleOffset);
  r("damageRatio", v.damageRatio);
  r("stateConfig", v.stateConfig);
}

void Read(RecordReader& r, EffectConfig& v) {
  r("useBulletCollide", v.useBulletCollide);
  r("effectRegionX", v.effectRegionX);
  r("effectRegionY", v.effectRegionY);
  r("effectExitTime", v.effectExitTime);
  r("effectDmage", v.effectDmage);
  r("effectPath", v.effectPath);
  r("effect", v.effect);
}

void Read(RecordReader& r, ChangeModel& v) {
  r("objPath", v.objPath);
  r("obj", v.obj);
}

void Read(RecordReader& r, TriggerBulletData& v) {
  r("shotLogic", v.shotLogic);
  r("damageRatio", v.damageRatio);
  r("replaceMainWeaponBullet", v.replaceMainWeaponBullet);
  r("replaceSecondWeaponBullet", v.replaceSecondWeaponBullet);
  r("replaceWingmanBullet", v.replaceWingmanBullet);
}

void Read(RecordReader& r, FlightShow& v) {
  r("showCount", v.showCount);
  r("showTime", v.showTime);
  r("showOffset", v.showOffset);
  r("uniqueId", v.uniqueId);
  r("flightCount", v.flightCount);
  r("flightOffset", v.flightOffset);
  r("flightPos", v.flightPos);
  r("mirrorX", v.mirrorX);
  r("mirrorY", v.mirrorY);
  r("angleOffset", v.angleOffset);
}

// A bullet file need hold just the fields that differ from the struct's defaults, as an absent
// field is skipped without a message. A refused value raises the error count but does not stop the
// reads after it, so one pass reports the errors of the whole record.
void Read(RecordReader& r, BulletConfig& v) {
  r("uniqueId", v.uniqueId);
  r("bulletKind", v.bulletKind);
  r("width", v.width);
  r("height", v.height);
  r("maxLife", v.maxLife);
  r("keepShotPos", v.keepShotPos);
  r("keepOwnerPos", v.keepOwnerPos);
  r("aroundPoint", v.aroundPoint);
  r("isOneBullet", v.isOneBullet);
  r("notAddLine", v.notAddLine);
  r("canNotStronger", v.canNotStronger);
  r("stateCfgs", v.stateCfgs);
  r("sommonTime", v.sommonTime);
  r("children", v.children);
  r("bulletSpeedX", v.bulletSpeedX);
  r("bulletSpeedY", v.bulletSpeedY);
  r("addSpeedX", v.addSpeedX);
  r("addSpeedY", v.addSpeedY);
  r("limitX", v.limitX);
  r("limitY", v.limitY);
  r("worldSpeedX", v.worldSpeedX);
  r("worldSpeedY", v.worldSpeedY);
  r("addWorldSpeedX", v.addWorldSpeedX);
  r("addWorldSpeedY", v.addWorldSpeedY);
  r("worldXLimit", v.worldXLimit);
  r("worldYLimit", v.worldYLimit);
  r("scaleTime", v.scaleTime);
  r("scaleLoop", v.scaleLoop);
  r("scaleRatioWidth", v.scaleRatioWidth);
  r("scaleRatioHight", v.scaleRatioHight);
  r("expectedtargetquantity", v.expectedtargetquantity);
  r("dontHitDestroy", v.dontHitDestroy);
  r("dontHitBound", v.dontHitBound);
  r("dontDestroyOnTime", v.dontDestroyOnTime);
  r("hitDamage", v.hitDamage);
  r("isAttackMultiple", v.isAttackMultiple);
  r("multipleCutDamage", v.multipleCutDamage);
  r("collideBullet", v.collideBullet);
  r("dontBulletDestroy", v.dontBulletDestroy);
  r("hitCountLimit", v.hitCountLimit);
  r("perHitPrice", v.perHitPrice);
  r("collideRate", v.collideRate);
  r("maxDamageTime", v.maxDamageTime);
  r("collideCutSpeedRatio", v.collideCutSpeedRatio);
  r("colliderStayTime", v.colliderStayTime);
  r("collideEffectObj", v.collideEffectObj);
  r("dontStateBySword", v.dontStateBySword);
  r("aroundRadius", v.aroundRadius);
  r("rotateTime", v.rotateTime);
  r("aroundSelf", v.aroundSelf);
  r("beginRot", v.beginRot);
  r("isSpecialShape", v.isSpecialShape);
  r("isControllChild", v.isControllChild);
  r("isLaser", v.isLaser);
  r("autoFindTarget", v.autoFindTarget);
  r("curveStrength", v.curveStrength);
  r("refractionNum", v.refractionNum);
  r("randInit", v.randInit);
  r("randMinY", v.randMinY);
  r("randMaxY", v.randMaxY);
  r("canReturn", v.canReturn);
  r("isReturnSelf", v.isReturnSelf);
  r("collideReturn", v.collideReturn);
  r("returnAddSpeedX", v.returnAddSpeedX);
  r("returnAddSpeedY", v.returnAddSpeedY);
  r("beforeReturnTime", v.beforeReturnTime);
  r("isCurve", v.isCurve);
  r("followTarget", v.followTarget);
  r("sameTarget", v.sameTarget);
  r("isKeepLook", v.isKeepLook);
  r("curveChangeTarget", v.curveChangeTarget);
  r("stayTime", v.stayTime);
  r("followTime", v.followTime);
  r("lerpVolume", v.lerpVolume);
  r("angleSpeed", v.angleSpeed);
  r("notSymmetric", v.notSymmetric);
  r("lockRot", v.lockRot);
  r("lockAngle", v.lockAngle);
  r("circleType", v.circleType);
  r("angle", v.angle);
  r("randowSlopeAngle", v.randowSlopeAngle);
  r("bulletVerticalNum", v.bulletVerticalNum);
  r("bulletVerticalTimeDelta", v.bulletVerticalTimeDelta);
  r("verticalOffset", v.verticalOffset);
  r("bulletVerticalSpeedDelta", v.bulletVerticalSpeedDelta);
  r("bulletHorizonNum", v.bulletHorizonNum);
  r("bulletHorizonTimeDelta", v.bulletHorizonTimeDelta);
  r("horOffset", v.horOffset);
  r("bulletHorizonSpeedDelta", v.bulletHorizonSpeedDelta);
  r("LevelbulletVerticalNum", v.LevelbulletVerticalNum);
  r("LevelbulletVerticalNumLimit", v.LevelbulletVerticalNumLimit);
  r("LevelbulletHorizonNum", v.LevelbulletHorizonNum);
  r("LevelbulletHorizonNumLimit", v.LevelbulletHorizonNumLimit);
  r("Levelangle", v.Levelangle);
  r("LevelangleLimit", v.LevelangleLimit);
  r("StartLevel", v.StartLevel);
  r("oneShotTime", v.oneShotTime);
  r("destroyEffect", v.destroyEffect);
  r("objPath", v.objPath);
  r("obj", v.obj);
  r("changes", v.changes);
}

void Read(RecordReader& r, WeaponDrop& v) {
  r("uniqueId", v.uniqueId);
  r("weight", v.weight);
  r("quality", v.quality);
}

void Read(RecordReader& r, FlightFly& v) {
  r("noCheckTime", v.noCheckTime);
  r("angle", v.angle);
  r("rotTime", v.rotTime);
  r("speedX", v.speedX);
  r("speedY", v.speedY);
  r("accelerationX", v.accelerationX);
  r("accelerationY", v.accelerationY);
  r("maxDistanceX", v.maxDistanceX);
  r("maxDistanceY", v.maxDistanceY);
  r("beforeTime", v.beforeTime);
  r("beforePosDelta", v.beforePosDelta);
  r("allStop", v.allStop);
  r("shotOnMove", v.shotOnMove);
  r("shotCount", v.shotCount);
  r("afterTime", v.afterTime);
  r("afterOffset", v.afterOffset);
  r("afterTimeLimit", v.afterTimeLimit);
  r("shots", v.shots);
  r("isAuto", v.isAuto);
  r("shotIdle", v.shotIdle);
  r("shotIdleDelay", v.shotIdleDelay);
  r("autoMinY", v.autoMinY);
  r("autoMaxY", v.autoMaxY);
  r("rotCircle", v.rotCircle);
}

void Read(RecordReader& r, FlightFlyLoop& v) {
  r("loopList", v.loopList);
  r("loopTime", v.loopTime);
  r("loopBlood", v.loopBlood);
  r("isRe", v.isRe);
  r("rePos", v.rePos);
  r("reTime", v.reTime);
  r("loopEnd", v.loopEnd);
}

// The keys isRe, rePos and reTime occur in FlightFlyLoop as well, but the two overloads share no
// common read, so a change to these keys has to be made in both.
void Read(RecordReader& r, FlightNext& v) {
  r("nextFlight", v.nextFlight);
  r("isRe", v.isRe);
  r("rePos", v.rePos);
  r("reTime", v.reTime);
}

void Read(RecordReader& r, FlightConfig& v) {
  r("et", v.et);
  r("uniqueId", v.uniqueId);
  // Text reads the string like a plain field, then passes it to the sink's OnText unless it is
  // empty; an absent field is not passed on, whatever the member's default. eRealName below uses
  // the plain read, so it is not announced as a localization key.
  r.Text("realName", v.realName);
  r("eRealName", v.eRealName);
  r("realNamePath", v.realNamePath);
  r("width", v.width);
  r("height", v.height);
  r("isMain", v.isMain);
  r("others", v.others);
  r("flightLoops", v.flightLoops);
  r("flightFlies", v.flightFlies);
  r("health", v.health);
  r("defense", v.defense);
  r("shield", v.shield);
  r("resueShieldPerTime", v.resueShieldPerTime);
  r("damage", v.damage);
  r("scoreHit", v.scoreHit);
  r("shieldBreak", v.shieldBreak);
  r("hitDamage", v.hitDamage);
  r("fireElement", v.fireElement);
  r("iceElement", v.iceElement);
  r("thunderElement", v.thunderElement);
  r("fireDefense", v.fireDefense);
  r("iceDefense", v.iceDefense);
  r("thunderDefense", v.thunderDefense);
  r("supportShow", v.supportShow);
  r("support", v.support);
  r("nexts", v.nexts);
  r("sp", v.sp);
  r("needRevert", v.needRevert);
  r("missionIcon", v.missionIcon);
  r("objPath", v.objPath);
  r("obj", v.obj);
  r("audioPath", v.audioPath);
  r("audioStart", v.audioStart);
  r("audioEnd", v.audioEnd);
  r("jiesuanSp", v.jiesuanSp);
  r("boom", v.boom);
  r("lights", v.lights);
  r("notGold", v.notGold);
  r("notExp", v.notExp);
  r("notWeapon", v.notWeapon);
  r("dropCount", v.dropCount);
  r("weaponList", v.weaponList);
  r("weaponListRandom", v.weaponListRandom);
  r("driver", v.driver);
  r("isIllustrated", v.isIllustrated);
  r("areaType", v.areaType);
  r.Text("desc", v.desc);
}

void Read(RecordReader& r, DriverLevelAward& v) {
  r("type", v.type);
  r("baseCount", v.baseCount);
  r("awardNum", v.awardNum);
  r("needLevel", v.needLevel);
  r("isPercent", v.isPercent);
}

void Read(RecordReader& r, SkinInfo& v) {
  r("uniqueId", v.uniqueId);
  r("sp", v.sp);
  r("skin_Controller", v.skin_Controller);
  r("flightSp", v.flightSp);
  r("flightPrefeb", v.flightPrefeb);
  r("objPath", v.objPath);
  r.Text("name", v.name);
  r("notSale", v.notSale);
  r("catFoodBuy", v.catFoodBuy);
  r("price", v.price);
  r("lihui", v.lihui);
  r("skinEffect", v.skinEffect);
}

void Read(RecordReader& r, StandingsInfo& v) {
  r("uniqueID", v.uniqueID);
  r("standingsType", v.standingsType);
  r("requireNum", v.requireNum);
  r.Text("desc", v.desc);
  r.Text("awardDesc", v.awardDesc);
  r("isPercent", v.isPercent);
  r("standingsAwardType", v.standingsAwardType);
  r("awardNum", v.awardNum);
  r("awardSame", v.awardSame);
  r("awards", v.awards);
  r("cantIcon", v.cantIcon);
  r("canIcon", v.canIcon);
}

// Localization keys and plain values are mixed here, so the choice between r.Text and r matters
// line by line. With r a text would still load, but the sink would not hear of its key and could
// not check or collect it.
void Read(RecordReader& r, DriverConfig& v) {
  r.Text("realName", v.realName);
  r.Text("simpleName", v.simpleName);
  r("sex", v.sex);
  r.Text("country", v.country);
  r("age", v.age);
  r("height", v.height);
  r("weight", v.weight);
  r.Text("hobby", v.hobby);
  r.Text("trait", v.trait);
  r.Text("stotyBG", v.stotyBG);
  r("power", v.power);
  r("survive", v.survive);
  r("difficulty", v.difficulty);
  r("uniqueId", v.uniqueId);
  r("effect", v.effect);
  r.Text("skillDesc", v.skillDesc);
  r("maxLevel", v.maxLevel);
  r("levelUpAwards", v.levelUpAwards);
  r("unLockSkill", v.unLockSkill);
  r("promoteSkill", v.promoteSkill);
  r("passiveSkill", v.passiveSkill);
  r("personalPassiveSkill", v.personalPassiveSkill);
  r("catFoodUnLock", v.catFoodUnLock);
  r("unLockTake", v.unLockTake);
  r("skins", v.skins);
  r.Text("flightName", v.flightName);
  r("flight", v.flight);
  r.Text("desc", v.desc);
  r("standings", v.standings);
}

// The seven area fields are separate keys, not one list, so an eighth area takes a new member and
// a new call here.
void Read(RecordReader& r, Flightillustrated& v) {
  r("allTrashes", v.allTrashes);
  r("allElites", v.allElites);
  r("allBoss", v.allBoss);
  r("allDriver", v.allDriver);
  r("twoDesc", v.twoDesc);
  r("threeDesc", v.threeDesc);
  r("area_1", v.area_1);
  r("area_2", v.area_2);
  r("area_3", v.area_3);
  r("area_4", v.area_4);
  r("area_5", v.area_5);
  r("area_6", v.area_6);
  r("area_7", v.area_7);
  r("allInIllFlights", v.allInIllFlights);
}

void Read(RecordReader& r, GridPos& v) {
  r("leftUp", v.leftUp);
  r("rightDown", v.rightDown);
}

void Read(RecordReader& r, Grid& v) { r("gridPos", v.gridPos); }

void Read(RecordReader& r, BattleWaveConfig& v) {
  r("uniqueId", v.uniqueId);
  r("enemyType", v.enemyType);
  r("trash", v.trash);
  r("grid", v.grid);
  r("after", v.after);
}

void Read(RecordReader& r, BattleConfig& v) {
  // The trailing underscore makes two separate fields of localizationKey and localizationKey_.
  // Both use the plain read, so despite their names they are not passed to OnText, while mapDesc
  // is.
  r("localizationKey", v.localizationKey);
  r("localizationKey_", v.localizationKey_);
  r("uniqueId", v.uniqueId);
  r("waves", v.waves);
  r("others", v.others);
  r("mapObj", v.mapObj);
  r.Text("mapDesc", v.mapDesc);
}

void Read(RecordReader& r, BattleWeaponConfigs& v) {
  r("uniqueId", v.uniqueId);
  r("weapons", v.weapons);
}

// Also runs as the first step of reading a SingleAttributeBaseRange. It must not call Finish: at
// that point weight has not been taken and would be reported as unknown.
void Read(RecordReader& r, SingleAttributeBase& v) {
  r("attributeType", v.attributeType);
  r("growthRate", v.growthRate);
  r("minValue", v.minValue);
  r("maxValue", v.maxValue);
}

void Read(RecordReader& r, SingleAttributeBaseRange& v) {
  // The cast picks the base overload; passing v itself would call this function again without end.
  // Using the same reader puts base and own fields side by side in one JSON object, for example
  // {"minValue": 1, "maxValue": 3, "weight": 10}, with a single Finish for both.
  Read(r, static_cast<SingleAttributeBase&>(v));
  r("weight", v.weight);
}

void Read(RecordReader& r, EquipConfig& v) {
  r("uniqueId", v.uniqueId);
  r("et", v.et);
  r("fixedAttributes", v.fixedAttributes);
  r("rangeAttributes", v.rangeAttributes);
}

void Read(RecordReader& r, EquipData& v) {
  r("equipDB", v.equipDB);
  r("growth", v.growth);
  r("minCount", v.minCount);
}

void Read(RecordReader& r, BattleDrop& v) {
  r("minId", v.minId);
  r("maxId", v.maxId);
  r("weight", v.weight);
}

void Read(RecordReader& r, WeaponConfig& v) {
  r("uniqueId", v.uniqueId);
  r.Text("nickName", v.nickName);
  r("weaponType", v.weaponType);
  r("weaponQuality", v.weaponQuality);
  r("gradeAdditions", v.gradeAdditions);
  r("mainCount", v.mainCount);
  r("secondCount", v.secondCount);
  r("equipDB", v.equipDB);
  r("shots", v.shots);
  r("skillIds", v.skillIds);
  r("obj", v.obj);
  r("modelPath", v.modelPath);
  r("model", v.model);
  r("audioPath", v.audioPath);
  r("audioStart", v.audioStart);
  r("audioEnd", v.audioEnd);
  r("drops", v.drops);
  r("synthesisCantGet", v.synthesisCantGet);
  r("notSale", v.notSale);
  r.Text("detail", v.detail);
  r.Text("miracle", v.miracle);
}

void Read(RecordReader& r, illustratedInfo& v) {
  r("id", v.id);
  r("quality", v.quality);
}

void Read(RecordReader& r, Weaponillustrated& v) {
  r("allMains", v.allMains);
  r("allSeconds", v.allSeconds);
  r("allWingmans", v.allWingmans);
  r("allFlanks", v.allFlanks);
  r("allEngines", v.allEngines);
  r("allCantSynGet", v.allCantSynGet);
  r("allNotSale", v.allNotSale);
  r("allSaleOrange", v.allSaleOrange);
  r("allRed", v.allRed);
  r("allOrange", v.allOrange);
  r("allPurple", v.allPurple);
  r("allBlue", v.allBlue);
  r("allWhite", v.allWhite);
}

void Read(RecordReader& r, SuitEffect& v) {
  r("count", v.count);
  r("attri", v.attri);
  r("skills", v.skills);
}

void Read(RecordReader& r, OneSuit& v) {
  r("suits", v.suits);
  r("effects", v.effects);
}

void Read(RecordReader& r, SuitWeaponConfig& v) { r("allSuits", v.allSuits); }

void Read(RecordReader& r, SpecialSynInfo& v) {
  r("id", v.id);
  r("id_", v.id_);
  r("canGetWeapons", v.canGetWeapons);
  r("successProbilities", v.successProbilities);
}

void Read(RecordReader& r, SpecialSynthesisConfig& v) { r("allSpecials", v.allSpecials); }

void Read(RecordReader& r, ConditionData& v) {
  r("type", v.type);
  r("attribute", v.attribute);
  r("target", v.target);
  r("kindId", v.kindId);
  r("objId", v.objId);
  r("minData", v.minData);
  r("maxData", v.maxData);
  r("isPercent", v.isPercent);
  r("time", v.time);
}

void Read(RecordReader& r, ClearSkill& v) {
  r("id", v.id);
  r("weight", v.weight);
}

void Read(RecordReader& r, SkillEffectData& v) {
  r("effectType", v.effectType);
  r("attribute", v.attribute);
  r("obj", v.obj);
  r("kind", v.kind);
  r("objID", v.objID);
  r("attriPerLevel", v.attriPerLevel);
  r("triggerChance", v.triggerChance);
  r("triggerOut", v.triggerOut);
  r("minData", v.minData);
  r("maxData", v.maxData);
  r("isPercent", v.isPercent);
  r("continueType", v.continueType);
  r("continueData", v.continueData);
  r("triggerDeltaTime", v.triggerDeltaTime);
  r("minLayer", v.minLayer);
  r("maxLayer", v.maxLayer);
  r("autoAdd", v.autoAdd);
  r("removeAll", v.removeAll);
  r("newOneAdd", v.newOneAdd);
  r("triggerBulletDatas", v.triggerBulletDatas);
}

// Serves two record types: a plain SkillStateBase and the base part of SkillStateConfig, whose
// overload calls it first. A field added here is accepted in both kinds of file, and its key must
// not get another meaning in SkillStateConfig, since both look in the same object.
void Read(RecordReader& r, SkillStateBase& v) {
  r("uniqueId", v.uniqueId);
  r.Text("realName", v.realName);
  r("isActive", v.isActive);
  r("MutexSkills", v.MutexSkills);
  r("conditionDatas", v.conditionDatas);
  r("EffectDatas", v.EffectDatas);
  r("maxEffect", v.maxEffect);
  r("clearLayer", v.clearLayer);
  r("clearSkills", v.clearSkills);
  r("affectInvoke", v.affectInvoke);
  r("affectTrggle", v.affectTrggle);
  r("effectUpdate", v.effectUpdate);
  r("delayTime", v.delayTime);
  r("refreshDelayTime", v.refreshDelayTime);
  r("exitTime", v.exitTime);
  r("resueTime", v.resueTime);
  r("removeNextSupport", v.removeNextSupport);
  r("maxSp", v.maxSp);
  r("canSp", v.canSp);
  r("cantSp", v.cantSp);
  r("sp", v.sp);
  r("showInInspector", v.showInInspector);
  r("showInMainHall", v.showInMainHall);
  r("timenopass", v.timenopass);
  r("effectnoaffect", v.effectnoaffect);
  r.Text("preskillname", v.preskillname);
  r.Text("truedesc", v.truedesc);
  r("showDesc", v.showDesc);
  r("descFlash", v.descFlash);
  r("baseNum", v.baseNum);
  r("alwaysInNoLimit", v.alwaysInNoLimit);
  r("sameEffectId", v.sameEffectId);
}

void Read(RecordReader& r, SkillStateConfig& v) {
  // Base fields come through the cast, which keeps this overload from choosing itself. Without
  // this line a tree node would keep the default id and effects, and Finish would report those
  // fields as unknown.
  Read(r, static_cast<SkillStateBase&>(v));
  r.Text("treeDesc", v.treeDesc);
  r("skillStateShowNum", v.skillStateShowNum);
  r("lowerNodes", v.lowerNodes);
  r("upperSkills", v.upperSkills);
  r("upperNeedLevel", v.upperNeedLevel);
  r("gatherTotal", v.gatherTotal);
  r("cost", v.cost);
}

void Read(RecordReader& r, SkillStateFiles& v) { r("ssc", v.ssc); }

void Read(RecordReader& r, PropConfig& v) {
  r("uniqueId", v.uniqueId);
  r.Text("nickName", v.nickName);
  r("dropWeight", v.dropWeight);
  r("propType", v.propType);
  r("showMode", v.showMode);
  // The entries are references. The sink gets the address of each slot and fills it once the
  // referenced record exists, after a dynamic_cast, so a SkillStateConfig is accepted where a
  // SkillStateBase is expected and a PropConfig is refused.
  r("skills", v.skills);
  r.Text("desc", v.desc);
  r.Text("descdown", v.descdown);
  r.Text("tips", v.tips);
  r("pricerate", v.pricerate);
  r("sprite", v.sprite);
  r("descFollowRealEffect", v.descFollowRealEffect);
  r.Text("followDesc", v.followDesc);
}

// With {"drops": [{"$ref": "<valid key>"}, null]} the list gets two slots at once; the sink fills
// the first and the second stays null. Read without a sink, the first stays null too and no error
// is counted.
void Read(RecordReader& r, PropDropConfig& v) { r("drops", v.drops); }

void Read(RecordReader& r, OutGamePropConfig& v) {
  r("uniqueId", v.uniqueId);
  r.Text("nickName", v.nickName);
  r("sp", v.sp);
  r("effect", v.effect);
  r("num", v.num);
  r("skills", v.skills);
  r("mt", v.mt);
  r("origPrice", v.origPrice);
  r("outPrice", v.outPrice);
  // Of the flags here, saleInShop is the one that defaults to true: an item has to write false to
  // clear it, while cantRepeat, dayLock and allWays have to be written to be set.
  r("saleInShop", v.saleInShop);
  r("cantRepeat", v.cantRepeat);
  r("dayLock", v.dayLock);
  r("dayLockNum", v.dayLockNum);
  r("allWays", v.allWays);
  r.Text("desc", v.desc);
  r.Text("descdown", v.descdown);
}

// allOutProps holds references that wait for the sink; the other four lists hold plain integers,
// ready as soon as this call returns.
void Read(RecordReader& r, OutPropIllustrated& v) {
  r("allOutProps", v.allOutProps);
  r("dayLockProps", v.dayLockProps);
  r("allWaysIn", v.allWaysIn);
  r("realCat", v.realCat);
  r("realCost", v.realCost);
}

// The enum fields actype, targetType, level and awardType take a member name as a string. A file
// with "level": 0 gets "expected a member name" and level stays CopperCup.
void Read(RecordReader& r, AchievementConfig& v) {
  r("uniqueId", v.uniqueId);
  r.Text("realName", v.realName);
  r.Text("desc", v.desc);
  r("isHide", v.isHide);
  r("actype", v.actype);
  r("quality", v.quality);
  r("needNum", v.needNum);
  r("targetID", v.targetID);
  r("targetType", v.targetType);
  r("level", v.level);
  r("awardType", v.awardType);
  r("awardNum", v.awardNum);
}

// A list is replaced as a whole: {"allKillAcms": [3, "x", 5]} sizes it to three, stores 3 and 5,
// leaves 0 in the middle and counts one error. A value that is no list leaves the member as it
// was.
void Read(RecordReader& r, AchievementIllustrated& v) {
  r("allAchievements", v.allAchievements);
  r("allLoginAcms", v.allLoginAcms);
  r("allKillAcms", v.allKillAcms);
  r("allEliteKillAcms", v.allEliteKillAcms);
  r("allSpecialKillAcms", v.allSpecialKillAcms);
  r("allDiesAcms", v.allDiesAcms);
  r("allPassGameAcms", v.allPassGameAcms);
  r("allPassWithSpecialWeaponsAcms", v.allPassWithSpecialWeaponsAcms);
  r("allTreeSkillAcms", v.allTreeSkillAcms);
  r("allWathchADAcms", v.allWathchADAcms);
  r("allSynRedAcms", v.allSynRedAcms);
  r("allSynWhiteAcms", v.allSynWhiteAcms);
  r("allPurpleToRedAcms", v.allPurpleToRedAcms);
  r("allPlayNoLimitModeAcms", v.allPlayNoLimitModeAcms);
  r("allPlayNoLimitModePointsAcms", v.allPlayNoLimitModePointsAcms);
}

void Read(RecordReader& r, MissionConfig& v) {
  r("uniqueID", v.uniqueID);
  r.Text("realName", v.realName);
  r("type", v.type);
  r.Text("desc", v.desc);
  r("needNum", v.needNum);
  r("awardType", v.awardType);
  r("awardNum", v.awardNum);
  r("targetType", v.targetType);
  r("targetQuality", v.targetQuality);
  // An asset field takes null, which clears it, or one {"$ref": "<asset key>"} object; a bare
  // string is refused. detailPath below is the reverse: it takes a bare string and refuses null.
  r("missionIcon", v.missionIcon);
  r("mDetailIcon", v.mDetailIcon);
  r("detailPath", v.detailPath);
}

void Read(RecordReader& r, Missionillustrated& v) {
  r("allMissions", v.allMissions);
  r("allKills", v.allKills);
  r("allPoints", v.allPoints);
  r("allPlays", v.allPlays);
  r("allGainWP", v.allGainWP);
  r("allSpecialWP", v.allSpecialWP);
}

// Runs for each element of allEggPointImproves, with message paths such as "file:
// allEggPointImproves[1].improve". An element with a bad improve keeps 0 there, and the elements
// after it are still read.
void Read(RecordReader& r, EggPointImprove& v) {
  r("uniqueid", v.uniqueid);
  r("improve", v.improve);
}

void Read(RecordReader& r, ActivitiesIllustrated& v) {
  r("allInfiniteMission", v.allInfiniteMission);
  r("allShopProps", v.allShopProps);
  r("allEggPointImproves", v.allEggPointImproves);
  r("allNYWeaponsID", v.allNYWeaponsID);
  r("allActivityMissions", v.allActivityMissions);
  r("allDayActivity", v.allDayActivity);
  r("allGetEggMission", v.allGetEggMission);
  r("allPlayMission", v.allPlayMission);
  r("allPlayNomalMission", v.allPlayNomalMission);
  r("allPlayInfiniteMission", v.allPlayInfiniteMission);
  r("allFinishMMission", v.allFinishMMission);
}

void Read(RecordReader& r, ActivitiyMissionConfig& v) {
  r("uniqueID", v.uniqueID);
  r.Text("nickName", v.nickName);
  r("missionType", v.missionType);
  r("require", v.require);
  r("everyDay", v.everyDay);
  r("awardNum", v.awardNum);
  r("nyAward", v.nyAward);
}

void Read(RecordReader& r, InfiniteMissionConfig& v) {
  r("uniqueID", v.uniqueID);
  r("requireNum", v.requireNum);
  r("awardType", v.awardType);
  r("awardIcon", v.awardIcon);
  r("awardNum", v.awardNum);
}

void Read(RecordReader& r, NYShopPropsConfig& v) {
  r("uniqueID", v.uniqueID);
  r.Text("nickName", v.nickName);
  r("isLimit", v.isLimit);
  r("limitNum", v.limitNum);
  r("price", v.price);
  r.Text("desc", v.desc);
  r("skillId", v.skillId);
  r("sp", v.sp);
  r("gather", v.gather);
  r("propType", v.propType);
  r("weaponID", v.weaponID);
  r("discountPirce", v.discountPirce);
  r("mt", v.mt);
  r("lastPropID", v.lastPropID);
  r("nextPropID", v.nextPropID);
}

// The key is "id", not "uniqueId" as in PropConfig. ManagerConfigs::AddShake registers a shake
// under this number and keeps the first, so two files that omit it would compete for the same
// default id.
void Read(RecordReader& r, ShakeCameraConfig& v) {
  r("id", v.id);
  r("numberOfShakes", v.numberOfShakes);
  r("shakeAmount", v.shakeAmount);
  r("rotationAmount", v.rotationAmount);
  r("speed", v.speed);
  r("decay", v.decay);
  r("multiplyByTimeScale", v.multiplyByTimeScale);
}

namespace {

// Builds the table row for one type, tying name, factory and reader to the same T. The record is
// created on the heap, so it keeps its address while its owning pointer is moved around; pending
// references rely on that, as they hold addresses of fields inside it.
template <typename T>
constexpr RecordTypeInfo Entry() {
  // The static_cast in the reader is unchecked: the record passed in must be a T, such as one made
  // by the factory of the same row.
  return RecordTypeInfo{
      T::kTypeName,
      []() -> std::unique_ptr<ConfigRecord> { return std::make_unique<T>(); },
      [](RecordReader& r, ConfigRecord& record) { Read(r, static_cast<T&>(record)); },
  };
}

// A type needs a row here to be found by name; a Read overload alone is not enough. Structs read
// as parts of others, such as GridPos or EggPointImprove, have no row. The array deduces its
// length from the rows, so adding one needs no count changed.
const std::array kRecordTypes{
    Entry<BulletConfig>(),        Entry<FlightConfig>(),
    Entry<DriverConfig>(),        Entry<Flightillustrated>(),
    Entry<BattleWaveConfig>(),    Entry<BattleConfig>(),
    Entry<BattleWeaponConfigs>(), Entry<EquipConfig>(),
    Entry<WeaponConfig>(),        Entry<Weaponillustrated>(),
    Entry<SuitWeaponConfig>(),    Entry<SpecialSynthesisConfig>(),
    Entry<SkillStateBase>(),      Entry<SkillStateConfig>(),
    Entry<SkillStateFiles>(),     Entry<PropConfig>(),
    Entry<PropDropConfig>(),      Entry<OutGamePropConfig>(),
    Entry<OutPropIllustrated>(),  Entry<AchievementConfig>(),
    Entry<AchievementIllustrated>(), Entry<MissionConfig>(),
    Entry<Missionillustrated>(),  Entry<ActivitiesIllustrated>(),
    Entry<ActivitiyMissionConfig>(), Entry<InfiniteMissionConfig>(),
    Entry<NYShopPropsConfig>(),   Entry<ShakeCameraConfig>(),
};

}  // namespace

std::span<const RecordTypeInfo> RecordTypes() { return kRecordTypes; }

// Compares whole names, case included: "Missionillustrated" is found and "MissionIllustrated" is
// not. An unknown name gives null, which the caller must test for; a row found belongs to the
// static table and must not be freed.
const RecordTypeInfo* FindRecordType(std::string_view name) {
  for (const auto& t : kRecordTypes)
    if (t.name == name) return &t;
  return nullptr;
}

namespace {

// Builds the row for a type with its own Parse. Just the success is kept and the parsed value is
// dropped, so a row can tell whether a text parses but does not deliver the record. The error
// pointer goes to Parse unchanged.
template <typename T>
constexpr FrameworkRecordTypeInfo FrameworkEntry() {
  return FrameworkRecordTypeInfo{
      T::kTypeName,
      [](std::string_view text, std::string* error) { return T::Parse(text, error).has_value(); },
  };
}

const std::array kFrameworkRecordTypes{
    FrameworkEntry<UserNamesConfig>(),
};

}  // namespace

std::span<const FrameworkRecordTypeInfo> FrameworkRecordTypes() { return kFrameworkRecordTypes; }

// Searches the framework table alone. Null for "PropConfig" means that the name has no row in this
// table, while FindRecordType does find it.
const FrameworkRecordTypeInfo* FindFrameworkRecordType(std::string_view name) {
  for (const auto& t : kFrameworkRecordTypes)
    if (t.name == name) return &t;
  return nullptr;
}
